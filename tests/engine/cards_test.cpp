/*
 * Checks the poker card order, card comparison, the two-byte card record and the percent text. The
 * order and comparison tests share a fixture that installs the poker order after the base set-up,
 * and they read the message numbers the test services record. The record and percent tests run
 * without a fixture.
 */
#include "engine/cards/cards.h"
#include "engine/texts/percent_text.h"
#include "recording_services.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

class CardOrderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pokerCardOrder();
    }
};

TEST_F(CardOrderTest, PokerOrderRunsTwoToAceInEverySuit) {
    const std::tuple<TCardRank, int> table[] = {
        {rkTwo, 9},   {rkThree, 10}, {rkFour, 11}, {rkFive, 12},  {rkSix, 13},  {rkSeven, 14}, {rkEight, 15},
        {rkNine, 16}, {rkTen, 17},   {rkJack, 18}, {rkQueen, 19}, {rkKing, 20}, {rkAce, 21},   {rkJoker, 22},
    };
    for (auto [rank, order] : table)
        for (std::uint8_t suit = suClubs; suit <= suDiamonds; ++suit)
            EXPECT_EQ(getCardOrder(makeCard(rank, suit)), order) << int(rank) << "/" << int(suit);
}

TEST_F(CardOrderTest, CompareIsStrictAndIgnoresSuits) {
    EXPECT_TRUE(compareCards(makeCard(rkAce, suDiamonds), makeCard(rkKing, suClubs)));
    EXPECT_TRUE(compareCards(makeCard(rkTen, suHearts), makeCard(rkNine, suHearts)));
    EXPECT_FALSE(compareCards(makeCard(rkTwo, suSpades), makeCard(rkSix, suSpades)));
    EXPECT_FALSE(compareCards(makeCard(rkKing, suHearts), makeCard(rkKing, suSpades)));
    EXPECT_TRUE(messages.empty());
}

// Rank 0 or suit 0 is enough to make a card empty. By order the ace (21) would beat the two (9),
// so the second false comes from the missing suit alone. Each call adds its own 4.
TEST_F(CardOrderTest, ComparingAnEmptyCardShowsMessage4) {
    EXPECT_FALSE(compareCards(makeCard(0, 0), makeCard(rkAce, suClubs)));
    EXPECT_FALSE(compareCards(makeCard(rkAce, suClubs), makeCard(rkTwo, 0)));
    EXPECT_EQ(messages, (std::vector<int>{4, 4}));
}

// The rank is the first byte and the suit the second. On a little-endian machine a queen (5) of
// hearts (3) therefore reads as 773.
TEST(CardRecord, ReadsAsSuitTimes256PlusRank) {
    TCardTyp card = makeCard(rkQueen, suHearts);
    std::uint16_t word;
    std::memcpy(&word, &card, 2);
    EXPECT_EQ(word, 3 * 256 + 5);
}

TEST(PercentText, TruncatesWithPaddedFraction) {
    // A zero divisor gives zero, and 0 digits still prints one decimal: 1 of 2 is "50.0%".
    const std::tuple<int, int, int, const char*> table[] = {
        {1, 3, 2, "33.33%"}, {1, 2, 0, "50.0%"},    {2, 0, 1, "0.0%"},   {1, 8, 1, "12.5%"},    {1, 0, 2, "0.00%"},
        {1, 40, 2, "2.50%"}, {1, 300, 3, "0.333%"}, {3, 3, 1, "100.0%"}, {1, 1000, 2, "0.10%"},
    };
    for (auto [a, b, digits, text] : table) EXPECT_EQ(percentText(a, b, digits), text) << a << "/" << b;
}
