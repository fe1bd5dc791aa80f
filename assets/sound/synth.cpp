/*
 * Generates and processes mono float signals: the generators return new ones, while filters,
 * envelopes and levels work in place, so the order of calls is the order of the effect chain.
 * Times are in seconds and become sample counts through samplesOf. Samples may exceed 1 along the
 * way and are clamped when turned into 16-bit values.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// A biquad section in the form of the audio cookbook.
void biquad(Signal& s, double b0, double b1, double b2, double a0, double a1, double a2) {
    // The filter memory starts at zero on every call, so a signal has to be filtered whole; in
    // pieces it would jump at the joins.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& v : s) {
        double x = v;
        // Divides by a0 here, so callers pass their coefficients unscaled.
        double y = (b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
        // The older values must be shifted first, or both memories would hold the newest sample.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        v = float(y);
    }
}
} // namespace

Signal whiteNoise(double seconds, Random& random) {
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    Signal s(samplesOf(seconds));
    for (float& v : s) v = d(random);
    return s;
}

Signal pinkNoise(double seconds, Random& random) {
    // Paul Kellet's economy filter over white noise.
    Signal s = whiteNoise(seconds, random);
    double b0 = 0, b1 = 0, b2 = 0;
    for (float& v : s) {
        // Three smoothers with long, medium and short memory add up to noise that falls off
        // towards the treble. The sample v stays white until the last line, which needs it once
        // more.
        b0 = 0.99765 * b0 + v * 0.0990460;
        b1 = 0.96300 * b1 + v * 0.2965164;
        b2 = 0.57000 * b2 + v * 1.0526913;
        v = float((b0 + b1 + b2 + v * 0.1848) * 0.25);
    }
    return s;
}

Signal sweep(double from, double to, double seconds) {
    Signal s(samplesOf(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The pitch moves by equal ratios, so 120 to 45 Hz passes about 73.5 Hz halfway. Both ends
        // must be above zero.
        double f = from * std::pow(to / from, double(i) / std::max<std::size_t>(s.size(), 1));
        phase += kTwoPi * f / kRate;
        s[i] = float(std::sin(phase));
    }
    return s;
}

Signal sine(double frequency, double seconds) { return sweep(frequency, frequency, seconds); }

void shape(Signal& s, double attack, double decay) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        // The decay starts once the attack is over and must not be zero. With an attack the first
        // sample is silent.
        s[i] *= float(a * std::exp(-std::max(0.0, t - attack) / decay));
    }
}

void fadeOut(Signal& s, double seconds) {
    std::size_t n = std::min(s.size(), samplesOf(seconds));
    // Counts back from the end: the last sample becomes 0. A fade longer than the signal covers
    // all of it, and a length of zero skips the loop and its division.
    for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= float(i) / float(n);
}

void lowpass(Signal& s, double cutoff) {
    // The 0.7071 is the filter's Q, which gives a flat response without a bump at the cutoff.
    double w = kTwoPi * cutoff / kRate, alpha = std::sin(w) / (2 * 0.7071), c = std::cos(w);
    biquad(s, (1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void highpass(Signal& s, double cutoff) {
    double w = kTwoPi * cutoff / kRate, alpha = std::sin(w) / (2 * 0.7071), c = std::cos(w);
    biquad(s, (1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void bandpass(Signal& s, double centre, double q) {
    double w = kTwoPi * centre / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    // The gain is 1 at the centre and falls to both sides, faster with a higher q.
    biquad(s, alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

void gain(Signal& s, float factor) {
    for (float& v : s) v *= factor;
}

// A negative time counts as 0. The two signals must be different objects, as growing one would
// change the other while it is read.
void mixAt(Signal& into, const Signal& what, double at, float level) {
    std::size_t start = samplesOf(std::max(0.0, at));
    if (into.size() < start + what.size()) into.resize(start + what.size(), 0.0f);
    for (std::size_t i = 0; i < what.size(); ++i) into[start + i] += what[i] * level;
}

void normalise(Signal& s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    // A silent signal stays as it is, since there is no peak to divide by.
    if (top > 0) gain(s, peak / top);
}

void trimTail(Signal& s, float floor, double keep) {
    std::size_t last = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::fabs(s[i]) > floor) last = i;
    // A signal wholly below the floor is cut to `keep` seconds, and a short one is never
    // lengthened.
    s.resize(std::min(s.size(), last + samplesOf(keep)));
    fadeOut(s, keep);
}

std::vector<std::int16_t> toPcm16(const Signal& s) {
    std::vector<std::int16_t> out(s.size());
    // Clamped before scaling, because a larger value would not fit into 16 bits.
    for (std::size_t i = 0; i < s.size(); ++i) out[i] = std::int16_t(std::lrint(std::clamp(s[i], -1.0f, 1.0f) * 32767));
    return out;
}

Signal fromPcm16(const std::vector<std::int16_t>& samples, std::uint32_t rate) {
    if (samples.empty() || rate == 0) return {};
    double step = double(rate) / kRate;
    Signal s(std::size_t(samples.size() / step));
    for (std::size_t i = 0; i < s.size(); ++i) {
        // At 22,050 Hz the step is 0.5, so the output has twice the samples and number 3 is the
        // average of inputs 1 and 2.
        double p = i * step;
        std::size_t j = std::size_t(p);
        double t = p - j;
        // The last sample has no successor and is used as its own neighbour.
        float a = samples[j] / 32768.0f, b = samples[std::min(j + 1, samples.size() - 1)] / 32768.0f;
        s[i] = float(a + (b - a) * t);
    }
    return s;
}

} // namespace synth
