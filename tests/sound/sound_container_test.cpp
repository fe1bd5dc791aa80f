/*
 * Drives TSoundContainer against a mixer that is pulled by hand, in a temporary game folder of
 * generated tones at half of full scale. A test calls make, plays effects or speech, then pulls
 * audio and compares the level heard, the ring of samples or the queue of sayings with worked
 * values. Samples sit in ring slots 1 to 14, and ringIndex names the one started last. Speech can
 * also wait in a queue, from which SpeechBusyAndDequeue starts the next saying once the current
 * one is nearly over. Options, envparam and seatCount steer the container, so SetUp gives the two
 * globals fixed values.
 */
#include "sound/sound_container.h"
#include "sound/wave_writer.h"

#include "engine/cards/piles.h"
#include "engine/services/env_param.h"
#include "engine/services/null_services.h"
#include "engine/services/sound_services.h"
#include "engine/services/ui_services.h"
#include "platform/audio_mixer.h"
#include "talmu/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A device whose buffers cannot be made.
class FailingDevice : public plat::PulledAudio {
public:
    // Everything else works as in PulledAudio, so the container sees a live device and fails only
    // when it makes a sample.
    std::uint32_t createBuffer(const plat::PcmFormat&, std::uint32_t, int&) override { return plat::kAudioOutOfMemory; }
};

class SoundContainer : public ::testing::Test {
protected:
    void SetUp() override {
        installNullServices();
        uiServices.logError = [this](const std::string& line) { errors.push_back(line); };
        // Records speech bubbles as "seat:mode:text", for example "2:0:Erster".
        soundServices.say = [this](const std::string& text, int seat, int mode, bool) {
            said.push_back(std::to_string(seat) + ":" + std::to_string(mode) + ":" + text);
        };
        home = fs::current_path();
        folder = fs::path(::testing::TempDir()) /
                 ("snd_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder / "data" / "sound");
        // The container is given paths relative to the game folder, such as data\sound\word.wav,
        // so the working directory must be that folder. TearDown returns to home.
        fs::current_path(folder);
        envparam = TEnvParam{};
        seatCount = 3;
        // Each tone has 4410 mono frames of 16 bits, 8820 bytes or a tenth of a second; 16384 is
        // half of full scale.
        for (const char* name : {"_leg", "_cleg", "_zieh", "down", "raunen2", "applaus1", "applaus12", "applaus13"})
            tone(std::string("data/sound/") + name + ".wav", 4410);
    }
    void TearDown() override {
        snd.reset();
        fs::current_path(home);
    }
    void tone(const std::string& path, std::size_t frames) {
        ASSERT_TRUE(writeWaveFile(path, 44100, 1, std::vector<std::int16_t>(frames, 16384)));
    }
    void make(std::unique_ptr<plat::AudioDevice> device = std::make_unique<plat::PulledAudio>()) {
        // Borrowed before the device is moved away: the container owns it, and audio is valid only
        // as long as snd lives. With a null device audio is null too, so heard() must not be used
        // then.
        audio = dynamic_cast<plat::PulledAudio*>(device.get());
        snd = std::make_unique<TSoundContainer>(
            options, [this] { return closing; }, std::move(device));
        // Takes the volumes from options. A test that changes effectsvol later has to call this
        // again.
        snd->ApplyVolumes(false);
    }
    // Left and right level of what plays now, relative to the files' 0.5.
    std::pair<float, float> heard() {
        // Listening moves playback on by 32 frames. Samples 20 and 21 are the two sides of frame
        // 10.
        std::vector<float> out = audio->pull(32);
        return {out[20] / 0.5f, out[21] / 0.5f};
    }
    void placeCard(int pile, int slot, float x, float z) {
        // With the slot at x = 0 the card lies at the pile's own x, so the worked pan values hold.
        spi[pile].currentPose = TPilePose{x, 0, z, 0, 0, 0};
        spi[pile].slots[slot].pose.x = 0;
    }

    TTLMOptions options;
    bool closing = false;
    plat::PulledAudio* audio = nullptr;
    std::vector<std::string> errors, said;
    fs::path home, folder;
};

TEST(SoundTables, LevelsPercentsAndAttenuations) {
    std::map<int, int> levels = {{0, 100}, {1, 100}, {2, 60}, {3, 40}, {4, 24}, {5, 12}, {6, 0}, {9, 0}};
    for (auto [level, percent] : levels) EXPECT_EQ(volumeLevelPercent(level), percent) << level;
    // The pairs sit on both sides of the steps: 90 percent is still unattenuated, 89 loses 1.5 dB;
    // 10 loses 12 dB, 9 loses 13. Together with the levels above, level 2 is 60 percent and thus
    // -450.
    std::map<int, int> attenuation = {{100, 0},    {90, 0},     {89, -150}, {80, -150}, {70, -300},
                                      {60, -450},  {50, -600},  {40, -750}, {30, -900}, {24, -1050},
                                      {12, -1200}, {10, -1200}, {9, -1300}, {1, -1300}};
    for (auto [percent, hundredths] : attenuation) EXPECT_EQ(percentAttenuation(percent), hundredths) << percent;
    EXPECT_EQ(musicFileName(1, 3), "data\\music\\13.mp3");
}

TEST_F(SoundContainer, CardsPlaceTheirSoundsByWhereTheyLie) {
    make();
    struct Case {
        int pile;
        float x, z;
        bool played;
        float left, right;
    };
    // volume = 120 + z/14 (clamped), pan = (x - 650) / 5.6, three times for the human's pile 1.
    const Case cases[] = {
        {11, 650, -280, true, 1.0f, 1.0f},     // full volume, centre
        {11, 650, -1680, false, 0, 0},         // volume 0: not played
        {11, 650, -980, true, 0.501f, 0.501f}, // volume 50: -6 dB
        {11, 818, -280, true, 0.661f, 1.0f},   // pan +30, x 12 = 360: left -3.6 dB
        {1, 818, -280, true, 0.288f, 1.0f},    // pile 1: pan +90, left -10.8 dB
        {1, 200, -280, true, 1.0f, 0.251f},    // pile 1 far left: pan -240 clamped to -100, right -12 dB
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pile " + std::to_string(c.pile) + " x " + std::to_string(c.x) + " z " + std::to_string(c.z));
        placeCard(c.pile, 1, c.x, c.z);
        snd->PlayEffect(seCardLands, c.pile, 1);
        // The slot may be empty, which counts as not playing.
        bool playing = snd->ringSample[snd->ringIndex] && snd->ringSample[snd->ringIndex]->GetPlayStatus();
        EXPECT_EQ(playing, c.played);
        if (!c.played) continue;
        auto [left, right] = heard();
        EXPECT_NEAR(left, c.left, 0.01f);
        EXPECT_NEAR(right, c.right, 0.01f);
        // Frees the slot, so that the next case neither hears this sound nor mistakes it for its
        // own.
        snd->ringSample[snd->ringIndex].reset();
    }
}

TEST_F(SoundContainer, TheFifteenthSampleCutsTheFirst) {
    make();
    // Nothing is pulled inside the loop, so all 14 samples are still at their start and sound
    // together.
    for (int i = 1; i <= 14; ++i) snd->PlayEffect(seDown, 0, 0);
    EXPECT_EQ(snd->ringIndex, 14);
    TKybSoundFileSample* first = snd->ringSample[1].get();
    ASSERT_TRUE(first && first->GetPlayStatus());
    auto [fourteen, unused] = heard();
    EXPECT_NEAR(fourteen, 2.0f, 0.01f); // 14 x 0.5 clamps at 1, twice the files' level
    snd->PlayEffect(seDown, 0, 0);
    // After slot 14 the ring goes back to 1, not 0, and the new sample replaces the one there.
    EXPECT_EQ(snd->ringIndex, 1);
    EXPECT_NE(snd->ringSample[1].get(), nullptr);
    // Destroying a sample takes its voice out of the mix at once.
    for (auto& s : snd->ringSample) s.reset();
    EXPECT_FLOAT_EQ(heard().first, 0.0f);
}

TEST_F(SoundContainer, SeatsSpeakSpreadFromLeftToRight) {
    make();
    tone("data/sound/word.wav", 4410);
    struct Case {
        int seat;
        float left, right;
    };
    // With three seats, seat 1 sits in the centre, seat 2 at the far left and seat 3 at the far
    // right; the far side loses 12 dB (0.251).
    for (Case c : {Case{1, 1.0f, 1.0f}, Case{2, 1.0f, 0.251f}, Case{3, 0.251f, 1.0f}}) {
        snd->PlaySpeech("data\\sound\\word.wav", c.seat, 12);
        EXPECT_EQ(snd->ringSpeaker[snd->ringIndex], c.seat);
        EXPECT_TRUE(snd->ringSpeech[snd->ringIndex]);
        auto [left, right] = heard();
        // Kind 12 is 2 dB softer.
        EXPECT_NEAR(left, c.left * 0.794f, 0.01f) << c.seat;
        EXPECT_NEAR(right, c.right * 0.794f, 0.01f) << c.seat;
        snd->ringSample[snd->ringIndex].reset();
    }
}

TEST_F(SoundContainer, LookupFallsBackAndVariantsRunOnWithoutGaps) {
    make();
    fs::create_directories("data/sound/14");
    tone("data/sound/14/Passe.wav", 100);
    // Passe_.wav does not exist, so the name without the underscore is used.
    EXPECT_TRUE(snd->PlaySoundFile("data\\sound\\14\\Passe_.wav", 2, 14, true, 0, 100));
    EXPECT_TRUE(snd->ringSample[snd->ringIndex]->hasBuffer());
    EXPECT_FALSE(snd->PlaySoundFile("nothing", 0, 0, false, 0, 100));
    std::ofstream("data/sound/jingle.mp3") << "ID3";
    EXPECT_TRUE(snd->PlaySoundFile("jingle", 0, 0, false, 0, 100)); // found, but nothing to play
    // A found file takes a ring slot even when its sample has no buffer, so code that reads a slot
    // must check for both.
    EXPECT_FALSE(snd->ringSample[snd->ringIndex]->hasBuffer());

    // applaus1, applaus12, applaus13: one of three each time; applaus14 only after a 13.
    tone("data/sound/applaus14.wav", 100);
    // This makes the gap: 14 exists, but the variants are followed one by one and stop at the
    // missing 13.
    fs::remove("data/sound/applaus13.wav");
    std::map<std::uint32_t, int> bySize;
    // The sizes tell the variants apart: 4410 frames are 8820 bytes, 200 frames 400 and 100 frames
    // 200.
    tone("data/sound/applaus12.wav", 200);
    for (int i = 0; i < 600; ++i) {
        snd->PlayEffect(seApplause1, 0, 0);
        ++bySize[snd->ringSample[snd->ringIndex]->size()];
    }
    EXPECT_EQ(bySize.size(), 2u); // applaus1 and applaus12, never applaus14
    // An even choice gives about 300 of 600 draws each. 240 is nearly five standard deviations
    // (about 12) lower, so chance hardly ever fails this.
    EXPECT_GT(bySize[400], 240);
    EXPECT_GT(bySize[8820], 240);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SoundContainer, NothingPlaysAtVolumeZeroInAutoplayOrWhileClosing) {
    make();
    // Level 6 is 0 percent. Each obstacle is lifted before the next is set, so a ringIndex of 0
    // has a single cause each time.
    options.effectsvol = 6;
    snd->ApplyVolumes(false);
    snd->PlayEffect(seDown, 0, 0);
    EXPECT_EQ(snd->ringIndex, 0);
    options.effectsvol = 1;
    snd->ApplyVolumes(false);
    options.debugflags[dsFastMode] = 1;
    snd->PlayEffect(seDown, 0, 0);
    EXPECT_EQ(snd->ringIndex, 0);
    options.debugflags[dsFastMode] = 0;
    closing = true;
    // While closing, the call still reports success, although no slot is used.
    EXPECT_TRUE(snd->PlaySoundFile("down", 0, 0, false, 0, 100));
    EXPECT_EQ(snd->ringIndex, 0);
}

TEST_F(SoundContainer, SayingsQueueUpToFiveAndTheChipSoundEvenWithSpeechOff) {
    make();
    std::string text = "Hallo";
    for (int i = 1; i <= 6; ++i) {
        std::string t = text + std::to_string(i);
        snd->QueueSaying("f" + std::to_string(i), t, 2, 22);
        // QueueSaying takes the text by reference and empties it when the saying is accepted. The
        // sixth finds the queue full and leaves its text with the caller.
        EXPECT_EQ(t.empty(), i <= 5) << i; // a taken text travels with the saying
    }
    EXPECT_EQ(snd->queueCount, 5);
    EXPECT_EQ(snd->queueText[1], "Hallo1");
    EXPECT_EQ(snd->queueText[5], "Hallo5");

    // Setting the count to 0 is enough to empty the queue for the second half.
    snd->queueCount = 0;
    // 1 switches speech off: kind 35 is then refused, while the chip sound is still queued.
    envparam.speechOutput = 1;
    std::string crowd;
    snd->QueueSaying("", crowd, -1, 35);
    EXPECT_EQ(snd->queueCount, 0);
    snd->QueueSaying("", crowd, -1, seChipQueued);
    EXPECT_EQ(snd->queueCount, 1);
}

TEST_F(SoundContainer, QueuedSayingsStartOneAtATimeWhenTheLastIsAlmostDone) {
    make();
    envparam.gameSpeed = 6;
    fs::create_directories("data/sound/11");
    tone("data/sound/11/long.wav", 50000); // 100,000 bytes
    tone("data/sound/11/next.wav", 4410);
    std::string first = "Erster", second = "Zweiter";
    snd->QueueSaying("data\\sound\\11\\long.wav", first, 2, 31);
    snd->QueueSaying("data\\sound\\11\\next.wav", second, 3, 31);
    // 0 asks about any seat, another number about that seat alone. The result is 3 while busy and
    // 0 when free. An idle container starts the first queued saying within this very call and
    // already reports it as busy.
    EXPECT_EQ(snd->SpeechBusyAndDequeue(0), 3); // the first starts, with its bubble
    EXPECT_EQ(snd->queueCount, 1);
    EXPECT_EQ(said, std::vector<std::string>{"2:0:Erster"});
    EXPECT_EQ(snd->SpeechBusyAndDequeue(2), 3);
    EXPECT_EQ(snd->SpeechBusyAndDequeue(3), 0); // seat 3 does not speak yet
    // At speed 6 (c = 12) the 100,000-byte saying is busy until its write cursor passes 52,000.
    audio->pull(int((52000 / 2 - 1024) * 1.0) - 1);
    EXPECT_LT(snd->ringSample[snd->ringIndex]->GetCursorPos(), 52000u);
    EXPECT_EQ(snd->SpeechBusyAndDequeue(0), 3);
    EXPECT_EQ(snd->queueCount, 1);
    // 24977 frames are now played, and the cursor stands at 52002.
    audio->pull(2);
    EXPECT_GE(snd->ringSample[snd->ringIndex]->GetCursorPos(), 52000u);
    EXPECT_EQ(snd->SpeechBusyAndDequeue(0), 3); // the second starts
    EXPECT_EQ(snd->queueCount, 0);
    EXPECT_EQ(said.back(), "3:0:Zweiter");
}

TEST_F(SoundContainer, ShortAndWinnerSayingsAreWaitedForToTheirEnd) {
    make();
    fs::create_directories("data/sound/11");
    tone("data/sound/11/short.wav", 15000); // 30,000 bytes
    struct Case {
        int speed, kind;
        std::uint32_t frames;
    };
    // Speed 3: the limit is raised to 35,000 bytes; kind 22 at speed 6: c = 0.
    for (Case c : {Case{3, 31, 15000}, Case{6, 22, 15000}}) {
        SCOPED_TRACE(c.speed);
        envparam.gameSpeed = c.speed;
        snd->PlaySoundFile("data\\sound\\11\\short.wav", 2, c.kind, true, 0, 100);
        // One frame is left, which is enough to keep the seat busy.
        audio->pull(int(c.frames) - 1);
        EXPECT_EQ(snd->SpeechBusyAndDequeue(2), 3);
        audio->pull(1);
        EXPECT_EQ(snd->SpeechBusyAndDequeue(2), 0);
    }
}

TEST_F(SoundContainer, WithoutADeviceTheGameNeverWaitsAndSaysSoOnce) {
    make(nullptr);
    EXPECT_TRUE(snd->noDirectSound);
    EXPECT_TRUE(snd->PlaySoundFile("down", 0, 0, false, 0, 100));
    // Without a device a saying still enters the queue, but the busy check returns 0 and leaves it
    // there.
    std::string text = "x";
    snd->QueueSaying("down", text, 2, 31);
    EXPECT_EQ(snd->SpeechBusyAndDequeue(0), 0);
    EXPECT_EQ(snd->queueCount, 1); // nothing is dequeued
    snd->ApplyMusicOption(false);
    // One line for all the calls above together, not one for each.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SoundContainer, AFailingDeviceLeavesTheSlotEmptyAndIsReportedOnce) {
    make(std::make_unique<FailingDevice>());
    snd->PlayEffect(seDown, 0, 0);
    snd->PlayEffect(seDown, 0, 0);
    // The ring moves on although no sample could be made, so slots 1 and 2 both stay null.
    EXPECT_EQ(snd->ringSample[1], nullptr);
    EXPECT_EQ(snd->ringSample[2], nullptr);
    EXPECT_EQ(snd->SpeechBusyAndDequeue(0), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TKybSoundSample.Create"), std::string::npos);
}

TEST_F(SoundContainer, ALostDeviceEndsSpeechAtOnce) {
    make();
    fs::create_directories("data/sound/11");
    tone("data/sound/11/long.wav", 50000);
    snd->PlaySoundFile("data\\sound\\11\\long.wav", 2, 31, true, 0, 100);
    EXPECT_EQ(snd->SpeechBusyAndDequeue(2), 3);
    // Nothing has been pulled, so the saying is still at its start. Only the loss of the device
    // can turn the 3 into a 0, without which a caller would wait for a cursor that no longer
    // moves.
    audio->loseDevice();
    EXPECT_EQ(snd->SpeechBusyAndDequeue(2), 0);
}

} // namespace
