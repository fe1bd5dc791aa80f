// Network games between real game processes on loopback: each machine is a process of the test
// program table_process (the game application headless, autoplay at every seat), the port one of
// this test's own. The machines' output lines are compared: digests, chips, standings, boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The standings' rows in order of their text: seats of the same place stand in the order of each
// machine's own seats.
std::vector<std::string> sortedRows(const std::string& text) {
    std::vector<std::string> rows;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find(';', at), text.size());
        rows.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The stacks of a digest by net seat ("12_1234_100.90.110." gives 100, 90, 110).
std::vector<long> stacksOf(const std::string& digest) {
    std::vector<long> stacks;
    std::size_t at = digest.find('_', digest.find('_') + 1);
    for (std::size_t dot; at != std::string::npos && (dot = digest.find('.', at + 1)) != std::string::npos; at = dot)
        stacks.push_back(std::atol(digest.substr(at + 1, dot - at - 1).c_str()));
    return stacks;
}

struct Machine {
    pid_t pid = 0;
    fs::path out;
    int status = -1;
    std::vector<std::string> lines;
    std::map<int, std::string> digests; // hand -> digest
    std::map<int, long> chips;          // hand -> the sum of its stacks
    std::vector<long> releases;         // ms from the own ready record to the release
    std::vector<std::string> standings; // the rows of the final standings, sorted

    bool has(const std::string& start) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }
    std::string first(const std::string& start) const {
        for (const std::string& l : lines)
            if (l.rfind(start, 0) == 0) return l;
        return "";
    }
    void read() {
        lines.clear();
        digests.clear();
        chips.clear();
        releases.clear();
        standings.clear();
        std::ifstream in(out);
        for (std::string l; std::getline(in, l);) {
            lines.push_back(l);
            if (l.rfind("hand ", 0) == 0) {
                const std::size_t a = l.find(' ', 5), b = l.rfind(' ');
                const int hand = std::atoi(l.substr(5, a - 5).c_str());
                digests[hand] = l.substr(a + 1, b - a - 1);
                chips[hand] = std::atol(l.substr(b + 1).c_str());
            }
            if (l.rfind("release ", 0) == 0) releases.push_back(std::atol(l.substr(8).c_str()));
            if (l.rfind("standings ", 0) == 0 && standings.empty()) standings = sortedRows(l.substr(10));
        }
    }
};

class Table {
public:
    Table() {
        folder_ =
            fs::temp_directory_path() / ("kestrova-table-" + std::to_string(getpid()) + "-" + std::to_string(++count_));
        fs::create_directories(folder_);
        port_ = std::to_string(21000 + (getpid() * 7 + count_ * 131) % 20000);
    }
    ~Table() {
        // A failed run shows what each machine saw last.
        if (::testing::Test::HasFailure())
            for (Machine& m : machines) {
                m.read();
                std::printf("--- %s\n", m.out.c_str());
                const std::size_t from = m.lines.size() > 12 ? m.lines.size() - 12 : 0;
                for (std::size_t i = from; i < m.lines.size(); ++i) std::printf("%s\n", m.lines[i].c_str());
            }
        for (Machine& m : machines)
            if (m.status < 0 && m.pid > 0) {
                kill(m.pid, SIGKILL);
                waitpid(m.pid, nullptr, 0);
            }
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    Machine& start(std::vector<std::string> args) {
        Machine& m = machines.emplace_back();
        m.out = folder_ / ("machine" + std::to_string(machines.size()) + ".txt");
        args.insert(args.begin(), KESTROVA_TABLE_PROCESS);
        args.insert(args.end(), {"--out", m.out.string(), "--seed", std::to_string(machines.size() * 17),
                                 "--leave-when", leaveFile().string()});
        std::vector<std::string> env = {"KESTROVA_NET_PORT=" + port_, "SDL_VIDEODRIVER=offscreen",
                                        "SDL_AUDIODRIVER=dummy", "KESTROVA_HEADLESS=1", "ASAN_OPTIONS=detect_leaks=0"};
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            if (v.rfind("KESTROVA_", 0) != 0 && v.rfind("SDL_", 0) != 0 && v.rfind("ASAN_", 0) != 0) env.push_back(v);
        }
        std::vector<char*> argv, envp;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn(&m.pid, argv[0], nullptr, nullptr, argv.data(), envp.data());
        return m;
    }

    // Waits until the machine's output holds a line starting so.
    bool waitFor(Machine& m, const std::string& start, int seconds = 60) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            m.read();
            if (m.has(start)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // Waits until every machine has ended (or the limit passed), then reads their outputs. Once
    // every machine still running has its standings, they are told to leave.
    bool finish(int seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        bool all = false;
        while (!all && std::chrono::steady_clock::now() < end) {
            all = true;
            bool standings = true;
            for (Machine& m : machines) {
                if (m.status < 0 && waitpid(m.pid, &m.status, WNOHANG) == 0) all = false;
                if (m.status >= 0) continue;
                m.read();
                standings = standings && m.has("standings");
            }
            if (standings && !fs::exists(leaveFile())) std::ofstream(leaveFile()) << "leave\n";
            if (!all) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        for (Machine& m : machines) m.read();
        return all;
    }

    std::vector<Machine> machines;

private:
    fs::path leaveFile() const { return folder_ / "leave"; }

    fs::path folder_;
    std::string port_;
    static inline int count_ = 0;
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
        all.push_back(&m);
        EXPECT_TRUE(m.has("end")) << m.out;
        EXPECT_FALSE(m.has("box 30") || m.has("box 29") || m.has("blocked")) << "the table drifted: " << m.out;
        EXPECT_FALSE(m.has("timeout")) << m.out;
        expectChipsConserved(m, total);
    }
    expectDigestsAgree(all);
    EXPECT_FALSE(t.machines[0].standings.empty());
    for (const Machine& m : t.machines) EXPECT_EQ(m.standings, t.machines[0].standings) << m.out;
}

void reportReleases(const Table& t) {
    std::vector<long> all;
    for (const Machine& m : t.machines) all.insert(all.end(), m.releases.begin(), m.releases.end());
    if (all.empty()) return;
    std::sort(all.begin(), all.end());
    const long median = all[all.size() / 2], worst = all.back();
    std::printf("hand-start wait after the own ready record: median %ld ms, worst %ld ms over %zu waits\n", median,
                worst, all.size());
    ::testing::Test::RecordProperty("release_median_ms", static_cast<int>(median));
    ::testing::Test::RecordProperty("release_worst_ms", static_cast<int>(worst));
}

} // namespace

TEST(TableProcesses, ThreeMachinesAndAComputerPlayAGameToItsEnd) {
    Table t;
    seatTable(t, {"--host", "3", "1"}, 2);
    expectPlayedToTheEnd(t, 4 * 100);
}

TEST(TableProcesses, FourMachinesPlayAGameToItsEnd) {
    Table t;
    seatTable(t, {"--host", "4", "0"}, 3);
    expectPlayedToTheEnd(t, 4 * 100);
    reportReleases(t);
}

TEST(TableProcesses, AMachineThatDriftsBlocksTheTable) {
    Table t;
    seatTable(t, {"--host", "3", "0"}, 2, {"--drift"});
    ASSERT_TRUE(t.finish(120));
    const Machine& host = t.machines[0];
    EXPECT_TRUE(host.has("box 30")) << host.out;
    EXPECT_FALSE(host.has("box 29"));
    EXPECT_TRUE(host.has("blocked"));
    for (std::size_t i = 1; i < t.machines.size(); ++i) {
        EXPECT_TRUE(t.machines[i].has("box 29")) << t.machines[i].out;
        EXPECT_FALSE(t.machines[i].has("box 30"));
        EXPECT_TRUE(t.machines[i].has("blocked")) << t.machines[i].out;
    }
}

// The final place a survivor gave the lost host, and the state it had then ("left 1 <place>
// <digest>"); place 0 when it recorded no loss of seat 1.
struct HostLoss {
    long place = 0;
    std::vector<long> stacks; // by net seat
};
HostLoss hostLossOf(const Machine& m) {
    const std::string l = m.first("left 1 ");
    if (l.empty()) return {};
    const std::size_t digest = l.find(' ', 7);
    return {std::atol(l.substr(7, digest - 7).c_str()), stacksOf(l.substr(digest + 1))};
}

// The place a row of the final standings lists for the player so named ("4.Host/0" gives 4).
long standingsPlace(const Machine& m, const std::string& name) {
    for (const std::string& row : m.standings)
        if (row.find("." + name + "/") != std::string::npos) return std::atol(row.c_str());
    return 0;
}

class HostKilled : public ::testing::TestWithParam<const char*> {};

TEST_P(HostKilled, TheSubstituteCarriesOnAndTheOthersRejoin) {
    Table t;
    seatTable(t, {"--host", "3", "1", "--die-at", GetParam()}, 2);
    ASSERT_TRUE(t.finish(170)) << "a machine did not end";
    const Machine& host = t.machines[0];
    EXPECT_TRUE(host.has(std::string("dying ") + GetParam())) << host.out;
    EXPECT_TRUE(WIFSIGNALED(host.status) && WTERMSIG(host.status) == SIGKILL);
    std::vector<const Machine*> survivors = {&t.machines[1], &t.machines[2]};
    for (const Machine* m : survivors) {
        EXPECT_TRUE(m->has("end")) << m->out;
        EXPECT_FALSE(m->has("box 30") || m->has("box 29") || m->has("blocked")) << m->out;
        EXPECT_FALSE(m->has("timeout")) << m->out;
        expectChipsConserved(*m, 4 * 100);
        // The old host leaves behind every other seat still in at that moment (a seat all-in
        // then counts as out) and keeps that place, however the others leave after it.
        const HostLoss loss = hostLossOf(*m);
        ASSERT_EQ(loss.stacks.size(), 4u) << m->first("left 1 ");
        const long othersIn = std::count_if(loss.stacks.begin() + 1, loss.stacks.end(), [](long s) { return s > 0; });
        EXPECT_EQ(loss.place, 1 + othersIn) << m->first("left 1 ");
        EXPECT_EQ(standingsPlace(*m, "Host"), loss.place) << m->first("standings");
    }
    expectDigestsAgree(survivors);
    EXPECT_FALSE(t.machines[1].standings.empty());
    EXPECT_EQ(t.machines[2].standings, t.machines[1].standings);
}

INSTANTIATE_TEST_SUITE_P(Moments, HostKilled, ::testing::Values("preflop", "street", "wait"));
