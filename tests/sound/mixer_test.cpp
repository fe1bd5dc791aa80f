/*
 * Plays synthetic buffers through the mixer and checks the floats it hands back; playback advances
 * as a test calls pull(n), which returns n interleaved stereo frames. makeBuffer and constant
 * write known samples straight into a buffer's memory, so the expected levels, lengths and cursors
 * can be worked out by hand. A test typically sets volume or pan, calls play, pulls, and then
 * looks at the output or at status and cursors. Sample 2 * f is the left side of frame f and 2 * f
 * + 1 the right.
 */
#include "platform/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using plat::PcmFormat;
using plat::PulledAudio;

// A buffer of the format filled by `sample(frame, channel)` in -1..1.
template <class F>
int makeBuffer(PulledAudio& audio, PcmFormat format, std::uint32_t frames, F sample) {
    int id = 0;
    EXPECT_EQ(audio.createBuffer(format, frames * format.blockAlign(), id), plat::kAudioOk);
    std::uint8_t* bytes = nullptr;
    audio.bufferBytes(id, bytes);
    for (std::uint32_t f = 0; f < frames; ++f)
        for (int c = 0; c < format.channels; ++c) {
            // 8-bit PCM is unsigned around 128, 16-bit PCM signed around 0. A value of 0.6 becomes
            // the byte 204 (128 + 76.2 rounded) or the sample 19660. Scaling by 127 and 32767
            // keeps both -1 and 1 in range.
            float v = sample(f, c);
            std::uint8_t* p = bytes + f * format.blockAlign() + c * format.bits / 8;
            if (format.bits == 8)
                *p = std::uint8_t(std::lround(128 + v * 127));
            else {
                std::int16_t s = std::int16_t(std::lround(v * 32767));
                std::memcpy(p, &s, 2);
            }
        }
    return id;
}

int constant(PulledAudio& audio, float value, std::uint32_t frames = 4410) {
    return makeBuffer(audio, {44100, 1, 16}, frames, [value](std::uint32_t, int) { return value; });
}

TEST(Mixer, VolumeAndPanAttenuateInHundredthsOfADecibel) {
    struct Case {
        int volume, pan;
        float left, right;
    };
    // -600 is -6 dB, a factor of 10^(-6/20) = 0.501. Pan lowers one side and leaves the other:
    // +1200 takes 12 dB off the left, giving 0.251. Volume and pan add in decibels, so -600 with
    // pan 600 leaves the left at -1200 and the right at -600.
    for (Case c : {Case{0, 0, 1.0f, 1.0f}, Case{-600, 0, 0.501f, 0.501f}, Case{0, 1200, 0.251f, 1.0f},
                   Case{0, -1200, 1.0f, 0.251f}, Case{-10000, 0, 0.0f, 0.0f}, Case{-600, 600, 0.251f, 0.501f}}) {
        SCOPED_TRACE(std::to_string(c.volume) + " pan " + std::to_string(c.pan));
        PulledAudio audio;
        int id = constant(audio, 0.5f);
        audio.setVolume(id, c.volume);
        audio.setPan(id, c.pan);
        audio.play(id, false);
        std::vector<float> out = audio.pull(64);
        EXPECT_NEAR(out[20] / 0.5f, c.left, 0.002f);
        EXPECT_NEAR(out[21] / 0.5f, c.right, 0.002f);
    }
}

// Frequency of a mixed channel by its zero crossings.
double measuredFrequency(const std::vector<float>& out, int frames, int rate) {
    // A period crosses zero twice: 440 Hz for half a second gives 440 crossings, and 440 / 2 / 0.5
    // = 440. Here one crossing more or less moves the result by 1 Hz.
    int crossings = 0;
    for (int f = 1; f < frames; ++f)
        if ((out[2 * (f - 1)] < 0) != (out[2 * f] < 0)) ++crossings;
    return crossings / 2.0 / (double(frames) / rate);
}

TEST(Mixer, EveryFormatKeepsItsPitchAndLength) {
    for (std::uint32_t rate : {11025u, 22050u, 44100u, 48000u})
        for (std::uint16_t bits : {std::uint16_t(8), std::uint16_t(16)})
            for (std::uint16_t channels : {std::uint16_t(1), std::uint16_t(2)}) {
                SCOPED_TRACE(std::to_string(rate) + " Hz " + std::to_string(bits) + " bits " +
                             std::to_string(channels));
                PulledAudio audio;
                // Integer division: 11025 / 2 is 5512 frames, which come out as 22048 at 44100 Hz.
                // The tolerance of 60 frames below absorbs this.
                std::uint32_t frames = rate / 2; // half a second of 440 Hz
                int id = makeBuffer(audio, {rate, channels, bits}, frames, [rate](std::uint32_t f, int) {
                    return 0.6f * float(std::sin(2 * M_PI * 440.0 * f / rate));
                });
                audio.play(id, false);
                std::vector<float> out = audio.pull(44100);
                EXPECT_NEAR(measuredFrequency(out, 22050, 44100), 440.0, 5.0);
                // Sound for half a second, then silence; stopped after the last frame.
                int lastSound = 0;
                // The threshold of 0.02 lies above one 8-bit step (about 0.008), so rounding noise
                // does not count as sound.
                for (int f = 0; f < 44100; ++f)
                    if (std::fabs(out[2 * f]) > 0.02f) lastSound = f;
                EXPECT_NEAR(lastSound, 22050, 60);
                EXPECT_NEAR(out[2 * 11025 + 1], out[2 * 11025], 0.02f); // both sides
                bool playing = true;
                audio.status(id, playing);
                EXPECT_FALSE(playing);
            }
}

TEST(Mixer, CursorsFollowTheMixedFramesInTheBuffersOwnBytes) {
    PulledAudio audio(44100, 1024);
    int id = makeBuffer(audio, {22050, 2, 16}, 22050, [](std::uint32_t, int) { return 0.1f; });
    // Starting at 1 shows that cursors really writes the 0.
    std::uint32_t play = 1, write = 1;
    audio.cursors(id, play, write);
    EXPECT_EQ(play, 0u);
    audio.play(id, false);
    audio.pull(2000); // 1000 source frames of 4 bytes
    audio.cursors(id, play, write);
    EXPECT_EQ(play, 4000u);
    // 1024 device frames at 44100 Hz are 512 source frames at 22050 Hz, hence 2048 bytes and a
    // write cursor of 6048.
    EXPECT_EQ(write, 4000u + 512 * 4); // one period of the device ahead
    EXPECT_EQ(write % 4, 0u);
    // Leaves two output frames, which is one source frame, still to be mixed.
    audio.pull(44100 - 2000 - 2);
    bool playing = false;
    audio.status(id, playing);
    EXPECT_TRUE(playing);
    audio.pull(2);
    audio.status(id, playing);
    EXPECT_FALSE(playing); // the last frame was mixed
}

struct SteadyMusic : plat::MusicSource {
    void mixInto(float* out, int frames, float gain) override {
        for (int i = 0; i < 2 * frames; ++i) out[i] += 0.05f * gain;
    }
};

TEST(Mixer, FourteenVoicesAndMusicSumAndClamp) {
    PulledAudio audio;
    std::vector<int> ids;
    for (int i = 0; i < 14; ++i) {
        ids.push_back(constant(audio, 0.01f));
        audio.play(ids.back(), false);
    }
    SteadyMusic music;
    audio.setMusicSource(&music);
    // The volume counts in thousandths: 500 is a gain of 0.5, so the music adds 0.05 * 0.5 = 0.025
    // to the 0.14 of the voices.
    audio.setMusicVolume(500);
    std::vector<float> out = audio.pull(16);
    EXPECT_NEAR(out[8], 14 * 0.01f + 0.025f, 0.001f);
    int loud = constant(audio, 0.99f);
    audio.play(loud, false);
    out = audio.pull(16);
    // The plain sum would be 0.165 + 0.99 = 1.155.
    EXPECT_FLOAT_EQ(out[8], 1.0f);
    // music is declared after audio and so destroyed first; it is detached while it still exists.
    // The voices have played 32 of their 4410 frames, so the silence below comes from releasing
    // them, not from their end.
    audio.setMusicSource(nullptr);
    audio.releaseBuffer(loud);
    for (int id : ids) audio.releaseBuffer(id);
    out = audio.pull(16);
    EXPECT_FLOAT_EQ(out[8], 0.0f);
}

TEST(Mixer, RefusesWhatItCannotPlayAndALostDeviceStopsEverything) {
    PulledAudio audio;
    int id = 0;
    EXPECT_EQ(audio.createBuffer({44100, 1, 24}, 300, id), plat::kAudioBadFormat);
    EXPECT_EQ(audio.createBuffer({44100, 2, 16}, 6, id), plat::kAudioInvalidParam); // not whole frames
    // Both creations above were refused, so no buffer exists yet.
    EXPECT_EQ(audio.setVolume(1, 0), plat::kAudioInvalidCall);
    id = constant(audio, 0.5f);
    EXPECT_EQ(audio.setVolume(id, 1), plat::kAudioInvalidParam);
    audio.play(id, true);
    // Nothing has been pulled, so the sound cannot have reached its end by itself.
    audio.loseDevice();
    EXPECT_FALSE(audio.alive());
    bool playing = true;
    audio.status(id, playing);
    EXPECT_FALSE(playing);
}

} // namespace
