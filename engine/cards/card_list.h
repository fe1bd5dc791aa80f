// The two fixed-capacity card lists: TCardList (64 entries; the hands of the evaluator and the
// computer players) and TPileList (166 entries; a pile's saved order, the chosen cards of a
// decision, deck building; stored raw in the game state). Positions are 1-based; `anz` counts
// the valid entries. A full list refuses an entry with message 10 and stays as it was.
#pragma once

#include "engine/cards/cards.h"
#include "platform/checked_array.h"
#include "platform/record.h"

#include <cstdint>

#pragma pack(push, 1)
struct TCardList {
    static constexpr int capacity = 64;
    plat::CArray<TCardEntry, 1, capacity> entries;
    std::int16_t anz;   // 0..64
    std::uint8_t spare; // carried along by the conversions to and from TPileList
};

struct TPileList {
    static constexpr int capacity = 166;
    plat::CArray<TCardEntry, 1, capacity> entries;
    std::int16_t anz; // 0..166
    std::uint8_t reserved666[88];
    std::uint8_t spare; // counterpart of TCardList::spare
    std::uint8_t reserved755[15];
    std::uint8_t clearedTail[24]; // zeroed by pileListClearAll
};
#pragma pack(pop)
KESTROVA_RECORD_SIZE(TCardList, 259);
KESTROVA_RECORD_SIZE(TPileList, 794);
KESTROVA_RECORD_OFFSET(TPileList, anz, 664);
KESTROVA_RECORD_OFFSET(TPileList, spare, 754);
KESTROVA_RECORD_OFFSET(TPileList, clearedTail, 770);

// Converting (the target is cleared first; spare byte, count and entries are copied).
// A source of more than 64 entries is a range error.
void pileListToCardList(const TPileList& source, TCardList& target);
void cardListToPileList(const TCardList& source, TPileList& target);

// Appends at position anz + 1; a full list shows message 10 and changes nothing.
void cardListAdd(TCardList& list, TCardEntry entry);
void pileListAdd(TPileList& list, TCardEntry entry);
// cardListAdd of every source entry in order.
void cardListAppend(TCardList& target, const TCardList& source);
// Appends the source entries without the message; writing past the capacity is a range error.
void cardListAppendRaw(TCardList& target, const TCardList& source);

// Removes and returns the entry at position i (1..anz, else a range error); the tail moves up.
TCardEntry cardListDelete(TCardList& list, int i);
TCardEntry pileListDelete(TPileList& list, int i);
// Deletes the first entry of the card's rank and suit, if any.
void cardListRemoveCard(TCardList& list, TCardTyp card);
// Deletes every entry of another suit, keeping the order of the rest.
void cardListKeepSuit(TCardList& list, std::uint8_t suit);

// anz := 0 and the rank and suit of entries 1..10 := 0 (tags and later entries stay).
void cardListClear(TCardList& list);
void pileListClear(TPileList& list);
// anz := 0 only.
void cardListClearCount(TCardList& list);
// anz := 0 and the cleared tail of the reserved block := 0.
void pileListClearAll(TPileList& list);

// The last position matching exactly (rank, suit, tag), else the last of the same rank and
// suit, else 0.
int cardListIndexOf(const TCardList& list, TCardEntry entry);
int pileListIndexOf(const TPileList& list, TCardEntry entry);
// The last position matching exactly, else 0.
int pileListIndexOfEntry(const TPileList& list, TCardEntry entry);
bool pileListContainsEntry(const TPileList& list, TCardEntry entry);
bool cardListContainsCard(const TCardList& list, TCardTyp card);
bool cardListContainsRank(const TCardList& list, std::uint8_t rank);
int cardListCountSuit(const TCardList& list, std::uint8_t suit);
int cardListCountRank(const TCardList& list, std::uint8_t rank);
// Second names of the same two counts.
inline int cardListCountSuitB(const TCardList& list, std::uint8_t suit) { return cardListCountSuit(list, suit); }
inline int cardListCountRankB(const TCardList& list, std::uint8_t rank) { return cardListCountRank(list, rank); }

// Removes and returns an entry at a uniformly drawn position; an empty list gives the
// no-card entry and stays empty.
TCardEntry pileListDrawRandom(TPileList& list);
// A uniform random permutation of the entries (Fisher-Yates over the program generator);
// tags travel with their entries.
void pileListShuffle(TPileList& list);

// Bubble sort of exactly `count` passes over the stretch of `count` entries from `start`
// (count 0: the whole list) by `cardorder`. In each pass neighbours j, j+1 are exchanged unless
// compareCards(j+1, j) equals `ascending`: descending keeps equal cards in order, ascending
// exchanges equal neighbours on every pass.
void sortCardList(TCardList& list, int start = 1, int count = 0, bool ascending = false);
void sortPileList(TPileList& list, int start = 1, int count = 0, bool ascending = false);
// Stable sort by suit code.
void sortCardListBySuit(TCardList& list);
// A list sorted highest first that holds a wheel (Ace with 2, 3, 4, 5): every leading Ace
// moves to the end, so [A,5,4,3,2] plays as [5,4,3,2,A].
void pokerDisplayOrder(TCardList& list);

// The 52 poker cards into an empty list: suits 1..4, each with the ranks Two .. Ace; tags 0.
void buildFullDeck(TCardList& list);
