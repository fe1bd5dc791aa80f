/*
 * Checks how the form chooses and applies its screen geometry: mode filtering, aspect classes,
 * window sizes and the scaling of dialogs, and then reads back the GL state left by setup. Tests
 * that need a form use FormTest, whose SetUp calls freshProgram() before the test body constructs
 * its RecordingForm. The relayout test calls SetSize and then ResizeViewport, and counts
 * hkRelayout to show that the dialogs were laid out again.
 */
#include "recording_form.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

TEST(DisplayModes, FilterKeepsRealModesOnceInOrder) {
    // Only neighbouring duplicates collapse: the second 1024 x 768 x 32 goes, but the one after
    // 640 x 480 stays. The 8 and 24 bit modes drop out, as do 511 x 384 and 3001 x 2000, while
    // 3000 x 2000 is still accepted.
    std::vector<plat::DisplayMode> enumerated = {
        {1024, 768, 32},  {1024, 768, 32},  {1024, 768, 16}, {800, 600, 8},   {511, 384, 32},
        {3000, 2000, 32}, {3001, 2000, 32}, {640, 480, 16},  {1024, 768, 32}, {1280, 720, 24},
    };
    std::vector<TDisplayMode> want = {
        {1024, 768, 32}, {1024, 768, 16}, {3000, 2000, 32}, {640, 480, 16}, {1024, 768, 32}};
    EXPECT_EQ(filterDisplayModes(enumerated), want);

    tFullScreen list(want);
    // Positions count from one, so 0 is free to mean "not found". With five modes in the list,
    // mode(6) is the first position past the end and throws.
    EXPECT_EQ(list.IndexOf(640, 480, 16), 4);
    EXPECT_EQ(list.IndexOf(640, 480, 32), 0);
    int index = 0;
    EXPECT_TRUE(list.FindMode(tFullScreen::MakeMode(3000, 2000, 32), index));
    EXPECT_EQ(index, 3);
    EXPECT_THROW(list.mode(6), plat::ERangeError);
    EXPECT_FALSE(list.SwitchTo({1600, 1200, 32}, true)); // not listed
}

TEST(AspectClass, NearestOfTheFourRatios) {
    // 1000 x 690 is 1.449, which lies 0.116 from 4:3 and 0.151 from 16:10, so the nearer 4:3 wins.
    // 1366 x 768 is 1.779, not exactly 16:9 but closest to it.
    struct Case {
        int w, h;
        TAspectClass cls;
    } cases[] = {{1280, 720, TAspectClass::a169}, {800, 500, TAspectClass::a1610}, {1280, 1024, TAspectClass::a54},
                 {640, 480, TAspectClass::a43},   {1366, 768, TAspectClass::a169}, {1440, 900, TAspectClass::a1610},
                 {1000, 690, TAspectClass::a43}};
    for (const auto& c : cases) EXPECT_EQ(aspectClassOf(c.w, c.h), c.cls) << c.w << "x" << c.h;
}

class FormTest : public ::testing::Test {
protected:
    void SetUp() override { freshProgram(); }
};

TEST_F(FormTest, ResizeSetsTheClassAndForcesItsRatioWhileRunning) {
    RecordingForm form;
    form.SetSize(800, 500);
    EXPECT_TRUE(form.appoptions.is1610);
    EXPECT_FLOAT_EQ(form.appoptions.aspect, 1.6f);
    EXPECT_EQ(form.appoptions.xoffsets[1], 90);
    EXPECT_EQ(form.appoptions.xoffsets[3], -20);
    EXPECT_EQ(form.Width(), 800); // not running: the size stays

    // With appstate 2 the form corrects its own size. 1323 x 992 is 4:3 to the nearest pixel and
    // keeps nearly the same area as 1280 x 1024 (1,312,416 against 1,310,720 pixels).
    form.appstate = 2;
    form.SetSize(1280, 1024); // 5:4, forced to 4:3 while running
    EXPECT_TRUE(form.appoptions.is43);
    EXPECT_EQ(form.Width(), 1323);
    EXPECT_EQ(form.Height(), 992);
    EXPECT_EQ(form.appstate, 2);

    form.SetSize(0, 0); // minimised: nothing to compute
    EXPECT_TRUE(form.appoptions.is43);
}

// Three dialogs: centred, at the left edge and at the right edge.
static void addDialog(TTLMApplication& app, int x, int width, std::initializer_list<std::pair<int, int>> elements) {
    TTLMDialog d{};
    d.used = 1;
    d.x = static_cast<std::int16_t>(x);
    d.width = static_cast<std::int16_t>(width);
    for (auto [ex, ew] : elements) {
        // Elements count from one: the increment comes before the access, so slot 0 stays unused
        // and count is also the index of the last element.
        TTLMElement& e = d.elements[++d.count];
        e.kind = ekButton;
        e.x = static_cast<std::int16_t>(ex);
        e.width = ew;
    }
    // The list and its separate count must grow together. The first dialog added by the test below
    // is found at index 8.
    app.diags.items.push_back(d);
    ++app.diags.count;
}

TEST_F(FormTest, WideScreenRelayoutAndBack) {
    RecordingForm form;
    addDialog(form, 80, 640, {{100, 200}});
    addDialog(form, 0, 200, {{40, 100}});
    addDialog(form, 600, 200, {{20, 100}});
    addDialog(form, 480, 370, {{50, 255}}); // a right-hand menu, reaching past the screen's edge
    form.RelayoutForAspect(true);
    EXPECT_EQ(form.count(hkRelayout, 0), 1);

    form.SetSize(1280, 720);
    form.ResizeViewport(1280, 720); // 16:9: the aspect changed, so the dialogs are laid out anew
    // The references point into the items vector and are read again after the second relayout, so
    // no dialog may be added in between.
    auto& centred = form.diags.items[8];
    // The scale is (4/3) / (16/9) = 0.75, giving 640 x 0.75 = 480 for the dialog and 75 and 150
    // for its button.
    EXPECT_EQ(centred.width, 480);
    EXPECT_EQ(centred.x, 158);
    EXPECT_EQ(centred.elements[1].x, 75);
    EXPECT_EQ(centred.elements[1].width, 150);
    auto& left = form.diags.items[9];
    // 200 x 0.75 x 1.1 = 165: the left-edge dialog itself is widened by 1.1, its elements by 1.05.
    EXPECT_EQ(left.width, 165);
    EXPECT_EQ(left.x, 0);
    EXPECT_EQ(left.elements[1].x, 32);     // round(40 * 0.75 * 1.05)
    EXPECT_EQ(left.elements[1].width, 79); // round(100 * 0.75 * 1.05)
    // Right-edge dialogs keep their distance from the screen's right edge at the aspect's scale.
    auto& right = form.diags.items[10];
    EXPECT_EQ(right.x, 650);
    EXPECT_EQ(right.width, 150);
    auto& menu = form.diags.items[11];
    EXPECT_EQ(menu.x, 560);     // 800 - 320 x 0.75
    EXPECT_EQ(menu.width, 278); // round(370 x 0.75): it ends 38 units past the edge, 50 on 4:3
    EXPECT_EQ(menu.x + menu.elements[1].x + menu.elements[1].width, 800 - 11); // 15 units inside on 4:3
    EXPECT_EQ(form.count(hkRelayout, 0), 2);

    // Going back must restore the exact 4:3 numbers. Dividing the rounded 278 by 0.75 would give
    // 371 instead of 370, so rounding errors must not carry over from one relayout to the next.
    form.SetSize(800, 600);
    form.ResizeViewport(800, 600);
    EXPECT_EQ(centred.x, 80);
    EXPECT_EQ(centred.width, 640);
    EXPECT_EQ(centred.elements[1].width, 200);
    EXPECT_EQ(right.x, 600);
    EXPECT_EQ(right.width, 200);
    EXPECT_EQ(menu.x, 480);
    EXPECT_EQ(menu.width, 370);
}

TEST_F(FormTest, ContextStateAfterSetupReadBack) {
    RecordingForm form;
    form.InitWindow(640, 480);
    // An ASSERT, because the queries below need a current context and would report nothing useful
    // without one.
    ASSERT_EQ(form.glfailed, 0);
    auto integer = [](GLenum what) {
        GLint v = 0;
        glGetIntegerv(what, &v);
        return v;
    };
    auto real = [](GLenum what) {
        GLfloat v = 0;
        glGetFloatv(what, &v);
        return v;
    };
    EXPECT_EQ(integer(GL_DEPTH_BITS), 24);
    EXPECT_EQ(integer(GL_STENCIL_BITS), 8);
    EXPECT_EQ(integer(GL_DEPTH_FUNC), GL_LEQUAL);
    EXPECT_EQ(integer(GL_SHADE_MODEL), GL_SMOOTH);
    EXPECT_EQ(integer(GL_COLOR_MATERIAL_PARAMETER), GL_DIFFUSE);
    EXPECT_EQ(integer(GL_FOG_MODE), GL_LINEAR);
    EXPECT_FLOAT_EQ(real(GL_FOG_START), 12.0f);
    EXPECT_FLOAT_EQ(real(GL_FOG_END), 40.0f);
    for (GLenum on :
         {GL_DEPTH_TEST, GL_CULL_FACE, GL_COLOR_MATERIAL, GL_TEXTURE_2D, GL_LIGHTING, GL_LIGHT0, GL_LIGHT1, GL_FOG})
        EXPECT_TRUE(glIsEnabled(on)) << on;
    for (GLenum off : {GL_BLEND, GL_ALPHA_TEST}) EXPECT_FALSE(glIsEnabled(off)) << off;

    // Four floats, since colours and positions fill all of them; cutoff and exponent write just
    // the first.
    GLfloat v[4];
    glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, v);
    EXPECT_FLOAT_EQ(v[0], 10);
    glGetLightfv(GL_LIGHT0, GL_SPOT_EXPONENT, v);
    EXPECT_FLOAT_EQ(v[0], 128);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, v);
    EXPECT_FLOAT_EQ(v[3], 0.85f);
    glGetLightfv(GL_LIGHT1, GL_AMBIENT, v);
    EXPECT_FLOAT_EQ(v[0], 0.2f);
    // GL hands the position back in eye coordinates, so 15 already includes the modelview matrix
    // in force when the light was placed.
    glGetLightfv(GL_LIGHT0, GL_POSITION, v);
    EXPECT_FLOAT_EQ(v[2], 15.0f);

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], form.fwidth);
    EXPECT_EQ(viewport[3], form.fheight);
    // Multiplying crosswise tests for 4:3 without an integer division that could hide a remainder.
    EXPECT_EQ(form.fwidth * 3, form.fheight * 4);
}

TEST_F(FormTest, WindowSizeFollowsTheTableAndTheDesktop) {
    RecordingForm form;
    plat::Point screen = plat::screenSize();
    form.SetGraphicsWindowed(7); // 1440 x 1080 is wider than the offscreen desktop
    form.norms();
    EXPECT_EQ(form.appoptions.winwidth, screen.x);
    // The height follows the reduced width at the table entry's own ratio: a desktop 1024 wide,
    // for example, would give 768.
    EXPECT_EQ(form.appoptions.winheight * 1440, screen.x * 1080);
    EXPECT_LE(form.Height(), screen.y); // checksize stepped down until it fits
}

TEST_F(FormTest, FailedFullScreenFallsBackToAWindowAndGoesOn) {
    RecordingForm form;
    form.SetGraphicsFullscreen(40); // kept from another monitor
    form.TLMOptionFromDialog(false);
    form.InitWindow(640, 480);
    EXPECT_EQ(form.glfailed, 0);
    EXPECT_FALSE(form.fullscreen);
    // The failed request is cleared from the options and index 40 is replaced by 4, so neither
    // remains in the settings.
    EXPECT_EQ(form.appoptions.wantfull, 0);
    EXPECT_EQ(form.appoptions.resindex, 4);
    EXPECT_NE(form.appstate, 3);
}
