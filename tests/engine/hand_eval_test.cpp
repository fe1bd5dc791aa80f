/*
 * Checks the hand evaluator against four sources: expected values written out by hand, the
 * slower-path pattern matcher, a brute-force ranker built here, and small direct cases for the
 * comparison and order helpers. Hands come from card text, a seeded dealer or full enumeration,
 * and go through evaluateHand; the outcome is cut down to Values so that a mismatch prints
 * readably. The exhaustive tests cover rank patterns and suited sets, while the random ones also
 * mix suits and draw pairs of hands to compare. The fixture has to install the card order before
 * any hand is scored, because the evaluation and the local ranker both depend on it.
 */
#include "card_text.h"
#include "engine/game_object.h"
#include "engine/rules/hand_eval.h"
#include "engine/rules/hand_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <compare>
#include <random>
#include <string>

namespace {

class HandEvalTest : public ::testing::Test {
protected:
    void SetUp() override {
        createGameObject();
        pokerCardOrder();
    }
};

// Without withCards the result's card list is expected to stay empty; with it, the list holds the
// cards that make up the played hand.
THandEval evaluated(const std::string& cards, bool withCards = false) {
    THandEval e;
    evaluateHand(cardsFromText(cards), withCards, e);
    return e;
}

// The numbers that decide a comparison, gathered so that one equality check covers them all. The
// index and the card list are left out, so tests that care about those check them separately.
struct Values {
    int klasse, mainValue, secondValue;
    std::array<int, 5> kicker;
    bool operator==(const Values&) const = default;
};

Values valuesOf(const THandEval& e) {
    // The evaluation counts its kickers from 1, Values from 0: kicker[1] lands in slot 0 and
    // kicker[5] in slot 4.
    return {e.klasse, e.mainValue, e.secondValue, {e.kicker[1], e.kicker[2], e.kicker[3], e.kicker[4], e.kicker[5]}};
}

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as Values for failures to print as text.
std::ostream& operator<<(std::ostream& os, const Values& v) {
    os << "class " << v.klasse << " main " << v.mainValue << " second " << v.secondValue << " kickers";
    for (int k : v.kicker) os << " " << k;
    return os;
}

// A deck dealt by a seeded generator of the test's own.
class Dealer {
public:
    explicit Dealer(unsigned seed) : rng_(seed) { buildFullDeck(deck_); }
    // A partial Fisher-Yates shuffle: step i swaps a random card from places i to anz into place
    // i, so no card is dealt twice within a hand. The deck stays a permutation of itself, and the
    // next deal can start from it without a reset. The count must not exceed deck_.anz, or the
    // range of pick would be empty.
    TCardList deal(int count) {
        TCardList hand{};
        for (int i = 1; i <= count; ++i) {
            std::uniform_int_distribution<int> pick(i, deck_.anz);
            std::swap(deck_.entries[i], deck_.entries[pick(rng_)]);
            cardListAdd(hand, deck_.entries[i]);
        }
        return hand;
    }

private:
    std::mt19937 rng_;
    TCardList deck_{};
};

} // namespace

// Order values: 2 = 9, 3 = 10 ... 9 = 16, T = 17, J = 18, Q = 19, K = 20, A = 21.
TEST_F(HandEvalTest, EveryClassAndItsValues) {
    struct Case {
        const char* cards;
        Values expected;
    };
    // Straights and flushes spread their five ranks over main, second and three kickers: A J 9 7 4
    // of hearts gives 21, 18 and 16, 14, 11. A high card leaves second at 0 and puts the other
    // four ranks into the kickers. Places that the hand cannot fill remain 0.
    const Case table[] = {
        {"As Ks Qs Js Ts 2d 3c", {hkRoyalFlush, 21, 20, {19, 18, 17, 0, 0}}},
        {"Ah 9h 8h 7h 6h 5h Kd", {hkStraightFlush, 16, 15, {14, 13, 12, 0, 0}}},
        // The wheel plays 5-4-3-2-A: the Ace is the main value and the last card.
        {"Ad 2d 3d 4d 5d Kc Ks", {hkStraightFlush, 21, 12, {10, 9, 21, 0, 0}}},
        {"Ad 2d 3d 4d 5d 6d Kc", {hkStraightFlush, 13, 12, {11, 10, 9, 0, 0}}},
        {"7c 7d 7h 7s Ks 2d 3c", {hkFourOfAKind, 14, 0, {20, 0, 0, 0, 0}}},
        {"3c 7d 7h 9s 9d 7c 7s", {hkFourOfAKind, 14, 0, {16, 0, 0, 0, 0}}},
        {"5s 9c 5d 9d Kc 9h 5c", {hkFullHouse, 16, 12, {0, 0, 0, 0, 0}}}, // two trips
        {"9c 9d 9h 5s 5d Kc Kd", {hkFullHouse, 16, 20, {0, 0, 0, 0, 0}}},
        {"Ah Jh 9h 7h 4h 2h Kd", {hkFlush, 21, 18, {16, 14, 11, 0, 0}}}, // six of a suit
        {"Ah Jh 9h 7h 4h Tc 8d", {hkFlush, 21, 18, {16, 14, 11, 0, 0}}}, // over a straight
        {"Kc Qd Qh Js Tc 9d 2c", {hkStraight, 20, 19, {18, 17, 16, 0, 0}}},
        {"Ac 2d 3h 4s 5c Kd 9h", {hkStraight, 21, 12, {10, 9, 21, 0, 0}}},
        {"Ac 2d 3h 4s 5c 6d Kh", {hkStraight, 13, 12, {11, 10, 9, 0, 0}}},
        {"Ac Kd Qh Js Tc 2d 3h", {hkStraight, 21, 20, {19, 18, 17, 0, 0}}},
        {"Qc 2h 9s Qd 7c Qh 4d", {hkThreeOfAKind, 19, 0, {16, 14, 0, 0, 0}}},
        {"Kc Kd 8h 8s 4c 4d Jh", {hkTwoPairs, 20, 15, {18, 0, 0, 0, 0}}}, // three pairs
        {"Kc Kd 8h 8s 6c 6d 2h", {hkTwoPairs, 20, 15, {13, 0, 0, 0, 0}}}, // kicker from the third pair
        {"Jc Jd Ah 9s 7c 4d 2h", {hkPair, 18, 0, {21, 16, 14, 0, 0}}},
        {"2h 4d Ac Qd 9h 7s 5c", {hkHighCard, 21, 0, {19, 16, 14, 12, 0}}},
        {"Ac Kd", {hkHighCard, 21, 0, {20, 0, 0, 0, 0}}},
        {"8c 8d", {hkPair, 15, 0, {0, 0, 0, 0, 0}}},
        {"Kc Kd 7h 7s", {hkTwoPairs, 20, 14, {0, 0, 0, 0, 0}}},
        {"Kc Kd 7h 7s 2c", {hkTwoPairs, 20, 14, {9, 0, 0, 0, 0}}},
        {"Kc Kd Kh 7s 7c 2d", {hkFullHouse, 20, 14, {0, 0, 0, 0, 0}}},
        {"Tc 9c 8c 7c 6c", {hkStraightFlush, 17, 16, {15, 14, 13, 0, 0}}},
        {"", {hkNone, 0, 0, {0, 0, 0, 0, 0}}},
    };
    for (const Case& c : table) {
        // Both modes run on every row because asking for the cards must not change the values.
        THandEval fast = evaluated(c.cards), withCards = evaluated(c.cards, true);
        EXPECT_EQ(valuesOf(fast), c.expected) << c.cards;
        EXPECT_EQ(valuesOf(withCards), c.expected) << c.cards << " (with cards)";
        EXPECT_EQ(fast.index, c.expected.klasse) << c.cards;
        EXPECT_EQ(int{fast.cards.anz}, 0) << c.cards;
    }
}

// The texts are compared exactly, so order counts: the cards of the class come first, then the
// fillers from high to low, and the wheel ends with its Ace. A hand of two cards lists just those
// two.
TEST_F(HandEvalTest, CardsOfTheHandAreFilledUpWithTheHighestOthers) {
    const std::pair<const char*, const char*> table[] = {
        {"Kc Kd 8h 8s 6c 6d 2h", "Kc Kd 8h 8s 6c"},
        {"Ac 2d 3h 4s 5c Kd 9h", "5c 4s 3h 2d Ac"},
        {"Jc 2h Jd Ah 9s 7c 4d", "Jc Jd Ah 9s 7c"},
        {"9c 9d 9h 5s 5d Kc Kd", "9c 9d 9h Kc Kd"},
        {"Ah Jh 9h 7h 4h 2h Kd", "Ah Jh 9h 7h 4h"},
        {"8c 8d", "8c 8d"},
        {"", ""},
    };
    for (auto [cards, best] : table) EXPECT_EQ(cardsToText(evaluated(cards, true).cards), best) << cards;
}

TEST_F(HandEvalTest, DuringTheTutorialOnlyTheCardsOfTheClassAreListed) {
    // The same Jacks list five cards when this is 0; here the list stops after the pair. For a
    // high card the single top card counts as the class.
    gs.tutorial = 1;
    EXPECT_EQ(cardsToText(evaluated("Jc 2h Jd Ah 9s 7c 4d", true).cards), "Jc Jd");
    EXPECT_EQ(cardsToText(evaluated("Ac Qd 9h 7s 5c", true).cards), "Ac");
}

TEST_F(HandEvalTest, ListsOutsideSevenDistinctCardsFollowThePatternMatcher) {
    TCardList withJoker = cardsFromText("As Ks Qs Js");
    cardListAdd(withJoker, makeEntry(makeCard(rkJoker, suSpades)));
    const TCardList table[] = {
        cardsFromText("As Ks Qs Js Ts 9s 8s 7s"),    // eight cards
        cardsFromText("Ac Kd Qc Jc Tc 5d 4d 3h 2d"), // nine
        cardsFromText("Ah Ah Kh Qh Jh"),             // the same card twice
        cardsFromText("Ah Ah Ah 2c 2d 3s 4s"),       // seven cards, one of them three times
        cardsFromText("Kc Kc Kd Kh Ks 2c 3d"),       // five Kings
        cardsFromText("Kc Kd Kh Ks Qc Qd Qh Qs Jc"),
        withJoker,
    };
    // An ordinary seven-card full house, Kings over Queens, so that each comparison below sets an
    // unusual list against a regular one.
    const TCardList other = cardsFromText("Kc Kd Kh Qs Qc 2d 3h");
    THandEval otherValues;
    evaluateHandByPattern(other, false, otherValues);
    for (const TCardList& cards : table) {
        THandEval e, reference;
        evaluateHand(cards, false, e);
        evaluateHandByPattern(cards, false, reference);
        EXPECT_EQ(valuesOf(e), valuesOf(reference)) << cardsToText(cards);
        // Comparing from the cards must give the same answer as comparing the matcher's results.
        // Both argument orders are tried, since a win has to turn from 1 into 2 when the sides are
        // swapped.
        EXPECT_EQ(pk_compareHands(cards, other), pk_compareEvals(reference, otherValues)) << cardsToText(cards);
        EXPECT_EQ(pk_compareHands(other, cards), pk_compareEvals(otherValues, reference)) << cardsToText(cards);
    }

    // A code beyond the card order is a range error, never read as another card (0x17 as a Ten,
    // suit 0x12 as spades), when evaluated and when compared.
    for (const TCardTyp card : {makeCard(0x10 + rkTen, suSpades), makeCard(rkTen, 0x10 + suSpades)}) {
        // Six valid cards plus the bad one make seven, a length the tables accept, so only the
        // code itself can cause the error. Misread as the Ten of spades, it would complete a royal
        // flush.
        TCardList beyond = cardsFromText("As Ks Qs Js 2c 3d");
        cardListAdd(beyond, makeEntry(card));
        THandEval e;
        // The braces turn rank and suit into int, so the message shows numbers rather than
        // characters.
        EXPECT_THROW(evaluateHand(beyond, false, e), plat::ERangeError) << int{card.rank} << "/" << int{card.suit};
        EXPECT_THROW(pk_compareHands(beyond, cardsFromText("Ac Kc Qc Jc 9d 8d 7h")), plat::ERangeError);
    }
}

// Every field of the result, for random hands of each length the tables take; most of them of
// the five to seven cards the players evaluate.
TEST_F(HandEvalTest, TableEvaluatorAgreesWithThePatternMatcher) {
    struct Row {
        int cards, hands;
    };
    const Row table[] = {{0, 10}, {1, 500}, {2, 1000}, {3, 2000}, {4, 3000}, {5, 15000}, {6, 15000}, {7, 40000}};
    // One dealer serves all rows, so changing the number of hands in an early row changes the
    // hands of every later one.
    Dealer dealer(2024);
    for (const Row& row : table)
        for (int round = 0; round < row.hands; ++round) {
            TCardList hand = dealer.deal(row.cards);
            THandEval fast, reference;
            evaluateHand(hand, false, fast);
            evaluateHandByPattern(hand, false, reference);
            ASSERT_EQ(valuesOf(fast), valuesOf(reference)) << cardsToText(hand);
            ASSERT_EQ(fast.index, reference.index) << cardsToText(hand);
            ASSERT_EQ(int{fast.cards.anz}, int{reference.cards.anz}) << cardsToText(hand);
        }
}

namespace {

// Position is strength: 0 is the Two, 12 the Ace. The counts of everyRankMultiset and the mask
// bits of the suited test use the same numbering.
constexpr std::uint8_t kRanksLowToHigh[13] = {rkTwo,  rkThree, rkFour, rkFive,  rkSix,  rkSeven, rkEight,
                                              rkNine, rkTen,   rkJack, rkQueen, rkKing, rkAce};

// A failed ASSERT leaves only this helper, not its caller. Callers therefore have to look at
// HasFatalFailure to stop.
void expectMatcherValues(const TCardList& hand) {
    THandEval fast, reference;
    evaluateHand(hand, false, fast);
    evaluateHandByPattern(hand, false, reference);
    ASSERT_EQ(valuesOf(fast), valuesOf(reference)) << cardsToText(hand);
    ASSERT_EQ(fast.index, reference.index) << cardsToText(hand);
}

// Every count of each rank (at most four) for up to seven cards, from rank `r` on.
void everyRankMultiset(std::array<int, 13>& count, int r, int cardsLeft) {
    // All thirteen ranks are settled. Cards may still be left over, which is how hands shorter
    // than seven, down to the empty one, are reached: 76155 multisets in all.
    if (r == 13) {
        // Suits in turn over all cards: the cards of a rank differ in suit and no suit holds five.
        TCardList hand{};
        // Seven cards get the suits 1 2 3 4 1 2 3, so no suit appears more than twice.
        for (int b = 0, dealt = 0; b < 13; ++b)
            for (int c = 0; c < count[b]; ++c, ++dealt)
                cardListAdd(hand, makeEntry(makeCard(kRanksLowToHigh[b], static_cast<std::uint8_t>(dealt % 4 + 1))));
        expectMatcherValues(hand);
        return;
    }
    // The array element is itself the loop counter, so deeper calls see the current choice. The
    // failure check unwinds the whole recursion after the first mismatch instead of reporting
    // thousands.
    for (count[r] = 0; count[r] <= std::min(4, cardsLeft) && !::testing::Test::HasFatalFailure(); ++count[r])
        everyRankMultiset(count, r + 1, cardsLeft - count[r]);
    // The loop ends one past its last valid count; this hands the array back as it was received.
    count[r] = 0;
}

} // namespace

// The evaluator's tables hold one entry for each of these: a multiset of ranks without a flush
// and the ranks of a suit with five cards or more. Each entry is checked against the matcher.
TEST_F(HandEvalTest, EveryRankMultisetAndEverySuitedRankSetAgreeWithThePatternMatcher) {
    std::array<int, 13> count{};
    everyRankMultiset(count, 0, 7);
    ASSERT_FALSE(HasFatalFailure());

    for (unsigned mask = 0; mask < (1u << 13); ++mask) {
        const int suited = std::popcount(mask);
        // Five to seven ranks of one suit leave 1287 + 1716 + 1716 = 4719 masks.
        if (suited < 5 || suited > 7) continue;
        const auto suit = static_cast<std::uint8_t>(mask % 4 + 1);
        // For k of 1 and 2 this yields two suits that differ from the flush suit and from each
        // other, wrapping round: suit 4 gives 1 and 2. Equal ranks r1 and r2 thus still make two
        // distinct cards.
        const auto other = [suit](int k) { return static_cast<std::uint8_t>((suit + k - 1) % 4 + 1); };
        TCardList flush{};
        for (int b = 12; b >= 0; --b)
            if (mask >> b & 1) cardListAdd(flush, makeEntry(makeCard(kRanksLowToHigh[b], suit)));
        // Beside it, off-suit cards of every rank that pair, fill a straight or outrank the suit.
        for (int r1 = 0; r1 < (suited < 7 ? 13 : 1); ++r1)
            for (int r2 = r1; r2 < (suited < 6 ? 13 : r1 + 1); ++r2) {
                // Five suited cards take two fillers, with r2 starting at r1 so that each of the
                // 91 rank pairs comes once. Six take one filler of 13 ranks, and seven take none;
                // the loop bounds then shrink to a single pass.
                TCardList hand = flush;
                if (suited < 7) cardListAdd(hand, makeEntry(makeCard(kRanksLowToHigh[r1], other(1))));
                if (suited < 6) cardListAdd(hand, makeEntry(makeCard(kRanksLowToHigh[r2], other(2))));
                expectMatcherValues(hand);
                ASSERT_FALSE(HasFatalFailure());
            }
        expectMatcherValues(flush);
        ASSERT_FALSE(HasFatalFailure());
    }
}

TEST_F(HandEvalTest, ComparisonOfEvaluations) {
    // The result is 1 when the first hand wins, 2 when the second does and 0 for a tie.
    auto compare = [](const char* a, const char* b) { return pk_compareHands(cardsFromText(a), cardsFromText(b)); };
    EXPECT_EQ(compare("Ac 2d 3h 4s 5c", "6d 2c 3s 4h 5d"), 2); // the wheel is the lowest straight
    EXPECT_EQ(compare("Ac Kd Qh Js Tc", "6d 2c 3s 4h 5d"), 1);
    EXPECT_EQ(compare("Ac 2d 3h 4s 5c", "Ad 2c 3s 4h 5d"), 0);
    EXPECT_EQ(compare("Ad 2d 3d 4d 5d", "6s 2s 3s 4s 5s"), 2);
    EXPECT_EQ(compare("Ah Jh 9h 7h 4h Kd Kc", "Ah Jh 9h 7h 3h Kd Kc"), 1); // flushes card by card
    // The class decides before the ranks: a flush led by a Seven (14) beats a straight led by a
    // King (20).
    EXPECT_EQ(compare("2h 3h 4h 5h 7h Kd", "Kc Qd Jh Ts 9c"), 1);
    EXPECT_EQ(compare("Kc Kd 8h 8s 6c 6d 2h", "Kh Ks 8c 8d 6s 6h 3c"), 0); // same kicker from the third pair

    // Both start zeroed and share class and index, so the kickers set below are the only
    // difference.
    THandEval a{}, b{};
    a.klasse = b.klasse = hkHighCard;
    a.index = b.index = hkHighCard;
    a.kicker[5] = 20;
    EXPECT_EQ(pk_compareEvals(a, b), 0); // kicker 5 never decides
    a.kicker[4] = 9;
    EXPECT_EQ(pk_compareEvals(a, b), 1);
    EXPECT_EQ(pk_compareEvals(b, a), 2);
}

namespace {

// An independent ranker: every five of the seven cards, scored by category and ranks.
using Score = std::array<int, 6>;

// The score is the category followed by ranks in order of importance, so comparing two arrays from
// the front ranks the hands. K K K 7 7 becomes 6, 13, 7, 0, 0, 0.
Score scoreFive(const std::array<TCardEntry, 5>& five) {
    int count[15] = {};
    bool flush = true;
    for (const TCardEntry& c : five) {
        // The card order runs from 9 for a Two to 21 for an Ace; subtracting 7 gives 2 to 14.
        ++count[getCardOrder(c.card()) - 7]; // ranks 2 .. 14
        flush = flush && c.suit == five[0].suit;
    }
    // Ranks by group size, then rank, largest first.
    std::array<int, 5> byGroup{};
    std::array<int, 5> groupSize{};
    int groups = 0;
    // Size is the outer loop, so a pair of Twos comes ahead of a lone Ace.
    for (int size = 4; size >= 1; --size)
        for (int r = 14; r >= 2; --r)
            if (count[r] == size) {
                groupSize[groups] = size;
                byGroup[groups++] = r;
            }
    int straightHigh = 0;
    // Five different ranks with a spread of 4 can only be consecutive.
    if (groups == 5 && byGroup[0] - byGroup[4] == 4) straightHigh = byGroup[0];
    // With five different ranks, an Ace followed by a Five leaves only 4, 3 and 2 for the rest.
    // The wheel scores as 5 high, which puts it below a 6-high straight.
    if (groups == 5 && byGroup[0] == 14 && byGroup[1] == 5) straightHigh = 5;

    int category = 0;
    if (straightHigh && flush)
        category = 8;
    else if (groupSize[0] == 4)
        category = 7;
    else if (groupSize[0] == 3 && groupSize[1] == 2)
        category = 6;
    else if (flush)
        category = 5;
    else if (straightHigh)
        category = 4;
    else if (groupSize[0] == 3)
        category = 3;
    else if (groupSize[0] == 2 && groupSize[1] == 2)
        category = 2;
    else if (groupSize[0] == 2)
        category = 1;

    Score s{category};
    // The top card settles a straight. Falling through to the group ranks would put 14 first for
    // the wheel and make it the best straight.
    if (straightHigh) {
        s[1] = straightHigh;
        return s;
    }
    for (int g = 0; g < groups; ++g) s[g + 1] = byGroup[g];
    return s;
}

// Leaves out each pair of places once, giving 21 fives. Exactly seven cards are needed, since
// places 1 to 7 are read regardless of the list's length.
Score bestOfSeven(const TCardList& seven) {
    // A category of -1 lies below every real score, so the first five always replaces it.
    Score best{-1};
    for (int skipA = 1; skipA <= 7; ++skipA)
        for (int skipB = skipA + 1; skipB <= 7; ++skipB) {
            std::array<TCardEntry, 5> five{};
            int n = 0;
            for (int i = 1; i <= 7; ++i)
                if (i != skipA && i != skipB) five[n++] = seven.entries[i];
            best = std::max(best, scoreFive(five));
        }
    return best;
}

} // namespace

TEST_F(HandEvalTest, OrderingAgreesWithBruteForceBestFiveOfSeven) {
    Dealer dealer(7);
    TCardList previous = dealer.deal(7);
    Score previousScore = bestOfSeven(previous);
    for (int round = 0; round < 100000; ++round) {
        TCardList hand = dealer.deal(7);
        Score score = bestOfSeven(hand);
        // Arrays compare element by element from the front, so the category outweighs all ranks.
        // The next line turns the ordering into the 1, 2 or 0 of pk_compareHands.
        auto order = score <=> previousScore;
        int expected = order > 0 ? 1 : order < 0 ? 2 : 0;
        ASSERT_EQ(pk_compareHands(hand, previous), expected) << cardsToText(hand) << " vs " << cardsToText(previous);
        // Each hand becomes the opponent of the next, so a round needs just one new brute-force
        // score.
        previous = hand;
        previousScore = score;
    }
}

TEST_F(HandEvalTest, RankAndOrderHelpers) {
    std::uint8_t rank = rkAce;
    std::string walk;
    // Fourteen steps show the wrap: after the thirteen ranks, the Two leads back to the Ace.
    for (int i = 0; i < 14; ++i) {
        walk += cardToText(makeCard(rank, suClubs))[0];
        rank = nextLowerRank(rank);
    }
    EXPECT_EQ(walk, "AKQJT98765432A");
    EXPECT_EQ(nextLowerRank(0), 0);
    EXPECT_EQ(nextLowerRank(rkJoker), 0);

    // Several suits share an order value; the card returned for it is the club.
    EXPECT_EQ(cardOfOrder(21), makeCard(rkAce, suClubs));
    EXPECT_EQ(cardOfOrder(9), makeCard(rkTwo, suClubs));
    EXPECT_EQ(cardOfOrder(22), makeCard(0, 0)); // the Joker is not looked at
    EXPECT_EQ(cardOfOrder(0), makeCard(0, 0));

    EXPECT_EQ(handClassIndex(7), 7);
    EXPECT_EQ(handClassIndex(11), 0);
    EXPECT_EQ(handClassIndexB(0), 0);
}
