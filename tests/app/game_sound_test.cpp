// One hand of a real game with the game's sound: without a sound device, and with every
// volume at "Aus", the hand plays to its end exactly as fast as without sound, and nothing is
// heard; with the volumes up the table is heard and speech holds the hand a little.
#include "game_folder.h"
#include "game_form.h"

#include "app/game_dialogs.h"
#include "app/ingame_clicks.h"
#include "app/menu_clicks.h"
#include "engine/rules/poker_table.h"
#include "engine/services/env_param.h"
#include "engine/services/sound_services.h"
#include "engine/texts/dialog_ids.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/ticks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

std::atomic<double> heard{0};

struct HandRun {
    int frames = 0;
    bool ended = false;
    std::string errors;
};

// Seat 1 checks or calls until the hand's standings show; the computer players decide the rest.
HandRun playOneHand(const char* audioDriver, int volumeLevel) {
    setenv("SDL_AUDIODRIVER", audioDriver, 1);
    GameFolder folder;
    const TablePixelsOff pixelsOff;
    resetEngine();
    plat::randomize(4711);
    plat::useManualClock(1000);
    HandRun result;
    {
        Tglapp form;
        form.boxanswer = [](int, int kind, const std::string&, const std::string&) { return kind == 4 ? 7 : 1; };
        bool started = false;
        TGameRun run;
        run.frameLimit = 20000;
        run.atStartup = [&] {
            form.appoptions.speechvol = form.appoptions.effectsvol = form.appoptions.musicvol = volumeLevel;
            soundServices.applyMusicOption(false);
            envparam.gameSpeed = 6;
            envparam.stepDelay = 0;
        };
        run.inFrame = [&] {
            plat::advanceManualClock(50);
            if (!started) {
                form.InvsbDialog(startmenuedi);
                start_neuesspiel(form, 1); // the new-game dialog's start: seats named and given voices
                heard = 0;
                started = true;
                return true;
            }
            if (form.active == ingamedi && form.DialogRecord(ingamedi).visible && gs.wartet == 2 && gs.akspi == 1)
                form.CreateClickEvent(ingamedi, i_ig_pik);
            if (form.active == spielstanddi && form.DialogRecord(spielstanddi).visible) {
                result.ended = true;
                return false;
            }
            return true;
        };
        runGameForm(form, run);
        result.frames = run.frames;
    }
    plat::useRealClock();
    result.errors = plat::readFile("errors.txt").value_or("");
    resetEngine();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return result;
}

TEST(GameSound, WithoutADeviceOrWithEveryVolumeOffTheHandPlaysOnUnheardAndNoSlower) {
    plat::setAudioCaptureHook([](const float* frames, int count) {
        double sum = 0;
        for (int i = 0; i < 2 * count; ++i) sum += std::fabs(frames[i]);
        heard = heard + sum;
    });
    const HandRun silent = playOneHand("nosuchdriver", 1);
    ASSERT_TRUE(silent.ended);
    EXPECT_EQ(silent.errors, "\r\nSound: no sound device could be opened; the game plays without sound"); // one line

    const HandRun off = playOneHand("dummy", 6);
    ASSERT_TRUE(off.ended);
    EXPECT_EQ(off.errors, "");
    EXPECT_EQ(heard.load(), 0.0);
    EXPECT_EQ(off.frames, silent.frames);

    const HandRun loud = playOneHand("dummy", 1);
    ASSERT_TRUE(loud.ended);
    EXPECT_EQ(loud.errors, "");
    EXPECT_GT(heard.load(), 100.0); // cards, chips, announcements and music
    // The device thread's pace moves the end of the last announcement by a frame or two on a busy
    // machine; a silent hand taking longer than that would be a real slowdown.
    EXPECT_GE(loud.frames + 3, silent.frames);
    plat::setAudioCaptureHook(nullptr);
}

} // namespace
