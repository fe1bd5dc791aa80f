// From the start menu to the first hand dealt through the main loop's input: the cursor over a
// button and a press and release of the mouse, Tab to a button and Enter, as the window's
// messages deliver them, in a working folder with the shipped dialog states.
#include "pointer_input.h"
#include "single_game.h"

#include "app/game_dialogs.h"
#include "app/menu_dialogs.h"
#include "engine/cards/piles.h"
#include "engine/rules/poker_table.h"
#include "engine/rules/seat_rules.h"
#include "engine/texts/dialog_ids.h"
#include "platform/ticks.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr int kTabKey = 9, kEnterKey = 13;

class MenuInput : public SingleGameTest {
    TablePixelsOff pixelsOff;
};

// A script of steps, each run in a frame until it says it is done.
using TStep = std::function<bool()>;

// Runs the form's main loop a frame of the manual clock at a time through the steps, up to 3000
// frames.
void runSteps(Tglapp& form, const std::vector<TStep>& steps) {
    std::size_t next = 0;
    TGameRun run;
    run.frameLimit = 3000;
    run.inFrame = [&] {
        plat::advanceManualClock(kFrameMs);
        if (next < steps.size() && steps[next]()) ++next;
        return next < steps.size();
    };
    runGameForm(form, run);
    EXPECT_EQ(next, steps.size()) << "stopped at step " << next;
}

TEST_F(MenuInput, FromTheStartMenuToTheFirstHandByMouseAndKeys) {
    Tglapp form;
    int tabs = 0;
    bool dealt = false;
    const std::vector<TStep> steps = {
        [&] {
            cursorOver(form, startmenuedi, i_sm_starten);
            return true;
        },
        [&] { return form.ElementRecord(startmenuedi, i_sm_starten).mousestate == 1; },
        [&] {
            postInput(plat::MessageKind::MouseDown);
            return true;
        },
        [&] {
            postInput(plat::MessageKind::MouseUp);
            return true;
        },
        [&] { return form.active == spielstartendi; },
        // Tab walks the menu's buttons in reading order until "Einzelspiel" has the focus.
        [&] {
            if (form.kcDIndex == spielstartendi && form.kcEIndex == i_ss_einzelspiel) return true;
            EXPECT_LT(++tabs, 12);
            postInput(plat::MessageKind::KeyDown, kTabKey);
            postInput(plat::MessageKind::KeyUp, kTabKey);
            return tabs >= 12;
        },
        [&] {
            postInput(plat::MessageKind::KeyDown, kEnterKey);
            postInput(plat::MessageKind::KeyUp, kEnterKey);
            return true;
        },
        [&] { return form.active == neuesspieldi[7]; },
        [&] {
            EXPECT_FALSE(form.isEnabled(neuesspieldi[7], i_ns_anzahl));
            cursorOver(form, neuesspieldi[7], 3); // "Spiel starten"
            return true;
        },
        [&] { return form.ElementRecord(neuesspieldi[7], 3).mousestate == 1; },
        [&] {
            postInput(plat::MessageKind::MouseDown);
            return true;
        },
        [&] {
            postInput(plat::MessageKind::MouseUp);
            return true;
        },
        [&] {
            EXPECT_EQ(spielstatus, 1);
            EXPECT_EQ(seatCount, 6);
            return true;
        },
        // The hand is dealt: every seat holds its two cards.
        [&] {
            if (gs.phase < 1) return false;
            for (int p = 1; p <= seatCount; ++p)
                if (spi[p].anz != 2) return false;
            dealt = true;
            return true;
        },
    };
    runSteps(form, steps);
    EXPECT_TRUE(dealt);
}

// The call button clicked by the pointer at one betting decision; at the next the first Tab
// starts at the bar's first button, and neither it nor an Up arrow puts the focus on all-in
// (the last in reading order).
TEST_F(MenuInput, AtTheNextBettingDecisionTheFirstMoveIsNotAllIn) {
    constexpr int kVkUp = 38;
    for (const int key : {kTabKey, kVkUp}) {
        SCOPED_TRACE(key);
        resetEngine();
        Tglapp form;
        const auto deciding = [&] { return aStatus == asEingabe && form.DialogRecord(ingamedi).visible; };
        const std::vector<TStep> steps = {
            [&] {
                form.CallDialog(neuesspieldi[7]);
                form.CreateClickEvent(neuesspieldi[7], 3); // "Spiel starten"
                fastestSpeeds();
                return true;
            },
            deciding,
            [&] {
                cursorOver(form, ingamedi, pokerButtons[2]);
                return true;
            },
            [&] { return form.ElementRecord(ingamedi, pokerButtons[2]).mousestate == 1; },
            [&] {
                postInput(plat::MessageKind::MouseDown);
                return true;
            },
            [&] {
                postInput(plat::MessageKind::MouseUp);
                plat::injectMousePosition(form.Left() + form.fwidth / 2, form.Top() + form.fheight / 3);
                return true;
            },
            [&] { return !form.DialogRecord(ingamedi).visible; },
            deciding,
            [&] {
                postInput(plat::MessageKind::KeyDown, key);
                postInput(plat::MessageKind::KeyUp, key);
                return true;
            },
            [&] {
                const bool inBar = form.kcDIndex == ingamedi;
                EXPECT_FALSE(inBar && form.kcEIndex == pokerButtons[4]) << "all-in";
                if (key == kTabKey) EXPECT_TRUE(inBar && form.kcEIndex == pokerButtons[1]) << form.kcEIndex;
                return true;
            },
        };
        runSteps(form, steps);
    }
}

} // namespace
