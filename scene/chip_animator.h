// The chip animator `animhandler`: money moves as flying chips. The engine queues transfers
// (an amount from one place to another); the animator turns each into single chips taken
// from the real stacks, flies them, lands them with a sound, keeps the stacks tidy by
// changing chips with the bank, and answers through Process when everything is at rest.
#pragma once

#include "engine/services/chip_transfer.h"
#include "platform/checked_array.h"

#include <cstdint>
#include <span>

inline constexpr int kFlightCapacity = 130;
inline constexpr int kQueueCapacity = 361;

enum tFlightKind : std::uint8_t {
    fkMove = 1,
    fkLift = 2, // hover going up
    fkHover = 3,
    fkLower = 4,
    fkMarker = 5, // a marker chip's move
    fkFade = 6    // an exchange with the bank drawn as a fade
};

inline bool isMoveFlight(int kind) { return kind == fkMove || kind == fkMarker || kind == fkFade; }

// Slots are wider than a byte: destinations of a full stack lie beyond slot 168.
struct tChipFlight {
    std::int16_t fromPlace, toPlace;
    std::int16_t fromSlot, toSlot;
    std::uint8_t fromType, toType;
    std::uint8_t kind; // tFlightKind
    float speed;       // progress per unit of animation time
    float progress;    // 0 at the start, landing at 1
};

class tAnimationHandler {
public:
    tAnimationHandler() { Reset(); }

    // Flights land at once, the queue, the hover and the busy flag are cleared.
    void Reset();
    // False (nothing queued) for amount <= 0 other than the marker amount, or a full queue.
    bool QueueTransfer(int fromPlace, int toPlace, int amount, int single, int mode, int share);
    // Starts flights from the queue; true when nothing flies or waits and the labels were shown.
    bool Process();
    // Once per frame: time, action labels and flights; lands chips.
    void Tick();
    bool NeedsExchange();
    void ExchangeStacks();
    void ExchangeAtPot();
    void SetHover(int id, bool silent);
    void ClickStack();

    // The oldest queued transfers for a saved game; returns how many were copied.
    int snapshotQueue(std::span<tChipTransfer> out) const;
    // Puts back saved transfers; the count is clamped to the entries given, bad entries are dropped.
    void restoreQueue(std::span<const tChipTransfer> saved, int count);
    // Queued single chips of a type that will leave a place.
    int queuedSinglesFrom(int place, int type) const;
    // Flights into a stack whose destination slot is at least `fromSlot` move by delta.
    void shiftDestinations(int place, int type, int fromSlot, int delta);
    // The flight index stored in a chip names a flight of that chip.
    bool flightOf(int place, int type, int slot, int& index) const;
    // The first free slot of a stack: above its chips and above every slot a flight will fill.
    int nextFreeSlot(int place, int type) const;

    std::int32_t chipSounds = 0;        // chip sounds queued in the current sound window
    std::uint32_t soundWindowStart = 0; // ms tick at which the 300-ms sound window began
    bool busy = false;                  // set by a stack click; the next Process starts nothing
    std::int32_t flightCount = 0;
    plat::CArray<tChipFlight, 0, kFlightCapacity - 1> flights{}; // in start order
    plat::CArray<tChipTransfer, 1, kQueueCapacity> queue{};      // the newest at queueCount
    std::int32_t queueCount = 0;
    std::int32_t hoverId = 0;   // 11..15 seat 1's stacks, 21..25 the bank's, 0 none
    std::uint32_t lastTick = 0; // ms tick of the previous Tick

private:
    bool AddFlight(int fromPlace, int fromType, int fromSlot, int toPlace, int toType, int toSlot, int kind);
    void RemoveFlight(int index);
    void StartLift(int place, int type, int kind);
    bool startSingleChip(const tChipTransfer& entry);
    void splitWholeAmount(const tChipTransfer& entry);
    void topUpBank(int amount);
    bool labelsShownLongEnough() const;
    enum class Landing { Silent, Sounding, Waiting };
    // Lands flight `index` (a move). A chip bound for a full stack may wait in the air while
    // chips of that stack are leaving.
    Landing landFlight(int index, bool mayWait);
    bool roomComing(int place, int type) const;
    bool depositOnFullStack(int place, int type);
    void releaseDestination(int index);
};

// Created with the main form and never freed.
extern tAnimationHandler animhandler;
