#include "players/brain.h"

#include "players/preflop_table.h"
#include "players/skill_levels.h"
#include "table_fixture.h"

namespace {

// Four seats before the flop: seat 3, a pro (whose noise draws nothing), owes the big blind.
class SituationTest : public TableTest {
protected:
    std::unique_ptr<tClusterer> brain = std::make_unique<tClusterer>("unused", false);
    void SetUp() override {
        TableTest::SetUp();
        table(4);
        gs.stufe[3].level = kLevelPro;
        gs.akspi = 3;
        gs.zugzahl = 3;
        hole(3, "Ac Kd");
        stake(1, 1);
        stake(2, 2);
        preflopTable = {};
        preflopTable.at(13, 12, 0, 2) = 128; // four players
    }
    void TearDown() override {
        preflopTable = {};
        TableTest::TearDown();
    }
};

TEST_F(SituationTest, MeasuresTheFixture) {
    tSituation s;
    brain->BuildSituation(3, s);
    // c = 128/255 x 1.054 x 1.038 = 54.9 %, +1 for a pro (bonus 4 - 7, +4 early in the hand);
    // pressure 100 - 1 (pot) - 6 (call) - 5 (position 50) = 88 mixes by c1 alone.
    EXPECT_EQ(s.mix, 143);
    EXPECT_EQ(s.chanceInHand, 143);
    EXPECT_EQ(s.chanceSeated, 143);
    EXPECT_EQ(s.potBB, 1);
    EXPECT_EQ(s.ownBetBB, 0);
    EXPECT_EQ(s.toCallBB, 1);
    EXPECT_EQ(s.street, 10);
    EXPECT_EQ(s.pressure, 224);
    EXPECT_EQ(s.ev, 1);      // Round(0.56 x 3 - 0.44 x 2)
    EXPECT_EQ(s.evMulti, 1); // Round(2 x (3 x 0.56 / 2 - 0.44))
    EXPECT_EQ(s.player, 3);
    EXPECT_EQ(gs.seats[3].ev, 1);
    EXPECT_EQ(gs.seats[3].gewinnchance, 143);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SituationTest, AmountsAreCappedAndNegativeOnesReported) {
    stake(3, 6); // more than the highest stake: an engine inconsistency
    gs.einsatz = 2;
    gs.pot = 1000;
    tSituation s;
    brain->BuildSituation(3, s);
    EXPECT_EQ(messages, (std::vector<int>{19, 21}));
    EXPECT_EQ(s.potBB, 200);
    EXPECT_EQ(s.ownBetBB, 3);
    EXPECT_EQ(s.toCallBB, -2);
    EXPECT_EQ(s.street, 0);
}

TEST_F(SituationTest, StreetCodesAfterTheFlop) {
    const struct {
        const char* board;
        int street;
    } cases[] = {{"2h 7s 9d", 13}, {"2h 7s 9d Jc", 14}, {"2h 7s 9d Jc 4c", 16}};
    for (const auto& c : cases) {
        board(c.board);
        tSituation s;
        brain->BuildSituation(3, s);
        EXPECT_EQ(s.street, c.street) << c.board;
    }
}

} // namespace
