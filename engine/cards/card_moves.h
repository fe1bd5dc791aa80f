// Card moves: every change of pile is a queued move whose card flies across the table and
// takes effect when it lands. `movequeue` holds the moves under way (oldest first);
// `doneCards` the landed ones that the application hands back to the engine each frame.
#pragma once

#include "engine/cards/piles.h"
#include "platform/checked_array.h"

#include <cstdint>

// Move kinds.
enum TMoveKind : std::uint8_t {
    mkHandReorder = 1, // a hand card to its new position in the hand
    mkDealToHand = 3,  // from the deck into a hand
    mkDealToBoard = 7, // from the deck to the board
};

struct TMoveRec {
    std::uint8_t kind;     // TMoveKind
    std::int32_t fromPile; // pile number; negative = the copy pile
    std::int32_t fromSlot;
    std::int32_t toPile;
    std::int32_t toSlot;
};

struct TDoneCard {
    std::int32_t fromPile; // absolute pile numbers
    std::int32_t toPile;
    std::int32_t fromSlot;
    std::int32_t toSlot;
    std::uint8_t kind;
};

inline constexpr int kMoveQueueSize = 166;

// The moves under way; cleared when all cards of a deal have landed.
extern plat::CArray<TMoveRec, 1, kMoveQueueSize> movequeue;
extern std::int32_t movequeueCount;

struct TDoneCards {
    std::int32_t count;
    plat::CArray<TDoneCard, 1, kMoveQueueSize> entries;
};
// Landed moves; drained by the application (last first) while the queue is empty.
extern TDoneCards doneCards;

// Appends a landed move; a full list is a range error and changes nothing.
void addDoneCard(const TDoneCard& done);

// Starts the flight of the card in slot `fromSlot` of pile `fromPile` to (toPile, toSlot).
// flag 0: a hand move (kind 1) without shape terms; mode 2 hand, 3 board; group: kind 3 deal
// group (0 = a random flight shape), >= 1 for board cards; delay and hold in flight time.
void movecard(int fromPile, int fromSlot, int toPile, int toSlot, std::uint8_t flag, std::uint8_t mode,
              std::uint8_t kind, float delay, std::int32_t group, float hold);
// movecard, remembering the source as the last move source (TCG.ablagestapel / ablageplatz).
void movecardMark(int fromPile, int fromSlot, int toPile, int toSlot, std::uint8_t flag, std::uint8_t mode,
                  std::uint8_t kind, float delay, std::int32_t group);
// The board cards of a hand step: `count` cards from the top slot `fromSlot` of the deck to
// the board slots from `toSlot` on, each one delay step after the previous.
void amtAnlegen(int fromPile, int fromSlot, int toPile, int toSlot, int count, int moveType);
// Deals `count` cards from the top of `fromPile` (fromSlot 0 = its anz; `offset` cards already
// taken by earlier seats of the same deal) into the seat's hand; the human's hand is kept
// sorted highest first, so its cards already held move to their new positions.
void takeCards(int seat, int count, int offset, float delay, int fromPile, int fromSlot);
// Retires movequeue entry q when its card lands; the later entries move up.
void completeMove(int q);
