// tools/test_lobby started as a process of its own with a fixture file and fault switches; it
// prints its port, and closing its input stops it. For the lobby's tests and benchmark.
#pragma once

#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

class TestLobbyProcess {
public:
    // Starts `program` on `fixture`; port() is 0 when it did not start or named no port.
    TestLobbyProcess(std::string program, std::string fixture, const std::vector<std::string>& faults) {
        int in[2], out[2];
        if (pipe(in) != 0) return;
        if (pipe(out) != 0) {
            close(in[0]);
            close(in[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args{std::move(program), std::move(fixture)};
        args.insert(args.end(), faults.begin(), faults.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        FILE* f = fdopen(out[0], "r");
        if (f == nullptr || std::fscanf(f, "port %d", &port_) != 1) port_ = 0;
        if (f) std::fclose(f);
    }
    ~TestLobbyProcess() {
        if (input_ >= 0) close(input_);
        if (pid_) waitpid(pid_, nullptr, 0);
    }
    TestLobbyProcess(const TestLobbyProcess&) = delete;
    TestLobbyProcess& operator=(const TestLobbyProcess&) = delete;
    int port() const { return port_; }

private:
    pid_t pid_ = 0;
    int input_ = -1, port_ = 0;
};
