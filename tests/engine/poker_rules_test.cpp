// The blind schedule, the end of a game, tournament points and the rules dialog's mapping.
#include "engine/rules/poker_rules.h"
#include "engine/rules/seat_rules.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/rules_dialog.h"
#include "recording_services.h"

#include <map>
#include <utility>

namespace {

// Sets up a four-seat game in which every seat plays with 500 chips, the big blind is 4 and a rise
// is due after ten hands. Tests override single values to reach one rule at a time.
class PokerRules : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        seatCount = cg.spieleranz = 4;
        for (int p = 1; p <= 4; ++p) {
            gs.seats[p].status = ssPlaying;
            chips[p] = 500;
        }
        gs.grundblind = gs.bigblind = 4;
        gs.blindintervall = 10;
    }

    // The big blinds of hands 1..n as the result dialog raises them after every hand.
    std::vector<int> blindsOfHands(int n) {
        std::vector<int> blinds;
        // The loop counts in gs.spielnr itself because pk_nextBigBlind takes the hand number from
        // the game state. The blind is stored before it is raised, so entry 0 belongs to hand 1.
        for (gs.spielnr = 1; gs.spielnr <= n; ++gs.spielnr) {
            blinds.push_back(gs.bigblind);
            gs.bigblind = pk_nextBigBlind();
        }
        return blinds;
    }

    // The distinct blinds in order of appearance.
    static std::vector<int> levels(const std::vector<int>& blinds) {
        std::vector<int> out;
        for (int b : blinds)
            if (out.empty() || out.back() != b) out.push_back(b);
        return out;
    }
};

TEST_F(PokerRules, BigBlindRisesEveryTenHandsBySchedule) {
    // With the usual 500 chips the step from 384 to 512 would be skipped for lack of chips. At ten
    // hands a level, 130 hands cover exactly the 13 levels listed below.
    for (int p = 1; p <= 4; ++p) chips[p] = 5000;
    const std::vector<int> blinds = blindsOfHands(130);
    EXPECT_EQ(blinds[0], 4);
    EXPECT_EQ(blinds[9], 4) << "hands 1-10 keep the start blind";
    EXPECT_EQ(blinds[10], 8);
    EXPECT_EQ(levels(blinds), (std::vector<int>{4, 8, 16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512}));
}

TEST_F(PokerRules, BlindNeverRisesWithNie) {
    gs.blindintervall = 100000;
    EXPECT_EQ(levels(blindsOfHands(300)), std::vector<int>{4});
}

TEST_F(PokerRules, RiseIsSkippedWhileNoSeatInTheHandHoldsTwoBlinds) {
    gs.spielnr = 10;
    // Hand 10 makes a rise due, but 7 chips are one short of two blinds of 4.
    for (int p = 1; p <= 4; ++p) chips[p] = 7;
    chips[3] = 500;
    gs.seats[3].status = ssFolded; // a folded seat does not count
    EXPECT_EQ(pk_nextBigBlind(), 4);
    chips[2] = 8;
    EXPECT_EQ(pk_nextBigBlind(), 8);
}

TEST_F(PokerRules, NextBlindLevelEndsTheGameWhenOnePlayerIsLeftOrTheHumanIsOut) {
    gs.spielnr = 3;
    EXPECT_FALSE(pk_nextBlindLevel());
    chips[1] = 3;
    EXPECT_TRUE(pk_nextBlindLevel()) << "the human is below the big blind";
    chips[1] = 500;
    // Seats 1 and 4 remain. The 1 chip given to seat 4 below is less than the blind of 4, so it
    // then counts as out and the game ends.
    chips[2] = chips[3] = 0;
    EXPECT_FALSE(pk_nextBlindLevel()) << "two players are left";
    chips[4] = 1;
    EXPECT_TRUE(pk_nextBlindLevel());
}

TEST_F(PokerRules, SplitLimitBigUnitIsTwiceTheBlind) {
    gs.splitlimit = 1;
    // Finishing hand 10 lifts the blind from 4 to 8 inside pk_nextBlindLevel, and the betting
    // units must follow the new value: 8 and 16.
    gs.spielnr = 10;
    pk_nextBlindLevel();
    EXPECT_EQ(gs.bigblind, 8);
    EXPECT_EQ(gs.kleineinheit, 8);
    EXPECT_EQ(gs.grosseeinheit, 16);
    EXPECT_EQ(pk_limitType(), liSplitLimit);
    gs.potlimit = 1;
    EXPECT_EQ(pk_limitType(), liPotLimit);
}

TEST_F(PokerRules, TournamentPointsTable) {
    struct Case {
        int place, field, difficulty, points;
    };
    // Last place earns 0 in fields of 2, 6 and 160 alike. Difficulty multiplies the points: first
    // of 6 gives 960 at level 1 and 1920 at level 2.
    const Case cases[] = {
        {1, 6, 1, 960},  {160, 160, 1, 0}, {1, 160, 1, 3430}, {16, 160, 1, 2290}, {8, 80, 1, 1380},
        {79, 80, 1, 10}, {2, 4, 1, 430},   {1, 2, 1, 510},    {3, 8, 1, 670},     {1, 30, 3, 4530},
        {1, 6, 2, 1920}, {160, 160, 3, 0}, {2, 2, 1, 0},      {6, 6, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pk_tournamentPoints(c.place, c.field, c.difficulty), c.points)
            << c.place << " of " << c.field << " at " << c.difficulty;
}

TEST_F(PokerRules, TournamentPointsLeaveTheSeatCountOfTheGame) {
    seatCount = 3;
    pk_tournamentPoints(1, 160, 1);
    pk_tournamentPoints(1, 30, 1);
    EXPECT_EQ(seatCount, 3);
}

TEST_F(PokerRules, PlacingTextNamesPodiumAndDifficulty) {
    // The fake returns the key in angle brackets, so the expected strings show which fragments
    // were looked up. Second place has its own fragment, while seventh is printed as a number.
    uiServices.frag = [](const std::string& key) { return "<" + key + ">"; };
    std::string text;
    pk_placingText(2, 48, 1, text);
    EXPECT_EQ(text, "<f_p2>48 (<f_anfaenger>)");
    pk_placingText(7, 48, 3, text);
    EXPECT_EQ(text, "7<f_platzvon>48 (<f_profi>)");
}

TEST_F(PokerRules, EffectiveDifficultyIsTheLowestComputerLevel) {
    gs.stufe[2].level = 3;
    gs.stufe[3].level = 2;
    gs.stufe[4].level = 3;
    gs.stufe[1].level = 1; // the human's slot does not count
    EXPECT_EQ(pk_effectiveDifficulty(), 2);
    gs.turnier = 1;
    // In a tournament the level comes from this choice, not from the seats, whose lowest is still
    // 2.
    gs.turnierwahl[4] = 1;
    EXPECT_EQ(pk_effectiveDifficulty(), 1);
}

TEST_F(PokerRules, BlindsTextShowsBigAndSmallBlindWithTheirGlyphs) {
    gs.chipsatz = 3;
    std::string text;
    pk_blindsText(10, text);
    // Each hex escape ends at the space after it; digits placed straight behind it would be read
    // as part of the escape.
    EXPECT_EQ(text, "\x8E  100 $,  \x8F  50 $");
}

TEST_F(PokerRules, StakeCheckReportsImplausibleOwingAndMinimumRaise) {
    gs.einsatz = 20;
    gs.minerhoehung = 4;
    // Seat 2 has put in 24 against a stake of 20, so it would owe -4. At 20 it owes 0, which is
    // accepted.
    gs.seats[2].impot = 24;
    pk_checkStakes();
    EXPECT_EQ(messages, std::vector<int>{msgStakeOwed});
    messages.clear();
    gs.seats[2].impot = 20;
    gs.minerhoehung = 0;
    pk_checkStakes();
    EXPECT_EQ(messages, std::vector<int>{msgMinRaise});
}

class RulesDialogTest : public EngineTest {
protected:
    std::map<std::pair<int, int>, int> lines;
    void SetUp() override {
        EngineTest::SetUp();
        spielstatus = 0;
        rulesDialog = {40, 1, 2, 3, 4, 5, 6, 7};
        uiServices.readTopIndex = [this](int d, int e) {
            auto it = lines.find({d, e});
            return it == lines.end() ? 1 : it->second;
        };
    }
    void choose(int element, int line) { lines[{rulesDialog.dialog, element}] = line; }
};

TEST_F(RulesDialogTest, ListLinesBecomeRuleValues) {
    struct Case {
        int players, capital, blind, limit, rise;
        int seats, startCapital, bigBlind, interval;
        TLimit limitType;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 1, 2, 100, 2, 100000, liSplitLimit},
        {3, 2, 2, 2, 2, 4, 200, 4, 7, liPotLimit},
        {7, 3, 3, 3, 7, 8, 500, 10, 30, liNoLimit},
        {5, 9, 9, 9, 4, 6, 500, 10, 15, liNoLimit}, // lines beyond a list take its last value
        {40, 1, 2, 3, 5, 8, 100, 4, 20, liNoLimit}, // a damaged player count seats at most eight
    };
    for (const Case& c : cases) {
        choose(rulesDialog.players, c.players);
        choose(rulesDialog.startCapital, c.capital);
        choose(rulesDialog.bigBlind, c.blind);
        choose(rulesDialog.limit, c.limit);
        choose(rulesDialog.blindRise, c.rise);
        pk_readRulesDialog();
        EXPECT_EQ(seatCount, c.seats);
        EXPECT_EQ(cg.spieleranz, c.seats);
        EXPECT_EQ(gs.startkapital, c.startCapital);
        EXPECT_EQ(gs.bigblind, c.bigBlind);
        EXPECT_EQ(gs.minerhoehung, c.bigBlind);
        EXPECT_EQ(gs.blindintervall, c.interval);
        EXPECT_EQ(pk_limitType(), c.limitType);
        EXPECT_EQ(gs.grosseeinheit, c.limitType == liSplitLimit ? 2 * c.bigBlind : c.bigBlind);
    }
}

TEST_F(RulesDialogTest, TournamentRulesAreFixedByTheField) {
    gs.turnier = 1;
    struct Case {
        int field, seats, capital, blind;
    };
    for (const Case& c : {Case{1, 6, 100, 4}, Case{2, 6, 100, 4}, Case{3, 8, 100, 4}, Case{4, 8, 75, 2}}) {
        gs.turnierwahl[3] = c.field;
        gs.turnierwahl[2] = 2;
        pk_readRulesDialog();
        EXPECT_EQ(seatCount, c.seats);
        EXPECT_EQ(gs.startkapital, c.capital);
        EXPECT_EQ(gs.bigblind, c.blind);
        EXPECT_EQ(gs.blindintervall, 10);
        EXPECT_EQ(pk_limitType(), liPotLimit);
    }
}

TEST_F(RulesDialogTest, WrittenRulesReadBackTheSame) {
    std::map<std::pair<int, int>, int> written;
    uiServices.setTopIndex = [&written](int d, int e, int i) { written[{d, e}] = i; };
    choose(rulesDialog.players, 3);
    choose(rulesDialog.startCapital, 2);
    choose(rulesDialog.bigBlind, 3);
    choose(rulesDialog.limit, 2);
    choose(rulesDialog.blindRise, 6);
    pk_readRulesDialog();
    pk_writeRulesDialog();
    // Subscripting a missing key in written yields 0, which matches none of the chosen lines, so a
    // list left unwritten fails.
    for (int e : {rulesDialog.startCapital, rulesDialog.bigBlind, rulesDialog.limit, rulesDialog.blindRise})
        EXPECT_EQ(written[std::make_pair(rulesDialog.dialog, e)], lines[std::make_pair(rulesDialog.dialog, e)]) << e;
}

TEST_F(RulesDialogTest, ShortHandNamesSurviveWritingAndReadingTheSettings) {
    settingsDialog = {41, 1, 2, 3, 4, 5};
    // One bool plays the check box: the state pk_writeRulesDialog sets is the one isChecked
    // reports afterwards, and other elements read as unchecked.
    bool checked = true;
    uiServices.setBoolean = [&checked](int, int e, bool flag) {
        if (e == settingsDialog.shortNames) checked = flag;
    };
    uiServices.isChecked = [&checked](int, int e) { return e == settingsDialog.shortNames && checked; };
    for (int mode : {3, 2}) {
        gs.handnamenmodus = mode;
        pk_writeRulesDialog();
        pk_applyDisplayOptions();
        EXPECT_EQ(gs.handnamenmodus, mode);
    }
}

} // namespace
