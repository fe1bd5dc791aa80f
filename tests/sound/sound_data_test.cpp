// The generated sounds of the data folder: every effect the sound player asks for exists, loads
// through our own reader and library, and every music title decodes to its end.
#include "sound/kyb_sound.h"
#include "sound/sound_container.h"
#include "sound/wave_file.h"

#include "engine/services/null_services.h"
#include "platform/audio_mixer.h"
#include "platform/music_stream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;
const fs::path kData = KESTROVA_GAME_DATA;

TEST(SoundData, EveryEffectExistsLoadsAndItsVariantsRunOnFromTwo) {
    installNullServices();
    TKybSound sound(std::make_unique<plat::PulledAudio>());
    int effects = 0;
    for (int code = 1; code <= 60; ++code) {
        const char* name = effectSoundName(code);
        if (!name) continue;
        ++effects;
        fs::path file = kData / "sound" / (std::string(name) + ".wav");
        ASSERT_TRUE(fs::exists(file)) << file;
        TKybSoundFileSample sample(sound, file.string());
        EXPECT_TRUE(sample.hasBuffer()) << file;
        EXPECT_GT(sample.size(), 1000u) << file;
    }
    EXPECT_GT(effects, 20);
    // Every file of data/sound is read by our reader; a variant <stem><n> has all those below it.
    for (const auto& entry : fs::directory_iterator(kData / "sound")) {
        if (entry.path().extension() != ".wav") continue;
        TWaveFile wave;
        EXPECT_TRUE(waveOpen(entry.path().string(), wave)) << entry.path();
        EXPECT_EQ(wave.format.formatTag, 1);
        waveClose(wave);
        std::string stem = entry.path().stem().string();
        if (stem.size() > 1 && std::isdigit(stem.back()) && stem.back() > '2' && stem[0] == '_') {
            std::string below = stem.substr(0, stem.size() - 1) + char(stem.back() - 1) + ".wav";
            EXPECT_TRUE(fs::exists(kData / "sound" / below)) << below;
        }
    }
}

TEST(SoundData, EveryMusicTitleDecodesToItsEndAndIsHeard) {
    for (int title = 1; title <= 6; ++title) {
        SCOPED_TRACE(title);
        plat::PulledAudio audio;
        plat::MusicStream music(audio);
        ASSERT_TRUE(music.open((kData / "music" / ("1" + std::to_string(title) + ".mp3")).string()));
        ASSERT_TRUE(music.play());
        double energy = 0;
        std::size_t frames = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!music.ended() && std::chrono::steady_clock::now() < deadline) {
            std::vector<float> out = audio.pull(8192);
            for (float v : out) energy += v * v;
            frames += 8192;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_TRUE(music.ended());
        double seconds = frames / 44100.0;
        EXPECT_GT(seconds, 90.0);
        EXPECT_LT(seconds, 200.0);
        EXPECT_GT(std::sqrt(energy / (2.0 * frames)), 0.03); // not silent
    }
}

} // namespace
