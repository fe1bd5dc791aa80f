// What the primitives, the text painter and the dialog painter put on the offscreen context.
#include "paint_fixture.h"
#include "platform/ticks.h"

#include <cstdlib>
#include <thread>

namespace {

TEST_F(PaintTest, LoadingBarShowsTheLeftPartOfTheFullPicture) {
    auto barAt = [&](int percent, float x) {
        clear();
        form->SetPos(percent, false);
        return at(x, 565);
    };
    EXPECT_EQ(barAt(50, 300), barAt(150, 300)); // filled in both
    EXPECT_EQ(barAt(50, 500), barAt(0, 500));   // empty in both
    EXPECT_NE(barAt(0, 300), barAt(150, 300));
    form->SetPos(150, false);
    EXPECT_EQ(form->loadpos, 100);
    EXPECT_EQ(form->tiload0, 1001); // the custom textures, in registration order
    EXPECT_EQ(form->tidetail, 1006);
}

TEST_F(PaintTest, ReloadingKeepsTheCustomSlots) {
    form->LoadText(form->appoptions.folder);
    EXPECT_EQ(form->customnames.size(), 6u);
    EXPECT_EQ(form->tititel2, 1005);
    EXPECT_TRUE(form->tielem < 1001 || form->tielem > 1999);
}

// Lit columns of the text's middle row, drawn white on black at scale 3.
class TextPaint : public PaintTest {
protected:
    std::vector<int> draw(const std::string& text, float x, int align) {
        clear();
        std::string out;
        form->bprintit(text, 0, 3, x, 200, 1, 2, align, 1, 0, false, "", out);
        const float size = 1.08f * 3 / 4.1f;
        return litColumns(rowOf(200 + 20) + static_cast<int>(0.05f * size / (1 / 637.0f) * 0.8f / 2));
    }
};

TEST_F(TextPaint, GlyphsAdvanceByTheirMeasuredWidth) {
    auto one = draw("I", 100, 0), two = draw("II", 100, 0);
    ASSERT_FALSE(one.empty());
    ASSERT_GT(two.back(), one.back());
    const float size = 1.08f * 3 / 4.1f;
    const float advance = size * form->charwidth("I") * form->appoptions.charspacing / 15 * 637; // design units
    const float pixels = columnOf(100 + advance) - columnOf(100);
    EXPECT_NEAR(two.back() - one.back(), pixels, 1.5);
}

TEST_F(TextPaint, AlignmentPlacesTheTextAroundX) {
    auto mean = [](const std::vector<int>& v) {
        double s = 0;
        for (int x : v) s += x;
        return v.empty() ? -1 : s / v.size();
    };
    const int x = columnOf(400);
    auto left = draw("WWW", 400, 0), centred = draw("WWW", 400, 1), right = draw("WWW", 400, 2);
    ASSERT_FALSE(left.empty());
    EXPECT_GE(left.front(), x - 2);
    EXPECT_LE(right.back(), x + 2);
    EXPECT_NEAR(mean(centred), x, 6);
}

TEST_F(TextPaint, HashHidesTheRestAndARemainderIsNeverDrawn) {
    EXPECT_EQ(draw("AB#CD", 100, 0), draw("AB", 100, 0));
    EXPECT_TRUE(draw(">tail", 100, 0).empty());
    EXPECT_FALSE(draw("AB", 100, 0).empty());
}

TEST_F(TextPaint, PieByteFillsItsFraction) {
    auto pie = [&](unsigned char value) { return draw(std::string("\xE1") + static_cast<char>(value), 100, 0); };
    // The faint disc is below the probe's threshold.
    EXPECT_TRUE(pie(100).empty());
    EXPECT_FALSE(pie(150).empty());
    EXPECT_GE(pie(200).size(), pie(150).size());
}

class DialogPaint : public PaintTest {
protected:
    int dialog(int x, int y, int w, int h, int rounding, std::uint8_t framed = 0) {
        int d = form->CreateCustomDialog(x, y, w, h, 0, "Test", framed, rounding, "", 1);
        form->ShowDialog(d);
        return d;
    }
    void paint() {
        clear();
        form->DialogBlendCheck();
        form->PaintDialogs();
    }
    void SetUp() override {
        PaintTest::SetUp();
        plat::useManualClock(50000);
        // Hide the framework's own dialogs: only the test's dialog is drawn.
        for (int i = 1; i <= form->diags.count; ++i) form->DialogRecord(i).visible = 0;
        form->isWindow = false;
        form->appoptions.colours[5] = {{1, 1, 1, 1}};
    }
    void TearDown() override {
        plat::useRealClock();
        PaintTest::TearDown();
    }
};

TEST_F(DialogPaint, HalfwayThroughAFadeTheDialogIsHalfOpaque) {
    dialog(100, 100, 300, 200, 0);
    paint();
    EXPECT_EQ(at(250, 200)[0], 0); // the first frame starts the fade at 0
    plat::advanceManualClock(175);
    paint();
    EXPECT_NEAR(at(250, 200)[0], 128, 4);
    plat::advanceManualClock(175);
    paint();
    EXPECT_EQ(at(250, 200)[0], 255);
}

// Dialogs 6 and 7 in the three window styles, shown on screen when KESTROVA_SHOWCASE_HOLD
// gives milliseconds to keep the window up (for a screenshot under xvfb-run).
TEST_F(PaintTest, Showcase) {
    const char* hold = std::getenv("KESTROVA_SHOWCASE_HOLD");
    form->appoptions.debugflags[17] = 0;
    form->appoptions.colours[1] = {{1, 1, 1, 1}};
    form->appoptions.colours[4] = {{0.1f, 0.35f, 0.2f, 0.9f}};
    form->appoptions.colours[5] = {{0.05f, 0.25f, 0.12f, 0.85f}};
    form->appoptions.colours[6] = {{0.02f, 0.15f, 0.08f, 0.9f}};
    form->appoptions.colours[7] = {{0.6f, 0.5f, 0.2f, 0.9f}};
    form->appoptions.windowstyle = std::getenv("KESTROVA_SHOWCASE_STYLE") ? std::atoi(std::getenv("KESTROVA_SHOWCASE_STYLE")) : 2;
    form->ShowDialog(form->appoptions.di_tlmgrafik);
    for (int frame = 0; frame < 40; ++frame) {
        clear();
        form->SetPos(100, false);
        form->DialogBlendCheck();
        form->PaintDialogs();
        std::string out;
        form->bprintit("Kestrova \x80 100 \xE1\x96 Pik\x98", 0, 1.5f, 60, 560, 1, 5, 0, 1, 0, false, "", out);
        form->ShowDisplay();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (hold) std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(hold)));
}

} // namespace
