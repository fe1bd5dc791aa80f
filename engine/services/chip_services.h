// The engine's view of the chip world (`chipPlaces`) and the chip animator (`animhandler`).
// A seat's money is the value of its chips, and every movement of money is a queued chip
// transfer; the hand goes on only while `process` answers true. The scene fills
// `chipServices` once at start-up; the null services are an empty, always idle table.
// Tests install fakes. Everything runs on the main thread.
#pragma once

#include "engine/services/chip_transfer.h"
#include "platform/checked_array.h"
#include "platform/record.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <span>

// [SECTION] Chip types, places and the repeatable jitter

// Chip types 0..4 are the chips of 1, 5, 10, 25 and 100 chip units.
inline constexpr int kChipTypeNone = 5;    // end marker of the type walks; never filled
inline constexpr int kChipTypeMarker = 6;  // the dealer, big-blind and small-blind buttons
inline constexpr int kChipTypeCount = 7;   // stacks per place, types 0..6
inline constexpr int kMarkerAmount = -111; // transfer amount of one marker chip
inline constexpr int kChipPlaceBank = 9;   // places 1..8 are the seats
inline constexpr int kChipPlacePot = 10;
inline constexpr int kChipPlaceCount = 10;

// Denomination in chip units; 0 for the marker chips and anything else.
constexpr int chipValue(int type) {
    constexpr int values[] = {1, 5, 10, 25, 100};
    return type >= 0 && type <= 4 ? values[type] : 0;
}

// Display ordinal (stack positions, pick names, texture columns): 0..4 -> 1..5, 6 -> 10, else 0.
constexpr int chipOrdinal(int type) {
    if (type >= 0 && type <= 4) return type + 1;
    return type == kChipTypeMarker ? 10 : 0;
}

constexpr int chipTypeOfOrdinal(int ordinal) {
    if (ordinal >= 1 && ordinal <= 5) return ordinal - 1;
    return ordinal == 10 ? kChipTypeMarker : kChipTypeNone;
}

// 1, 5, 10, 25, 100 -> 0..4, the marker amount -> 6, anything else -> 5.
constexpr int chipTypeOfValue(int value) {
    for (int t = 0; t <= 4; ++t)
        if (chipValue(t) == value) return t;
    return value == kMarkerAmount ? kChipTypeMarker : kChipTypeNone;
}

// The walks from the largest type down and from the smallest up: 4, 3, 2, 1, 0, then 5 (none).
constexpr int nextSmallerChipType(int type) { return chipTypeOfOrdinal(chipOrdinal(type) - 1); }
constexpr int nextLargerChipType(int type) {
    return chipOrdinal(type) == 0 ? kChipTypeNone : chipTypeOfOrdinal(chipOrdinal(type) + 1);
}

// A repeatable pseudo-random value in [0, 1) without any generator state: the deck's look,
// the chips' offsets and colours are the same on every machine.
inline double chipJitter(std::int32_t a, std::int32_t b, std::int32_t c) {
    std::int64_t sum = 41237LL * a + 23157LL * b + 5171LL * c +
                       static_cast<std::int64_t>(std::nearbyint(2000.0 * std::sin(a / 10.0))) +
                       static_cast<std::int64_t>(std::nearbyint(4000.0 * std::sin(b / 10.0)));
    std::int64_t rest = sum % 77;
    if (rest < 0) rest += 77;
    return static_cast<double>(rest) / 77.0;
}

// [SECTION] The chip block of a saved game

#pragma pack(push, 1)
struct tSavedPlaceChips {
    plat::CArray<std::int16_t, 0, 6> counts; // chips per type 0..6; flying chips at their destination
    std::int8_t marker0;                     // marker id of marker slot 0, 0 when the stack is empty
    std::int8_t marker1;                     // marker id of marker slot 1, 0 with fewer than two
};
struct tSavedChipCounts {
    plat::CArray<tSavedPlaceChips, 1, 10> places; // seats 1..8, bank, pot
};
#pragma pack(pop)
KESTROVA_RECORD_SIZE(tSavedPlaceChips, 16);
KESTROVA_RECORD_OFFSET(tSavedPlaceChips, marker0, 14);
KESTROVA_RECORD_OFFSET(tSavedPlaceChips, marker1, 15);
KESTROVA_RECORD_SIZE(tSavedChipCounts, 160);

// [SECTION] The service slots

struct TChipServices {
    // The chip world.
    // placeChipValue: the money of a seat (or of the bank or the pot), in chip units.
    std::function<int(int place)> placeChipValue;
    // Chips in the stack of one type at a place (slots in use); `cutStack` lowers it to at most max.
    std::function<int(int place, int type)> stackCount;
    std::function<void(int place, int type, int max)> cutStack;
    // Every chip count := 0 and the card piles of seats 1..10 emptied.
    std::function<void()> clearChipsAndHands;
    std::function<void(int place, bool restoring, int lastType)> initPlaceChips;
    // Adds n chips of a type on top (slot -1) or ending at a slot; refuses a batch that would overfill.
    std::function<void(int place, int type, int n, int slot)> addChips;
    // The place (seats 1..seatCount, then the bank) whose marker stack holds marker `id`; 0 when none.
    std::function<int(int id)> markerPlace;
    // Removes a placeholder at the bottom of each seat's marker stack.
    std::function<void()> dropMarkerPlaceholders;
    // Every pay-out (`gewinn`, a folded seat's refund included) can be paid from the pot's chips, largest chip first.
    std::function<bool()> potPayoutPossible;
    std::function<void(tSavedChipCounts& block)> saveChipCounts;
    std::function<void(const tSavedChipCounts& block)> restoreChipCounts;

    // The chip animator.
    // Queues a transfer; false (nothing queued) for an amount <= 0 other than the marker amount.
    std::function<bool(int fromPlace, int toPlace, int amount, int single, int mode, int share)> queueTransfer;
    // Starts flights from the queue; true when nothing flies, nothing waits and every label was shown.
    std::function<bool()> process;
    std::function<bool()> needsExchange;
    std::function<void()> exchangeStacks;
    std::function<void()> exchangeAtPot;
    // Clears flights, queue, hover and the busy flag; the chips stay as they are.
    std::function<void()> reset;
    // The queue for a saved game: copies the oldest entries, returns how many were copied.
    std::function<int(std::span<tChipTransfer> out)> snapshotQueue;
    // Puts back `count` saved entries (clamped to the entries given).
    std::function<void(std::span<const tChipTransfer> saved, int count)> restoreQueue;
};

// Filled once at start-up; its slots are empty until then (engine/services/null_services.h).
extern TChipServices chipServices;
