// The chip solid walked into a recorder: segments by detail and place, the hidden wedge, which
// faces a covered or mirrored chip keeps, column tops, texture tiles and the shadow volume.
#include "scene/chip_body.h"

#include "engine/services/chip_services.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Primitive {
    unsigned kind, texture;
    std::vector<TChipVertex> v;
};

class Recorder final : public TChipSink {
public:
    void begin(unsigned primitive, unsigned texture) override { parts.push_back({primitive, texture, {}}); }
    void vertex(const TChipVertex& v) override { parts.back().v.push_back(v); }
    void end() override {}
    std::vector<Primitive> parts;
};

std::vector<Primitive> walk(const TChipBody& b) {
    Recorder r;
    walkChipBody(b, r);
    return r.parts;
}

TChipBody body(int layer, int segments) {
    TChipBody b;
    b.layer = layer;
    b.segments = segments;
    b.solid = chipSolid(2, false, 0.85f);
    b.tile = 2;
    b.faceTexture = 7;
    b.edgeTexture = 8;
    return b;
}

} // namespace

TEST(ChipBody, SegmentsByDetailClassDetailLevelAndPlace) {
    struct Case {
        int detailClass, detail3d, place, seats;
        bool marker;
        int n;
    };
    const Case cases[] = {
        {0, 5, 2, 6, false, 10},
        {0, 5, 1, 6, false, 30},
        {0, 5, kChipPlaceBank, 6, false, 24},
        {0, 5, kChipPlacePot, 6, false, 24},  // 30 - 6
        {0, 2, kChipPlaceBank, 6, false, 10}, // 14 - 6 is held at 10
        {2, 3, kChipPlaceBank, 6, false, 12}, // 12 is not cut
        {3, 1, 3, 6, false, 6},               // a third of 6 is held at 6
        {1, 4, 6, 6, false, 8},
        {1, 4, 7, 6, false, 24}, // seat 7 is not at a table of 6
        {0, 5, 2, 6, true, 32},
        {3, 1, kChipPlaceBank, 2, true, 8}, // markers: N + 2, never cut
        {2, 5, 1, 8, false, 24},
        {3, 4, 1, 8, false, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chipSegments(c.detailClass, c.detail3d, c.place, c.seats, c.marker), c.n)
            << "class " << c.detailClass << ", detail " << c.detail3d << ", place " << c.place;
}

TEST(ChipBody, SolidsOfChipsCoinsAndMarkers) {
    const TChipSolid chip = chipSolid(0, false, 0.85f), coin0 = chipSolid(0, true, 0.96f),
                     coin4 = chipSolid(4, true, 0.96f), marker = chipSolid(kChipTypeMarker, true, 0.5f);
    EXPECT_FLOAT_EQ(chip.radius, 0.084f * 0.85f);
    EXPECT_FLOAT_EQ(chip.thickness, 0.0192f * 0.85f);
    EXPECT_FLOAT_EQ(coin0.radius / coin4.radius, 0.728f);
    EXPECT_FLOAT_EQ(coin0.thickness / coin4.thickness, 0.759f);
    EXPECT_FLOAT_EQ(coin4.radius, 0.0984f * 0.96f);
    EXPECT_FLOAT_EQ(marker.radius, 0.134112f);
    EXPECT_FLOAT_EQ(marker.thickness, 0.023616f);
}

TEST(ChipBody, FacesAndSideByCoverAndLayer) {
    // N = 10: points 6, 7 and 8 lie in the hidden wedge, 9 and 10 beyond it.
    struct Case {
        int layer;
        bool covered;
        int bottom, side, top; // vertices of each part; -1 not drawn
    };
    const Case cases[] = {
        {kChipLayerNormal, false, 12, 16, 12}, {kChipLayerNormal, true, -1, 16, 9}, {kChipLayerPick, false, 12, 16, 12},
        {kChipLayerMirror, false, 9, 16, 3},   {kChipLayerMirror, true, 9, 16, -1},
    };
    // The wedge's bounds: 7/12 lies just inside it, 22/25 on its far end.
    EXPECT_EQ(walk(body(kChipLayerNormal, 12))[1].v.size(), 18u);
    EXPECT_EQ(walk(body(kChipLayerNormal, 25))[1].v.size(), 36u);
    for (const Case& c : cases) {
        TChipBody b = body(c.layer, 10);
        b.covered = c.covered;
        const std::vector<Primitive> parts = walk(b);
        std::vector<int> expected;
        for (int n : {c.bottom, c.side, c.top})
            if (n >= 0) expected.push_back(n);
        ASSERT_EQ(parts.size(), expected.size()) << "layer " << c.layer << (c.covered ? " covered" : "");
        for (std::size_t i = 0; i < parts.size(); ++i)
            EXPECT_EQ(parts[i].v.size(), static_cast<std::size_t>(expected[i])) << "layer " << c.layer << " part " << i;
    }
}

TEST(ChipBody, RimPointsFaceTilesAndTheSidesTextureColumn) {
    const std::vector<Primitive> parts = walk(body(kChipLayerNormal, 10));
    ASSERT_EQ(parts.size(), 3u);
    const Primitive &bottom = parts[0], &side = parts[1], &top = parts[2];
    EXPECT_EQ(bottom.kind, static_cast<unsigned>(GL_TRIANGLE_FAN));
    EXPECT_EQ(side.kind, static_cast<unsigned>(GL_QUAD_STRIP));
    EXPECT_EQ(bottom.texture, 7u);
    EXPECT_EQ(side.texture, 8u);
    const float r = chipSolid(2, false, 0.85f).radius, h = chipSolid(2, false, 0.85f).thickness;
    // Centre of tile 2 of 5; the bottom runs backwards, the top forwards from angle -2.7.
    EXPECT_FLOAT_EQ(top.v[0].u, 2.5f / 5);
    EXPECT_FLOAT_EQ(top.v[0].z, h);
    EXPECT_FLOAT_EQ(bottom.v[0].z, 0);
    EXPECT_NEAR(top.v[1].x, r * std::cos(-2.7), 1e-6);
    EXPECT_NEAR(top.v[1].y, r * std::sin(-2.7), 1e-6);
    EXPECT_NEAR(bottom.v[1].x, r * std::cos(2 * 3.1406 - 2.7), 1e-6);
    EXPECT_NEAR(top.v[1].u, (2 + (1 - std::cos(-2.7)) / 2) / 5, 1e-6);
    // Point N falls 0.002 radians short of point 0.
    EXPECT_NEAR(std::atan2(top.v[11].y, top.v[11].x) - std::atan2(top.v[1].y, top.v[1].x), -0.0020, 1e-4);
    for (const TChipVertex& v : top.v) {
        EXPECT_GE(v.u, 2.0f / 5);
        EXPECT_LE(v.u, 3.0f / 5);
    }
    // The side: pairs at H (v 1) and 0 (v 0) inside the tile's column, 0.02 from its edges.
    EXPECT_FLOAT_EQ(side.v[0].u, (2 + 0.02f) / 5);
    EXPECT_FLOAT_EQ(side.v[0].v, 1);
    EXPECT_FLOAT_EQ(side.v[1].v, 0);
    EXPECT_FLOAT_EQ(side.v.back().u, (2 + 0.98f) / 5);

    // The mirror reads the face the other way round.
    const std::vector<Primitive> mirrored = walk(body(kChipLayerMirror, 10));
    EXPECT_NEAR(mirrored[0].v[1].u, (2 + (1 + std::cos(2 * 3.1406 - 2.7)) / 2) / 5, 1e-6);
}

TEST(ChipBody, AColumnTopDrawsTheSideOfItsColumn) {
    TChipBody b = body(kChipLayerNormal, 10);
    b.columnTop = true;
    b.columnPosition = 19;
    const float h = b.solid.thickness;
    std::vector<Primitive> parts = walk(b);
    ASSERT_EQ(parts.size(), 3u);
    const Primitive& side = parts[1];
    EXPECT_FLOAT_EQ(side.v[0].z, h);
    EXPECT_FLOAT_EQ(side.v[0].v, 20);
    EXPECT_FLOAT_EQ(side.v[1].z, -19 * h);
    EXPECT_FLOAT_EQ(side.v[0].u, (2 + 0.02f) / 5 * 0.98f);

    b.layer = kChipLayerMirror; // three chips tall, fading down
    b.mirror = 0.6f;
    parts = walk(b);
    const Primitive& mirrored = parts[1];
    EXPECT_FLOAT_EQ(mirrored.v[0].v, 3);
    EXPECT_FLOAT_EQ(mirrored.v[1].z, -2 * h);
    EXPECT_TRUE(mirrored.v[0].coloured);
    EXPECT_FLOAT_EQ(mirrored.v[0].a, 0.6f);
    EXPECT_FLOAT_EQ(mirrored.v[1].a, 0.85f * 0.6f);
}

TEST(ChipBody, TheShadowVolumeExtrudesEveryRimPointAwayFromTheLight) {
    TChipBody b = body(kChipLayerShadow, 12);
    b.light[0] = 1, b.light[1] = -2, b.light[2] = 3;
    std::vector<Primitive> parts = walk(b);
    ASSERT_EQ(parts.size(), 1u);
    const Primitive& v = parts[0];
    EXPECT_EQ(v.kind, static_cast<unsigned>(GL_TRIANGLE_STRIP));
    EXPECT_EQ(v.texture, 0u);
    ASSERT_EQ(v.v.size(), 2u * 13);
    const float h = b.solid.thickness;
    for (std::size_t k = 0; k < v.v.size(); k += 2) {
        EXPECT_FLOAT_EQ(v.v[k].z, h);
        EXPECT_NEAR(v.v[k + 1].x, 11 * v.v[k].x + 1, 1e-5);
        EXPECT_NEAR(v.v[k + 1].y, 11 * v.v[k].y - 2, 1e-5);
        EXPECT_NEAR(v.v[k + 1].z, 11 * h + 3, 1e-5);
    }
    // A column top casts its column: the near half of its rim stands at the column's foot.
    b.columnTop = true;
    b.columnPosition = 9;
    parts = walk(b);
    for (int j = 12, k = 0; j >= 0; --j, k += 2) {
        const bool foot = j > 0 && j < 6;
        EXPECT_FLOAT_EQ(parts[0].v[static_cast<std::size_t>(k)].z, foot ? h - 9 * h : h) << "point " << j;
    }
}
