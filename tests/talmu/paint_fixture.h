// A framework form with its window open and its textures loaded, drawing into the back buffer
// without swapping, and probes that read back what was drawn at design-unit places.
#pragma once

#include "recording_form.h"

#include <GL/gl.h>
#include <array>
#include <gtest/gtest.h>

using TPixel = std::array<int, 3>;

class PaintTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Black colour, depth and stencil; the GUI's perspective as the window has it.
    void clear();
    // The pixel under a point of the element plane (-1.5), in design units.
    TPixel at(float x, float y);
    // The pixel under a point of the element plane in GL units.
    TPixel atGL(float glx, float gly);
    // Window-pixel columns of one row with a red channel above 150.
    std::vector<int> litColumns(int row);
    int rowOf(float y);
    int columnOf(float x);

    std::unique_ptr<RecordingForm> form;
};
