// The new user's path through the whole program: each start is a process of its own running the
// game's entry function in a fresh copy of the generated data folder, driven only by posted
// input messages (the cursor over an element, mouse presses and releases, keys) as the window
// delivers them. A first start runs the graphics test and reaches the start menu, where Esc
// ends the program; a second start finds the states the first one wrote; a single game is
// started from the start menu and hands are played on the in-game bar until SIGTERM ends the
// program with everything saved.
#include "program_run.h"
#include "script_steps.h"

#include "app/game_dialogs.h"
#include "app/graphics_test_panel.h"
#include "app/menu_dialogs.h"
#include "engine/game_object.h"
#include "engine/texts/dialog_ids.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace e2e;

constexpr int kRulesStart = 3; // "Spiel starten" of the rules dialog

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
    TPointerClick click;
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
                if (click(form, ingamedi, i_ig_pik)) ++decisions; // check or call
                return;
            }
            if (click.phase > 0 && isOpen(form, ingamedi)) {
                if (click(form, ingamedi, i_ig_pik)) ++decisions;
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

    TPointerClick click;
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
                click(form, ingamedi, i_ig_pik);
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
