// A framework form with its window open and its textures loaded, drawing into the back buffer
// without swapping, and probes that read back what was drawn at design-unit places.
#pragma once

#include "recording_form.h"

#include <GL/gl.h>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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
    // The pixel under a point of the dialog backgrounds' plane (-1.9), in design units as the
    // painter places a dialog there.
    TPixel atBackground(float x, float y);
    // The brightest pixel (by channel sum) within r pixels of a point of the element plane:
    // thin lines such as frame bars are found whatever the rasteriser's rounding.
    TPixel brightestNear(float x, float y, int r = 1);
    // Window-pixel columns of one row with a red channel above 150.
    std::vector<int> litColumns(int row);
    // The window-pixel columns of the leftmost and rightmost pixel with a red channel above 100
    // anywhere in the window; {-1, -1} when nothing is lit.
    std::array<int, 2> litSpan();
    int rowOf(float y);
    int columnOf(float x);
    int columnOfGL(float glx);
    // The back buffer as <name>.bmp in the folder KESTROVA_SHOTS names; nothing without it.
    void writeShot(const std::string& name);

    std::unique_ptr<RecordingForm> form;
};

// Dialogs painted by the dialog painter on a manual clock, without the framework's own
// dialogs and without the window frame.
class DialogScene : public PaintTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // One frame of the painter over what the buffer already holds.
    void paintDialogs();
    // Painted over black, with the fades run to their end.
    void showFully();
    // The pairs of visible elements of dialog d whose painted pixels overlap or touch, one line
    // each ("'Label:' (5) and 'HorList2' (6): 40 pixels"); a parent and its own children are
    // not compared. Each element is painted alone over the dialog's empty background, so what
    // counts is what the painters draw (a frame's bars and title glow, a list's panel, a
    // label's glyphs), not the element records. Pairs in `meant` (element ids) are laid over
    // each other on purpose. Shows only dialog d, at full opacity.
    std::vector<std::string> overlappingElements(int d, const std::vector<std::pair<int, int>>& meant = {});
};
