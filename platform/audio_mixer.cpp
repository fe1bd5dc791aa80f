/*
 * Keeps a fixed table of sound buffers and sums the playing ones, plus one music source, into
 * stereo float blocks. Control calls and the mixing may come from different threads, so whatever
 * touches the buffers or the music holds the one lock; the private helpers take no lock and rely
 * on their caller having it. Control calls only change a buffer's state, and the next mixed block
 * picks it up. Each buffer's read position lives in source frames and advances by its own step.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

namespace {
// Amplitude scale, 20 dB per factor of ten: -600 gives about 0.5 and -2000 gives 0.1. The floor of
// -10000 is made true silence.
float attenuationGain(int hundredthsDb) {
    return hundredthsDb <= -10000 ? 0.0f : std::pow(10.0f, hundredthsDb / 2000.0f);
}
} // namespace

MixerDevice::Buffer* MixerDevice::find(int buffer) {
    if (buffer < 1 || buffer > kBuffers || !buffers_[buffer - 1].used) return nullptr;
    return &buffers_[buffer - 1];
}

std::uint32_t MixerDevice::createBuffer(const PcmFormat& format, std::uint32_t bytes, int& buffer) {
    // A failed call leaves 0, a number no buffer has.
    buffer = 0;
    if (!format.playable()) return kAudioBadFormat;
    // Demands at least one frame and no partial one, so `frames` is never 0 in a used buffer; the
    // modulo in cursors needs that.
    if (bytes < format.blockAlign() || bytes % format.blockAlign() != 0) return kAudioInvalidParam;
    std::vector<std::uint8_t> storage;
    try {
        // Filled with silence: unsigned 8-bit samples rest at 0x80, 16-bit ones at 0. Allocating
        // before the lock keeps the mixer from waiting for it.
        storage.assign(bytes, format.bits == 8 ? 0x80 : 0);
    } catch (const std::bad_alloc&) {
        return kAudioOutOfMemory;
    }
    std::lock_guard guard(lock_);
    for (int i = 0; i < kBuffers; ++i) {
        Buffer& b = buffers_[i];
        if (b.used) continue;
        b = Buffer{};
        b.used = true;
        b.format = format;
        b.bytes = std::move(storage);
        b.frames = bytes / format.blockAlign();
        // A 22050 Hz sound on a 44100 Hz device advances half a source frame per output frame.
        b.step = double(format.rate) / rate_;
        buffer = i + 1;
        return kAudioOk;
    }
    // A full table is reported like failed memory.
    return kAudioOutOfMemory;
}

void MixerDevice::releaseBuffer(int buffer) {
    // Declared before the guard and so destroyed after it, once the lock is released.
    std::vector<std::uint8_t> freed; // freed outside the lock
    std::lock_guard guard(lock_);
    if (Buffer* b = find(buffer)) {
        freed.swap(b->bytes);
        *b = Buffer{};
    }
}

std::uint32_t MixerDevice::bufferBytes(int buffer, std::uint8_t*& bytes) {
    std::lock_guard guard(lock_);
    Buffer* b = find(buffer);
    if (!b) return kAudioInvalidCall;
    // The storage is not resized after creation, so the pointer stays valid until the buffer is
    // released.
    bytes = b->bytes.data();
    return kAudioOk;
}

std::uint32_t MixerDevice::play(int buffer, bool looping) {
    std::lock_guard guard(lock_);
    Buffer* b = find(buffer);
    if (!b) return kAudioInvalidCall;
    // Only a buffer that ran to its end is rewound. One stopped midway by stopAll resumes where it
    // was, and one still playing just takes the new looping flag.
    if (!b->playing && b->position >= b->frames) b->position = 0;
    b->playing = true;
    b->looping = looping;
    return kAudioOk;
}

std::uint32_t MixerDevice::status(int buffer, bool& playing) {
    std::lock_guard guard(lock_);
    Buffer* b = find(buffer);
    if (!b) return kAudioInvalidCall;
    playing = b->playing;
    return kAudioOk;
}

std::uint32_t MixerDevice::volume(int buffer, int& hundredthsDb) {
    std::lock_guard guard(lock_);
    Buffer* b = find(buffer);
    if (!b) return kAudioInvalidCall;
    hundredthsDb = b->volume;
    return kAudioOk;
}

// Run on each volume or pan change, so the mixer multiplies by ready gains instead of calling pow
// per sample. Volume and pan attenuation multiply: volume -600 with pan 600 leaves the left side
// at about a quarter.
void MixerDevice::updateGains(Buffer& b) {
    float gain = attenuationGain(b.volume);
    // A positive pan attenuates the left side by pan/100 dB, a negative one the right side.
    b.gainLeft = gain * (b.pan > 0 ? attenuationGain(-b.pan) : 1.0f);
    b.gainRight = gain * (b.pan < 0 ? attenuationGain(b.pan) : 1.0f);
}

std::uint32_t MixerDevice::setVolume(int buffer, int hundredthsDb) {
    if (hundredthsDb < -10000 || hundredthsDb > 0) return kAudioInvalidParam;
    std::lock_guard guard(lock_);
    Buffer* b = find(buffer);
    if (!b) return kAudioInvalidCall;
    b->volume = hundredthsDb;
    updateGains(*b);
    return kAudioOk;
}

std::uint32_t MixerDevice::setPan(int buffer, int pan) {
    if (pan < -10000 || pan > 10000) return kAudioInvalidParam;
    std::lock_guard guard(lock_);
    Buffer* b = find(buffer);
    if (!b) return kAudioInvalidCall;
    b->pan = pan;
    updateGains(*b);
    return kAudioOk;
}

std::uint32_t MixerDevice::cursors(int buffer, std::uint32_t& play, std::uint32_t& write) {
    std::lock_guard guard(lock_);
    Buffer* b = find(buffer);
    if (!b) return kAudioInvalidCall;
    // The position can stand at or past the end, and the write cursor can run over it; the modulo
    // wraps both into the buffer.
    auto frameAt = [b](double position) { return std::uint32_t(position) % b->frames; };
    play = frameAt(b->position) * b->format.blockAlign();
    // With a period of 1024 and step 0.5 the write cursor is 512 frames ahead, 2048 bytes in
    // 16-bit stereo.
    write = frameAt(b->position + period_ * b->step) * b->format.blockAlign();
    return kAudioOk;
}

void MixerDevice::setMusicSource(MusicSource* source) {
    std::lock_guard guard(lock_);
    // The source is not owned. As mix calls it under this lock, no block is still using the old
    // source when this returns; for the same reason a source must not call the device's locking
    // methods from mixInto.
    music_ = source;
}

void MixerDevice::setMusicVolume(int volume) {
    std::lock_guard guard(lock_);
    // Out-of-range values are clamped here, not refused as in setVolume.
    musicGain_ = std::clamp(volume, 0, 1000) / 1000.0f;
}

bool MixerDevice::anyPlaying() {
    std::lock_guard guard(lock_);
    return std::any_of(buffers_.begin(), buffers_.end(), [](const Buffer& b) { return b.used && b.playing; });
}

void MixerDevice::stopAll() {
    std::lock_guard guard(lock_);
    for (Buffer& b : buffers_) b.playing = false;
    // The music source is forgotten, not paused; it has to be set again.
    music_ = nullptr;
}

float MixerDevice::sampleAt(const Buffer& b, std::uint32_t frame, int channel) {
    const std::uint8_t* p = b.bytes.data() + std::size_t(frame) * b.format.blockAlign();
    // Mono skips this, so both sides read the same sample.
    if (b.format.channels == 2) p += channel * (b.format.bits / 8);
    if (b.format.bits == 8) return (int(*p) - 128) / 128.0f;
    std::int16_t s;
    // Copied bytewise because the storage is a byte array, not an array of 16-bit values.
    std::memcpy(&s, p, sizeof s);
    return s / 32768.0f;
}

void MixerDevice::mixBuffer(Buffer& b, float* out, int frames) {
    for (int f = 0; f < frames; ++f) {
        if (b.position >= b.frames) {
            if (!b.looping) {
                b.playing = false;
                return;
            }
            // Subtracting instead of setting 0 keeps the fraction, so a loop of 100 frames goes on
            // from 100.5 at 0.5 without a jump in timing.
            b.position -= b.frames;
        }
        std::uint32_t i = std::uint32_t(b.position);
        float t = float(b.position - i);
        // The last frame blends into the first when looping; a single play blends it with itself,
        // so nothing is read past the end.
        std::uint32_t next = i + 1 < b.frames ? i + 1 : (b.looping ? 0 : i);
        for (int side = 0; side < 2; ++side) {
            float a = sampleAt(b, i, side), c = sampleAt(b, next, side);
            // Linear interpolation: samples 0.2 and 0.6 at t = 0.25 give 0.3, added to what other
            // buffers left there.
            out[2 * f + side] += (a + (c - a) * t) * (side == 0 ? b.gainLeft : b.gainRight);
        }
        b.position += b.step;
    }
    // Without this the status would report playing until another block is mixed.
    if (!b.looping && b.position >= b.frames) b.playing = false; // the last frame was mixed
}

void MixerDevice::mix(float* out, int frames) {
    std::fill(out, out + 2 * std::size_t(frames), 0.0f);
    std::lock_guard guard(lock_);
    for (Buffer& b : buffers_)
        if (b.used && b.playing) mixBuffer(b, out, frames);
    // At gain 0 the source is not called, so the mixer does not advance it while muted.
    if (music_ && musicGain_ > 0) music_->mixInto(out, frames, musicGain_);
    // Clamped only after everything is summed, so loud parts of opposite sign can still cancel;
    // 0.8 + 0.7 ends at 1.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace plat
