// Network games between real game processes on loopback: each machine is a process of the test
// program table_process (the game application headless, autoplay at every seat), the port one of
// this test's own. The machines' output lines are compared: digests, chips, standings, boxes.
#include "table_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// The stacks of a digest by net seat ("12_1234_100.90.110." gives 100, 90, 110).
std::vector<long> stacksOf(const std::string& digest) {
    std::vector<long> stacks;
    std::size_t at = digest.find('_', digest.find('_') + 1);
    for (std::size_t dot; at != std::string::npos && (dot = digest.find('.', at + 1)) != std::string::npos; at = dot)
        stacks.push_back(std::atol(digest.substr(at + 1, dot - at - 1).c_str()));
    return stacks;
}

using table_run::Machine;

// A failed run shows what each machine saw last and keeps their whole outputs.
class Table : public table_run::Table {
public:
    ~Table() {
        if (!::testing::Test::HasFailure()) return;
        showLastLines();
        keep = true;
    }
};

// The host first; each client once the host listens and the one before it has its seat.
void seatTable(Table& t, std::vector<std::string> hostArgs, int clients,
               const std::vector<std::string>& clientExtra = {}) {
    t.machines.reserve(clients + 1);
    Machine& host = t.start(std::move(hostArgs));
    ASSERT_TRUE(t.waitFor(host, "listening"));
    for (int c = 0; c < clients; ++c) {
        std::vector<std::string> args = {"--join"};
        if (c == 0) args.insert(args.end(), clientExtra.begin(), clientExtra.end());
        Machine& m = t.start(args);
        ASSERT_TRUE(t.waitFor(m, "joined")) << "client " << c + 1;
    }
}

// Every hand that two machines both report has the same digest there.
void expectDigestsAgree(const std::vector<const Machine*>& ms) {
    for (std::size_t i = 1; i < ms.size(); ++i) {
        int shared = 0;
        for (const auto& [hand, digest] : ms[0]->digests) {
            const auto other = ms[i]->digests.find(hand);
            if (other == ms[i]->digests.end()) continue;
            ++shared;
            EXPECT_EQ(other->second, digest) << "hand " << hand << " machine " << i + 1;
        }
        EXPECT_GT(shared, 0) << "machine " << i + 1;
    }
}

// From hand 1 on: the digest of hand 0 is taken before the start capital is handed out.
void expectChipsConserved(const Machine& m, long total) {
    for (const auto& [hand, sum] : m.chips)
        if (hand >= 1) EXPECT_EQ(sum, total) << "hand " << hand << " of " << m.out;
}

void expectPlayedToTheEnd(Table& t, long total) {
    // A guard against a table that stands still, generous for a loaded machine.
    ASSERT_TRUE(t.finish(300)) << "a machine did not end";
    std::vector<const Machine*> all;
    for (const Machine& m : t.machines) {
        if (m.serves) continue;
        all.push_back(&m);
        EXPECT_TRUE(m.has("end")) << m.out;
        EXPECT_FALSE(m.has("box 30") || m.has("box 29") || m.has("blocked")) << "the table drifted: " << m.out;
        EXPECT_FALSE(m.has("log CHECKSUM-ERROR!!!")) << m.out;
        EXPECT_FALSE(m.has("timeout")) << m.out;
        expectChipsConserved(m, total);
    }
    expectDigestsAgree(all);
    EXPECT_FALSE(all[0]->standings.empty());
    for (const Machine* m : all) EXPECT_EQ(m->standings, all[0]->standings) << m->out;
}

// Whether a line starting with `later` comes after the first line starting with `first`.
bool follows(const Machine& m, const std::string& first, const std::string& later) {
    const auto at =
        std::find_if(m.lines.begin(), m.lines.end(), [&](const std::string& l) { return l.rfind(first, 0) == 0; });
    return std::any_of(at, m.lines.end(), [&](const std::string& l) { return l.rfind(later, 0) == 0; });
}

// A relay game: the relay server's stand-in first, then the leading machine, then the others,
// each once the one before it has its seat, with switches of their own.
void seatRelayTable(Table& t, std::vector<std::string> leadArgs, int others,
                    const std::vector<std::vector<std::string>>& othersExtra = {}) {
    t.machines.reserve(others + 2);
    Machine& relay = t.start({"--relay-server"});
    relay.serves = true;
    ASSERT_TRUE(t.waitFor(relay, "listening"));
    Machine& lead = t.start(std::move(leadArgs));
    ASSERT_TRUE(t.waitFor(lead, "joined 1"));
    for (int c = 0; c < others; ++c) {
        std::vector<std::string> args = {"--relay-join"};
        if (c < static_cast<int>(othersExtra.size()))
            args.insert(args.end(), othersExtra[c].begin(), othersExtra[c].end());
        Machine& m = t.start(args);
        ASSERT_TRUE(t.waitFor(m, "joined")) << "machine " << c + 2;
    }
}

void reportHandStartWaits(const Table& t) {
    const std::vector<long long> ms = table_run::handStartWaits(t.machines);
    if (ms.empty()) return;
    const long long median = ms[ms.size() / 2], worst = ms.back();
    std::printf("hand-start wait after the last ready record: median %lld ms, worst %lld ms over %zu waits\n", median,
                worst, ms.size());
    ::testing::Test::RecordProperty("release_median_ms", static_cast<int>(median));
    ::testing::Test::RecordProperty("release_worst_ms", static_cast<int>(worst));
}

} // namespace

TEST(TableProcesses, ThreeMachinesAndAComputerPlayAGameToItsEnd) {
    Table t;
    ASSERT_NO_FATAL_FAILURE(seatTable(t, {"--host", "3", "1"}, 2));
    expectPlayedToTheEnd(t, 4 * 100);
}

TEST(TableProcesses, FourMachinesPlayAGameToItsEnd) {
    Table t;
    ASSERT_NO_FATAL_FAILURE(seatTable(t, {"--host", "4", "0"}, 3));
    expectPlayedToTheEnd(t, 4 * 100);
    reportHandStartWaits(t);
}

TEST(TableProcesses, AMachineThatDriftsBlocksTheTable) {
    Table t;
    ASSERT_NO_FATAL_FAILURE(seatTable(t, {"--host", "3", "0"}, 2, {"--drift"}));
    ASSERT_TRUE(t.finish(120));
    const Machine& host = t.machines[0];
    // The drift shows at the next hand start; an autoplayed game may end before it.
    const Machine& drifter = t.machines[1];
    const std::string drift = drifter.first("drifted ");
    const bool checked = !drift.empty() && host.digests.count(std::stoi(drift.substr(8)) + 1) != 0;
    if (!checked && !host.has("box 30"))
        GTEST_SKIP() << "the game ended before a hand start after the drift: " << host.out;
    EXPECT_TRUE(host.has("box 30")) << host.out;
    EXPECT_TRUE(host.has("log CHECKSUM-ERROR!!!")) << host.out;
    EXPECT_FALSE(host.has("box 29"));
    EXPECT_TRUE(host.has("blocked"));
    for (std::size_t i = 1; i < t.machines.size(); ++i) {
        EXPECT_TRUE(t.machines[i].has("box 29")) << t.machines[i].out;
        EXPECT_FALSE(t.machines[i].has("box 30"));
        EXPECT_TRUE(t.machines[i].has("blocked")) << t.machines[i].out;
    }
}

// The final place a survivor gave the lost seat 1, and the stacks by net seat then and at the
// start of that hand ("left 1 <place> <digest>"); place 0 when it recorded no loss of seat 1.
struct SeatLoss {
    long place = 0;
    std::vector<long> stacks, atHandStart;
};
SeatLoss lossOfSeatOne(const Machine& m) {
    const std::string l = m.first("left 1 ");
    if (l.empty()) return {};
    const std::size_t digest = l.find(' ', 7);
    const std::string state = l.substr(digest + 1);
    const auto start = m.digests.find(std::atoi(state.c_str()));
    return {std::atol(l.substr(7, digest - 7).c_str()), stacksOf(state),
            start == m.digests.end() ? std::vector<long>{} : stacksOf(start->second)};
}

// The place a row of the final standings lists for the player so named ("4.Host/0" gives 4).
long standingsPlace(const Machine& m, const std::string& name) {
    for (const std::string& row : m.standings)
        if (row.find("." + name + "/") != std::string::npos) return std::atol(row.c_str());
    return 0;
}

// Seat 1, lost, leaves behind every other seat still in at that moment: with chips at its place
// or all-in in the hand (chips at its start), and keeps that place in the standings, however the
// others leave after it.
void expectSeatOnePlacedBehindThoseStillIn(const Machine& m, const std::string& name, std::size_t seats) {
    const SeatLoss loss = lossOfSeatOne(m);
    ASSERT_EQ(loss.stacks.size(), seats) << m.first("left 1 ");
    ASSERT_EQ(loss.atHandStart.size(), loss.stacks.size()) << m.first("left 1 ");
    long othersIn = 0;
    for (std::size_t s = 1; s < loss.stacks.size(); ++s) othersIn += loss.stacks[s] > 0 || loss.atHandStart[s] > 0;
    EXPECT_EQ(loss.place, 1 + othersIn) << m.first("left 1 ");
    EXPECT_EQ(standingsPlace(m, name), loss.place) << m.first("standings");
}

// A lost seat's place is counted at the next deal or at the game's end. When every human went out
// in the hand of the loss, no more is dealt and the machines leave before either: the place the
// survivors would give cannot be checked, and the run says so.
void expectSeatOnePlacedOrSkip(const std::vector<const Machine*>& survivors, const Machine& lost,
                               const std::string& name, std::size_t seats) {
    const int lastHandOfTheLost = lost.digests.empty() ? -1 : lost.digests.rbegin()->first;
    for (const Machine* m : survivors) {
        const bool dealtAfter = !m->digests.empty() && m->digests.rbegin()->first > lastHandOfTheLost;
        if (!m->has("left 1 ") && !dealtAfter)
            GTEST_SKIP() << "every human went out in the hand of the loss, before its place was counted: " << m->out;
    }
    for (const Machine* m : survivors) expectSeatOnePlacedBehindThoseStillIn(*m, name, seats);
}

// Players who click: every human seat decides through the in-game bar's buttons, hand by hand
// checking, betting and calling, raising and re-raising and calling, then all-in until one is left.
// The host's player chose a female voice, the others a male one; the computer seats their levels.
struct TClickTable {
    const char* name;
    int humans;
    std::vector<int> levels; // the computer seats' levels (1 beginner .. 3 pro)
};
void PrintTo(const TClickTable& t, std::ostream* os) { *os << t.name; }
class ClickingPlayers : public ::testing::TestWithParam<TClickTable> {};

constexpr int kPatternHands = 3;                         // check, bet-call, raise-reraise-call
constexpr int kRiver = 7;                                // the street code of the river
constexpr int kFemaleVoice = 1, kMaleVoice = 4;          // the voices of the set-up's two choices
constexpr const char* kStreets[] = {"1", "3", "5", "7"}; // preflop, flop, turn, river

// The decisions every machine together made in one street of a patterned hand of n players,
// sorted: preflop the blinds are to call, and the big blind alone may check or bet.
std::vector<std::string> expectedDecisions(int hand, bool preflop, int n) {
    std::vector<std::string> d;
    auto add = [&](int count, const char* what) { d.insert(d.end(), count, what); };
    switch (hand % 3) {
    case 0:
        preflop ? (add(n - 1, "call"), add(1, "check")) : add(n, "check");
        break;
    case 1:
        add(1, "bet");
        add(preflop ? 2 * n - 2 : n - 1, "call");
        break;
    default:
        preflop ? add(n, "raise") : (add(1, "bet"), add(n - 1, "raise"));
        add(n - 1, "call");
        break;
    }
    std::sort(d.begin(), d.end());
    return d;
}

// The words after a prefix of every line that starts with it ("click 2 5 bet" by "click 2 5 ").
std::vector<std::string> linesAfter(const Machine& m, const std::string& start) {
    std::vector<std::string> rest;
    for (const std::string& l : m.lines)
        if (l.rfind(start, 0) == 0) rest.push_back(l.substr(start.size()));
    return rest;
}

TEST_P(ClickingPlayers, EveryStreetsBettingReachesTheShowdownAndEveryMachineSeesTheSame) {
    const TClickTable table = GetParam();
    const int computers = static_cast<int>(table.levels.size());
    std::string levels;
    for (int l : table.levels) levels += std::to_string(l);
    const std::vector<std::string> click = {"--click", std::to_string(kPatternHands), "--levels", levels};
    Table t;
    std::vector<std::string> hostArgs = {"--host", std::to_string(table.humans), std::to_string(computers), "--voice",
                                         "1"};
    hostArgs.insert(hostArgs.end(), click.begin(), click.end());
    std::vector<std::string> clientArgs = click;
    clientArgs.insert(clientArgs.end(), {"--voice", "2"});
    t.machines.reserve(table.humans);
    Machine& host = t.start(hostArgs);
    ASSERT_TRUE(t.waitFor(host, "listening"));
    for (int c = 1; c < table.humans; ++c) {
        std::vector<std::string> args = {"--join"};
        args.insert(args.end(), clientArgs.begin(), clientArgs.end());
        Machine& m = t.start(args);
        ASSERT_TRUE(t.waitFor(m, "joined")) << "client " << c;
    }
    expectPlayedToTheEnd(t, (table.humans + computers) * 500);

    for (std::size_t i = 0; i < t.machines.size(); ++i) {
        const Machine& m = t.machines[i];
        // By net seat: the host's player female, the other players male, the computers at their levels.
        std::vector<std::string> expected;
        for (int s = 1; s <= table.humans; ++s) expected.push_back(std::to_string(s == 1 ? kFemaleVoice : kMaleVoice));
        for (int level : table.levels) expected.push_back(std::to_string(level));
        const std::vector<std::string> seats = linesAfter(m, "seats ");
        ASSERT_FALSE(seats.empty()) << m.out;
        for (const std::string& l : seats) {
            std::vector<std::string> seen;
            for (std::size_t at = l.find(' ') + 1; at <= l.size();) {
                const std::size_t end = std::min(l.find(';', at), l.size()), slash = l.find('/', at);
                // A human's voice, a computer's level.
                const bool human = static_cast<int>(seen.size()) < table.humans;
                seen.push_back(human ? l.substr(at, slash - at) : l.substr(slash + 1, end - slash - 1));
                at = end + 1;
            }
            EXPECT_EQ(seen, expected) << "machine " << i + 1 << ": " << l;
        }
        // Every patterned hand reached the river and the showdown, and every machine saw the same;
        // a computer may end a hand sooner or put a player out, so at its table only what two
        // machines both saw is compared.
        for (int h = 0; h < kPatternHands; ++h) {
            const std::string start = "result " + std::to_string(h) + " ";
            const std::vector<std::string> result = linesAfter(m, start), first = linesAfter(t.machines[0], start);
            if (computers > 0) {
                if (!result.empty() && !first.empty()) EXPECT_EQ(result, first) << m.out;
                continue;
            }
            ASSERT_EQ(result.size(), 1u) << "hand " << h << " of " << m.out;
            EXPECT_GE(std::atoi(result[0].c_str()), kRiver) << "hand " << h << ": " << result[0];
            EXPECT_EQ(std::count(result[0].begin(), result[0].end(), ','), 5) << "the whole board: " << result[0];
            EXPECT_EQ(result[0].substr(2, 2), std::to_string(table.humans) + " ") << "all at the showdown";
            EXPECT_EQ(result, first) << m.out;
        }
    }
    // Without computers the players' decisions together follow each hand's pattern on every street.
    if (computers > 0) return;
    for (int h = 0; h < kPatternHands; ++h)
        for (const char* street : kStreets) {
            const std::string start = "click " + std::to_string(h) + " " + street + " ";
            std::vector<std::string> decisions;
            for (const Machine& m : t.machines) {
                const std::vector<std::string> own = linesAfter(m, start);
                decisions.insert(decisions.end(), own.begin(), own.end());
            }
            std::sort(decisions.begin(), decisions.end());
            EXPECT_EQ(decisions, expectedDecisions(h, street == kStreets[0], table.humans))
                << "hand " << h << " street " << street;
        }
}

INSTANTIATE_TEST_SUITE_P(Tables, ClickingPlayers,
                         ::testing::Values(TClickTable{"two", 2, {}}, TClickTable{"three", 3, {}},
                                           TClickTable{"two_and_a_pro_and_a_beginner", 2, {3, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A player who clicks lets the table's 15 s run out in the second hand: the game folds for it, the
// bar goes with its buttons, and the others play the hand on with it out.
TEST(TableProcesses, APlayerWhoseTimeRunsOutIsFoldedAndTheBarGoes) {
    Table t;
    Machine& host = t.start({"--host", "3", "0", "--click", std::to_string(kPatternHands), "--idle-at", "1"});
    ASSERT_TRUE(t.waitFor(host, "listening"));
    for (int c = 1; c < 3; ++c) {
        Machine& m = t.start({"--join", "--click", std::to_string(kPatternHands)});
        ASSERT_TRUE(t.waitFor(m, "joined")) << "client " << c;
    }
    expectPlayedToTheEnd(t, 3 * 500);
    const Machine& idle = t.machines[0];
    EXPECT_EQ(idle.first("timed out "), "timed out 1 bar 0 buttons 0") << idle.out;
    EXPECT_TRUE(linesAfter(idle, "click 1 ").empty()) << "no click in the idle hand";
}

class HostKilled : public ::testing::TestWithParam<const char*> {};

// Whether the machine that was to die reached its moment; a game that ended before (an autoplayed
// table may end in its first hand, whatever the table) is no fault, but the run tells it.
bool reachedItsMoment(const Machine& dying, const std::string& moment) {
    return dying.has("dying " + moment) || !dying.has("end");
}

TEST_P(HostKilled, TheSubstituteCarriesOnAndTheOthersRejoin) {
    Table t;
    // In the first hand, or in the first wait after it.
    const std::string moment = GetParam();
    ASSERT_NO_FATAL_FAILURE(
        seatTable(t, {"--host", "3", "1", "--die-at", moment, "--at-hand", moment == "wait" ? "1" : "0"}, 2));
    ASSERT_TRUE(t.finish(170)) << "a machine did not end";
    const Machine& host = t.machines[0];
    if (!reachedItsMoment(host, moment)) GTEST_SKIP() << "the game ended before the host's moment: " << host.out;
    EXPECT_TRUE(host.has(std::string("dying ") + GetParam())) << host.out;
    EXPECT_TRUE(WIFSIGNALED(host.status) && WTERMSIG(host.status) == SIGKILL);
    std::vector<const Machine*> survivors = {&t.machines[1], &t.machines[2]};
    for (const Machine* m : survivors) {
        EXPECT_TRUE(m->has("end")) << m->out;
        EXPECT_FALSE(m->has("box 30") || m->has("box 29") || m->has("blocked")) << m->out;
        EXPECT_FALSE(m->has("timeout")) << m->out;
        expectChipsConserved(*m, 4 * 100);
    }
    expectDigestsAgree(survivors);
    EXPECT_FALSE(t.machines[1].standings.empty());
    EXPECT_EQ(t.machines[2].standings, t.machines[1].standings);
    expectSeatOnePlacedOrSkip(survivors, host, "Host", 4);
}

INSTANTIATE_TEST_SUITE_P(Moments, HostKilled, ::testing::Values("preflop", "street", "wait"));

TEST(RelayTableProcesses, ThreeMachinesAndAComputerPlayAGameToItsEndThroughTheRelayServer) {
    Table t;
    ASSERT_NO_FATAL_FAILURE(seatRelayTable(t, {"--relay-lead", "3", "1"}, 2));
    expectPlayedToTheEnd(t, 4 * 100);
    EXPECT_TRUE(t.machines[0].has("end")) << "the relay server ends once its game ran and the players left";
    for (std::size_t i = 1; i < t.machines.size(); ++i)
        EXPECT_TRUE(t.machines[i].has("speeds")) << "the relay server's settings arrive: " << t.machines[i].out;
}

// The leading machine killed before the flop of the first hand (a table of three may end after
// its second) or in the hand-start wait of the third: the relay server reports its seat lost and
// the next lowest machine leads on, dealing every hand after it and moving the computer seat.
// A machine may lag behind: it hears of the loss before it has set up the hand the lost leader
// dealt (and, when the leader died right after moving the computer seat, before it has taken that
// move).
struct TLeaderLoss {
    const char* name;
    const char* moment;
    const char* hand;      // the hand of the loss, 0 the first
    const char* computers; // seats a computer plays, moved by the leading machine
    int behind;            // this machine (2 the next lowest, 3 the last, 0 none) stands still once
                           // the leader's deal of that hand reached it
};
void PrintTo(const TLeaderLoss& loss, std::ostream* os) { *os << loss.name; }
class RelayLeaderKilled : public ::testing::TestWithParam<TLeaderLoss> {};

TEST_P(RelayLeaderKilled, TheNextLowestLeadsTheGameToItsEnd) {
    Table t;
    const TLeaderLoss loss = GetParam();
    std::vector<std::vector<std::string>> others(2, {"--at-hand", loss.hand});
    if (loss.behind) others[loss.behind - 2].insert(others[loss.behind - 2].end(), {"--behind", "4000"});
    ASSERT_NO_FATAL_FAILURE(seatRelayTable(
        t, {"--relay-lead", "3", loss.computers, "--die-at", loss.moment, "--at-hand", loss.hand}, 2, others));
    ASSERT_TRUE(t.finish(300)) << "a machine did not end";
    const Machine& lead = t.machines[1];
    if (!reachedItsMoment(lead, loss.moment)) GTEST_SKIP() << "the game ended before the leader's moment: " << lead.out;
    if (loss.behind) EXPECT_TRUE(t.machines[loss.behind].has("behind")) << t.machines[loss.behind].out;
    EXPECT_TRUE(lead.has(std::string("dying ") + loss.moment)) << lead.out;
    std::vector<const Machine*> survivors = {&t.machines[2], &t.machines[3]};
    for (const Machine* m : survivors) {
        EXPECT_TRUE(m->has("end")) << m->out;
        EXPECT_FALSE(m->has("timeout")) << m->out;
        expectChipsConserved(*m, (3 + std::atol(loss.computers)) * 100);
    }
    expectDigestsAgree(survivors);
    EXPECT_EQ(t.machines[3].standings, t.machines[2].standings);
    // A hand dealt after the loss (unless it left one player) comes from the next lowest machine.
    ASSERT_FALSE(lead.digests.empty());
    if (t.machines[2].digests.rbegin()->first > lead.digests.rbegin()->first) {
        EXPECT_TRUE(follows(t.machines[2], "log DISCONNECTED", "log send_msg _STAPEL(")) << "the next lowest deals";
        EXPECT_FALSE(follows(t.machines[3], "log DISCONNECTED", "log send_msg _STAPEL(")) << "the one after does not";
    }
    // The leader's name comes from its seed.
    expectSeatOnePlacedOrSkip(survivors, lead, "Gast34", 3 + std::atol(loss.computers));
}

INSTANTIATE_TEST_SUITE_P(
    RelayMoments, RelayLeaderKilled,
    ::testing::Values(TLeaderLoss{"wait", "wait", "2", "1", 0}, TLeaderLoss{"preflop", "preflop", "0", "0", 0},
                      TLeaderLoss{"preflop_the_last_behind", "preflop", "0", "0", 3},
                      TLeaderLoss{"computer_moved_the_next_behind", "computer-moved", "0", "1", 2}),
    [](const auto& info) { return std::string(info.param.name); });
