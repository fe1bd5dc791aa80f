// The system sound device under SDL's dummy driver: the real callback mixes in real time, music
// ends with a message on the main thread, and what the game plays can be listened to.
#include "sound/sound_container.h"
#include "sound/wave_writer.h"

#include "engine/services/null_services.h"
#include "engine/services/sound_services.h"
#include "engine/services/ui_services.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "talmu/options.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What the device mixed, summed per side.
struct Listener {
    // Held by the capture hook while it adds a block and by reset, so a reset never falls in the
    // middle of a block.
    std::mutex lock;
    double left = 0, right = 0;
    void reset() {
        std::lock_guard g(lock);
        left = right = 0;
    }
};
Listener listener;

class SystemAudio : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The hook is set once for the suite and captures nothing, so the sums live in a global
        // that outlasts the single tests; SetUp clears them for each test.
        plat::setAudioCaptureHook([](const float* frames, int count) {
            std::lock_guard g(listener.lock);
            for (int i = 0; i < count; ++i) {
                // Absolute values, because a tone swings evenly around zero and its plain sum
                // would stay near nothing. Left and right samples alternate in the buffer: frame 3
                // is frames[6] and frames[7].
                listener.left += std::fabs(frames[2 * i]);
                listener.right += std::fabs(frames[2 * i + 1]);
            }
        });
    }
    void SetUp() override {
        installNullServices();
        uiServices.logError = [this](const std::string& line) { errors.push_back(line); };
        home = fs::current_path();
        folder = fs::path(::testing::TempDir()) /
                 ("sys_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder / "data" / "sound");
        fs::create_directories(folder / "data" / "music");
        // From here on the relative data/ paths of the test lead into the fresh folder, so the
        // change must come before the wave file is written.
        fs::current_path(folder);
        ASSERT_TRUE(writeWaveFile("data/sound/down.wav", 44100, 1, std::vector<std::int16_t>(22050, 12000)));
        snd = std::make_unique<TSoundContainer>(
            options, [] { return false; }, plat::openSystemAudio());
        ASSERT_FALSE(snd->noDirectSound);
        listener.reset();
    }
    // The container is destroyed while the test's folder is still the current one, and only then
    // is the old folder restored.
    void TearDown() override {
        snd.reset();
        fs::current_path(home);
    }
    // A short MP3 of a tone, encoded by lame.
    void track(const std::string& name, double seconds) {
        std::vector<std::int16_t> frames;
        for (int i = 0; i < int(seconds * 44100); ++i) {
            // i / 44100 is the time in seconds, so this is a 330 Hz sine of amplitude 8000; v goes
            // in twice, once per channel.
            auto v = std::int16_t(8000 * std::sin(2 * M_PI * 330 * i / 44100.0));
            frames.insert(frames.end(), {v, v});
        }
        ASSERT_TRUE(writeWaveFile("tone.wav", 44100, 2, frames));
        ASSERT_EQ(plat::runProgram("lame", {"--quiet", "tone.wav", "data/music/" + name}), 0);
    }
    // Drains the message queue every 10 ms and returns at the first MusicEnd, leaving later
    // messages queued. Messages of other kinds met on the way are dropped.
    bool waitForMusicEnd(std::chrono::milliseconds limit) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        plat::Message m;
        while (std::chrono::steady_clock::now() < deadline) {
            while (plat::takeMessage(m))
                if (m.kind == plat::MessageKind::MusicEnd) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    TTLMOptions options;
    std::vector<std::string> errors;
    fs::path home, folder;
};

TEST_F(SystemAudio, MixedTitlesPlayOnAndEachEndIsAMessageOnTheMainThread) {
    track("11.mp3", 0.6);
    track("12.mp3", 0.6);
    options.musictitle = 1; // "Gemischt"
    snd->ApplyMusicOption(false);
    EXPECT_TRUE(snd->musicStarted);
    EXPECT_FALSE(snd->soundOff);
    int first = snd->musicPart;
    ASSERT_TRUE(first == 1 || first == 2);
    std::this_thread::sleep_for(300ms);
    EXPECT_GT(listener.left, 100.0); // the tone is heard
    ASSERT_TRUE(waitForMusicEnd(5s));
    // The test plays the main loop's part: it has taken the message out of the queue itself and
    // now passes the end on to the container.
    snd->MusicNotify();
    // first % 2 + 1 turns 1 into 2 and 2 into 1.
    EXPECT_EQ(snd->musicPart, first % 2 + 1); // the next existing part (3..6 are missing)
    ASSERT_TRUE(waitForMusicEnd(5s));

    // Level 6 ("Aus") closes the player; level 1 starts the music again.
    options.musicvol = 6;
    snd->ApplyMusicOption(false);
    EXPECT_TRUE(snd->musicStopped);
    std::this_thread::sleep_for(100ms);
    // Sound still on its way when the player closed has 100 ms to drain before the sum starts at
    // zero; the next 200 ms must then be silent.
    listener.reset();
    std::this_thread::sleep_for(200ms);
    EXPECT_LT(listener.left, 1.0);
    options.musicvol = 1;
    snd->ApplyMusicOption(false);
    EXPECT_FALSE(snd->musicStopped);
    std::this_thread::sleep_for(300ms);
    EXPECT_GT(listener.left, 100.0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SystemAudio, ADamagedTrackSwitchesTheMusicOffButEffectsPlayOn) {
    std::ofstream("data/music/13.mp3") << "not an mp3 at all";
    options.musictitle = 4; // "3 - Blaue Stunde"
    snd->ApplyMusicOption(false);
    EXPECT_TRUE(snd->soundOff);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("13.mp3"), std::string::npos);
    snd->PlayEffect(seDown, 0, 0);
    std::this_thread::sleep_for(200ms);
    EXPECT_GT(listener.left, 100.0);
    // Level 6 and back to 1 do not bring the broken music back or report it again.
    options.musicvol = 6;
    snd->ApplyMusicOption(false);
    options.musicvol = 1;
    snd->ApplyMusicOption(false);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SystemAudio, AnEffectPannedLeftIsHeardLeftAtTheExpectedRatio) {
    snd->PlaySoundFile("down", 0, 0, false, -50, 100); // pan -50 x 12: the right side 6 dB down
    std::this_thread::sleep_for(300ms);
    // Holding the lock keeps the callback from adding a block between the reads of the two sides.
    std::lock_guard g(listener.lock);
    ASSERT_GT(listener.left, 100.0);
    // 50 x 12 = 600 hundredths of a decibel are 6 dB, and 10^(-6/20) is 0.501.
    EXPECT_NEAR(listener.right / listener.left, 0.501, 0.01);
}

} // namespace
