// Frame statistics, animation angles and the section profiler of the main loop.
#pragma once

#include "platform/checked_array.h"

#include <cstdint>
#include <string>

struct TTLMInfo {
    float fps = 0;                       // sum of the five ring slots (frames per 200 ms each)
    float fpsavg = 0;                    // weighted history, once per second
    plat::CArray<float, 1, 3> fpshist{}; // fps at the last three one-second steps, newest first
    std::int32_t request = 0;            // 10 at every statistics step; the hit test clears it
    plat::CArray<float, 1, 5> ring{};    // frames per 200 ms
    float savedfps = 0;
    plat::CArray<float, 1, 5> savedring{};
    plat::CArray<float, 1, 3> savedhist{};
    std::int32_t ringindex = 0; // slot written last, 1..5
    std::int32_t savedringindex = 0;
    std::uint8_t freeze = 0; // the game advances neither logic nor animations
    std::string tes;         // text behind the FPS figure
    std::int32_t frame = 0;  // +1 per frame; back to 0 after it passed 10000
};

// Section profiler: accumulated milliseconds of up to 20 named sections.
struct TTLMTimer {
    std::uint32_t start = 0; // also section 0's start
    plat::CArray<std::uint32_t, 1, 20> sectionstart{};
    plat::CArray<std::int32_t, 0, 20> accumulated{};
    std::int32_t count = 0;
    plat::CArray<std::string, 0, 20> names{};
};
