// Cost of the network session's two hot paths, all machines in this process:
// - a decision's round trip at a table of eight over loopback: one client's input reaches the host
//   and the six other clients, and another client's answer comes back to it (median in µs);
// - the host's own work for one record that it relays to its seven clients: reading it, judging it,
//   stamping it and sending it on, on the in-memory sockets (0) and over loopback (1).
#include "net/netz.h"
#include "platform/messages.h"
#include "platform/tcp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void ownPort() {
    if (!std::getenv("KESTROVA_NET_PORT"))
        setenv("KESTROVA_NET_PORT", std::to_string(20000 + getpid() % 30000).c_str(), 1);
}

TNetzCallbacks playing() {
    TNetzCallbacks cb;
    cb.mayPlay = [](int) { return true; };
    return cb;
}

struct Table {
    std::vector<std::unique_ptr<TNetz>> machines;      // [0] the host
    std::function<void(const plat::SocketEvent&)> raw; // events of sockets no session owns

    void pump(const std::function<bool()>& done, int waitMs = 1) {
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (!done() && Clock::now() < end) {
            plat::waitMessage(waitMs);
            plat::Message m;
            while (plat::takeMessage(m)) {
                bool taken = false;
                for (auto& n : machines) taken = n->HandleSocketMessage(m) || taken;
                plat::SocketEvent e;
                if (!taken && raw && plat::socketEventOf(m, e)) raw(e);
            }
        }
    }
    TNetz& host() { return *machines[0]; }
    void open() {
        machines.push_back(std::make_unique<TNetz>(playing()));
        host().ownName = "Host";
        host().h_create(1);
    }
    void joinClients(int count) {
        for (int i = 0; i < count; ++i) {
            machines.push_back(std::make_unique<TNetz>(playing()));
            TNetz& c = *machines.back();
            c.ownName = "Client" + std::to_string(i + 2);
            c.c_create("127.0.0.1");
            pump([&] { return c.ownSeat != 0; });
        }
        host().SendGameStart(0);
        pump(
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
    t.joinClients(7);
    TNetz& first = *t.machines[1];
    TNetz& answering = *t.machines[7];
    const auto othersHaveIt = [&] {
        for (std::size_t i = 0; i < t.machines.size(); ++i)
            if (i != 1 && !t.machines[i]->HasGameInput()) return false;
        return true;
    };
    std::vector<double> us;
    TQueuedMsg in;
    for (auto _ : state) {
        const auto start = Clock::now();
        first.SendGameInput(2, 40, 0);
        t.pump(othersHaveIt, 0);
        answering.SendGameInput(1, 0, 0);
        t.pump([&] { return first.HasGameInput(); }, 0);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        for (auto& n : t.machines)
            while (n->PopGameInput(in)) {
            }
    }
    std::nth_element(us.begin(), us.begin() + us.size() / 2, us.end());
    state.counters["median_us"] = us.empty() ? 0 : us[us.size() / 2];
}
BENCHMARK(DecisionRoundTrip)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void HostRelayToSevenClients(benchmark::State& state) {
    const bool loopback = state.range(0) == 1;
    ownPort();
    plat::useMemorySockets(!loopback);
    {
        Table t;
        t.open();
        // Seven raw clients that only read; the first one speaks.
        std::vector<plat::SocketHandle> peers;
        std::vector<char> sink(1 << 16);
        t.raw = [&](const plat::SocketEvent& e) {
            if (e.kind == plat::SocketEventKind::Read) plat::tcpReceive(e.socket, sink.data(), sink.size());
        };
        for (int i = 0; i < 7; ++i) {
            peers.push_back(plat::tcpConnect("127.0.0.1", netPort()));
            const TNetzMsg req = buildJoinReq({0, "Peer", false, 1}, 0, 0, false);
            plat::tcpSend(peers.back(), &req, sizeof req);
            t.pump([&] { return t.host().CountFreeSeats() == 6 - i; });
        }
        const plat::SocketHandle speaker = t.host().seats[2].socket;
        const TNetzMsg line = buildChat({2, "Peer", false, 1}, "Hallo zusammen");
        double seconds = 0;
        for (auto _ : state) {
            plat::tcpSend(peers[0], &line, sizeof line);
            bool handled = false;
            const auto end = Clock::now() + std::chrono::seconds(5);
            while (!handled && Clock::now() < end) {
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
                    seconds += std::chrono::duration<double>(Clock::now() - start).count();
                    handled = e.kind == plat::SocketEventKind::Read;
                }
            }
            state.SetIterationTime(seconds);
            seconds = 0;
        }
        for (plat::SocketHandle p : peers) plat::tcpClose(p);
    }
    plat::useMemorySockets(false);
}
BENCHMARK(HostRelayToSevenClients)->Arg(0)->Arg(1)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
