// The six music titles of the sound options, in their order and mood: note data made from each
// title's chords and style by a seeded composer, rendered by our synthesiser in stereo.
#pragma once

#include "synth.h"

struct StereoSignal {
    synth::Signal left, right;
};

inline constexpr int kMusicTitles = 6;
// Title 1..6: "Abendrunde", "Grüner Filz", "Blaue Stunde", "Letzte Karte", "All-in", "Morgengrauen".
StereoSignal renderTitle(int title);
