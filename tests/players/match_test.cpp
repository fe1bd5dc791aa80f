// A headless match of computer players only: games of 2 to 8 seats under all three limit
// types, the computer seats at mixed skill levels (seat 1 always measures as a pro) with the
// shipped brain, every
// hand through the engine's hand flow. Each hand must end, show no consistency message, keep
// the table's money, and no decision may be refused (a refused one is asked again and, taken
// too often, ends as a silent fold). The number of hands comes from KESTROVA_MATCH_HANDS (default 2000),
// the cards and chances from KESTROVA_SEED (else the table's fixed seed); the standings of
// the levels are printed.
#include "tests/engine/hand_flow_fixture.h"

#include "platform/files.h"
#include "players/bet_decision.h"
#include "players/brain.h"
#include "players/computer_move.h"
#include "players/computer_players.h"
#include "players/preflop_table.h"
#include "players/skill_levels.h"
#include "scene/table_animation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kHandsPerGameAtMost = 60;
constexpr int kStartCapital[] = {100, 200, 500};

int matchHands() {
    const char* v = std::getenv("KESTROVA_MATCH_HANDS");
    return v ? std::max(1, std::atoi(v)) : 2000;
}

std::uint32_t matchSeed(std::uint32_t otherwise) {
    const char* v = std::getenv("KESTROVA_SEED");
    return v ? static_cast<std::uint32_t>(std::strtoul(v, nullptr, 10)) : otherwise;
}

class ComputerMatch : public HandFlowTest {
protected:
    std::array<int, 9> level{}; // per seat, for the game being played
    std::uint32_t seed = 4711;
    int refused = 0;              // decisions the hand flow did not take
    std::array<int, 3> lastAsk{}; // seat, street and move number of the last decision asked for

    void SetUp() override {
        HandFlowTest::SetUp();
        seed = matchSeed(seed);
        plat::randomize(seed);
        seedSceneRandom(seed);
        const auto table = plat::readFile(KESTROVA_GAME_DATA "/pfp.txt");
        ASSERT_TRUE(table && table->size() == sizeof preflopTable) << "make the data folder first (target data)";
        std::memcpy(preflopTable.values.data(), table->data(), sizeof preflopTable);
        // The shipped brain, as a game starts with it; the match does not learn.
        clusterer = std::make_unique<tClusterer>(KESTROVA_GAME_DATA "/brain.txt", true);
        ASSERT_GT(clusterer->count(), 0) << "make the data folder first (target data)";
        installComputerPlayers();
        // Every seat decides as the computer player does; the levels are the match's.
        decide = [this](int seat) {
            // Only a refused decision asks the same seat again for the same move.
            const std::array<int, 3> ask{seat, gs.strasse, gs.zugzahl};
            refused += ask == lastAsk;
            lastAsk = ask;
            for (int p = 2; p <= seatCount; ++p) gs.stufe[p].level = level[p];
            tBetDecision d;
            decideBet(seat, d);
            const TSubmission s = submissionOf(d);
            return TScripted{s.code, s.value};
        };
    }
    void TearDown() override {
        clusterer.reset();
        preflopTable = {};
        HandFlowTest::TearDown();
    }

    // Where a hand stands, for the message of a hand that never ends.
    static std::string handState() {
        std::string text = "phase " + std::to_string(gs.phase) + " step " + std::to_string(gs.schritt) + " state " +
                           std::to_string(gs.zugstatus) + " waiting " + std::to_string(gs.wartet) + " seat " +
                           std::to_string(gs.akspi) + "; seats";
        for (int p = 1; p <= seatCount; ++p)
            text += " " + std::to_string(p) + ":" + std::to_string(gs.seats[p].status) + "/" + std::to_string(chips(p));
        return text;
    }

    int seatsWithAStake() const {
        int n = 0;
        for (int p = 1; p <= seatCount; ++p) n += chips(p) >= gs.bigblind;
        return n;
    }
};

TEST_F(ComputerMatch, EveryHandEndsAndKeepsTheMoney) {
    const int target = matchHands();
    std::array<int, 4> wins{}, seatsAtLevel{}; // by level 1..3
    std::array<double, 4> fairWins{};          // the wins if every seat had the same chance
    int hands = 0, games = 0, stalled = 0;
    while (hands < target) {
        const int g = games++;
        TTableRules rules;
        rules.players = 2 + g % 7;
        rules.limitLine = 1 + g % 3;
        rules.capitalLine = 1 + g / 3 % 3;
        rules.blindLine = 2;
        rules.riseLine = 3;
        for (int p = 2; p <= 8; ++p) level[p] = 1 + (p + g) % 3;
        level[1] = kLevelPro;
        startGame(rules);
        const int money = rules.players * kStartCapital[rules.capitalLine - 1];
        for (int h = 0; h < kHandsPerGameAtMost && hands < target; ++h) {
            boxes.clear();
            lastAsk = {};
            if (h > 0) nextHand();
            ++hands;
            if (!playHand()) {
                ADD_FAILURE() << "game " << g << ", hand " << h << " never ended: " << handState();
                ++stalled;
                break;
            }
            EXPECT_TRUE(boxes.empty()) << "game " << g << ", hand " << h << ": message " << boxes.front().id;
            EXPECT_EQ(tableMoney(), money) << "game " << g << ", hand " << h;
            if (seatsWithAStake() < 2) break;
        }
        if (gs.phase != 5) continue; // a stalled game has no winner
        int winner = 1;
        for (int p = 2; p <= seatCount; ++p)
            if (chips(p) > chips(winner)) winner = p;
        ++wins[level[winner]];
        for (int p = 1; p <= seatCount; ++p) {
            ++seatsAtLevel[level[p]];
            fairWins[level[p]] += 1.0 / seatCount;
        }
    }
    EXPECT_EQ(refused, 0);
    std::printf("seed %u: %d hands in %d games, %d stalled, %d decisions refused\n", seed, hands, games, stalled,
                refused);
    const char* names[] = {"", "beginner", "normal", "pro"};
    for (int l = 1; l <= 3; ++l)
        std::printf("%-8s won %3d games of %3d seats (%.1f%%), %.1f by equal chances\n", names[l], wins[l],
                    seatsAtLevel[l], seatsAtLevel[l] ? 100.0 * wins[l] / seatsAtLevel[l] : 0.0, fairWins[l]);
}

// The real computer player decides while the in-game menu pauses the game, once for the
// request; the hand applies the decision only after the pause.
TEST_F(ComputerMatch, AComputerSeatDecidesOnceWhileTheGameIsPaused) {
    envparam.stepDelay = 0;
    level = {0, kLevelPro, kLevelPro, kLevelPro};
    startGame({.players = 3});
    cg.spibild[1].computer = scComputer;
    const auto computerMove = playerServices.computerPlayerMove;
    int moves = 0;
    playerServices.computerPlayerMove = [&] {
        ++moves;
        computerMove();
    };
    // Hands are played on, as the result box's continue button does, until one reaches a seat's
    // decision on the flop: at some seeds the first hands end before it. Each new hand's set-up
    // makes seat 1 the human again; the autoplay's frame step gives it back to the computer.
    bool asked = false;
    for (int f = 0; f < 20000 && !(asked = gs.wartet == 2 && gs.strasse == stFlop); ++f) {
        if (gs.phase == 5) nextHand();
        cg.spibild[1].computer = scComputer;
        manualClockFrame(frameMs);
    }
    ASSERT_TRUE(asked) << "a seat is asked on the flop: " << handState();
    const int seat = gs.akspi;
    const std::int32_t move = gs.zugzahl, step = gs.schritt;
    moves = 0;
    spielstatus = 2;
    for (int f = 0; f < 5; ++f) manualClockFrame(frameMs);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(gs.wartet, 0);
    EXPECT_EQ(gs.restyp, 2) << "the decision waits to be applied";
    EXPECT_EQ(gs.zugzahl, move);
    EXPECT_EQ(gs.schritt, step);

    spielstatus = 1;
    for (int f = 0; f < 100 && gs.zugzahl == move && gs.akspi == seat; ++f) manualClockFrame(frameMs);
    EXPECT_TRUE(gs.zugzahl != move || gs.akspi != seat) << "the decision is applied";
    EXPECT_EQ(moves, 1) << "the decision taken while paused is the one applied";
}

} // namespace
