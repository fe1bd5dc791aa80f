// The table drawn on a real window: a framework form wired to the scene, a synthetic
// environment of flat-coloured pictures (light map grey 128) and probes that read back colour,
// stencil and depth at table points, screen corners and design-unit places.
#pragma once

#include "paint_fixture.h"

#include <cstdint>
#include <vector>

struct TSyntheticColours {
    TPixel out{30, 60, 200};   // the room picture
    TPixel cloth{20, 170, 40}; // tisch.jpg
    TPixel inset{170, 40, 40}; // tisch2.jpg
    TPixel rail{120, 70, 30};  // tisch3.jpg
    TPixel edge{200, 200, 60}; // tischk.jpg
    TPixel lightMap{128, 128, 128};
};

class TableScene : public PaintTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // param.txt values of the synthetic table set: model 0, mirror on, grey 30, opaque.
    void useEnvironment(int rund = 0);
    // A 4 x 4 texture of one colour (its id); the patterned variant has a lighter checker.
    static std::int32_t flatTexture(TPixel colour, bool checker = false);
    // Six seats playing; 30 chips of 25 in the pot and 12 of 5 at seat 1, drawn in flat red.
    void placeChips();
    // No chip at any place.
    static void removeChips();
    // The window at 16:9 (800 x 450 of the 800 x 600 surface).
    void wideScreen();

    // The main loop's clear of a frame, then renderFrame.
    void frame(int mode);
    // The whole colour buffer (RGBA, viewport rows).
    std::vector<std::uint8_t> pixels();
    // The whole stencil buffer (a byte a pixel, viewport rows).
    std::vector<std::uint8_t> stencils();
    // Window pixel of a point of the flat table's (model 0) top, in its model frame.
    std::array<int, 2> flatTablePoint(float x, float y);
    TPixel pixel(int x, int y);
    int stencil(int x, int y);
    float depth(int x, int y);
    int viewportWidth();
    int viewportHeight();

    TSyntheticColours colours;
};

// Per channel within tolerance.
bool near(const TPixel& a, const TPixel& b, int tolerance);
