// Saved games over a real table: the three files and their layout, a game saved in the middle
// of a hand and continued in a fresh engine, the overwrite question, write failures, damaged
// files refused with the running game unchanged, a save with its result pending, unsafe names.
#include "engine/records/save_name.h"
#include "engine/records/saved_game.h"
#include "engine/records/saved_game_files.h"
#include "engine/records/saved_game_set.h"
#include "engine/texts/dialog_ids.h"
#include "engine/tournament/poker_simulator.h"
#include "hand_flow_fixture.h"
#include "platform/files.h"
#include "scene/table_animation.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* kSave = "save\\mid";
constexpr std::size_t kState = kSavedHeaderSize; // file offset of gs

// What decides a whole game: the hand's number and the street, never the clock.
TScripted humanChoice() {
    const TPokerSeat& me = gs.seats[1];
    if (gs.spielnr % 3 == 1 && gs.strasse == stFlop && me.kannerhoehen) return raiseBy(gs.bigblind);
    if (gs.spielnr % 4 == 2 && gs.strasse == stTurn) return fold();
    return checkOrCall();
}

void computerChoice() {
    if (gs.akspi == 2 && gs.spielnr % 2 == 0 && gs.strasse == stRiver && gs.seats[2].kannerhoehen)
        cg.SubmitDecision(2, gs.bigblind, paRaise, 0);
    else
        cg.SubmitDecision(2, 0, gs.knopfcode[2], 0);
}

// How a game ended: every recorded hand, the accounts, the chips, the standings.
struct TOutcome {
    int hands = 0;
    std::vector<int> results, konto, chips, punkte, places;
    bool operator==(const TOutcome&) const = default;
};

std::string fileBytes(const std::string& path) { return plat::readFile(path).value_or("<missing>"); }

template <typename T>
T fieldAt(const std::string& bytes, std::size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

template <typename T>
void patch(std::string& bytes, std::size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

class SavedGameTest : public HandFlowTest {
protected:
    fs::path previous, folder;
    std::string panel = std::string(kSavedPanelSize, 'p'); // the seat panel's record
    std::string loadedPanel;
    int answer = 6; // to every Yes/No question
    std::map<std::pair<int, int>, std::string> captions;
    std::set<int> hiddenDialogs, calledDialogs;

    void SetUp() override {
        HandFlowTest::SetUp();
        previous = fs::current_path();
        folder = fs::temp_directory_path() / ("kestrova-saves-" + std::to_string(getpid()));
        fs::create_directories(folder / "save");
        fs::current_path(folder);
        ipanel.dialog = 20;
        ingamedi = 30;
        spielstanddi = 31;
        buttonpaneldi = 32;
        pokerButtons = {{11, 12, 13, 14}};
        uiServices.frag = [](const std::string& key) { return key; };
        uiServices.msgboxi = [this](int id, const std::string& a, const std::string& b, const std::string&,
                                    const std::string&) {
            boxes.push_back({id, a, b});
            return answer;
        };
        uiServices.setCaption = [this](int d, int e, const std::string& t) { captions[{d, e}] = t; };
        uiServices.setDialogVisible = [this](int d, bool v) {
            if (!v) hiddenDialogs.insert(d);
        };
        uiServices.callDialog = [this](int d) { calledDialogs.insert(d); };
        uiServices.dialogRecord = [this](int) { return panel; };
        // The framework's loader refuses a record of the wrong size or (here) one marked damaged.
        uiServices.loadDialogRecord = [this](int, std::string_view bytes) {
            if (bytes.size() != kSavedPanelSize || bytes[0] == 'X') return false;
            loadedPanel = bytes;
            return true;
        };
        playerServices.computerPlayerMove = computerChoice;
    }

    void TearDown() override {
        fs::permissions(folder / "save", fs::perms::owner_all);
        fs::current_path(previous);
        fs::remove_all(folder);
        HandFlowTest::TearDown();
    }

    // The frame step with the real game tick; the human answers by humanChoice.
    void gameFrame() {
        if (gs.wartet == 2 && gs.akspi == 1 && spielstatus == 1) {
            const TScripted d = humanChoice();
            cg.SubmitDecision(2, d.value, d.code, 0);
        }
        manualClockFrame(frameMs);
    }

    bool framesUntil(const std::function<bool()>& done, int max = 30000) {
        for (int i = 0; i < max && !done(); ++i) gameFrame();
        return done();
    }

    // The human's turn on the flop of the second hand.
    static bool midHandDecision() { return gs.spielnr == 1 && gs.strasse == stFlop && gs.wartet == 2 && gs.akspi == 1; }

    // Hands until the game is over or `lastHand` hands were played.
    TOutcome playOn(int lastHand) {
        while (true) {
            if (!framesUntil([] { return gs.phase == 5; })) return {};
            const bool over = captions[{spielstanddi, kStandingsButton}] == "f_ende";
            if (over || gs.spielnr >= lastHand) break;
            cg.NewGame(kPokerKind, 1);
        }
        TOutcome o;
        o.hands = gs.spielnr;
        for (int p = 1; p <= seatCount; ++p) {
            for (int h = 1; h <= gs.spielnr; ++h) o.results.push_back(gs.handergebnis[p][h]);
            o.konto.push_back(gs.konto[p]);
            o.chips.push_back(chips(p));
            o.punkte.push_back(gs.punkte[p]);
            o.places.push_back(gs.seats[p].platz);
        }
        return o;
    }

    // A new process: nothing of the old game, the chip world empty, its own clock.
    void freshEngine(std::uint32_t clock) {
        resetEngineGlobals();
        chipPlaces = {};
        animhandler = tAnimationHandler{};
        plat::setManualClock(clock);
        animhandler.lastTick = clock;
        lastResult = TGameResult{};
        spielstatus = 0;
    }

    // The saved game taken over by a fresh engine, as the load dialog does it.
    bool resume(std::uint32_t clock) {
        freshEngine(clock);
        if (!cg.LoadGame(kSave)) return false;
        spielstatus = 1;
        cg.RefreshAfterLoad();
        return true;
    }

    static void reseed(std::uint32_t seed) {
        plat::randomize(seed);
        seedSceneRandom(seed);
    }

    // Everything a failed load must leave alone: the game object, the piles, the chips.
    struct TSnapshot {
        std::string game, piles;
        std::vector<int> chips;
        bool operator==(const TSnapshot&) const = default;
    };
    static TSnapshot snapshot() {
        TSnapshot s;
        s.game.assign(reinterpret_cast<const char*>(&cg), sizeof cg);
        s.piles.assign(reinterpret_cast<const char*>(&spi), sizeof spi);
        for (int place = 1; place <= kChipPlaceCount; ++place) s.chips.push_back(chips(place));
        return s;
    }

    // The poses of every hand and of its cards, as the table draws them.
    static std::string handPoses() {
        std::string poses;
        const auto add = [&](const auto& v) { poses.append(reinterpret_cast<const char*>(&v), sizeof v); };
        for (int p = 1; p <= seatCount; ++p) {
            TPilePose pose;
            tlm_getplayerpos(p, 0, pose);
            add(pose);
            for (int i = 1; i <= spi[p].anz; ++i) add(spi[p].slots[i].pose);
        }
        return poses;
    }

    struct TSavedFiles {
        std::string game, panel, queue;
        bool operator==(const TSavedFiles&) const = default;
    };
    static TSavedFiles savedFiles() {
        return {fileBytes(savedGameFile(kSave)), fileBytes(savedPanelFile(kSave)), fileBytes(savedQueueFile(kSave))};
    }

    // The running game and its panel after the save: a later save would write other bytes.
    void changeGameAndPanel() {
        gs.konto[2] += 7;
        panel.assign(kSavedPanelSize, 'q');
    }

    void startMidHandSave() {
        startGame({.players = 4, .capitalLine = 2, .blindLine = 2});
        ASSERT_TRUE(framesUntil([] { return gs.phase == 5; }));
        cg.NewGame(kPokerKind, 1);
        ASSERT_TRUE(framesUntil(midHandDecision));
        ASSERT_EQ(cg.SaveGame(kSave, "mid", 1), 0);
    }
};

TEST_F(SavedGameTest, TheFilesHaveTheirSizesAndTheFieldsTheirPlaces) {
    startMidHandSave();
    const std::string game = fileBytes(savedGameFile(kSave));
    const std::string queue = fileBytes(savedQueueFile(kSave));
    ASSERT_EQ(game.size(), 172768u);
    EXPECT_EQ(queue.size(), 116u);
    EXPECT_TRUE(fileBytes(savedPanelFile(kSave)) == panel);

    EXPECT_EQ(fieldAt<std::uint8_t>(game, 0), kPokerKind);
    EXPECT_EQ(fieldAt<std::int32_t>(game, 17768), 4);
    EXPECT_EQ(fieldAt<std::int32_t>(game, 4 + spiTalon * 676 + 664), spi[spiTalon].anz) << "deck count";
    EXPECT_EQ(fieldAt<std::uint8_t>(game, 17764), asEingabe) << "aStatus of a pending decision";
    EXPECT_EQ(fieldAt<std::int32_t>(game, kState + 47780), 1) << "akspi";
    EXPECT_EQ(fieldAt<std::uint8_t>(game, kState + 48080), 2) << "wartet";
    EXPECT_EQ(fieldAt<std::int16_t>(game, kState + 48100), gs.res_ii);
    EXPECT_EQ(fieldAt<std::int32_t>(game, kState + 113452 + 2 * 520 + 4), gs.seats[3].impot);
    EXPECT_EQ(fieldAt<std::int32_t>(game, kState + 52368 + 48888), gs.simbild.lasttable);
    EXPECT_EQ(fieldAt<std::int32_t>(game, kState + 117636), gs.pot);
    // The chip block: the value of seat 3's counts is its money.
    int value = 0;
    for (int type = 0; type <= 4; ++type)
        value += fieldAt<std::int16_t>(game, 172608 + 2 * 16 + 2 * type) * chipValue(type);
    EXPECT_EQ(value, chips(3));
    EXPECT_GE(fieldAt<std::int32_t>(queue, 0), 0);
    EXPECT_LE(fieldAt<std::int32_t>(queue, 0), 11);
}

// The tournament field (here a fresh one of 30 players) goes into the save and comes back whole.
TEST_F(SavedGameTest, TheTournamentFieldTravelsWithTheSave) {
    startGame({.players = 6});
    poksim.SetupTables(4, 6);
    const TSimImage field = poksim;
    ASSERT_EQ(cg.SaveGame(kSave, "field", 1), 0);
    poksim = TPokerSimulator{};
    ASSERT_TRUE(resume(1000));
    EXPECT_EQ(std::memcmp(static_cast<const TSimImage*>(&poksim), &field, sizeof field), 0);
    EXPECT_EQ(poksim.lasttable, 4);
    EXPECT_EQ(poksim.pertable, 6);
}

// The game saved at the human's decision on the flop of hand 2 goes on in a fresh engine whose
// clock starts far below the saving process's: same hands, same chips, same standings.
TEST_F(SavedGameTest, AGameSavedMidHandEndsAsTheUninterruptedGame) {
    startMidHandSave();
    const std::int32_t savedStep = gs.schrittzeit;
    const std::string poses = handPoses();
    reseed(99);
    const TOutcome straight = playOn(7);
    ASSERT_GT(straight.hands, 2);

    ASSERT_LT(1000, savedStep);
    ASSERT_TRUE(resume(1000));
    EXPECT_EQ(aStatus, asEingabe);
    EXPECT_EQ(gs.wartet, 2);
    EXPECT_EQ(gs.akspi, 1);
    EXPECT_EQ(gs.schrittzeit, 1000) << "ticks rebased to the new clock";
    EXPECT_TRUE(loadedPanel == panel);
    EXPECT_TRUE(handPoses() == poses) << "the hands lie as they were saved";
    reseed(99);
    EXPECT_EQ(playOn(7), straight);
}

// Saved while a computer seat's decision waits and a bubble shows, loaded by a process whose
// clock is far behind: the seat decides after one step delay and the bubble ends after its own
// time, instead of both waiting until the new clock passes the old one.
TEST_F(SavedGameTest, StoredTicksFollowTheNewClock) {
    envparam.stepDelay = 725;
    startGame({.players = 4});
    ASSERT_TRUE(framesUntil([] { return gs.wartet == 2 && gs.akspi != 1; }));
    plat::advanceManualClock(600000);
    gs.blasen.state[3] = 3;
    gs.blasen.anyShowing = 3;
    gs.blasen.bubble[3].start = gs.schrittzeit - 500;
    gs.blasen.bubble[3].duration = 2000;
    const int seat = gs.akspi;
    ASSERT_EQ(cg.SaveGame(kSave, "ticks", 1), 0);

    ASSERT_TRUE(resume(1000));
    EXPECT_EQ(gs.blasen.bubble[3].start, 500) << "the bubble keeps its age at the last step";
    int frames = 0;
    while (frames < 100 && gs.blasen.state[3] != 0) {
        gameFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 17) << "1.5 s of the bubble left, ended by the first tick past it";
    EXPECT_TRUE(framesUntil([seat] { return gs.akspi != seat; }, 20));
}

TEST_F(SavedGameTest, DecliningToOverwriteLeavesAllThreeFiles) {
    startMidHandSave();
    const TSavedFiles old = savedFiles();
    changeGameAndPanel();
    answer = 7;
    EXPECT_EQ(cg.SaveGame(kSave, "Abend", 0), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].id, 7);
    EXPECT_EQ(boxes[0].p1, "Abend");
    EXPECT_TRUE(savedFiles() == old);

    answer = 6;
    EXPECT_EQ(cg.SaveGame(kSave, "Abend", 0), 0);
    EXPECT_EQ(boxIds(), (std::vector<int>{7, 7, 8}));
    EXPECT_EQ(fieldAt<std::int32_t>(fileBytes(savedGameFile(kSave)), kState + 47656 + 8), gs.konto[2]);
    EXPECT_TRUE(fileBytes(savedPanelFile(kSave)) == panel);
}

// A failed write returns 1 without the saved message and keeps the old save whole, also when
// only the last of the three files cannot be written; no partial file stays behind.
TEST_F(SavedGameTest, AWriteFailureKeepsTheOldSave) {
    startMidHandSave();
    const TSavedFiles old = savedFiles();
    changeGameAndPanel();
    struct TFailure {
        const char* name;
        std::function<bool()> arrange; // false when the failure cannot be made here
        std::function<void()> undo;
    };
    const std::vector<TFailure> failures{
        {"read-only save folder",
         [this] {
             fs::permissions(folder / "save", fs::perms::owner_read | fs::perms::owner_exec);
             std::ofstream probe(folder / "save" / "probe");
             return !probe; // the superuser writes into a read-only folder anyway
         },
         [this] {
             fs::permissions(folder / "save", fs::perms::owner_all);
             fs::remove(folder / "save" / "probe");
         }},
        {"game file blocked after its companions",
         [this] {
             fs::create_directories(folder / "save" / "mid.pok.new" / "in-the-way");
             return true;
         },
         [this] { fs::remove_all(folder / "save" / "mid.pok.new"); }},
    };
    for (const TFailure& f : failures) {
        SCOPED_TRACE(f.name);
        const bool arranged = f.arrange();
        if (arranged) {
            boxes.clear();
            EXPECT_EQ(cg.SaveGame(kSave, "mid", 0), 1);
            EXPECT_EQ(boxIds(), std::vector<int>{7});
        }
        f.undo();
        if (!arranged) continue;
        EXPECT_TRUE(savedFiles() == old);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder / "save")) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"mid._pok", "mid.pok", "mid.scc"}));
    }
}

// Each damaged file is refused and the running game (another game, in its first hand) stays
// exactly as it was, the seat panel included.
TEST_F(SavedGameTest, DamagedFilesAreRefusedWithTheRunningGameUnchanged) {
    startMidHandSave();
    const std::string game = fileBytes(savedGameFile(kSave)), queue = fileBytes(savedQueueFile(kSave));
    ASSERT_EQ(game.size(), sizeof(TSpielstand));
    ASSERT_EQ(queue.size(), sizeof(TChipQueueImage));
    struct TDamage {
        const char* name;
        std::function<void(std::string& game, std::string& panel, std::string& queue)> apply;
    };
    const auto field = [](std::size_t offset, auto value) {
        return [offset, value](std::string& g, std::string&, std::string&) { patch(g, offset, value); };
    };
    const std::vector<TDamage> damages{
        {".pok truncated", [](std::string& g, std::string&, std::string&) { g.pop_back(); }},
        {".pok oversized", [](std::string& g, std::string&, std::string&) { g.push_back(0); }},
        {".pok empty", [](std::string& g, std::string&, std::string&) { g.clear(); }},
        {"game kind", field(0, std::uint8_t{3})},
        {"seat count 9", field(17768, std::int32_t{9})},
        {"seat count 1", field(17768, std::int32_t{1})},
        {"deck of 167 cards", field(4 + spiTalon * 676 + 664, std::int32_t{167})},
        {"negative hand count", field(4 + 1 * 676 + 664, std::int32_t{-1})},
        {"card rank 200", field(4 + spiTalon * 676, std::uint8_t{200})},
        {"seat controller 7", field(4 + 3 * 676 + 672, std::uint8_t{7})},
        {"seat to act 5 of 4", field(kState + 47780, std::int32_t{5})},
        {"dealer seat -1", field(kState + 113448, std::int32_t{-1})},
        {"decision state 1", field(kState + 48080, std::uint8_t{1})},
        {"nine buttons", field(kState + 48384, std::int32_t{9})},
        {"deal source pile 21", field(kState + 48354, std::int16_t{21})},
        {"deal source slot 167", field(kState + 48356, std::int16_t{167})},
        {"hand text of 201 characters", field(kState + 7252 + 201 * 3, std::uint8_t{201})},
        {"player name of 101 characters", field(kState + 51500, std::uint8_t{101})},
        {"seat text of 151 characters", field(kState + 113452 + 165, std::uint8_t{151})},
        {"21 simulated tables", field(kState + 52368 + 48888, std::int32_t{21})},
        {"nine players per table", field(kState + 52368 + 48892, std::int32_t{9})},
        {"chip count 170", field(172608 + 4, std::int16_t{170})},
        {"negative chip count", field(172608 + 16 * 9, std::int16_t{-1})},
        {".pok missing its panel", [](std::string&, std::string& p, std::string&) { p = "<missing>"; }},
        {"._pok truncated", [](std::string&, std::string& p, std::string&) { p.pop_back(); }},
        {"._pok oversized", [](std::string&, std::string& p, std::string&) { p.push_back('p'); }},
        {"._pok damaged", [](std::string&, std::string& p, std::string&) { p[0] = 'X'; }},
        {".scc truncated", [](std::string&, std::string&, std::string& q) { q.pop_back(); }},
        {".scc oversized", [](std::string&, std::string&, std::string& q) { q.push_back(0); }},
        {".scc count 12", [](std::string&, std::string&, std::string& q) { patch(q, 0, std::int32_t{12}); }},
        {".scc count -1", [](std::string&, std::string&, std::string& q) { patch(q, 0, std::int32_t{-1}); }},
        {".scc place 11",
         [](std::string&, std::string&, std::string& q) {
             patch(q, 0, std::int32_t{1});
             patch(q, 4, std::int16_t{11});
         }},
    };
    // The running game: a new one, dealt out, with another panel.
    startGame({.players = 3});
    ASSERT_TRUE(framesUntil([] { return gs.wartet == 2; }));
    loadedPanel = "running";
    for (const TDamage& d : damages) {
        SCOPED_TRACE(d.name);
        std::string g = game, p = panel, q = queue;
        d.apply(g, p, q);
        const TSnapshot before = snapshot();
        boxes.clear();
        const auto missing = [](const std::string& s) -> std::optional<std::string_view> {
            if (s == "<missing>") return std::nullopt;
            return std::string_view(s);
        };
        EXPECT_FALSE(loadSavedGame(g, missing(p), missing(q)));
        EXPECT_TRUE(snapshot() == before);
        EXPECT_EQ(loadedPanel, "running");
        EXPECT_TRUE(boxes.empty());
    }
    EXPECT_TRUE(loadSavedGame(game, panel, queue)) << "the undamaged files load";
}

// Files written into the save folder load from it; a missing queue file is no failure and
// leaves the chip queue empty.
TEST_F(SavedGameTest, AMissingQueueFileLoadsWithAnEmptyQueue) {
    startMidHandSave();
    fs::remove(folder / "save" / "mid.scc");
    freshEngine(50);
    cg.chipqueue.count = 5;
    ASSERT_TRUE(cg.LoadGame(kSave));
    EXPECT_EQ(cg.chipqueue.count, 0);
    EXPECT_FALSE(cg.LoadGame("save\\nothing-here"));
}

// Saved with the result of hand 1 pending: loads paused with the standings open, and the hand
// is not recorded a second time; the standings show the saved hand's results.
TEST_F(SavedGameTest, AGameSavedWithItsResultPendingShowsItWithoutRecordingAgain) {
    startGame({.players = 3});
    ASSERT_TRUE(framesUntil([] { return gs.phase == 5; }));
    ASSERT_EQ(gs.spielnr, 1);
    const auto konto = gs.konto;
    const std::int32_t net2 = gs.handergebnis[2][1];
    const std::string poses = handPoses();
    ASSERT_EQ(cg.SaveGame(kSave, "end", 1), 0);

    freshEngine(777);
    calledDialogs.clear();
    hiddenDialogs.clear();
    ASSERT_TRUE(cg.LoadGame(kSave));
    cg.RefreshAfterLoad();
    EXPECT_TRUE(handPoses() == poses) << "only the hands shown at the showdown keep their showdown pose";
    EXPECT_EQ(spielstatus, 2);
    EXPECT_EQ(gs.phase, 5);
    EXPECT_EQ(gs.spielnr, 1);
    EXPECT_EQ(std::memcmp(&gs.konto, &konto, sizeof konto), 0);
    EXPECT_EQ(gs.aktionsleiste, 0);
    EXPECT_TRUE(calledDialogs.count(spielstanddi));
    EXPECT_TRUE(hiddenDialogs.count(ingamedi));
    EXPECT_TRUE(hiddenDialogs.count(buttonpaneldi));
    EXPECT_EQ(lastResult.net[2], net2);
}

TEST_F(SavedGameTest, NamesThatCouldLeaveTheSaveFolderAreRefused) {
    fs::remove_all(folder / "save");
    for (const char* bad : {"", ".", "..", ".hidden", "../outside", "a/b", "a\\b", "/etc/passwd", "x..y", "tab\there",
                            "bell\x07", "del\x7f"}) {
        SCOPED_TRACE(bad);
        boxes.clear();
        std::string path = "unchanged";
        EXPECT_FALSE(savedGamePath(bad, path));
        EXPECT_EQ(path, "unchanged");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].id, 9);
        EXPECT_EQ(boxes[0].p1, bad);
    }
    EXPECT_FALSE(fs::exists(folder / "save"));
    for (const char* good : {"Spiel 1", "M\xfcller", "a.b", "Turnier-2"}) {
        SCOPED_TRACE(good);
        std::string path;
        EXPECT_TRUE(savedGamePath(good, path));
        EXPECT_EQ(path, std::string("save\\") + good);
    }
    EXPECT_TRUE(fs::is_directory(folder / "save"));
}

// A save killed at each rename of its set (three temporaries put in place as .new files, then
// the .pok, the ._pok and the .scc): the load gives the old game or the new one, whole, before
// and after the next start has tidied the folder, and no partial file stays behind.
TEST_F(SavedGameTest, ASaveKilledAtAnyRenameLoadsAsTheOldOrTheNewGame) {
    startMidHandSave();
    constexpr int kRenames = 6;
    const auto saveName = [](int kill) { return "save\\kill" + std::to_string(kill); };
    for (int kill = 1; kill <= kRenames + 1; ++kill) ASSERT_EQ(cg.SaveGame(saveName(kill), "", 1), 0);
    const int oldKonto = gs.konto[2];
    const std::string oldPanel = panel;
    changeGameAndPanel();
    for (int kill = 1; kill <= kRenames + 1; ++kill) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            int renames = 0;
            plat::injectRenameFaults([&](const std::string&, const std::string&) {
                if (++renames == kill) _exit(9); // as SIGKILL would, before the rename
                return 0;
            });
            _exit(cg.SaveGame(saveName(kill), "", 1));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), kill <= kRenames ? 9 : 0) << "kill at rename " << kill;
    }
    const auto loaded = [&](int kill) {
        freshEngine(100);
        loadedPanel.clear();
        if (!cg.LoadGame(saveName(kill))) return std::string("refused");
        const bool oldGame = gs.konto[2] == oldKonto && loadedPanel == oldPanel;
        const bool newGame = gs.konto[2] == oldKonto + 7 && loadedPanel == panel;
        return std::string(oldGame ? "old" : newGame ? "new" : "mixed");
    };
    const std::vector<std::string> expected{"old", "old", "old", "old", "new", "new", "new"};
    for (const bool tidied : {false, true}) {
        if (tidied) recoverSaveSets("save");
        std::vector<std::string> outcomes;
        for (int kill = 1; kill <= kRenames + 1; ++kill) outcomes.push_back(loaded(kill));
        EXPECT_EQ(outcomes, expected) << (tidied ? "after the next start" : "before it");
    }
    for (const auto& entry : fs::directory_iterator(folder / "save")) {
        const std::string name = entry.path().filename();
        EXPECT_TRUE(name.ends_with(".pok") || name.ends_with("._pok") || name.ends_with(".scc")) << name;
    }
}

// Companions from another save beside a .pok: the set is refused and logged, the running game
// untouched; a .pok of an earlier build (no seal) loads with the companions it finds.
TEST_F(SavedGameTest, ASetMixedFromTwoSavesIsRefused) {
    startMidHandSave();
    const TSavedFiles old = savedFiles();
    changeGameAndPanel();
    ASSERT_EQ(cg.SaveGame(kSave, "mid", 1), 0);
    const TSavedFiles fresh = savedFiles();
    std::vector<std::string> logged;
    uiServices.logError = [&](const std::string& line) { logged.push_back(line); };
    struct TMix {
        const char* name;
        TSavedFiles files;
    };
    const std::vector<TMix> mixes{
        {"new game, old panel", {fresh.game, old.panel, fresh.queue}},
        {"old game, new panel", {old.game, fresh.panel, old.queue}},
        {"new game and panel, old queue", {fresh.game, fresh.panel, fresh.queue + "x"}},
    };
    for (const TMix& m : mixes) {
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(plat::writeFileSafely(savedGameFile(kSave), m.files.game));
        ASSERT_TRUE(plat::writeFileSafely(savedPanelFile(kSave), m.files.panel));
        ASSERT_TRUE(plat::writeFileSafely(savedQueueFile(kSave), m.files.queue));
        logged.clear();
        const TSnapshot before = snapshot();
        EXPECT_FALSE(cg.LoadGame(kSave));
        EXPECT_TRUE(snapshot() == before);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("come from different saves"), std::string::npos) << logged[0];
    }
    std::string earlier = old.game;
    std::memset(earlier.data() + 14200, 0, 20); // no seal
    ASSERT_TRUE(plat::writeFileSafely(savedGameFile(kSave), earlier));
    ASSERT_TRUE(plat::writeFileSafely(savedPanelFile(kSave), fresh.panel));
    ASSERT_TRUE(plat::writeFileSafely(savedQueueFile(kSave), old.queue));
    EXPECT_TRUE(resume(100)) << "an unsealed save is taken as it stands";
    EXPECT_EQ(loadedPanel, fresh.panel);
}

} // namespace
