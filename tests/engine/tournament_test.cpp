// The tournament field: set-up of the four field sizes, the histogram's bins and draws,
// ranking with ties and places, the refill of the real table and the merging of tables, the
// tables' chips kept through simulated hands, sim.txt, and the autoplay counter.
#include "engine/texts/dialog_ids.h"
#include "engine/texts/table_captions.h"
#include "engine/tournament/poker_counter.h"
#include "engine/tournament/poker_simulator.h"
#include "engine/tournament/sim_names.h"
#include "recording_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <utility>

namespace {

constexpr int kSeatPanel = 10, kStatusPanel = 21;

// A histogram of per-mille shares that moves chips now and then, as a learnt one does.
TSimHistogram playingHistogram() {
    // Bin 0 stands for no change, bins 1 to 16 for gains and bins 20 to 36 for losses. The shares
    // add up to 1000: 600 unchanged, 205 gains less 10, that is 195 or so with the losses. Bin 41
    // is the number of samples and not a share.
    TSimHistogram h{};
    h[0] = 600;
    h[1] = 100, h[2] = 60, h[3] = 30, h[5] = 10, h[11] = 5;
    h[21] = 100, h[22] = 50, h[23] = 30, h[25] = 10, h[31] = 5;
    h[41] = 5000;
    return h;
}

// Puts recorders in place of the chip and user interface services, and offers helpers to fill the
// real table and the simulated ones. The simulator is the global poksim, so it is reset before and
// after each test to keep one test's tables out of the next.
class Tournament : public EngineTest {
protected:
    std::vector<std::pair<int, int>> chipsAdded; // (place, type) of every chip added, in order
    std::map<std::pair<int, int>, int> stacks;   // (place, type) -> chips in the stack
    std::vector<std::string> boxTexts;
    std::vector<std::string> errorLog;
    std::map<std::pair<int, int>, std::string> captions;

    void SetUp() override {
        EngineTest::SetUp();
        poksim = TPokerSimulator{};
        ipanel = TSeatPanelIds{};
        ipanel.dialog = kSeatPanel;
        for (int seat = 1; seat <= 8; ++seat) ipanel.labels[seat] = 200 + seat;
        pokerpanel2di = kStatusPanel;
        chipServices.addChips = [this](int place, int type, int n, int) {
            // One entry goes in per chip, so a test can count the chips of a type. The place is
            // credited with their value as well, which keeps chips[] in step with the chips handed
            // out.
            for (int i = 0; i < n; ++i) chipsAdded.push_back({place, type});
            chips[place] += n * chipValue(type);
        };
        chipServices.initPlaceChips = [this](int place, bool, int) { chips[place] = 0; };
        chipServices.stackCount = [this](int place, int type) { return stacks[{place, type}]; };
        // A stack can only shrink here: one that is already at or below the maximum keeps its
        // count.
        chipServices.cutStack = [this](int place, int type, int max) {
            stacks[{place, type}] = std::min(stacks[{place, type}], max);
        };
        uiServices.msgbox = [this](const std::string& text, const std::string&, int, const std::string&, int, bool) {
            boxTexts.push_back(text);
            return 1;
        };
        uiServices.logError = [this](const std::string& text) { errorLog.push_back(text); };
        uiServices.setCaption = [this](int d, int e, const std::string& text) { captions[{d, e}] = text; };
        uiServices.frag = [](const std::string& key) { return "<" + key + ">"; };
        gs.chipsatz = 2; // euros
        gs.turnier = 1;
        gs.bigblind = 4;
        gs.startkapital = 100;
    }
    void TearDown() override {
        poksim = TPokerSimulator{};
        EngineTest::TearDown();
    }

    // A real table of `seats` players with `cash` chips each.
    void realTable(int seats, int cash) {
        // Sets chips[] directly, so nothing appears in chipsAdded. Seats above the given number
        // keep their former state.
        seatCount = seats;
        for (int p = 1; p <= seats; ++p) {
            gs.seats[p].status = ssPlaying;
            chips[p] = cash;
        }
    }

    // Table t's players: the cash of each seat, 0 for an empty seat.
    void simTable(int t, std::vector<int> cash) {
        TSimTable& table = poksim.tables[t];
        // left and total are worked out from the cash list, so the table starts consistent. A test
        // that wants a closed table or extra chips in the total changes the field after this call.
        // The names, such as T1S2, tell table and seat in the expected texts.
        table.active = 1;
        table.left = 0;
        table.total = 0;
        for (int k = 1; k <= 8; ++k) {
            TSimSeat& s = table.seat[k];
            const int c = k <= static_cast<int>(cash.size()) ? cash[k - 1] : 0;
            s.occupied = c > 0;
            s.cash = c;
            s.name = "T" + std::to_string(t) + "S" + std::to_string(k);
            table.left += c > 0;
            table.total += c;
        }
    }
};

TEST_F(Tournament, SetupTablesForTheFourFields) {
    struct Field {
        int last, per, start;
    };
    const std::regex namePattern("[A-Z][a-z]+ [A-Z]\\.");
    // The first number is the highest table index, and table 0 is the real table, so the fields
    // have 5, 8, 10 and 20 tables. That makes 30, 48, 80 and 160 players.
    for (const Field f : {Field{4, 6, 100}, Field{7, 6, 100}, Field{9, 8, 100}, Field{19, 8, 75}}) {
        poksim = TPokerSimulator{};
        gs.startkapital = f.start;
        gs.potlimit = 1;
        // Has to be filled before SetupTables, which copies the slot of the current limit type
        // into livehist. With potlimit set that is slot 2.
        poksim.histimage[2] = playingHistogram();
        poksim.SetupTables(f.last, f.per);
        EXPECT_EQ(poksim.lasttable, f.last);
        EXPECT_EQ(poksim.pertable, f.per);
        EXPECT_EQ(poksim.ActiveTables(), f.last + 1);
        EXPECT_EQ(poksim.livehist[1], 100) << "the Pot Limit slot is taken into use";
        int field = 0;
        for (int t = 0; t <= f.last; ++t) {
            const TSimTable& table = poksim.tables[t];
            EXPECT_EQ(table.left, f.per);
            EXPECT_EQ(table.seatcount, f.per);
            EXPECT_EQ(table.total, f.start * f.per);
            for (int k = 1; k <= f.per; ++k) {
                const TSimSeat& s = table.seat[k];
                EXPECT_EQ(s.cash, f.start);
                EXPECT_EQ(s.reserved, 100);
                EXPECT_TRUE(s.voice == 1 || s.voice == 4);
                EXPECT_TRUE(std::regex_match(s.name.str(), namePattern)) << s.name.str();
                ++field;
            }
            // At a table for six, seat 8 has to stay free.
            EXPECT_FALSE(table.seat[8].occupied && f.per == 6);
        }
        EXPECT_EQ(field, (f.last + 1) * f.per);
        // Seat 1 is left out, as only seats 2 to 8 of the real table are given a drawn name and
        // voice. Voices 1 to 3 go with female names and 4 to 7 with male ones.
        for (int i = 2; i <= 8; ++i) {
            const int voice = gs.stimme[i];
            EXPECT_TRUE(gs.weiblich[i] ? voice >= 1 && voice <= 3 : voice >= 4 && voice <= 7) << voice;
            EXPECT_TRUE(std::regex_match(gs.spielername[i].str(), namePattern));
        }
    }
    gs.tutorial = 1;
    const TSimName first = poksim.RandomName(31);
    EXPECT_EQ(first.name, vornamen[31]) << "the tutorial names a player by his first name alone";
    EXPECT_FALSE(first.female);
    EXPECT_TRUE(poksim.RandomName(29).female);
}

TEST_F(Tournament, ChipChangesAreCountedIntoTheirBins) {
    struct Case {
        int change, bin;
    };
    const int bb = 4;
    // A change is counted in whole big blinds, with the fraction dropped: 15 chips at a big blind
    // of 4 go into bin 3. Higher bins cover wider ranges, so 12 big blinds fall into bin 10 and
    // everything tried from 40 up into bin 16. Losses use the same steps shifted by 20, and -1
    // lands in bin 20 because it is less than one big blind.
    for (const Case c : {Case{0, 0},
                         {3 * bb, 3},
                         {3 * bb + 3, 3},
                         {12 * bb, 10},
                         {15 * bb, 11},
                         {40 * bb, 16},
                         {45 * bb, 16},
                         {-1, 20},
                         {-bb, 21},
                         {-5 * bb, 25},
                         {-15 * bb, 31},
                         {-100 * bb, 36}}) {
        // Cleared for each case, so the 1 in the bin and the 1 in the sample count can only come
        // from this change.
        poksim.ClearHistogram();
        poksim.RecordChipChange(c.change);
        EXPECT_EQ(poksim.livehist[c.bin], 1) << c.change;
        EXPECT_EQ(poksim.livehist[41], 1);
    }
}

TEST_F(Tournament, NormalisingRoundsHalvesToEvenAndKeepsAnEmptyHistogramZero) {
    // With 16 samples the shares are 62.5, 187.5 and 750. The halves go to the even neighbour, 62
    // and 188, where rounding up would give 63. The sample count in bin 41 is not scaled.
    poksim.livehist[0] = 1, poksim.livehist[1] = 3, poksim.livehist[2] = 12;
    poksim.livehist[41] = 16;
    poksim.NormaliseHistogram();
    EXPECT_EQ(poksim.livehist[0], 62) << "62.5";
    EXPECT_EQ(poksim.livehist[1], 188) << "187.5";
    EXPECT_EQ(poksim.livehist[2], 750);
    EXPECT_EQ(poksim.livehist[41], 16);

    // Without samples there is nothing to divide by, and the histogram has to come out as zeros.
    poksim.ClearHistogram();
    poksim.NormaliseHistogram();
    for (int i = 0; i <= 41; ++i) EXPECT_EQ(poksim.livehist[i], 0);

    // The limit type picks the slot that is written: splitlimit selects slot 1, and slot 0 has to
    // stay as it was.
    gs.splitlimit = 1;
    poksim.livehist[3] = 7;
    poksim.StoreHistogram();
    EXPECT_EQ(poksim.histimage[1][3], 7);
    EXPECT_EQ(poksim.histimage[0][3], 0);
}

TEST_F(Tournament, DrawnChipChangesFollowTheHistogram) {
    const auto draws = [](int n) {
        std::vector<int> d;
        for (int i = 0; i < n; ++i) d.push_back(poksim.DrawChipChange());
        return d;
    };
    for (int d : draws(500)) EXPECT_EQ(d, 0) << "an all-zero histogram";
    poksim.livehist[20] = 1000;
    for (int d : draws(500)) EXPECT_EQ(d, 0) << "a loss below one big blind";

    // A gain of one big blind at bb 4 lies in 16..29 before damping.
    poksim.livehist = TSimHistogram{};
    poksim.livehist[1] = 1000;
    std::set<int> possible;
    // Builds every result that damping can give. A gain above 16 is halved, then it may be halved
    // again, then it may be quartered, with fractions dropped. So 29 becomes 14, 7, 3 or 1, and 16
    // can stay 16 or become 8, 4 or 2.
    for (int v = 16; v <= 29; ++v) {
        const int a = v > 16 ? v / 2 : v;
        for (int b : {a, a > 4 ? a / 2 : a})
            for (int c : {b, b >= 4 ? b / 4 : b}) possible.insert(c);
    }
    int changed = 0;
    for (int d : draws(5000)) {
        if (d == 0) continue;
        ++changed;
        EXPECT_TRUE(possible.count(d)) << d;
    }
    // Every share is in one gain bin, so the number of changes shows how often a draw takes effect
    // at all. One in seven would be about 714 of 5000, and the limits are 500 and 900.
    EXPECT_GT(changed, 5000 * 0.10) << "about one draw in seven changes the chips";
    EXPECT_LT(changed, 5000 * 0.18);

    poksim.livehist = TSimHistogram{};
    poksim.livehist[21] = 1000;
    int lost = 0;
    for (int d : draws(2000)) {
        EXPECT_LE(d, 0);
        if (d < 0) {
            // One big blind lost is at least 16 chips, the same lower end as for a gain before
            // damping.
            EXPECT_GE(-d, 16) << "losses are never damped";
            ++lost;
        }
    }
    EXPECT_GT(lost, 0);
}

TEST_F(Tournament, RankingByChipsWithTies) {
    poksim.lasttable = 3;
    poksim.pertable = 3;
    realTable(3, 50);
    chips[2] = 80;
    simTable(1, {30, 80});
    simTable(2, {});
    // simTable opens the table, so it is closed afterwards. The ranking has to skip it.
    poksim.tables[2].active = 0;
    simTable(3, {50, 50});
    TSimRanking r;
    poksim.Ranking(r);
    ASSERT_EQ(r.count, 7);
    // The pairs are (table, seat). Both 80s come first, with the simulated player ahead of the
    // real one. The four 50s follow, with table 3 before table 0 and lower seats first, and the 30
    // is last. Equal chips still get separate places.
    const std::vector<std::pair<int, int>> expected = {{1, 2}, {0, 2}, {3, 1}, {3, 2}, {0, 1}, {0, 3}, {1, 1}};
    for (int i = 0; i < r.count; ++i) EXPECT_EQ(std::make_pair(r.tables[i], r.seats[i]), expected[i]) << i;
    EXPECT_EQ(poksim.PlaceOfPlayer(2), 2);
    EXPECT_EQ(poksim.PlaceOfPlayer(1), 5) << "at equal chips the real table ranks after table 3";
    EXPECT_EQ(poksim.PlaceOfPlayer(3), 6);
    gs.seats[3].status = ssEmpty;
    EXPECT_EQ(poksim.PlaceOfPlayer(3), 0) << "a seat that is not in the field has no place";
    EXPECT_EQ(poksim.PlayersLeft(), 6);

    // The top list names five of the six players left. TopListText adds a second list of five that
    // ends with the last place, so here it runs from 2 to 6.
    EXPECT_EQ(poksim.StatusText(2), "1. T1S2 (800 \x80)\n\r2. Spieler 2 (800 \x80)\n\r3. T3S1 (500 \x80)\n\r"
                                    "4. T3S2 (500 \x80)\n\r5. Spieler 1 (500 \x80)\n\r");
    EXPECT_EQ(poksim.StatusText(3), "");
    EXPECT_EQ(poksim.TopListText(), poksim.StatusText(2) + "..\n\r2. Spieler 2 800 \x80\n\r3. T3S1 500 \x80\n\r"
                                                           "4. T3S2 500 \x80\n\r5. Spieler 1 500 \x80\n\r"
                                                           "6. T1S1 300 \x80\n\r");
}

TEST_F(Tournament, TextsOfASmallFieldAndTheFieldSize) {
    realTable(6, 100);
    poksim.SetupTables(4, 6);
    // Without a name the texts fall back on "Spieler" and the seat number, which makes the
    // expected strings independent of the drawn names.
    for (int p = 1; p <= 8; ++p) gs.spielername[p] = "";
    EXPECT_EQ(poksim.StatusText(1), "<f_imturnier>\n\r30<f_von>30<f_spielern>");
    // Leaves three players at the real table. The field size comes from the set-up, five tables of
    // six, and so does not shrink.
    for (int t = 1; t <= 4; ++t) poksim.tables[t].active = 0;
    for (int p = 4; p <= 6; ++p) gs.seats[p].status = ssEmpty;
    EXPECT_EQ(poksim.StatusText(1), "<f_imturnier>\n\r3<f_von>30<f_spielern>") << "the field size stays 30";
    EXPECT_EQ(poksim.TopListText(),
              "1. Spieler 1 (1000 \x80)\n\r2. Spieler 2 (1000 \x80)\n\r3. Spieler 3 (1000 \x80)\n\r"
              "..\n\r1. Spieler 1 1000 \x80\n\r2. Spieler 2 1000 \x80\n\r3. Spieler 3 1000 \x80\n\r");
    chips[kChipPlacePot] = 6;
    // TCash is the table's total from the set-up, 600 chips. Cash counts what is there now: three
    // seats with 100 each and 6 in the pot, 306 chips or 3060 €. The emptied seats 4 to 6 are not
    // counted, although their chips[] are still 100.
    EXPECT_EQ(poksim.DebugText(), "1 Tische, TCash: 6000 \x80, Cash: 3060 \x80.\n\rTisch 0: 3 Spieler\n\r");
    pk_tournamentCaptions();
    // The numbers are crossed: element 2 shows status text 1 and element 1 shows status text 2.
    EXPECT_EQ((captions[{kStatusPanel, 2}]), poksim.StatusText(1));
    EXPECT_EQ((captions[{kStatusPanel, 1}]), poksim.StatusText(2));
}

TEST_F(Tournament, SeatedPlayerBringsHisChipsNameAndVoice) {
    realTable(6, 100);
    simTable(1, {100});
    poksim.tables[1].seat[1].voice = 4;
    gs.seats[5].status = ssEmpty;
    chips[5] = 0;
    poksim.SeatPlayer(5, 1, 1);
    std::map<int, int> byType;
    for (auto [place, type] : chipsAdded) {
        EXPECT_EQ(place, 5);
        ++byType[type];
    }
    // 10 times 1, 10 times 5 and 4 times 10 make the 100 chips he brings.
    EXPECT_EQ(byType, (std::map<int, int>{{0, 10}, {1, 10}, {2, 4}})) << "ten 1s, ten 5s and four 10s";
    EXPECT_EQ(gs.seats[5].status, ssWaiting);
    EXPECT_EQ(gs.seats[5].anzeige, sdNoAction);
    EXPECT_EQ(gs.spielername[5].str(), "T1S1");
    EXPECT_EQ(gs.stimme[5], 4);
    EXPECT_EQ((captions[{kSeatPanel, 205}]), "T1S1");

    // A large stack: the rest in the largest chips that fit.
    chipsAdded.clear();
    poksim.tables[1].seat[1].cash = 1000 + 162;
    // Set back to zero so that the sum below is the newcomer's stack alone.
    chips[5] = 0;
    poksim.SeatPlayer(5, 1, 1);
    EXPECT_EQ(chips[5], 1162);
}

TEST_F(Tournament, SmallTablesMoveOntoTheRealTable) {
    poksim.lasttable = 2;
    poksim.pertable = 6;
    realTable(6, 100);
    // Only seats 1 and 2 stay in play. Seat 4 is empty but still has 3 chips on it, which have to
    // be kept for whoever sits down there.
    for (int p : {3, 4, 5, 6}) gs.seats[p].status = ssEmpty, chips[p] = p == 4 ? 3 : 0;
    poksim.tables[0].active = 1;
    poksim.tables[0].total = 600;
    simTable(1, {100, 120, 0, 80});
    poksim.tables[1].total = 300 + 10; // two chips of a player who went out
    simTable(2, {150, 150, 150, 150, 150});
    // The flag keeps PlayRound from playing these tables now, so their cash stays fixed and the
    // moves can be checked to the chip. The round clears the flag afterwards.
    poksim.tables[1].played = poksim.tables[2].played = 1; // both played during the hand
    stacks[{kChipPlaceBank, 2}] = 70;
    stacks[{kChipPlaceBank, 3}] = 66;
    poksim.PlayRound(true);

    // Two seated and three coming make five, which fits a table of six. Table 2's five would then
    // make ten.
    EXPECT_FALSE(poksim.tables[1].active);
    EXPECT_TRUE(poksim.tables[2].active) << "five more do not fit";
    EXPECT_EQ(poksim.ActiveTables(), 2);
    // Table 1's total is 310, but its players hold only 300. The difference of 10 goes to the
    // first one moved, who arrives with 110.
    EXPECT_EQ(chips[3], 110) << "the chips of the player who went out come back with the first";
    // The newcomer's 120 are added to the 3 chips lying there.
    EXPECT_EQ(chips[4], 123) << "the two left on seat 4 stay in play";
    EXPECT_EQ(chips[5], 80);
    EXPECT_EQ(poksim.tables[0].left, 5);
    // The moved table's whole total is added: 600 and 310.
    EXPECT_EQ(poksim.tables[0].total, 910);
    ASSERT_EQ(boxTexts.size(), 1u);
    EXPECT_EQ(boxTexts[0], "<f_neueamtisch>\n\r\n\rT1S1  (1100 \x80)\n\rT1S2  (1200 \x80)\n\rT1S4  (800 \x80)\n\r");
    EXPECT_EQ(poksim.newPlayerJoined, 0);
    // Chips of type 2 in the bank are cut from 70 to 56, while the 66 of type 3 stay as they are.
    EXPECT_EQ((stacks[{kChipPlaceBank, 2}]), 56);
    EXPECT_EQ((stacks[{kChipPlaceBank, 3}]), 66);
    EXPECT_EQ(poksim.tables[2].played, 0);
    EXPECT_EQ(poksim.tables[2].seat[1].cash, 150) << "a table that played during the hand waits";

    // Under autoplay the newcomers are not announced.
    uiServices.debugFlag = [](int f) { return f == dsFastMode; };
    boxTexts.clear();
    // One more player brings the real table to exactly six, the most it takes.
    simTable(1, {100});
    poksim.PlayRound(true);
    EXPECT_TRUE(boxTexts.empty()) << "no box in the autoplay";
    EXPECT_FALSE(poksim.tables[1].active);
}

TEST_F(Tournament, SimulatedTablesMergeIntoEachOther) {
    poksim.lasttable = 3;
    poksim.pertable = 6;
    realTable(6, 100);
    // The real table has a free seat now, so it is the missing human and not a lack of room that
    // keeps the others away.
    gs.seats[1].status = ssEmpty; // the human is out: nobody moves to the real table
    simTable(1, {0, 100, 0, 200});
    simTable(2, {300, 0, 0, 0, 0, 50});
    simTable(3, {100, 100, 100});
    // Marked as played so that no simulated hand changes the cash before the tables merge.
    for (int t = 1; t <= 3; ++t) poksim.tables[t].played = 1;
    poksim.PlayRound(true);
    EXPECT_TRUE(poksim.tables[1].active);
    EXPECT_FALSE(poksim.tables[2].active) << "2 + 2 players fit at one table";
    EXPECT_TRUE(poksim.tables[3].active) << "4 + 3 do not";
    EXPECT_EQ(poksim.tables[1].left, 4);
    EXPECT_EQ(poksim.tables[1].total, 650);
    // Table 1 has players at seats 2 and 4, so the two newcomers go to seats 1 and 3. Its total
    // becomes 300 and 350, that is 650.
    EXPECT_EQ(poksim.tables[1].seat[1].cash, 300) << "the first free seats are taken";
    EXPECT_EQ(poksim.tables[1].seat[3].cash, 50);
    EXPECT_EQ(poksim.tables[0].left, 5) << "the real table is mirrored, but gets nobody";
}

TEST_F(Tournament, ATableThatPlayedDuringTheHandWaitsForTheNextOne) {
    poksim.lasttable = 1;
    poksim.pertable = 8;
    realTable(8, 100);
    simTable(1, {100, 100, 100, 100, 100, 100, 100, 100});
    poksim.livehist = playingHistogram();
    int partial = 0;
    // Table 1 is played on a given call only by chance, so the call is repeated until the flag is
    // set. The limit of 1000 ends the loop if that does not happen.
    while (!poksim.tables[1].played && partial < 1000) {
        pokc.CountHoleCards(4);
        ++partial;
    }
    ASSERT_TRUE(poksim.tables[1].played) << "a later street plays with chance 0.2";
    // A copy, not a reference, because the table itself goes on changing in the rounds below.
    const auto before = poksim.tables[1];
    poksim.PlayRound(true);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(poksim.tables[1].seat[k].cash, before.seat[k].cash);
    EXPECT_EQ(poksim.tables[1].played, 0);
    bool changed = false;
    // A round may leave all the cash as it was, as most draws are zero. Several rounds are allowed
    // before the test gives up.
    for (int round = 0; round < 50 && !changed; ++round) {
        poksim.PlayRound(true);
        for (int k = 1; k <= 8; ++k) changed |= poksim.tables[1].seat[k].cash != before.seat[k].cash;
    }
    EXPECT_TRUE(changed) << "the following rounds play it again";

    for (int street : {1, 2, 3, 4}) {
        // The tournament is on only for street 1, so in each pass exactly one of the two
        // conditions for playing is missing. 200 calls at a chance of 0.2 would hardly miss a
        // table that could be played.
        gs.turnier = street == 1;
        for (int i = 0; i < 200; ++i) pokc.CountHoleCards(street);
        EXPECT_FALSE(poksim.tables[1].played) << "street 1, or outside tournaments, never plays";
    }
}

TEST_F(Tournament, SimulatedHandsKeepEveryTablesChips) {
    poksim.SetupTables(19, 8);
    realTable(8, 100);
    for (int h = 0; h < 400 && poksim.ActiveTables() > 1; ++h) {
        gs.spielnr = h;
        // The big blind grows by 4 every 40 hands, from 4 up to 40 at hand 399. This puts growing
        // pressure on the stacks, so players go out and tables merge.
        gs.bigblind = 4 * (1 + h / 40);
        poksim.livehist = playingHistogram();
        // Streets 2 to 4 may play tables ahead of the round, and PlayRound deals with the rest.
        // Both ways have to keep the chips of a table.
        for (int street = 2; street <= 4; ++street) pokc.CountHoleCards(street);
        poksim.PlayRound(true);
        for (int t = 1; t <= 19; ++t) {
            const TSimTable& table = poksim.tables[t];
            // A table closed by a merge has handed on its players, so its old seats are not
            // counted.
            if (!table.active) continue;
            int cash = 0, left = 0;
            for (const TSimSeat& s : table.seat) {
                EXPECT_GE(s.cash, 0);
                if (s.occupied) cash += s.cash, ++left;
            }
            ASSERT_EQ(left, table.left) << "hand " << h << ", table " << t;
            ASSERT_GT(left, 0) << "a table never loses its last player";
            // The cash of the occupied seats has to equal the table's total after every hand. What
            // one player wins another has to lose, and the chips of those who go out may not
            // vanish.
            ASSERT_EQ(cash, table.total) << "hand " << h << ", table " << t;
        }
    }
    EXPECT_LT(poksim.PlayersLeft(), 160) << "players went out";
}

TEST_F(Tournament, SimFileRoundTripAndDamagedFiles) {
    // The process number in the name keeps test processes that run side by side out of each
    // other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("sim_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "sim.txt").string();
    poksim.histimage[0] = playingHistogram();
    poksim.histimage[2][40] = 1;
    ASSERT_TRUE(poksim.SaveFile(path));
    EXPECT_EQ(std::filesystem::file_size(path), 2688u);
    {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::int32_t v;
        // Reads the raw bytes, because a round trip alone would not notice a changed layout. A
        // slot takes 42 times 4, or 168 bytes, so bin 40 of slot 2 is at offset 496. Offset 164 is
        // bin 41 of slot 0, the sample count.
        std::memcpy(&v, bytes.data() + 168 * 2 + 4 * 40, 4);
        EXPECT_EQ(v, 1);
        std::memcpy(&v, bytes.data() + 164, 4);
        EXPECT_EQ(v, 5000);
    }
    // Emptied first, so the values checked below can only come from the file.
    poksim = TPokerSimulator{};
    ASSERT_TRUE(poksim.LoadFile(path));
    EXPECT_EQ(poksim.histimage[0][1], 100);
    EXPECT_EQ(poksim.histimage[2][40], 1);
    EXPECT_TRUE(errorLog.empty());

    // A missing file is not an error worth logging: the call returns false and the histograms
    // stay. A damaged file, in contrast, is logged and resets them.
    EXPECT_FALSE(poksim.LoadFile((dir / "missing.txt").string()));
    EXPECT_EQ(poksim.histimage[0][1], 100) << "a missing file changes nothing";
    EXPECT_TRUE(errorLog.empty());

    const auto damaged = [&](const std::string& bytes) {
        // The temporary stream is destroyed at the end of this statement, which writes out and
        // closes the file before LoadFile opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        // Set to a value other than zero, so that the zero afterwards shows a real reset.
        poksim.histimage[0][1] = 100;
        errorLog.clear();
        EXPECT_FALSE(poksim.LoadFile(path));
        EXPECT_EQ(errorLog.size(), 1u);
        EXPECT_EQ(poksim.histimage[0][1], 0) << "the built-in zero histograms";
    };
    // Too short, one byte too long, and the right length with every number at -1. The last one
    // shows that the contents are checked as well as the size.
    damaged(std::string(100, '\0'));
    damaged(std::string(2689, '\0'));
    damaged(std::string(2688, '\xff'));
    std::filesystem::remove_all(dir);
}

TEST_F(Tournament, AutoplayCounterLimitsAndWeights) {
    seatCount = 3;
    // A leftover score, to show that Init clears the points.
    pokc.points[2] = 9;
    pokc.Init();
    EXPECT_EQ(pokc.matches, 1);
    EXPECT_EQ(pokc.rounds, 1);
    EXPECT_EQ(pokc.matchlimit, 200);
    EXPECT_EQ(pokc.points[2], 0);
    EXPECT_FALSE(pokc.LimitReached());
    // The count starts at 1, so 198 more make 199, just below the limit of 200. The next one
    // reaches it.
    for (int i = 0; i < 198; ++i) pokc.NextMatch();
    EXPECT_FALSE(pokc.LimitReached());
    pokc.NextMatch();
    EXPECT_TRUE(pokc.LimitReached()) << "after 199 more matches";

    struct Weight {
        int street, rank;
        float value;
    };
    // The values are compared without a tolerance, so a weight that is changed even slightly in
    // the table fails here.
    for (const Weight w : {Weight{2, 9, 0.62f},
                           {3, 9, 0.58f},
                           {4, 9, 0.50f},
                           {2, 8, 1.38f},
                           {4, 8, 1.49f},
                           {3, 7, 1.16f},
                           {4, 4, 1.25f},
                           {2, 1, 0.92f},
                           {4, 13, 0.85f},
                           {3, 2, 0.99f}})
        EXPECT_EQ(pokc.weights[w.street][w.rank], w.value) << w.street << "/" << w.rank;

    pokc.AddPoints(2, 8);
    pokc.NextRound();
    EXPECT_EQ(pokc.ResultText(),
              "200 Matches, 2 Runden\n\rSpieler 1: 0 Punkte\n\rSpieler 2: 8 Punkte\n\rSpieler 3: 0 Punkte");
    pokc.ShowResult();
    ASSERT_EQ(boxTexts.size(), 1u);
    EXPECT_EQ(boxTexts[0], pokc.ResultText());
    // With no seats only the first line is left, without a line break at its end.
    seatCount = 0;
    EXPECT_EQ(pokc.ResultText(), "200 Matches, 2 Runden");
}

} // namespace
