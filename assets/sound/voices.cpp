/*
 * Runs espeak-ng as a separate program, reads back the WAV file it leaves in the scratch folder
 * and returns the speech as a trimmed signal. The file is named voice.wav each time, so calls that
 * share a scratch folder must not overlap.
 */
#include "voices.h"

#include "platform/process.h"
#include "sound/wave_file.h"

#include <filesystem>
#include <stdexcept>

namespace voices {

synth::Signal speak(const Voice& voice, const std::string& text, const std::string& scratchFolder) {
    std::string file = scratchFolder + "/voice.wav";
    // The \"--\" ends the options, so a text that starts with a dash is still spoken.
    int status = plat::runProgram("espeak-ng", {"-v", voice.name, "-p", std::to_string(voice.pitch), "-s",
                                                std::to_string(voice.speed), "-w", file, "--", text});
    if (status != 0) throw std::runtime_error("espeak-ng could not speak \"" + text + "\"");
    TWaveFile wave;
    if (!waveOpen(file, wave) || wave.format.bitsPerSample != 16 || wave.format.channels != 1)
        throw std::runtime_error("espeak-ng wrote no 16-bit mono WAV for \"" + text + "\"");
    std::vector<std::int16_t> samples(wave.dataSize / 2);
    waveRead(wave, std::uint32_t(samples.size() * 2), reinterpret_cast<std::uint8_t*>(samples.data()));
    std::uint32_t rate = wave.format.samplesPerSec;
    waveClose(wave);
    std::filesystem::remove(file);
    synth::Signal s = synth::fromPcm16(samples, rate);
    synth::trimTail(s, 0.01f, 0.05);
    return s;
}

} // namespace voices
