/*
 * Builds small bitmap files byte by byte and checks what plat::decodeBmp and plat::encodeBmp make
 * of them. bmpOf writes the same 3 x 2 picture in the form a BmpForm asks for, and expectPixels
 * compares a decoded Picture with kPixels. One parameterised suite decodes valid forms in two
 * channel counts and both row orders; another spoils a valid 8-bit file in one way and expects a
 * refusal with a text. The last test sends pictures through encodeBmp and back.
 */
#include "platform/image_bmp.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using plat::Picture;
using plat::RowOrder;

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// The 3 x 2 picture every stored form below encodes, top row first.
const Rgba kPixels[2][3] = {{{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}},
                            {{10, 20, 30, 255}, {200, 100, 50, 64}, {255, 255, 255, 255}}};

// Appends v low byte first, the byte order of bitmap files: 40 becomes 28 00 00 00 in hex.
void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
}
void put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v));
    s.push_back(static_cast<char>(v >> 8));
}

// A bitmap of kPixels as a Windows program would store it.
struct BmpForm {
    int bits;
    bool topDown;
    // Values above 40 lengthen the header; from 56 on an alpha mask joins the three colour masks.
    std::uint32_t headerSize = 40;
    std::uint32_t compression = 0;
};

// Makes masks, palette and pixels before the header, because the header and the pixel offset
// depend on their sizes. A plain 24-bit form comes to 14 + 40 + 2 * 12 = 78 bytes.
std::string bmpOf(const BmpForm& f) {
    std::string masks;
    if (f.compression == 3) {
        put32(masks, 0x00FF0000);
        put32(masks, 0x0000FF00);
        put32(masks, 0x000000FF);
        if (f.headerSize >= 56) put32(masks, 0xFF000000);
    }
    std::string palette;
    // Each of the six pixels gets its own palette entry, in blue, green, red, zero order, so the
    // index of pixel (x, y) is y * 3 + x.
    if (f.bits == 8)
        for (const auto& row : kPixels)
            for (const Rgba& p : row) {
                palette.push_back(static_cast<char>(p[2]));
                palette.push_back(static_cast<char>(p[1]));
                palette.push_back(static_cast<char>(p[0]));
                palette.push_back(0);
            }
    const std::uint32_t extra = f.headerSize > 40 ? f.headerSize - 40 : 0;
    std::string pixels;
    for (int r = 0; r < 2; ++r) {
        int y = f.topDown ? r : 1 - r;
        // Rows are padded to a multiple of four bytes counted from here: 3 index bytes take one
        // zero, 9 bytes of 24-bit colour take three, 12 bytes of 32-bit colour none.
        std::size_t start = pixels.size();
        for (int x = 0; x < 3; ++x) {
            const Rgba& p = kPixels[y][x];
            if (f.bits == 8) {
                pixels.push_back(static_cast<char>(y * 3 + x));
                continue;
            }
            pixels.push_back(static_cast<char>(p[2]));
            pixels.push_back(static_cast<char>(p[1]));
            pixels.push_back(static_cast<char>(p[0]));
            if (f.bits == 32) pixels.push_back(static_cast<char>(p[3]));
        }
        while ((pixels.size() - start) % 4) pixels.push_back(0);
    }
    std::string header;
    put32(header, f.headerSize);
    put32(header, 3);
    put32(header, static_cast<std::uint32_t>(f.topDown ? -2 : 2));
    put16(header, 1);
    put16(header, static_cast<std::uint16_t>(f.bits));
    put32(header, f.compression);
    put32(header, static_cast<std::uint32_t>(pixels.size()));
    put32(header, 2835);
    put32(header, 2835);
    put32(header, f.bits == 8 ? 6 : 0);
    put32(header, 0);
    if (extra) { // masks inside the longer header, zero padding after them
        std::string inside = masks;
        inside.resize(extra, '\0');
        header += inside;
        // The masks now sit in the header; left here they would be written a second time and push
        // the pixel offset 16 bytes too far.
        masks.clear();
    }
    std::string file = "BM";
    // Has to follow the clearing of masks. The 8-bit form gives 14 + 40 + 24 = 78, the 32-bit form
    // with masks behind a 40-byte header 14 + 40 + 12 = 66.
    const std::uint32_t offset = static_cast<std::uint32_t>(14 + header.size() + masks.size() + palette.size());
    put32(file, offset + static_cast<std::uint32_t>(pixels.size()));
    put32(file, 0);
    put32(file, offset);
    return file + header + masks + palette + pixels;
}

// Picture::at is asked for coordinates counted from the top, so one check serves both row orders.
// Without kept alpha a fourth channel has to be 255, even though the 32-bit files do store the
// alpha byte of kPixels.
void expectPixels(const Picture& p, bool alphaKept) {
    ASSERT_EQ(p.width, 3);
    ASSERT_EQ(p.height, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const std::uint8_t* got = p.at(x, y);
            for (int c = 0; c < 3; ++c) EXPECT_EQ(got[c], kPixels[y][x][c]) << x << "," << y << " channel " << c;
            if (p.channels == 4) {
                EXPECT_EQ(got[3], alphaKept ? kPixels[y][x][3] : 255) << x << "," << y;
            }
        }
}

} // namespace

struct StoredForm {
    const char* name;
    BmpForm form;
    bool alphaKept;
    // GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const StoredForm& s, std::ostream* os) { *os << s.name; }
};

class BmpForms : public ::testing::TestWithParam<StoredForm> {};

TEST_P(BmpForms, ReadInEveryChannelCountAndRowOrder) {
    const StoredForm& s = GetParam();
    const std::string file = bmpOf(s.form);
    for (int channels : {3, 4})
        for (RowOrder order : {RowOrder::TopDown, RowOrder::BottomUp}) {
            std::string error;
            auto p = plat::decodeBmp(file, channels, order, error);
            ASSERT_TRUE(p) << error;
            EXPECT_EQ(p->channels, channels);
            EXPECT_EQ(p->rows, order);
            expectPixels(*p, s.alphaKept);
        }
}

// The names become part of the test names, where GoogleTest takes letters, digits and underscores
// and needs each to be unique.
INSTANTIATE_TEST_SUITE_P(Bmp, BmpForms,
                         ::testing::Values(StoredForm{"bits8_bottomUp", {8, false}, false},
                                           StoredForm{"bits8_topDown", {8, true}, false},
                                           StoredForm{"bits24_bottomUp", {24, false}, false},
                                           StoredForm{"bits24_topDown", {24, true}, false},
                                           StoredForm{"bits32_plain", {32, false}, false},
                                           StoredForm{"bits32_masks", {32, true, 40, 3}, false},
                                           StoredForm{"bits32_v5_alphaMask", {32, false, 124, 3}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Bmp, BottomUpRowsAreStoredLastRowFirst) {
    std::string error;
    auto p = plat::decodeBmp(bmpOf({24, true}), 3, RowOrder::BottomUp, error);
    ASSERT_TRUE(p) << error;
    // The first stored row is the picture's bottom row: (10, 20, 30) first.
    EXPECT_EQ(p->bytes[0], 10);
    EXPECT_EQ(p->bytes[9], 255); // second stored row starts with the top row's red
}

struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
    friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
};

class DamagedBmp : public ::testing::TestWithParam<Damage> {};

// The starting file is 86 bytes long: 78 up to the pixels and two padded rows of 4. Even
// pixelsCut, which drops just a padding byte at the end, has to be refused.
TEST_P(DamagedBmp, IsRefusedWithAReason) {
    std::string file = bmpOf({8, false});
    GetParam().apply(file);
    std::string error;
    EXPECT_FALSE(plat::decodeBmp(file, 3, RowOrder::TopDown, error));
    EXPECT_FALSE(error.empty());
}

namespace {
void set32(std::string& f, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = static_cast<char>(v >> (8 * i));
}
} // namespace

// Offsets count from the file start, with the info header at 14: width 18, height 22, planes 26,
// bits 28, compression 30, colours used 46. The huge height makes width times height overflow 32
// bits, and 0x80000000 is the one negative height without a positive int counterpart. With 2
// colours declared, the pixel indices 2 to 5 point outside the table.
INSTANTIATE_TEST_SUITE_P(
    Bmp, DamagedBmp,
    ::testing::Values(Damage{"empty", [](std::string& f) { f.clear(); }},
                      Damage{"onlyMagic", [](std::string& f) { f.resize(2); }},
                      Damage{"notABitmap", [](std::string& f) { f[0] = 'P'; }},
                      Damage{"headerCut", [](std::string& f) { f.resize(30); }},
                      Damage{"paletteCut", [](std::string& f) { f.resize(14 + 40 + 10); }},
                      Damage{"pixelsCut", [](std::string& f) { f.pop_back(); }},
                      Damage{"pixelsBeyondTheEnd", [](std::string& f) { set32(f, 10, 0xFFFFFFF0u); }},
                      Damage{"zeroWidth", [](std::string& f) { set32(f, 18, 0); }},
                      Damage{"negativeWidth", [](std::string& f) { set32(f, 18, static_cast<std::uint32_t>(-3)); }},
                      Damage{"hugeHeight", [](std::string& f) { set32(f, 22, 0x7FFFFFFF); }},
                      Damage{"smallestHeight", [](std::string& f) { set32(f, 22, 0x80000000u); }},
                      Damage{"sixteenBits", [](std::string& f) { f[28] = 16; }},
                      Damage{"runLengthCoded", [](std::string& f) { set32(f, 30, 1); }},
                      Damage{"tooLongColourTable", [](std::string& f) { set32(f, 46, 1000); }},
                      Damage{"indexOutsideColourTable", [](std::string& f) { set32(f, 46, 2); }},
                      Damage{"unknownHeaderKind", [](std::string& f) { set32(f, 14, 64); }},
                      Damage{"twoPlanes", [](std::string& f) { f[26] = 2; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bmp, WriterRoundTripsColourAndGreyPictures) {
    Picture colour(5, 3, 3); // 15-byte rows need padding
    for (std::size_t i = 0; i < colour.bytes.size(); ++i) colour.bytes[i] = static_cast<std::uint8_t>(i * 17);
    std::string error;
    auto back = plat::decodeBmp(plat::encodeBmp(colour), 3, RowOrder::TopDown, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->bytes, colour.bytes);

    // Bottom-up on both sides, so the bytes can be compared in storage order without turning rows
    // over.
    Picture grey(3, 2, 1, RowOrder::BottomUp);
    for (std::size_t i = 0; i < grey.bytes.size(); ++i) grey.bytes[i] = static_cast<std::uint8_t>(40 * i + 5);
    const std::string file = plat::encodeBmp(grey);
    EXPECT_EQ(file[28], 8);
    auto g = plat::decodeBmp(file, 4, RowOrder::BottomUp, error);
    ASSERT_TRUE(g) << error;
    for (int i = 0; i < 6; ++i) {
        const std::uint8_t* p = g->bytes.data() + 4 * i;
        EXPECT_EQ(p[0], grey.bytes[i]);
        EXPECT_EQ(p[2], grey.bytes[i]); // blue carries the grey: the alpha of an alpha picture
        EXPECT_EQ(p[3], 255);
    }
}
