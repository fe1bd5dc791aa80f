// The generated sounds of the data folder: every effect the sound player asks for exists, loads
// through our own reader and library, and every music title decodes to its end.
#include "sound/announcements.h"
#include "sound/kyb_sound.h"
#include "sound/phrase_table.h"
#include "sound/sound_container.h"
#include "sound/wave_file.h"

#include "engine/services/null_services.h"
#include "engine/services/ui_services.h"
#include "platform/audio_mixer.h"
#include "platform/cp1252.h"
#include "platform/music_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
// Set by the build. Its parent is handed to TSCReader, which adds data/sound itself, so the folder
// must be named data and the path must not end in a separator, or parent_path would yield the data
// folder again.
const fs::path kData = KESTROVA_GAME_DATA;

TEST(SoundData, EveryEffectExistsLoadsAndItsVariantsRunOnFromTwo) {
    installNullServices();
    TKybSound sound(std::make_unique<plat::PulledAudio>());
    int effects = 0;
    // Codes without an effect give a null name and are skipped. The count after the loop guards
    // against passing with hardly any name checked.
    for (int code = 1; code <= 60; ++code) {
        const char* name = effectSoundName(code);
        if (!name) continue;
        ++effects;
        fs::path file = kData / "sound" / (std::string(name) + ".wav");
        ASSERT_TRUE(fs::exists(file)) << file;
        // Declared after sound, which it refers to, and so destroyed before it.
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
        // Looks at names that begin with an underscore and end in 3 or more: _leg4 needs _leg3,
        // and that needs _leg2. The player stops at the first gap, so a file above one would not
        // be heard. A final 2 starts the run and needs nothing below it.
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
        // Declared after audio, so the stream is gone before the mixer it was given.
        plat::MusicStream music(audio);
        ASSERT_TRUE(music.open((kData / "music" / ("1" + std::to_string(title) + ".mp3")).string()));
        ASSERT_TRUE(music.play());
        double energy = 0;
        // Pulling is not tied to real time. The limit of 120 seconds by the clock ends the loop if
        // the stream never does, and the check of ended below then fails.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!music.ended() && std::chrono::steady_clock::now() < deadline) {
            std::vector<float> out = audio.pull(8192);
            // Sums the squares of both sides. Silence adds nothing, so the level below comes from
            // what was heard.
            for (float v : out) energy += v * v;
            // Gives other threads a chance to run between two pulls.
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        EXPECT_TRUE(music.ended());
        double seconds = music.framesPlayed() / 44100.0;
        EXPECT_GT(seconds, 90.0);
        EXPECT_LT(seconds, 180.0);
        // Root of the mean square; the 2 stands for the two samples of each frame.
        EXPECT_GT(std::sqrt(energy / (2.0 * music.framesPlayed())), 0.03); // not silent
    }
}

// The authored phrase table: per code the phrases in cp1252.
std::map<int, std::vector<std::string>> authoredPhrases() {
    std::ifstream in(KESTROVA_SPEECH_TABLE);
    std::map<int, std::vector<std::string>> table;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == ';') continue;
        // stoi reads the leading number and ignores the rest of the line.
        int code = std::stoi(line);
        // Creates the entry even for a line without phrases, so empty codes are compared as well.
        std::vector<std::string>& phrases = table[code];
        // Each round takes the text after one bar up to the next. In "11 | Erster | Zweiter" the
        // bars are at 3 and 12, which cuts out " Erster "; after Zweiter next is npos, and this
        // ends the loop.
        for (std::size_t bar = line.find('|'); bar != std::string::npos;) {
            std::size_t next = line.find('|', bar + 1);
            std::string p = line.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
            // Every field must hold something besides blanks. For an empty one find_first_not_of
            // returns npos, and substr throws.
            p = p.substr(p.find_first_not_of(' '));
            p = p.substr(0, p.find_last_not_of(' ') + 1);
            // The reader keeps the bytes of its table, so the authored text has to be in the same
            // encoding for the comparison.
            phrases.push_back(plat::fromUtf8(p));
            bar = next;
        }
    }
    return table;
}

// The announcements 10..15 are in German terms and take the engine's word ("%"); the same
// actions in English terms, 16..21, are fixed phrases of their own.
TEST(SpeechData, AnnouncementCodesSpeakGermanFirstAndEnglishSixLater) {
    installNullServices();
    TSCReader reader(kData.parent_path().string(),
                     [](const std::string&, const std::string&, plat::BoxButtons) { return 6; });
    for (int voice : {1, 2, 4, 5})
        for (int code = 10; code <= 21; ++code) {
            const bool german = code <= 15;
            // Without this a code with no phrases would pass, since the loop below would not run.
            ASSERT_GT(reader.counts[voice][code], 0) << code;
            for (int n = 1; n <= reader.counts[voice][code]; ++n)
                EXPECT_EQ(reader.phrases[voice][code][n].find('%') != std::string::npos, german)
                    << voice << "." << code << "." << n;
        }
}

TEST(SpeechData, EveryVoiceReadsAsAuthoredAndEveryRecordingExistsAndLoads) {
    installNullServices();
    std::vector<std::string> errors, asked;
    // Hooked up before the reader is made, because its constructor does the reading and the
    // asking.
    uiServices.logError = [&errors](const std::string& line) { errors.push_back(line); };
    TSCReader reader(kData.parent_path().string(),
                     [&asked](const std::string& text, const std::string&, plat::BoxButtons) {
                         asked.push_back(text);
                         return 6;
                     });
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(asked.empty());
    const auto authored = authoredPhrases();
    // Codes 10 to 42 are 33. A table that was not found would give an empty map, and the loops
    // below would check nothing.
    ASSERT_EQ(authored.size(), 33u);
    for (int voice : {1, 2, 4, 5}) {
        SCOPED_TRACE(voice);
        for (const auto& [code, phrases] : authored) {
            ASSERT_EQ(reader.counts[voice][code], int(phrases.size())) << code;
            for (std::size_t i = 0; i < phrases.size(); ++i)
                EXPECT_EQ(reader.phrases[voice][code][int(i) + 1], phrases[i]);
        }
        // Every file of the folder loads; no two names differ only in case, none is another's stem and a digit.
        fs::path folder = kData / "sound" / ("1" + std::to_string(voice));
        std::set<std::string> lower;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() != ".wav") continue;
            TWaveFile wave;
            EXPECT_TRUE(waveOpen(entry.path().string(), wave)) << entry.path();
            EXPECT_EQ(wave.format.samplesPerSec, 22050u);
            EXPECT_GT(wave.dataSize, 4000u) << entry.path();
            waveClose(wave);
            std::string stem = entry.path().stem().string();
            std::transform(stem.begin(), stem.end(), stem.begin(), [](char c) { return char(std::tolower(c)); });
            // insert reports false when the lowered name is already there, as with Passe and
            // passe, which a file system that ignores case cannot keep apart.
            EXPECT_TRUE(lower.insert(stem).second) << stem;
        }
        for (const std::string& name : lower)
            if (std::isdigit(static_cast<unsigned char>(name.back())))
                EXPECT_FALSE(lower.count(name.substr(0, name.size() - 1))) << name;
        // The action words the engine hands over, with the question forms its phrases use.
        for (const char* word : {"Erhoehe", "Setze", "Gehe_mit", "Weiter", "Passe", "All_In", "Passe_"})
            EXPECT_TRUE(fs::exists(folder / (std::string(word) + ".wav"))) << word;
    }
}

} // namespace
