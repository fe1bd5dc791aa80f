// The software mixer behind every sound device: each playing buffer is read in place, stepped at
// the ratio of its rate to the device rate with linear interpolation, weighted by its volume and
// pan, and summed with the music into clamped stereo float frames.
#pragma once

#include "platform/audio.h"

#include <array>
#include <mutex>
#include <vector>

namespace plat {

class MixerDevice : public AudioDevice {
public:
    static constexpr int kBuffers = 64;

    MixerDevice(std::uint32_t rate, std::uint32_t periodFrames) : rate_(rate), period_(periodFrames) {}
    std::uint32_t rate() const override { return rate_; }

    std::uint32_t createBuffer(const PcmFormat& format, std::uint32_t bytes, int& buffer) override;
    void releaseBuffer(int buffer) override;
    std::uint32_t bufferBytes(int buffer, std::uint8_t*& bytes) override;
    std::uint32_t play(int buffer, bool looping) override;
    std::uint32_t status(int buffer, bool& playing) override;
    std::uint32_t volume(int buffer, int& hundredthsDb) override;
    std::uint32_t setVolume(int buffer, int hundredthsDb) override;
    std::uint32_t setPan(int buffer, int pan) override;
    std::uint32_t cursors(int buffer, std::uint32_t& play, std::uint32_t& write) override;
    void setMusicSource(MusicSource* source) override;
    void setMusicVolume(int volume) override;
    bool alive() override { return true; }

    // Writes `frames` interleaved stereo frames; allocates nothing.
    void mix(float* out, int frames);
    bool anyPlaying();
    void stopAll();

private:
    struct Buffer {
        bool used = false;
        PcmFormat format;
        std::vector<std::uint8_t> bytes;
        std::uint32_t frames = 0;
        double position = 0; // source frames consumed
        double step = 1;     // source frames per device frame
        bool playing = false, looping = false;
        int volume = 0, pan = 0;
        float gainLeft = 1, gainRight = 1;
    };
    Buffer* find(int buffer);
    static void updateGains(Buffer& b);
    static float sampleAt(const Buffer& b, std::uint32_t frame, int channel);
    void mixBuffer(Buffer& b, float* out, int frames);

    std::uint32_t rate_, period_;
    std::mutex lock_;
    std::array<Buffer, kBuffers> buffers_;
    MusicSource* music_ = nullptr;
    float musicGain_ = 1;
};

// A device without hardware: the caller mixes, for tests and benchmarks.
class PulledAudio : public MixerDevice {
public:
    explicit PulledAudio(std::uint32_t rate = 44100, std::uint32_t periodFrames = 1024)
        : MixerDevice(rate, periodFrames) {}
    std::vector<float> pull(int frames) {
        std::vector<float> out(std::size_t(frames) * 2);
        mix(out.data(), frames);
        return out;
    }
    bool alive() override {
        if (lost_) stopAll();
        return !lost_;
    }
    void loseDevice() { lost_ = true; }

private:
    bool lost_ = false;
};

} // namespace plat
