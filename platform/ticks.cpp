#include "platform/ticks.h"

#include <chrono>

namespace plat {

namespace {
bool manual = false;
std::uint32_t manualNow = 0;
std::uint32_t manualStep = 0; // ms the manual clock moves on after each reading
const auto origin = std::chrono::steady_clock::now();
} // namespace

std::uint32_t ticks() {
    if (manual) {
        const std::uint32_t now = manualNow;
        manualNow += manualStep;
        return now;
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - origin);
    // Start well above zero so that "0 = never" stamps of the game stay distinct.
    return static_cast<std::uint32_t>(ms.count() + 100000);
}

void useManualClock(std::uint32_t start) {
    manual = true;
    manualNow = start;
    manualStep = 0;
}
void setManualClockStep(std::uint32_t ms) { manualStep = ms; }
void setManualClock(std::uint32_t now) { manualNow = now; }
void advanceManualClock(std::uint32_t ms) { manualNow += ms; }
void useRealClock() { manual = false; }
bool manualClockActive() { return manual; }

} // namespace plat
