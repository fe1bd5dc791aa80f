// Cost of the network session's two hot paths, all machines in this process:
// - a decision's round trip at a table of eight over loopback: one client's input reaches the host
//   and the six other clients, and another client's answer comes back to it;
// - the host's own work for one record that it relays to its seven clients: reading it, judging it,
//   stamping it and sending it on, on the in-memory sockets (0) and over loopback (1).
// A loaded machine's stray pauses pull a mean far off, so each case takes its samples itself and
// reports their median as its time (the CPU column is that of all samples together).
#include "net/netz.h"
#include "platform/messages.h"
#include "platform/tcp.h"
#include "tests/net/free_port.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSamples = 2000;

double microsecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Runs the case once: kSamples samples (µs each, nullopt when one never completed), their median as
// the case's time and their 90th percentile beside it.
void reportMedian(benchmark::State& state, const std::function<std::optional<double>()>& sample) {
    std::vector<double> us;
    us.reserve(kSamples);
    for (auto _ : state) {
        for (int i = 0; i < kSamples; ++i) {
            const std::optional<double> one = sample();
            if (!one) return state.SkipWithError("a sample did not complete within its time");
            us.push_back(*one);
        }
        const auto median = us.begin() + us.size() / 2;
        std::nth_element(us.begin(), median, us.end());
        state.SetIterationTime(*median / 1e6);
        const auto p90 = us.begin() + us.size() * 9 / 10;
        std::nth_element(us.begin(), p90, us.end());
        state.counters["p90_us"] = *p90;
    }
}

void ownPort() {
    if (!std::getenv("KESTROVA_NET_PORT")) setenv("KESTROVA_NET_PORT", freeLoopbackPort().c_str(), 1);
}

TNetzCallbacks playing() {
    TNetzCallbacks cb;
    cb.mayPlay = [](int) { return true; };
    return cb;
}

struct Table {
    std::vector<std::unique_ptr<TNetz>> machines;      // [0] the host
    std::function<void(const plat::SocketEvent&)> raw; // events of sockets no session owns

    // Handles messages until done() holds; false when it did not within the limit.
    bool pump(const std::function<bool()>& done, int waitMs = 1, int limitMs = 10000) {
        const auto end = Clock::now() + std::chrono::milliseconds(limitMs);
        while (!done()) {
            if (Clock::now() >= end) return false;
            plat::waitMessage(waitMs);
            plat::Message m;
            while (plat::takeMessage(m)) {
                bool taken = false;
                for (auto& n : machines) taken = n->HandleSocketMessage(m) || taken;
                plat::SocketEvent e;
                if (!taken && raw && plat::socketEventOf(m, e)) raw(e);
            }
        }
        return true;
    }
    TNetz& host() { return *machines[0]; }
    void open() {
        machines.push_back(std::make_unique<TNetz>(playing()));
        host().ownName = "Host";
        host().h_create(1);
    }
    bool joinClients(int count) {
        for (int i = 0; i < count; ++i) {
            machines.push_back(std::make_unique<TNetz>(playing()));
            TNetz& c = *machines.back();
            c.ownName = "Client" + std::to_string(i + 2);
            c.c_create("127.0.0.1");
            if (!pump([&] { return c.ownSeat != 0; })) return false;
        }
        host().SendGameStart(0);
        return pump(
            [&] { return std::all_of(machines.begin(), machines.end(), [](const auto& n) { return n->phase == 2; }); });
    }
    ~Table() {
        machines.clear();
        plat::Message m;
        while (plat::takeMessage(m)) {
        }
    }
};

void DecisionRoundTrip(benchmark::State& state) {
    ownPort();
    Table t;
    t.open();
    if (!t.joinClients(7)) return state.SkipWithError("the clients did not join");
    TNetz& first = *t.machines[1];
    TNetz& answering = *t.machines[7];
    const auto othersHaveIt = [&] {
        for (std::size_t i = 0; i < t.machines.size(); ++i)
            if (i != 1 && !t.machines[i]->HasGameInput()) return false;
        return true;
    };
    TQueuedMsg in;
    reportMedian(state, [&]() -> std::optional<double> {
        const auto start = Clock::now();
        first.SendGameInput(2, 40, 0);
        if (!t.pump(othersHaveIt, 0)) return std::nullopt;
        answering.SendGameInput(1, 0, 0);
        if (!t.pump([&] { return first.HasGameInput(); }, 0)) return std::nullopt;
        const double us = microsecondsSince(start);
        for (auto& n : t.machines)
            while (n->PopGameInput(in)) {
            }
        return us;
    });
}
BENCHMARK(DecisionRoundTrip)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

void HostRelayToSevenClients(benchmark::State& state) {
    const bool loopback = state.range(0) == 1;
    ownPort();
    plat::useMemorySockets(!loopback);
    {
        Table t;
        t.open();
        // Seven raw clients that only read; the first one speaks.
        std::vector<plat::SocketHandle> peers;
        std::set<plat::SocketHandle> connected;
        std::vector<char> sink(1 << 16);
        t.raw = [&](const plat::SocketEvent& e) {
            if (e.kind == plat::SocketEventKind::Connect) connected.insert(e.socket);
            if (e.kind == plat::SocketEventKind::Read) plat::tcpReceive(e.socket, sink.data(), sink.size());
        };
        bool joined = true;
        for (int i = 0; i < 7 && joined; ++i) {
            const plat::SocketHandle peer = plat::tcpConnect("127.0.0.1", netPort());
            peers.push_back(peer);
            // A connection takes bytes only once it is established.
            const TNetzMsg req = buildJoinReq({0, "Peer", false, 1}, 0, 0, false);
            joined = t.pump([&] { return connected.count(peer) != 0; }) && plat::tcpSend(peer, &req, sizeof req) &&
                     t.pump([&] { return t.host().CountFreeSeats() == 6 - i; });
        }
        const plat::SocketHandle speaker = t.host().seats[2].socket;
        const TNetzMsg line = buildChat({2, "Peer", false, 1}, "Hallo zusammen");
        if (!joined || !speaker) {
            state.SkipWithError("the raw clients did not join");
        } else {
            reportMedian(state, [&]() -> std::optional<double> {
                plat::tcpSend(peers[0], &line, sizeof line);
                double us = 0;
                bool handled = false;
                const auto end = Clock::now() + std::chrono::seconds(5);
                while (!handled) {
                    if (Clock::now() >= end) return std::nullopt;
                    plat::waitMessage(1);
                    plat::Message m;
                    while (plat::takeMessage(m)) {
                        plat::SocketEvent e;
                        if (!plat::socketEventOf(m, e)) continue;
                        if (e.socket != speaker) {
                            t.raw(e);
                            continue;
                        }
                        const auto start = Clock::now();
                        t.host().HandleSocketMessage(m);
                        us += microsecondsSince(start);
                        handled = e.kind == plat::SocketEventKind::Read;
                    }
                }
                return us;
            });
        }
        for (plat::SocketHandle p : peers) plat::tcpClose(p);
    }
    plat::useMemorySockets(false);
}
BENCHMARK(HostRelayToSevenClients)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
