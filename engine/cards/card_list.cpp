/*
 * Implements the operations of two fixed-capacity card lists, writing those they share once as
 * templates and exposing them through thin named functions. Positions run from 1 to anz, which
 * leaves 0 free to mean "not found", and whatever lies beyond anz is leftover data rather than
 * cards. Searches either compare the tag or ignore it, and moving an entry takes its tag along.
 * Sorting by rank goes through compareCards, so the card order table has to be filled first.
 */
#include "engine/cards/card_list.h"

#include "engine/cards/bubble_sort.h"
#include "engine/services/ui_services.h"
#include "platform/random.h"

#include <utility>

// Both list types share one implementation of each operation.
namespace {

template <class List>
void add(List& list, TCardEntry entry) {
    if (list.anz >= List::capacity) {
        msgboxi(msgListFull);
        return;
    }
    list.entries[list.anz + 1] = entry;
    ++list.anz;
}

template <class List>
TCardEntry removeAt(List& list, int i) {
    if (i < 1 || i > list.anz) throw plat::ERangeError();
    TCardEntry removed = list.entries[i];
    // Each later entry is copied one place down: removing position 2 of 5 moves entries 3, 4 and 5
    // to 2, 3 and 4. The former last entry stays in the array beyond anz.
    for (int k = i; k < list.anz; ++k) list.entries[k] = list.entries[k + 1];
    --list.anz;
    return removed;
}

template <class List>
void clear(List& list) {
    list.anz = 0;
    for (int i = 1; i <= 10; ++i) {
        list.entries[i].rank = 0;
        list.entries[i].suit = 0;
    }
}

template <class List>
int lastExact(const List& list, TCardEntry entry) {
    for (int i = list.anz; i >= 1; --i)
        if (list.entries[i] == entry) return i;
    return 0;
}

template <class List>
int indexOf(const List& list, TCardEntry entry) {
    // The whole list is searched for an exact match before tags are ignored, so an exact entry at
    // position 2 wins over the same card with another tag at position 5.
    if (int exact = lastExact(list, entry)) return exact;
    for (int i = list.anz; i >= 1; --i)
        if (list.entries[i].sameCard(entry)) return i;
    return 0;
}

template <class List, class Pred>
int countIf(const List& list, Pred pred) {
    int n = 0;
    for (int i = 1; i <= list.anz; ++i)
        if (pred(list.entries[i])) ++n;
    return n;
}

template <class List>
void bubbleSort(List& list, int start, int count, bool ascending) {
    // A count of 0 also resets start, so a start passed together with it has no effect.
    if (count == 0) {
        start = 1;
        count = list.anz;
    }
    bubbleSortPasses(
        start, count, ascending,
        [&](int a, int b) { return compareCards(list.entries[a].card(), list.entries[b].card()); },
        [&](int a, int b) { std::swap(list.entries[a], list.entries[b]); });
}

} // namespace

void pileListToCardList(const TPileList& source, TCardList& target) {
    cardListClear(target);
    target.spare = source.spare;
    target.anz = source.anz;
    for (int i = 1; i <= source.anz; ++i) target.entries[i] = source.entries[i];
}

void cardListToPileList(const TCardList& source, TPileList& target) {
    pileListClear(target);
    target.spare = source.spare;
    target.anz = source.anz;
    for (int i = 1; i <= source.anz; ++i) target.entries[i] = source.entries[i];
}

void cardListAdd(TCardList& list, TCardEntry entry) { add(list, entry); }
void pileListAdd(TPileList& list, TCardEntry entry) { add(list, entry); }

void cardListAppend(TCardList& target, const TCardList& source) {
    // Capacity is checked for each entry: appending 6 entries to a list of 60 stores 4 and shows
    // the message twice.
    for (int i = 1; i <= source.anz; ++i) cardListAdd(target, source.entries[i]);
}

void cardListAppendRaw(TCardList& target, const TCardList& source) {
    // target.anz has to keep its old value during the loop because it is the base of every write:
    // with 3 entries held and 2 appended, positions 4 and 5 are filled, then the count becomes 5.
    for (int i = 1; i <= source.anz; ++i) target.entries[target.anz + i] = source.entries[i];
    target.anz = static_cast<std::int16_t>(target.anz + source.anz);
}

TCardEntry cardListDelete(TCardList& list, int i) { return removeAt(list, i); }
TCardEntry pileListDelete(TPileList& list, int i) { return removeAt(list, i); }

void cardListRemoveCard(TCardList& list, TCardTyp card) {
    // The tag is ignored, and later duplicates of the card stay in the list.
    for (int i = 1; i <= list.anz; ++i)
        if (list.entries[i].card() == card) {
            removeAt(list, i);
            return;
        }
}

void cardListKeepSuit(TCardList& list, std::uint8_t suit) {
    // Compacts in place. The write position never passes the read position, so no unread entry is
    // overwritten: keeping suit 1 of the suits 1, 3, 1 copies entry 3 to position 2 and sets the
    // count to 2.
    int kept = 0;
    for (int i = 1; i <= list.anz; ++i)
        if (list.entries[i].suit == suit) list.entries[++kept] = list.entries[i];
    list.anz = static_cast<std::int16_t>(kept);
}

void cardListClear(TCardList& list) { clear(list); }
void pileListClear(TPileList& list) { clear(list); }
void cardListClearCount(TCardList& list) { list.anz = 0; }

void pileListClearAll(TPileList& list) {
    list.anz = 0;
    for (auto& b : list.clearedTail) b = 0;
}

int cardListIndexOf(const TCardList& list, TCardEntry entry) { return indexOf(list, entry); }
int pileListIndexOf(const TPileList& list, TCardEntry entry) { return indexOf(list, entry); }
int pileListIndexOfEntry(const TPileList& list, TCardEntry entry) { return lastExact(list, entry); }
bool pileListContainsEntry(const TPileList& list, TCardEntry entry) { return lastExact(list, entry) != 0; }

bool cardListContainsCard(const TCardList& list, TCardTyp card) {
    return countIf(list, [&](const TCardEntry& e) { return e.card() == card; }) > 0;
}
bool cardListContainsRank(const TCardList& list, std::uint8_t rank) { return cardListCountRank(list, rank) > 0; }
int cardListCountSuit(const TCardList& list, std::uint8_t suit) {
    return countIf(list, [&](const TCardEntry& e) { return e.suit == suit; });
}
int cardListCountRank(const TCardList& list, std::uint8_t rank) {
    return countIf(list, [&](const TCardEntry& e) { return e.rank == rank; });
}

TCardEntry pileListDrawRandom(TPileList& list) {
    if (list.anz <= 0) return TCardEntry{};
    return pileListDelete(list, plat::random(list.anz) + 1);
}

void pileListShuffle(TPileList& list) {
    // Position i may be swapped with itself, which a uniform shuffle needs. Lists of 0 or 1
    // entries draw no random number.
    for (int i = list.anz; i >= 2; --i) std::swap(list.entries[i], list.entries[plat::random(i) + 1]);
}

void sortCardList(TCardList& list, int start, int count, bool ascending) { bubbleSort(list, start, count, ascending); }
void sortPileList(TPileList& list, int start, int count, bool ascending) { bubbleSort(list, start, count, ascending); }

void sortCardListBySuit(TCardList& list) {
    // The strict comparison leaves neighbours of equal suit alone, which is what makes the sort
    // stable.
    for (int pass = 0; pass < list.anz; ++pass)
        for (int j = 1; j < list.anz; ++j)
            if (list.entries[j + 1].suit < list.entries[j].suit) std::swap(list.entries[j], list.entries[j + 1]);
}

void pokerDisplayOrder(TCardList& list) {
    auto holdsWheelBase = [&] {
        return cardListContainsRank(list, rkTwo) && cardListContainsRank(list, rkThree) &&
               cardListContainsRank(list, rkFour) && cardListContainsRank(list, rkFive);
    };
    // The count is tested first because entry 1 of an empty list may be a leftover. Moving an Ace
    // changes no rank count, so the loop ends when a card other than an Ace leads: [A,A,5,4,3,2]
    // becomes [5,4,3,2,A,A].
    while (list.anz > 0 && list.entries[1].rank == rkAce && holdsWheelBase()) {
        TCardEntry ace = removeAt(list, 1);
        list.entries[++list.anz] = ace;
    }
}

void buildFullDeck(TCardList& list) {
    // Rank codes do not follow poker strength (Seven is 1, Two is 9), so the order is spelled out.
    // The Two of clubs lands at position 1, the Ace of clubs at 13 and the Two of spades at 14.
    static constexpr std::uint8_t kTwoToAce[13] = {rkTwo,  rkThree, rkFour, rkFive,  rkSix,  rkSeven, rkEight,
                                                   rkNine, rkTen,   rkJack, rkQueen, rkKing, rkAce};
    cardListClear(list);
    for (std::uint8_t suit = suClubs; suit <= suDiamonds; ++suit)
        for (std::uint8_t rank : kTwoToAce) cardListAdd(list, makeEntry(makeCard(rank, suit)));
}
