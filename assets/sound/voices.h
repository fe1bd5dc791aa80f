// Spoken parts of the generated sounds: espeak-ng reads a text in one of its voices into a
// temporary WAV file, which our reader brings back as a signal at 44,100 Hz.
#pragma once

#include "synth.h"

#include <string>

namespace voices {

struct Voice {
    std::string name; // espeak-ng voice, e.g. "de+m3"
    int pitch;        // 0..99
    int speed;        // words per minute
};

// The text spoken in that voice; throws when espeak-ng cannot be run.
synth::Signal speak(const Voice& voice, const std::string& text, const std::string& scratchFolder);

} // namespace voices
