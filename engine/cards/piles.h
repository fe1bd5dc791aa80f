// Every card on the table lies in a pile (TSpieler): a seat's hand or a table pile, with its
// cards in numbered slots and the pose each card is drawn in. `spi` holds the piles as they
// are, `spikopie` their copies: the target arrangement of a hand while cards fly into it.
// Piles live as long as the program; saved games keep only their images (game_object.h).
#pragma once

#include "engine/cards/card_list.h"
#include "engine/cards/cards.h"
#include "platform/checked_array.h"

#include <cstdint>

// Pile numbers: 1..seatCount the hands (1 the local human), then the table piles; a negative
// number addresses the copy of that pile in `spikopie`.
inline constexpr int spiTalon = 11;         // the deck
inline constexpr int spiTisch = 12;         // the board: flop slots 1..3, turn 4, river 5
inline constexpr int spiLastBoardCard = 14; // a copy of the last card sent to the board
inline constexpr int kPileCount = 20;
inline constexpr int kPileSlots = 166;

// aStatus values.
enum TAStatus : std::uint8_t {
    asNone = 0,
    asEingabe = 1,   // a decision of the local human is awaited
    asAnimation = 2, // set by every card move
};

// Where a pile stands (table units, angles in degrees).
struct TPilePose {
    float x, y, z;
    float a1, a2, a3;
};

// A card's laid-out pose relative to its pile: the ten values the layout writes.
struct TCardPose {
    float x, y, z;
    float a1, a2, a3;
    std::uint8_t bend; // bend flag
    float bend1, bend2, bend3;
};

// The flight of a slot's card along its queued move.
struct TCardFlight {
    std::uint8_t flying;
    std::uint8_t mode;  // 2 a hand move, 3 a board move; only these are animated
    float progress;     // 0..1
    float speed;        // progress per step unit
    std::uint8_t state; // 3 while the move is queued
    float x, y, z;      // where the flying card is drawn
    float spin, tilt;   // kept at 0 by every flight
    float a1, a2, a3;   // the card's angles during the flight
    std::uint8_t bend;
    float bendValue1; // follows the slot's second bend parameter
    float bendValue2; // follows its first
    std::int32_t toPile, toSlot, fromPile, fromSlot;
    std::int32_t mask;     // flight-shape bits
    float arc;             // arc parameter
    std::int32_t queuePos; // movequeue entry of this move
    float delay;           // start delay, in flight time
    float hold;            // wait at the end of the path before landing
    std::int32_t sourceFlag;
    std::uint8_t landed; // entered in doneCards
    std::uint8_t started;
    std::int32_t group; // the deal group of a kind-3 move, else 0
};

// One card position of a pile.
struct TCardSlot {
    TCardEntry card; // rank 0 marks an empty or removed slot
    TCardPose pose;
    std::int32_t cardId; // pile * 50 + position, given before a deal
    TCardFlight flight;
};

// A pile slide (a hand that opens up at the showdown).
struct TPileSlide {
    std::uint8_t sliding;
    float progress; // 0..1
    std::uint8_t kind;
    TPilePose target;
    float value; // stored with the slide, not used by it
    float speed;
    std::int32_t startTick; // ms
};

struct TSpieler {
    plat::CArray<TCardSlot, 1, kPileSlots> slots;
    std::int32_t anz; // slots 1..anz are the pile
    std::int32_t nr;  // pile number
    TPilePose layoutPose;
    TPilePose currentPose; // equal to layoutPose except while the pile slides
    TPileList order;       // a saved card order of the pile
    TPileSlide slide;
    std::int32_t nrCopy; // the pile number as saveOrder last wrote it
};

extern plat::CArray<TSpieler, 1, kPileCount> spi;
extern plat::CArray<TSpieler, 1, kPileCount> spikopie;
// Table piles in use (11 .. 10 + tablePileCount); every table layout sets 6.
extern std::int32_t tablePileCount;
// Seats in play: piles 1..seatCount. Set from TCG.spieleranz by the round reset and loading.
extern std::int32_t seatCount;
// TAStatus; 0 at start and never set back to 0 during play.
extern std::uint8_t aStatus;
// Element ids of the in-game dialog's card buttons per hand position, filled by the application.
extern plat::CArray<std::int32_t, 1, 26> seatHudElements;

// The pile of a pile number: 1..20 in `spi`, -1..-20 in `spikopie`; others are a range error.
TSpieler& pileByNumber(int number);

// The pile's card order into its order list (tags := positions), and back into the slots.
void saveOrder(TSpieler& pile);
void restoreOrder(TSpieler& pile);
// Random order of the slots 1..anz; each tag keeps the position its card had before.
void shufflePile(TSpieler& pile);

// First position whose rank, suit and card id equal the slot's; anz when none (0 when empty).
int findSlot(const TCardSlot& slot, const TSpieler& pile);
// True when a's card ranks strictly above b's; a slot without a card shows message 3.
bool compareSlots(const TCardSlot& a, const TCardSlot& b);
// The game's bubble sort over slots start .. start + count - 1 (count 0: the whole pile);
// exchanges only rank, suit and card id, so poses and flights stay with their positions.
void sortPile(TSpieler& pile, int start, int count, bool ascending);
// Adds the card (rank, suit, card id) at anz + 1, or at slot 1 moving the others up.
void insertCard(TSpieler& pile, const TCardSlot& slot, bool atFront);

bool isTalon(int pile);
// Cards may be clicked (TCG.kartenwahl); the poker decisions always clear it.
bool cardsClickable();
inline bool cardsClickableB() { return cardsClickable(); }
// A switch the scene tests in its pile drawing; always off.
inline constexpr bool featureOff() { return false; }
// Slot 1 or the highest slot whose card is not flying; false beyond anz.
bool isTopCardFree(int pile, int slot);
// The card button of hand position i of the local human (positions above 26 use the 26th).
std::int32_t seatHudElement(int i);
// A copy of a slot; for slot < 1 only the flight marks of `out` are cleared.
void getPileSlot(int pile, int slot, bool target, TCardSlot& out);
// The pose to draw a pile with: its current pose while it slides, else its layout pose.
// An id outside -20..20 (or 0) shows the error box and leaves `out` as it was.
void tlm_getplayerpos(int pileId, int slot, TPilePose& out);
