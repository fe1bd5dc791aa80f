// Network poker on one machine without sockets: the seat rotation, the set-up applied to the
// engine, the sync marks from crafted _STATE records, the digest comparison, the turn timer,
// the start countdown and the bubbles on a manual clock, the seat marks and a lost seat.
#include "net_poker_fixture.h"

#include "net/hand_sync.h"
#include "net/net_events.h"
#include "net/net_game.h"
#include "net/poker_records.h"
#include "net/seat_rotation.h"
#include "net/turn_timer.h"

#include "engine/cards/piles.h"
#include "engine/hand/new_hand.h"
#include "engine/rules/poker_table.h"
#include "engine/services/app_services.h"
#include "engine/services/env_param.h"

namespace {

// The arguments after the seat are the readiness mark, the go flag and the digest the sender
// reports. Seat 1 alone gets a true third field in the sender part, so a record from any other
// seat never carries it.
TNetzMsg stateOf(int seat, int sync, bool go, const std::string& digest) {
    return buildSync({seat, "p" + std::to_string(seat), seat == 1, 2}, sync, go, 0, digest);
}

} // namespace

// The two rotations must undo each other for each own seat at tables of two to eight. The range
// checks matter as much as the round trip, because a rotated value is used as an index into the
// per-seat arrays.
TEST(SeatRotation, EverySeatComesBackAndTheOwnSeatIsSeatOne) {
    for (int seats = 2; seats <= 8; ++seats)
        for (int own = 1; own <= seats; ++own) {
            EXPECT_EQ(rotateToLocal(own, own, seats), 1);
            for (int x = 1; x <= seats; ++x) {
                EXPECT_EQ(rotateToNet(rotateToLocal(x, own, seats), own, seats), x) << own << "/" << seats;
                EXPECT_GE(rotateToLocal(x, own, seats), 1);
                EXPECT_LE(rotateToLocal(x, own, seats), seats);
            }
        }
    // Worked by hand: a local seat is (net - own + seats) % seats + 1. With own seat 3 of 5, net
    // seat 1 gives (1 - 3 + 5) % 5 + 1 = 4, net seat 3 gives 1 and net seat 5 gives 3.
    EXPECT_EQ(rotateToLocal(1, 3, 5), 4);
    EXPECT_EQ(rotateToLocal(3, 3, 5), 1);
    EXPECT_EQ(rotateToLocal(5, 3, 5), 3);
}

TEST_F(NetPokerTable, TheRotationFollowsTheSessionAndIsTheIdentityAlone) {
    seatCount = 5;
    // Without a session the rotation has no own seat to turn around, so a local game can call the
    // same functions and gets its seat numbers back unchanged.
    EXPECT_EQ(localSeat(4), 4) << "no session";
    // Here the arguments are whether this machine hosts, its own net seat, the number of seats and
    // the net seats held by people. The remaining seats play as computers, which the check on
    // local seat 2 below relies on.
    seatTable(false, 3, 5, {1, 3});
    EXPECT_EQ(localSeat(1), 4);
    EXPECT_EQ(netSeat(4), 1);
    fillReverseSeatOrder();
    // The order is filled for the seats in play and is zero behind them: with five seats, entry 1
    // holds 5, entry 5 holds 1 and entry 6 holds 0.
    EXPECT_EQ(reverseSeatOrder[1], 5);
    EXPECT_EQ(reverseSeatOrder[5], 1);
    EXPECT_EQ(reverseSeatOrder[6], 0);
    EXPECT_TRUE(isHumanSeat(1));  // net 3, this machine
    EXPECT_TRUE(isHumanSeat(4));  // net 1, the host
    EXPECT_FALSE(isHumanSeat(2)); // net 4, a computer
    netz->seats[5].state = SeatDisconnected;
    // The argument is a local seat while the state is kept by net seat: local 3 with own seat 3 of
    // 5 is net (3 - 1 + 3 - 1) % 5 + 1 = 5, the seat just marked as lost.
    EXPECT_TRUE(isDisconnectedSeat(3, false)); // net 5
    // A seat number beyond the table counts as disconnected, so the answer needs no range check by
    // the caller.
    EXPECT_TRUE(isDisconnectedSeat(9, false));
}

TEST_F(NetPokerTable, TheSetUpBecomesTheEnginesRules) {
    struct Case {
        // The first choice goes straight into the time limit level and the last into the chip set.
        // The fourth picks the blind interval (1 gives 100000, 2 gives 7, 6 gives 25, 7 gives 30)
        // and the fifth picks the limit: 1 split, 2 pot, 3 neither.
        std::array<int, 7> choices;
        int capital, blind, interval;
        bool split, pot;
    };
    const Case cases[] = {
        {{1, 1, 1, 1, 1, 7, 1}, 100, 2, 100000, true, false},
        {{4, 2, 2, 2, 2, 7, 2}, 200, 4, 7, false, true},
        {{7, 3, 3, 6, 3, 7, 3}, 500, 10, 25, false, false},
        {{2, 3, 3, 7, 3, 7, 3}, 500, 10, 30, false, false},
    };
    for (const Case& c : cases) {
        seatTable(true, 1, 8, {1, 4});
        netRules.choices = c.choices;
        // Set to another value first, so that the check below proves the set-up overwrites it
        // rather than finding it already right.
        envparam.deckKind = 2;
        applyNetSetup(*netz);
        EXPECT_EQ(envparam.deckKind, 1) << "the one card sheet";
        EXPECT_EQ(gs.zeitlimit, c.choices[0]);
        EXPECT_EQ(gs.startkapital, c.capital);
        EXPECT_EQ(gs.grundblind, c.blind);
        EXPECT_EQ(gs.bigblind, c.blind);
        EXPECT_EQ(gs.blindintervall, c.interval);
        EXPECT_EQ(gs.splitlimit != 0, c.split);
        EXPECT_EQ(gs.potlimit != 0, c.pot);
        // The split limit doubles the big unit: a blind of 2 gives 4. In the other rows the unit
        // is the blind itself, such as 4 under the pot limit.
        EXPECT_EQ(gs.grosseeinheit, c.split ? 2 * c.blind : c.blind);
        EXPECT_EQ(gs.chipsatz, c.choices[6]);
    }
}

// Closing seats shrinks the table, and the rotation then runs over the five seats left. A free
// seat in the middle does not shrink it: it keeps its place as an empty seat. With own net seat 3,
// net seats 3, 4, 5, 1, 2 become local seats 1 to 5.
TEST_F(NetPokerTable, FivePlayersWithSeatsSixToEightClosedPlayFiveSeatsFromEachOwnSeat) {
    seatTable(false, 3, 8, {1, 3});
    for (int s = 6; s <= 8; ++s) netz->seats[s].state = SeatClosed;
    netz->seats[2].state = SeatFree;
    netz->seats[1].name = "Hanna";
    netz->seats[3].name = "Ich";
    // The seats of the rules count from 0 while those of the session count from 1, so index 3 here
    // is net seat 4. That seat is local seat 2, where the level is looked for below.
    netRules.seats[3].level = 3; // net seat 4
    applyNetSetup(*netz);
    EXPECT_EQ(seatCount, 5);
    EXPECT_EQ(cg.spieleranz, 5);
    // Dealer and small blind both begin at net seat 1, not at local seat 1. Each machine therefore
    // starts from the same player although it numbers the seats from its own.
    EXPECT_EQ(gs.dealerwahl, 4) << "local seat of net seat 1";
    EXPECT_EQ(gs.sb, 4);
    EXPECT_EQ(cg.spibild[1].computer, scLocalHuman);
    EXPECT_EQ(cg.spibild[4].computer, scRemoteHuman);
    EXPECT_EQ(gs.spielername[4].str(), "Hanna");
    EXPECT_EQ(gs.spielername[5].str(), std::string()) << "net seat 2 is free";
    EXPECT_EQ(gs.seats[5].status, ssEmpty);
    // Computer names count the computer seats in net order, skipping people and the free seat, so
    // net seat 4 is the first and net seat 5 the second.
    EXPECT_EQ(gs.spielername[2].str(), "Computer 1") << "net seat 4";
    EXPECT_EQ(gs.spielername[3].str(), "Computer 2") << "net seat 5";
    EXPECT_EQ(gs.stufe[2].level, 3);
    EXPECT_EQ(cg.spibild[2].computer, scComputer);
    EXPECT_EQ(gs.seats[2].status, ssPlaying);

    const std::string rules = rulesStringOf(*netz);
    // The fixed part is 7 choices plus 3 characters for each of 8 seats, 7 + 24 = 31, and the game
    // name follows it. The closed seats keep their three characters, so the length does not depend
    // on how many seats play.
    EXPECT_EQ(rules.size(), 31u + netRules.gameName.size());
    EXPECT_EQ(rules.substr(7 + 3 * 5, 1), "5") << "closed seats still listed";
}

TEST_F(NetPokerTable, AReceivedRulesStringIsTakenWholeOrNotAtAll) {
    seatTable(false, 2, 8, {1, 2});
    TTableRules sent;
    sent.choices = {3, 2, 1, 4, 3, 5, 2};
    // Index 0 is net seat 1. The last field, true for index 1, is what appears as the substitute
    // flag of net seat 2 after the string has been applied.
    for (int s = 0; s < 8; ++s) sent.seats[s] = {s == 0 ? rsHost : s == 1 ? rsClient : rsComputer, 2, s == 1};
    sent.gameName = "Abendrunde";
    ASSERT_TRUE(applyRulesString(*netz, buildRulesString(sent), 1));
    EXPECT_EQ(netRules.choices, sent.choices);
    EXPECT_EQ(netz->seats[3].state, SeatComputer);
    EXPECT_TRUE(netz->seats[2].substitute);
    EXPECT_EQ(netRules.gameName, "Abendrunde");

    std::string broken = buildRulesString(sent);
    // Offset 10 is 7 + 3, the first character of net seat 2's group. The damage sits in the middle
    // of the string, with readable groups before and behind it.
    broken[10] = '9';
    // The intact string would turn seat 3 into a computer again. Freeing it first makes a partial
    // application visible: the seat must still be free after the refusal.
    netz->seats[3].state = SeatFree;
    EXPECT_FALSE(applyRulesString(*netz, broken, 1));
    EXPECT_EQ(netz->seats[3].state, SeatFree);
    EXPECT_EQ(logged("rules refused"), 1);
}

TEST_F(NetPokerTable, TheDigestNamesNetSeatsAndEveryStack) {
    seatTable(false, 2, 8, {1, 2});
    gs.spielnr = 12;
    // The engine values are local seats. With own net seat 2 of 8 they come out as 2, 1 and 3 in
    // the digest, and the 0 for a missing small blind stays 0 instead of being rotated to a real
    // seat.
    gs.akspi = 1; // net 2
    gs.d = 8;     // net 1
    gs.bb = 2;    // net 3
    gs.sb = 0;    // none yet
    // The stack tells its local seat, so the order in the digest can be read off: net seat 1 is
    // local seat 8 and puts 1008 first, net seat 8 is local seat 7 and puts 1007 last.
    for (int p = 1; p <= 8; ++p) chips[p] = 1000 + p;
    const std::string d = buildStateDigest();
    EXPECT_EQ(d, "12_2130_1008.1001.1002.1003.1004.1005.1006.1007.");
    // Three characters for the hand, five for the four seats and their underscore, and eight
    // stacks of five characters each: 3 + 5 + 40 = 48.
    EXPECT_EQ(d.size(), 48u);
    EXPECT_EQ(digestHand(d), 12);
    // A digest whose hand number is missing or not a number gives -1, which cannot be mistaken for
    // hand 0.
    EXPECT_EQ(digestHand("x_1"), -1);
    EXPECT_EQ(digestHand("_1"), -1);
}

TEST_F(NetPokerTable, TheHostComparesTheWholeDigestAndBlocksADriftedTable) {
    seatTable(true, 1, 8, {1, 2, 3});
    gs.spielnr = 4;
    for (int p = 1; p <= 8; ++p) chips[p] = 1000;
    const std::string own = buildStateDigest();
    netz->play.seats[1].digest = own;
    netz->play.seats[2].digest = own;
    std::string drifted = own;
    // The string ends with a dot, so the last digit stands one place before it: the final stack
    // turns from 1000 into 1001. One chip at the end must be enough, which a comparison of the
    // leading part would overlook.
    drifted[drifted.size() - 2] = '1'; // the last seat's stack
    netz->play.seats[3].digest = drifted;
    netz->seats[2].name = "Zwei";
    compareChecksums(*netz);
    EXPECT_EQ(logged("CHECKSUM-ERROR!!!"), 1);
    // Seat 2 agreed with the host and is told to stop as well, because one drifted machine ends
    // the game for the whole table.
    EXPECT_EQ(logged("send_msg _BLOCKMSG"), 2) << "to both clients";
    EXPECT_TRUE(netz->blocked);
    EXPECT_EQ(boxes, std::vector<int>{30});

    // The first hand is never compared; nor are equal digests.
    netz->blocked = false;
    boxes.clear();
    // Seat 3 still holds the drifted digest here, so it is the hand number 0 alone that keeps the
    // comparison quiet. Afterwards the hand is 5 and the digests are equal, which tests the other
    // reason for silence.
    gs.spielnr = 0;
    compareChecksums(*netz);
    gs.spielnr = 5;
    netz->play.seats[3].digest = own;
    compareChecksums(*netz);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(netz->blocked);
}

TEST_F(NetPokerTable, AClientToldOfADriftIsBlockedAndShowsItsMessage) {
    seatTable(false, 2, 4, {1, 2});
    // A client does not compare digests here: the host's record alone blocks it. It shows box 29,
    // where the host that found the drift shows 30.
    pokerRecord(*netz, buildBlock({1, "Host", true, 2}));
    EXPECT_TRUE(netz->blocked);
    EXPECT_EQ(boxes, std::vector<int>{29});
}

// The leader releases the hand when it is ready itself and the other machines report readiness for
// the hand in its own digest. The hand is the number in front of the first underscore; what
// follows may differ without holding up the table.
TEST_F(NetPokerTable, TheLeaderCountsOnlyReadySeatsOfTheSameHand) {
    seatTable(true, 1, 4, {1, 2, 3});
    struct Case {
        std::string own, other;
        bool sameHand;
    };
    // The pairs are chosen against shortcuts in comparing: 9 and 90 share a prefix, 10 and 1 share
    // the first digit and differ in where the underscore stands, and 100 and 1009 agree in their
    // first three digits.
    const Case cases[] = {
        {"9_1234_", "9_1111_", true},   {"9_1234_", "90_1234_", false}, {"10_1234_", "10_2_", true},
        {"10_1234_", "1_0234_", false}, {"100_1_", "1000_1_", false},   {"100_1_", "1009_1_", false},
        {"1000_1_", "1000_2_", true},
    };
    for (const Case& c : cases) {
        netz->log.clear();
        // The marks and the release are cleared for each pair, since a seat still marked ready
        // from the pair before could complete the count by itself.
        resetSyncMarks(*netz);
        netz->play.syncComplete = 0;
        netz->play.ownSync = 1;
        netz->play.seats[1].digest = c.own;
        receiveSyncState(*netz, stateOf(2, 1, false, c.other));
        // Seat 3 is ready for the leader's own hand in each case, so the outcome depends on seat 2
        // alone. When seat 2 names another hand, it is noticed on its own record and again on this
        // one, hence the two log entries expected.
        receiveSyncState(*netz, stateOf(3, 1, false, c.own));
        EXPECT_EQ(netz->play.syncComplete, c.sameHand ? 1 : 0) << c.own << " / " << c.other;
        // The literal is split because a hex escape swallows each hex digit that follows it:
        // without the break, the b and e of the next word would join the escape and it would no
        // longer be one byte.
        EXPECT_EQ(logged("\xdc"
                         "berschneidung erster Art"),
                  c.sameHand ? 0 : 2)
            << c.own << " / " << c.other;
        // Emptied so that seat 3 does not enter the next case with the digest of the previous
        // hand, which would be one more seat on a different hand.
        netz->play.seats[3].digest.clear();
    }
    // A seat that went out reports the old hand: the second kind.
    netz->log.clear();
    netz->play.seats[1].digest = "5_1_";
    // The same mismatch of hands is logged as another kind once the engine has the seat as out.
    // The host sits at net seat 1, so local and net numbers agree here.
    gs.seats[2].status = 0;
    receiveSyncState(*netz, stateOf(2, 1, false, "4_1_"));
    EXPECT_EQ(logged("\xdc"
                     "berschneidung zweiter Art"),
              1);
    // Everybody ready but the leader itself.
    netz->play.ownSync = 3;
    netz->play.syncComplete = 0;
    receiveSyncState(*netz, stateOf(2, 1, false, "5_1_"));
    receiveSyncState(*netz, stateOf(3, 1, false, "5_1_"));
    EXPECT_EQ(netz->play.syncComplete, 0);
}

// A seat that told its readiness for the hand before the leader's own wait began stays ready in
// it; a mark of the hand before does not.
TEST_F(NetPokerTable, ReadinessToldBeforeTheLeadersWaitCountsForItsHand) {
    const struct {
        const char* early; // the digest seat 2 reported ready with before the wait
        bool released;
    } cases[] = {{"8_1_", true}, {"7_1_", false}};
    for (const auto& c : cases) {
        seatTable(true, 1, 3, {1, 2, 3});
        netz->log.clear();
        netz->play.seats[1].digest = "7_1_";
        // At this moment the leader's digest still names hand 7. A report for hand 8 is ahead of
        // it and must be kept until the leader gets there; one for hand 7 must have lost its worth
        // by then.
        receiveSyncState(*netz, stateOf(2, 1, false, c.early));
        netz->play.seats[1].digest = "8_1_"; // this machine's own hand start
        // Seat 2 sends nothing more after this point. Whether the wait ends therefore depends on
        // its early report, as seat 3's record supplies the other half.
        netz->play.ownSync = 1;
        receiveSyncState(*netz, stateOf(3, 1, false, "8_1_"));
        transferSync(*netz, 1); // one cycle: no frames here
        EXPECT_EQ(logged(">out - TRANSFER syncs:1"), c.released ? 1 : 0) << c.early;
    }
}

// The continue asked for at the end of a hand hides the board and the other seats' cards until
// the next hand starts: the hand-start wait ends it, as the first hand's wait does a flag left by
// an earlier game.
TEST_F(NetPokerTable, TheHandStartEndsTheContinueOfTheHandBefore) {
    // Hand 0 stands for a flag left over from an earlier game, hand 3 for a continue asked for at
    // the end of the previous hand.
    for (const int hand : {0, 3}) {
        seatTable(true, 1, 2, {1, 2});
        gs.spielnr = hand;
        netContinueFlag = 1;
        netz->play.ownSync = 1;
        const std::string digest = std::to_string(hand) + "_1_";
        netz->play.seats[1].digest = digest;
        receiveSyncState(*netz, stateOf(2, 1, false, digest));
        transferSync(*netz, 1);
        EXPECT_EQ(netContinueFlag, 0) << hand;
    }
}

// A client is released by a record that meets four conditions together: it comes from the leader,
// carries the go flag, names the same mark as this machine's own, and arrives while this machine
// is ready. The records below break one condition at a time before the last one meets them all.
TEST_F(NetPokerTable, TheLeadersGoFlagReleasesTheOthers) {
    seatTable(false, 3, 4, {1, 3});
    netz->play.ownSync = 1;
    receiveSyncState(*netz, stateOf(1, 1, false, "3_1_"));
    EXPECT_EQ(netz->play.syncComplete, 0) << "ready, not dealt";
    receiveSyncState(*netz, stateOf(1, 0, true, "3_1_"));
    EXPECT_EQ(netz->play.syncComplete, 0) << "dealt, but reports another state than ours";
    // Turned into a client so that the next record comes from a real player at the table and is
    // turned down for not being the leader, not for its seat being unoccupied.
    netz->seats[2].state = SeatClient;
    receiveSyncState(*netz, stateOf(2, 1, true, "3_1_"));
    EXPECT_EQ(netz->play.syncComplete, 0) << "only the leader releases";
    netz->play.ownSync = 0;
    receiveSyncState(*netz, stateOf(1, 1, true, "3_1_"));
    EXPECT_EQ(netz->play.syncComplete, 0) << "this machine is not ready";
    netz->play.ownSync = 1;
    receiveSyncState(*netz, stateOf(1, 1, true, "3_1_"));
    EXPECT_EQ(netz->play.syncComplete, 1);
    EXPECT_EQ(netz->play.seats[1].syncValue, 1);
    // Nothing is asserted about this record: it must be dropped before its seat number is used on
    // the arrays of a four-seat table.
    const TNetzMsg outside = stateOf(9, 1, true, "3_1_");
    receiveSyncState(*netz, outside); // a seat beyond the table indexes nothing
}

TEST_F(NetPokerTable, TheStatusTextTellsWhetherTheHandStartMayGoOn) {
    seatTable(false, 3, 4, {1, 3});
    netz->seats[3].substitute = true;
    netz->play.ownSync = 1;
    // A search backwards from position 0 can match only at position 0, so this checks the
    // beginning of the text and leaves the rest free. The counter after "syncs:" is the part that
    // changes from 0 to 1 once the leader's go arrives.
    EXPECT_EQ(netz->BuildStatusText().rfind("[Client(E) .3] syncs:0\r\r.1(", 0), 0u) << netz->BuildStatusText();
    receiveSyncState(*netz, stateOf(1, 1, true, "3_1_"));
    EXPECT_EQ(netz->BuildStatusText().rfind("[Client(E) .3] syncs:1\r\r.1(", 0), 0u) << netz->BuildStatusText();
}

TEST_F(NetPokerTable, ADeckFromTheLeaderReplacesTheTopOfTheTalonAndABrokenOneNothing) {
    seatTable(false, 2, 4, {1, 2});
    TSpieler sent = TSpieler{};
    newDeck();
    sent = spi[spiTalon];
    // Both slots lie in the part that is sent, 25 to 52. The receiver still has the unswapped
    // deck, so these two slots can only match if the record was really applied.
    std::swap(sent.slots[52].card, sent.slots[30].card);
    const std::string text = buildRotatedDeckString(sent, 4);
    pokerRecord(*netz, buildDeck({1, "Host", true, 2}, spiTalon, text));
    for (int slot = 25; slot <= 52; ++slot) EXPECT_TRUE(spi[spiTalon].slots[slot].card.sameCard(sent.slots[slot].card));
    const TSpieler before = spi[spiTalon];
    // Cut to 40 characters, the text no longer holds the 28 cards. The comparison afterwards runs
    // over the whole talon, because a reader that stored cards until the text ran out would leave
    // a mixed deck.
    pokerRecord(*netz, buildDeck({1, "Host", true, 2}, spiTalon, text.substr(0, 40)));
    for (int slot = 1; slot <= 52; ++slot) EXPECT_EQ(spi[spiTalon].slots[slot].card, before.slots[slot].card);
    EXPECT_EQ(logged("deck refused"), 1);
}

TEST_F(NetPokerTable, LevelTwoAnnouncesFromSeventeenDownToTimeUp) {
    seatTable(true, 1, 4, {1, 2});
    gs.zeitlimit = 2;
    gs.akspi = 1;
    // A limit of 0 asks for the time of the table's level, here 15 seconds for level 2. The
    // leading machine also announces the limit to the one client at the table.
    StartTurnTimer(*netz, 0);
    EXPECT_TRUE(netz->play.turnTimerOn);
    EXPECT_EQ(netz->play.turnMs, 15000);
    EXPECT_EQ(logged("send_msg _TL"), 1) << "the limit announced to the client";
    std::vector<int> values;
    for (int ms = 0; ms <= 15200; ms += 100) {
        const int v = TurnTimerAnnouncement(*netz, true);
        // A result of -1 means there is nothing to announce, and a value repeated over several
        // steps is noted once. 100 is the signal that the time is up, so the loop stops there.
        if (v >= 0 && (values.empty() || values.back() != v)) values.push_back(v);
        if (v == 100) break;
        plat::advanceManualClock(100);
    }
    // The first value is 17 although the whole limit is 15 seconds, so it marks a stage and is not
    // the time left. From 10 down the values run without a gap.
    const std::vector<int> expected = {17, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 100};
    EXPECT_EQ(values, expected);

    const std::uint32_t start = netz->play.turnStart;
    // The clock has moved on by about 15 seconds, so a restart would show in the start time as
    // well as in the limit. A running timer must ignore a second start, or a late announcement
    // could give a player more time.
    StartTurnTimer(*netz, 4000);
    EXPECT_EQ(netz->play.turnStart, start) << "a second start changes nothing";
    EXPECT_EQ(netz->play.turnMs, 15000);
}

TEST_F(NetPokerTable, LevelSixAnnouncesSixtyFiftySevenAndTwenty) {
    seatTable(true, 1, 4, {1, 2});
    gs.zeitlimit = 6;
    gs.akspi = 1;
    StartTurnTimer(*netz, 0);
    std::vector<int> values;
    for (int ms = 0; ms <= 60200; ms += 100) {
        const int v = TurnTimerAnnouncement(*netz, true);
        if (v >= 0 && (values.empty() || values.back() != v)) values.push_back(v);
        if (v == 100) break;
        plat::advanceManualClock(100);
    }
    const std::vector<int> expected = {60, 57, 20, 17, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 100};
    EXPECT_EQ(values, expected);
    // The loop left at the time-up signal, so the share of time left is exactly 0 here.
    EXPECT_EQ(TurnTimeFraction(*netz), 0.0f);
}

TEST_F(NetPokerTable, NoLimitAZeroShortLimitAndTheOwnTurnFlag) {
    seatTable(true, 1, 4, {1, 2});
    // Level 1 means no limit, so starting the timer leaves it off.
    gs.zeitlimit = 1;
    StartTurnTimer(*netz, 0);
    EXPECT_FALSE(netz->play.turnTimerOn);
    gs.zeitlimit = 3;
    StartTurnTimer(*netz, 0);
    plat::advanceManualClock(19000);
    EXPECT_EQ(TurnTimerAnnouncement(*netz, false), -1) << "stage 0 moves only on the own turn";
    // A running timer ignores a new start, so it has to be switched off before the limit of 1 ms
    // can be given to it.
    netz->play.turnTimerOn = false;
    StartTurnTimer(*netz, 0 + 1); // a limit of 1 ms from the table
    plat::advanceManualClock(5);
    // After 5 ms of a 1 ms limit the plain share would be 1 - 5 / 1 = -4; it is held at 0. With a
    // limit of 0 the division itself has to be avoided.
    EXPECT_EQ(TurnTimeFraction(*netz), 0.0f);
    netz->play.turnMs = 0;
    EXPECT_EQ(TurnTimeFraction(*netz), 0.0f) << "a limit of 0 ms has run out";
}

TEST_F(NetPokerTable, AnnouncedLimitsWaitForTheirSeatsTurnAndTheEleventhIsDropped) {
    seatTable(false, 2, 4, {1, 2});
    gs.zeitlimit = 4;
    // Odd numbers go to net seat 3 and even ones to net seat 4, with values 51 to 61. The queue
    // takes ten, so the pair with 61 is dropped and the front is seat 3 with 51, followed by seat
    // 4 with 52.
    for (int i = 1; i <= 11; ++i) pokerRecord(*netz, buildTurnLimit({1, "Host", true, 2}, i % 2 ? 3 : 4, 50 + i));
    EXPECT_EQ(netz->play.turnLimits.size(), 10u);
    pokerRecord(*netz, buildTurnLimit({1, "Host", true, 2}, 3, 0));
    pokerRecord(*netz, buildTurnLimit({1, "Host", true, 2}, 3, 1201));
    EXPECT_EQ(netz->play.turnLimits.size(), 10u) << "limits outside 1..1200 are ignored";
    gs.zugstatus = 3;
    gs.akspi = localSeat(4); // the second pair's seat
    // Each event looks at the front pair only. The first finds seat 3, whose turn it is not, and
    // moves the pair to the end; the second finds seat 4 and starts its timer. The values are
    // tenths of a second, so 52 becomes 5200 ms.
    netEvent(*netz, 25, "");
    EXPECT_FALSE(netz->play.turnTimerOn);
    EXPECT_EQ(netz->play.turnLimits.back().second, 51) << "the first pair went to the end";
    netEvent(*netz, 25, "");
    EXPECT_TRUE(netz->play.turnTimerOn);
    EXPECT_EQ(netz->play.turnMs, 5200);
}

TEST_F(NetPokerTable, TheStartCountdownShowsSixToZeroAndTheLeaderStartsAt5500) {
    seatTable(true, 1, 4, {1, 2});
    ASSERT_TRUE(StartCountdown(*netz, 1, 5000));
    // A countdown that already runs is not restarted, and the return value tells so.
    EXPECT_FALSE(StartCountdown(*netz, 1, 3000));
    std::vector<int> shown;
    bool start = false;
    int startedAt = -1;
    // The start comes 500 ms after the announced 5000 ms, which leaves room for the 0 to be shown.
    // The bound of 6000 ms keeps the loop finite should the start never come.
    for (int ms = 0; ms <= 6000 && startedAt < 0; ms += 100) {
        const int s = CountdownStep(*netz, true, start);
        if (shown.empty() || shown.back() != s) shown.push_back(s);
        if (start) startedAt = ms;
        plat::advanceManualClock(100);
    }
    EXPECT_EQ(shown, (std::vector<int>{6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(startedAt, 5500);
    EXPECT_FALSE(netz->play.countdownOn);

    StartCountdown(*netz, 1, 5000);
    int stoppedAt = -1;
    for (int ms = 0; ms <= 9000 && stoppedAt < 0; ms += 100) {
        // A machine that does not lead never gets the start signal from its own clock. It waits
        // for the leader and gives up 3500 ms after the limit, 5000 + 3500 = 8500.
        CountdownStep(*netz, false, start);
        EXPECT_FALSE(start);
        if (!netz->play.countdownOn) stoppedAt = ms;
        plat::advanceManualClock(100);
    }
    EXPECT_EQ(stoppedAt, 8500);
    netEvent(*netz, 5, "70000");
    EXPECT_FALSE(netz->play.countdownOn) << "a countdown outside 2..60000 ms is ignored";
    netEvent(*netz, 5, "3000");
    EXPECT_TRUE(netz->play.countdownOn);
    // The value 1 is not a time but the cancel: it stops the countdown the 3000 has just started.
    netEvent(*netz, 5, "1");
    EXPECT_FALSE(netz->play.countdownOn);
}

TEST_F(NetPokerTable, LeavingInACountdownIsRefusedAndTheLeaderCancelsItEverywhere) {
    seatTable(true, 1, 4, {1, 2});
    StartCountdown(*netz, 1, 3000);
    // The question about leaving is not even asked during a countdown, as the empty list of boxes
    // shows. The leader's attempt ends the countdown, so a second attempt would find none running.
    EXPECT_FALSE(confirmLeaveNetGame(*netz));
    EXPECT_FALSE(netz->play.countdownOn);
    EXPECT_TRUE(boxes.empty());
    netz->isHost = false;
    netz->isClient = true;
    StartCountdown(*netz, 1, 3000);
    EXPECT_FALSE(confirmLeaveNetGame(*netz));
    EXPECT_TRUE(netz->play.countdownOn) << "only the leader cancels";
    netz->play.countdownOn = false;
    // This replaces the fixture's message box, so it has to note the id itself. The answer 6 is
    // the one the leave question takes as consent.
    uiServices.msgboxi = [this](int id, auto&&...) {
        boxes.push_back(id);
        return 6;
    };
    EXPECT_TRUE(confirmLeaveNetGame(*netz));
    EXPECT_EQ(boxes, std::vector<int>{31});
}

TEST_F(NetPokerTable, BubbleLinesAgeWithTimeToThirtyAndGoByActivity) {
    seatTable(true, 1, 4, {1, 2});
    for (int i = 1; i <= 6; ++i) AddChatBubbleLine(*netz, "Zeile " + std::to_string(i), 2);
    EXPECT_EQ(netz->play.seats[2].bubbleCount, 5);
    // The newest line stands first, and the sixth pushes out the oldest, so "Zeile 1" is gone. The
    // separator stands between lines and not behind the last.
    EXPECT_EQ(GetChatLines(*netz, 2), "Zeile 6\r\x8b\rZeile 5\r\x8b\rZeile 4\r\x8b\rZeile 3\r\x8b\rZeile 2");
    // Time takes a line down from 100 and stops at 30, however many seconds pass. A bubble
    // therefore stays readable while nobody acts and disappears through activity alone.
    for (int i = 0; i < 200; ++i) {
        plat::advanceManualClock(1000);
        AgeChatBubbles(*netz, 0);
    }
    EXPECT_EQ(netz->play.seats[2].bubbleAges[0], 30) << "time alone stops at 30";
    EXPECT_EQ(netz->play.seats[2].bubbleCount, 5);
    // An input costs 15: a line at 30 goes to 15 and then to 0, and at 0 it is still shown. The
    // next input takes it below 0 and removes it, while the fresh line drops from 100 to 85.
    AgeChatBubbles(*netz, 10);
    AgeChatBubbles(*netz, 10);
    EXPECT_EQ(netz->play.seats[2].bubbleCount, 5) << "two inputs take a line at 30 to 0";
    AddChatBubbleLine(*netz, "frisch", 2);
    AgeChatBubbles(*netz, 10);
    EXPECT_EQ(netz->play.seats[2].bubbleCount, 1) << "the third removes the old lines, one after the other";
    EXPECT_EQ(GetChatLines(*netz, 2), "frisch");
    EXPECT_EQ(netz->play.seats[2].bubbleAges[0], 85);

    AddChatBubbleLine(*netz, "neu", 3);
    // A hand start costs 30: 100 goes to 70, 40 and 10, and the fourth takes the line below 0,
    // which empties the bubble.
    AgeChatBubbles(*netz, 20);
    EXPECT_EQ(netz->play.seats[3].bubbleCount, 1) << "100 - 30 at one hand start";
    AgeChatBubbles(*netz, 20);
    AgeChatBubbles(*netz, 20);
    EXPECT_EQ(netz->play.seats[3].bubbleCount, 1);
    AgeChatBubbles(*netz, 20);
    EXPECT_EQ(netz->play.seats[3].bubbleCount, 0);
    netz->play.bubbleState[3] = 2;
    AddChatBubbleLine(*netz, "x", 3);
    EXPECT_EQ(netz->play.bubbleState[3], 2) << "a growing bubble keeps growing";
    // From state 3 a new line sets the bubble back to 0, unlike state 2 above, which is left alone
    // so that the growing is not interrupted. The 80 characters are cut to 64.
    netz->play.bubbleState[3] = 3;
    AddChatBubbleLine(*netz, std::string(80, 'y'), 3);
    EXPECT_EQ(netz->play.bubbleState[3], 0);
    EXPECT_EQ(netz->play.seats[3].bubbleLines[0].size(), 64u);
}

// "Weiter" on the standings of a network table: this machine asks for the next hand and says so
// with its digest; the seats' texts are emptied and the standings hidden; the turn clock stops.
TEST_F(NetPokerTable, TheStandingsContinueMakesThisMachineReadyForTheNextHand) {
    seatTable(false, 2, 3, {1, 2});
    for (int p = 1; p <= 3; ++p) chips[p] = 100 * p;
    auto text = [&](int p) -> std::string& { return captions[{ipanel.dialog, ipanel.statusLabels[p]}]; };
    // The fourth label is filled although the table has three seats, so that a loop running past
    // the seat count would be caught emptying it.
    for (int p = 1; p <= 4; ++p) text(p) = "Mitgehen";
    shownDialogs.insert(spielstanddi);
    netz->play.turnTimerOn = true;
    // A mark other than 1 beforehand, so that the 1 found below must come from the continue.
    netz->play.ownSync = 4;
    continueNetHand(*netz);
    EXPECT_EQ(netContinueFlag, 1);
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(text(p), "") << p;
    EXPECT_EQ(text(4), "Mitgehen") << "no seat beyond the table's";
    EXPECT_FALSE(shownDialogs.count(spielstanddi));
    EXPECT_FALSE(netz->play.turnTimerOn);
    EXPECT_EQ(netz->play.ownSync, 1);
    // The digest is taken at the moment of the continue. The others compare its hand number with
    // theirs, so a mark sent with an older digest would count for the wrong hand.
    EXPECT_EQ(netz->play.ownDigest, buildStateDigest());
    EXPECT_FALSE(netz->play.ownDigest.empty());
    netContinueFlag = 0;
}

// The leader the last to go on: its own continue releases the table, not the wait's next cycle.
TEST_F(NetPokerTable, TheLeadersOwnContinueReleasesAReadyTableAtOnce) {
    for (const bool othersReady : {false, true}) {
        seatTable(true, 1, 3, {1, 2, 3});
        netz->play.syncComplete = 0;
        netz->play.ownSync = 4;
        netz->play.seats[1].digest = "7_1_";
        // Seat 2 is ready in both rounds and seat 3 only in the second, so the first round shows
        // that the leader's own continue does not release a table on which one seat is still
        // missing.
        for (int s = 2; s <= 3; ++s) receiveSyncState(*netz, stateOf(s, othersReady || s == 2 ? 1 : 4, false, "7_1_"));
        EXPECT_EQ(netz->play.syncComplete, 0) << "the leader itself is not ready";
        continueNetHand(*netz);
        EXPECT_EQ(netz->play.syncComplete, othersReady ? 1 : 0);
        // Cleared between the rounds, so the second one starts without the continue of the first.
        netContinueFlag = 0;
    }
}

TEST_F(NetPokerTable, SeatMarksInTheWaitAndOnTheTurn) {
    seatTable(true, 1, 4, {1, 2, 3});
    for (int p = 1; p <= 4; ++p) chips[p] = 100;
    gs.spielnr = 2;
    netz->play.inTransfer = true;
    netContinueFlag = 1;
    netz->play.seats[2].syncValue = 1;
    netz->play.seats[3].syncValue = 3;
    struct Case {
        int seat;
        std::string mark;
    };
    // The text goes in with a recognisable content. Getting "vorher" back means the function left
    // it alone, which is different from having emptied it.
    auto markOf = [&](int seat) {
        std::string t = "vorher";
        seatStatusMark(*netz, t, seat);
        return t;
    };
    EXPECT_EQ(markOf(1), "vorher") << "the own seat shows no wait mark";
    EXPECT_EQ(markOf(2), "~");
    EXPECT_EQ(markOf(3), "\x7f");
    EXPECT_EQ(markOf(4), "vorher") << "a computer seat";
    uiServices.beta = [] { return true; };
    EXPECT_EQ(markOf(3), "\x7f (3)");
    // Being out of the game outranks the wait: seat 2 is still marked ready, yet broke chips
    // replace the ready mark, and a status of 0 replaces that text in turn.
    chips[2] = 0;
    gs.bigblind = 10;
    EXPECT_EQ(markOf(2), "f_ausgeschieden2");
    gs.seats[2].status = 0;
    EXPECT_EQ(markOf(2), "\x84");

    // The turn: the clock of the seat to act, with the share of time left.
    netz->play.inTransfer = false;
    netContinueFlag = 0;
    chips[2] = 100;
    gs.seats[2].status = 1;
    gs.akspi = 3;
    gs.zugstatus = 3;
    gs.phase = 4;
    EXPECT_EQ(markOf(3), "\x7f") << "no timer: thinking";
    netz->play.turnTimerOn = true;
    netz->play.turnStart = plat::ticks();
    netz->play.turnMs = 10000;
    plat::advanceManualClock(2500);
    // The second byte is 100 plus the percentage of time left: 2500 of 10000 ms have passed, 75
    // percent remain, so it is 175. The offset also keeps the byte away from 0, which would end a
    // C string.
    EXPECT_EQ(markOf(3), std::string("\xe1") + static_cast<char>(175));
    EXPECT_EQ(markOf(2), "vorher") << "not its turn";
    gs.akspi = 1;
    EXPECT_EQ(markOf(1), "vorher") << "the own turn shows the clock only when started by level";
    netz->play.turnTimerByLevel = true;
    EXPECT_EQ(markOf(1).substr(0, 1), "\xe1");
}

TEST_F(NetPokerTable, ALostSeatKeepsItsFirstPlaceAndItsLabelTellsIt) {
    seatTable(true, 1, 4, {1, 2, 3, 4});
    for (int p = 1; p <= 4; ++p) chips[p] = 100;
    gs.spielnr = 3;
    // A player leaving is placed one behind those still in, so with four in and nobody gone it is
    // 5. Once seat 3 is lost, three others remain and its place is 4.
    EXPECT_EQ(leaverPlace(), 5);
    EXPECT_TRUE(recordSeatLoss(*netz, 3));
    EXPECT_EQ(netz->seats[3].state, SeatDisconnected);
    placeLostSeats(*netz);
    EXPECT_EQ(netz->play.seats[3].leavePlace, 4);
    EXPECT_EQ(gs.seats[3].platz, 4);
    EXPECT_EQ((captions[{50, 63}]), "\x8d ");
    EXPECT_TRUE(shownElements.count({50, 63}));
    EXPECT_EQ(logged("DISCONNECTED: "), 1);

    // Seat 3 would now be placed better, since seat 2 has gone out in the meantime. The place it
    // already has is kept, otherwise a player could gain by losing the connection twice.
    netz->seats[3].state = SeatClient; // back, and lost again after seat 2 went out: the first place stays
    gs.seats[2].status = 0;
    recordSeatLoss(*netz, 3);
    placeLostSeats(*netz);
    EXPECT_EQ(netz->play.seats[3].leavePlace, 4);

    captions[{50, 64}] = "\x84"; // seat 4 was already out
    shownElements.insert({50, 64});
    // Seat 1 is the one player left in: seat 2 is out and seat 3 is lost, so seat 4 gets place 2.
    // Its label already said it was out and is hidden instead of announcing the loss.
    recordSeatLoss(*netz, 4);
    placeLostSeats(*netz);
    EXPECT_FALSE(shownElements.count({50, 64}));
    EXPECT_EQ(netz->play.seats[4].leavePlace, 2);

    // Neither a machine's own seat nor a number beyond the table can be recorded as lost.
    recordSeatLoss(*netz, 1); // the own seat
    recordSeatLoss(*netz, 9);
    EXPECT_EQ(netz->seats[1].state, SeatHost);
}

// Seat 4 of four, lost with seats 2 and 3 broke at their places: whether they are still in.
TEST_F(NetPokerTable, ALostSeatIsPlacedBehindEverySeatWhoseChipsAreStillInPlay) {
    struct Case {
        const char* what;
        int phase, schritt;
        std::uint8_t status; // of seats 2 and 3
        // Once the hand is over, winnings not yet moved to the stack count towards it: 0 + 40 and
        // 5 + 40 both reach the big blind of 10, so these seats stay in.
        std::int32_t won;    // their winnings of the hand
        int place;
    };
    const Case cases[] = {
        {"all-in while the hand is played", 4, 5, ssPlaying, 0, 4},
        {"posting their last chips as blinds", 2, 1, ssPlaying, 0, 4},
        {"folded with less than a big blind", 4, 5, ssFolded, 0, 2},
        {"paid out, their winnings on the way", 4, 99, ssPlaying, 40, 4},
        {"paid out, nothing won", 4, 99, ssPlaying, 0, 2},
        {"between hands", 0, 99, ssPlaying, 0, 2},
    };
    for (const Case& c : cases) {
        seatTable(true, 1, 4, {1, 2, 3, 4});
        gs.spielnr = 3;
        gs.bigblind = 10;
        chips = {{1, 100}, {2, 0}, {3, 5}, {4, 100}};
        gs.phase = static_cast<std::uint8_t>(c.phase);
        gs.schritt = c.schritt;
        for (int p : {2, 3}) {
            gs.seats[p].status = c.status;
            gs.seats[p].gewinn = c.won;
        }
        recordSeatLoss(*netz, 4);
        // A loss during the hand's set-up counts once its betting begins.
        if (netz->play.heldLosses[4]) {
            gs.phase = kPhaseStreets;
            countHeldLosses(*netz);
        }
        placeLostSeats(*netz);
        EXPECT_EQ(netz->play.seats[4].leavePlace, c.place) << c.what;
        // The first place given to a seat is kept, so without this reset the later cases would
        // report the place of the first one.
        netz->play.seats[4].leavePlace = 0;
    }
}

// The relay leader (net seat 1) lost as this machine (seat 2) stands at some point of a hand.
TEST_F(NetPokerTable, InARelayGameALossDuringAHandsSetUpCountsOnceTheSetUpIsDone) {
    struct Case {
        const char* what;
        int phase;
        // goHeard goes into the release mark of a running wait, and released says that the wait
        // has ended. The last two rows differ in released alone: after a release the set-up is due
        // and has to be run first, before any hand there is nothing to run.
        bool inTransfer, goHeard, released;
        int frames; // whole frames run before the loss counts
        bool held;  // counted only by a tick once the hand-start wait is over
    };
    const Case cases[] = {
        {"dealing", 1, false, false, true, 3, false},
        {"handing out the start capital", 2, false, false, true, 3, false},
        {"betting", 4, false, false, true, 0, false},
        {"in the wait before the leader dealt", 5, true, false, false, 0, false},
        {"the leader's deal heard in the wait", 5, true, true, false, 3, true},
        {"the wait over, the set-up not begun", 0, false, false, true, 3, false},
        {"no hand dealt yet", 0, false, false, false, 0, false},
    };
    for (const Case& c : cases) {
        seatTable(false, 2, 4, {1, 2, 3});
        netz->seats[1].state = SeatClient; // a relay server's machines are all its clients
        netServices.isRelayMode = [] { return true; };
        gs.phase = static_cast<std::uint8_t>(c.phase);
        netz->play.inTransfer = c.inTransfer;
        netz->play.syncComplete = c.goHeard ? 1 : 0;
        netz->play.handReleased = c.released;
        int frames = 0;
        bool lostDuringFrames = false;
        // Stands in for the game loop: the third frame brings the phase to 4, where the set-up is
        // over. It also watches that the seat is not marked as lost while those frames run, since
        // that would change the seats in the middle of the deal.
        netUi.wholeFrame = [&] {
            lostDuringFrames = lostDuringFrames || netz->seats[1].state == SeatDisconnected;
            if (++frames == 3) gs.phase = 4; // the set-up completes in the game's steps
        };
        EXPECT_TRUE(recordSeatLoss(*netz, 1));
        // The call reports success in each case, but when the deal was heard inside the wait the
        // seat keeps its state for now. Running frames from within the wait would not end it, so
        // the loss is left for a later tick.
        EXPECT_EQ(netz->seats[1].state, c.held ? SeatClient : SeatDisconnected) << c.what;
        if (c.held) {
            netPokerTick(*netz);
            EXPECT_EQ(netz->seats[1].state, SeatClient) << c.what << ": still in the wait";
            netz->play.inTransfer = false;
            netz->play.handReleased = true;
            gs.phase = 0;
            // The wait is over and the set-up is due, so the ticks now run its three frames and
            // then count the loss. The second tick must add no further frames, as the count of 3
            // below checks.
            netPokerTick(*netz);
            netPokerTick(*netz);
        }
        EXPECT_EQ(frames, c.frames) << c.what;
        EXPECT_FALSE(lostDuringFrames) << c.what;
        EXPECT_EQ(netz->seats[1].state, SeatDisconnected) << c.what;
        placeLostSeats(*netz);
        EXPECT_EQ(netz->play.seats[1].leavePlace, 4) << c.what << ": behind the three seats still in";
    }
}

// Seat 4 lost in a hand at whose end seat 3 goes out, heard before or after that end: either way
// seat 3 goes out behind seat 4 (its place is counted at the next hand start, where every machine
// stands at the same point), on the leading machine as it deals and on the others as its go comes.
TEST_F(NetPokerTable, ALossIsPlacedAtTheNextHandStartWhereverItWasHeard) {
    struct Case {
        const char* what;
        bool host;          // the leading machine (it deals), or a client at net seat 2 (the go releases it)
        bool heardAfterEnd; // the loss comes after seat 3 went out
    };
    const Case cases[] = {
        {"the leader, heard in the hand", true, false},
        {"the leader, heard after its end", true, true},
        {"a client, heard in the hand", false, false},
        {"a client, heard after its end", false, true},
    };
    for (const Case& c : cases) {
        seatTable(c.host, c.host ? 1 : 2, 4, {1, 2, 4});
        netz->play = TNetzPlay{};
        gs.spielnr = 3;
        gs.bigblind = 10;
        chips = {{1, 100}, {2, 100}, {3, 100}, {4, 100}};
        gs.phase = 4;
        gs.schritt = 5;
        // The engine keeps its stacks and places by local seat, the session by net seat. For the
        // client at net seat 2, net seats 4 and 3 are local seats 3 and 2.
        const int lost = localSeat(4), out = localSeat(3);
        auto handEnds = [&] {
            chips[out] = 0;
            gs.seats[out].status = ssFolded;
            gs.schritt = 99;
            // Seats 1, 2 and 4 are in at this point, so seat 3 gets place 4. That holds even when
            // seat 4 is already known as lost, because a lost seat without a place still counts as
            // in; otherwise the order of the two messages would change the result.
            const int place = leaverPlace();
            netz->play.seats[3].leavePlace = place;
            gs.seats[out].platz = place;
        };
        if (c.heardAfterEnd) handEnds();
        recordSeatLoss(*netz, 4);
        EXPECT_EQ(netz->play.seats[4].leavePlace, 0) << c.what << ": not yet placed";
        if (!c.heardAfterEnd) handEnds();
        EXPECT_EQ(netz->play.seats[3].leavePlace, 4) << c.what << ": out behind the lost seat still in";
        if (c.host) {
            netz->play.inTransfer = false;
            netUi.nestedFrame = nullptr;
            // The leader places waiting losses as it deals: seats 1 and 2 are in, so seat 4 gets
            // 3. A client does the same when the go reaches it in the other branch, and both
            // arrive at the same standings.
            transferSync(*netz, 1);
        } else {
            netz->play.ownSync = 1;
            receiveSyncState(*netz, stateOf(1, 1, true, ""));
        }
        EXPECT_EQ(netz->play.seats[4].leavePlace, 3) << c.what;
        EXPECT_EQ(gs.seats[lost].platz, 3) << c.what;
        recordSeatLoss(*netz, 4);
        placeLostSeats(*netz);
        EXPECT_EQ(netz->play.seats[4].leavePlace, 3) << c.what << ": a second loss keeps the place";
    }
}

// This machine (net seat 2) takes the lead in the hand-start wait, its leader lost: when the lost
// leader's deal had already come, the hand is dealt and it deals none of its own (the others set
// the hand up from that deal); otherwise it deals.
TEST_F(NetPokerTable, ALeaderTakenOverInTheWaitDealsOnlyWhenTheLostLeaderHadNot) {
    for (const bool heard : {true, false}) {
        seatTable(false, 2, 3, {1, 2, 3});
        netz->play = TNetzPlay{};
        netz->log.clear();
        netz->play.ownSync = 1;
        int frames = 0;
        netUi.nestedFrame = [&] {
            // The hook has to move the manual clock itself, or time would stand still inside the
            // wait. The change of leader happens in the first frame only.
            plat::advanceManualClock(100);
            if (++frames != 1) return;
            // This must come before the seats change below, as a go counts only from the seat that
            // leads at that moment. It carries this machine's own digest, so it belongs to the
            // hand being waited for.
            if (heard) receiveSyncState(*netz, stateOf(1, 1, true, netz->play.seats[2].digest));
            // The leader is lost: this machine becomes the host.
            netz->seats[1].state = SeatDisconnected;
            netz->seats[2].state = SeatHost;
            netz->isHost = true;
            netz->isClient = false;
            // The remaining player is marked ready, so the new leader has nobody left to wait for
            // and the wait can end in either case.
            netz->play.seats[3].syncValue = 1;
        };
        // Writes the talon as text, rank and suit in slot order, so that two deals can be compared
        // as a whole, including the order of the cards.
        auto talon = [] {
            std::string cards;
            for (int i = 1; i <= spi[spiTalon].anz; ++i)
                cards += std::to_string(spi[spiTalon].slots[i].card.rank) + "/" +
                         std::to_string(spi[spiTalon].slots[i].card.suit) + ",";
            return cards;
        };
        newDeck(); // the lost leader's deal
        const std::string dealt = talon();
        transferSync(*netz, 1);
        EXPECT_EQ(talon() == dealt, heard) << (heard ? "the lost leader's deal stands" : "this machine deals");
        // The hook holds references to variables of this round, so it must be gone before they
        // are, or a later frame would use dead ones.
        netUi.nestedFrame = nullptr;
    }
}

TEST_F(NetPokerTable, AConnectionErrorInAGameEndsItAndTurnTimeClosesTheResult) {
    seatTable(false, 2, 4, {1, 2, 3});
    spielstatus = 0;
    netEvent(*netz, 14, "");
    EXPECT_FALSE(netz->blocked) << "outside a game nothing happens";
    spielstatus = 1;
    netEvent(*netz, 14, "");
    EXPECT_TRUE(netz->blocked);
    EXPECT_EQ(boxes, std::vector<int>{32});
    // An error of the connection takes all other machines with it, so both other people's seats
    // are lost at once, while the own seat keeps its state and can finish the game on this
    // machine.
    EXPECT_EQ(netz->seats[1].state, SeatDisconnected);
    EXPECT_EQ(netz->seats[3].state, SeatDisconnected);
    EXPECT_EQ(netz->seats[2].state, SeatClient) << "the own seat";
    EXPECT_EQ((captions[{70, 1}]), "Ende");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], std::make_pair(70, kStandingsButton));

    // Time up between hands: the standings go on; the button shows the clock.
    clicks.clear();
    gs.schritt = 99;
    shownDialogs.insert(spielstanddi);
    // The value 100 acts as a press of the standings button, but only between hands with the
    // standings open. Any player who does not continue in time is thus carried into the next hand.
    netEvent(*netz, 26, "100");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], std::make_pair(70, kStandingsButton));
    EXPECT_EQ((captions[{70, kStandingsButton}]).substr(0, 1), "\xe1");
    EXPECT_EQ(netz->play.turnShown, 100);
    // Any other value only shows the clock; during a hand nothing is written.
    clicks.clear();
    netEvent(*netz, 26, "57");
    EXPECT_TRUE(clicks.empty());
    gs.schritt = 3;
    // The caption is removed first, so that finding no entry afterwards proves nothing was
    // written, not even an empty text.
    captions.erase({70, kStandingsButton});
    netEvent(*netz, 26, "2");
    EXPECT_FALSE(captions.count({70, kStandingsButton}));
}

TEST_F(NetPokerTable, TheHostTakesTheInputsOfEverySeatedPlayerAlsoOneLeftBelowTheBigBlind) {
    seatTable(true, 1, 3, {1, 2, 3});
    gs.bigblind = 10;
    gs.spielnr = 4;
    gs.handschritte = 3;
    // Seat 2 has less than the big blind because its blind is already in the pot. Judging by the
    // stack alone would refuse its input and leave the hand waiting for a player who cannot act.
    chips = {{1, 200}, {2, 5}, {3, 95}}; // seat 2 posted its small blind out of 10
    const auto& mayPlay = netz->callbacks().mayPlay;
    ASSERT_TRUE(mayPlay);
    EXPECT_TRUE(mayPlay(2)) << "below the big blind in its hand, it may still call all-in";
    EXPECT_TRUE(mayPlay(3));
    // What excludes a seat is its empty status, not its stack: seat 3 still has 95 chips here and
    // is refused all the same.
    gs.seats[3].status = ssEmpty; // out since an earlier hand
    EXPECT_FALSE(mayPlay(3));
    spielstatus = 0;
    EXPECT_FALSE(mayPlay(2)) << "no game runs";
}
