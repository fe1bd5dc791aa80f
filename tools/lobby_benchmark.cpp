// Cost of one lobby request's own work, below the 50 ms that a request waits at least: its thread
// started, the curl transfer of a game list from tools/test_lobby over loopback, the answer's id
// check and the list parsed (201 entries kept of its 202 records). The game's clock jumps past the
// floor at the first nested frame, so the time is that of the work alone. Target: under 5 ms.
#include "net/lobby_client.h"
#include "tools/test_lobby_process.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// The test lobby in a process of its own, every list answered with 202 records.
class LobbyProcess {
public:
    LobbyProcess() : fixture_(writeFixture()), process_(KESTROVA_TEST_LOBBY, fixture_.path, {"records202"}) {}
    int port() const { return process_.port(); }

private:
    struct Fixture {
        std::string path;
        ~Fixture() { std::remove(path.c_str()); }
    };
    static std::string writeFixture() {
        std::string path = "/tmp/lobby_benchmark_" + std::to_string(getpid());
        std::ofstream(path) << "servers 127.0.0.1|1|20|$PORT|Bench#\n";
        return path;
    }
    Fixture fixture_;
    TestLobbyProcess process_;
};

void BM_GameListRequest(benchmark::State& state) {
    LobbyProcess lobby;
    if (!lobby.port()) {
        state.SkipWithError("test_lobby did not start");
        return;
    }
    // The real clock in ms, moved on past the floor once in each request's first nested frame.
    std::uint32_t skipped = 0;
    bool jumped = false;
    const auto start = std::chrono::steady_clock::now();
    auto now = [&] {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        return static_cast<std::uint32_t>(ms.count()) + skipped;
    };
    TLobbyHost host;
    host.now = now;
    host.inNestedFrame = [] { return false; };
    host.nestedFrame = [&] {
        if (!jumped) skipped += THTTPServer::kMinWaitMs;
        jumped = true;
        std::this_thread::yield();
    };
    host.frag = [](const std::string& key) { return key; };
    THTTPServer client(host, TLobbyDialog{}, "http://127.0.0.1:" + std::to_string(lobby.port()) + "/server.php");
    client.state = TLobbyState::InRoom;
    client.serverUrl = "127.0.0.1";
    client.serverPort = lobby.port();
    const std::string url = client.urlOf(client.serverUrl, "?ACTION=GET_GAMELIST&PARAM1=1");
    TLobbyList list;
    for (auto _ : state) {
        std::string answer;
        jumped = false;
        client.httpGet(url, GET_GAMELIST, answer, 1, "");
        parseLobbyList(list, answer, now());
        if (list.count != 201) {
            state.SkipWithError("the game list did not arrive whole");
            return;
        }
    }
}
BENCHMARK(BM_GameListRequest)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
