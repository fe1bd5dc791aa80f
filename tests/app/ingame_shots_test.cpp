// Pictures of the in-game dialogs over a running game at 4:3 and 16:9, written to the folder
// KESTROVA_SHOTS names (the test is skipped without it): the bar's row of four with its raise
// arrows at the human's decision, its row of one, the in-game menu of a normal game and of the
// tutorial's short layout, the message dialog, and the standings with the first hand's result.
#include "frame_shot.h"
#include "game_folder.h"
#include "game_form.h"
#include "game_start.h"

#include "app/game_dialogs.h"
#include "engine/game_object.h"
#include "engine/texts/dialog_ids.h"
#include "platform/messages.h"
#include "platform/ticks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kDialogSettleFrames = 30; // a dialog opened has faded in

// The last frame shown, dialogs and all: read from the back buffer after the swap, when the
// main loop hands the window's messages on (a key of no use asks for it).
constexpr int kShotKey = 255;

struct TScene {
    const char* name;
    std::function<void(Tglapp&)> show, hide;
};

std::vector<TScene> decisionScenes() {
    auto menu = [](bool tutorial) {
        return [tutorial](Tglapp& form) {
            gs.tutorial = tutorial ? 1 : 0;
            form.CreateClickEvent(firstpaneldi, 1);
            gs.tutorial = 0;
        };
    };
    auto resume = [](Tglapp& form) { form.CreateClickEvent(spielmenuedi, 2); };
    return {
        {"bar_row4_arrows", [](Tglapp&) {}, [](Tglapp&) {}},
        {"bar_row1",
         [](Tglapp& form) {
             for (const int e : pokerButtons) form.SetVisibleAbsolute(ingamedi, e, 0);
             for (const int e : raiseButtons) form.SetVisibleAbsolute(ingamedi, e, 0);
             form.SetVisibleAbsolute(ingamedi, i_ig_weiter, 1);
         },
         [](Tglapp& form) {
             form.SetVisibleAbsolute(ingamedi, i_ig_weiter, 0);
             cg.RefreshGameDialog(0);
         }},
        {"ingame_menu_normal", menu(false), resume},
        {"ingame_menu_short", menu(true), resume},
        {"message_dialog",
         [](Tglapp& form) {
             form.SetCaption(meldungdi, i_me_text, "Der Pot geht an Spieler 3 (40 \x80).");
             form.CallDialog(meldungdi);
         },
         [](Tglapp& form) { form.HideDialog(meldungdi); }},
    };
}

void shootAt(bool wide) {
    resetEngine();
    plat::useManualClock(1000);
    Tglapp form;
    form.boxanswer = [](int, int kind, const std::string&, const std::string&) { return kind == 4 ? 7 : 1; };
    std::string shot; // the picture asked for
    openWindowAt(form, wide);
    const auto game = form.OnMouseWheelDown;
    form.OnMouseWheelDown = [&shot, game](int x, int y) {
        if (x == hkKey && y == kShotKey) {
            writeShot(readFrame(), shot);
            shot.clear();
            return;
        }
        game(x, y);
    };
    const std::string aspect = wide ? "_169" : "_43";
    const std::vector<TScene> scenes = decisionScenes();
    std::size_t scene = 0;
    int wait = -1;
    bool started = false, result = false;
    TGameRun run;
    run.frameLimit = 20000;
    run.inFrame = [&] {
        plat::advanceManualClock(50);
        if (!started) {
            startSingleGameByMenus(form);
            started = true;
            return true;
        }
        if (wait > 0) {
            --wait;
            return true;
        }
        const bool decides = form.DialogRecord(ingamedi).visible && gs.wartet == 2 && gs.akspi == 1;
        if (wait == 0) {
            shot = (scene < scenes.size() ? scenes[scene].name : "standings_result") + aspect;
            plat::Message key;
            key.kind = plat::MessageKind::KeyDown;
            key.key = kShotKey;
            plat::postMessage(key);
            wait = -2;
            return true;
        }
        if (wait == -2) {
            if (!shot.empty()) return true;
            if (scene == scenes.size()) return false;
            scenes[scene++].hide(form);
            wait = -1;
            return true;
        }
        if (scene < scenes.size() && decides && gs.seats[1].kannerhoehen) {
            scenes[scene].show(form);
            wait = kDialogSettleFrames;
        } else if (scene == scenes.size() && form.DialogRecord(spielstanddi).visible && !result) {
            result = true;
            wait = kDialogSettleFrames;
        } else if (scene == scenes.size() && decides) {
            form.CreateClickEvent(ingamedi, i_ig_pik);
        }
        return true;
    };
    runGameForm(form, run);
    plat::useRealClock();
    EXPECT_TRUE(result) << "no result shown";
    resetEngine();
}

TEST(InGameShots, TheBarMenusMessageAndStandingsAt43And169) {
    if (!std::getenv("KESTROVA_SHOTS")) GTEST_SKIP() << "KESTROVA_SHOTS names no folder";
    GameFolder folder;
    shootAt(false);
    shootAt(true);
}

} // namespace
