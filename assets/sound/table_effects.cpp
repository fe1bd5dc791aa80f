/*
 * Builds the short sounds of the card table from sines, sweeps and filtered noise, and lists them
 * by name. The recipes layer and shape their parts and normalise last, because mixing changes the
 * level. tableEffects runs each recipe once when called; the functions it returns hand out the
 * finished signal. Each recipe draws from one generator seeded by its caller, so an added or moved
 * draw changes what follows it.
 */
#include "effects.h"

#include <cmath>

using namespace synth;

namespace {

Signal click(double frequency, unsigned seed) {
    Random random(seed);
    Signal s = sine(frequency, 0.04);
    shape(s, 0.0005, 0.006);
    Signal tick = whiteNoise(0.004, random);
    highpass(tick, 2500);
    mixAt(s, tick, 0, 0.5f);
    normalise(s, 0.6f);
    return s;
}

// A card dropped on the felt: a muffled slap over a short low body.
Signal cardLands(unsigned seed, double pitch) {
    Random random(seed);
    Signal s = whiteNoise(0.12, random);
    // The pitch scales the low-pass and the body's sweep but not the slap: 0.9 gives 810 and 198
    // down to 99, while the slap keeps its high-pass at 3000.
    lowpass(s, 900 * pitch);
    shape(s, 0.0008, 0.018);
    Signal body = sweep(220 * pitch, 110 * pitch, 0.1);
    shape(body, 0.001, 0.02);
    mixAt(s, body, 0, 0.5f);
    Signal slap = whiteNoise(0.01, random);
    highpass(slap, 3000);
    shape(slap, 0.0003, 0.002);
    mixAt(s, slap, 0, 0.25f);
    normalise(s, 0.75f);
    return s;
}

// A card drawn across cloth: band-limited noise that swells and fades.
Signal cardSlide(unsigned seed, double centre, double seconds) {
    Random random(seed);
    Signal s = whiteNoise(seconds, random);
    bandpass(s, centre, 0.7);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / s.size();
        // Raising t to 0.7 moves the peak forward: the sine reaches 1 where t^0.7 is 0.5, at t =
        // 0.37, so the swell is shorter than the fade.
        s[i] *= float(std::pow(std::sin(M_PI * std::pow(t, 0.7)), 2));
    }
    normalise(s, 0.55f);
    return s;
}

// Clay chips settling: a few short clacks with a hard resonance.
Signal chipsLand(unsigned seed, int clacks) {
    Random random(seed);
    std::uniform_real_distribution<double> gap(0.018, 0.055), tone(2400, 3300), level(0.5, 1.0);
    Signal s;
    double at = 0;
    for (int i = 0; i < clacks; ++i) {
        Signal clack = whiteNoise(0.03, random);
        bandpass(clack, tone(random) * 1.2, 2.5);
        shape(clack, 0.0004, 0.004);
        Signal ring = sine(tone(random), 0.03);
        shape(ring, 0.0004, 0.006);
        mixAt(clack, ring, 0, 0.4f);
        mixAt(s, clack, at, float(level(random)));
        // Gaps of 0.018 to 0.055 put a fourth clack 0.054 to 0.165 after the first.
        at += gap(random);
    }
    normalise(s, 0.7f);
    return s;
}

// Coins: inharmonic metallic partials ringing out after each hit.
Signal coinsLand(unsigned seed, int hits) {
    Random random(seed);
    std::uniform_real_distribution<double> gap(0.04, 0.09), detune(0.97, 1.03);
    Signal s;
    double at = 0;
    for (int i = 0; i < hits; ++i) {
        Signal hit;
        // One factor per hit detunes the four partials together, so their ratios stay the same
        // from hit to hit.
        double d = detune(random);
        for (auto [f, decay, level] :
             {std::tuple{3150.0, 0.18, 1.0f}, {4720.0, 0.12, 0.7f}, {6230.0, 0.08, 0.5f}, {8170.0, 0.05, 0.35f}}) {
            Signal partial = sine(f * d, 0.35);
            shape(partial, 0.0003, decay);
            mixAt(hit, partial, 0, level);
        }
        mixAt(s, hit, at, i == 0 ? 1.0f : 0.6f);
        at += gap(random);
    }
    normalise(s, 0.5f);
    return s;
}

} // namespace

std::vector<EffectSound> tableEffects() {
    // The signal is captured by value, so it outlives this call; the string argument is ignored.
    auto fixed = [](Signal s) { return [s](const std::string&) { return s; }; };
    return {
        {"up", fixed(click(1800, 1))},
        {"down", fixed(click(1200, 2))},
        {"over", fixed(click(2400, 3))},
        {"_x", fixed(click(900, 4))},
        {"_sel", fixed(click(1500, 5))},
        {"_sel2", fixed(click(1650, 6))},
        {"_leg", fixed(cardLands(11, 1.0))},
        {"_leg2", fixed(cardLands(12, 0.9))},
        {"_leg3", fixed(cardLands(13, 1.12))},
        {"_zieh", fixed(cardSlide(21, 2600, 0.2))},
        {"_zieh2", fixed(cardSlide(22, 3100, 0.17))},
        {"_cleg", fixed(chipsLand(31, 4))},
        {"_cleg2", fixed(chipsLand(32, 3))},
        {"_cleg3", fixed(chipsLand(33, 5))},
        {"_eleg", fixed(coinsLand(41, 2))},
        {"_eleg2", fixed(coinsLand(42, 3))},
    };
}
