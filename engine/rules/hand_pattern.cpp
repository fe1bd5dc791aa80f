/*
 * Evaluates a hand by trying the class patterns from the strongest down and reading the values off
 * the first match. Each try works on a fresh copy of the sorted list, which matchPattern splits
 * into matched cards and the rest. The matched cards give the main and second value, and the rest
 * supplies kickers and fill-up cards where the class needs fewer than five. Card lists count from
 * 1 throughout.
 */
#include "engine/rules/hand_pattern.h"

#include "engine/game_object.h"

#include <algorithm>

namespace {

bool isStraightClass(int klasse) { return klasse == hkStraight || klasse == hkStraightFlush; }

bool valuesFromFiveCards(int klasse) {
    return klasse == hkStraight || klasse == hkFlush || klasse == hkStraightFlush || klasse == hkRoyalFlush;
}

// Whether g may follow the cards matched so far.
bool fits(const THandPattern& p, const TCardList& matched, TCardEntry g) {
    // The first card of a group has no predecessor to obey, so the second group of Two Pairs or
    // Full House may start at any rank.
    if (matched.anz == 0 || (p.twoGroups && matched.anz == p.firstGroup)) return !p.aceFirst || g.rank == rkAce;
    TCardEntry last = matched.entries[matched.anz];
    if (p.consecutive && g.rank != nextLowerRank(last.rank)) return false; // Two -> Ace included
    if (p.sameRank && g.rank != last.rank) return false;
    if (p.sameSuit && g.suit != last.suit) return false;
    return true;
}

// A greedy scan with restarts: each attempt takes every card that fits from its start on; a
// failed attempt starts again at the first card it could not take. A two-group pattern keeps
// its first group and searches the second from the top of the remaining cards. `remaining`
// holds the list prepared for the class; afterwards it holds the cards not matched.
bool matchPattern(const THandPattern& p, TCardList& matched, TCardList& remaining) {
    TCardList backup = remaining;
    TCardList saved{};
    cardListClearCount(matched);
    bool firstGroupDone = false;
    int i = 1, start = 1, next = 0;
    while (i <= remaining.anz && remaining.anz > 0 && matched.anz < p.n) {
        TCardEntry g = remaining.entries[i];
        if (fits(p, matched, g)) {
            cardListAdd(matched, g);
            // The following cards move up, so i already points at the next one. If the last card
            // is taken and the pattern is still short, i lies past the end and the loop stops
            // without a match.
            cardListDelete(remaining, i);
        } else {
            // Position of the first refused card in `backup`: the cards this attempt took are gone
            // from `remaining`, so their number is added back. For a pair in K Q Q, the King is
            // taken, the first Queen is refused at i = 1, and next becomes 2.
            if (next == 0) next = std::max(matched.anz - saved.anz + i, 1);
            if (i < remaining.anz) {
                ++i;
            } else {
                // When the start card itself was refused, as a King is where an Ace must come
                // first, next equals start; without the extra step the same attempt would repeat
                // forever.
                i = next == start ? next + 1 : next;
                next = 0;
                remaining = backup;
                matched = saved;
                start = i;
            }
        }
        if (p.twoGroups && !firstGroupDone && matched.anz == p.firstGroup) {
            firstGroupDone = true;
            // From here on a restart returns to this state, so a failed second group never gives
            // up the first.
            saved = matched;
            backup = remaining;
            i = 1;
            start = 1;
            next = 0;
        }
    }
    return matched.anz == p.n;
}

// The count must be exact: in K K K 7 7, count 2 finds the Seven (14) and passes over the Kings.
std::int32_t firstOrderWithCount(const TCardList& list, int count) {
    for (int i = 1; i <= list.anz; ++i)
        if (cardListCountRank(list, list.entries[i].rank) == count) return getCardOrder(list.entries[i].card());
    return 0;
}

} // namespace

void handPattern(std::int32_t klasse, THandPattern& p) {
    p = THandPattern{};
    switch (klasse) {
    case hkHighCard:
        p.n = 1;
        break;
    case hkPair:
        p = {2, false, 0, false, true, false, false};
        break;
    case hkTwoPairs:
        p = {4, true, 2, false, true, false, false};
        break;
    case hkThreeOfAKind:
        p = {3, false, 0, false, true, false, false};
        break;
    case hkStraight:
        p = {5, false, 0, true, false, false, false};
        break;
    case hkFlush:
        p = {5, false, 0, false, false, true, false};
        break;
    case hkFullHouse:
        p = {5, true, 3, false, true, false, false};
        break;
    case hkFourOfAKind:
        p = {4, false, 0, false, true, false, false};
        break;
    case hkStraightFlush:
        p = {5, false, 0, true, false, true, false};
        break;
    case hkRoyalFlush:
        p = {5, false, 0, true, false, true, true};
        break;
    default:
        break;
    }
}

std::int32_t groupValue(const TCardList& list, int n) {
    TCardList sorted = list;
    sortCardList(sorted);
    // Counts changes of rank, so equal cards share one group: K K 7 gives 20 for n = 1, 14 for n =
    // 2 and 0 for n = 3.
    int group = 0;
    for (int i = 1; i <= sorted.anz; ++i)
        if (i == 1 || sorted.entries[i].rank != sorted.entries[i - 1].rank)
            if (++group == n) return getCardOrder(sorted.entries[i].card());
    return 0;
}

void evaluateHandByPattern(const TCardList& cards, bool withCards, THandEval& eval) {
    eval = THandEval{};
    TCardList sorted = cards;
    sortCardList(sorted);
    if (sorted.anz == 0) return;

    // High Card always matches a list that is not empty.
    TCardList matched{}, remaining{};
    THandPattern p{};
    int klasse = hkRoyalFlush;
    // The order matters, since K K K 7 7 would also match Three Of A Kind and Pair. The break
    // leaves p, matched and remaining as the winning class set them, and the code below reads all
    // three.
    for (; klasse >= hkHighCard; --klasse) {
        handPattern(klasse, p);
        remaining = sorted;
        if (isStraightClass(klasse)) pokerDisplayOrder(remaining);
        if (klasse == hkFlush) sortCardListBySuit(remaining);
        if (matchPattern(p, matched, remaining)) break;
    }

    eval.klasse = static_cast<std::uint8_t>(klasse);
    eval.index = handClassIndex(klasse);
    // Groups by rank would put the higher rank first; 7 7 7 K K needs 14 as main value and 20 as
    // second, so the group size decides.
    if (klasse == hkFullHouse) {
        eval.mainValue = firstOrderWithCount(matched, 3);
        eval.secondValue = firstOrderWithCount(matched, 2);
    } else {
        eval.mainValue = groupValue(matched, 1);
        eval.secondValue = groupValue(matched, 2);
    }
    if (valuesFromFiveCards(klasse)) {
        // Taken in matched order, not sorted: a wheel matched as 5 4 3 2 A has main value 21 and
        // second value 12, then kickers 10, 9 and 21.
        for (int j = 1; j <= 3; ++j) eval.kicker[j] = getCardOrder(matched.entries[j + 2].card());
    } else {
        // A Pair (n = 2) gets three kickers, a Full House (n = 5) none. Each kicker is a different
        // rank, and missing ones are 0.
        for (int j = 1; j + p.n <= 5; ++j) eval.kicker[j] = groupValue(remaining, j);
    }

    if (withCards) {
        eval.cards = matched;
        if (!gs.tutorial)
            for (int j = 1; eval.cards.anz < 5 && j <= remaining.anz; ++j)
                cardListAdd(eval.cards, remaining.entries[j]);
    }
}
