/*
 * Follows a bet from the first pre-flop grade through grades turned into actions to whole
 * decisions. The pre-flop and rule grades are computed from plain values; the other tests set up a
 * table of three where seat 2 decides, through gs, its chips and the other seats' stakes. Whole
 * decisions run with an empty brain, or with one record whose label the brain then answers. Chance
 * takes part in them, so those tests repeat a decision and count the actions.
 */
#include "players/bet_decision.h"

#include "case_names.h"
#include "players/brain.h"
#include "players/preflop_decision.h"
#include "players/rule_decision.h"
#include "players/skill_levels.h"
#include "table_fixture.h"

namespace {

// [SECTION] The first pre-flop grade by level

struct FirstGradeCase {
    const char* what;
    TPreflopView view;
    // The grade expected at each level; the view leaves its level open for the test to fill in.
    int beginner, normal, pro;
};

// The base of the three builders below, which change just what their situation needs. Nobody has
// raised, and 200 chips at a big blind of 2 are plenty for any first bet.
TPreflopView unraised(double c1, double c2, double position, int inHand) {
    TPreflopView v;
    v.c1 = c1;
    v.c2 = c2;
    v.position = position;
    v.inHand = inHand;
    v.bigBlind = 2;
    v.chips = 200;
    return v;
}

// Uses the early position with eight in the hand, like the early cases. toCall is in chips, so 2
// is one blind and 4 is two.
TPreflopView raised(double c1, double c2, int toCall) {
    TPreflopView v = unraised(c1, c2, 12, 8);
    v.raisedPot = true;
    v.toCall = toCall;
    return v;
}

// Both chances are c1, so their mix is c1 too. With 100 to call, the chips decide whether paying
// takes everything: 100 does, 101 leaves one over.
TPreflopView facingAllIn(double c1, int allIns, int chips) {
    TPreflopView v = raised(c1, c1, 100);
    v.allInPot = true;
    v.allInCount = allIns;
    v.chips = chips;
    return v;
}

// With c2 at 0 the mix is only half of c1, so the case rests on c1.
TPreflopView smallBlind(double c1) {
    TPreflopView v = unraised(c1, 0, 55, 6);
    v.postedSmallBlind = true;
    return v;
}

class FirstGradeTest : public ::testing::TestWithParam<FirstGradeCase> {};

TEST_P(FirstGradeTest, ByLevel) {
    // A copy, because the loop writes each level into the view and GetParam returns a const
    // reference.
    FirstGradeCase c = GetParam();
    for (auto [level, expected] :
         {std::pair{kLevelBeginner, c.beginner}, {kLevelNormal, c.normal}, {kLevelPro, c.pro}}) {
        c.view.level = level;
        EXPECT_EQ(preflopFirstGrade(c.view), expected) << c.what << " level " << level;
    }
}

// The mix is the mean of c1 and c2, and one of the two early limits is enough: 35 and 31 miss the
// c1 limit of 42 but their mix of 33 passes 32. The level scales each limit, by 0.92 for a
// beginner and 1.08 for a pro. In middle position that makes 29 into 26.68 and 31.32, so c1 28 is
// enough for a beginner only, 30 also for normal, and 32 for all three.
INSTANTIATE_TEST_SUITE_P(Situations, FirstGradeTest,
                         ::testing::Values(
                             // Early, eight in the hand: mix 31 / c1 41 against 29.44/38.64, 32/42 and 34.56/45.36.
                             FirstGradeCase{"early, weak", unraised(41, 21, 12, 8), 1, 0, 0},
                             FirstGradeCase{"early, c1 43", unraised(43, 21, 12, 8), 1, 1, 0},
                             FirstGradeCase{"early, mix 33", unraised(35, 31, 12, 8), 1, 1, 0},
                             // Middle position (or three in the hand): c1 against 29 (1 + o).
                             FirstGradeCase{"middle, c1 28", unraised(28, 60, 50, 5), 1, 0, 0},
                             FirstGradeCase{"middle, c1 30", unraised(30, 0, 50, 5), 1, 1, 0},
                             FirstGradeCase{"three in the hand", unraised(32, 0, 10, 3), 1, 1, 1},
                             FirstGradeCase{"small blind, c1 20", smallBlind(20), 1, 1, 0},
                             // Late (or heads-up): the mix against 22 (1 + o).
                             FirstGradeCase{"late, mix 21", unraised(22, 20, 75, 6), 1, 0, 0},
                             FirstGradeCase{"heads-up, mix 23", unraised(23, 23, 10, 2), 1, 1, 0},
                             // A raised pot does not depend on the level.
                             FirstGradeCase{"raised, 47/47, call one blind", raised(47, 47, 2), 1, 1, 1},
                             FirstGradeCase{"raised, 47/47, call two blinds", raised(47, 47, 4), 0, 0, 0},
                             FirstGradeCase{"raised, c2 48", raised(30, 48, 40), 1, 1, 1},
                             FirstGradeCase{"all-in, c1 60, covers us", facingAllIn(60, 2, 100), 6, 6, 6},
                             FirstGradeCase{"all-in, c1 55, one all-in", facingAllIn(55, 1, 80), 6, 6, 6},
                             FirstGradeCase{"all-in, c1 55, two all-ins", facingAllIn(55, 2, 80), 1, 1, 1},
                             FirstGradeCase{"all-in, c1 70, chips to spare", facingAllIn(70, 1, 101), 1, 1, 1}),
                         NamedByWhat());

// [SECTION] Grades into actions

struct GradeCase {
    const char* what;
    int grade;
    int minRaise; // chips
    int chips;
    int toCall;
    // Whether the grade's upper limit on a raise applies; it matters once the minimum raise
    // exceeds what the grade asks for.
    bool capped;
    tBetDecision expected;
};

class GradeTest : public TableTest, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(GradeTest, TurnsIntoAnAction) {
    const GradeCase& c = GetParam();
    table(3);
    gs.minerhoehung = c.minRaise;
    chips[2] = c.chips;
    // Seat 3's stake is what seat 2 owes.
    stake(3, c.toCall);
    tBetDecision d;
    applyGrade(2, c.grade, c.capped, d);
    EXPECT_EQ(d.action, c.expected.action) << c.what;
    EXPECT_EQ(d.unit, c.expected.unit) << c.what;
    EXPECT_EQ(d.amount, c.expected.amount) << c.what;
}

// The expected raises are in big blinds while minRaise is in chips: 6 chips are raiseBB(3).
constexpr tBetDecision raiseBB(int n) { return {baRaise, buBigBlinds, n}; }

// Grades 5 to 2 ask for ten, four, two and one blinds. A higher minimum raise lifts that as far as
// the grade's cap: 10 chips are five blinds, which grade 4 still takes, but 42 chips are 21 blinds
// and turn even grade 5 into a call unless caps are off. Chips limit it too: ten blinds cost 20,
// so 15 chips raise four blinds for 8. Checking has no action of its own here, so grade 0 owing
// nothing is kCall.
INSTANTIATE_TEST_SUITE_P(
    Cases, GradeTest,
    ::testing::Values(GradeCase{"grade 6", 6, 2, 200, 0, true, kAllIn},
                      GradeCase{"grade 5", 5, 2, 200, 0, true, raiseBB(10)},
                      GradeCase{"grade 4", 4, 2, 200, 0, true, raiseBB(4)},
                      GradeCase{"grade 3", 3, 2, 200, 0, true, raiseBB(2)},
                      GradeCase{"grade 2", 2, 2, 200, 0, true, raiseBB(1)},
                      GradeCase{"minimum raise 3 BB lifts grade 3", 3, 6, 200, 0, true, raiseBB(3)},
                      GradeCase{"minimum raise 21 BB passes every cap", 5, 42, 200, 0, true, kCall},
                      GradeCase{"minimum raise 21 BB without caps", 5, 42, 200, 0, false, raiseBB(21)},
                      GradeCase{"minimum raise 5 BB: grade 4's cap", 4, 10, 200, 0, true, raiseBB(5)},
                      GradeCase{"ten blinds unaffordable: four", 5, 2, 15, 0, true, raiseBB(4)},
                      GradeCase{"nothing affordable: call", 5, 2, 3, 2, true, kCall},
                      GradeCase{"grade 0 owing: fold", 0, 2, 200, 2, true, kFold},
                      GradeCase{"grade 0 owing nothing: check", 0, 2, 200, 0, true, kCall},
                      GradeCase{"grade 1 cannot pay: fold", 1, 2, 1, 2, true, kFold}),
    NamedByWhat());

// [SECTION] Rule grades

TEST(RuleGrade, ByMixedChance) {
    // Limits belong to the higher grade: 95 is a 6 and 94.9 a 5. The turn grade is equal or one
    // higher, as at 90, 84 and 75, and both drop to 0 below 50.
    const struct {
        double mix;
        int rule, turn;
    } cases[] = {{100, 6, 6}, {95, 6, 6}, {94.9, 5, 6}, {90, 5, 6}, {89, 4, 5}, {84, 4, 5}, {80, 4, 4},
                 {75, 3, 4},  {72, 3, 3}, {68, 2, 3},   {65, 2, 2}, {60, 1, 2}, {50, 1, 1}, {49.9, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ruleGrade(c.mix), c.rule) << c.mix;
        EXPECT_EQ(turnGrade(c.mix), c.turn) << c.mix;
    }
}

// [SECTION] Whole decisions

class DecisionTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        clusterer = std::make_unique<tClusterer>("unused", false);
        table(3);
        // The seat on turn has to be the one `decide` asks for.
        gs.akspi = 2;
    }
    void TearDown() override {
        clusterer.reset();
        TableTest::TearDown();
    }
    // The brain answers `label` for every query.
    void brainSays(std::int16_t label) {
        // Records add up. The answer is certain only while this is the sole record, so a test that
        // changes the label resets the brain first.
        tSituation s{};
        s.label = label;
        clusterer->appendRecord(s);
    }
    tBetDecision decide() {
        tBetDecision d;
        decideBet(2, d);
        return d;
    }
    // How often `decide` gives each action in `runs` decisions.
    std::map<int, int> actions(int runs) {
        // An action that never came up has no key, so comparing the whole map with {{baCall, 30}}
        // also rules out every other action.
        std::map<int, int> seen;
        for (int i = 0; i < runs; ++i) ++seen[decide().action];
        return seen;
    }
};

TEST_F(DecisionTest, OnTheRiverAStrongHandNobodyRaisedChecksWithTheRules) {
    hole(2, "As Ks");
    board("Qs Js Ts 2c 3d");
    // With nothing owed, baCall is the check.
    EXPECT_EQ(actions(30), (std::map<int, int>{{baCall, 30}}));
}

TEST_F(DecisionTest, OnTheTurnAStrongHandGoesAllIn) {
    hole(2, "As Ks");
    board("Qs Js Ts 2c");
    EXPECT_GT(actions(100)[baAllIn], 90);
}

TEST_F(DecisionTest, OnTheTurnAWeakHandMostlyCalls) {
    hole(2, "7c 2d");
    board("Kh Qh 3s 4d");
    stake(3, 10);
    std::map<int, int> seen = actions(200);
    // 200 times 0.9 is 180, with a standard deviation of about 4. The kept grades of 0 owe 10 and
    // fold, which the sum below confirms.
    EXPECT_NEAR(seen[baCall], 180, 15); // a grade of 0 becomes 1 with 0.9
    EXPECT_EQ(seen[baCall] + seen[baFold], 200);
}

TEST_F(DecisionTest, ARaiseIntoPlayersWhoAreAllInIsACall) {
    brainSays(5);
    hole(2, "As Ks");
    board("Qs Js Ts 2c");
    // Seats 1 and 3 are all the opponents there are, so nobody is left to answer a raise.
    for (int p : {1, 3}) gs.seats[p].allin = 1;
    EXPECT_EQ(actions(20), (std::map<int, int>{{baCall, 20}}));
}

TEST_F(DecisionTest, OwingMoreThanTheChipsARaiseOrCallGoesAllIn) {
    hole(2, "9c 9d");
    board("Kh 7s 2d");
    // 10 chips against 20 owed cannot pay even the call, so both labels have to end in the same
    // action.
    chips[2] = 10;
    stake(3, 20);
    for (std::int16_t label : {kLabelCall, std::int16_t{3}}) {
        clusterer->ResetBrain();
        brainSays(label);
        EXPECT_EQ(actions(10), (std::map<int, int>{{baAllIn, 10}})) << label;
    }
}

TEST_F(DecisionTest, AFoldLabelWithANegativeEvFolds) {
    brainSays(kLabelFoldOrCheck);
    hole(2, "7c 2d");
    board("Kh Qh 3s 4d");
    stake(3, 40);
    EXPECT_EQ(actions(20), (std::map<int, int>{{baFold, 20}}));
}

TEST_F(DecisionTest, FewerChipsThanABlindGoAllInInsteadOfFolding) {
    brainSays(kLabelFoldOrCheck);
    hole(2, "7c 2d");
    board("Kh Qh 3s 4d");
    chips[2] = 1;
    // Checked before seat 3 bets, because the stake stays on the table for the second check.
    EXPECT_EQ(actions(10), (std::map<int, int>{{baAllIn, 10}})); // owing nothing
    stake(3, 20);
    EXPECT_EQ(actions(10), (std::map<int, int>{{baAllIn, 10}}));
}

TEST_F(DecisionTest, AnAllInThatIsNotAllowedRaisesTheLargestBetOrCalls) {
    brainSays(kLabelAllIn);
    hole(2, "As Ks");
    board("Qs Js Ts 2c");
    // Forbids the all-in but leaves the raise open, so the bet limit of 8 becomes the amount, in
    // chips.
    gs.seats[2].kannallin = 0;
    gs.maxeinsatz = 8;
    chips[2] = 5000; // a boosted brain raise stays affordable
    for (int i = 0; i < 10; ++i) {
        const tBetDecision d = decide();
        EXPECT_EQ(d.action, baRaise);
        EXPECT_EQ(d.unit, buChips);
        EXPECT_EQ(d.amount, 8);
    }
    gs.splitlimit = 1;
    // Now the raise is closed as well, and calling is what remains.
    gs.seats[2].kannerhoehen = 0;
    EXPECT_EQ(actions(10), (std::map<int, int>{{baCall, 10}}));
}

TEST_F(DecisionTest, ABrainRaiseIsAtLeastTheMinimumRaise) {
    brainSays(1);
    hole(2, "As Ks");
    board("Qs Js Ts 2c");
    gs.minerhoehung = 20; // ten big blinds
    for (int i = 0; i < 20; ++i) {
        const tBetDecision d = decide();
        // Stops at the first decision that is no raise, since its amount would mean nothing.
        ASSERT_EQ(d.action, baRaise);
        EXPECT_GE(d.amount, 20);
    }
}

TEST_F(DecisionTest, PostFlopDecisionsAreLogged) {
    hole(2, "7c 2d");
    board("Kh Qh 3s 4d");
    std::string shown;
    playersHost.showDecisionLog = [&](const std::string& log) { shown = log; };
    decide();
    EXPECT_EQ(shown, decisionLog);
    // rfind from position 0 can match only at the start, so this asks whether the log begins with
    // seat 2's line.
    EXPECT_EQ(decisionLog.rfind("\n\rNr2 - E:", 0), 0u);
    EXPECT_NE(decisionLog.find("\n\rNr2 - G:"), std::string::npos);
    // With the first one these are 101 decisions, far more than the log holds; it has to stay at
    // 40 lines.
    for (int i = 0; i < 100; ++i) decide();
    int lines = 0;
    for (std::size_t at = decisionLog.find("\n\r"); at != std::string::npos; at = decisionLog.find("\n\r", at + 1))
        ++lines;
    EXPECT_EQ(lines, 40);
}

} // namespace
