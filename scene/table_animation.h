// The table's animation step, which the frame step runs once a frame (and the autoplay many times).
#pragma once

#include <cstdint>
#include <functional>

// The chip animator's tick, then the cards' slides and flights (moveStep).
void tableAnimationStep();

// One frame of the game over the manual clock, as the autoplay tools and the tests play it: the
// landed cards handed back to the engine, tick (the game tick when empty), the clock moved on by
// frameMs, one animation step and the landed chips compacted.
void manualClockFrame(std::uint32_t frameMs, const std::function<void()>& tick = {});
