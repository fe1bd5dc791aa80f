// The sound library: the device object, sound buffers, static samples and samples loaded whole
// from a PCM WAV file, over the platform's sound device. Every failed device call raises
// EKybSoundError with the class, the operation and the text of the result.
#pragma once

#include "platform/audio.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

// Result numbers and their texts.
enum TKybSoundResult : std::uint32_t {
    DS_OK = 0,
    DSERR_UNSUPPORTED = 0x80004001,
    DSERR_NOINTERFACE = 0x80004002,
    DSERR_GENERIC = 0x80004005,
    DSERR_NOAGGREGATION = 0x80040110,
    DSERR_OUTOFMEMORY = 0x8007000E,
    DSERR_INVALIDPARAM = 0x80070057,
    DSERR_ALLOCATED = 0x8878000A,
    DSERR_CONTROLUNAVAIL = 0x8878001E,
    DSERR_INVALIDCALL = 0x88780032,
    DSERR_PRIOLEVELNEEDED = 0x88780046,
    DSERR_BADFORMAT = 0x88780064,
    DSERR_NODRIVER = 0x88780078,
    DSERR_ALREADYINITIALIZED = 0x88780082,
    DSERR_BUFFERLOST = 0x88780096,
    DSERR_OTHERAPPHASPRIO = 0x887800A0,
    DSERR_UNINITIALIZED = 0x887800AA,
};
const char* soundResultText(std::uint32_t result);

class EKybError : public std::runtime_error {
public:
    // The text is message + ":" + CR + detail.
    EKybError(const std::string& message, const std::string& detail, std::uint32_t code)
        : std::runtime_error(message + ":\r" + detail), code(code) {}
    std::uint32_t code;
};

class EKybSoundError : public EKybError {
public:
    EKybSoundError(const std::string& message, std::uint32_t result)
        : EKybError(message, soundResultText(result), result) {}
};

struct TKybSoundFormat {
    std::int32_t samplesPerSec;
    std::int32_t channels;
    std::int32_t bitsPerSample;
};
static_assert(sizeof(TKybSoundFormat) == 12);

class TKybSoundObject {
public:
    virtual ~TKybSoundObject() = default;
    virtual const char* ClassName() const = 0;

protected:
    // Raises EKybSoundError "<class>.<operation>" for every result but 0.
    void Check(const char* operation, std::uint32_t result) const;
};

class TKybSound : public TKybSoundObject {
public:
    // The device, or none (a machine without sound): then nothing can be created.
    explicit TKybSound(std::unique_ptr<plat::AudioDevice> device) : device_(std::move(device)) {}
    const char* ClassName() const override { return "TKybSound"; }
    bool hasInterface() const { return device_ != nullptr; }
    plat::AudioDevice* device() const { return device_.get(); }
    // Cooperation levels have no meaning on our device; the index is kept.
    void SetCooperativeLevel(std::uint8_t level) { cooperativeLevel_ = level; }

private:
    std::unique_ptr<plat::AudioDevice> device_;
    std::uint8_t cooperativeLevel_ = 0;
};

// Only its subclasses can be made; every buffer is static with volume and pan control. A buffer that holds nothing (a
// refused file) ignores volume, pan and play and reports itself stopped.
class TKybSoundBuffer : public TKybSoundObject {
public:
    ~TKybSoundBuffer() override;
    TKybSoundBuffer(const TKybSoundBuffer&) = delete;
    TKybSoundBuffer& operator=(const TKybSoundBuffer&) = delete;
    const char* ClassName() const override { return "TKybSoundBuffer"; }

    bool hasBuffer() const { return buffer_ != 0; }
    std::uint32_t size() const { return size_; } // bytes
    const TKybSoundFormat& format() const { return format_; }

    void Lock(std::uint32_t offset, std::uint32_t bytes, int lockFlags);
    void Unlock();
    std::uint32_t GetCursorPos(); // the write cursor
    bool GetPlayStatus();
    int GetVol();
    void SetVol(int attenuation); // hundredths of a decibel, clamped to -10000..0
    void SetPan(int pan);         // clamped to -10000..10000
    void Play(bool looping);

    std::uint8_t* lockedBytes() const { return lockPointer_; }
    std::uint32_t lockedSize() const { return lockSize_; }

protected:
    TKybSoundBuffer(TKybSound& sound) : sound_(&sound) {}
    void create(const TKybSoundFormat& format, std::uint32_t size);
    void takeOver(TKybSoundBuffer& other);

private:
    TKybSoundFormat format_{};
    TKybSound* sound_;
    int buffer_ = 0;
    std::uint8_t* lockPointer_ = nullptr;
    std::uint32_t lockSize_ = 0;
    bool locked_ = false;
    std::uint32_t size_ = 0;
    std::uint32_t writeCursor_ = 0, playCursor_ = 0;
};

class TKybSoundSample : public TKybSoundBuffer {
public:
    TKybSoundSample(TKybSound& sound, const TKybSoundFormat& format, std::uint32_t size) : TKybSoundBuffer(sound) {
        create(format, size);
    }
    const char* ClassName() const override { return "TKybSoundSample"; }

protected:
    explicit TKybSoundSample(TKybSound& sound) : TKybSoundBuffer(sound) {}
};

class TKybSoundFileSample : public TKybSoundSample {
public:
    // Loads the whole data chunk. A file the WAV reader refuses, or one whose data ends early
    // ("EOF in file: " goes to the error log), gives a sample without a buffer.
    TKybSoundFileSample(TKybSound& sound, const std::string& file);
    const char* ClassName() const override { return "TKybSoundFileSample"; }
};
