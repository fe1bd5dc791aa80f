/*
 * Checks the seat rules: who counts as playing, seated, absent or bust, when a betting street is
 * over, and which seat comes next. The rules take few arguments and read the global game state, so
 * a test first calls table() to make the seats active players and then overwrites single fields
 * before it asks. Network and interface answers come from callbacks in netServices and uiServices,
 * which a test replaces in the same way. Calling table() after the overwrites would undo those
 * made to status and chips.
 */
#include "engine/rules/seat_rules.h"
#include "recording_services.h"

#include <gtest/gtest.h>

#include <set>

class SeatRulesTest : public EngineTest {
protected:
    // n seats, all playing with 100 chips; the big blind 4; the first hand has begun.
    void table(int n) {
        seatCount = n;
        cg.spieleranz = n;
        gs.richtung = 1;
        gs.bigblind = 4;
        gs.spielnr = 1;
        // Only status and chips are set per seat. A test that calls table() repeatedly must clear
        // the other seat fields itself, as StreetEnd does.
        for (int p = 1; p <= n; ++p) {
            gs.seats[p].status = ssPlaying;
            chips[p] = 100;
        }
    }
    void networkGame(std::set<int> disconnectedSeats) {
        netServices.isHost = [] { return true; };
        // The set is captured by value because the callback runs after networkGame() has returned.
        // An empty set gives a network table with everybody connected.
        netServices.isDisconnectedSeat = [disconnectedSeats](int seat, bool) {
            return disconnectedSeats.count(seat) > 0;
        };
    }
    TPokerSeat& seat(int p) { return gs.seats[p]; }
};

TEST_F(SeatRulesTest, PredicatesAndCounts) {
    table(6);
    seat(2).status = ssFolded;
    seat(3).status = ssEmpty;
    seat(4).allin = 1;
    seat(5).erhoehungen = 2;
    seat(6).erhoehungen = 1;
    seat(6).raus = 1;
    seat(1).imspiel = 1;
    EXPECT_TRUE(pk_isPlaying(1));
    EXPECT_FALSE(pk_isPlaying(2));
    EXPECT_TRUE(pk_isSeated(2));
    EXPECT_FALSE(pk_isSeated(3));
    EXPECT_FALSE(pk_isSeated(7)); // beyond seatCount
    EXPECT_FALSE(pk_isSeated(0));
    EXPECT_EQ(pk_countPlaying(), 4);
    EXPECT_EQ(pk_countInHand(), 1);
    EXPECT_EQ(pk_countAllIn(), 1);
    // The argument is the seat to leave out, and seats are counted, not raises: without seat 5
    // only seat 6 is left, while 0 leaves nobody out and gives 2.
    EXPECT_EQ(pk_countOthersWhoRaised(5), 1);
    EXPECT_EQ(pk_countOthersWhoRaised(0), 2);
    EXPECT_EQ(pk_countSeated(false), 5);
    EXPECT_EQ(pk_countSeatedNotOut(), 4);
    EXPECT_EQ(pk_countAbsentSeats(), 0); // only network games have absent seats
    EXPECT_FALSE(pk_othersAllIn(1));
    seat(5).allin = seat(6).allin = 1;
    // Seats 4, 5 and 6 are now all-in; the folded seat 2 and the empty seat 3 do not matter. With
    // 0 seat 1 is tested too, and it is not all-in.
    EXPECT_TRUE(pk_othersAllIn(1));
    EXPECT_FALSE(pk_othersAllIn(0));
}

TEST_F(SeatRulesTest, NetworkGamesCountDisconnectedSeatsAsNotSeated) {
    table(4);
    networkGame({1, 3});
    EXPECT_TRUE(pk_isNetworkGame());
    EXPECT_FALSE(pk_isSeated(3));
    EXPECT_EQ(pk_countSeated(true), 2);
    EXPECT_EQ(pk_countSeatedB(false), 3); // seat 1 counts without the disconnection test
    EXPECT_EQ(pk_countAbsentSeats(), 2);
    EXPECT_TRUE(pk_isBust(3)); // a lost player is bust whatever its chips
    EXPECT_FALSE(pk_isBust(2));

    // Removes the host role set above, so that the lost connection is tested alone: it makes a
    // session but not a network game.
    installNullServices();
    netServices.lostConnection = [] { return true; };
    EXPECT_FALSE(pk_isNetworkGame());
    EXPECT_TRUE(pk_isNetworkSession());
}

TEST_F(SeatRulesTest, NobodyIsBustBeforeTheFirstHand) {
    table(3);
    chips[2] = 3; // below the big blind
    gs.spielnr = 0;
    gs.handschritte = 1;
    EXPECT_FALSE(pk_isBust(2));
    gs.handschritte = 2;
    EXPECT_TRUE(pk_isBust(2));
    // Back to 0, so that spielnr alone has to switch the bust test on.
    gs.handschritte = 0;
    gs.spielnr = 1;
    EXPECT_TRUE(pk_isBust(2));
    EXPECT_FALSE(pk_isBust(1));
}

TEST_F(SeatRulesTest, StreetEnd) {
    struct SeatState {
        std::uint8_t status, anzeige, allin;
        std::int32_t impot;
    };
    struct Case {
        const char* name;
        std::vector<SeatState> seats;
        // Expected results of pk_fewActors(false), pk_fewActors(true) and pk_roundComplete(). In
        // these cases the first is true when at most one seat can still bet, the second when no
        // seat still has to act. A matched stake is not enough for the second: a seat showing
        // sdBlindPaid or sdNoAction has yet to act.
        bool fewActors, fewOwing, complete;
    };
    const std::uint8_t P = ssPlaying, F = ssFolded;
    const Case cases[] = {
        {"all but one folded", {{F, sdFolded, 0, 2}, {F, sdFolded, 0, 4}, {P, sdBlindPaid, 0, 4}}, true, false, false},
        {"matched, the rest all-in",
         {{P, sdCalled, 0, 20}, {P, sdAllIn, 1, 10}, {P, sdAllIn, 1, 20}},
         true,
         true,
         true},
        {"big blind's option pre-flop",
         {{P, sdCalled, 0, 4}, {P, sdCalled, 0, 4}, {P, sdBlindPaid, 0, 4}},
         false,
         false,
         false},
        {"big blind checked", {{P, sdCalled, 0, 4}, {P, sdCalled, 0, 4}, {P, sdChecked, 0, 4}}, false, true, true},
        {"a raise to answer", {{P, sdRaised, 0, 12}, {P, sdCalled, 0, 4}, {P, sdCalled, 0, 12}}, false, false, false},
        {"new street, nobody acted",
         {{P, sdNoAction, 0, 0}, {P, sdNoAction, 0, 0}, {F, sdFolded, 0, 0}},
         false,
         false,
         false},
        {"an all-in below the stake owes nothing",
         {{P, sdAllIn, 1, 2}, {P, sdChecked, 0, 12}, {P, sdCalled, 0, 12}},
         false,
         true,
         true},
    };
    for (const Case& c : cases) {
        table(3);
        gs.wettrunde = 1;
        gs.einsatz = 0;
        for (int p = 1; p <= 3; ++p) {
            const SeatState& s = c.seats[p - 1];
            // Clears what the previous case left in the seat, since table() does not.
            seat(p) = {};
            seat(p).status = s.status;
            seat(p).anzeige = s.anzeige;
            seat(p).allin = s.allin;
            seat(p).impot = s.impot;
            // The stake to match is the highest impot: 12 in the raise case, so the caller with 4
            // still owes 8.
            gs.einsatz = std::max(gs.einsatz, s.impot);
        }
        EXPECT_EQ(pk_fewActors(false), c.fewActors) << c.name;
        EXPECT_EQ(pk_fewActors(true), c.fewOwing) << c.name;
        EXPECT_EQ(pk_roundComplete(), c.complete) << c.name;
        gs.wettrunde = 0;
        EXPECT_TRUE(pk_roundComplete()) << c.name; // no betting street runs
    }
}

TEST_F(SeatRulesTest, NextSeatWrapsSkipsAndFollowsTheDirection) {
    table(5);
    seat(3).status = ssEmpty;
    seat(4).status = ssFolded;
    // In this phase the walk looks at the seat status even when its last argument is false; the
    // checks after the loop show the difference.
    gs.phase = 4;
    struct Case {
        int akspi, richtung, n;
        bool skipFolded;
        int next, previous;
    };
    const Case cases[] = {
        {5, 1, 1, false, 1, 4},  // from the last seat to seat 1; back: 4 is folded but seated
        {2, 1, 1, false, 4, 1},  // 3 is empty
        {2, 1, 1, true, 5, 1},   // 4 folded too
        {1, -1, 1, false, 5, 2}, // descending
        {1, 1, 2, true, 5, 2},   // the second qualifying seat
        {2, -1, 1, true, 1, 5},
    };
    for (const Case& c : cases) {
        gs.akspi = c.akspi;
        gs.richtung = c.richtung;
        EXPECT_EQ(pk_nextSeat(c.n, c.skipFolded, false), c.next) << c.akspi << "," << c.richtung;
        EXPECT_EQ(pk_previousSeat(c.n, c.skipFolded, false), c.previous) << c.akspi << "," << c.richtung;
        // Both walks start from akspi but must leave it unchanged; pk_setNextActor() below does
        // move it.
        EXPECT_EQ(gs.akspi, c.akspi);
    }
    // Outside phase 4 and without the status test every seat counts.
    gs.phase = 1;
    gs.akspi = 2;
    // The last case left the direction at -1.
    gs.richtung = 1;
    EXPECT_EQ(pk_nextSeat(1, true, false), 3);
    EXPECT_EQ(pk_nextSeat(1, true, true), 5);
    pk_setNextActor();
    EXPECT_EQ(gs.akspi, 3);
}

TEST_F(SeatRulesTest, SeatWalksEndWhenNoSeatQualifies) {
    table(4);
    gs.phase = 4;
    gs.akspi = 2;
    for (int p = 1; p <= 4; ++p) seat(p).allin = 1;
    // Everybody all-in: an all-in seat qualifies then.
    EXPECT_EQ(pk_nextSeat(1, true, false), 3);
    for (int p = 1; p <= 4; ++p) seat(p).status = ssFolded;
    // With no seat to find, the walk gives back the seat it started from, whatever number of seats
    // is asked for.
    EXPECT_EQ(pk_nextSeat(1, true, false), 2);
    EXPECT_EQ(pk_nextSeat(3, true, true), 2);
    for (int p = 1; p <= 4; ++p) seat(p).status = ssEmpty;
    EXPECT_EQ(pk_previousSeat(1, false, true), 2);
    // A network table with nobody seated ends the walk at the next seat.
    networkGame({});
    EXPECT_EQ(pk_nextSeat(1, false, false), 3);
}

TEST_F(SeatRulesTest, PlayersBustingInOneHandShareTheirPlace) {
    table(6);
    seat(6).status = ssEmpty; // out before
    seat(6).platz = 6;
    chips[6] = 0;
    chips[2] = 0;
    chips[5] = 3;
    gs.spielnr = 12;
    pk_recordEliminations(true);
    // Five players were left and two bust, so three remain and both share place 4. The call with
    // true stores the place but leaves the seat occupied, and the second call must still arrive at
    // the same place.
    EXPECT_EQ(seat(2).platz, 4);
    EXPECT_EQ(seat(2).status, ssPlaying); // kept
    pk_recordEliminations(false);
    for (int p : {2, 5}) {
        EXPECT_EQ(seat(p).platz, 4);
        EXPECT_EQ(seat(p).status, ssEmpty);
        EXPECT_EQ(seat(p).raushand, 12);
    }
    // A seat that was already empty keeps its earlier place, although its chips are 0 as well.
    EXPECT_EQ(seat(6).platz, 6);
    EXPECT_EQ(seat(1).platz, 0);
}

TEST_F(SeatRulesTest, SpeedAndFastModeAfterTheHumanFolded) {
    // A tempo outside 1 to 3 falls back to the factor 1.0.
    const std::pair<int, double> speeds[] = {{1, 1.0}, {2, 1.7}, {3, 2.8}, {0, 1.0}, {7, 1.0}};
    for (auto [tempo, factor] : speeds) {
        gs.tempo = tempo;
        EXPECT_EQ(pk_speedFactor(), factor);
    }
    table(3);
    EXPECT_FALSE(pk_fastAfterFold());
    envparam.animSpeed = 6;
    EXPECT_FALSE(pk_fastAfterFold());
    uiServices.beta = [] { return true; };
    EXPECT_TRUE(pk_fastAfterFold());
    // Switched off again, so that the fold of seat 1 is the only reason left for the fast mode.
    uiServices.beta = [] { return false; };
    seat(1).status = ssFolded;
    EXPECT_TRUE(pk_fastAfterFold());
}

TEST_F(SeatRulesTest, DebugTrail) {
    pk_addDebugTrail("");
    pk_addDebugTrail("<1>setsum=0");
    pk_addDebugTrail("low");
    EXPECT_EQ(debugTrail, ",<1>setsum=0,low");
    pk_addDebugTrail("");
    EXPECT_EQ(debugTrail, "");
}
