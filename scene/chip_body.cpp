/*
 * Builds a chip's geometry and sends it to a sink as OpenGL primitives, without calling OpenGL
 * itself. walkChipBody picks by layer: the shadow layer gets one extruded strip, the others a
 * bottom fan, a side strip and a top fan. How much of each fan is sent depends on whether the chip
 * is covered and whether it is mirrored. chipSolid and chipSegments supply the size and the rim
 * count that the caller puts into the body beforehand.
 */
#include "scene/chip_body.h"

#include "engine/services/chip_services.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Coins of types 0..4: radius and thickness as parts of the 100 coin's.
constexpr std::array<float, 5> kCoinRadius = {0.728f, 0.767f, 0.864f, 0.942f, 1.0f};
constexpr std::array<float, 5> kCoinThickness = {0.759f, 0.877f, 0.973f, 1.082f, 1.0f};

// Rows are the detail class, columns the 3D detail 1 to 5.
constexpr int kSegments[4][5] = {{10, 14, 16, 26, 30}, {9, 13, 16, 24, 30}, {9, 11, 12, 18, 24}, {6, 8, 9, 12, 16}};

// Which rim points a part of the body takes.
enum class TRim { none, all, visible, farEdge };

bool takes(TRim rim, int j, int n) {
    switch (rim) {
    case TRim::all:
        return true;
    case TRim::visible:
        return !inHiddenWedge(j, n);
    case TRim::farEdge:
        return static_cast<double>(j) / n > 0.88;
    default:
        return false;
    }
}

struct TWalk {
    const TChipBody& b;
    TChipSink& sink;
    int n;

    // Maps a position 0..1 within the tile to the whole atlas: tile 2 of 5 at 0.5 gives 0.5.
    float tileU(double f) const { return static_cast<float>((b.tile + f) / b.tiles); }

    TChipVertex rimFace(int j, float z) const {
        const double a = rimAngle(j, n);
        const double c = b.layer == kChipLayerMirror ? -std::cos(a) : std::cos(a);
        return {static_cast<float>(b.solid.radius * std::cos(a)),
                static_cast<float>(b.solid.radius * std::sin(a)),
                z,
                tileU((1 - c) / 2),
                static_cast<float>((std::sin(a) + 1) / 2),
                false,
                1,
                1,
                1,
                1};
    }

    // A fan from the centre around the rim. Reversing the order turns the winding over, so the
    // bottom faces down while the top faces up. Where rim points are left out, the fan joins the
    // neighbours with a straight edge.
    void face(float z, TRim rim, bool reversed) const {
        if (rim == TRim::none) return;
        sink.begin(GL_TRIANGLE_FAN, b.faceTexture);
        sink.vertex({0, 0, z, tileU(0.5), 0.5f, false, 1, 1, 1, 1});
        for (int k = 0; k <= n; ++k) {
            const int j = reversed ? n - k : k;
            if (takes(rim, j, n)) sink.vertex(rimFace(j, z));
        }
        sink.end();
    }

    void side() const {
        const float h = b.solid.thickness, r = b.solid.radius;
        const float c = static_cast<float>(b.columnPosition);
        sink.begin(GL_QUAD_STRIP, b.edgeTexture);
        for (int j = 0; j <= n; ++j) {
            if (inHiddenWedge(j, n)) continue;
            const double a = rimAngle(j, n);
            const float x = static_cast<float>(r * std::cos(a)), y = static_cast<float>(r * std::sin(a));
            // Stays 2 percent inside both borders of the tile: u runs from 0.02 to 0.98 of it.
            float u = tileU(0.96 * j / n + 0.02);
            if (!b.columnTop) {
                sink.vertex({x, y, h, u, 1, false, 1, 1, 1, 1});
                sink.vertex({x, y, 0, u, 0, false, 1, 1, 1, 1});
                continue;
            }
            u *= 0.98f;
            if (b.layer == kChipLayerMirror) {
                sink.vertex({x, y, h, u, 3, true, 1, 1, 1, b.mirror});
                // Three chip heights, from h down to -2h, with v from 3 to 0: one body stands for
                // a group of three.
                sink.vertex({x, y, -2 * h, u, 0, true, 1, 1, 1, 0.85f * b.mirror});
            } else {
                // One side for the whole column: with 4 chips below, it reaches from h down to -4h
                // and v runs from 5 to 0, one texture height per chip.
                sink.vertex({x, y, h, u, c + 1, false, 1, 1, 1, 1});
                sink.vertex({x, y, -c * h, u, 0, false, 1, 1, 1, 1});
            }
        }
        sink.end();
    }

    void shadowVolume() const {
        const float h = b.solid.thickness, r = b.solid.radius;
        sink.begin(GL_TRIANGLE_STRIP, 0);
        for (int j = n; j >= 0; --j) {
            const double a = rimAngle(j, n), f = static_cast<double>(j) / n;
            const double x = r * std::cos(a), y = r * std::sin(a);
            // Part of the rim of a column top drops to the top edge of the column's lowest chip:
            // with 4 chips below, z is -3h.
            const float z = b.columnTop && f > 0 && f < 0.5 ? h - b.columnPosition * h : h;
            sink.vertex({static_cast<float>(x), static_cast<float>(y), z, 0, 0, false, 1, 1, 1, 1});
            sink.vertex({static_cast<float>(11 * x + b.light[0]), static_cast<float>(11 * y + b.light[1]),
                         static_cast<float>(11 * h + b.light[2]), 0, 0, false, 1, 1, 1, 1});
        }
        sink.end();
    }
};

} // namespace

TChipSolid chipSolid(int type, bool coin, float chipScale) {
    if (type == kChipTypeMarker) return {0.134112f, 0.023616f};
    if (coin && type >= 0 && type <= 4)
        return {0.0984f * chipScale * kCoinRadius[type], 0.0123f * chipScale * kCoinThickness[type]};
    return {0.084f * chipScale, 0.0192f * chipScale};
}

// A count of 30 becomes 24 at the bank or the pot, 10 at another seat and 32 for a marker. Counts
// up to 12 stay as they are at the bank, and no other seat goes below 6.
int chipSegments(int detailClass, int detail3d, int place, int seats, bool marker) {
    int n = kSegments[std::clamp(detailClass, 0, 3)][std::clamp(detail3d, 1, 5) - 1];
    if (marker) return n + 2;
    if (place == kChipPlaceBank || place == kChipPlacePot) {
        if (n > 12) n = std::max(n - 6, 10);
    } else if (place >= 2 && place <= seats) {
        n = std::max(n / 3, 6);
    }
    return n;
}

void walkChipBody(const TChipBody& body, TChipSink& sink) {
    // At least one segment, since the rim angle divides by the count.
    const TWalk walk{body, sink, std::max(body.segments, 1)};
    if (body.layer == kChipLayerShadow) {
        walk.shadowVolume();
        return;
    }
    const bool mirror = body.layer == kChipLayerMirror;
    TRim bottom, top;
    if (body.covered) {
        bottom = mirror ? TRim::visible : TRim::none;
        top = mirror ? TRim::none : TRim::visible;
    } else {
        bottom = mirror ? TRim::visible : TRim::all;
        top = mirror ? TRim::farEdge : TRim::all;
    }
    walk.face(0, bottom, true);
    walk.side();
    walk.face(body.solid.thickness, top, false);
}
