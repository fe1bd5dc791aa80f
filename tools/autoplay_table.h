// The frame of the data generators that let computer players play headless tables: the
// engine with the chip world, the computer players and a framework that shows nothing, the
// game's frame step in the autoplay, and worker processes (the engine lives in globals, so
// each chunk of games runs in a process of its own and sends its bytes back through a pipe).
#pragma once

#include "engine/cards/card_moves.h"
#include "engine/game_object.h"
#include "engine/services/chip_services.h"
#include "engine/services/null_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "platform/ticks.h"
#include "players/brain.h"
#include "players/computer_players.h"
#include "scene/chip_animator.h"
#include "scene/chip_wiring.h"
#include "scene/table_animation.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

inline constexpr std::uint32_t kAutoplayFrameMs = 1000; // every step delay has passed by the next frame

// The table whose rules dialog reads the lines that rulesLines() gives once the dialog ids
// are set (element -> 1-based line); `flag` is the one debug switch that is on (the autoplay
// mode). The brain is an empty one of its own.
template <class RulesLines>
void installAutoplayTable(RulesLines rulesLines, int flag) {
    rulesDialog = {40, 1, 2, 3, 4, 5, 6, 7};
    settingsDialog = {41, 1, 2, 3, 4, 5};
    const std::map<int, int> lines = rulesLines();
    plat::useManualClock(1000);
    createGameObject();
    installNullServices();
    installChipServices();
    uiServices.logError = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
    animhandler.lastTick = plat::ticks();
    uiServices.readTopIndex = [lines](int d, int e) {
        const auto it = lines.find(e);
        return d == rulesDialog.dialog && it != lines.end() ? it->second : 1;
    };
    uiServices.debugFlag = [flag](int f) { return f == flag; };
    uiServices.fps = [] { return 1000.0 / kAutoplayFrameMs; };
    clusterer = std::make_unique<tClusterer>("unused", false);
    installComputerPlayers();
}

// The game's frame step in the autoplay: landed cards handed back, one tick, one animation
// step; the local seat is played by a computer player too.
inline void autoplayFrame() {
    manualClockFrame(kAutoplayFrameMs);
    cg.spibild[1].computer = scComputer;
}

// Runs play(i, bytes) for chunks 0..chunks-1, each in a worker process, at most `workers` at
// a time; out[i] holds chunk i's bytes. False when a chunk failed (play gave false) or died.
inline bool runWorkers(int chunks, int workers, const std::function<bool(int, std::string&)>& play,
                       std::vector<std::string>& out) {
    struct TWorker {
        pid_t pid;
        int pipe;
        int chunk;
    };
    out.assign(static_cast<std::size_t>(chunks), {});
    std::vector<TWorker> running;
    int next = 0;
    bool ok = true;
    while (next < chunks || !running.empty()) {
        while (next < chunks && static_cast<int>(running.size()) < workers) {
            int fds[2];
            if (::pipe(fds) != 0) return false;
            const pid_t pid = ::fork();
            if (pid < 0) return false;
            if (pid == 0) {
                ::close(fds[0]);
                std::string bytes;
                bool sent = play(next, bytes);
                for (std::size_t at = 0; sent && at < bytes.size();) {
                    const ssize_t n = ::write(fds[1], bytes.data() + at, bytes.size() - at);
                    sent = n > 0;
                    at += sent ? static_cast<std::size_t>(n) : 0;
                }
                ::_exit(sent ? 0 : 1);
            }
            ::close(fds[1]);
            running.push_back({pid, fds[0], next++});
        }
        const TWorker w = running.front();
        running.erase(running.begin());
        std::string& bytes = out[static_cast<std::size_t>(w.chunk)];
        char buffer[65536];
        for (ssize_t n; (n = ::read(w.pipe, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(n));
        ::close(w.pipe);
        int status = 0;
        ::waitpid(w.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "chunk %d failed\n", w.chunk);
            ok = false;
        }
    }
    return ok;
}
