/*
 * Checks which remarks the computer players make after a hand and when the crowd murmurs. The two
 * sound services are replaced by recorders, so a test sets up the table globals, calls a comment
 * function and compares what reached the services. A comment id passes through pk_playComment,
 * which turns it into a type, a code range and a percentage; pk_commentAfterRound picks speakers
 * and ids from stakes, gains and chances. Some paths are random, and those tests repeat the call
 * and compare frequencies.
 */
#include "players/spoken_comments.h"
#include "table_fixture.h"

#include "engine/services/env_param.h"
#include "engine/services/sound_services.h"

namespace {

struct Saying {
    int seat, type, code1, code2, percent;
    // Lets whole lists be compared, so a missing, extra or misordered saying fails the test.
    bool operator==(const Saying&) const = default;
};

class SpokenComments : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        soundServices.computerSaying = [this](int player, int type, int code1, int code2, int percent) {
            said.push_back({player, type, code1, code2, percent});
            // The recorder notes the request even when it answers that nothing was spoken, so said
            // counts attempts, not spoken remarks.
            return speaks;
        };
        soundServices.queueSaying = [this](const std::string&, std::string&, int speaker, int kind) {
            murmurs.push_back({speaker, kind});
        };
    }
    // A settled hand: `winner` took `gain` from the main pot with stakes as given.
    void settled(int winner, int gain) {
        gs.seats[winner].gewinnrunde = 1;
        gs.seats[winner].gewinn = gain;
    }

    std::vector<Saying> said;
    std::vector<std::pair<int, int>> murmurs;
    bool speaks = true;
};

// Ids 1 to 3 and 11 to 13 are emotions of type 0, with a range of positive codes for joy and
// negative ones for frustration. The table comments have type 3 and carry their id as both codes.
TEST_F(SpokenComments, EachCommentIdBecomesItsSaying) {
    table(4);
    const std::vector<std::pair<int, Saying>> cases = {
        {1, {3, 0, 1, 2, 90}},    {2, {3, 0, 2, 3, 90}},    {3, {3, 0, 3, 3, 90}},    {11, {3, 0, -2, -1, 90}},
        {12, {3, 0, -3, -2, 90}}, {13, {3, 0, -3, -3, 90}}, {22, {3, 3, 22, 22, 90}}, {40, {3, 3, 40, 40, 90}},
    };
    for (const auto& [id, expected] : cases) {
        said.clear();
        // Without this reset, id 22 would use up the hand's table comment and id 40 would be
        // refused.
        gs.kommentiert = 0;
        EXPECT_TRUE(pk_playComment(id, 3, 90)) << id;
        EXPECT_EQ(said, std::vector<Saying>{expected}) << id;
    }
    said.clear();
    EXPECT_FALSE(pk_playComment(36, 3, 90)); // the reaction to a raise says nothing
    EXPECT_TRUE(said.empty());
}

TEST_F(SpokenComments, OneTableCommentAHandAndNoneForNetworkHumans) {
    table(4);
    speaks = false;
    EXPECT_FALSE(pk_playComment(24, 2, 90)); // not spoken, but the hand's comment is used up
    speaks = true;
    EXPECT_FALSE(pk_playComment(25, 3, 90));
    // The one entry is the failed attempt of seat 2; the second comment was refused before it
    // reached the service.
    EXPECT_EQ(said.size(), 1u);
    EXPECT_TRUE(pk_playComment(1, 3, 90)); // emotions are not limited

    netServices.isHost = [] { return true; }; // a network game
    netServices.isHumanSeat = [](int seat) { return seat == 3; };
    said.clear();
    // An emotion is free of the limit of one per hand, so the refusal can only come from seat 3
    // being a network human.
    EXPECT_FALSE(pk_playComment(1, 3, 90));
    EXPECT_TRUE(said.empty());
}

TEST_F(SpokenComments, AfterTheHandTheWinnerAndTheLoserSpeakByTheirStakes) {
    struct Case {
        const char* name;
        int winnerGain, loserStake, winnerChance; // chance 0..255
        std::vector<Saying> expected;
    };
    // Seat 2 wins against seat 3; every seat had 200 of chips (blinds 1/2, start capital 200).
    const std::vector<Case> cases = {
        {"small pot: nothing", 5, 3, 128, {}},
        {"20 big blinds won: joy 1, loser frustration 11", 40, 16, 128, {{2, 0, 1, 2, 85}, {3, 0, -2, -1, 88}}},
        {"a whole stack: joy 3", 400, 200, 200, {{2, 0, 3, 3, 86}, {3, 0, -3, -3, 95}}},
        {"15 big blinds lost: frustration 12", 30, 30, 10, {{2, 0, 1, 2, 95}, {3, 0, -3, -2, 92}}},
    };
    // The expected lists put the winner before the loser. With blinds 1/2, a gain of 40 is 20 big
    // blinds, while the 5 of the first case is only 2.5 and leaves both silent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table(3);
        said.clear();
        gs.kommentiert = 0;
        stake(2, c.loserStake);
        stake(3, c.loserStake);
        settled(2, c.winnerGain);
        chips[2] = 200 - c.loserStake;
        chips[3] = 200 - c.loserStake;
        gs.seats[2].gewinnchance = float(c.winnerChance);
        gs.seats[3].gewinnchance = 128;
        gs.seats[3].ev = 10;
        // Seats 2 and 3 remain, so this is not a win by folds, which would be commented only some
        // of the time.
        gs.seats[1].status = ssFolded;
        pk_commentAfterRound();
        EXPECT_EQ(said, c.expected);
    }
}

TEST_F(SpokenComments, TheHumansCaughtBluffAndStrongLosingHandAreNeedled) {
    for (bool bluff : {true, false}) {
        SCOPED_TRACE(bluff);
        table(2);
        said.clear();
        hole(2, "Ah Ad");
        board("Ac 2s 7d 9c Jh"); // seat 2 holds three aces
        stake(1, 10);
        stake(2, 10);
        settled(2, 20);
        gs.seats[1].erhoehungen = 1;
        gs.seats[2].gewinnchance = 120; // 47 %: s = 5
        // Exactly one of the two flags is set in each pass: the caught bluff asks for id 40, the
        // strong losing hand for id 39.
        bluffShowdown = bluff;
        strongShowdown = !bluff;
        gs.kommentiert = 1; // an earlier table comment does not stop the needling
        pk_commentAfterRound();
        // Only the first saying is checked; others may follow the needling.
        ASSERT_FALSE(said.empty());
        EXPECT_EQ(said[0], bluff ? (Saying{2, 3, 40, 40, 97}) : (Saying{2, 3, 39, 39, 97}));
    }
}

TEST_F(SpokenComments, AWinByFoldsIsCommentedAboutHalfTheTime) {
    int commented = 0;
    for (int i = 0; i < 1000; ++i) {
        table(3);
        said.clear();
        gs.seats[1].status = gs.seats[3].status = ssFolded;
        stake(2, 20);
        settled(2, 50);
        pk_commentAfterRound();
        if (!said.empty()) {
            ++commented;
            EXPECT_EQ(said[0], (Saying{2, 0, 1, 2, 65})); // alone in the hand: s = -20, comment 1 at 85 - 20
        }
    }
    // Over 1000 hands the standard deviation is about 0.016, so the tolerance is some three
    // deviations wide.
    EXPECT_NEAR(commented / 1000.0, 0.5, 0.05);
}

// The three expected rates are 0.672, 0.48 and about 0.235. With 4000 tries the deviation stays
// below 0.008, so 0.03 separates them clearly.
TEST_F(SpokenComments, TheCrowdMurmursAfterBigAllInsByItsGates) {
    struct Case {
        int speed, counter;
        double chance;
    };
    // 0.84 = 0.6 + 0.4 x 0.6 at speeds up to 4, 0.6 above; then 0.8, and 0.8 x 0.35 with an odd counter.
    for (Case c : {Case{4, 0, 0.84 * 0.8}, Case{6, 0, 0.6 * 0.8}, Case{4, 1, 0.84 * 0.8 * 0.35}}) {
        SCOPED_TRACE(std::to_string(c.speed) + " " + std::to_string(c.counter));
        table(3);
        envparam.gameSpeed = c.speed;
        gs.akspi = 2;
        gs.res_ii = paAllIn;
        gs.res_i = 150;
        murmurs.clear();
        const int tries = 4000;
        for (int i = 0; i < tries; ++i) {
            // Set again for each try, so that every call meets the same odd or even counter.
            murmurCounter = c.counter;
            pk_murmurAfterBigBet();
        }
        EXPECT_NEAR(murmurs.size() / double(tries), c.chance, 0.03);
        for (auto [speaker, kind] : murmurs) {
            // Speaker -1 is no seat: the murmur belongs to the crowd.
            EXPECT_EQ(speaker, -1);
            EXPECT_TRUE(kind >= 34 && kind <= 37);
        }
    }
    table(3);
    gs.res_ii = paCall; // only an all-in counts
    gs.res_i = 150;
    murmurs.clear();
    // Even at the lowest rate above, 200 all-ins would bring about 47 murmurs, so an empty list is
    // no accident.
    for (int i = 0; i < 200; ++i) pk_murmurAfterBigBet();
    EXPECT_TRUE(murmurs.empty());
}

} // namespace
