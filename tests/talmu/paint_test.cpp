// What the primitives, the text painter and the dialog painter put on the offscreen context.
#include "paint_fixture.h"
#include "platform/ticks.h"

#include <cmath>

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

// Loading again without a new context: the six custom textures keep their slots, the
// framework's own textures are replaced and the old ones deleted, and automatic ids pass over
// the custom range.
TEST_F(PaintTest, ReloadingKeepsTheCustomSlotsAndDeletesWhatItReplaces) {
    const auto oldAtlas = static_cast<GLuint>(form->tielem), oldFont = static_cast<GLuint>(form->ti_fo1);
    form->LoadText(form->appoptions.folder);
    EXPECT_EQ(form->customnames.size(), 6u);
    EXPECT_EQ(form->tititel2, 1005);
    EXPECT_TRUE(form->tielem < 1001 || form->tielem > 1999);
    EXPECT_FALSE(glIsTexture(oldAtlas));
    EXPECT_FALSE(glIsTexture(oldFont));
    EXPECT_TRUE(glIsTexture(static_cast<GLuint>(form->tielem)));
    form->texcount = 999;
    const std::string atlas = "data/talmu/elem.bmp";
    EXPECT_EQ(form->ltexLoad(atlas, 0, false), 1000);
    EXPECT_EQ(form->ltexLoad(atlas, 0, false), 2000); // past 1001..1999
    EXPECT_TRUE(glIsTexture(1005));                   // the custom title is untouched
}

// Lit columns of the text's middle row, drawn white on black at scale 3.
class TextPaint : public PaintTest {
protected:
    std::vector<int> draw(const std::string& text, float x, int align, int clip = 0) {
        clear();
        std::string out;
        form->bprintit(text, 0, 3, x, 200, 1, 2, align, 1, clip, false, "", out);
        return middleRow();
    }
    std::vector<int> middleRow() {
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

// A glyph's quad starts at the middle of its advance (size x charwidth x spacing / 15 GL
// units) and its art is centred in the quad: each glyph's ink is centred there and no wider
// than the advance, so neighbours do not run into each other.
TEST_F(TextPaint, GlyphInkLiesWhereItsWidthSays) {
    const float scale = 3, x = 100, size = 1.08f * scale / 4.1f;
    const float origin = -0.635f + (x - 5 * (scale - 1)) / 639;
    const float quad = 0.1f * size * 0.8f * form->fratio;
    for (const char* glyph : {"W", "I", "o", "M", "g", "\x80", "\xDF"}) {
        draw(glyph, x, 0);
        const auto ink = litSpan();
        ASSERT_GE(ink[0], 0) << glyph;
        const float advance = size * form->charwidth(glyph) * form->appoptions.charspacing / 15;
        const int advancePixels = columnOfGL(origin + advance) - columnOfGL(origin);
        EXPECT_NEAR((ink[0] + ink[1]) / 2.0, columnOfGL(origin + advance / 2 + quad / 2), 1.5) << glyph;
        EXPECT_LE(ink[1] - ink[0], advancePixels + 1) << glyph;
    }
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

// A caption cut to its clip is drawn up to the last word that fits and "..", and in full
// length of what fits without ".." while the mouse is over it (the remainder goes to out).
TEST_F(TextPaint, ACutCaptionEndsInTwoDotsUnlessTheMouseIsOverIt) {
    const std::string text = "Hello wonderful world";
    // "Hello wo" fits exactly: c = clip + 25 for a text of 20 bytes or more, and the width
    // may exceed c - x + 5 by 8 units.
    const float x = 100;
    const int clip = static_cast<int>(std::floor(x + form->charwidth("Hello wo") * 11.5f * 3 - 8 - 30));
    form->fwidth = 807, form->fheight = 607;
    form->SetPolledMouse(-100, -100);
    EXPECT_EQ(draw(text, x, 0, clip), draw("Hello ..", x, 0));
    form->SetPolledMouse(static_cast<int>(x) + 10, 210);
    EXPECT_EQ(draw(text, x, 0, clip), draw("Hello ", x, 0));
}

// A "#" of the mask underlines the characters after its glyph: under " KARTE" with the marks
// "#####" the line starts under the K and ends under the E, not a glyph further right.
TEST_F(TextPaint, AMarkedWordIsUnderlinedFromItsFirstToItsLastGlyph) {
    const std::string text = " KARTE";
    auto drawn = [&](const std::string& mask) {
        clear();
        std::string out;
        form->bprintit(text, 0, 3, 100, 200, 1, 2, 0, 1, 0, false, mask, out);
        std::vector<std::vector<int>> rows;
        for (int row = rowOf(260); row <= rowOf(150); ++row) rows.push_back(litColumns(row));
        return rows;
    };
    const auto plain = drawn(""), underlined = drawn("#####");
    int wordLeft = 10000, wordRight = -1, lineLeft = 10000, lineRight = -1;
    for (std::size_t r = 0; r < plain.size(); ++r) {
        for (int x : plain[r]) wordLeft = std::min(wordLeft, x), wordRight = std::max(wordRight, x);
        if (!plain[r].empty()) continue; // rows of the line alone
        for (int x : underlined[r]) lineLeft = std::min(lineLeft, x), lineRight = std::max(lineRight, x);
    }
    ASSERT_GE(wordRight, 0);
    ASSERT_GE(lineRight, 0) << "no underline below the word";
    const float size = 1.08f * 3 / 4.1f;
    const float glyph = size * form->charwidth("A") * form->appoptions.charspacing / 15 * 637; // design units
    const float tolerance = 0.4f * (columnOf(100 + glyph) - columnOf(100));
    EXPECT_NEAR(lineLeft, wordLeft, tolerance);
    EXPECT_NEAR(lineRight, wordRight, tolerance);
}

// A frame such as a name plate leaves texturing off; text drawn next still shows its glyphs,
// not the glyphs' quads.
TEST_F(TextPaint, TextAfterAnUntexturedFrameShowsItsGlyphs) {
    const auto glyphs = draw("I", 100, 0);
    clear();
    glDisable(GL_TEXTURE_2D);
    std::string out;
    form->bprintit("I", 0, 3, 100, 200, 1, 2, 0, 1, 0, false, "", out);
    EXPECT_EQ(middleRow(), glyphs);
}

// Text takes the normal colour, the focus colour while the mouse is over or presses a button or
// label text (styles 1 and 2 only), the disabled colour when disabled; the "Shining" highlight
// glows in the disabled colour. Each colour is told apart by its hue at the text's brightest pixel.
TEST_F(TextPaint, EachStateAndTheShiningGlowTakeTheirColour) {
    auto& c = form->appoptions.colours;
    c[1] = {{1, 1, 1, 1}};
    c[2] = {{1, 0.5f, 0, 1}};
    c[3] = {{0, 0.6f, 1, 1}};
    form->appoptions.highlightstyle = 1;
    struct Case {
        std::uint8_t style;
        int state, colour;
    };
    const Case cases[] = {{2, 0, 1}, {2, 1, 2}, {2, 2, 2}, {2, 3, 3}, {1, 1, 2}, {0, 1, 1}, {5, 0, 3}};
    for (const Case& k : cases) {
        clear();
        std::string out;
        form->bprintit("WWW", k.state, 3, 100, 200, 1, k.style, 0, 1, 0, false, "", out);
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        std::vector<unsigned char> rgba(4 * static_cast<std::size_t>(vp[2]) * static_cast<std::size_t>(vp[3]));
        glReadPixels(0, 0, vp[2], vp[3], GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        std::size_t best = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i] + rgba[i + 1] + rgba[i + 2] > rgba[best] + rgba[best + 1] + rgba[best + 2]) best = i;
        const float top = std::max({rgba[best], rgba[best + 1], rgba[best + 2], static_cast<unsigned char>(1)});
        ASSERT_GT(top, 100) << "style " << int(k.style) << " state " << k.state;
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(rgba[best + ch] / top, c[k.colour][ch + 1], 0.15)
                << "style " << int(k.style) << " state " << k.state << " channel " << ch;
    }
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

class DialogPaint : public DialogScene {
protected:
    int dialog(int x, int y, int w, int h, int rounding, std::uint8_t framed = 0, const char* caption = "Test") {
        int d = form->CreateCustomDialog(x, y, w, h, 0, caption, framed, rounding, "", 1);
        form->ShowDialog(d);
        return d;
    }
    void paint() {
        clear();
        paintDialogs();
    }
    void SetUp() override {
        DialogScene::SetUp();
        form->appoptions.colours[5] = {{1, 1, 1, 1}};
    }
};

TEST_F(DialogPaint, HalfwayThroughAFadeTheDialogIsHalfOpaque) {
    const int d = dialog(100, 100, 300, 200, 0);
    paint();
    EXPECT_EQ(at(250, 200)[0], 0); // the first frame starts the fade at 0
    plat::advanceManualClock(175);
    paint();
    EXPECT_NEAR(at(250, 200)[0], 128, 4);
    plat::advanceManualClock(175);
    paint();
    EXPECT_EQ(at(250, 200)[0], 255);
    form->HideDialog(d); // drawn while it fades out
    paint();
    EXPECT_EQ(at(250, 200)[0], 255);
    plat::advanceManualClock(175);
    paint();
    EXPECT_NEAR(at(250, 200)[0], 128, 4);
    plat::advanceManualClock(175);
    paint();
    EXPECT_EQ(at(250, 200)[0], 0);
}

// The middle of a dialog shows its border colour in every window style (the shapes shade
// around it: the bent window from 0.8 to 1.2 of it across, the rounded frame mixes borders 1
// and 2, here equal).
TEST_F(DialogPaint, BodyShowsTheBorderColourInEveryWindowStyle) {
    for (int i = 4; i <= 7; ++i) form->appoptions.colours[i] = {{0.2f, 0.6f, 0.4f, 1}};
    for (int style : {1, 2, 3}) {
        form->appoptions.windowstyle = style;
        const int d = dialog(100, 100, 300, 200, 1);
        showFully();
        const TPixel p = atBackground(250, 200);
        EXPECT_NEAR(p[0], 51, 8) << "style " << style;
        EXPECT_NEAR(p[1], 153, 8) << "style " << style;
        EXPECT_NEAR(p[2], 102, 8) << "style " << style;
        form->DialogRecord(d).used = 0;
    }
}

// The frame box: four mitred bars from the atlas at the dialog's edges (the box is 1.008 x
// the width + 6 and 1.01 x the height), the title glow under the top edge only for a titled
// dialog, nothing inside.
TEST_F(DialogPaint, FrameBoxDrawsItsBarsAndTheTitleGlow) {
    form->appoptions.colours[5] = {{0, 0, 0, 1}};
    auto gold = [](TPixel p) { return p[0] > 90 && p[0] >= p[1] && p[1] > p[2]; };
    const int d = dialog(100, 100, 300, 200, 0, 1);
    showFully();
    const float right = 100 + 308, bottom = 100 + 202;
    struct Probe {
        float x, y;
        const char* where;
    } bars[] = {
        {250, 101.5f, "top"}, {250, bottom - 1.5f, "bottom"}, {101.5f, 200, "left"}, {right - 1.5f, 200, "right"}};
    for (const auto& b : bars) EXPECT_TRUE(gold(brightestNear(b.x, b.y))) << b.where;
    const TPixel glow = brightestNear(250, 125), inside = at(250, 200);
    EXPECT_GT(glow[0] + glow[1] + glow[2], 150);
    EXPECT_EQ(inside, (TPixel{0, 0, 0}));
    EXPECT_EQ(at(250, 90), (TPixel{0, 0, 0})); // nothing outside

    form->DialogRecord(d).used = 0;
    dialog(100, 100, 300, 200, 0, 1, "#panel");
    showFully();
    EXPECT_TRUE(gold(brightestNear(250, 101.5f)));
    const TPixel noglow = brightestNear(250, 125);
    EXPECT_LT(noglow[0] + noglow[1] + noglow[2], 30); // a panel's frame has no glow
}

// A tall bent window spans the screen from its top whatever the dialog's y, and its sides bow
// to the left at mid-height: a column just inside the dialog's left edge is outside the
// window at the top and inside at the middle, and one just outside the edge the other way.
TEST_F(DialogPaint, TallBentWindowSpansTheScreenAndBowsLeft) {
    form->appoptions.windowstyle = 3;
    dialog(200, 80, 300, 400, 1);
    showFully();
    auto lit = [&](float x, float y) {
        const TPixel p = atBackground(x, y);
        return p[0] + p[1] + p[2] > 150;
    };
    EXPECT_TRUE(lit(350, 20));  // above the dialog's y
    EXPECT_TRUE(lit(350, 590)); // down to 602
    EXPECT_FALSE(lit(350, 615));
    EXPECT_FALSE(lit(205, 30));  // top: the left edge lies 17 units right of x
    EXPECT_TRUE(lit(205, 300));  // middle: 7 units left of x
    EXPECT_FALSE(lit(180, 300)); // beyond the left rim (12 units wide)
    EXPECT_TRUE(lit(512, 30));   // top right: the right edge 17 units right of x + width
    EXPECT_FALSE(lit(512, 300)); // middle right: 7 units left of it, only the fading shadow
}

} // namespace
