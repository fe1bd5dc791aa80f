// A LAN table of real game processes on loopback: each machine a process of the test program
// table_process (KESTROVA_TABLE_PROCESS) in one folder of the table's own, the port one of the
// table's own; their output lines read back. Used by the process tests and the hand-start wait
// benchmark.
#pragma once

#include "tests/net/free_port.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace table_run {

namespace fs = std::filesystem;

// The standings' rows in order of their text: seats of the same place stand in the order of each
// machine's own seats.
inline std::vector<std::string> sortedRows(const std::string& text) {
    std::vector<std::string> rows;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find(';', at), text.size());
        rows.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// One hand-start wait of a machine, in ms of the system's steady clock.
struct HandStartWait {
    long long readySent = 0, released = 0;
};

struct Machine {
    pid_t pid = 0;
    bool serves = false; // a relay server: it plays no seat and has no standings
    fs::path out;
    int status = -1;
    std::vector<std::string> lines;
    std::map<int, std::string> digests; // hand -> digest
    std::map<int, long> chips;          // hand -> the sum of its stacks
    std::map<int, HandStartWait> waits; // hand -> its hand-start wait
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
        waits.clear();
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
            int hand = 0;
            long long ready = 0, released = 0;
            if (std::sscanf(l.c_str(), "release %d %lld %lld", &hand, &ready, &released) == 3)
                waits[hand] = {ready, released};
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
        port_ = freeLoopbackPort();
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    ~Table() {
        for (Machine& m : machines)
            if (m.status < 0 && m.pid > 0) {
                kill(m.pid, SIGKILL);
                waitpid(m.pid, nullptr, 0);
            }
        if (keep) {
            std::printf("the machines' outputs are kept in %s\n", folder_.c_str());
            return;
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

    // Waits until the machine's output holds a line starting so; generous, as a sanitized process
    // on a loaded machine may take over a minute to start and join.
    bool waitFor(Machine& m, const std::string& start, int seconds = 180) {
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
                if (m.status >= 0 || m.serves) continue;
                m.read();
                standings = standings && m.has("standings");
            }
            if (standings && !fs::exists(leaveFile())) std::ofstream(leaveFile()) << "leave\n";
            if (!all) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        for (Machine& m : machines) m.read();
        return all;
    }

    // What each machine saw last, for a reader of a run that went wrong: its last state line and
    // the lines before it but the other state lines, which a table standing still repeats.
    void showLastLines() {
        for (Machine& m : machines) {
            m.read();
            std::printf("--- %s\n", m.out.c_str());
            std::vector<const std::string*> shown;
            const std::string* state = nullptr;
            for (auto l = m.lines.rbegin(); l != m.lines.rend() && shown.size() < 12; ++l)
                if (l->rfind("state ", 0) != 0)
                    shown.push_back(&*l);
                else if (!state)
                    state = &*l;
            for (auto l = shown.rbegin(); l != shown.rend(); ++l) std::printf("%s\n", (*l)->c_str());
            if (state) std::printf("%s\n", state->c_str());
        }
    }

    std::vector<Machine> machines;
    bool keep = false; // the folder with the machines' outputs stays, for a run that went wrong

private:
    fs::path leaveFile() const { return folder_ / "leave"; }

    fs::path folder_;
    std::string port_;
    static inline int count_ = 0;
};

// The hand-start waits of a table, one per machine and hand (ms): from the moment the last
// machine sent its ready record for that hand to this machine's release. The chef can deal only
// once it has heard the last one, so this is what the wait itself adds.
inline std::vector<long long> handStartWaits(const std::vector<Machine>& machines) {
    std::map<int, long long> lastReady;
    for (const Machine& m : machines)
        for (const auto& [hand, w] : m.waits) lastReady[hand] = std::max(lastReady[hand], w.readySent);
    std::vector<long long> ms;
    for (const Machine& m : machines)
        for (const auto& [hand, w] : m.waits) ms.push_back(w.released - lastReady[hand]);
    std::sort(ms.begin(), ms.end());
    return ms;
}

} // namespace table_run
