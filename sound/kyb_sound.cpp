/*
 * Puts sound buffers on top of the platform's audio device and turns failing device results into
 * exceptions. A buffer starts with handle 0, meaning it holds nothing, and gets a device handle
 * through create or takeOver. Its bytes are written between Lock and Unlock, and then it can be
 * played. Loading from a file fills a separate local sample first and takes over its handle only
 * when the data is complete. Buffers reach the device through their TKybSound, which therefore has
 * to outlive them.
 */
#include "sound/kyb_sound.h"

#include "engine/services/ui_services.h"
#include "sound/wave_file.h"

#include <algorithm>
#include <utility>

// The texts are string literals, so callers may keep the pointer. An unknown number still gets a
// text, never null, because EKybSoundError builds a string from it.
const char* soundResultText(std::uint32_t result) {
    switch (result) {
    case DS_OK:
        return "The request completed successfully.";
    case DSERR_UNSUPPORTED:
        return "The function called is not supported at this time.";
    case DSERR_NOINTERFACE:
        return "The requested COM interface is not available.";
    case DSERR_GENERIC:
        return "An undetermined error occurred inside the DirectSound subsystem.";
    case DSERR_NOAGGREGATION:
        return "The object does not support aggregation.";
    case DSERR_OUTOFMEMORY:
        // The escape is one byte, the acute accent of Windows-1252, so this text is not UTF-8. It
        // ends before the "s", which is no hex digit.
        return "The DirectSound subsystem could not allocate sufficient memory to complete the caller\xB4s request.";
    case DSERR_INVALIDPARAM:
        return "An invalid parameter was passed to the returning function.";
    case DSERR_ALLOCATED:
        return "The request failed because resources, such as a priority level, were already in use by another caller.";
    case DSERR_CONTROLUNAVAIL:
        return "The control (volume, pan, and so forth) requested by the caller is not available.";
    case DSERR_INVALIDCALL:
        return "This function is not valid for the current state of this object.";
    case DSERR_PRIOLEVELNEEDED:
        return "The caller does not have the priority level required for the function to succeed.";
    case DSERR_BADFORMAT:
        return "The specified wave format is not supported.";
    case DSERR_NODRIVER:
        return "No sound driver is available for use.";
    case DSERR_ALREADYINITIALIZED:
        return "The object is already initialized.";
    case DSERR_BUFFERLOST:
        return "The buffer memory has been lost and must be restored.";
    case DSERR_OTHERAPPHASPRIO:
        return "Another application has a higher priority level, preventing this call from succeeding.";
    case DSERR_UNINITIALIZED:
        return "The IDirectSound::Initialize method has not been called or has not been called successfully before "
               "other methods were called.";
    default:
        return "Unrecognized Error";
    }
}

// ClassName is virtual, but inside a constructor it gives the class being built. A failed create
// for a file's inner sample is thus reported as "TKybSoundSample.Create".
void TKybSoundObject::Check(const char* operation, std::uint32_t result) const {
    if (result != DS_OK) throw EKybSoundError(std::string(ClassName()) + "." + operation, result);
}

// takeOver leaves 0 in the buffer it empties, so a handle is released once.
TKybSoundBuffer::~TKybSoundBuffer() {
    if (buffer_) sound_->device()->releaseBuffer(buffer_);
}

void TKybSoundBuffer::create(const TKybSoundFormat& format, std::uint32_t size) {
    plat::AudioDevice* device = sound_->device();
    // Check throws for this result, so device is not null below.
    if (!device) Check("Create", DSERR_NODRIVER);
    // The casts below narrow to 16 bits, where 65537 channels would become 1. The product is
    // tested last, when both factors are bounded and 65535 x 8191 still fits an int.
    if (format.channels < 0 || format.channels > 0xFFFF || format.bitsPerSample < 0 || format.bitsPerSample > 0xFFFF ||
        format.samplesPerSec < 0 || format.channels * (format.bitsPerSample / 8) > 0xFFFF)
        throw std::range_error("Range check error");
    format_ = format;
    size_ = size;
    plat::PcmFormat pcm{std::uint32_t(format.samplesPerSec), std::uint16_t(format.channels),
                        std::uint16_t(format.bitsPerSample)};
    Check("Create", device->createBuffer(pcm, size, buffer_));
}

// The receiver must hold no buffer yet, as its own handle is overwritten without a release. Lock
// state is not carried over, so the giver is unlocked first.
void TKybSoundBuffer::takeOver(TKybSoundBuffer& other) {
    format_ = other.format_;
    size_ = other.size_;
    buffer_ = std::exchange(other.buffer_, 0);
}

// Opens a window onto the device's own bytes, read through lockedBytes and lockedSize. With size
// 1000, offset 900 and 200 bytes asked for, the window is 100 bytes long.
void TKybSoundBuffer::Lock(std::uint32_t offset, std::uint32_t bytes, int lockFlags) {
    if (!buffer_) return;
    std::uint8_t* data = nullptr;
    Check("Lock", sound_->device()->bufferBytes(buffer_, data));
    // Flag 2 locks the entire buffer; otherwise the block asked for, cut at the end.
    if (lockFlags & 2) offset = 0, bytes = size_;
    // Tested before the subtraction below, which would wrap for an offset past the end. An offset
    // equal to the size passes and gives an empty window.
    if (offset > size_) Check("Lock", DSERR_INVALIDPARAM);
    lockPointer_ = data + offset;
    lockSize_ = std::min(bytes, size_ - offset);
    locked_ = true;
}

// Only forgets the window; the bytes were written in place, so nothing is copied back here.
void TKybSoundBuffer::Unlock() {
    if (!locked_) return;
    lockPointer_ = nullptr;
    lockSize_ = 0;
    locked_ = false;
}

std::uint32_t TKybSoundBuffer::GetCursorPos() {
    if (!buffer_) return 0;
    Check("GetCursorPos", sound_->device()->cursors(buffer_, playCursor_, writeCursor_));
    return writeCursor_;
}

bool TKybSoundBuffer::GetPlayStatus() {
    // A device that is no longer alive counts as stopped instead of raising an error, so waiting
    // for the end of a sound cannot hang on it.
    if (!buffer_ || !sound_->device()->alive()) return false;
    bool playing = false;
    Check("GetPlayStatus", sound_->device()->status(buffer_, playing));
    return playing;
}

int TKybSoundBuffer::GetVol() {
    if (!buffer_) return 0;
    int volume = 0;
    Check("GetVol", sound_->device()->volume(buffer_, volume));
    return volume;
}

void TKybSoundBuffer::SetVol(int attenuation) {
    if (!buffer_) return;
    Check("SetVol", sound_->device()->setVolume(buffer_, std::clamp(attenuation, -10000, 0)));
}

void TKybSoundBuffer::SetPan(int pan) {
    if (!buffer_) return;
    Check("SetPan", sound_->device()->setPan(buffer_, std::clamp(pan, -10000, 10000)));
}

void TKybSoundBuffer::Play(bool looping) {
    if (!buffer_ || !sound_->device()->alive()) return;
    Check("Play", sound_->device()->play(buffer_, looping));
}

TKybSoundFileSample::TKybSoundFileSample(TKybSound& sound, const std::string& file) : TKybSoundSample(sound) {
    // The first open only singles out a file that cannot be opened, which throws. The second
    // decides whether the contents are usable.
    TWaveFile wave;
    if (!waveOpen(file, wave) && wave.status == wsCannotOpen)
        throw EKybSoundError("File not Found: " + file, DSERR_GENERIC);
    waveClose(wave);
    if (!waveOpen(file, wave)) return; // not a PCM WAV: a sample without a buffer

    const plat::PcmFormat pcm{wave.format.samplesPerSec, wave.format.channels, wave.format.bitsPerSample};
    std::uint32_t blockAlign = pcm.blockAlign();
    // What the mixer cannot play (a rate of 0 or beyond an int, odd widths, a wrong block align)
    // is refused here, before it could fail the format's range checks.
    if (!pcm.playable() || wave.format.blockAlign != blockAlign) {
        // Closed by hand first, because Check leaves the constructor by throwing.
        waveClose(wave);
        Check("Create", DSERR_BADFORMAT);
    }
    TKybSoundFormat format{std::int32_t(pcm.rate), pcm.channels, pcm.bits};
    // A data chunk running past the end of the file ends early: nothing is allocated for it.
    if (std::uint64_t(wave.dataOffset) + wave.dataSize > wave.fileSize) {
        waveClose(wave);
        uiServices.logError("EOF in file: " + file);
        return;
    }
    // Cut down to whole sample frames: 1003 bytes at a block align of 4 become 1000. The local
    // sample owns its handle, so an early return or an exception releases it.
    TKybSoundSample loaded(sound, format, wave.dataSize - wave.dataSize % blockAlign);
    loaded.Lock(0, loaded.size(), 0);
    std::int32_t got = waveRead(wave, loaded.lockedSize(), loaded.lockedBytes());
    loaded.Unlock();
    waveClose(wave);
    // The signed comparison also catches a negative count from the reader.
    if (got < std::int32_t(loaded.size())) {
        uiServices.logError("EOF in file: " + file);
        return;
    }
    takeOver(loaded);
}
