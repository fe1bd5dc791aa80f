// The fixture of tests on single games, each dealt by a form of its own: a fresh game folder
// with the shipped dialog states, a fresh engine and the manual clock.
#pragma once

#include "game_folder.h"
#include "game_form.h"
#include "game_start.h"

#include "platform/ticks.h"

#include <gtest/gtest.h>

#include <functional>

class SingleGameTest : public ::testing::Test {
protected:
    GameFolder folder;
    void SetUp() override {
        resetEngine();
        plat::useManualClock(1000);
        ASSERT_TRUE(folder.shipDialogStates());
    }
    void TearDown() override {
        plat::useRealClock();
        resetEngine();
    }
    // `form` deals a single game in its first main frame, the clock moving on 50 ms a frame;
    // `inFrame` runs in each later one, given its number from 1, until it answers false. `run`
    // gives the rest of the run (its nested frames, its frame limit).
    void playGame(Tglapp& form, const std::function<bool(int frame)>& inFrame, TGameRun run = {}) {
        int frame = 0;
        run.inFrame = [&] {
            plat::advanceManualClock(50);
            if (frame++ == 0) {
                startPokerGame(form);
                return true;
            }
            return inFrame(frame);
        };
        runGameForm(form, run);
    }
    // `check` runs once in the game's main frame `atFrame`, then the game ends.
    void inGame(Tglapp& form, int atFrame, const std::function<void()>& check) {
        bool checked = false;
        playGame(form, [&](int frame) {
            if (frame < atFrame) return true;
            check();
            checked = true;
            spielstatus = 0;
            return false;
        });
        EXPECT_TRUE(checked) << "the game ended before its frame " << atFrame;
    }
};
