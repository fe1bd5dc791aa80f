// The framework dialogs' buttons that act on the window and its context: the move button driven
// through the main loop by the cursor, the graphics dialog's apply button and the settings
// dialog's "Aktualisieren". Under xvfb-run with SDL_VIDEODRIVER=x11 the window is a real one.
#include "paint_fixture.h"
#include "real_pointer.h"

#include "platform/display.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

class FrameworkWindow : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        form->appoptions.debugflags[dsFastMode] = 0; // every frame is painted and shown
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) form->Mainloop(0);
    }
    // The cursor on the screen over a point of the design space.
    void cursorAt(float x, float y) {
        plat::injectMousePosition(form->Left() + static_cast<int>(x / 807 * form->fwidth),
                                  form->Top() + static_cast<int>(y / 607 * form->fheight));
    }
    void post(plat::MessageKind kind) {
        plat::postMessage(plat::mouseButtonAtPointer(kind == plat::MessageKind::MouseDown));
    }
};

TEST_F(FrameworkWindow, MoveButtonDragsTheWindowWithTheCursor) {
    const TTLMOptions& o = form->appoptions;
    form->SetBounds(100, 80, form->Width(), form->Height());
    const TTLMElement& move = form->ElementRecord(o.di_fps, o.i_f_move);
    const float x = move.x + move.width / 2.0f, y = move.y + move.height / 2.0f;
    cursorAt(x, y);
    frames(3);
    ASSERT_EQ(move.mousestate, 1);
    const plat::Rect before = plat::windowRect();
    post(plat::MessageKind::MouseDown);
    frames(2);
    plat::injectMousePosition(before.left + static_cast<int>(x / 807 * form->fwidth) + 60,
                              before.top + static_cast<int>(y / 607 * form->fheight) + 40);
    frames(3);
    post(plat::MessageKind::MouseUp);
    frames(2);
    const plat::Rect after = plat::windowRect();
    std::printf("window moved from (%d, %d) to (%d, %d)\n", before.left, before.top, after.left, after.top);
    EXPECT_EQ(form->Left(), 160);
    EXPECT_EQ(form->Top(), 120);
    EXPECT_EQ(after.left, 160);
    EXPECT_EQ(after.top, 120);
    EXPECT_EQ(form->GetCaption(o.di_tlmopt, o.i_o_left), "160"); // the release clicked it
    EXPECT_EQ(move.mousestate, 1);
}

// A changed texture detail is applied by re-creating the window at its size and loading the
// framework's textures again; the game hears of it as a mode change.
TEST_F(FrameworkWindow, ApplyingAChangedTextureDetailReloadsTheTextures) {
    const TTLMOptions& o = form->appoptions;
    const int g = o.di_tlmgrafik;
    form->call_tlmgrafik();
    form->Coords(0, 0, false);
    const TTLMElement& list = form->ElementRecord(g, o.i_g_texdetail);
    form->CreateClickEvent(g, list.children[1]); // "Right": from "Standard" to "Hohes Detail"
    form->Coords(0, 0, false);                   // the dialog is read at every mouse call
    ASSERT_TRUE(form->isEnabled(g, o.i_g_apply));
    const int before = form->tielem;
    form->calls.clear();
    form->CreateClickEvent(g, o.i_g_apply);
    EXPECT_EQ(form->count(hkModeApplied, hkModeApplied), 1);
    EXPECT_EQ(form->count(hkOptionsApplied, hkOptionsApplied), 0);
    EXPECT_NE(form->tielem, before);
    EXPECT_EQ(form->appoptions.texdetail, 3);
    EXPECT_EQ(form->appoptions.displaysigapplied, form->appoptions.displaysig);
    form->Coords(0, 0, false);
    EXPECT_FALSE(form->isEnabled(g, o.i_g_apply)); // nothing left to apply
    frames(2);                                     // and the new textures draw
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// With the textures of the chosen detail already loaded, a new window size alone keeps them:
// the window takes the table's size and the game hears of changed options, not a new mode.
TEST_F(FrameworkWindow, ApplyingOnlyAWindowSizeKeepsTheTextures) {
    const TTLMOptions& o = form->appoptions;
    const int g = o.di_tlmgrafik;
    form->call_tlmgrafik();
    form->Coords(0, 0, false);
    ASSERT_EQ(o.displaymodeapplied, o.displaymode);
    form->CreateClickEvent(g, form->ElementRecord(g, o.i_g_lbres).children[0]); // one size smaller
    form->Coords(0, 0, false);
    ASSERT_TRUE(form->isEnabled(g, o.i_g_apply));
    const int before = form->tielem;
    form->calls.clear();
    form->CreateClickEvent(g, o.i_g_apply);
    EXPECT_EQ(form->count(hkOptionsApplied, hkOptionsApplied), 1);
    EXPECT_EQ(form->count(hkModeApplied, hkModeApplied), 0);
    EXPECT_EQ(form->tielem, before);
    EXPECT_EQ(o.winheight, form->resolutions[o.resindex].height);
}

// "Aktualisieren" writes both option files; with a changed display it also sets the context up
// again and reloads the textures.
TEST_F(FrameworkWindow, AktualisierenSavesTheOptionsAndRenewsAChangedDisplay) {
    const TTLMOptions& o = form->appoptions;
    const int s = o.di_tlmopt, g = o.di_tlmgrafik;
    form->CallDialog(s);
    form->CreateClickEvent(s, o.i_o_aktualisieren);
    EXPECT_TRUE(plat::fileExists("tlmopt.dco"));
    EXPECT_TRUE(plat::fileExists("tlmgraph.dco"));
    const int before = form->tielem;
    form->CreateClickEvent(s, o.i_o_aktualisieren); // nothing changed: the textures stay
    EXPECT_EQ(form->tielem, before);

    form->CreateClickEvent(g, form->ElementRecord(g, o.i_g_texdetail).children[0]); // "Left"
    form->Coords(0, 0, false);
    form->CreateClickEvent(s, o.i_o_aktualisieren);
    EXPECT_NE(form->tielem, before);
    EXPECT_NE(plat::readFile("tlmgraph.dco").value_or("").find(">|"), std::string::npos);
    frames(2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The real pointer, moved through the X test extension as remote desktops and automation move it,
// read by the main loop's poll: hover and a click reach the button under it. Needs a real X11
// window and xdotool (tests/e2e/real_pointer.sh runs it under xvfb-run); skipped elsewhere.
class RealPointer : public FrameworkWindow {
protected:
    void SetUp() override {
        if (const std::string missing = realPointerMissing(); !missing.empty()) GTEST_SKIP() << missing;
        plat::setHeadless(false); // the poll reads the real pointer, not an injected one
        FrameworkWindow::SetUp();
    }
    void TearDown() override {
        FrameworkWindow::TearDown();
        plat::setHeadless(true);
    }
    void xdotool(const std::vector<std::string>& args) { ASSERT_EQ(plat::runProgram("xdotool", args), 0); }
    void pointAt(int g, int e) { ASSERT_TRUE(pointAtElement(*form, g, e)); }
};

TEST_F(RealPointer, HoverAndAClickReachTheButtonUnderIt) {
    const TTLMOptions& o = form->appoptions;
    const TTLMElement& grafik = form->ElementRecord(o.di_tlmopt, o.i_o_grafik);
    ASSERT_FALSE(form->DialogRecord(o.di_tlmgrafik).visible);
    pointAt(o.di_tlmopt, o.i_o_zurueck);
    frames(3);
    EXPECT_EQ(grafik.mousestate, 0);
    pointAt(o.di_tlmopt, o.i_o_grafik);
    frames(3);
    EXPECT_EQ(grafik.mousestate, 1);
    xdotool({"click", "1"});
    // The X server delivers the button events on its own time: a few frames at most.
    for (int i = 0; i < 50 && !form->DialogRecord(o.di_tlmgrafik).visible; ++i) frames(1);
    EXPECT_TRUE(form->DialogRecord(o.di_tlmgrafik).visible); // "Grafikoptionen" opened its dialog
}

// A move and a press in one xdotool command, no frame between: the press acts on the button it
// is made on, not on the one the last frame saw hovered ("Zurück" would close the settings).
TEST_F(RealPointer, AMoveAndAPressAtOnceReachTheButtonMovedTo) {
    const TTLMOptions& o = form->appoptions;
    pointAt(o.di_tlmopt, o.i_o_zurueck);
    frames(3);
    ASSERT_EQ(form->ElementRecord(o.di_tlmopt, o.i_o_zurueck).mousestate, 1);
    const plat::Point grafik = elementOnScreen(*form, o.di_tlmopt, o.i_o_grafik);
    xdotool({"mousemove", std::to_string(grafik.x), std::to_string(grafik.y), "click", "1"});
    for (int i = 0; i < 50 && !form->DialogRecord(o.di_tlmgrafik).visible; ++i) frames(1);
    EXPECT_TRUE(form->DialogRecord(o.di_tlmgrafik).visible) << "\"Grafikoptionen\" opened its dialog";
    EXPECT_EQ(form->count(o.di_tlmopt, o.i_o_zurueck), 0) << "\"Zurück\" was not clicked";
}

// Boxes answered the way a quick hand answers them: the pointer rests elsewhere when a box
// opens (on "Zurück" behind the first, on the last box's button behind the next), then one
// xdotool command moves onto its button and clicks. Each box takes exactly one answer.
TEST_F(RealPointer, AMoveAndAPressAtOnceAnswerEachMessageBoxOnce) {
    const TTLMOptions& o = form->appoptions;
    const int box = form->diMsgBox;
    form->boxanswer = nullptr; // the boxes wait for the pointer
    form->CreateMessageBoxButtons();
    pointAt(o.di_tlmopt, o.i_o_zurueck);
    frames(3);
    int button = form->bMsgBox, boxFrames = 0;
    form->on[hkFrame] = [&](int parameter) {
        if (parameter != 0) return;
        if (++boxFrames > 100) form->dowait = false; // a box no click reached gives up, answered 0
        if (boxFrames != 3) return;                  // a few frames of the box with the pointer elsewhere
        const plat::Point p = elementOnScreen(*form, box, button);
        xdotool({"mousemove", std::to_string(p.x), std::to_string(p.y), "click", "1"});
    };
    std::vector<int> answers;
    answers.push_back(form->msgbox("Der Pot geht an Anna.", "", 0));
    boxFrames = 0;
    button = form->bMsgBoxYes;
    answers.push_back(form->msgbox("Wirklich leeren?", "", 4));
    boxFrames = 0;
    button = form->bMsgBox;
    answers.push_back(form->msgbox("geleert", "", 0));
    form->on.erase(hkFrame);
    frames(5);
    EXPECT_EQ(answers, (std::vector<int>{1, 6, 1}));
    EXPECT_EQ(form->count(box, form->bMsgBox), 2);
    EXPECT_EQ(form->count(box, form->bMsgBoxYes), 1);
    EXPECT_EQ(form->count(box, form->bMsgBoxNo), 0);
    EXPECT_EQ(form->count(o.di_tlmopt, o.i_o_zurueck), 0) << "\"Zurück\" was not clicked";
}

} // namespace
