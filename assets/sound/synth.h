// The sound generators' synthesiser: mono signals at 44,100 Hz as floats, with the noises,
// oscillators, envelopes and filters that the effects, the crowd and the music are made of.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
using Signal = std::vector<float>;
using Random = std::mt19937;

inline std::size_t samplesOf(double seconds) { return std::size_t(seconds * kRate); }

Signal whiteNoise(double seconds, Random& random);
Signal pinkNoise(double seconds, Random& random);
// A sine whose frequency glides exponentially from `from` to `to` over the signal.
Signal sweep(double from, double to, double seconds);
Signal sine(double frequency, double seconds);

// Multiplies by an attack ramp and an exponential decay of the given time constant.
void shape(Signal& s, double attack, double decay);
void fadeOut(Signal& s, double seconds);
void lowpass(Signal& s, double cutoff);
void highpass(Signal& s, double cutoff);
void bandpass(Signal& s, double centre, double q);
void gain(Signal& s, float factor);
// Adds `what` into `into` from `at` seconds on, growing `into` when needed.
void mixAt(Signal& into, const Signal& what, double at, float level = 1.0f);
void normalise(Signal& s, float peak);
// Cuts silence (below `floor`) from the end, keeping `keep` seconds after the last sound.
void trimTail(Signal& s, float floor, double keep);

std::vector<std::int16_t> toPcm16(const Signal& s);
// A 16-bit signal of another rate at 44,100 Hz (linear interpolation).
Signal fromPcm16(const std::vector<std::int16_t>& samples, std::uint32_t rate);

} // namespace synth
