// The brain `clusterer` (tClusterer): a case memory of up to 20,001 labelled betting
// situations. After the flop a computer seat measures its situation, finds the most similar
// stored one and takes its label as its first idea of what to do. The memory learns from play
// in the developer's learning modes and lives in data\brain.txt (read at start, written at exit).
#pragma once

#include "engine/hand/situation.h"
#include "platform/record.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Learning modes, switched in the developer panel.
enum TLearningMode : std::int32_t {
    lmOff = 0,
    lmComputerWins = 1, // "learn.comp.win": every seat's situations, kept for each winning seat
    lmHumanAll = 2,     // "learn.mensch.all": seat 1's situations, kept every hand
    lmHumanWins = 3,    // "learn.mensch.win": seat 1's situations, kept when seat 1 wins
    lmPruneLosers = 4,  // "del.comp.loose": records a losing seat looked up are forgotten
};

// Labels of a stored situation; any other value 0..99 is a raise in big blinds.
inline constexpr std::int16_t kLabelFoldOrCheck = -2;
inline constexpr std::int16_t kLabelCall = -1;
inline constexpr std::int16_t kLabelAllIn = 100;
inline constexpr std::int16_t kLabelNoAnswer = -10; // never stored

#pragma pack(push, 1)
// The brain's records and count: exactly the image of brain.txt.
struct TBrainBlock {
    static constexpr int slots = 20001;
    std::array<tSituation, slots> records; // 0-based slots; only 0..count-1 are valid
    std::int32_t count;
};
#pragma pack(pop)
KESTROVA_RECORD_SIZE(TBrainBlock, 400024);
KESTROVA_RECORD_OFFSET(TBrainBlock, count, 400020);

class tClusterer {
public:
    static constexpr int kPendingCapacity = 100;
    static constexpr int kUsedCapacity = 51;
    static constexpr int kBrainLimit = 20000;      // learning stops once the brain would reach it
    static constexpr int kProtectedRecords = 9514; // slots 0..9513 are never pruned

    // With load the brain is read from the file; learning starts off.
    tClusterer(std::string fileName, bool load);

    // The brain image written safely (temporary file, then renamed over the old one).
    bool SaveToFile(const std::string& name) const;
    // A missing file gives false and leaves the brain as it is. A file shorter than the image
    // or with a count outside 0..20,000 is reported once in the error log and gives an empty
    // brain (false); so is one that cannot be read, which is then never written over in this run.
    bool LoadFromFile(const std::string& name);
    // The brain from the bytes of such a file; `source` names it in the log.
    bool LoadFromBytes(std::string_view bytes, const std::string& source);
    void ResetBrain() { brain.count = 0; }

    // Measures seat p's betting situation; also stores its ev and mixed chance at the seat.
    void BuildSituation(int p, tSituation& s);
    // Weighted distance of two situations; identical ones give -1000 before the level noise of
    // the seat to act.
    int Distance(const tSituation& a, const tSituation& b) const;
    // The label of the nearest stored situation, or kLabelNoAnswer for an empty brain.
    std::int16_t Lookup(const tSituation& query);

    void AddUsed(int index, int player);
    void AddPending(const tSituation& labelled);
    void ClearPending();
    void CommitPending(int player, bool clear);
    void PruneLoser(int player);

    const std::string& fileName() const { return name; }
    int count() const { return brain.count; }
    const tSituation& record(int index) const { return brain.records.at(index); }
    int pendingCount() const { return pending; }
    int usedCount() const { return used; }

    bool learning = false;
    bool prune = false; // the developer panel shows it as "playing"
    std::int32_t mode = lmOff;

    // Test and tool access to the stored records.
    void appendRecord(const tSituation& s);

private:
    struct UsedEntry {
        std::int32_t index;
        std::int32_t player;
    };

    std::array<tSituation, kPendingCapacity> pendingList{};
    std::int32_t pending = 0;
    TBrainBlock brain{};
    std::string name;
    std::array<UsedEntry, kUsedCapacity> usedList{};
    std::int32_t used = 0;
};

// Created by the game application at start-up, saved and freed at exit.
extern std::unique_ptr<tClusterer> clusterer;

// tClusterer.SaveAndFree: writes the brain to its own file (learning or not) and frees it.
void clustererSaveAndFree();
