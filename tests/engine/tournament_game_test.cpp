// A whole tournament of 160 players headless: the real table plays its hands through the hand
// flow with scripted deciders while the simulator plays the other 19 tables, refills the real
// table and merges tables, until the human goes out or the last table is decided.
#include "hand_flow_fixture.h"

#include "engine/rules/poker_rules.h"
#include "engine/tournament/poker_simulator.h"

#include <random>

namespace {

constexpr int kField = 160;
constexpr int kStartCapital = 75; // of a 160-player field
constexpr int kHandsAtMost = 600;

// The chips of the players at the active simulated tables (the real table left out).
inline int simulatedChips() {
    int sum = 0;
    for (int t = 1; t <= poksim.lasttable; ++t) {
        if (!poksim.tables[t].active) continue;
        for (const TSimSeat& s : poksim.tables[t].seat)
            if (s.occupied) sum += s.cash;
    }
    return sum;
}

class TournamentGame : public HandFlowTest {
protected:
    std::mt19937 rng{2024};

    void SetUp() override {
        HandFlowTest::SetUp();
        poksim = TPokerSimulator{};
        // A learnt histogram: most hands change nothing, some win or lose a few big blinds.
        TSimHistogram& h = poksim.histimage[0];
        h[0] = 560, h[1] = 120, h[2] = 60, h[3] = 30, h[5] = 15, h[11] = 5;
        h[20] = 60, h[21] = 80, h[22] = 40, h[23] = 20, h[25] = 8, h[31] = 2;
        h[41] = 10000;
        // The human checks and calls small bets only; the others mostly check and call, now and
        // then fold, raise or go all-in.
        decide = [this](int seat) {
            if (seat == 1) return gs.einsatz - gs.seats[1].impot <= 2 * gs.bigblind ? checkOrCall() : fold();
            const int r = std::uniform_int_distribution<int>(0, 99)(rng);
            if (r < 12) return fold();
            if (r < 22) return raiseBy(gs.minerhoehung);
            if (r < 26) return allIn();
            return checkOrCall();
        };
    }
    void TearDown() override {
        poksim = TPokerSimulator{};
        HandFlowTest::TearDown();
    }

    static int realChips() {
        int sum = chips(kChipPlacePot);
        for (int p = 1; p <= 8; ++p) sum += chips(p);
        return sum;
    }
    static int solventSeats() {
        int n = 0;
        for (int p = 1; p <= seatCount; ++p) n += pk_isSeated(p) && chips(p) >= gs.bigblind;
        return n;
    }
};

TEST_F(TournamentGame, AFieldOf160PlaysToItsEnd) {
    gs.turnier = 1;
    gs.turnierwahl[1] = 2; // euros
    gs.turnierwahl[2] = liNoLimit;
    gs.turnierwahl[3] = 4; // 160 players
    gs.turnierwahl[4] = 2;
    spielstatus = 1;
    cg.NewGame(kPokerKind, 0);
    ASSERT_EQ(seatCount, 8);
    ASSERT_EQ(poksim.lasttable, 19);
    EXPECT_EQ(poksim.PlayersLeft(), kField);

    int hands = 0, refills = 0;
    bool humanOut = false, lastTableDecided = false;
    while (hands < kHandsAtMost) {
        boxes.clear();
        ASSERT_TRUE(playHand()) << "hand " << hands << " never ended";
        ++hands;
        EXPECT_EQ(realChips() + simulatedChips(), kStartCapital * kField) << "after hand " << hands;
        humanOut = gs.seats[1].status == ssEmpty || chips(1) < gs.bigblind;
        lastTableDecided = poksim.ActiveTables() == 1 && solventSeats() <= 1;
        if (humanOut || lastTableDecided) break;
        const int activeBefore = poksim.ActiveTables();
        nextHand();
        refills += poksim.ActiveTables() < activeBefore && poksim.tables[0].left > 0;
        ASSERT_EQ(realChips() + simulatedChips(), kStartCapital * kField) << "the field's chips, hand " << hands;
        ASSERT_LE(poksim.tables[0].left, 8);
    }
    ASSERT_TRUE(humanOut || lastTableDecided) << "the tournament ends within " << kHandsAtMost << " hands";
    const int place = poksim.FinalPlace(1);
    EXPECT_GE(place, 1);
    EXPECT_LE(place, kField);
    EXPECT_EQ(gs.punkte[1], pk_tournamentPoints(place, kField, 2)) << "the result records the final place";
    if (lastTableDecided && !humanOut) {
        EXPECT_EQ(place, 1);
    }
    std::printf("%d hands, %d players left, %d active tables, human's place %d, merges %d\n", hands,
                poksim.PlayersLeft(), poksim.ActiveTables(), place, refills);
}

} // namespace
