// The chip pass: every chip of the ten places and every chip in flight drawn as a solid, in the
// normal view, as pick names, as shadow volumes and in the table's mirror, with levels of detail
// that keep a table of some hundred chips cheap. The pass also keeps the stacks dense and
// switches the seats' fade carriers. The two place transforms anchor the seat labels.
#pragma once

#include "scene/chip_body.h"
#include "scene/chip_world.h"

#include <vector>

// What decides the look of the chips in a pass: the framework's and the environment's settings.
struct TChipLook {
    int layer = kChipLayerNormal;
    int detail3d = 3;            // 1..5
    bool reducedEffects = false; // effect detail medium or low
    bool lowestEffects = false;
    bool coinsAsChips = false; // developer switch 8: coins take the chips' grey
    int gray = 50, blight = 0, reflection = 0, refWeg = 1;
};

// One chip as it is drawn: where, how opaque, and in which form.
struct TChipDraw {
    int place = 0;
    tChipPose work;
    float alpha = 1;
    TChipBody body;
    bool wholeColumn = false; // a column top drawn for its whole column (layer 0 turns it)
    bool blended = false;     // a flying chip fading in or out
    float grey = 1;
    int pickName = 0; // layer 1: 11..15 seat 1's stacks, 21..25 the bank's, 0 none
};

// drawChips (layer) of scene/frame_pass_entries.h is the pass over all chips.
// The chips the pass would draw, in its order, without drawing them.
void collectChips(const TChipLook& look, std::vector<TChipDraw>& out);

bool isColumnTop(const tChip& chip);
bool isInnerChip(const tChip& chip);
int columnPosition(int index, int place, bool is100);
// The grey of a chip in layer 0 (before the pass's alpha) or, in layer 3, with the mirror
// strength in `mirror`.
float chipGrey(const tChip& chip, const TChipLook& look, float height, float& mirror);

// The current modelview matrix, column-major.
void readModelviewMatrix(double m[16]);
// Multiplies the current matrix to the anchor of a place's label, and of its tutorial marker.
void placeTransform(int place, bool raised);
void placeMarkerTransform(int place, bool raised);
