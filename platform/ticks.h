// The millisecond tick counter that drives every wait of the program. It wraps at 2^32;
// callers take differences in unsigned 32-bit arithmetic. Tests install a manual clock.
#pragma once

#include <cstdint>

namespace plat {

std::uint32_t ticks();

// Elapsed milliseconds from an earlier stamp to now, correct across the wrap.
inline std::uint32_t ticksSince(std::uint32_t stamp) { return ticks() - stamp; }

// Manual clock: while installed, ticks() returns the value set here.
void useManualClock(std::uint32_t start);
void setManualClock(std::uint32_t now);
void advanceManualClock(std::uint32_t ms);
// The manual clock moves on by `ms` after every reading (0, the default, holds it), so that
// work which reads the clock sees time pass as it goes.
void setManualClockStep(std::uint32_t ms);
void useRealClock();
bool manualClockActive();

} // namespace plat
