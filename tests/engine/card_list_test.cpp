/*
 * Checks the two card list types, TCardList with 64 places and TPileList with 166, and the
 * operations on them: adding, deleting, searching, counting, converting, sorting and shuffling.
 * Both count from 1, with anz as the number of entries in use. Most tests build a list with
 * listOf, run one operation and compare the result through entriesOf, which reads no further than
 * anz. Tags make otherwise equal cards distinguishable, so the tests can see which copy was
 * removed, found or moved. Refused additions show up in the recorded messages, while bad positions
 * throw plat::ERangeError.
 */
#include "engine/cards/card_list.h"
#include "recording_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The tag defaults to 0 for tests in which equal copies need not be told apart.
TCardEntry entry(std::uint8_t rank, std::uint8_t suit, std::int16_t tag = 0) { return {rank, suit, tag}; }

template <class List>
List listOf(std::initializer_list<TCardEntry> entries) {
    // The count is raised before the write, so the first card lands in entries[1] and entries[0]
    // stays unused. The capacity is not checked here, so callers must pass short lists.
    List list{};
    for (TCardEntry e : entries) list.entries[++list.anz] = e;
    return list;
}

template <class List>
std::vector<TCardEntry> entriesOf(const List& list) {
    std::vector<TCardEntry> out;
    for (int i = 1; i <= list.anz; ++i) out.push_back(list.entries[i]);
    return out;
}

} // namespace

class CardListTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comparing and sorting depend on this order, so it has to be set before a test runs; with
        // it the Ace ranks above the King.
        pokerCardOrder();
    }
};

TEST_F(CardListTest, FullListsRefuseWithMessage10) {
    TCardList cards{};
    // The running tags show later that entry 64 is still the last one accepted and was not
    // overwritten by the refused Ace.
    for (int i = 1; i <= 64; ++i) cardListAdd(cards, entry(rkTwo, suClubs, static_cast<std::int16_t>(i)));
    cardListAdd(cards, entry(rkAce, suHearts, 99));
    EXPECT_EQ(cards.anz, 64);
    EXPECT_EQ(cards.entries[64], entry(rkTwo, suClubs, 64));

    TPileList pile{};
    for (int i = 1; i <= 166; ++i) pileListAdd(pile, entry(rkTwo, suClubs));
    pileListAdd(pile, entry(rkAce, suHearts));
    EXPECT_EQ(pile.anz, 166);
    EXPECT_EQ(messages, (std::vector<int>{10, 10}));

    // Appending to a full list is refused card by card, with one message for each: two earlier
    // messages plus two cards give 4.
    TCardList more = listOf<TCardList>({entry(rkSix, suSpades), entry(rkFive, suSpades)});
    cardListAppend(cards, more);
    EXPECT_EQ(messages.size(), 4u);
    EXPECT_EQ(cards.anz, 64);
}

TEST_F(CardListTest, DeleteMovesTheTailUpAndChecksThePosition) {
    TCardList list = listOf<TCardList>({entry(rkTwo, 1), entry(rkThree, 1), entry(rkFour, 1)});
    EXPECT_EQ(cardListDelete(list, 2), entry(rkThree, 1));
    EXPECT_EQ(entriesOf(list), (std::vector{entry(rkTwo, 1), entry(rkFour, 1)}));
    // Position 3 was valid before the deletion. The check goes by the current count of 2, not by
    // the size of the array.
    EXPECT_THROW(cardListDelete(list, 3), plat::ERangeError);
    EXPECT_THROW(cardListDelete(list, 0), plat::ERangeError);
    EXPECT_EQ(list.anz, 2);
}

TEST_F(CardListTest, RemoveAndKeepBySuit) {
    TCardList list = listOf<TCardList>(
        {entry(rkKing, suHearts, 1), entry(rkTwo, suClubs), entry(rkKing, suHearts, 2), entry(rkAce, suHearts)});
    // The card to remove has no tag, so rank and suit decide and the first match goes. The King
    // with tag 1 is removed and the one with tag 2 stays.
    cardListRemoveCard(list, makeCard(rkKing, suHearts));
    EXPECT_EQ(list.entries[1], entry(rkTwo, suClubs)); // the first copy went
    cardListKeepSuit(list, suHearts);
    EXPECT_EQ(entriesOf(list), (std::vector{entry(rkKing, suHearts, 2), entry(rkAce, suHearts)}));

    TCardList empty{};
    cardListKeepSuit(empty, suHearts);
    EXPECT_EQ(empty.anz, 0);
}

TEST_F(CardListTest, IndexOfPrefersTheExactMatchThenTheLastSameCard) {
    // The exact copy stands before a copy with another tag.
    TCardList list = listOf<TCardList>(
        {entry(rkNine, suSpades, 7), entry(rkAce, suClubs, 1), entry(rkNine, suSpades, 3), entry(rkNine, suSpades, 5)});
    struct Case {
        TCardEntry wanted;
        int position, exact;
    };
    const Case table[] = {
        {entry(rkNine, suSpades, 7), 1, 1}, // exact match wins though later copies exist
        {entry(rkNine, suSpades, 0), 4, 0}, // no exact match: the last of the same card
        {entry(rkAce, suClubs, 1), 2, 2},
        {entry(rkNine, suHearts, 7), 0, 0}, // same tag and rank, other suit
    };
    TPileList pile{};
    cardListToPileList(list, pile);
    // The IndexOf functions fall back to a card of the same rank and suit, but the Entry functions
    // insist on the tag and give 0 without it. The nine of spades with tag 0 is therefore at
    // position 4 for the former and absent for the latter.
    for (const Case& c : table) {
        EXPECT_EQ(cardListIndexOf(list, c.wanted), c.position);
        EXPECT_EQ(pileListIndexOf(pile, c.wanted), c.position);
        EXPECT_EQ(pileListIndexOfEntry(pile, c.wanted), c.exact);
        EXPECT_EQ(pileListContainsEntry(pile, c.wanted), c.exact != 0);
    }
}

TEST_F(CardListTest, CountsAndContains) {
    TCardList list = listOf<TCardList>(
        {entry(rkKing, suHearts), entry(rkKing, suClubs), entry(rkTwo, suHearts), entry(rkNine, suHearts)});
    EXPECT_EQ(cardListCountSuit(list, suHearts), 3);
    EXPECT_EQ(cardListCountSuitB(list, suDiamonds), 0);
    EXPECT_EQ(cardListCountRank(list, rkKing), 2);
    EXPECT_EQ(cardListCountRankB(list, rkAce), 0);
    EXPECT_TRUE(cardListContainsCard(list, makeCard(rkKing, suClubs)));
    EXPECT_FALSE(cardListContainsCard(list, makeCard(rkTwo, suClubs)));
    EXPECT_TRUE(cardListContainsRank(list, rkNine));
    EXPECT_FALSE(cardListContainsRank(list, rkTen));
}

TEST_F(CardListTest, ClearingLeavesTagsAndConversionsCarryTheSpareByte) {
    TCardList list = listOf<TCardList>({entry(rkKing, suHearts, 5), entry(rkTwo, suClubs, 6)});
    // Entry 11 lies beyond the count of 2, so it shows that clearing leaves it alone.
    list.entries[11] = entry(rkAce, suSpades, 9);
    list.spare = 0x5A;
    TPileList pile{};
    // Marks both ends of clearedTail, which must become zero, and reserved666, which must survive
    // the clearing.
    pile.clearedTail[0] = pile.clearedTail[23] = 0xFF;
    pile.reserved666[0] = 0x33;
    cardListToPileList(list, pile);
    EXPECT_EQ(pile.spare, 0x5A);
    EXPECT_EQ(entriesOf(pile), entriesOf(list));

    TCardList back{};
    pileListToCardList(pile, back);
    EXPECT_EQ(back.spare, 0x5A);
    EXPECT_EQ(entriesOf(back), entriesOf(list));

    cardListClear(list);
    EXPECT_EQ(list.anz, 0);
    // Clearing zeroes rank and suit only. The former King keeps its tag 5, so a cleared entry is
    // not equal to a zeroed one.
    EXPECT_EQ(list.entries[1], entry(0, 0, 5));
    EXPECT_EQ(list.entries[11], entry(rkAce, suSpades, 9));

    pileListClearAll(pile);
    EXPECT_EQ(pile.anz, 0);
    EXPECT_EQ(pile.clearedTail[0], 0);
    EXPECT_EQ(pile.clearedTail[23], 0);
    EXPECT_EQ(pile.reserved666[0], 0x33);
    // The entries themselves survive pileListClearAll; only the count of 0 says that the King is
    // no longer in the list.
    EXPECT_EQ(pile.entries[1], entry(rkKing, suHearts, 5));
}

TEST_F(CardListTest, AppendRawStopsAtTheCapacity) {
    TCardList target{};
    // 63 + 2 exceeds the 64 places. Unlike cardListAppend, the raw append throws here and records
    // no message.
    target.anz = 63;
    TCardList two = listOf<TCardList>({entry(rkTwo, 1), entry(rkThree, 1)});
    EXPECT_THROW(cardListAppendRaw(target, two), plat::ERangeError);

    TCardList small = listOf<TCardList>({entry(rkAce, 2)});
    cardListAppendRaw(small, two);
    EXPECT_EQ(entriesOf(small), (std::vector{entry(rkAce, 2), entry(rkTwo, 1), entry(rkThree, 1)}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(CardListTest, DrawRandomFromAnEmptyListGivesNoCard) {
    TPileList empty{};
    // The result for an empty list is rank 0 and suit 0, and the count must stay at 0 rather than
    // fall to -1.
    EXPECT_EQ(pileListDrawRandom(empty), entry(0, 0));
    EXPECT_EQ(empty.anz, 0);

    TPileList three = listOf<TPileList>({entry(rkTwo, 1, 1), entry(rkThree, 1, 2), entry(rkFour, 1, 3)});
    TCardEntry drawn = pileListDrawRandom(three);
    EXPECT_EQ(three.anz, 2);
    // The three tags differ, so finding no exact match means that the drawn entry itself has left
    // the list.
    EXPECT_EQ(pileListIndexOfEntry(three, drawn), 0);
}

TEST_F(CardListTest, SortsBubbleAsTheGameDoes) {
    // The two Kings compare as equal but carry different tags, so the expected lists reveal how
    // equal cards end up.
    const TCardEntry kingH = entry(rkKing, suHearts, 1), kingS = entry(rkKing, suSpades, 2);
    const TCardEntry two = entry(rkTwo, suClubs, 3), ace = entry(rkAce, suDiamonds, 4), ten = entry(rkTen, suClubs, 5);
    struct Case {
        std::vector<TCardEntry> before;
        int start, count;
        bool ascending;
        std::vector<TCardEntry> after;
    };
    // A count of 0 sorts from the start position to the end of the list. Start 2 with count 3
    // covers positions 2 to 4: King, Ace, King becomes Ace, King, King, while the Two and the Ten
    // stay outside. Two exchanges of equal neighbours cancel out, so the Kings of the first case
    // end where they began.
    const Case table[] = {
        // Equal neighbours ascending are exchanged on each of the two passes.
        {{kingH, kingS}, 1, 2, true, {kingH, kingS}},
        {{kingH, kingS}, 1, 1, true, {kingH, kingS}}, // one pass of an empty stretch
        {{kingH, kingS}, 1, 0, false, {kingH, kingS}},
        {{two, kingH, ace, kingS, ten}, 1, 0, false, {ace, kingH, kingS, ten, two}}, // descending is stable
        {{two, kingH, ace, kingS, ten}, 1, 0, true, {two, ten, kingH, kingS, ace}},
        {{two, kingH, ace, kingS, ten}, 2, 3, false, {two, ace, kingH, kingS, ten}}, // a stretch only
    };
    for (const Case& c : table) {
        TCardList list{};
        for (TCardEntry e : c.before) list.entries[++list.anz] = e;
        TPileList pile{};
        // Both list types sort the same input, because the two sorts have to agree down to the
        // tags.
        cardListToPileList(list, pile);
        sortCardList(list, c.start, c.count, c.ascending);
        sortPileList(pile, c.start, c.count, c.ascending);
        EXPECT_EQ(entriesOf(list), c.after);
        EXPECT_EQ(entriesOf(pile), c.after);
    }
}

TEST_F(CardListTest, SortBySuitKeepsEqualSuitsInOrder) {
    TCardList list = listOf<TCardList>(
        {entry(rkAce, suDiamonds), entry(rkTwo, suHearts), entry(rkKing, suDiamonds), entry(rkSix, suClubs)});
    sortCardListBySuit(list);
    // The suits come out as clubs, hearts, diamonds. Ranks play no part: the diamonds keep the
    // order they had.
    EXPECT_EQ(entriesOf(list), (std::vector{entry(rkSix, suClubs), entry(rkTwo, suHearts), entry(rkAce, suDiamonds),
                                            entry(rkKing, suDiamonds)}));
}

TEST_F(CardListTest, WheelDisplayOrder) {
    const TCardEntry A = entry(rkAce, 1), A2 = entry(rkAce, 2), K = entry(rkKing, 1), c5 = entry(rkFive, 1),
                     c4 = entry(rkFour, 1), c3 = entry(rkThree, 1), c2 = entry(rkTwo, 1);
    struct Case {
        std::vector<TCardEntry> before, after;
    };
    // When the list holds the low run down to the Two, the Aces move behind it and keep their own
    // order, even with a King in front. Without a Two they stay first.
    const Case table[] = {
        {{A, c5, c4, c3, c2}, {c5, c4, c3, c2, A}},
        {{A, K, c5, c4, c3}, {A, K, c5, c4, c3}}, // no Two
        {{A, A2, K, c5, c4, c3, c2}, {K, c5, c4, c3, c2, A, A2}},
        {{}, {}},
    };
    for (const Case& c : table) {
        TCardList list{};
        for (TCardEntry e : c.before) list.entries[++list.anz] = e;
        pokerDisplayOrder(list);
        EXPECT_EQ(entriesOf(list), c.after);
    }
}

TEST_F(CardListTest, FullDeckRunsTwoToAcePerSuit) {
    TCardList deck{};
    buildFullDeck(deck);
    ASSERT_EQ(deck.anz, 52);
    // Each suit fills 13 entries, so the second suit starts at 14 and the fourth ends at 4 * 13 =
    // 52.
    EXPECT_EQ(deck.entries[1], entry(rkTwo, suClubs));
    EXPECT_EQ(deck.entries[13], entry(rkAce, suClubs));
    EXPECT_EQ(deck.entries[14], entry(rkTwo, suSpades));
    EXPECT_EQ(deck.entries[52], entry(rkAce, suDiamonds));
    // compareCards is true when its first card ranks higher, so each club has to beat the one
    // before it.
    for (int i = 2; i <= 13; ++i) EXPECT_TRUE(compareCards(deck.entries[i].card(), deck.entries[i - 1].card()));
}

TEST_F(CardListTest, ShuffleKeepsEveryCardAndItsTag) {
    TCardList deck{};
    buildFullDeck(deck);
    TPileList pile{};
    cardListToPileList(deck, pile);
    // The tag records the original position. Wherever the card with tag 17 ends up, it must still
    // be the card of deck.entries[17].
    for (int i = 1; i <= 52; ++i) pile.entries[i].tag = static_cast<std::int16_t>(i);
    pileListShuffle(pile);
    ASSERT_EQ(pile.anz, 52);
    for (int i = 1; i <= 52; ++i) EXPECT_TRUE(pile.entries[i].sameCard(deck.entries[pile.entries[i].tag]));
}

// A chi-square test over all 24 orders of a 4-card list. A draw that favours some position by
// 10 % moves the counts far beyond the bound.
TEST_F(CardListTest, ShuffleIsUniform) {
    constexpr int kShuffles = 120000;
    std::map<std::vector<int>, int> counts;
    for (int n = 0; n < kShuffles; ++n) {
        TPileList pile =
            listOf<TPileList>({entry(rkTwo, 1, 1), entry(rkThree, 1, 2), entry(rkFour, 1, 3), entry(rkFive, 1, 4)});
        pileListShuffle(pile);
        std::vector<int> order;
        for (int i = 1; i <= 4; ++i) order.push_back(pile.entries[i].tag);
        ++counts[order];
    }
    // The sum below only visits orders that occurred, so a missing one would add nothing to it and
    // has to be caught here.
    ASSERT_EQ(counts.size(), 24u);
    // Each of the 4! = 24 orders is expected 5000 times. If every count were off by 500, each
    // would add 500 * 500 / 5000 = 50, which makes 1200 in all.
    const double expected = kShuffles / 24.0;
    double chiSquare = 0;
    for (const auto& [order, count] : counts) chiSquare += (count - expected) * (count - expected) / expected;
    // Even a perfectly uniform shuffle exceeds this bound by chance in about one of a thousand
    // independent runs.
    EXPECT_LT(chiSquare, 49.7); // 23 degrees of freedom, p = 0.001
}
