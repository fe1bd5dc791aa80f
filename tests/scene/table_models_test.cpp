// The table models' geometry as a recorder sees it: vertex counts by model, 3D detail and layer,
// the outline points the models skip, and the model-0 front edge left out of the mirror's mark.
#include "scene/table_models.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

struct Primitive {
    unsigned kind;
    std::vector<std::array<float, 3>> vertices;
};

class TableRecorder final : public TTableSink {
public:
    void begin(unsigned primitive) override { primitives.push_back({primitive, {}}); }
    void texCoord(float, float) override { ++texCoords; }
    void colour(float, float, float, float) override {}
    void vertex(float x, float y, float z) override { primitives.back().vertices.push_back({x, y, z}); }
    void end() override {}
    void bindTexture(std::int32_t id) override { bound.push_back(id); }
    void enableLighting() override {}
    void enableTexturing() override {}
    void translate(float, float, float) override {}
    void rotate(float, float, float, float) override {}

    int vertexCount() const {
        int n = 0;
        for (const Primitive& p : primitives) n += static_cast<int>(p.vertices.size());
        return n;
    }
    std::vector<Primitive> primitives;
    std::vector<std::int32_t> bound;
    int texCoords = 0;
};

TableRecorder record(int model, int detail, int layer, bool mirrored = false) {
    TTableModelInput in;
    in.model = model;
    in.detail3d = detail;
    in.layer = static_cast<std::uint8_t>(layer);
    in.mirrored = mirrored;
    in.edgeTexture = 77;
    in.clothTexture = 71;
    in.lightMap = 72;
    in.insetTexture = 73;
    in.railTexture = 74;
    TableRecorder r;
    drawTableModel(in, r);
    return r;
}

TEST(TableModels, SegmentsAndRingsFollowTheDetailLevel) {
    const int segments[] = {48, 30, 44, 60, 80, 104, 48};
    const int rings[] = {6, 4, 5, 6, 8, 9, 6};
    const int strips[] = {10, 10, 16, 22, 30, 40, 40};
    for (int detail = 0; detail <= 6; ++detail) {
        EXPECT_EQ(tableSegments(detail), segments[detail]) << detail;
        EXPECT_EQ(tableRings(detail), rings[detail]) << detail;
        EXPECT_EQ(curvedTableStrips(detail), strips[detail]) << detail;
    }
}

struct CountCase {
    int model, detail, layer, vertices;
};

// Counted by hand: a fan is the centre and the outline points; a ring or rail strip two vertices
// per outline point; model 1 skips the odd points beyond the first third (21 of 31 drawn at
// detail 1), model 7 the odd points between 20% and 80% (22 of 31).
TEST(TableModels, VertexCountsByModelDetailAndLayer) {
    const CountCase cases[] = {
        {0, 1, 0, 6 + 4},                  // top fan, front edge
        {0, 5, 1, 6 + 4},                  // the same at any detail
        {0, 3, 5, 6 + 4},                  // layer 5 unmirrored keeps the edge
        {1, 1, 0, 190},                    // 1 + 21 + 4 rings x 42
        {1, 5, 0, 1331},                   // 1 + 70 + 9 x 140
        {2, 1, 0, 10 * 6},                 // ten closed strip fans
        {2, 5, 6, 40 * 6}, {3, 1, 0, 342}, // top 32, border ring 62, rail 4 x 62
        {3, 1, 1, 280},                    // light map: no border ring
        {3, 1, 5, 62},                     // mark: the border ring only
        {4, 1, 5, 32},                     // mark: the top only
        {5, 2, 5, 90},                     // mark: the border ring only (45 points)
        {6, 1, 0, 280},                    // no border ring
        {6, 1, 5, 0},                      // nothing in the mark
        {7, 1, 0, 199},                    // 1 + 22 + 4 x 44
        {7, 4, 0, 970},                    // 1 + 57 + 8 x 114
        {7, 2, 5, 0},      {8, 3, 0, 0},   {9, 3, 1, 0}, {-9, 3, 0, 0},
    };
    for (const CountCase& c : cases)
        EXPECT_EQ(record(c.model, c.detail, c.layer).vertexCount(), c.vertices)
            << "model " << c.model << " detail " << c.detail << " layer " << c.layer;
}

TEST(TableModels, FlatTableLeavesItsFrontEdgeOutOfTheMirrorMark) {
    const TableRecorder marked = record(0, 3, 5, true);
    ASSERT_EQ(marked.primitives.size(), 1u);
    EXPECT_EQ(marked.primitives[0].kind, static_cast<unsigned>(GL_TRIANGLE_FAN));
    EXPECT_EQ(marked.vertexCount(), 6);
    const TableRecorder drawn = record(0, 3, 0);
    ASSERT_EQ(drawn.primitives.size(), 2u);
    EXPECT_EQ(drawn.primitives[1].kind, static_cast<unsigned>(GL_QUADS));
    EXPECT_EQ(drawn.bound, std::vector<std::int32_t>{77}); // the edge picture
}

TEST(TableModels, LayersWithoutTextureSendNoTextureCoordinates) {
    for (int model = 0; model <= 7; ++model) {
        EXPECT_EQ(record(model, 3, 6).texCoords, 0) << model;
        EXPECT_EQ(record(model, 3, 0).texCoords, record(model, 3, 0).vertexCount()) << model;
    }
}

// The outline closes on its first point; the skipped points leave out the odd indices only.
TEST(TableModels, OutlinesCloseAndSkipOnlyOddPoints) {
    for (int model : {1, 3, 7}) {
        const TableRecorder r = record(model, 1, 0);
        const Primitive& top = r.primitives[0];
        ASSERT_EQ(top.kind, static_cast<unsigned>(GL_TRIANGLE_FAN)) << model;
        EXPECT_FLOAT_EQ(top.vertices[1][0], top.vertices.back()[0]) << model;
        EXPECT_FLOAT_EQ(top.vertices[1][1], top.vertices.back()[1]) << model;
    }
    // Model 1 at detail 1: points 0..10 all, then only the even ones up to 30.
    const Primitive top1 = record(1, 1, 0).primitives[0];
    const Primitive top3 = record(6, 1, 0).primitives[0]; // every point, unsquashed
    ASSERT_EQ(top3.vertices.size(), 32u);
    ASSERT_EQ(top1.vertices.size(), 22u);
    // Both use the racetrack outline (model 1 at its own scale): the angles must match, so
    // compare directions from each model's centre.
    auto angle = [](const Primitive& p, int i) {
        return std::atan2(p.vertices[i][1] - p.vertices[0][1], p.vertices[i][0] - p.vertices[0][0]);
    };
    for (int j = 0; j <= 10; ++j) EXPECT_NEAR(angle(top1, 1 + j), angle(top3, 1 + j), 1e-4) << j;
    for (int k = 0; k < 10; ++k) EXPECT_NEAR(angle(top1, 12 + k), angle(top3, 13 + 2 * k), 1e-4) << k;
}

TEST(TableModels, RailedTablesBindInsetBorderAndRail) {
    EXPECT_EQ(record(3, 1, 0).bound, (std::vector<std::int32_t>{73, 71, 74}));
    EXPECT_EQ(record(3, 1, 1).bound, (std::vector<std::int32_t>{74})); // the light map stays bound
    EXPECT_EQ(record(6, 1, 0).bound, (std::vector<std::int32_t>{74})); // the cloth stays bound
    EXPECT_EQ(record(7, 1, 0).bound, (std::vector<std::int32_t>{74}));
    EXPECT_EQ(record(1, 1, 0).bound, (std::vector<std::int32_t>{71}));
    EXPECT_EQ(record(1, 1, 1).bound, (std::vector<std::int32_t>{72}));
}

} // namespace
