/*
 * Builds the crowd sounds as a table of stems and generators that do no work until called.
 * Applause is a stream of short filtered noise bursts, while murmur, pity and laughter lay spoken
 * lines over a bed of filtered pink noise, and cheering adds speech and a whistle to applause. The
 * scratch folder is passed down to the speech calls. Every generator ends by normalising, so the
 * levels used while mixing set the balance between layers and not the final loudness.
 */
#include "effects.h"
#include "voices.h"

#include <cmath>

using namespace synth;
using voices::Voice;

namespace {

// Hands clapping at random times, `rate` claps a second, swelling in and fading out.
Signal applause(double seconds, double rate, unsigned seed) {
    Random random(seed);
    // The mean gap is 1/rate: at 35 claps a second about 29 ms, so a 1.4 s signal gets some 47
    // claps. Exponential gaps let claps bunch and overlap as independent hands do.
    std::exponential_distribution<double> gap(rate);
    std::uniform_real_distribution<double> colour(900, 2600), level(0.3, 1.0);
    Signal s(samplesOf(seconds), 0.0f);
    // Starting no clap in the last 50 ms leaves room for the 20 ms burst, so mixing never
    // lengthens the signal.
    for (double at = 0; at < seconds - 0.05; at += gap(random)) {
        Signal clap = whiteNoise(0.02, random);
        bandpass(clap, colour(random), 1.1);
        // The 3.5 ms decay has brought the burst below one per cent by its end, so it stops
        // without a click.
        shape(clap, 0.0005, 0.0035);
        mixAt(s, clap, at, float(level(random)));
    }
    s.resize(samplesOf(seconds));
    // A time constant of 1e9 seconds makes the decay vanish; what remains is the 0.25 s rise.
    shape(s, 0.25, 1e9);
    fadeOut(s, seconds * 0.4);
    return s;
}

// The low noise of a room full of people, breathing slowly.
Signal crowdBed(double seconds, unsigned seed) {
    Random random(seed);
    Signal s = pinkNoise(seconds, random);
    bandpass(s, 420, 0.6);
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        // The factor stays between 0.2 and 1.0, so it never flips the sign. The two rates line up
        // again after 10 seconds, longer than the beds made here.
        s[i] *= float(0.6 + 0.25 * std::sin(2 * M_PI * 0.7 * t) + 0.15 * std::sin(2 * M_PI * 1.9 * t + 1));
    }
    // Levelled before the ramps, so the bed's peak is at most 0.25 when voices are mixed over it.
    normalise(s, 0.25f);
    shape(s, 0.3, 1e9);
    fadeOut(s, seconds * 0.5);
    return s;
}

// The chorus picks from this table modulo 8, so that number must follow any change in its length.
const Voice kCrowd[] = {{"de+m1", 35, 110}, {"de+f2", 60, 120}, {"de+m3", 45, 100}, {"de+f4", 70, 115},
                        {"de+m5", 25, 105}, {"de+f1", 55, 125}, {"de+m7", 40, 95},  {"de+f5", 65, 110}};

// `count` crowd voices saying their lines, each a little later than the one before.
Signal chorus(const std::vector<std::string>& lines, int count, double spread, const std::string& scratch) {
    // Voice i starts at spread * i / count: five voices over 0.35 s start 0.07 s apart, the last
    // at 0.28 s. Dividing by the square root of the count keeps the loudness of unrelated voices
    // about level as more join. The list of lines must not be empty, because its size is a
    // divisor.
    Signal s;
    for (int i = 0; i < count; ++i) {
        Signal v = voices::speak(kCrowd[i % 8], lines[std::size_t(i) % lines.size()], scratch);
        lowpass(v, 3500);
        mixAt(s, v, spread * i / count, 1.0f / std::sqrt(float(count)));
    }
    return s;
}

// Strength 0 to 3 gives 3, 5, 7 or 9 voices, a bed of 1.6 to 2.5 s and a peak of 0.45 to 0.75.
// With nine, the last reuses the first voice but says another line.
Signal murmur(int strength, const std::string& scratch) {
    Signal s = crowdBed(1.6 + 0.3 * strength, 100 + strength);
    Signal oh = chorus({"Oooh", "Ohhh", "Oh"}, 3 + 2 * strength, 0.25, scratch);
    mixAt(s, oh, 0.05, 0.5f + 0.15f * strength);
    normalise(s, 0.45f + 0.1f * strength);
    return s;
}

Signal cheering(double seconds, double rate, unsigned seed, const std::string& scratch) {
    Signal s = applause(seconds, rate, seed);
    Signal voices = chorus({"Bravo!", "Jaa!", "Super!", "Juhu!"}, 6, 0.6, scratch);
    mixAt(s, voices, 0.2, 0.6f);
    Signal whistle = sweep(1900, 2600, 0.5);
    shape(whistle, 0.05, 0.4);
    mixAt(s, whistle, 0.5, 0.12f);
    normalise(s, 0.8f);
    return s;
}

Signal plainApplause(double seconds, double rate, unsigned seed) {
    Signal s = applause(seconds, rate, seed);
    normalise(s, 0.7f);
    return s;
}

// The voice count also seeds the bed, so two sounds with equal counts share the same background
// noise.
Signal laughter(int voicesCount, const std::vector<std::string>& lines, const std::string& scratch) {
    Signal s = crowdBed(1.8, 200 + voicesCount);
    mixAt(s, chorus(lines, voicesCount, 0.35, scratch), 0.05, 0.8f);
    normalise(s, 0.6f);
    return s;
}

} // namespace

std::vector<EffectSound> crowdEffects() {
    return {
        {"applaus0", [](const std::string&) { return plainApplause(1.4, 35, 51); }},
        {"applaus1", [](const std::string&) { return plainApplause(2.2, 70, 52); }},
        {"applaus2", [](const std::string&) { return plainApplause(3.0, 130, 53); }},
        {"applaushigh1", [](const std::string& scratch) { return cheering(3.4, 150, 54, scratch); }},
        {"applaushigh2", [](const std::string& scratch) { return cheering(4.2, 190, 55, scratch); }},
        {"raunen0", [](const std::string& scratch) { return murmur(0, scratch); }},
        {"raunen1", [](const std::string& scratch) { return murmur(1, scratch); }},
        {"raunen2", [](const std::string& scratch) { return murmur(2, scratch); }},
        {"raunen3", [](const std::string& scratch) { return murmur(3, scratch); }},
        {"mitleid",
         [](const std::string& scratch) {
             // Pity takes the same path as laughter; the lines alone make the difference.
             return laughter(5, {"Oooch", "Ohhhh", "Och nein"}, scratch);
         }},
        {"lachen1",
         [](const std::string& scratch) {
             return laughter(4, {"ha ha ha", "haha", "he he he"}, scratch);
         }},
        {"lachen2",
         [](const std::string& scratch) {
             return laughter(7, {"ha ha ha ha", "hahaha", "ho ho ho"}, scratch);
         }},
        {"lachstaun1",
         [](const std::string& scratch) {
             return laughter(5, {"ha ha, oh!", "Oooh", "haha"}, scratch);
         }},
        {"lachstaun2",
         [](const std::string& scratch) {
             return laughter(6, {"Oh! ha ha ha", "Ohhh", "hahaha"}, scratch);
         }},
    };
}
