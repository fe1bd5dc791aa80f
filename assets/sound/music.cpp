/*
 * Renders a title from a table entry holding its tempo, chords, instruments and seed. Two four-bar
 * phrases are composed first; then a loop over the bars adds bass, piano, pad, drums and tune to a
 * stereo track, which is finally cut, levelled and faded. Pitches travel as MIDI numbers and
 * become hertz just before a voice is rendered. The composer and the drum noise draw from one
 * seeded generator, so an added or moved draw changes whatever is drawn after it.
 */
#include "music.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace synth;

namespace {

enum class Quality { Major7, Minor7, Dominant7, Minor, Major, Sus };

struct Chord {
    int root; // semitones above C
    Quality quality;
};

// Selects the pattern in addDrums; Rock and Tense share one and differ in the second kick.
enum class Drums { None, Brushes, Bossa, Rock, Tense };

// Filled by position in styleOf, so a field added or moved here must be moved in each entry there
// too. The tempo counts quarter notes, four to a bar.
struct Style {
    double bpm;
    int bars;
    double swing; // 0 straight, 0.33 swung eighths
    bool walkingBass;
    bool pad;
    Drums drums;
    double melodyNotes; // notes per bar on average
    int leadOctave;     // MIDI note of the melody's middle
    bool minorScale;
    // Must not be empty: its size is a divisor and its front is read. The bar counts in styleOf
    // are whole multiples of the list length, such as 36 bars over 12 chords, so a title ends on a
    // complete round.
    std::vector<Chord> chords; // one per bar, repeated
    unsigned seed;
};

// Semitones above the root, four for each named quality; the plain triads fill the fourth place
// with the octave. The walking bass uses entries 1 and 2 as its middle steps, so their order
// matters.
std::vector<int> intervals(Quality q) {
    switch (q) {
    case Quality::Major7:
        return {0, 4, 7, 11};
    case Quality::Minor7:
        return {0, 3, 7, 10};
    case Quality::Dominant7:
        return {0, 4, 7, 10};
    case Quality::Minor:
        return {0, 3, 7, 12};
    case Quality::Major:
        return {0, 4, 7, 12};
    case Quality::Sus:
        return {0, 5, 7, 10};
    }
    return {0, 4, 7};
}

// MIDI note 69 is 440 Hz and twelve steps double the frequency. Note 41, a bass root of 36 + 5,
// comes out at about 87.3 Hz.
double frequencyOf(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Style styleOf(int title) {
    using Q = Quality;
    switch (title) {
    case 1: // Abendrunde: a relaxed evening jazz waltz of ii-V-I in F
        return {92,
                48,
                0.33,
                true,
                true,
                Drums::Brushes,
                3.0,
                72,
                false,
                {{7, Q::Minor7},
                 {0, Q::Dominant7},
                 {5, Q::Major7},
                 {2, Q::Minor7},
                 {7, Q::Minor7},
                 {0, Q::Dominant7},
                 {5, Q::Major7},
                 {5, Q::Major7}},
                101};
    case 2: // Grüner Filz: lounge bossa in B flat
        return {118,          64,  0.0, false, true,
                Drums::Bossa, 4.0, 74,  false, {{10, Q::Major7}, {7, Q::Minor7}, {0, Q::Minor7}, {5, Q::Dominant7}},
                202};
    case 3: // Blaue Stunde: a slow twelve-bar blues in C
        return {70,
                36,
                0.33,
                true,
                false,
                Drums::Brushes,
                2.5,
                67,
                true,
                {{0, Q::Dominant7},
                 {5, Q::Dominant7},
                 {0, Q::Dominant7},
                 {0, Q::Dominant7},
                 {5, Q::Dominant7},
                 {5, Q::Dominant7},
                 {0, Q::Dominant7},
                 {0, Q::Dominant7},
                 {7, Q::Dominant7},
                 {5, Q::Dominant7},
                 {0, Q::Dominant7},
                 {7, Q::Dominant7}},
                303};
    case 4: // Letzte Karte: tense, in A minor
        return {100,
                56,
                0.0,
                false,
                true,
                Drums::Tense,
                3.0,
                69,
                true,
                {{9, Q::Minor},
                 {9, Q::Minor},
                 {5, Q::Major},
                 {4, Q::Dominant7},
                 {2, Q::Minor},
                 {9, Q::Minor},
                 {4, Q::Dominant7},
                 {4, Q::Dominant7}},
                404};
    case 5: // All-in: driving, in E minor
        return {132,         72,  0.0, false, false,
                Drums::Rock, 5.0, 71,  true,  {{4, Q::Minor}, {0, Q::Major}, {7, Q::Major}, {2, Q::Major}},
                505};
    // Takes title 6 and also any number without a case of its own; main checks the range
    // beforehand.
    default: // Morgengrauen: calm dawn pads in D
        return {76,          40,  0.0, false, true,
                Drums::None, 1.5, 74,  false, {{2, Q::Major7}, {11, Q::Minor7}, {7, Q::Major7}, {9, Q::Sus}},
                606};
    }
}

class Track {
public:
    // Four spare seconds per side hold notes that ring past the end, so the buffers seldom need to
    // grow while mixing.
    explicit Track(double seconds)
        : out_{Signal(samplesOf(seconds) + kRate * 4, 0.0f), Signal(samplesOf(seconds) + kRate * 4, 0.0f)} {}

    // Adds a mono voice at `at` seconds, pan -1 (left) .. 1 (right).
    void add(const Signal& voice, double at, float level, float pan) {
        // Equal-power panning: the squares of both levels add up to level squared, so a voice
        // keeps its loudness wherever it sits. Pan 0.35 gives 0.57 left and 0.82 right. Beyond -1
        // or 1 a square root would turn into NaN.
        float left = level * std::sqrt((1 - pan) / 2), right = level * std::sqrt((1 + pan) / 2);
        mixAt(out_.left, voice, at, left);
        mixAt(out_.right, voice, at, right);
    }
    // Cuts both sides to the same length and moves them out, so it has to be the last call on a
    // track.
    StereoSignal take(double seconds) {
        out_.left.resize(samplesOf(seconds));
        out_.right.resize(samplesOf(seconds));
        return std::move(out_);
    }

private:
    StereoSignal out_;
};

// Electric piano: a two-operator FM tone whose brightness dies away.
Signal piano(double f, double seconds) {
    Signal s(samplesOf(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        // The modulation fades with a 0.3 s time constant, faster than the 1.1 s of the loudness,
        // so a held note mellows towards a plain sine. The modulator runs at twice the pitch,
        // which yields odd harmonics.
        double index = 1.6 * std::exp(-t / 0.3);
        s[i] = float(std::sin(2 * M_PI * f * t + index * std::sin(2 * M_PI * 2 * f * t)) * std::exp(-t / 1.1));
    }
    // The short ramp and the closing fade keep the note from clicking at either end.
    shape(s, 0.004, 1e9);
    fadeOut(s, 0.05);
    return s;
}

Signal bass(double f, double seconds) {
    Signal s(samplesOf(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        // The added octave can push the sum above 1, which float samples hold until renderTitle
        // scales the whole mix.
        s[i] = float((std::sin(2 * M_PI * f * t) + 0.35 * std::sin(4 * M_PI * f * t)) * std::exp(-t / 0.6));
    }
    shape(s, 0.006, 1e9);
    fadeOut(s, 0.04);
    return s;
}

// Soft pad: three detuned saw waves behind a low-pass filter, slow in and out.
Signal pad(double f, double seconds) {
    Signal s(samplesOf(seconds), 0.0f);
    // The slight detuning makes the waves drift against each other: at 220 Hz the outer two beat
    // about twice a second. Dividing by three keeps the sum within -1 to 1.
    for (double detune : {0.996, 1.0, 1.005})
        for (std::size_t i = 0; i < s.size(); ++i) {
            double phase = std::fmod(f * detune * double(i) / kRate, 1.0);
            s[i] += float(2 * phase - 1) / 3;
        }
    lowpass(s, 1100);
    // Rise and fade scale with the length, 30 and 35 per cent, so the pad keeps its outline at any
    // tempo.
    shape(s, seconds * 0.3, 1e9);
    fadeOut(s, seconds * 0.35);
    return s;
}

// Melody voice: a rounded triangle with a gentle vibrato.
Signal lead(double f, double seconds) {
    Signal s(samplesOf(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        // The phase is summed step by step because the pitch moves; multiplying a changing
        // frequency by the time would make the vibrato widen as the note goes on. It reaches its
        // full 0.4 per cent after 0.3 s.
        phase += f * (1 + 0.004 * std::sin(2 * M_PI * 5.2 * t) * std::min(1.0, t / 0.3)) / kRate;
        double p = std::fmod(phase, 1.0);
        // Phase 0 gives -1, 0.25 gives 0, 0.5 gives 1 and 0.75 gives 0 again.
        s[i] = float((p < 0.5 ? 4 * p - 1 : 3 - 4 * p) * std::exp(-t / 2.5));
    }
    lowpass(s, 3000);
    shape(s, 0.02, 1e9);
    // On short notes the fade shrinks to a third: 0.4 beats at 132 bpm last 0.18 s and fade over
    // 0.06 s.
    fadeOut(s, std::min(0.08, seconds / 3));
    return s;
}

Signal kick() {
    Signal s = sweep(120, 45, 0.25);
    shape(s, 0.001, 0.1);
    return s;
}

// Draws fresh noise for its whole length, so changing a duration alters the later hits as well.
// The tune is unaffected, as it is composed before any drum is played.
Signal noiseHit(Random& random, double seconds, double centre, double q, double decay) {
    Signal s = whiteNoise(seconds, random);
    bandpass(s, centre, q);
    shape(s, 0.001, decay);
    return s;
}

void addDrums(Track& track, const Style& style, double at, double beat, Random& random, bool fill) {
    // Start time of an eighth, 0 to 7. Even ones fall on the beat; odd ones come half a beat later
    // plus the swing. With swing 0.33 that is 0.665 of a beat, close to a triplet: at 92 bpm 0.43
    // s after the beat instead of 0.33 s.
    auto swung = [&](int eighth) {
        return at + beat * (eighth / 2) + (eighth % 2 ? beat * (0.5 + style.swing / 2) : 0);
    };
    switch (style.drums) {
    case Drums::None:
        // Even this setting is not silent: two faint ticks fall on eighths 1 and 5.
        for (int e = 1; e < 8; e += 4) track.add(noiseHit(random, 0.1, 9000, 1.0, 0.03), swung(e), 0.05f, 0.3f);
        break;
    case Drums::Brushes:
        // Strokes on the beat decay more slowly than those between, which gives the even row of
        // eighths its pulse.
        for (int e = 0; e < 8; ++e)
            track.add(noiseHit(random, 0.25, 4500, 0.8, e % 2 ? 0.05 : 0.12), swung(e), 0.07f, 0.2f);
        track.add(kick(), at, 0.25f, 0.0f);
        track.add(kick(), at + 2 * beat, 0.18f, 0.0f);
        break;
    case Drums::Bossa:
        for (int e = 0; e < 8; ++e) track.add(noiseHit(random, 0.08, 8000, 1.0, 0.02), swung(e), 0.06f, 0.35f);
        // Eighths 0, 3 and 6 lie one and a half beats apart, so they cut across the four beats.
        for (int e : {0, 3, 6}) track.add(noiseHit(random, 0.06, 1800, 3.0, 0.015), swung(e), 0.12f, -0.3f); // rim
        track.add(kick(), at, 0.3f, 0.0f);
        track.add(kick(), swung(5), 0.22f, 0.0f);
        break;
    case Drums::Rock:
    case Drums::Tense:
        for (int e = 0; e < 8; ++e) track.add(noiseHit(random, 0.08, 8500, 1.0, 0.025), swung(e), 0.07f, 0.3f);
        track.add(kick(), at, 0.45f, 0.0f);
        // Tense puts the second kick on the third beat, Rock half a beat after it.
        track.add(kick(), at + 2 * beat + (style.drums == Drums::Rock ? beat / 2 : 0), 0.4f, 0.0f);
        for (int b : {1, 3}) track.add(noiseHit(random, 0.3, 1900, 0.7, 0.09), at + b * beat, 0.22f, -0.1f);
        // The fill is four sixteenths over the last beat, their centre climbing from 1500 to 2100
        // Hz. The other patterns ignore the flag.
        if (fill)
            for (int s = 0; s < 4; ++s)
                track.add(noiseHit(random, 0.2, 1500 + 200 * s, 0.7, 0.06), at + 3 * beat + s * beat / 4, 0.2f, -0.2f);
        break;
    }
}

// One bar of melody: notes of the scale, chord tones on the strong beats, moving mostly by step.
struct Note {
    double start, length; // beats
    int midi;
};

// Walks the scale at random from `current` and leaves the last degree there, so the next bar goes
// on from where this one stopped.
std::vector<Note> composeBar(const Style& style, const Chord& chord, Random& random, int& current) {
    static const int kMajor[] = {0, 2, 4, 5, 7, 9, 11}, kMinor[] = {0, 2, 3, 5, 7, 8, 10};
    const int* scale = style.minorScale ? kMinor : kMajor;
    int key = style.chords.front().root;
    std::poisson_distribution<int> count(style.melodyNotes);
    // There are eight half-beat slots and the loop below wants distinct ones, so more than eight
    // notes would keep it running for ever. At least one note keeps the bar from being empty.
    int notes = std::clamp(count(random), 1, 8);
    std::vector<double> starts;
    std::uniform_int_distribution<int> slot(0, 7);
    while (int(starts.size()) < notes) {
        double s = slot(random) * 0.5;
        // Comparing doubles for equality works here because multiples of 0.5 are exact.
        if (std::find(starts.begin(), starts.end(), s) == starts.end()) starts.push_back(s);
    }
    std::sort(starts.begin(), starts.end());
    std::vector<Note> bar;
    std::uniform_int_distribution<int> step(-2, 2);
    std::vector<int> chordTones = intervals(chord.quality);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        int degree = current + step(random);
        // Holds the walk to a span of two octaves, so that it cannot wander out of the voice's
        // range.
        degree = std::clamp(degree, -5, 9);
        // Splits the degree into octave and scale step, also below zero: degree -1 gives octave -1
        // and step 6, in major 11 - 12, one semitone under the starting note. Plain integer
        // division would give octave 0.
        int octave = int(std::floor(degree / 7.0));
        int midi = style.leadOctave - 12 + key + octave * 12 + scale[((degree % 7) + 7) % 7] + 12;
        if (std::fmod(starts[i], 2.0) == 0) { // strong beat: the nearest chord tone
            // Tries the chord tones in three octaves; of two equally near ones the first found
            // stays.
            int best = midi, distance = 99;
            for (int o = -1; o <= 1; ++o)
                for (int t : chordTones) {
                    int candidate = style.leadOctave + chord.root + t + 12 * o - 12;
                    if (std::abs(candidate - midi) < distance) distance = std::abs(candidate - midi), best = candidate;
                }
            midi = best;
        }
        // Stores the degree from before the snap to a chord tone, so strong beats do not pull the
        // walk off its course.
        current = degree;
        // A note lasts until the next one starts, the last until the bar ends: starts 0, 1.5 and 3
        // give lengths 1.5, 1.5 and 1.
        double end = i + 1 < starts.size() ? starts[i + 1] : 4.0;
        bar.push_back({starts[i], std::max(0.4, end - starts[i]), midi});
    }
    return bar;
}

} // namespace

StereoSignal renderTitle(int title) {
    Style style = styleOf(title);
    Random random(style.seed);
    double beat = 60.0 / style.bpm, barLength = 4 * beat;
    // The extra 2.5 s let the last bar ring out.
    double seconds = style.bars * barLength + 2.5;
    Track track(seconds);

    // An A phrase and a B phrase of four bars each, composed once so that the tune comes back.
    int position = 2;
    std::vector<std::vector<Note>> phraseA, phraseB;
    for (int b = 0; b < 4; ++b)
        phraseA.push_back(composeBar(style, style.chords[b % style.chords.size()], random, position));
    // Phrase B takes up position and generator where A left them, so the order of the two loops is
    // part of the tune.
    for (int b = 0; b < 4; ++b)
        phraseB.push_back(composeBar(style, style.chords[(b + 4) % style.chords.size()], random, position));

    // The intro has neither drums nor tune; in the outro the tune rests while the drums play on.
    const int introBars = 2, outroBars = 2;
    for (int bar = 0; bar < style.bars; ++bar) {
        double at = bar * barLength;
        const Chord& chord = style.chords[std::size_t(bar) % style.chords.size()];
        std::vector<int> tones = intervals(chord.quality);
        double rootMidi = 36 + chord.root;

        // Bass: the root and the fifth, or a walk through the chord into the next root.
        if (style.walkingBass) {
            const Chord& next = style.chords[std::size_t(bar + 1) % style.chords.size()];
            // The doubled modulo keeps the difference in 0 to 11 when the next root is lower: from
            // 7 to 0 gives 5, so the last step is 4 above the root. Equal roots give -1.
            int approach = ((next.root - chord.root) % 12 + 12) % 12 - 1; // a semitone below the next root
            int walk[4] = {0, tones[1], tones[2], approach};
            for (int b = 0; b < 4; ++b)
                track.add(bass(frequencyOf(rootMidi + walk[b]), beat * 0.95), at + b * beat, 0.45f, -0.05f);
        } else {
            // Without a walk the root fills two beats, then the fifth and the octave take one
            // each.
            track.add(bass(frequencyOf(rootMidi), beat * 1.9), at, 0.5f, -0.05f);
            track.add(bass(frequencyOf(rootMidi + 7), beat * 0.9), at + 2 * beat, 0.4f, -0.05f);
            track.add(bass(frequencyOf(rootMidi + 12), beat * 0.9), at + 3 * beat, 0.35f, -0.05f);
        }

        // Chords: the piano comps on the off-beats, the pad holds the bar.
        for (double hit : {0.0, 1.5, 2.5}) {
            // Roots above 6 drop an octave, so the piano stays near middle C: root 7 is played
            // from note 55, root 5 from 65.
            for (int t : tones)
                track.add(piano(frequencyOf(60 + chord.root % 12 + t - (chord.root > 6 ? 12 : 0)), beat * 1.2),
                          at + hit * beat, 0.06f, 0.35f);
        }
        // The pad lasts a tenth longer than the bar, so its fade overlaps the rise of the next.
        if (style.pad)
            for (int t : tones) track.add(pad(frequencyOf(48 + chord.root + t), barLength * 1.1), at, 0.05f, -0.4f);

        if (bar >= introBars) addDrums(track, style, at, beat, random, bar % 8 == 7);

        // The tune: A A B A after the intro, resting before the outro.
        int phraseBar = (bar - introBars) % 16;
        if (bar >= introBars && bar < style.bars - outroBars) {
            // Bars 8 to 11 of each sixteen take phrase B. During the intro phraseBar is negative,
            // so it must not be used as an index outside this condition.
            const auto& notes = phraseBar >= 8 && phraseBar < 12 ? phraseB[std::size_t(phraseBar % 4)]
                                                                 : phraseA[std::size_t(phraseBar % 4)];
            for (const Note& n : notes) {
                // The same delay that addDrums gives odd eighths, so tune and drums swing
                // together.
                double swingOffset = std::fmod(n.start, 1.0) == 0.5 ? style.swing * beat / 2 : 0;
                track.add(lead(frequencyOf(n.midi), n.length * beat), at + n.start * beat + swingOffset, 0.16f, 0.1f);
            }
        }
    }
    StereoSignal out = track.take(seconds);
    // One peak over both sides and one factor for both keep the stereo balance.
    float top = 0;
    for (const Signal* s : {&out.left, &out.right})
        for (float v : *s) top = std::max(top, std::fabs(v));
    for (Signal* s : {&out.left, &out.right}) {
        gain(*s, 0.85f / top);
        // Four seconds cover the 2.5 s of ringing and the last 1.5 s of the final bar.
        fadeOut(*s, 4.0);
    }
    return out;
}
