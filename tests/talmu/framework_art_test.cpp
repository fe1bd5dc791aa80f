// The generated framework pictures: every file loads as the framework loads it, and every
// glyph cell and atlas part the painters sample holds art that lies inside its picture.
#include "talmu/texture.h"
#include "talmu/texture_cells.h"

#include "platform/files.h"
#include "platform/image_bmp.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const std::string kFolder = std::string(KESTROVA_DATA_DIR) + "/talmu/";

// A picture with its alpha picture, sampled by texture coordinates.
struct Sheet {
    plat::Picture colour, alpha;

    explicit Sheet(const std::string& name) {
        colour = read(name + ".bmp");
        alpha = read(name + "a.bmp");
    }
    static plat::Picture read(const std::string& file) {
        std::string error;
        auto bytes = plat::readFile(kFolder + file);
        auto p = bytes ? plat::decodeBmp(*bytes, 3, plat::RowOrder::TopDown, error) : std::nullopt;
        EXPECT_TRUE(p) << file << ": " << error;
        return p.value_or(plat::Picture(1, 1, 3));
    }

    // Statistics of the alpha over the pixels whose centres lie in a rectangle. t wraps as the
    // texture repeats: a rectangle reaching past an edge continues at the other.
    struct Coverage {
        double mean = 0, max = 0, min = 1, border = 0; // border: the most on the outermost pixels
        double leftColumn = 0, rightColumn = 0;        // the most on the outermost columns
        int pixels = 0;
    };
    Coverage coverage(TTexRect r) const {
        const int w = alpha.width, h = alpha.height;
        const int x0 = static_cast<int>(std::ceil(r.s0 * w - 0.5)), x1 = static_cast<int>(std::floor(r.s1 * w - 0.5));
        const int y0 = static_cast<int>(std::ceil((1 - r.t1) * h - 0.5)),
                  y1 = static_cast<int>(std::floor((1 - r.t0) * h - 0.5));
        Coverage c;
        double sum = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double a = alpha.at(x, (y % h + h) % h)[2] / 255.0;
                sum += a;
                c.max = std::max(c.max, a);
                c.min = std::min(c.min, a);
                if (x == x0 || x == x1 || y == y0 || y == y1) c.border = std::max(c.border, a);
                if (x == x0) c.leftColumn = std::max(c.leftColumn, a);
                if (x == x1) c.rightColumn = std::max(c.rightColumn, a);
                ++c.pixels;
            }
        c.mean = c.pixels ? sum / c.pixels : 0;
        return c;
    }
};

// The rectangle samples real pixels of the picture: s within it, t less than one period.
bool insidePicture(TTexRect r) { return r.s0 >= 0 && r.s1 <= 1 && r.s0 < r.s1 && r.t0 < r.t1 && r.t1 - r.t0 < 1; }

constexpr unsigned char kUnderline = '_';

// Every byte the game's texts print: printable ASCII, the symbols, the letters with marks.
std::vector<unsigned char> printedBytes() {
    std::vector<unsigned char> bytes;
    for (int b = 33; b <= 127; ++b) bytes.push_back(static_cast<unsigned char>(b));
    for (int b : {0x80, 0x82, 0x84, 0x86, 0x89, 0x8A, 0x8B, 0x8D, 0x8E, 0x8F, 0xA2, 0xC4, 0xD6, 0xDC, 0xDF, 0xE4, 0xE9,
                  0xF6, 0xFC})
        bytes.push_back(static_cast<unsigned char>(b));
    for (int b = 0x98; b <= 0x9F; ++b) bytes.push_back(static_cast<unsigned char>(b)); // the suits
    return bytes;
}

} // namespace

struct FrameworkPicture {
    const char* name;
    bool alphaForced; // loaded with alpha forced (the font)
    bool hasAlphaPicture;
    friend void PrintTo(const FrameworkPicture& p, std::ostream* os) { *os << p.name; }
};

class FrameworkPictures : public ::testing::TestWithParam<FrameworkPicture> {};

TEST_P(FrameworkPictures, LoadAsTheFrameworkLoadsThem) {
    const FrameworkPicture& p = GetParam();
    const std::string file = kFolder + p.name;
    ASSERT_TRUE(plat::fileExists(file)) << file;
    EXPECT_EQ(plat::fileExists(alphaPictureName(file)), p.hasAlphaPicture);
    // A texture has alpha when its alpha picture exists or alpha is forced.
    const TTexture t(1, p.hasAlphaPicture || p.alphaForced, file);
    EXPECT_GT(t.width, 0);
    EXPECT_GT(t.height, 0);
    EXPECT_EQ(t.rgba.empty(), !(p.hasAlphaPicture || p.alphaForced));
}

INSTANTIATE_TEST_SUITE_P(
    Talmu, FrameworkPictures,
    ::testing::Values(FrameworkPicture{"load0.jpg", false, false}, FrameworkPicture{"load1.jpg", false, false},
                      FrameworkPicture{"back.bmp", false, false}, FrameworkPicture{"titel.bmp", false, true},
                      FrameworkPicture{"titel2.bmp", false, true}, FrameworkPicture{"elem.bmp", false, true},
                      FrameworkPicture{"font.bmp", true, true}, FrameworkPicture{"fonth.bmp", false, true},
                      FrameworkPicture{"detail.bmp", false, true}, FrameworkPicture{"border.bmp", false, false}),
    [](const auto& info) {
        std::string n = info.param.name;
        n.erase(n.find('.'));
        return n;
    });

class GlyphSheets : public ::testing::TestWithParam<const char*> {};

TEST_P(GlyphSheets, EveryPrintedByteHasWholeArtInsideItsCell) {
    const Sheet sheet(GetParam());
    for (unsigned char b : printedBytes()) {
        const TTexRect r = fontCellRect(fontCell(b));
        ASSERT_TRUE(insidePicture(r)) << "byte " << int(b);
        const Sheet::Coverage c = sheet.coverage(r);
        EXPECT_GT(c.max, 0.6) << "byte " << int(b) << " has no art";
        if (b != kUnderline) EXPECT_LT(c.border, 0.05) << "byte " << int(b) << " is cut by its cell's edge";
    }
}

// The underline is stretched under a word from the quad's start to its end: its bar reaches
// both sides of its cell, or the line would start and end inside the word.
TEST_P(GlyphSheets, TheUnderlineSpansItsCell) {
    const Sheet::Coverage c = Sheet(GetParam()).coverage(fontCellRect(fontCell(kUnderline)));
    EXPECT_GT(c.leftColumn, 0.6);
    EXPECT_GT(c.rightColumn, 0.6);
}

INSTANTIATE_TEST_SUITE_P(Talmu, GlyphSheets, ::testing::Values("font", "fonth"));

TEST(ElementAtlas, EveryPaintedCellHoldsArtClearOfItsEdges) {
    const Sheet atlas("elem");
    for (int cell : kPaintedAtlasCells) {
        const TTexRect r = atlasCellRect(cell);
        ASSERT_TRUE(insidePicture(r)) << "cell " << cell;
        const Sheet::Coverage c = atlas.coverage(r);
        EXPECT_GT(c.mean, 0.35) << "cell " << cell << " is (nearly) empty";
        // Also clear: the sliver past the cell's top that the quad's top edge samples.
        EXPECT_LT(c.border, 0.05) << "cell " << cell << " is cut by the chamfered quad's edge";
    }
}

TEST(ElementAtlas, BarsAndFramePartsAreFilled) {
    const Sheet atlas("elem");
    for (const TTexRect& bar : {kEditBarRect, kScrollBarRect}) {
        ASSERT_TRUE(insidePicture(bar));
        EXPECT_GT(atlas.coverage(bar).mean, 0.6);
    }
    for (const double* uv : {kFrameBarTop, kFrameBarBottom, kFrameBarLeft, kFrameBarRight}) {
        const TTexRect r = shadeBarRect(uv[0], uv[1]);
        ASSERT_TRUE(insidePicture(r));
        EXPECT_GT(atlas.coverage(r).min, 0.95) << uv[0] << "," << uv[1];
    }
    // The title glow is clear along its top edge and strongest at the middle of its bottom.
    const TTexRect g = shadeBarRect(-1, -1);
    ASSERT_TRUE(insidePicture(g));
    const double dt = 0.01, mid = (g.s0 + g.s1) / 2;
    const auto top = atlas.coverage({g.s0, g.t1 - dt, g.s1, g.t1});
    const auto bottomMiddle = atlas.coverage({mid - 0.01, g.t0, mid + 0.01, g.t0 + dt});
    const auto bottomEdge = atlas.coverage({g.s0, g.t0, g.s0 + 0.01, g.t0 + dt});
    EXPECT_LT(top.max, 0.05);
    EXPECT_GT(bottomMiddle.mean, 0.8);
    EXPECT_LT(bottomEdge.mean, bottomMiddle.mean);
}

TEST(DetailStrip, EachOfTheSixLevelsShowsMoreThanTheOneBefore) {
    const Sheet strip("detail");
    double before = 0;
    for (int level = 1; level <= 6; ++level) {
        const TTexRect segment{(level - 1) / 6.0, 0, level / 6.0, 1};
        double lit = 0;
        const auto c = strip.coverage(segment);
        ASSERT_GT(c.max, 0.9) << level;
        EXPECT_LT(c.border, 0.05) << level; // nothing bleeds into the neighbouring level
        const int x0 = static_cast<int>(segment.s0 * strip.colour.width),
                  x1 = static_cast<int>(segment.s1 * strip.colour.width);
        for (int y = 0; y < strip.colour.height; ++y)
            for (int x = x0; x < x1; ++x) lit += strip.colour.at(x, y)[0] * (strip.alpha.at(x, y)[2] / 255.0);
        EXPECT_GT(lit, before) << level;
        before = lit;
    }
}
