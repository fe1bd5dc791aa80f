// Small numeric helpers that the framework's painters and input handlers share.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// The framework's value of pi, to which its sways and pulses were tuned.
inline constexpr double kPi = 3.14159;
inline constexpr float kPiF = 3.14159f;

// sin(2 x angle), the angle in degrees.
inline float sinDeg2(float angle) { return std::sin(angle / 180 * kPiF * 2); }

// v within lo..hi, as a list's 16-bit index.
inline std::int16_t clamp16(int v, int lo, int hi) { return static_cast<std::int16_t>(std::max(lo, std::min(v, hi))); }
