// The chip world: the table's money as physical chips. Ten places (seats 1..8, the bank,
// the pot) of seven stacks each, one stack per chip type; every chip has a slot, a pose and
// a state. A seat's money is the value of its chips. The chip animator moves chips between
// places. The world reads the engine's seats, hand state and card piles directly (`gs`, `cg`,
// `spi`); the engine reaches it through `chipServices` (engine/services/chip_services.h).
//
// Index
// [SECTION] Records
// [SECTION] Set-up and adding chips
// [SECTION] Layout and poses
// [SECTION] Counts and values
// [SECTION] Housekeeping of landed chips
// [SECTION] The chip block of a saved game
#pragma once

#include "engine/cards/piles.h"
#include "engine/services/chip_services.h"
#include "platform/checked_array.h"

#include <array>
#include <cstdint>

// [SECTION] Records

inline constexpr int kStackCapacity = 169; // chips per stack, slots 0..168

// Layout units (502 are one scene unit); rotations in degrees, rz is the spin of a chip.
struct tChipPose {
    float x, y, z;    // x and y in the table plane, z the height above it
    float rx, ry, rz; // about the x axis, the y axis and the vertical axis
};

enum tChipState : std::uint8_t {
    csFlying = 0, // on a flight (leaving the slot, or lifted by the hover)
    csInStack = 1,
    csGone = 2,       // landed elsewhere; the slot goes at the next compaction
    csPlaceholder = 3 // an empty slot kept below chips that sit higher
};

enum tPlaceKind : std::uint8_t { pkBank = 0, pkSeat = 1, pkPot = 2 };

struct tChip {
    std::uint8_t type;      // chip type 0..6
    std::int32_t index;     // slot in its stack, 0 at the bottom
    std::int16_t value;     // denomination; a marker chip's marker id 0, 1 or 2
    std::int32_t place;     // 1..10
    std::uint8_t stackType; // always equal to type
    float brightness;       // grey level of the colour
    tChipState state;
    std::int32_t flight; // index in animhandler.flights, -1 when none
    tChipPose pose;      // relative to its stack column
};

struct tChipStack {
    plat::CArray<tChip, 0, kStackCapacity - 1> chips;
    std::int32_t count;                    // slots in use, placeholders and departed chips included
    std::int32_t incoming;                 // chips on their way here, not yet landed
    plat::CArray<tChipPose, 0, 2> colPose; // the stack's three columns, relative to the place
};

struct tChipPlace {
    plat::CArray<tChipStack, 0, kChipTypeCount - 1> stacks; // types 0..6; 5 stays empty
    tPlaceKind kind;
    tChipPose pose;        // the place on the table
    TPilePose pilePose;    // the seat's card pile (spi) at set-up; x and z place the chips
    std::int32_t departed; // chips that landed elsewhere, slots not yet compacted
};

// Lives for the whole run; set up at a new game, in the tutorial and when a game is loaded.
extern plat::CArray<tChipPlace, 1, kChipPlaceCount> chipPlaces;

inline bool isSeatPlace(int place) { return place >= 1 && place <= 8; }

// [SECTION] Set-up and adding chips

// Every stack's count := 0 and the cards of piles 1..10 emptied.
void clearChipsAndHands();
// Sets a place up: kind, pose, empty stacks with their column poses; the bank, unless
// restoring, also gets the three marker chips and its assortment.
void initPlaceChips(int place, bool restoring, int lastType);
// The bank's chips of types 0..4 for a start capital and a seat count.
std::array<int, 5> bankAssortment(int startCapital, int seats);
// Puts n chips of a type on a stack, on top (slot -1) or filling the slots up to `slot`;
// refuses (does nothing) a batch that would need a slot beyond the capacity.
void addChips(int place, int type, int n, int slot);

// [SECTION] Layout and poses

// Column 0..2 of a chip in its stack; index -1 asks for the top chip.
int stackColumn(int place, int type, int index);
// Kind 0: the pose of place `index`; kind 1: column `column` of the stack of ordinal `index`
// (with compute, columns 1 and 2 are also stored in the stack); kind 2: chip slot `index` in
// column `column` (3: markers at the bank, 4: markers at a seat).
void chipPose(int kind, int index, int place, bool compute, int column, bool is100, tChipPose& pose);
void chipPoseByType(int kind, int type, int place, bool compute, int column, tChipPose& pose);
// The pose that a chip lying in a slot has (coin heights and marker positions included).
tChipPose chipRestPose(int place, int type, int slot, int markerId);
// Every slot's whole pose anew (after the graphics settings changed).
void layoutAllChips();
// The height of every lying chip anew.
void refreshChipPoses();
// out := base + t x delta, field by field.
void lerpPose(const tChipPose& base, const tChipPose& delta, tChipPose& out, float t);

// [SECTION] Counts and values

// Lying chips of a type minus the single chips of it already queued to leave the place;
// type 5 asks for the chip units of all lying chips minus those queued away.
int chipsOfType(int place, int type);
// A type larger than `type` (up to 4) still has chips at the place.
bool otherTypesPresent(int place, int type);
// The money of a place: the chips of types 0..4 in their stacks.
int placeChipValue(int place);
// Every pay-out (`gewinn`, a folded seat's refund included) can be paid from the pot's chips, largest chip first.
bool potPayoutPossible();
// The place (seats 1..seatCount, then the bank) whose marker stack holds marker `id`; 0 when none.
int markerPlace(int id);
// Lowers a stack's count to at most `max`, never below a chip that is flying or awaited.
void cutStack(int place, int type, int max);

// [SECTION] Housekeeping of landed chips

// Removes the slots of chips that landed elsewhere (a seat's marker stack keeps a
// placeholder). The frame step calls it every frame, drawn or not.
void compactChipStacks();
// Removes a placeholder at the bottom of each seat's marker stack.
void dropMarkerPlaceholders();
// Removes one slot; the chips above move down, flights from or to them follow. A slot that a
// flight is about to fill stays (false).
bool removeChipSlot(int place, int type, int slot);
// Inserts m new lying chips at the bottom of a stack; the chips above move up, flights follow.
void insertChipsAtBottom(int place, int type, int m);

// [SECTION] The chip block of a saved game

void saveChipCounts(tSavedChipCounts& block);
// Rebuilds the places from a saved block; its counts are outside input and clamped.
void restoreChipCounts(const tSavedChipCounts& block);
