// Whole hands through pk_step: the first hand and later hands, folds, all-ins and run-outs,
// heads-up order, eliminations.
#include "card_text.h"
#include "hand_flow_fixture.h"

#include <set>

namespace {

using HandFlow = HandFlowTest;

// Moves chips between two seats before the blinds, so that the stacks differ.
void moveChips(int from, int to, int amount) { chipServices.queueTransfer(from, to, amount, 0, 1, 1); }

TEST_F(HandFlow, FirstHandHandsOutTheStartCapitalBeforeTheBlinds) {
    startGame({.players = 4, .capitalLine = 1, .blindLine = 2});
    EXPECT_EQ(gs.phase, 0);
    ASSERT_TRUE(runUntil([] { return gs.phase == 2; }));
    ASSERT_TRUE(runToBlinds());
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(chips(p), 100) << p;
    ASSERT_TRUE(runUntil([] { return gs.phase == 4; }));
    EXPECT_EQ(chips(gs.sb), 98);
    EXPECT_EQ(chips(gs.bb), 96);
    EXPECT_EQ(chips(kChipPlacePot), 6);
    EXPECT_EQ(gs.pot, 6);
    ASSERT_TRUE(playHand());
    EXPECT_EQ(tableMoney(), 400);
    EXPECT_EQ(gs.spielnr, 1);
    EXPECT_EQ(spi[spiTisch].anz, 5);
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(spi[p].anz, 2) << p;
    EXPECT_TRUE(boxes.empty());
}

// The bank is read after the first hand, so an unchanged value after the second proves that no
// start capital was paid out again.
TEST_F(HandFlow, LaterHandsGoStraightToTheBlinds) {
    startGame();
    ASSERT_TRUE(playHand());
    const int bank = chips(kChipPlaceBank);
    nextHand();
    frame();
    EXPECT_EQ(gs.phase, 1);
    EXPECT_EQ(gs.schritt, -1);
    ASSERT_TRUE(playHand());
    EXPECT_EQ(tableMoney(), 400);
    EXPECT_EQ(chips(kChipPlaceBank), bank);
    EXPECT_EQ(gs.spielnr, 2);
    EXPECT_EQ(gs.sb, 2) << "the small blind moves on by one seat";
}

// Seat 1 is the small blind and seat 2 the big blind, so the asking starts at seat 3. The third
// fold leaves seat 2 alone and ends the hand before its turn.
TEST_F(HandFlow, FoldAroundPreflopGivesTheBigBlindTheBlinds) {
    startGame({.players = 4});
    decide = [](int) { return fold(); };
    ASSERT_TRUE(playHand());
    EXPECT_EQ(askedSeats(), (std::vector<int>{3, 4, 1})) << "the big blind is not asked";
    // The big blind had 96 left and takes the pot of 6, which makes 102. The win of 6 checked
    // below is the whole pot, its own 4 included, so the net gain is 2.
    EXPECT_EQ(chips(gs.bb), 102);
    EXPECT_EQ(chips(gs.sb), 98);
    EXPECT_EQ(chips(kChipPlacePot), 0);
    EXPECT_EQ(spi[spiTisch].anz, 0) << "no board is dealt";
    EXPECT_TRUE(gs.seats[gs.bb].gewinner);
    EXPECT_EQ(gs.seats[gs.bb].gewinn, 6);
}

TEST_F(HandFlow, HeadsUpTheBigBlindDealsAndTheSmallBlindActsFirstOnEveryStreet) {
    startGame({.players = 2});
    for (int hand = 1; hand <= 2; ++hand) {
        // The record of asked seats runs on from hand to hand, so it is emptied to keep the
        // streets of the first hand out of the second.
        asked.clear();
        ASSERT_TRUE(playHand());
        EXPECT_EQ(gs.d, gs.bb) << hand;
        std::set<int> streets;
        for (const TAsked& a : asked) {
            // The insert succeeds only for the first question of a street; later questions on the
            // same street are skipped, as they may go to either seat.
            if (!streets.insert(a.street).second) continue;
            EXPECT_EQ(a.seat, gs.sb) << "hand " << hand << " street " << a.street;
        }
        EXPECT_EQ(streets, (std::set<int>{stPreflop, stFlop, stTurn, stRiver}));
        nextHand();
    }
}

TEST_F(HandFlow, AllInPreflopDealsTheBoardWithoutBetting) {
    startGame({.players = 3});
    // The bet equals the big blind only until someone raises, so the first seat asked goes all-in
    // and the other two call. All stacks are 100, so each call takes exactly what the seat has and
    // three questions finish the betting.
    decide = [](int) { return gs.einsatz == gs.bigblind ? allIn() : checkOrCall(); };
    ASSERT_TRUE(playHand());
    EXPECT_EQ(asked.size(), 3u);
    for (const TAsked& a : asked) EXPECT_EQ(a.street, stPreflop);
    EXPECT_EQ(spi[spiTisch].anz, 5);
    for (int p = 1; p <= 3; ++p) EXPECT_TRUE(gs.seats[p].allin) << "a call of exactly the chips is an all-in";
    EXPECT_EQ(tableMoney(), 300);
    EXPECT_TRUE(boxes.empty());
}

// Betting needs two seats that still have chips. Here one is all-in and the other has called with
// chips to spare, so the board is dealt out with no more questions although not everybody is
// all-in.
TEST_F(HandFlow, OneSeatLeftToBetAfterTheFlopSkipsTurnAndRiverBetting) {
    startGame({.players = 2});
    ASSERT_TRUE(runToBlinds());
    // Seat 1 now has 140 and seat 2 has 60. When seat 2 puts in its last chip on the flop, seat 1
    // calls and keeps 80, which is why its all-in flag must stay off.
    moveChips(2, 1, 40);
    decide = [](int seat) { return gs.strasse == stFlop && seat == 2 ? allIn() : checkOrCall(); };
    ASSERT_TRUE(playHand());
    for (const TAsked& a : asked) EXPECT_LE(a.street, stFlop);
    EXPECT_EQ(spi[spiTisch].anz, 5);
    EXPECT_FALSE(gs.seats[1].allin);
    EXPECT_EQ(tableMoney(), 200);
}

TEST_F(HandFlow, RaiseAndCallOfExactlyTheRemainingChipsAreAllIns) {
    startGame({.players = 2});
    // Seat 1 is the small blind with 98 chips left: a raise of 96 over the 2 it owes.
    decide = [](int seat) { return seat == 1 ? raiseBy(96) : checkOrCall(); };
    ASSERT_TRUE(runUntil([this] { return asked.size() == 2; }));
    // Seat 2 posted 4 and has 96 left. Seat 1's total is 2 + 2 + 96 = 100, so seat 2 owes 100 - 4
    // = 96, exactly its stack.
    EXPECT_EQ(asked[1].toCall, asked[1].chips);
    EXPECT_EQ(gs.seats[1].anzeige, sdAllIn);
    EXPECT_TRUE(gs.seats[1].allin);
    ASSERT_TRUE(playHand());
    EXPECT_TRUE(gs.seats[2].allin);
    EXPECT_EQ(gs.seats[1].impot + gs.seats[2].impot, 200);
    EXPECT_TRUE(boxes.empty());
}

// Each seat is asked once and answers with more than it can pay; the stake must stop at its chips.
// Seat 3 puts in its 40, seat 1 its 160, and seat 2, which owes 160 - 4 = 156 with 96 left, ends
// at a stake of 100.
TEST_F(HandFlow, RaiseOrCallBeyondTheChipsIsAnAllInOfExactlyTheChips) {
    startGame({.players = 3});
    ASSERT_TRUE(runToBlinds());
    moveChips(3, 1, 60); // seat 1: 160, seat 3: 40
    decide = [](int seat) {
        if (seat == 3) return raiseBy(1000);
        if (seat == 1) return raiseBy(500);
        return checkOrCall(); // seat 2 owes more than it has
    };
    ASSERT_TRUE(playHand());
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(gs.seats[1].impot, 160);
    EXPECT_EQ(gs.seats[2].impot, 100);
    EXPECT_EQ(gs.seats[3].impot, 40);
    for (int p = 1; p <= 3; ++p) EXPECT_TRUE(gs.seats[p].allin) << p;
    EXPECT_EQ(tableMoney(), 300);
    EXPECT_TRUE(boxes.empty()) << "no seat paid chips it did not have";
}

TEST_F(HandFlow, RaiseBelowTheMinimumIsRefusedWithMessage18AndAskedAgain) {
    startGame({.players = 3});
    int answers = 0;
    // The counter goes up only when seat 3 is asked, because the seat is tested first. Its first
    // answer is therefore the raise of 1 and its second a call.
    decide = [&answers](int seat) { return seat == 3 && answers++ == 0 ? raiseBy(1) : checkOrCall(); };
    ASSERT_TRUE(runUntil([this] { return asked.size() == 3; }));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].id, msgRaiseTooSmall);
    EXPECT_EQ(boxes[0].p1, "1");
    EXPECT_EQ(boxes[0].p2, "4");
    EXPECT_EQ((std::vector<int>{asked[0].seat, asked[1].seat, asked[2].seat}), (std::vector<int>{3, 3, 1}));
    EXPECT_EQ(asked[1].minRaise, 4);
    // Seat 1 has posted 2 and the bet is still 4, so it owes 2. Had the refused raise of 1 been
    // applied, it would owe 3.
    EXPECT_EQ(asked[2].toCall, 2) << "seat 3 called; nothing was raised";
}

TEST_F(HandFlow, RepeatedlyRefusedDecisionsFoldTheSeat) {
    startGame({.players = 3});
    // 77 is not a decision the engine accepts. Seat 3 gives it every time, so the third refusal
    // folds the seat and the fourth question goes to seat 1. Unlike a raise that is too small,
    // this shows no message.
    decide = [](int seat) { return seat == 3 ? TScripted{77} : checkOrCall(); };
    ASSERT_TRUE(runUntil([this] { return asked.size() == 4; }));
    EXPECT_EQ((std::vector<int>{asked[0].seat, asked[1].seat, asked[2].seat, asked[3].seat}),
              (std::vector<int>{3, 3, 3, 1}));
    EXPECT_EQ(gs.seats[3].status, ssFolded);
    EXPECT_TRUE(boxes.empty());
}

// Each answer is refused without a trace: the same seat is asked again, the pot still holds only
// the blinds of 6, and seat 3 has paid nothing. Seat 3 owes 4, so it may not check, and both the
// raise of 50 and the all-in of 100 go beyond a pot of 6.
TEST_F(HandFlow, DecisionsTheSeatMayNotTakeAreNeverApplied) {
    struct Case {
        const char* what;
        TScripted answer;
    };
    const Case cases[] = {
        {"a check while owing", {paCheck}},
        {"an unknown code", {77, 10}},
        {"an all-in beyond the pot limit", allIn()},
        {"a raise beyond the pot limit", raiseBy(50)},
    };
    for (const Case& k : cases) {
        // gtest has already run SetUp once and runs TearDown once more after the test, so both get
        // called twice in a row here. The lists of questions and messages belong to the fixture
        // object and are emptied by hand for each case.
        SetUp();
        asked.clear();
        boxes.clear();
        startGame({.players = 3, .limitLine = 2});
        bool first = true;
        decide = [&](int) {
            // Only the first question gets the forbidden answer. The fold that follows is legal
            // and lets the hand go on.
            const TScripted d = first ? k.answer : fold();
            first = false;
            return d;
        };
        ASSERT_TRUE(runUntil([this] { return asked.size() == 2; })) << k.what;
        EXPECT_EQ(asked[1].seat, asked[0].seat) << k.what;
        EXPECT_EQ(asked[1].pot, 6) << k.what;
        EXPECT_EQ(gs.seats[3].impot, 0) << k.what;
        EXPECT_TRUE(boxes.empty()) << k.what;
        TearDown();
    }
}

TEST_F(HandFlow, MinimumRaiseDoesNotGrowAfterAnAllInRaise) {
    startGame({.players = 3});
    decide = [](int seat) {
        if (seat == 3) return raiseBy(10);
        if (seat == 1) return allIn();
        return fold();
    };
    ASSERT_TRUE(runUntil([this] { return asked.size() == 3; }));
    EXPECT_EQ(asked[2].seat, 2);
    EXPECT_EQ(asked[2].minRaise, 10) << "an all-in over a raise of 10 keeps the minimum raise at 10";
    // Seat 3 raised to 4 + 10 = 14 and seat 1 went all-in for 100 in total. Seat 2 has posted 4
    // and owes 96. The all-in went 86 over the bet, yet the minimum raise stays at 10.
    EXPECT_EQ(asked[2].toCall, 96);
}

TEST_F(HandFlow, PlayersBustingInTheSameHandShareTheirPlace) {
    startGame({.players = 4});
    ASSERT_TRUE(runToDeal());
    // The cards are rigged in dealing order, which begins with the seat after the dealer. The list
    // below starts with seat 1 only because seat 4 deals.
    ASSERT_EQ(gs.d, 4);
    rigDeck({c(rkAce, suSpades), c(rkAce, suDiamonds),   // seat 1
             c(rkSeven, suClubs), c(rkTwo, suDiamonds),  // seat 2
             c(rkEight, suHearts), c(rkThree, suSpades), // seat 3
             c(rkNine, suClubs), c(rkFour, suHearts),    // seat 4
             c(rkKing, suClubs), c(rkQueen, suDiamonds), c(rkFive, suHearts), c(rkJack, suSpades), c(rkSix, suClubs)});
    // Seat 3 goes all-in, seat 4 folds without having paid, and seats 1 and 2 call. Seat 1's pair
    // of Aces beats the King-high hands of seats 2 and 3, so it collects 3 x 100 = 300.
    decide = [](int seat) { return seat == 4 ? fold() : seat == 3 ? allIn() : checkOrCall(); };
    ASSERT_TRUE(playHand());
    EXPECT_EQ(chips(1), 300);
    // The places are read after the step to the next hand. Two of four players are left, so both
    // losers get place 3, and seat 4, still in the game, has place 0.
    nextHand();
    for (int p : {2, 3}) {
        EXPECT_EQ(gs.seats[p].status, ssEmpty) << p;
        EXPECT_EQ(gs.seats[p].platz, 3) << p;
        EXPECT_EQ(gs.seats[p].raushand, 1) << p;
    }
    EXPECT_EQ(gs.seats[4].platz, 0);
}

// Sixty fixed seeds give the same draws on every run and reach each of seats 2 to 6 at least once,
// while seat 1, the human's, must not turn up.
TEST_F(HandFlow, NewGameDrawsTheStartSeatAmongTheComputerSeats) {
    std::set<int> seats;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        resetEngineGlobals();
        plat::randomize(seed);
        startGame({.players = 6});
        seats.insert(gs.startsitz);
    }
    EXPECT_EQ(seats, (std::set<int>{2, 3, 4, 5, 6}));
}

TEST_F(HandFlow, NewGameResetsAccountsAndABlockedTableWaits) {
    // A leftover balance shows that a new game sets the account afresh: adding to it would give
    // 157 and not 150.
    gs.konto[2] = 7;
    startGame({.players = 3});
    EXPECT_EQ(gs.spielnr, 0);
    EXPECT_EQ(gs.konto[2], 150);
    EXPECT_EQ(cg.spibild[1].computer, scLocalHuman);
    EXPECT_EQ(cg.spibild[3].computer, scComputer);
    netServices.blocked = [] { return true; };
    cg.NewGame(kPokerKind, 0);
    EXPECT_EQ(gs.phase, 5);
    EXPECT_EQ(gs.schritt, 0);
}

TEST_F(HandFlow, OversizedRaiseFromOutsideIsHeldInSixteenBitsAndPlaysAsAllIn) {
    startGame({.players = 3});
    decide = [](int seat) { return seat == 3 ? raiseBy(70000) : fold(); };
    ASSERT_TRUE(runUntil([] { return gs.seats[3].allin != 0; }));
    // 70000 does not fit into sixteen bits and is held at the largest value, 32767. Cutting off
    // the upper bits would give 70000 - 65536 = 4464, which also exceeds the 100 chips, so the
    // all-in alone would not show the difference.
    EXPECT_EQ(gs.res_i, 32767);
    EXPECT_EQ(gs.seats[3].impot, 100);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(HandFlow, OnlyButtonAndChipStackDecisionsCountInPoker) {
    struct Case {
        std::uint8_t kind;
        bool accepted;
    };
    for (const Case& k : {Case{0, false}, Case{2, true}, Case{3, false}, Case{6, true}}) {
        // An accepted decision sets wartet to 0, so the waiting state is built anew for each kind;
        // otherwise a refused kind after an accepted one would look accepted.
        gs.akspi = 2;
        gs.wartet = 2;
        gs.kartenwahl = 0;
        gs.entscheidungoffen = 0;
        cg.SubmitDecision(k.kind, 8, paRaise, 0);
        EXPECT_EQ(gs.wartet == 0, k.accepted) << int(k.kind);
    }
}

} // namespace
