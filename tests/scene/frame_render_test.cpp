// Frames of the table on a real window with the synthetic environment: the GL state a frame
// leaves, frames that must be equal, the stencil of the mirror and of the shadows, the room
// picture and the table's transparency, bad environment values.
#include "table_scene.h"

#include "engine/cards/pile_layout.h"
#include "engine/services/env_param.h"
#include "platform/files.h"
#include "platform/image_bmp.h"
#include "scene/frame_pass_entries.h"
#include "scene/frame_passes.h"
#include "scene/room_table_picture.h"
#include "scene/shadow_volume_batch.h"
#include "scene/stencil_steps.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using FrameRender = TableScene;

// The game's projection of the table, with an identity model view, for the length of a test;
// the projection before comes back after.
struct GameProjection {
    GameProjection() {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        gluPerspective(35.25, 4.0 / 3, 1, 50);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    ~GameProjection() {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
};

// Every table model in mode 4 at 800 x 600, and one at 16:9, as pictures.
TEST_F(FrameRender, PicturesOfEveryTableModel) {
    for (int model = 0; model <= 7; ++model) {
        envparam.tableModel = model;
        frame(rmReflectionShadows);
        writeShot("table_model_" + std::to_string(model));
    }
    wideScreen();
    envparam.tableModel = 3;
    frame(rmReflectionShadows);
    writeShot("table_model_3_wide");
}

TEST_F(FrameRender, FrameLeavesTheStateThePassesRelyOn) {
    for (int mode : {rmPlain, rmShadows, rmReflection, rmReflectionShadows}) {
        frame(mode);
        GLint depthFunc = 0, matrixMode = 0;
        GLboolean depthMask = GL_FALSE, colourMask[4] = {};
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
        EXPECT_EQ(depthFunc, GL_LEQUAL) << mode;
        EXPECT_EQ(matrixMode, GL_MODELVIEW) << mode;
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST)) << mode;
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << mode;
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << mode;
        EXPECT_TRUE(depthMask) << mode;
        for (GLboolean m : colourMask) EXPECT_TRUE(m) << mode;
        GLint front = 0;
        glGetIntegerv(GL_FRONT_FACE, &front);
        EXPECT_EQ(front, GL_CCW) << mode;
    }
}

// A dialog or an earlier pass may leave any state behind: the frame starts from its own.
TEST_F(FrameRender, FrameBegunInDirtiedStateEqualsACleanOne) {
    envparam.tableModel = 3;
    frame(rmReflectionShadows);
    const auto clean = pixels();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthFunc(GL_ALWAYS);
    glColorMask(1, 0, 1, 1);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glFrontFace(GL_CW);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_NEVER, 0, 0xFF);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    frame(rmReflectionShadows);
    EXPECT_EQ(pixels(), clean);
}

TEST_F(FrameRender, EffectsThatCannotApplyDrawLikeTheFramesWithout) {
    envparam.tableModel = 1;
    placeChips();
    frame(rmPlain); // the chip pass's first frame settles the stacks
    frame(rmPlain);
    const auto plain = pixels();
    frame(rmPlain);
    ASSERT_EQ(pixels(), plain) << "frames repeat";
    frame(rmShadows);
    const auto shadows = pixels();
    EXPECT_NE(shadows, plain) << "the chips cast shadows";
    frame(rmReflection);
    EXPECT_NE(pixels(), plain) << "the chips are mirrored";
    envparam.reflection = 0;
    frame(rmReflection);
    EXPECT_EQ(pixels(), plain) << "mode 3 without a mirror";
    frame(rmReflectionShadows);
    EXPECT_EQ(pixels(), shadows) << "mode 4 without a mirror";
    envparam.reflection = 50;
    form->appoptions.debugflags[3] = 1; // effects off
    for (int mode : {rmShadows, rmReflection, rmReflectionShadows}) {
        frame(mode);
        EXPECT_EQ(pixels(), plain) << "effects off, mode " << mode;
    }
}

TEST_F(FrameRender, DebugViewTwoDrawsTheTableAlone) {
    placeChips();
    frame(rmReflectionShadows);
    const auto withChips = pixels();
    removeChips();
    frame(rmReflectionShadows);
    ASSERT_NE(pixels(), withChips) << "the chips are seen in the normal view";
    form->appoptions.debugflags[8] = 2; // the debug view value, bytes 8..11
    frame(rmReflectionShadows);
    const auto tableAlone = pixels();
    placeChips();
    frame(rmReflectionShadows);
    EXPECT_EQ(pixels(), tableAlone) << "no chips, no reflections, no shadows";
    bool clothSeen = false;
    for (std::size_t i = 0; i < tableAlone.size(); i += 4)
        clothSeen = clothSeen || (tableAlone[i + 1] > 2 * tableAlone[i] && tableAlone[i + 1] > 2 * tableAlone[i + 2]);
    EXPECT_TRUE(clothSeen) << "the table is drawn";
}

TEST_F(FrameRender, SelectionModeDrawsNoBackgroundTableOrLabels) {
    glClearColor(0.2f, 0.2f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderFrame(rmPicking, false);
    const auto after = pixels();
    for (std::size_t i = 0; i < after.size(); i += 4) ASSERT_EQ(after[i], 51) << i;
    const auto [x, y] = flatTablePoint(1.7f, -1.8f);
    EXPECT_EQ(depth(x, y), 1.0f);
}

TEST_F(FrameRender, MirrorMarksTheTableTopInTheStencil) {
    frame(rmReflection);
    const auto [x, y] = flatTablePoint(1.7f, -1.8f);
    EXPECT_EQ(stencil(x, y), 1);
    const int w = viewportWidth(), h = viewportHeight();
    for (auto [cx, cy] : {std::array{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}}) EXPECT_EQ(stencil(cx, cy), 0);
    // The front edge of the flat table hangs below its near side and is left out of the mark.
    const float nearSide = 0.02f - 0.16f + 0.935f * -3.625f;
    std::array<int, 2> e{-1, -1};
    for (float x = 3.4f; x > 0 && (e[0] < 10 || e[0] > w - 10 || e[1] < 10 || e[1] > h - 10); x -= 0.1f)
        e = flatTablePoint(x, nearSide);
    const auto [ex, ey] = e;
    EXPECT_TRUE(near(pixel(ex, ey - 4), colours.edge, 80)) << "the edge is drawn there";
    EXPECT_EQ(stencil(ex, ey - 4), 0) << "below the near side";
    EXPECT_EQ(stencil(ex, ey + 4), 1) << "above it";
}

// A quad drawn between the mark and the mirror's end appears only where the mark is.
TEST_F(FrameRender, ReflectionAppearsOnlyOnTheMarkedArea) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    auto quad = [](float x0, float x1) {
        glBegin(GL_QUADS);
        glVertex2f(x0, -1), glVertex2f(x1, -1), glVertex2f(x1, 1), glVertex2f(x0, 1);
        glEnd();
    };
    markMirrorStencil();
    quad(-1, 0); // the "table": the left half
    beginMirrorDraw();
    glColor4f(1, 0, 0, 1);
    quad(-1, 1); // the reflection over the whole screen
    endMirror();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    const int w = viewportWidth(), h = viewportHeight();
    EXPECT_EQ(pixel(w / 4, h / 2), (TPixel{255, 0, 0}));
    EXPECT_EQ(pixel(3 * w / 4, h / 2), (TPixel{0, 0, 0}));
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
}

// The volumes' faces of the second pass are counted; the fill darkens exactly those pixels.
TEST_F(FrameRender, ShadowFillDarkensTheCountedPixels) {
    for (int gray : {0, 99}) {
        envparam.gray = gray;
        glClearColor(0.8f, 0.8f, 0.8f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL); // the fill leaves GL_EQUAL, as in a frame before its label pass
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Clockwise on screen: a front face while the volumes are drawn.
        auto volumeFace = [] {
            glBegin(GL_QUADS);
            glVertex2f(-0.5f, -0.5f), glVertex2f(-0.5f, 0.5f), glVertex2f(0.5f, 0.5f), glVertex2f(0.5f, -0.5f);
            glEnd();
        };
        beginShadowVolumes();
        volumeFace(); // first side: writes the cleared value again
        secondShadowPass();
        volumeFace(); // second side: counts
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        const int w = viewportWidth(), h = viewportHeight();
        EXPECT_EQ(stencil(w / 2, h / 2), 1) << gray;
        beginShadowFill();
        glDisable(GL_DEPTH_TEST);
        drawShadowFill();
        glEnable(GL_DEPTH_TEST);
        endShadowFill();
        const float alpha = (gray / 2.0f + 24) / 99;
        const int expected = static_cast<int>(204 * (1 - alpha) + 0.5f);
        EXPECT_NEAR(pixel(w / 2, h / 2)[0], expected, 2) << gray;
        EXPECT_EQ(pixel(w / 8, h / 2)[0], 204) << gray;
        EXPECT_EQ(pixel(w / 2, h / 8)[0], 204) << gray;
    }
}

// The volumes are drawn clipped below the cloth, and whole only where the room shows past the
// table: for every table model (and none) they count the pixels that drawn whole they count.
TEST_F(FrameRender, ClippedShadowVolumesCountTheSamePixelsAsWholeOnes) {
    placeChips();
    auto countedPixels = [&] {
        const std::vector<std::uint8_t> counted = stencils();
        std::vector<bool> mask(counted.size());
        for (std::size_t i = 0; i < counted.size(); ++i) mask[i] = counted[i] != 0;
        return mask;
    };
    for (int model = 0; model <= 9; ++model) {
        envparam.tableModel = model;
        frame(rmShadows); // the fill keeps the counts in the stencil
        const auto clipped = countedPixels();
        // The same volumes drawn whole over the depth the frame left.
        beginShadowVolumes();
        secondShadowPass();
        renderPassKind = 2;
        clearVolumeBatch();
        drawPiles(0);
        drawChips(2);
        drawVolumeBatch();
        beginShadowFill();
        endShadowFill();
        const auto whole = countedPixels();
        int shadowed = 0, differing = 0;
        for (std::size_t i = 0; i < whole.size(); ++i) shadowed += whole[i], differing += whole[i] != clipped[i];
        EXPECT_GT(shadowed, 1000) << model;
        EXPECT_LE(differing, 20) << "model " << model << ": " << shadowed << " shadowed";
    }
}

// The batch leaves out the faces that culling drops: what it counts must be what its strips,
// drawn one by one, count. Cones of both primitives about the view, a few reaching behind the
// eye, for either culled side and either winding of the front face.
TEST_F(FrameRender, VolumeBatchCountsWhatItsStripsCountDrawnOneByOne) {
    // Cone k: a ring of 12 points and the ring 11 times as wide, pushed away and twisted by half
    // a segment (so the two triangles of a quad can face apart); every third cone's far ring
    // lies behind the eye.
    auto cone = [](int k, int j, bool far, float out[3]) {
        const double a = 2 * 3.1406 * (j + 0.37 * k + (far ? 0.5 : 0)) / 12 - 2.7;
        const double cx = 0.5 * (k % 4) - 0.75, cy = 0.4 * (k / 4) - 0.4;
        const double r = 0.08, x = r * std::cos(a), y = r * std::sin(a);
        const double reach = k % 3 == 0 ? 8 : -20;
        out[0] = static_cast<float>(cx + (far ? 11 * x - 2 * cx : x));
        out[1] = static_cast<float>(cy + (far ? 11 * y + 1.5 : y));
        out[2] = static_cast<float>(far ? -4 + reach : -4);
    };
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const GameProjection projection;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_INCR, GL_INCR, GL_INCR);
    for (GLenum primitive : {GL_TRIANGLE_STRIP, GL_QUAD_STRIP})
        for (GLenum frontFace : {GL_CW, GL_CCW})
            for (bool cullFront : {false, true}) {
                glFrontFace(frontFace);
                glClear(GL_STENCIL_BUFFER_BIT);
                clearVolumeBatch();
                for (int k = 0; k < 12; ++k) {
                    beginVolumeStrip(primitive, identity, cullFront);
                    for (int j = 12; j >= 0; --j)
                        for (bool far : {false, true}) {
                            float p[3];
                            cone(k, j, far, p);
                            volumeVertex(p[0], p[1], p[2]);
                        }
                    endVolumeStrip();
                }
                drawVolumeBatch();
                const auto batched = stencils();
                glClear(GL_STENCIL_BUFFER_BIT);
                glCullFace(cullFront ? GL_FRONT : GL_BACK);
                for (int k = 0; k < 12; ++k) {
                    glBegin(primitive);
                    for (int j = 12; j >= 0; --j)
                        for (bool far : {false, true}) {
                            float p[3];
                            cone(k, j, far, p);
                            glVertex3fv(p);
                        }
                    glEnd();
                }
                const auto oneByOne = stencils();
                int counted = 0, differing = 0;
                for (std::size_t i = 0; i < oneByOne.size(); ++i)
                    counted += oneByOne[i] != 0, differing += oneByOne[i] != batched[i];
                const std::string what = std::string(primitive == GL_QUAD_STRIP ? "quads" : "triangles") +
                                         (frontFace == GL_CW ? ", cw" : ", ccw") +
                                         (cullFront ? ", front culled" : ", back culled");
                EXPECT_GT(counted, 10000) << what;
                EXPECT_EQ(differing, 0) << what;
            }
    glDisable(GL_STENCIL_TEST);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
}

// Above the cloth the batch leaves out the faces of a chip's volume that the next chip's covers:
// stacks of chips (rims a little apart, each turned by its own angle) on a table tilted as the
// game's, with a wall standing on it, count the pixels that each volume drawn alone counts, and
// the renderer shades fewer fragments.
TEST_F(FrameRender, StackedVolumesCountWhatEachCountsAlone) {
    // The table frame (z up) seen from above at 55 degrees; the light in eye coordinates.
    const double tilt = -55 * 3.14159265358979 / 180, cs = std::cos(tilt), sn = std::sin(tilt);
    const double origin[3] = {0, -1, -5}, light[3] = {40, 30, 30};
    auto eye = [&](double x, double y, double z, double out[3]) {
        out[0] = origin[0] + x, out[1] = origin[1] + cs * y - sn * z, out[2] = origin[2] + sn * y + cs * z;
    };
    const double up[3] = {0, -sn, cs};
    const double plane = up[1] * origin[1] + up[2] * origin[2] - 0.03;
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Chip c of stack k, as the chip body's strip goes round its rim with its far points.
    auto addChip = [&](int k, int c) {
        const double x0 = 0.3 * (k % 4) - 0.45 + 0.004 * ((c / 3) % 2), y0 = 0.4 * (k / 4) + 0.003 * ((c / 2) % 2);
        const double z = 0.02 * (c + 1), turn = 0.4 * c;
        beginVolumeStrip(GL_TRIANGLE_STRIP, identity, true);
        for (int j = 24; j >= 0; --j) {
            const double a = 2 * 3.1406 * j / 24 - 2.7 + turn;
            double p[3];
            eye(x0 + 0.084 * std::cos(a), y0 + 0.084 * std::sin(a), z, p);
            volumeVertex(p[0], p[1], p[2]);
            volumeVertex(11 * p[0] - 10 * light[0], 11 * p[1] - 10 * light[1], 11 * p[2] - 10 * light[2]);
        }
        endVolumeStrip();
    };
    constexpr int kStacks = 8, kChips = 16;
    const GameProjection projection;
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glBegin(GL_QUADS); // the cloth and a wall standing in the first stacks' shadows
    for (const auto& corner : {std::array{-3.0, -3.0, 0.0},
                               {3, -3, 0},
                               {3, 3, 0},
                               {-3, 3, 0},
                               {-0.7, 0.3, 0},
                               {0.1, 0.3, 0},
                               {0.1, 0.3, 0.25},
                               {-0.7, 0.3, 0.25}}) {
        double p[3];
        eye(corner[0], corner[1], corner[2], p);
        glVertex3dv(p);
    }
    glEnd();
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    GLuint query = 0;
    glGenQueries(1, &query);
    auto shaded = [&](const std::function<void()>& draw) {
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, query);
        draw();
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
        GLuint fragments = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &fragments);
        return fragments;
    };
    const GLuint together = shaded([&] {
        clearVolumeBatch();
        for (int k = 0; k < kStacks; ++k)
            for (int c = 0; c < kChips; ++c) addChip(k, c);
        drawVolumeBatchAbove(up, plane);
    });
    const auto stacked = stencils();
    glClear(GL_STENCIL_BUFFER_BIT);
    GLuint alone = 0;
    for (int k = 0; k < kStacks; ++k)
        for (int c = 0; c < kChips; ++c)
            alone += shaded([&] {
                clearVolumeBatch();
                addChip(k, c);
                drawVolumeBatchAbove(up, plane);
            });
    const auto oneByOne = stencils();
    glDeleteQueries(1, &query);
    int shadowed = 0, differing = 0;
    for (std::size_t i = 0; i < oneByOne.size(); ++i)
        shadowed += oneByOne[i] != 0, differing += (oneByOne[i] != 0) != (stacked[i] != 0);
    EXPECT_GT(shadowed, 5000);
    EXPECT_EQ(differing, 0);
    EXPECT_LT(together, alone * 9 / 10) << "fragments shaded together, alone";
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
}

// With the mirror the room and table layers are kept as pixels and drawn back: a frame from the
// kept pixels must equal the one drawn without them, also the first frame after any input of the
// layers changed.
TEST_F(FrameRender, KeptRoomAndTableEqualTheDrawnOnesThroughEveryChange) {
    envparam.tableModel = 3;
    placeChips();
    frame(rmReflectionShadows); // the chip pass's first frame settles the stacks
    auto differing = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
        return n;
    };
    // The second frame of the same inputs keeps the pixels, the third puts them back.
    auto kept = [&] {
        for (int i = 0; i < 3; ++i) frame(rmReflectionShadows);
        return pixels();
    };
    auto drawn = [&] {
        forgetRoomAndTable();
        frame(rmReflectionShadows);
        return pixels();
    };
    auto before = kept();
    EXPECT_EQ(differing(before, drawn()), 0) << "a kept frame";
    // A picture loaded anew under the cloth's own texture name.
    const std::filesystem::path cloth = std::filesystem::temp_directory_path() / "kestrova_kept_cloth.bmp";
    plat::Picture red(8, 8, 3);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) red.at(x, y)[0] = 220;
    ASSERT_TRUE(plat::writeFileSafely(cloth.string(), plat::encodeBmp(red)));
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"the cloth's picture", [&] { form->ltexLoad(cloth.string(), envtex.tisch, false); }},
        {"the room's picture",
         [&] {
             envtex.out = flatTexture({200, 200, 30});
         }},
        {"the table model", [&] { envparam.tableModel = 1; }},
        {"the 3D detail", [&] { form->appoptions.detail3d = 1; }},
        {"the light", [&] { glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0.05f); }},
        {"the window", [&] { wideScreen(); }},
    };
    for (const auto& [what, change] : changes) {
        kept(); // the pixels of the inputs before are kept
        change();
        frame(rmReflectionShadows);
        const auto first = pixels();
        const auto keptAfter = kept();
        const auto drawnAfter = drawn();
        EXPECT_EQ(differing(first, drawnAfter), 0) << what << ": the first frame after it";
        EXPECT_EQ(differing(keptAfter, drawnAfter), 0) << what << ": the kept frame";
        EXPECT_GT(differing(drawnAfter, before), 1000) << what << " shows";
        before = drawnAfter;
    }
    std::filesystem::remove(cloth);
}

TEST_F(FrameRender, TransparentTableShowsTheRoomThroughItsTopButNotItsLightMap) {
    const auto [x, y] = flatTablePoint(1.7f, -1.8f);
    auto tableWithRoom = [&](TPixel room) {
        envtex.out = flatTexture(room);
        frame(rmPlain);
        return pixel(x, y);
    };
    envparam.transparenz = 0;
    EXPECT_EQ(tableWithRoom({200, 0, 0}), tableWithRoom({0, 0, 200})) << "opaque";
    envparam.transparenz = 50;
    const TPixel overRed = tableWithRoom({200, 0, 0}), overBlue = tableWithRoom({0, 0, 200});
    EXPECT_GT(overRed[0], overBlue[0] + 40) << "mixed with the room";
    EXPECT_GT(overBlue[2], overRed[2] + 40) << "mixed with the room";
    // Nearly invisible cloth under a light map of grey 64 (a factor of one half): the room shows
    // at half its brightness; a light map that took the transparency would leave it whole.
    envparam.transparenz = 99;
    envtex.tischlm = flatTexture({64, 64, 64});
    const TPixel room = tableWithRoom({200, 200, 200});
    EXPECT_NEAR(room[0], 100, 12);
}

struct AspectCase {
    const char* name;
    int width, height;
    std::uint8_t is169, is1610;
    float aspect;
    std::array<int, 3> offsets;
};

TEST_F(FrameRender, CornersShowTheRoomAndTheCentreTheCloth) {
    const AspectCase cases[] = {{"4:3", 800, 600, 0, 0, 4.0f / 3, {0, 0, 0}},
                                {"16:10", 800, 500, 0, 1, 1.6f, {90, 68, -20}},
                                {"16:9", 800, 450, 1, 0, 16.0f / 9, {140, 110, -30}}};
    for (const AspectCase& c : cases) {
        TTLMOptions& o = form->appoptions;
        o.is169 = c.is169, o.is1610 = c.is1610, o.is43 = !(c.is169 || c.is1610), o.is54 = 0;
        o.aspect = c.aspect;
        o.xoffsets = {{c.offsets[0], c.offsets[1], c.offsets[2]}};
        form->ResizeViewport(c.width, c.height);
        for (int rund : {0, 8, 18}) {
            envparam.tableModel = rund % 10;
            frame(rmReflectionShadows);
            // The framework's screen quads fall up to 3 pixels short of the window's edge at 4:3.
            const int w = viewportWidth(), h = viewportHeight();
            for (auto [x, y] : {std::array{4, 4}, {w - 5, 4}, {4, h - 5}, {w - 5, h - 5}})
                EXPECT_EQ(pixel(x, y), colours.out) << c.name << " corner " << x << "," << y;
            const auto [cx, cy] = flatTablePoint(1.7f, -1.8f);
            const TPixel centre = pixel(cx, cy);
            if (rund == 0) {
                EXPECT_GT(centre[1], 2 * centre[0]) << c.name << ": the cloth";
                EXPECT_GT(centre[1], 2 * centre[2]) << c.name << ": the cloth";
            } else {
                EXPECT_EQ(centre, colours.out) << c.name << ": no table for rund " << rund;
            }
        }
    }
}

// The first-start graphics test's load: every pass clears and prints its text, nothing else.
TEST_F(FrameRender, TextOnlyFramesPrintTheTestTextAlone) {
    placeChips();
    for (int mode : {rmPlain, rmReflectionShadows}) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderFrame(mode, true);
        const auto p = pixels();
        const int w = viewportWidth(), h = viewportHeight();
        int inText = 0, elsewhere = 0;
        for (std::size_t i = 0; i < p.size(); i += 4) {
            if (p[i] + p[i + 1] + p[i + 2] == 0) continue;
            const int x = static_cast<int>(i / 4) % w, y = static_cast<int>(i / 4) / w;
            (x < 150 && y > h - 40 ? inText : elsewhere) += 1;
        }
        EXPECT_GT(inText, 100) << mode << ": \"1234567890\" at the top left";
        EXPECT_EQ(elsewhere, 0) << mode;
    }
}

// Values outside their ranges and missing pictures draw without an error.
TEST_F(FrameRender, BadEnvironmentValuesAndMissingPicturesDraw) {
    for (int value : {-9, 99}) {
        for (int model = 0; model <= 7; ++model) {
            envparam.tableModel = model;
            envparam.reflection = envparam.tbreite = envparam.thoehe = envparam.kbreite = value;
            envparam.gray = envparam.transparenz = envparam.wlight = value;
            form->appoptions.detail3d = value;
            frame(rmReflectionShadows);
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << value << " model " << model;
        }
    }
    envtex = {};
    envparam.tableModel = 0;
    envparam.transparenz = 0;
    form->appoptions.detail3d = 3;
    frame(rmReflectionShadows);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    const auto [x, y] = flatTablePoint(1.7f, -1.8f);
    const TPixel blank = pixel(x, y);
    EXPECT_GT(blank[0] + blank[1] + blank[2], 60) << "the table is drawn untextured";
}

} // namespace
