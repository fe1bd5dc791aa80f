// One frame of the poker table in fixed-function OpenGL: the room picture, the table model in
// its layers, the stencil reflection of chips and piles in the table top, the piles, the chips,
// stencil shadows of both on the table, then the seat labels. The frame step calls renderFrame
// once per frame while a game runs; the dialogs are painted over it afterwards.
//
// The passes call the drawing of the piles, chips and labels through scene/frame_pass_entries.h.
#pragma once

#include <cstdint>
#include <functional>

enum tRenderMode : std::uint8_t {
    rmPlain = 0,
    rmPicking = 1, // the selection pass of pickCard
    rmShadows = 2,
    rmReflection = 3,
    rmReflectionShadows = 4
};

// Pass selector `what` of a pass.
enum tPassKind : std::uint8_t {
    pwTable = 1,
    pwPiles = 2,
    pwChips = 3,
    pwShadowCasters = 4,
    pwShadowFill = 5,
    pwHud = 7
};

// Table layers (the layer of the table pass); the other passes take 2 (normal), 4 (reflection)
// or 5 (the selection pass).
enum tTableLayer : std::uint8_t { tlBase = 0, tlLightMap = 1, tlMirrorMark = 5, tlDepthOnly = 6 };
inline constexpr std::uint8_t kNormalLayer = 2, kReflectionLayer = 4, kSelectionLayer = 5;

// Card meshes with fewer subdivisions in this pass (the reflection, shadow and selection passes).
extern std::uint8_t reducedCardMesh;
// 1 in the first shadow-volume pass, 0 in the second: the volumes choose their culled face by it.
extern std::uint8_t shadowSide;
// 1 while pickCard renders its selection pass: the drawing loads pick names only then.
extern std::uint8_t pickingActive;

// Draws one frame in mode 0, 2, 3 or 4 (1: the selection pass, called by pickCard). With
// textOnly every pass only clears and prints a test text (the first-start graphics test).
void renderFrame(int mode, bool textOnly);
// Runs draw with OpenGL discarding its primitives before they are rasterised: the passes keep all
// their state (matrices, hit tests, the shadow box) and change no pixel. For runs that never look
// at the table.
void drawWithoutPixels(const std::function<void()>& draw);

// The fixed table camera loaded on the modelview matrix (the table world turned by 60 degrees).
void setTableCamera();
// The table models' frame: the camera's frame before its way back from the table's corner, so
// the table turns with the card world about the table's centre (1.68, -2.1).
void tableBaseTransform();
// Enables a capability, or disables it while a framework switch forbids it (lighting, blending,
// texturing).
void glEnableIfAllowed(unsigned cap);
// The clear colour grey level/99 with alpha 0.
void setClearGrey(int level);
// out = the upper-left 3x3 of the column-major m times (x, y, z), in double precision.
void transformVec3(const double m[16], double out[3], float x, float y, float z);
// The inverse of m's upper-left 3x3 (single precision) into r's nine 3x3 entries; r's other
// entries stay. m must be a rotation (no check of the determinant).
void invertMatrix3(const double m[16], double r[16]);
