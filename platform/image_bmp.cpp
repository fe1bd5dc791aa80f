/*
 * Turns BMP bytes into a Picture and a Picture back into BMP bytes. Decoding has two stages:
 * readLayout checks the headers and works out where masks, palette and rows lie, then decodeBmp
 * walks the pixels by that Layout, with palette indexes as the one thing left to check. Failures
 * leave a message in the caller's error string and yield no picture. Encoding writes a 40-byte
 * header and bottom-up rows, with 8 bits per pixel for grey pictures and 24 for others.
 */
#include "platform/image_bmp.h"

#include <bit>
#include <cstdint>

namespace plat {

namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeader = 40;
constexpr std::uint32_t kPlainRgb = 0, kBitFields = 3, kAlphaBitFields = 6;

// Reads the low byte first. Going through unsigned char keeps bytes from 0x80 up from spreading
// their sign into the higher bits. The caller must have checked that four bytes from at lie within
// b.
std::uint32_t u32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t u16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// One channel of a 32-bit pixel under its bit mask, scaled to 0..255; fallback when no mask.
struct Channel {
    std::uint32_t mask = 0;
    std::uint8_t fallback = 0;
    // The masked bits are moved down and stretched to the full range: mask 0x7C00 has 5 bits from
    // bit 10, so pixel 0x4000 gives 16, and 16 * 255 / 31 = 131.
    std::uint8_t of(std::uint32_t pixel) const {
        if (mask == 0) return fallback;
        int shift = std::countr_zero(mask);
        std::uint64_t top = (std::uint64_t{1} << std::popcount(mask)) - 1;
        return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / top);
    }
};

// Filled by readLayout. Width and height are 64-bit so that width * bits and the negated height
// cannot overflow. The default masks suit plain 32-bit pixels, which have no alpha mask and so
// come out opaque.
struct Layout {
    std::int64_t width = 0, height = 0; // height as stored: negative for top-down rows
    int bits = 0;
    std::size_t pixelsAt = 0, stride = 0;
    std::size_t paletteAt = 0, paletteCount = 0;
    Channel red{0x00FF0000}, green{0x0000FF00}, blue{0x000000FF}, alpha{0, 255};
};

bool fail(std::string& error, const char* why) {
    error = why;
    return false;
}

// Keeps the default masks for a plain 40-byte header. With a longer header and plain RGB the
// colour masks are ignored and just the alpha mask is taken, from headers of 56 bytes up. The
// masks start at byte 54 in either case.
bool readMasks(std::string_view f, std::uint32_t headerSize, std::uint32_t compression, Layout& l, std::string& error) {
    if (headerSize == kInfoHeader && compression == kPlainRgb) return true;
    std::size_t at = kFileHeader + kInfoHeader; // masks follow a 40-byte header, or lie inside a longer one
    std::size_t count = headerSize >= 56 || compression == kAlphaBitFields ? 4 : 3;
    if (at + 4 * count > f.size()) return fail(error, "the bitmap ends inside its colour masks");
    if (compression != kPlainRgb) {
        l.red.mask = u32(f, at);
        l.green.mask = u32(f, at + 4);
        l.blue.mask = u32(f, at + 8);
    }
    if (count == 4) l.alpha.mask = u32(f, at + 12);
    return true;
}

bool readLayout(std::string_view f, Layout& l, std::string& error) {
    if (f.size() < kFileHeader + 4) return fail(error, "the file is too short for a bitmap");
    if (f[0] != 'B' || f[1] != 'M') return fail(error, "the file is no bitmap");
    std::uint32_t headerSize = u32(f, kFileHeader);
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124)
        return fail(error, "the bitmap's header kind is not supported");
    // The smallest header accepted ends at byte 54, so the fixed fields below, which lie before
    // it, can be read after this check.
    if (kFileHeader + headerSize > f.size()) return fail(error, "the bitmap ends inside its header");
    l.width = static_cast<std::int32_t>(u32(f, 18));
    // The cast to a signed 32-bit type comes first, so a top-down height stays negative instead of
    // becoming a huge positive number.
    l.height = static_cast<std::int32_t>(u32(f, 22));
    l.bits = u16(f, 28);
    std::uint32_t compression = u32(f, 30);
    if (u16(f, 26) != 1) return fail(error, "the bitmap's plane count is not 1");
    if (l.width <= 0 || l.width > kMaxPictureSide || l.height == 0 || l.height > kMaxPictureSide ||
        l.height < -kMaxPictureSide)
        return fail(error, "the bitmap's size is out of range");

    if (l.bits == 8 || l.bits == 24) {
        if (compression != kPlainRgb) return fail(error, "compressed bitmaps are not supported");
    } else if (l.bits == 32) {
        if (compression != kPlainRgb && compression != kBitFields && compression != kAlphaBitFields)
            return fail(error, "compressed bitmaps are not supported");
        if (!readMasks(f, headerSize, compression, l, error)) return false;
    } else {
        return fail(error, "only bitmaps of 8, 24 or 32 bits per pixel are supported");
    }

    if (l.bits == 8) {
        std::uint32_t used = u32(f, 46);
        l.paletteCount = used == 0 ? 256 : used;
        l.paletteAt = kFileHeader + headerSize;
        if (l.paletteCount > 256) return fail(error, "the bitmap's colour table is too long");
        if (l.paletteAt + 4 * l.paletteCount > f.size()) return fail(error, "the bitmap ends inside its colour table");
    }

    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // = 4 words, so 16 bytes.
    l.stride = static_cast<std::size_t>((l.width * l.bits + 31) / 32 * 4);
    l.pixelsAt = u32(f, 10);
    std::size_t rows = static_cast<std::size_t>(l.height < 0 ? -l.height : l.height);
    // pixelsAt is compared first so that the subtraction cannot wrap, and dividing by the stride
    // avoids a large product. The last row must be present with its padding too.
    if (l.pixelsAt > f.size() || (f.size() - l.pixelsAt) / l.stride < rows)
        return fail(error, "the bitmap's pixels are cut short");
    return true;
}

} // namespace

std::optional<Picture> decodeBmp(std::string_view f, int channels, RowOrder order, std::string& error) {
    if (channels != 3 && channels != 4) {
        error = "a bitmap is read into 3 or 4 channels";
        return std::nullopt;
    }
    Layout l;
    if (!readLayout(f, l, error)) return std::nullopt;

    int w = static_cast<int>(l.width);
    int h = static_cast<int>(l.height < 0 ? -l.height : l.height);
    bool topDown = l.height < 0;
    Picture out(w, h, channels, order);
    for (int fileRow = 0; fileRow < h; ++fileRow) {
        std::size_t rowAt = l.pixelsAt + static_cast<std::size_t>(fileRow) * l.stride;
        // y counts from the top: in a bottom-up picture of 3 rows, file row 0 goes to y = 2.
        int y = topDown ? fileRow : h - 1 - fileRow;
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = out.at(x, y);
            std::uint8_t a = 255;
            if (l.bits == 8) {
                std::size_t index = static_cast<unsigned char>(f[rowAt + static_cast<std::size_t>(x)]);
                // A table may hold fewer than 256 colours, so a byte can point past it; the
                // half-filled picture is dropped.
                if (index >= l.paletteCount) {
                    error = "a pixel of the bitmap lies outside its colour table";
                    return std::nullopt;
                }
                std::size_t entry = l.paletteAt + 4 * index; // blue, green, red, unused
                p[0] = static_cast<std::uint8_t>(f[entry + 2]);
                p[1] = static_cast<std::uint8_t>(f[entry + 1]);
                p[2] = static_cast<std::uint8_t>(f[entry]);
            } else if (l.bits == 24) {
                std::size_t at = rowAt + 3 * static_cast<std::size_t>(x); // blue, green, red
                p[0] = static_cast<std::uint8_t>(f[at + 2]);
                p[1] = static_cast<std::uint8_t>(f[at + 1]);
                p[2] = static_cast<std::uint8_t>(f[at]);
            } else {
                std::uint32_t px = u32(f, rowAt + 4 * static_cast<std::size_t>(x));
                p[0] = l.red.of(px);
                p[1] = l.green.of(px);
                p[2] = l.blue.of(px);
                a = l.alpha.of(px);
            }
            // With 3 channels the alpha value is discarded; pixels of 8 and 24 bits are opaque.
            if (channels == 4) p[3] = a;
        }
    }
    return out;
}

namespace {

void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}
void put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

} // namespace

// One channel is written as grey; any other count takes the first three bytes of each pixel as
// red, green and blue, so alpha does not survive.
std::string encodeBmp(const Picture& picture) {
    const bool grey = picture.channels == 1;
    const int bits = grey ? 8 : 24;
    const std::uint32_t stride = static_cast<std::uint32_t>((picture.width * bits + 31) / 32 * 4);
    const std::uint32_t paletteBytes = grey ? 256 * 4 : 0;
    const std::uint32_t pixelsAt = static_cast<std::uint32_t>(kFileHeader + kInfoHeader) + paletteBytes;
    const std::uint32_t imageBytes = stride * static_cast<std::uint32_t>(picture.height);

    std::string s;
    s.reserve(pixelsAt + imageBytes);
    s += "BM";
    put32(s, pixelsAt + imageBytes);
    put32(s, 0);
    put32(s, pixelsAt);
    put32(s, kInfoHeader);
    put32(s, static_cast<std::uint32_t>(picture.width));
    put32(s, static_cast<std::uint32_t>(picture.height)); // positive: rows bottom-up
    put16(s, 1);
    put16(s, static_cast<std::uint16_t>(bits));
    put32(s, kPlainRgb);
    put32(s, imageBytes);
    put32(s, 2835); // 72 dots per inch
    put32(s, 2835);
    put32(s, grey ? 256 : 0);
    put32(s, 0);
    // Entry i has the grey level i in all three colours (18 gives 0x121212), so the pixel bytes
    // serve as indexes unchanged.
    for (std::uint32_t i = 0; i < paletteBytes / 4; ++i) put32(s, i * 0x010101u);

    // The unused end of each row: width 5 leaves 16 - 15 = 1 byte in colour and 8 - 5 = 3 in grey.
    const std::size_t padding = stride - static_cast<std::size_t>(picture.width) * (bits / 8);
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = picture.at(x, y);
            if (grey) {
                s.push_back(static_cast<char>(p[0]));
            } else {
                s.push_back(static_cast<char>(p[2]));
                s.push_back(static_cast<char>(p[1]));
                s.push_back(static_cast<char>(p[0]));
            }
        }
        s.append(padding, '\0');
    }
    return s;
}

} // namespace plat
