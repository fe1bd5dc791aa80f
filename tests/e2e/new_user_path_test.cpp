// The new user's path through the whole program: each start is a process of its own running the
// game's entry function in a fresh copy of the generated data folder, driven only by posted
// input messages (the cursor over an element, mouse presses and releases, keys) as the window
// delivers them. A first start runs the graphics test and reaches the start menu, where Esc
// ends the program; a second start finds the states the first one wrote; a single game is
// started from the start menu and hands are played on the in-game bar until SIGTERM ends the
// program with everything saved.
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/graphics_test_panel.h"
#include "app/menu_dialogs.h"
#include "app/program_entry.h"
#include "engine/game_object.h"
#include "engine/texts/dialog_ids.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/ticks.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kFrameMs = 50;
constexpr int kVkEsc = 27;
constexpr int kRulesStart = 3; // "Spiel starten" of the rules dialog
constexpr int kFrameLimit = 60000;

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

// One scripted input step, run once per main frame until it says it is done.
using TStep = std::function<bool(Tglapp&)>;

void post(plat::MessageKind kind, int key = 0) {
    plat::Message m;
    m.kind = kind;
    m.key = key;
    m.button = 1;
    plat::postMessage(m);
}

// The cursor on the screen over the middle of element e of dialog d.
void cursorOver(Tglapp& form, int d, int e) {
    const TTLMDialog& g = form.DialogRecord(d);
    const TTLMElement& el = form.ElementRecord(d, e);
    const double x = g.x + el.x + el.width / 2.0, y = g.y + el.y + el.height / 2.0;
    plat::injectMousePosition(form.Left() + static_cast<int>(x / 807 * form.fwidth),
                              form.Top() + static_cast<int>(y / 607 * form.fheight));
}

bool isOpen(Tglapp& form, int d) { return d != 0 && form.active == d && form.DialogRecord(d).visible; }

// A mouse click as the user makes it: the cursor over the element, then, once the element
// shows the hover, a press and a release in the next frames.
struct TClick {
    int phase = 0;
    bool operator()(Tglapp& form, int d, int e) {
        switch (phase) {
        case 0:
            cursorOver(form, d, e);
            phase = 1;
            return false;
        case 1:
            if (form.ElementRecord(d, e).mousestate != 1) {
                cursorOver(form, d, e);
                return false;
            }
            post(plat::MessageKind::MouseDown);
            phase = 2;
            return false;
        default:
            post(plat::MessageKind::MouseUp);
            phase = 0;
            return true;
        }
    }
};

// What the child wrote into its progress pipe after `parent` returned.
std::vector<std::string> said;

// Runs the program in a child process with the script; the child's exit status is returned.
// `parent` is called in the parent with the child's id and the pipe the script writes progress
// lines into; it returns once the child may be signalled. The rest of the lines go to `said`.
int runProgram(const fs::path& folder, std::function<void(Tglapp&, int progress)> script,
               std::function<void(pid_t, FILE* progress)> parent = {}, std::vector<std::string> args = {}) {
    said.clear();
    int fds[2];
    if (pipe(fds) != 0) return -1;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        fs::current_path(folder);
        plat::useManualClock(1000);
        std::vector<std::string> argStore = {"kestrova"};
        argStore.insert(argStore.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argStore) argv.push_back(a.data());
        argv.push_back(nullptr);
        int frames = 0;
        const int status = kestrovaMain(static_cast<int>(argStore.size()), argv.data(), [&](Tglapp& form) {
            const auto game = form.OnMouseWheelDown;
            form.OnMouseWheelDown = [&form, game, &script, &frames, fds](int x, int y) {
                game(x, y);
                if (x != hkFrame || y == 0) return;
                plat::advanceManualClock(kFrameMs);
                if (++frames > kFrameLimit) _exit(3);
                script(form, fds[1]);
            };
        });
        close(fds[1]);
        _exit(status);
    }
    close(fds[1]);
    FILE* progress = fdopen(fds[0], "r");
    if (parent) parent(child, progress);
    char line[256];
    while (std::fgets(line, sizeof line, progress)) said.emplace_back(line);
    int status = 0;
    waitpid(child, &status, 0);
    std::fclose(progress);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void say(int progress, const std::string& line) {
    const std::string text = line + "\n";
    if (write(progress, text.data(), text.size()) < 0) _exit(4);
}

std::string folderField(const fs::path& folder) {
    return plat::readFile((folder / "data" / "talmu" / "tlmopt.dco").string()).value_or("");
}

TEST(NewUserPath, AFirstStartTestsTheGraphicsEscQuitsAndTheSecondStartRestoresTheStates) {
    GameCopy game;
    ASSERT_NE(folderField(game.path).find("first"), std::string::npos) << "a fresh install starts with the test";
    ASSERT_FALSE(fs::exists(game.path / "data" / "settings" / "di_8.dco"));

    // The test's frames are measured by the clock, which steps 50 ms a frame; the start menu is
    // left open for three seconds, so that the check after the test ends too.
    int menuFrames = 0;
    const int first = runProgram(game.path, [&](Tglapp& form, int progress) {
        if (!isOpen(form, startmenuedi) || ++menuFrames != 60) return;
        say(progress, "panel " + panini.caption);
        post(plat::MessageKind::KeyDown, kVkEsc);
    });
    EXPECT_EQ(first, 0);
    ASSERT_FALSE(said.empty());
    EXPECT_TRUE(said.front().starts_with("panel Grafik einstellen..")) << said.front();
    EXPECT_TRUE(fs::exists(game.path / "data" / "settings" / "di_8.dco"));
    EXPECT_TRUE(fs::exists(game.path / "data" / "settings" / "di_50.dco"));
    EXPECT_TRUE(fs::exists(game.path / "data" / "settings" / "hs.dat"));
    EXPECT_EQ(folderField(game.path).find("first"), std::string::npos) << "the test runs only once";

    // The second start: the rules dialog holds the state the first one saved.
    const fs::path saved = game.path / "data" / "settings" / "di_32.dco";
    const int second = runProgram(game.path, [&](Tglapp& form, int progress) {
        if (!isOpen(form, startmenuedi) || menuFrames++ < 0) return;
        menuFrames = -1000000;
        const bool same = form.DialogStateText(neuesspieldi[7]) == plat::readFile(saved.string()).value_or("");
        say(progress, std::string(same ? "restored" : "differs") + " panel " + panini.caption);
        post(plat::MessageKind::KeyDown, kVkEsc);
    });
    EXPECT_EQ(second, 0);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), "restored panel Grafik einstellen\n") << "no second graphics test";
}

TEST(NewUserPath, ASingleGameIsStartedByMouseAndPlayedHandAfterHandUntilSigterm) {
    GameCopy game;
    // Past the first start: the user has run the graphics test before.
    ASSERT_EQ(runProgram(game.path,
                         [&](Tglapp& form, int) {
                             if (isOpen(form, startmenuedi)) post(plat::MessageKind::KeyDown, kVkEsc);
                         }),
              0);
    const auto started = fs::file_time_type::clock::now();

    constexpr int kHands = 3;
    TClick click;
    int step = 0, hands = 0, decisions = 0;
    const int status = runProgram(
        game.path,
        [&](Tglapp& form, int progress) {
            switch (step) {
            case 0:
                if (isOpen(form, startmenuedi) && click(form, startmenuedi, i_sm_starten)) ++step;
                return;
            case 1:
                if (isOpen(form, spielstartendi) && click(form, spielstartendi, i_ss_einzelspiel)) ++step;
                return;
            case 2:
                if (isOpen(form, neuesspieldi[7]) && click(form, neuesspieldi[7], kRulesStart)) ++step;
                return;
            case 3:
                if (spielstatus != 1) return;
                say(progress, "game started");
                ++step;
                return;
            default:
                break;
            }
            if (hands >= kHands) return;
            if (click.phase == 0 && isOpen(form, ingamedi) && gs.wartet == 2 && gs.akspi == 1) {
                if (click(form, ingamedi, i_ig_row4[2])) ++decisions; // check or call
                return;
            }
            if (click.phase > 0 && isOpen(form, ingamedi)) {
                if (click(form, ingamedi, i_ig_row4[2])) ++decisions;
                return;
            }
            if (isOpen(form, spielstanddi) && click(form, spielstanddi, kStandingsButton)) {
                ++hands;
                say(progress, "hand " + std::to_string(hands) + " decisions " + std::to_string(decisions));
                if (hands == kHands) say(progress, "done");
            }
        },
        [&](pid_t child, FILE* progress) {
            char line[256];
            std::vector<std::string> lines;
            while (std::fgets(line, sizeof line, progress)) {
                lines.emplace_back(line);
                if (lines.back() == "done\n") break;
            }
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front(), "game started\n");
            EXPECT_EQ(lines.back(), "done\n") << "the child ended before its hands were played";
            kill(child, SIGTERM);
        });
    EXPECT_EQ(status, 0);
    for (const char* file : {"data/settings/di_32.dco", "data/settings/hs.dat", "data/brain.txt"})
        EXPECT_GT(fs::last_write_time(game.path / file), started) << file << " written at shut-down";
}

TEST(NewUserPath, AGameIsPausedByEscAndTheCloseButtonLeftFromItsMenuAndTheProgramQuitByEsc) {
    GameCopy game;
    ASSERT_EQ(runProgram(game.path,
                         [&](Tglapp& form, int) {
                             if (isOpen(form, startmenuedi)) post(plat::MessageKind::KeyDown, kVkEsc);
                         }),
              0);
    const auto started = fs::file_time_type::clock::now();

    TClick click;
    int step = 0;
    auto next = [&](int progress, const std::string& line) {
        say(progress, line);
        ++step;
    };
    // Each step waits for its dialog, then clicks or types; the hand in between is played on the bar.
    const int status = runProgram(game.path, [&](Tglapp& form, int progress) {
        const bool humanDecides = isOpen(form, ingamedi) && gs.wartet == 2 && gs.akspi == 1;
        switch (step) {
        case 0:
            if (isOpen(form, startmenuedi) && click(form, startmenuedi, i_sm_starten)) ++step;
            return;
        case 1:
            if (isOpen(form, spielstartendi) && click(form, spielstartendi, i_ss_einzelspiel)) ++step;
            return;
        case 2:
            if (isOpen(form, neuesspieldi[7]) && click(form, neuesspieldi[7], kRulesStart)) ++step;
            return;
        case 3: // the first hand: check or call on the bar, then the standings' Weiter
            if ((click.phase > 0 || humanDecides) && !isOpen(form, spielstanddi)) {
                click(form, ingamedi, i_ig_row4[2]);
            } else if (isOpen(form, spielstanddi) && click(form, spielstanddi, kStandingsButton)) {
                next(progress, "hand played");
            }
            return;
        case 4: // Esc at the next decision opens the in-game menu and pauses the game
            if (!humanDecides) return;
            post(plat::MessageKind::KeyDown, kVkEsc);
            ++step;
            return;
        case 5:
            if (isOpen(form, spielmenuedi)) next(progress, "menu by Esc, paused " + std::to_string(spielstatus));
            return;
        case 6:
            if (click(form, spielmenuedi, 2)) ++step;
            return;
        case 7:
            if (!form.DialogRecord(spielmenuedi).visible)
                next(progress, "Zurueck, running " + std::to_string(spielstatus));
            return;
        case 8: // the close button of #firstpanel
            if (form.isVisible(firstpaneldi, 1) && click(form, firstpaneldi, 1)) ++step;
            return;
        case 9:
            if (isOpen(form, spielmenuedi)) next(progress, "menu by the close button");
            return;
        case 10:
            if (click(form, spielmenuedi, i_gm_spielstand)) ++step;
            return;
        case 11:
            if (isOpen(form, spielstanddi) && click(form, spielstanddi, kStandingsButton)) ++step;
            return;
        case 12:
            if (isOpen(form, spielmenuedi)) next(progress, "standings and back");
            return;
        case 13:
            if (click(form, spielmenuedi, i_gm_beenden)) ++step;
            return;
        case 14:
            if (spielstatus == 0 && isOpen(form, startmenuedi)) {
                next(progress, "left the game");
                post(plat::MessageKind::KeyDown, kVkEsc);
            }
            return;
        default:
            return;
        }
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(said,
              (std::vector<std::string>{"hand played\n", "menu by Esc, paused 2\n", "Zurueck, running 1\n",
                                        "menu by the close button\n", "standings and back\n", "left the game\n"}));
    for (const char* file : {"data/settings/di_32.dco", "data/settings/hs.dat", "data/brain.txt"})
        EXPECT_GT(fs::last_write_time(game.path / file), started) << file << " written at the end";
}

} // namespace
