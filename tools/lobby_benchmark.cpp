// Cost of one lobby request's own work, below the 50 ms that a request waits at least: its thread
// started, the curl transfer of a game list from tools/test_lobby over loopback, the answer's id
// check and the list parsed (201 entries kept of its 202 records). The game's clock jumps past the
// floor at the first nested frame, so the time is that of the work alone. Target: under 5 ms.
#include "net/lobby_client.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// The test lobby in a process of its own, every list answered with 202 records.
class LobbyProcess {
public:
    LobbyProcess() {
        fixture_ = "/tmp/lobby_benchmark_" + std::to_string(getpid());
        std::ofstream(fixture_) << "servers 127.0.0.1|1|20|$PORT|Bench#\n";
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string program = KESTROVA_TEST_LOBBY, fault = "records202";
        char* argv[] = {program.data(), fixture_.data(), fault.data(), nullptr};
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv, environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        FILE* f = fdopen(out[0], "r");
        if (f == nullptr || std::fscanf(f, "port %d", &port_) != 1) port_ = 0;
        if (f) std::fclose(f);
    }
    ~LobbyProcess() {
        close(input_);
        if (pid_) waitpid(pid_, nullptr, 0);
        std::remove(fixture_.c_str());
    }
    int port() const { return port_; }

private:
    std::string fixture_;
    pid_t pid_ = 0;
    int input_ = -1, port_ = 0;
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
