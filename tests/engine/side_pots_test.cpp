// The settlement of the pot: main pot, side pots, ties, rounding and the pot text.
#include "card_text.h"
#include "engine/rules/showdown.h"
#include "pile_fixtures.h"
#include "recording_services.h"

#include <vector>

namespace {

// A board on which pairs in the hand decide: the Aces beat the Kings beat no pair.
const std::vector<TCardTyp> kPlainBoard = {c(rkTwo, suClubs), c(rkSeven, suDiamonds), c(rkNine, suHearts),
                                           c(rkJack, suSpades), c(rkKing, suDiamonds)};
// Pair of Aces on the plain board, completed by King, Jack and Nine.
const std::vector<TCardTyp> kAces = {c(rkAce, suSpades), c(rkAce, suDiamonds)};
// Pairs the King of the plain board.
const std::vector<TCardTyp> kKings = {c(rkKing, suSpades), c(rkQueen, suClubs)};
const std::vector<TCardTyp> kNothing = {c(rkEight, suClubs), c(rkThree, suDiamonds)};
// A broadway straight on the board: every hand without a flush plays it and ties.
const std::vector<TCardTyp> kStraightBoard = {c(rkAce, suClubs), c(rkKing, suDiamonds), c(rkQueen, suHearts),
                                              c(rkJack, suSpades), c(rkTen, suClubs)};

// One seat as a case describes it. Folded seats get a hand too, often the best one, to show that
// it wins nothing.
struct TSeatSetUp {
    std::uint8_t status;
    int stake;
    std::vector<TCardTyp> hand;
};

class SidePots : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pokerCardOrder();
        gs.chipsatz = 3; // dollars: 10 $ per chip unit
        // Returns the key in angle brackets, so that the expected text does not depend on a
        // translation.
        uiServices.frag = [](const std::string& key) { return "<" + key + ">"; };
    }

    void table(const std::vector<TSeatSetUp>& seats, const std::vector<TCardTyp>& board) {
        seatCount = cg.spieleranz = static_cast<int>(seats.size());
        gs.pot = 0;
        for (int p = 1; p <= seatCount; ++p) {
            const TSeatSetUp& s = seats[static_cast<std::size_t>(p - 1)];
            gs.seats[p].status = s.status;
            gs.seats[p].impot = s.stake;
            // The pot is the sum of the stakes, so the two agree unless a test changes gs.pot
            // afterwards.
            gs.pot += s.stake;
            fillPile(spi[p], p, s.hand);
            gs.spielername[p] = std::string(1, static_cast<char>('A' + p - 1));
            chips[p] = 100;
        }
        fillPile(spi[spiTisch], spiTisch, board);
    }

    // Amounts by seat, with returned stakes included; a folded seat can therefore have more than
    // 0.
    static std::vector<int> winnings() {
        std::vector<int> w;
        for (int p = 1; p <= seatCount; ++p) w.push_back(gs.seats[p].gewinn);
        return w;
    }
    // The pass in which a seat first won, or 0 if it won none. A seat that goes on to win side
    // pots keeps its first number, and a returned stake does not count as a win.
    static std::vector<int> passes() {
        std::vector<int> w;
        for (int p = 1; p <= seatCount; ++p) w.push_back(gs.seats[p].gewinnrunde);
        return w;
    }
};

TEST_F(SidePots, SettlementTable) {
    struct Case {
        const char* what;
        std::vector<TSeatSetUp> seats;
        const std::vector<TCardTyp>* board;
        std::vector<int> won;
        std::vector<int> pass;
    };
    // Each pass takes from every seat up to the smallest stake among those still able to win. For
    // stakes of 20, 100 and 100 the first pot is 3 * 20 = 60 and the second 2 * 80 = 160. In the
    // uneven tie the first pot is 3 * 94 + 24 = 306, or 102 for each winner; the next is 2 * 1192,
    // which brings both remaining seats to 1294; the last 254 go back to the seat with 1540,
    // making 1548.
    const Case cases[] = {
        {"a pot of 101 shared by two: the remainder to the later seat",
         {{ssPlaying, 50, kNothing}, {ssPlaying, 50, kNothing}, {ssFolded, 1, kAces}},
         &kStraightBoard,
         {50, 51, 0},
         {1, 1, 0}},
        {"a short all-in winner takes the main pot only",
         {{ssPlaying, 20, kAces}, {ssPlaying, 100, kKings}, {ssPlaying, 100, kNothing}},
         &kPlainBoard,
         {60, 160, 0},
         {1, 2, 0}},
        {"an uncalled raise comes back to the raiser",
         {{ssPlaying, 100, kKings}, {ssPlaying, 30, kAces}, {ssFolded, 10, kNothing}},
         &kPlainBoard,
         {70, 70, 0},
         {2, 1, 0}},
        {"a folded big stake pays into every pot up to the winners' stakes",
         {{ssFolded, 50, kAces}, {ssPlaying, 30, kKings}, {ssPlaying, 100, kNothing}},
         &kPlainBoard,
         {0, 90, 90},
         {0, 1, 2}},
        {"a three-way tie shares every stake evenly",
         {{ssPlaying, 40, kNothing}, {ssPlaying, 40, kKings}, {ssPlaying, 40, kAces}, {ssFolded, 10, kNothing}},
         &kStraightBoard,
         {43, 43, 44, 0},
         {1, 1, 1, 0}},
        {"a three-way tie of uneven stakes whose smallest does not divide by three",
         {{ssPlaying, 94, kNothing}, {ssPlaying, 1540, kKings}, {ssFolded, 24, kNothing}, {ssPlaying, 1286, kAces}},
         &kStraightBoard,
         {102, 1548, 0, 1294},
         {1, 1, 0, 1}},
        {"an all-in winner takes the main pot; the folded seats above it get their excess back",
         {{ssFolded, 20, kKings},
          {ssFolded, 20, kKings},
          {ssFolded, 0, kKings},
          {ssFolded, 0, kKings},
          {ssFolded, 20, kKings},
          {ssFolded, 0, kKings},
          {ssPlaying, 17, kAces},
          {ssPlaying, 10, kNothing}},
         &kPlainBoard,
         {3, 3, 0, 0, 3, 0, 78, 0},
         {0, 0, 0, 0, 0, 0, 1, 0}},
        {"the odd chip of a tie goes to the last winner, not to a refunded seat after it",
         {{ssPlaying, 107, kNothing}, {ssPlaying, 107, kNothing}, {ssFolded, 143, kAces}},
         &kStraightBoard,
         {160, 161, 36},
         {1, 1, 0}},
        {"the odd chip of a tie goes to the last winner after a refunded seat",
         {{ssFolded, 143, kAces}, {ssPlaying, 107, kNothing}, {ssPlaying, 107, kNothing}},
         &kStraightBoard,
         {36, 160, 161},
         {0, 1, 1}},
    };
    for (const Case& k : cases) {
        table(k.seats, *k.board);
        // Emptied for each case, so that a message is blamed on the case that caused it.
        messages.clear();
        EXPECT_TRUE(pk_splitPots(true)) << k.what;
        // table() leaves gewinn and gewinnrunde alone, so the settlement has to overwrite the
        // results of the case before.
        EXPECT_EQ(winnings(), k.won) << k.what;
        EXPECT_EQ(passes(), k.pass) << k.what;
        EXPECT_TRUE(messages.empty()) << k.what;
    }
}

TEST_F(SidePots, PotTextNamesMainAndSidePotWinnersAndWhoIsOut) {
    table({{ssPlaying, 20, kAces}, {ssPlaying, 100, kKings}, {ssPlaying, 100, kNothing}}, kPlainBoard);
    // table() does not set the big blind, and the text needs it: seat 3 counts as out because its
    // 2 chips are below 4.
    gs.bigblind = 4;
    chips[1] = 0;
    chips[3] = 2;
    ASSERT_TRUE(pk_splitPots(true));
    // The amounts are 60 and 160 chip units at 10 $ each. A is listed as out despite its win,
    // because chips[1] is 0 and gewinn is not added to it here.
    EXPECT_EQ(pk_potTextWrapper(), "<f_potgeht>A (600 $)\rSidepot: B (1600 $). A, C<f_sindraus>");
    EXPECT_EQ(gs.seats[1].raus, 1);
    EXPECT_EQ(gs.seats[2].raus, 0);
}

TEST_F(SidePots, RemainderGoesToTheLastWinnerInNetworkSeatOrder) {
    // Swaps seats 1 and 2. The stakes are those of the first case in the table above, but the odd
    // chip now goes to seat 1, which comes last in network order.
    netServices.localSeat = [](int k) { return k == 1 ? 2 : k == 2 ? 1 : k; };
    table({{ssPlaying, 50, kNothing}, {ssPlaying, 50, kNothing}, {ssFolded, 1, kAces}}, kStraightBoard);
    ASSERT_TRUE(pk_splitPots(true));
    EXPECT_EQ(winnings(), (std::vector<int>{51, 50, 0}));
}

TEST_F(SidePots, StakesThatMissThePotAreReportedOnceAndGoBack) {
    table({{ssPlaying, 40, kAces}, {ssPlaying, 40, kKings}, {ssFolded, 20, kNothing}}, kPlainBoard);
    // The stakes add up to only 100.
    gs.pot = 130;
    EXPECT_FALSE(pk_splitPots(true));
    EXPECT_EQ(messages, std::vector<int>{msgPotMismatch});
    // Each seat gets exactly its own stake back; the 30 without a stake behind them are given to
    // nobody.
    EXPECT_EQ(winnings(), (std::vector<int>{40, 40, 20}));
    // Returned stakes make no winner, even for the seat with the best hand.
    for (int p = 1; p <= 3; ++p) EXPECT_FALSE(gs.seats[p].gewinner) << p;
}

TEST_F(SidePots, StakeThatNoSeatMayWinGoesBackToItsSeat) {
    // The folded seat staked more than every seat still in the hand: the others folded to an
    // all-in, or a disconnected player was folded.
    table({{ssFolded, 80, kAces}, {ssPlaying, 30, kKings}, {ssPlaying, 20, kNothing}}, kPlainBoard);
    EXPECT_TRUE(pk_splitPots(true));
    EXPECT_TRUE(messages.empty());
    // Seat 2 wins 3 * 20 = 60 and then 2 * 10 = 20. The 50 that seat 1 staked above 30 have no
    // possible winner and return to it; unlike a pot mismatch, this is a normal settlement without
    // a message.
    EXPECT_EQ(winnings(), (std::vector<int>{50, 80, 0}));
    EXPECT_FALSE(gs.seats[1].gewinner);
    EXPECT_TRUE(gs.seats[2].gewinner);
}

TEST_F(SidePots, WinnersAndTheirFiveCardsAreMarked) {
    table({{ssPlaying, 10, kAces}, {ssPlaying, 10, kKings}, {ssFolded, 10, kAces}}, kPlainBoard);
    // Works from the hands and the board alone, without a settlement before it.
    pk_markWinnersAll();
    EXPECT_TRUE(gs.seats[1].gewinner);
    EXPECT_FALSE(gs.seats[2].gewinner);
    EXPECT_FALSE(gs.seats[3].gewinner) << "a folded seat never wins";
    // Aces with the King, Jack and Nine of the board.
    const std::uint8_t used[7] = {1, 1, 0, 0, 1, 1, 1};
    // Entries 0 and 1 are the seat's own cards, 2 to 6 the board in the order it was filled, so
    // the Two and the Seven stay unmarked.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(gs.seats[1].handkarten[i], used[i]) << i;
}

} // namespace
