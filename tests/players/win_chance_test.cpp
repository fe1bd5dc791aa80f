#include "players/win_chance.h"

#include "case_names.h"
#include "engine/rules/hand_eval.h"
#include "engine/tournament/poker_counter.h"
#include "platform/ticks.h"
#include "players/preflop_table.h"
#include "players/skill_levels.h"
#include "table_fixture.h"

#include <cmath>
#include <functional>

namespace {

// The exact chance that one random opponent hand does not beat the seat's over every rest of
// the board (a tie counts as not beaten).
double exactHeadsUp(const std::vector<TCardTyp>& hole, const std::vector<TCardTyp>& board) {
    std::vector<TCardTyp> deck;
    for (std::uint8_t s = 1; s <= 4; ++s)
        for (std::uint8_t r = 1; r <= 13; ++r) {
            const TCardTyp c{r, s};
            if (std::find(hole.begin(), hole.end(), c) == hole.end() &&
                std::find(board.begin(), board.end(), c) == board.end())
                deck.push_back(c);
        }
    const auto evaluate = [](const std::vector<TCardTyp>& cards) {
        TCardList list{};
        for (TCardTyp c : cards) list.entries[++list.anz] = makeEntry(c);
        THandEval e;
        evaluateHand(list, false, e);
        return e;
    };
    long total = 0, held = 0;
    std::vector<TCardTyp> full = board;
    std::function<void(std::size_t)> complete = [&](std::size_t from) {
        if (full.size() == 5) {
            std::vector<TCardTyp> own = full;
            own.insert(own.end(), hole.begin(), hole.end());
            const THandEval mine = evaluate(own);
            std::vector<TCardTyp> rest;
            for (TCardTyp c : deck)
                if (std::find(full.begin(), full.end(), c) == full.end()) rest.push_back(c);
            for (std::size_t a = 0; a < rest.size(); ++a)
                for (std::size_t b = a + 1; b < rest.size(); ++b) {
                    std::vector<TCardTyp> theirs = full;
                    theirs.push_back(rest[a]);
                    theirs.push_back(rest[b]);
                    ++total;
                    held += pk_compareEvals(evaluate(theirs), mine) != 1;
                }
            return;
        }
        for (std::size_t i = from; i < deck.size(); ++i) {
            full.push_back(deck[i]);
            complete(i + 1);
            full.pop_back();
        }
    };
    complete(0);
    return static_cast<double>(held) / total;
}

class WinChanceTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        table(2);
        gs.akspi = 1;
        preflopTable = {};
    }
    void TearDown() override {
        preflopTable = {};
        TableTest::TearDown();
    }
};

TEST_F(WinChanceTest, AnEmptyBoardReadsThePreflopTable) {
    for (int slot = 0; slot < 6; ++slot) preflopTable.at(13, 12, 1, slot) = static_cast<std::uint8_t>(200 - 20 * slot);
    hole(2, "As Ks");
    gs.stufe[2].level = kLevelPro;
    for (int players = 2; players <= 8; ++players)
        EXPECT_FLOAT_EQ(getWinChance(2, players), static_cast<float>(preflopStrength(card("As"), card("Ks"), players)));
    const TWinChances both = getWinChances(2, 3, 6);
    EXPECT_FLOAT_EQ(both.forCount1, static_cast<float>(preflopStrength(card("As"), card("Ks"), 3)));
    EXPECT_FLOAT_EQ(both.forCount2, static_cast<float>(preflopStrength(card("As"), card("Ks"), 6)));
}

// The estimate for two players (the seat and one rival) against the exact heads-up chance.
struct Situation {
    const char* hole;
    const char* board;
    double below, above; // how far the estimate may lie under and over the exact chance
};

class AccuracyTest : public WinChanceTest, public ::testing::WithParamInterface<Situation> {};

TEST_P(AccuracyTest, AgainstExactEnumeration) {
    const Situation& s = GetParam();
    hole(1, s.hole);
    board(s.board);
    const double exact = exactHeadsUp(cards(s.hole), cards(s.board));
    const double estimate = getWinChance(1, 2);
    EXPECT_GE(estimate, exact - s.below) << "exact " << exact;
    EXPECT_LE(estimate, exact + s.above) << "exact " << exact;
}

constexpr double kMadeHand = 0.1; // a pair or better, or a one-way draw
constexpr double kTwoWayDraw = 0.16;
constexpr double kAceHigh = 0.3; // the rival's High Card is taken to hold the best missing rank
constexpr double kOver = 0.02;   // the estimate counts a heads-up rival twice, so it stays low

INSTANTIATE_TEST_SUITE_P(
    Situations, AccuracyTest,
    ::testing::Values(Situation{"As Ad", "Kh 7c 2d", kMadeHand, kOver},       // overpair on the flop
                      Situation{"Ts 9s", "8s 7h 2d", kMadeHand, kOver},       // open-ended straight draw
                      Situation{"Qh Jh", "Th 9h 2c 3d", kTwoWayDraw, kOver},  // straight and flush draw
                      Situation{"As Ad", "Kh 7c 2d 9s", kMadeHand, kOver},    // overpair on the turn
                      Situation{"Ts 9s", "8s 7h 2d 3c", kMadeHand, kOver},    // straight draw on the turn
                      Situation{"7c 2d", "Kh Qh 3s 4d", kMadeHand, kOver},    // nothing on the turn
                      Situation{"As Ad", "Kh 7c 2d 9s 4h", kMadeHand, kOver}, // overpair on the river
                      Situation{"5c 5d", "5h Ks Kd 2c 3c", kMadeHand, kOver}, // full house
                      Situation{"Kc 9d", "Kh 7c 2d 9s 4h", kMadeHand, kOver}, // two pairs
                      Situation{"Ac 3d", "Kh 7c 2d 9s 4h", kAceHigh, kOver}), // ace high
    [](const auto& info) { return caseName(std::string(info.param.hole) + " on " + info.param.board); });

// River hands whose estimate follows from the closed forms by hand (45 cards unseen). With r
// rivals a rival class of chance x counts 1 - (1 - x)^r; the seat's own class is certain.
TEST_F(WinChanceTest, RiverEstimatesFollowTheClosedForms) {
    const struct {
        const char* hole;
        const char* board;
        int rivals;
        double chance;
    } cases[] = {
        // A 9-high straight flush: a rival's T-high one needs the Th among two cards, 2/45 by
        // drawChance, its J-high one both Jh and Th, 1/990 by atLeastChance; x = 45/990 = 1/22.
        {"5h 3d", "9h 8h 7h 6h 2c", 2, std::pow(21.0 / 22, 2)},
        {"5h 3d", "9h 8h 7h 6h 2c", 3, std::pow(21.0 / 22, 3)},
        // Kings full of sevens: only the two missing sevens beat it, x = 2/45 * 1/44 = 1/990; no
        // suit can make a flush and every other full house loses.
        {"Ks Kh", "7c 7d 2h 9s Kd", 2, std::pow(989.0 / 990, 2)},
        // Jack high: an ace for the rival is an ace in the deck, so a rival always beats it.
        {"Jc Td", "9h 8c 2s Ks 5d", 2, 0},
    };
    for (const auto& c : cases) {
        hole(1, c.hole);
        board(c.board);
        EXPECT_NEAR(getWinChance(1, c.rivals), c.chance, 1e-5) << c.hole << " / " << c.board << " " << c.rivals;
    }
}

TEST_F(WinChanceTest, TheTwoVariantsAgreeForANonProSeat) {
    table(5);
    gs.stufe[3].level = kLevelNormal;
    gs.akspi = 3;
    hole(3, "Qh Jh");
    for (const char* b : {"Th 9c 2h", "Th 9c 2h Ks", "Th 9c 2h Ks 4d"}) {
        board(b);
        const TWinChances both = getWinChances(3, 3, 5);
        EXPECT_NEAR(both.forCount1, getWinChance(3, 3), 1e-6) << b;
        EXPECT_NEAR(both.forCount2, getWinChance(3, 5), 1e-6) << b;
    }
}

// A pro counts a rival's outs by the rank factors: factors above 1 make rivals stronger and its
// chance smaller, factors below 1 the reverse, and playing blinds damp the weighting.
TEST_F(WinChanceTest, AProWeighsItsRivalsRanks) {
    table(5);
    gs.akspi = 3;
    gs.sb = gs.bb = 0;
    hole(3, "Qh Jh");
    board("Th 9c 2h");
    const auto chance = [](int level) {
        gs.stufe[3].level = level;
        return getWinChances(3, 3, 3).forCount1;
    };
    const auto allFactors = [](float f) {
        for (auto& street : pokc.weights)
            for (float& w : street) w = f;
    };
    const float normal = chance(kLevelNormal);
    EXPECT_GT(normal - chance(kLevelPro), 0.003) << "the shipped factors favour the high ranks a rival holds";
    EXPECT_LT(normal - chance(kLevelPro), 0.02);

    allFactors(1.0f);
    EXPECT_NEAR(chance(kLevelPro), normal, 1e-6);
    allFactors(1.2f);
    const float stronger = normal - chance(kLevelPro);
    allFactors(0.8f);
    const float weaker = chance(kLevelPro) - normal;
    for (float change : {stronger, weaker}) {
        EXPECT_GT(change, 0.01);
        EXPECT_LT(change, 0.04);
    }
    allFactors(1.2f);
    gs.sb = 4;
    gs.bb = 5;
    const float damped = normal - chance(kLevelPro);
    EXPECT_GT(damped, 0);
    EXPECT_LT(damped, stronger * 0.7);
    pokc.weights = TPokerCounter::standardWeights();
}

TEST_F(WinChanceTest, ChancesStayBetweenZeroAndOne) {
    table(6);
    gs.akspi = 2;
    std::vector<TCardTyp> deck;
    for (std::uint8_t s = 1; s <= 4; ++s)
        for (std::uint8_t r = 1; r <= 13; ++r) deck.push_back({r, s});
    const char* ranks = "789JQKTA23456";
    const char* suits = "cshd";
    const auto text = [&](TCardTyp c) { return std::string{ranks[c.rank - 1], suits[c.suit - 1]}; };
    for (int deal = 0; deal < 24; ++deal) {
        for (int i = 0; i < 7; ++i) std::swap(deck[i], deck[i + plat::random(52 - i)]);
        gs.stufe[2].level = 1 + deal % 3;
        hole(2, text(deck[0]) + " " + text(deck[1]));
        std::string b;
        for (int i = 0; i < 3 + deal % 3; ++i) b += text(deck[2 + i]) + " ";
        board(b);
        const TWinChances both = getWinChances(2, 4, 6);
        for (float c : {both.forCount1, both.forCount2, getWinChance(2, 3)}) {
            EXPECT_GE(c, 0.0f) << b;
            EXPECT_LE(c, 1.0f) << b;
        }
    }
}

// Every reading of the clock moves it on by a millisecond, so each class of the estimate takes
// time in any build: after each class at most three nested frames run, one per half frame.
TEST_F(WinChanceTest, ALongEstimateKeepsTheWindowAliveWithFewNestedFrames) {
    uiServices.fps = [] { return 100.0; }; // a half frame of 5 ms
    plat::useManualClock(1000);
    plat::setManualClockStep(1);
    int frames = 0, shown = 0;
    playersHost.nestedFrame = [&] {
        ++frames;
        plat::advanceManualClock(20); // a slow nested frame
    };
    playersHost.markFrameShown = [&] { ++shown; };
    hole(1, "Qh Jh");
    board("Th 9c 2h");
    getWinChance(1, 2);
    EXPECT_EQ(frames, 0); // the rules' variant never runs nested frames
    getWinChances(1, 2, 2);
    plat::useRealClock();
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 3 * 10);
    EXPECT_EQ(shown, 1);
}

} // namespace
