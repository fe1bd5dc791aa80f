/*
 * Turns computer players' decisions into button submissions and spoken comments, then runs a whole
 * computer move at a table of three. The fixture puts a code on each button and sets up the
 * clusterer; BetCommentTest inherits it to run its table of cases. The move tests set gs.wartet to
 * 2 as the request, call computerPlayerMove and read the answer from gs.restyp, gs.res_ii and
 * gs.res_i.
 */
#include "players/computer_move.h"

#include "case_names.h"
#include "players/brain.h"
#include "table_fixture.h"

namespace {

class ComputerMoveTest : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        table(3);
        gs.knopfcode[1] = paFold;
        gs.knopfcode[2] = paCheck;
        gs.knopfcode[3] = paRaise;
        gs.knopfcode[4] = paAllIn;
        clusterer = std::make_unique<tClusterer>("unused", false);
    }
    void TearDown() override {
        // The globals outlive a test, so the brain is dropped and the game state a move test set
        // goes back to 0 before the table is torn down.
        clusterer.reset();
        spielstatus = 0;
        TableTest::TearDown();
    }
};

// Three big blinds become 6, at a big blind of 2. A raise without an amount or without a unit
// falls back to the check button with value 0, the same submission as a call or a check.
TEST_F(ComputerMoveTest, EachActionSubmitsItsButton) {
    const struct {
        tBetDecision d;
        TSubmission expected;
    } cases[] = {
        {{baRaise, buChips, 14}, {14, paRaise}}, {{baRaise, buBigBlinds, 3}, {6, paRaise}},
        {{baRaise, buChips, 0}, {0, paCheck}},   {{baRaise, 0, 5}, {0, paCheck}},
        {{baCall, 0, 0}, {0, paCheck}},          {{baCheck, 0, 0}, {0, paCheck}},
        {{baFold, 0, 0}, {0, paFold}},           {{baAllIn, 0, 0}, {1, paAllIn}},
    };
    for (const auto& c : cases) {
        const TSubmission s = submissionOf(c.d);
        EXPECT_EQ(s.value, c.expected.value) << int(c.d.action) << "/" << int(c.d.unit);
        EXPECT_EQ(s.code, c.expected.code) << int(c.d.action) << "/" << int(c.d.unit);
    }
}

struct CommentCase {
    const char* what;
    tBetDecision d;
    int toCall, playing;
    // Left empty where no comment is expected.
    TBetComment expected;
};

class BetCommentTest : public ComputerMoveTest, public ::testing::WithParamInterface<CommentCase> {};

// Start capital 100, big blind 2: sizes 10 from 50 owed, 8 from 25, 5 from 16, 2 from 12.
TEST_P(BetCommentTest, BySizeAndPlayers) {
    gs.startkapital = 100;
    const CommentCase& c = GetParam();
    const TBetComment comment = betComment(c.d, c.toCall, c.playing);
    EXPECT_EQ(comment.id, c.expected.id) << c.what;
    EXPECT_EQ(comment.percent, c.expected.percent) << c.what;
}

// The expected percent is 85 plus the size: 50 owed has size 10 and gives 95, 25 gives 85 + 8, 17
// gives 85 + 5, 13 gives 85 + 2. Owing 11 or 6 stays below the smallest size, so no comment comes.
INSTANTIATE_TEST_SUITE_P(Cases, BetCommentTest,
                         ::testing::Values(CommentCase{"fold heads-up to 50", kFold, 50, 2, {22, 95}},
                                           CommentCase{"fold at three to 25", kFold, 25, 3, {23, 93}},
                                           CommentCase{"fold to a small bet", kFold, 11, 3, {}},
                                           CommentCase{"all-in heads-up into 17", kAllIn, 17, 2, {25, 90}},
                                           CommentCase{"call heads-up into 13", kCall, 13, 2, {25, 87}},
                                           CommentCase{"call heads-up into 6", kCall, 6, 2, {}}),
                         NamedByWhat());

TEST_F(ComputerMoveTest, ACallIntoAModerateBetAtAFullerTableIsComment24HalfTheTime) {
    gs.startkapital = 100;
    int asked24 = 0;
    for (int i = 0; i < 400; ++i) {
        const TBetComment c = betComment(kCall, 8, 3); // size 0, so 8 - 0 = 8
        if (c.id == 24) {
            ++asked24;
            EXPECT_EQ(c.percent, 93);
        } else {
            EXPECT_EQ(c.id, 0);
        }
    }
    // 400 tries at one half have a standard deviation of 10, so 40 leaves four of them to either
    // side.
    EXPECT_NEAR(asked24, 200, 40);
}

TEST_F(ComputerMoveTest, DecidesAndSubmitsTheDecisionsButtonAlsoWhilePaused) {
    for (const std::uint8_t status : {1, 2}) { // playing, paused by the in-game menu
        spielstatus = status;
        // The first round leaves wartet at 0 and restyp at 2. Without setting both again, the
        // second status could pass on the first one's answer.
        gs.wartet = 2;
        gs.restyp = 0;
        hole(2, "As Ks");
        board("Qs Js Ts 2c 3d");
        std::vector<std::pair<int, int>> comments;
        playerServices.playComment = [&](int id, int seat, int) { comments.emplace_back(id, seat); };
        computerPlayerMove();
        EXPECT_EQ(gs.restyp, 2) << int(status);
        EXPECT_EQ(gs.res_ii, paCheck) << int(status); // a royal flush nobody raised checks on the river
        EXPECT_EQ(gs.res_i, 0) << int(status);
        EXPECT_EQ(gs.wartet, 0) << int(status);
        EXPECT_TRUE(comments.empty()) << int(status);
        EXPECT_FALSE(computerPlayerDeciding());
    }
}

TEST_F(ComputerMoveTest, NothingIsSubmittedWhenTheGameChangedWhileDeciding) {
    spielstatus = 1;
    gs.wartet = 2;
    hole(2, "As Ks");
    board("Qs Js Ts 2c 3d");
    stake(2, 6); // more than the highest stake: the measurement reports it in a waiting box
    gs.einsatz = 2;
    bool decidingDuringTheBox = false;
    // Runs in the middle of computerPlayerMove, so it sees the deciding flag while it is up and
    // can end the game under the move.
    uiServices.msgboxi = [&](int, const std::string&, const std::string&, const std::string&, const std::string&) {
        decidingDuringTheBox = computerPlayerDeciding();
        spielstatus = 0; // the player left the game from a nested frame
        return 1;
    };
    computerPlayerMove();
    EXPECT_TRUE(decidingDuringTheBox);
    // The request stays open and unanswered, as the decision belonged to a game that is over.
    EXPECT_EQ(gs.wartet, 2);
    EXPECT_EQ(gs.restyp, 0);
}

} // namespace
