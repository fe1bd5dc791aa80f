// Measuring and shortening texts, the hover remainder and the glyph width table.
#include "recording_form.h"
#include "talmu/glyph_widths.h"

#include <gtest/gtest.h>

namespace {

// Every byte 100 hundredths wide and no width ratio: a byte is 11.5 design units at scale 1.
class TextFit : public ::testing::Test {
protected:
    void SetUp() override {
        form.appoptions.charwidths = {};
        for (int c = 1; c <= 250; ++c) form.appoptions.charwidths[c] = 100;
        form.fratio = 1;
        form.fwidth = 807, form.fheight = 607; // window pixels are design units
        form.SetPolledMouse(-100, -100);
    }
    // The remainder bprintit gives when it only measures (textstyle 10).
    std::string remainder(const std::string& text, int clip, bool force, const std::string& mask = "") {
        std::string out = "stale";
        form.bprintit(text, 0, 1, 0, 100, 1, 10, 0, 1, clip, force, mask, out);
        return out;
    }
    RecordingForm form;
};

TEST_F(TextFit, ShortensToAWordBoundaryAndGivesTheTailOnHover) {
    struct Case {
        const char* text;
        const char* mask;
        const char* tail; // what a forced remainder shows after ">"
    } cases[] = {
        {"Hello wonderful world", "", "wonderful world"},      // cut back to the blank
        {"Hello wonderful world", "~", "ful world"},           // "~": no cut back to the blank
        {"Abcdefghijklmnopqrstuvwxyz", "", "lmnopqrstuvwxyz"}, // a long word loses at most 15
        {"Hello", "", ""},                                     // fits: nothing to show
    };
    for (const auto& c : cases) {
        const std::string want = *c.tail ? std::string(">") + c.tail : "";
        EXPECT_EQ(remainder(c.text, 100, true, c.mask), want) << c.text << " mask " << c.mask;
        EXPECT_EQ(remainder(c.text, 100, false, c.mask), "") << c.text;
    }
}

TEST_F(TextFit, MouseOverTheTextShowsTheRemainder) {
    form.SetPolledMouse(50, 105); // inside x 0..clip + 25, y 100..116
    EXPECT_EQ(remainder("Hello wonderful world", 100, false), ">wonderful world");
    EXPECT_EQ(remainder("Hello", 100, false), ">"); // over a text that fits: ">" alone
    EXPECT_EQ(remainder("Hello wonderful world", 100, false, "~"), "");
    form.SetPolledMouse(50, 130); // below the text
    EXPECT_EQ(remainder("Hello wonderful world", 100, false), "");
}

TEST_F(TextFit, MarkedBytesAndSymbolsMeasure) {
    form.appoptions.charwidths['o'] = 60;
    form.appoptions.charwidths['X'] = 140;
    EXPECT_FLOAT_EQ(form.charwidth("a\xE1"
                                   "b"),
                    form.charwidth("a")); // the pie byte counts 0
    EXPECT_FLOAT_EQ(form.charwidth("\xFC"), form.charwidth("o"));
    EXPECT_FLOAT_EQ(form.charwidth("\x98"), 2.0f); // icons: 100/70 of an "X"
}

TEST(FontIndex, CellsOfTheSpecialBytes) {
    struct Case {
        unsigned char byte;
        int cell;
    } cases[] = {{'-', 108}, {'_', 119}, {5, 0}, {'A', 33}, {0x80, 99}, {0xDF, 118}, {0xFC, 117}, {0xE9, 101}};
    for (auto c : cases) EXPECT_EQ(TTLMApplication::fontindex(c.byte), c.cell) << int(c.byte);
}

TEST(GlyphWidths, ScalingAndCorrections) {
    plat::CArray<std::int32_t, 0, 255> tripled{};
    for (int c = 1; c <= 250; ++c) tripled[c] = 100;
    TGlyphWidths w = glyphWidthsFromTripled(tripled);
    struct Case {
        unsigned char byte;
        int width;
    } cases[] = {{'W', 94}, {'w', 74},  {'a', 67},   {'A', 84}, {' ', 109}, {'5', 98},
                 {'/', 70}, {'&', 100}, {0x80, 118}, {'^', 80}, {0, 0},     {251, 0}};
    for (auto c : cases) EXPECT_EQ(w[c.byte], c.width) << int(c.byte);
}

TEST(GlyphWidths, MeasuredFromTheNamedFont) {
    TGlyphWidths w{};
    ASSERT_TRUE(measureGlyphWidths("Arial", w));
    EXPECT_GT(w['W'], w['I']);
    EXPECT_GT(w['I'], 0);
    EXPECT_LT(w['w'], w['W']); // small capitals are narrower
}

} // namespace
