// The sound device: buffers of PCM that play once or loop, with volume and pan in hundredths of
// a decibel and a play and a write cursor, plus one music stream. The real device mixes them in
// SDL's audio callback; the pulled device lets tests mix a given number of frames.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace plat {

// Result numbers of the buffer calls, the ones the sound library's error texts know.
enum AudioResult : std::uint32_t {
    kAudioOk = 0,
    kAudioOutOfMemory = 0x8007000E,
    kAudioInvalidParam = 0x80070057,
    kAudioInvalidCall = 0x88780032,
    kAudioBadFormat = 0x88780064,
};

struct PcmFormat {
    std::uint32_t rate = 0;     // frames per second
    std::uint16_t channels = 0; // 1 mono, 2 stereo
    std::uint16_t bits = 0;     // 8 unsigned, 16 signed little-endian
    std::uint32_t blockAlign() const { return std::uint32_t(channels) * bits / 8; }
    // What the mixer can play: 8 or 16 bits, mono or stereo, 1..192,000 frames per second.
    bool playable() const {
        return (bits == 8 || bits == 16) && (channels == 1 || channels == 2) && rate > 0 && rate <= 192000;
    }
};

// A source of music the mixer adds to its output: stereo float frames at the device rate.
class MusicSource {
public:
    virtual ~MusicSource() = default;
    // Adds up to `frames` frames times `gain` to out; runs on the audio thread, never blocks.
    virtual void mixInto(float* out, int frames, float gain) = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::uint32_t rate() const = 0;

    // Buffers are numbered from 1. A buffer's bytes are the caller's to fill; it starts stopped.
    virtual std::uint32_t createBuffer(const PcmFormat& format, std::uint32_t bytes, int& buffer) = 0;
    virtual void releaseBuffer(int buffer) = 0; // stops it
    virtual std::uint32_t bufferBytes(int buffer, std::uint8_t*& bytes) = 0;
    virtual std::uint32_t play(int buffer, bool looping) = 0;
    virtual std::uint32_t status(int buffer, bool& playing) = 0;
    virtual std::uint32_t volume(int buffer, int& hundredthsDb) = 0;
    virtual std::uint32_t setVolume(int buffer, int hundredthsDb) = 0; // -10000 (silent)..0
    virtual std::uint32_t setPan(int buffer, int pan) = 0;             // -10000 (left)..10000 (right)
    // Byte offsets in the buffer's own format; the write cursor runs one callback period ahead.
    virtual std::uint32_t cursors(int buffer, std::uint32_t& play, std::uint32_t& write) = 0;

    // The music stream, or none; its volume is linear 0..1000.
    virtual void setMusicSource(MusicSource* source) = 0;
    virtual void setMusicVolume(int volume) = 0;

    // False once the device was removed or stopped calling back while something played; every
    // buffer is stopped then, so nothing waits for sound that is never heard.
    virtual bool alive() = 0;
};

// The system's default device (44,100 Hz stereo), or none when no audio driver can open one.
std::unique_ptr<AudioDevice> openSystemAudio();

// Called on the audio thread with every block the system device mixed (interleaved stereo
// float); for tests that listen to what the game plays. Set it before opening the device.
void setAudioCaptureHook(std::function<void(const float* frames, int count)> hook);

} // namespace plat
