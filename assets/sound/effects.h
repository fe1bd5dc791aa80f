// The effect sounds of the table: every stem the sound player asks for, with the variants that
// make repeated card, chip and coin sounds differ.
#pragma once

#include "synth.h"

#include <functional>
#include <string>
#include <vector>

struct EffectSound {
    std::string stem; // data/sound/<stem>.wav
    std::function<synth::Signal(const std::string& scratchFolder)> make;
};

// Clicks, thuds, slides, chips and coins, synthesised.
std::vector<EffectSound> tableEffects();
// Applause, cheering, murmur, pity and laughter: claps synthesised, voices from espeak-ng over a
// crowd bed.
std::vector<EffectSound> crowdEffects();
