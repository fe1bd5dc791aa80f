// Whole-program runs for the end-to-end tests: each start is a process of its own running the
// game's entry function in a fresh copy of the generated data folder, on a manual clock that
// steps 50 ms a frame, driven only by posted input messages (the cursor over an element, mouse
// presses and releases, keys) as the window delivers them. The script runs once per main frame
// and reports its progress as lines through a pipe.
#pragma once

#include "tests/app/game_form.h"

#include "app/frame_step.h"
#include "app/glapp.h"
#include "app/program_entry.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/ticks.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

inline constexpr int kFrameLimit = 60000;
inline constexpr int kVkEsc = 27, kVkTab = 9, kVkEnter = 13;

// A fresh working folder holding a copy of the data folder the build made.
class GameCopy {
public:
    GameCopy() {
        std::string pattern = (fs::temp_directory_path() / "kestrova-e2e-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        fs::copy(KESTROVA_GAME_DATA, path / "data", fs::copy_options::recursive);
    }
    ~GameCopy() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

inline void post(plat::MessageKind kind, int key = 0) {
    plat::Message m;
    m.kind = kind;
    m.key = key;
    m.button = 1;
    plat::postMessage(m);
}

// A key pressed and released.
inline void type(int key) {
    post(plat::MessageKind::KeyDown, key);
    post(plat::MessageKind::KeyUp, key);
}

// The screen position of a point of dialog d, in design units relative to the dialog.
inline void cursorAt(Tglapp& form, int d, double x, double y) {
    const TTLMDialog& g = form.DialogRecord(d);
    plat::injectMousePosition(form.Left() + static_cast<int>((g.x + x) / 807 * form.fwidth),
                              form.Top() + static_cast<int>((g.y + y) / 607 * form.fheight));
}

inline bool isOpen(Tglapp& form, int d) { return d != 0 && form.active == d && form.DialogRecord(d).visible; }

// Whether the programs started draw the table's pixels: only a test that looks at them needs
// them; without, the table's passes run as ever and draw nothing.
inline bool tableDrawn = false;

// What the child wrote into its progress pipe after `parent` returned.
inline std::vector<std::string> said;

// A program started in a child process: its id and the pipe its script writes progress lines into.
struct TStarted {
    pid_t pid = -1;
    FILE* progress = nullptr;
};

// Starts the program in a child process with the script. `inChild` runs first in the child (its
// environment, say). With `nested` the script also runs in the nested frames of a modal wait (a
// message box).
inline TStarted startProgram(const fs::path& folder, std::function<void(Tglapp&, int progress)> script,
                             std::vector<std::string> args = {}, bool nested = false,
                             std::function<void()> inChild = {}) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (inChild) inChild();
        fs::current_path(folder);
        tablePixels = tableDrawn;
        plat::useManualClock(1000);
        std::vector<std::string> argStore = {"kestrova"};
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argStore) argv.push_back(a.data());
        argv.push_back(nullptr);
        int frames = 0;
        const int status = kestrovaMain(static_cast<int>(argStore.size()), argv.data(), [&](Tglapp& form) {
            const auto game = form.OnMouseWheelDown;
            form.OnMouseWheelDown = [&form, game, &script, &frames, fds, nested](int x, int y) {
                game(x, y);
                if (x != hkFrame || (y == 0 && !nested)) return;
                plat::advanceManualClock(kFrameMs);
                if (++frames > kFrameLimit) _exit(3);
                script(form, fds[1]);
            };
        });
        close(fds[1]);
        _exit(status);
    }
    close(fds[1]);
    return {child, fdopen(fds[0], "r")};
}

// The child's exit status (128 + the signal when a signal ended it).
inline int waitProgram(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs the program in a child process with the script; the child's exit status is returned.
// `parent` is called in the parent with the child's id and the pipe the script writes progress
// lines into; it returns once the child may be signalled. The rest of the lines go to `said`.
inline int runProgram(const fs::path& folder, std::function<void(Tglapp&, int progress)> script,
                      std::function<void(pid_t, FILE* progress)> parent = {}, std::vector<std::string> args = {},
                      bool nested = false) {
    said.clear();
    const TStarted started = startProgram(folder, std::move(script), std::move(args), nested);
    if (!started.progress) return -1;
    if (parent) parent(started.pid, started.progress);
    char line[256];
    while (std::fgets(line, sizeof line, started.progress)) said.emplace_back(line);
    const int status = waitProgram(started.pid);
    std::fclose(started.progress);
    return status;
}

inline void say(int progress, const std::string& line) {
    const std::string text = line + "\n";
    if (write(progress, text.data(), text.size()) < 0) _exit(4);
}

} // namespace e2e
