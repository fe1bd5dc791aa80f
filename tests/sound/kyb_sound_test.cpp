/*
 * Runs the sound wrapper on an audio device that lives in the program and loads its samples from
 * real files written for each test. The tests separate three outcomes of loading: a usable buffer,
 * a sample that stays silent, and an EKybSoundError with a result code. Lines sent to the error
 * log are collected in the fixture, so a test can also tell whether a failure was reported there.
 */
#include "riff_builder.h"
#include "sound/kyb_sound.h"
#include "sound/wave_writer.h"

#include "engine/services/null_services.h"
#include "engine/services/ui_services.h"
#include "platform/audio_mixer.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// A device whose volume control fails, as a buffer created without it would.
class NoVolumeControl : public plat::PulledAudio {
public:
    std::uint32_t setVolume(int, int) override { return DSERR_CONTROLUNAVAIL; }
};

class SoundLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        installNullServices();
        uiServices.logError = [this](const std::string& line) { errors.push_back(line); };
        // The folder carries the test's name, so tests that write files of the same name do not
        // overwrite each other's.
        folder = ::testing::TempDir() + "/kyb_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder);
    }
    std::string write(const std::string& name, const std::string& bytes) {
        std::string path = folder + "/" + name;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns the path.
        EXPECT_TRUE(plat::writeFileSafely(path, bytes));
        return path;
    }
    // 2205 samples at 22050 Hz last a tenth of a second and, at 16 bits mono, take 4410 bytes.
    std::string tone() { return write("tone.wav", makeWaveFile(22050, 1, std::vector<std::int16_t>(2205, 1000))); }

    std::vector<std::string> errors;
    std::string folder;
};

TEST_F(SoundLibrary, VolumeAndPanAreClampedAndUnlockWithoutLockDoesNothing) {
    TKybSound sound(std::make_unique<plat::PulledAudio>());
    TKybSoundFileSample sample(sound, tone());
    ASSERT_TRUE(sample.hasBuffer());
    EXPECT_EQ(sample.size(), 4410u);
    // Volumes are held between -10000 and 0, so 5 reads back as 0 and -20000 as -10000.
    sample.SetVol(5);
    EXPECT_EQ(sample.GetVol(), 0);
    sample.SetVol(-20000);
    EXPECT_EQ(sample.GetVol(), -10000);
    sample.SetPan(12000); // accepted as 10000 (the device refuses anything beyond)
    sample.SetPan(-12000);
    // No lock was taken, so there is nothing to hand back: the call must not raise an error, and
    // the locked pointer stays null.
    sample.Unlock();
    EXPECT_EQ(sample.lockedBytes(), nullptr);
    sample.Play(false);
    EXPECT_TRUE(sample.GetPlayStatus());
}

TEST_F(SoundLibrary, AFailedCallRaisesItsClassOperationAndResultText) {
    TKybSound sound(std::make_unique<NoVolumeControl>());
    // Built outside the try block, so an error while loading would fail the test and could not
    // pass for the volume error.
    TKybSoundFileSample sample(sound, tone());
    try {
        // -600 lies within the permitted range, so the failure can come from the device alone.
        sample.SetVol(-600);
        FAIL() << "no error raised";
    } catch (const EKybSoundError& e) {
        EXPECT_STREQ(e.what(), "TKybSoundFileSample.SetVol:\rThe control (volume, pan, and so forth) requested by the "
                               "caller is not available.");
        EXPECT_EQ(e.code, DSERR_CONTROLUNAVAIL);
    }
    // A result code without a text of its own gets this fallback and not a null pointer.
    EXPECT_STREQ(soundResultText(0x12345678), "Unrecognized Error");
}

TEST_F(SoundLibrary, FilesThatCannotBeLoadedGiveNoBufferOrAnError) {
    TKybSound sound(std::make_unique<plat::PulledAudio>());
    // Missing: an error with a failure result, never the success text.
    try {
        TKybSoundFileSample missing(sound, folder + "/missing.wav");
        FAIL() << "no error raised";
    } catch (const EKybSoundError& e) {
        // rfind from position 0 checks the beginning alone, so the result text after the carriage
        // return is left open.
        EXPECT_EQ(std::string(e.what()).rfind("File not Found: " + folder + "/missing.wav:\r", 0), 0u);
        EXPECT_EQ(e.code, DSERR_GENERIC);
    }
    // Not a PCM WAV (an MP3 found by the lookup, say): silent and harmless.
    TKybSoundFileSample refused(sound, write("effect.mp3", "ID3\x03 not a wave"));
    EXPECT_FALSE(refused.hasBuffer());
    // Without a buffer these calls have to return quietly. An exception from any of them would end
    // the test.
    refused.SetVol(-100);
    refused.SetPan(100);
    refused.Play(false);
    EXPECT_FALSE(refused.GetPlayStatus());
    // Has to stand before the next case, which adds a line to the log.
    EXPECT_TRUE(errors.empty());

    // Data shorter than its chunk says: "EOF in file: " in the error log, no buffer, no box.
    std::string shortData = riff::file(riff::chunk("fmt ", riff::fmt(1, 1, 22050, 16)) + "data" + riff::u32(1000) +
                                       std::string(100, '\x01'));
    // The data chunk announces 1000 bytes and 100 follow, so reading stops 900 bytes short.
    std::string cut = write("cut.wav", shortData);
    TKybSoundFileSample early(sound, cut);
    EXPECT_FALSE(early.hasBuffer());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "EOF in file: " + cut);
}

TEST_F(SoundLibrary, FormatsTheMixerCannotPlayAreBadFormat) {
    TKybSound sound(std::make_unique<plat::PulledAudio>());
    struct Format {
        std::uint16_t channels, bits;
        std::uint32_t rate;
    };
    // One property is out of range in each entry: sample size, channel count or rate. The last
    // rate needs two bytes a frame, so its bytes per second no longer fit in 32 bits.
    for (Format f : {Format{1, 24, 44100}, Format{3, 16, 44100}, Format{1, 16, 0}, Format{1, 16, 200000},
                     Format{1, 0, 8000}, Format{2, 8, 0xE92B0111}}) {
        SCOPED_TRACE(std::to_string(f.channels) + " channels " + std::to_string(f.bits) + " bits " +
                     std::to_string(f.rate));
        // 48 bytes are whole frames for the first two formats, 16 of three bytes and 8 of six, so
        // a broken last frame cannot be the reason for the refusal.
        std::string bytes = riff::file(riff::chunk("fmt ", riff::fmt(1, f.channels, f.rate, f.bits)) +
                                       riff::chunk("data", std::string(48, '\0')));
        try {
            TKybSoundFileSample sample(sound, write("odd.wav", bytes));
            FAIL() << "played";
        } catch (const EKybSoundError& e) {
            // A readable PCM header with an unplayable format raises an error, unlike the file
            // above that is no wave at all and just stays silent.
            EXPECT_EQ(e.code, DSERR_BADFORMAT);
        }
    }
}

} // namespace
