// One chip as a solid: a textured cylinder (a coin for cent chips, a larger disc for the marker
// buttons) whose rim points, segment count and texture tiles follow the pass and the level of
// detail. The body is walked into a sink: OpenGL when drawing, a recorder in the tests.
#pragma once

#include <cstdint>

// Layers of the chip pass (the frame's render pass kinds): 0 normal, 1 pick names, 2 shadow
// volumes, 3 mirrored reflection, 6 housekeeping only.
inline constexpr int kChipLayerNormal = 0, kChipLayerPick = 1, kChipLayerShadow = 2, kChipLayerMirror = 3,
                     kChipLayerHousekeeping = 6;

struct TChipSolid {
    float radius, thickness; // scene units
};
// The solid of a chip type (0..4, 6 marker) at a chip scale; coins are the cent set's.
TChipSolid chipSolid(int type, bool coin, float chipScale);

// Rim segments by detail class 0..3 (0 the finest) and 3D detail 1..5, cut for chips away from
// the own seat (the bank and the pot a little, the other seats to a third), widened for markers.
int chipSegments(int detailClass, int detail3d, int place, int seats, bool marker);

// Rim point j of N: its angle (3.1406 instead of pi, so point N falls just short of point 0).
inline double rimAngle(int j, int n) { return 2 * 3.1406 * j / n - 2.7; }
// Points facing away from the fixed camera.
inline bool inHiddenWedge(int j, int n) {
    const double f = static_cast<double>(j) / n;
    return f >= 0.58 && f <= 0.88;
}

struct TChipVertex {
    float x, y, z; // scene units, in the chip's frame (z up)
    float u, v;
    bool coloured; // carries its own colour (the mirrored column top's fade)
    float r, g, b, a;
};

class TChipSink {
public:
    // Texture 0: texturing stays as it is (the layers without textures).
    virtual void begin(unsigned primitive, unsigned texture) = 0;
    virtual void vertex(const TChipVertex& v) = 0;
    virtual void end() = 0;

protected:
    ~TChipSink() = default;
};

// What one body needs to be walked.
struct TChipBody {
    int layer = kChipLayerNormal;
    int segments = 16;
    TChipSolid solid{0.0714f, 0.01632f};
    int tile = 0, tiles = 5;                   // the atlas tile (ordinal - 1, or the marker id) of `tiles`
    unsigned faceTexture = 0, edgeTexture = 0; // 0 in the layers without textures
    bool covered = false;                      // lies inside its column: top and bottom hidden
    bool columnTop = false;                    // stands for its column below it (or its group of three)
    int columnPosition = 0;                    // chips below it in its column
    float mirror = 1;                          // mirror strength (the mirrored column's fade)
    double light[3] = {0, 0, 0};               // the shadow volume's light vector, chip frame
};

// The faces and the side (layers 0, 1, 3) or the shadow volume (layer 2) into the sink.
void walkChipBody(const TChipBody& body, TChipSink& sink);
