// The chip pictures of every texture level: face atlases of square tiles and their edge strips
// for the chips, the cent coins and the marker buttons, and the eye icon. With KESTROVA_SHOTS
// naming a folder, each level's faces and edges are also written there as one contact sheet
// (chips-<level>.jpg) to be looked at.
#include "platform/files.h"
#include "platform/image_bmp.h"
#include "platform/image_jpeg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Pair {
    const char *face, *edge;
    int tiles;
};
const Pair kPairs[] = {
    {"chips.jpg", "chipk.jpg", 5}, {"_echips.jpg", "_echipk.jpg", 5}, {"chips2.jpg", "chipk2.jpg", 3}};

std::string dataPath(const std::string& name) { return std::string(KESTROVA_GAME_DATA) + "/bilder/" + name; }

plat::Picture loadJpeg(const std::string& name) {
    const auto bytes = plat::readFile(dataPath(name));
    if (!bytes) {
        ADD_FAILURE() << "missing " << name;
        return {};
    }
    std::string error;
    auto p = plat::decodeJpeg(*bytes, 3, plat::RowOrder::TopDown, error);
    if (!p) ADD_FAILURE() << name << ": " << error;
    return p ? *p : plat::Picture{};
}

using Rgb = std::array<double, 3>;

// The mean colour of the pixels of tile k within the ring r0..r1 (parts of the tile's radius).
Rgb ringMean(const plat::Picture& p, int k, int tile, double r0, double r1) {
    Rgb sum{};
    double n = 0;
    const double c = tile / 2.0;
    for (int y = 0; y < tile; ++y)
        for (int x = 0; x < tile; ++x) {
            const double r = std::hypot(x + 0.5 - c, y + 0.5 - c) / c;
            if (r < r0 || r > r1) continue;
            const std::uint8_t* px = p.at(k * tile + x, y);
            for (int i = 0; i < 3; ++i) sum[static_cast<std::size_t>(i)] += px[i];
            ++n;
        }
    for (double& v : sum) v /= n;
    return sum;
}

double distance(const Rgb& a, const Rgb& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// The mean difference of two tiles, pixel by pixel and channel by channel.
double tileDifference(const plat::Picture& p, int a, int b, int tile) {
    double sum = 0;
    for (int y = 0; y < tile; ++y)
        for (int x = 0; x < tile; ++x)
            for (int i = 0; i < 3; ++i) sum += std::abs(p.at(a * tile + x, y)[i] - p.at(b * tile + x, y)[i]);
    return sum / (3.0 * tile * tile);
}

// Share of the pixels near the tile's centre that differ clearly from their mean: the value.
double inkShare(const plat::Picture& p, int k, int tile) {
    const Rgb mean = ringMean(p, k, tile, 0, 0.35);
    const double c = tile / 2.0;
    double ink = 0, n = 0;
    for (int y = 0; y < tile; ++y)
        for (int x = 0; x < tile; ++x) {
            if (std::hypot(x + 0.5 - c, y + 0.5 - c) / c > 0.35) continue;
            const std::uint8_t* px = p.at(k * tile + x, y);
            ink += distance({double(px[0]), double(px[1]), double(px[2])}, mean) > 60;
            ++n;
        }
    return ink / n;
}

double rowLight(const plat::Picture& p, int x0, int x1, int y) {
    double sum = 0;
    for (int x = x0; x < x1; ++x) {
        const std::uint8_t* px = p.at(x, y);
        sum += px[0] + px[1] + px[2];
    }
    return sum / (3.0 * (x1 - x0));
}

void writeContactSheet(int level, const std::vector<plat::Picture>& pictures) {
    const char* folder = std::getenv("KESTROVA_SHOTS");
    if (!folder) return;
    int width = 0, height = 4;
    for (const plat::Picture& p : pictures) width = std::max(width, p.width + 8), height += p.height + 4;
    plat::Picture sheet(width, height, 3);
    std::fill(sheet.bytes.begin(), sheet.bytes.end(), 60);
    int oy = 4;
    for (const plat::Picture& p : pictures) {
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) std::copy_n(p.at(x, y), 3, sheet.at(4 + x, oy + y));
        oy += p.height + 4;
    }
    std::string error;
    auto bytes = plat::encodeJpeg(sheet, 90, error);
    ASSERT_TRUE(bytes) << error;
    plat::writeFileSafely(std::string(folder) + "/chips-" + std::to_string(level) + ".jpg", *bytes);
}

} // namespace

TEST(ChipPictures, FacesAndEdgesOfEveryLevelInTheirLayout) {
    for (int level = 1; level <= 3; ++level) {
        const int tile = 32 << level;
        std::vector<plat::Picture> sheet;
        for (const Pair& pair : kPairs) {
            SCOPED_TRACE(std::to_string(level) + "/" + pair.face);
            const plat::Picture face = loadJpeg(std::to_string(level) + "/" + pair.face);
            const plat::Picture edge = loadJpeg(std::to_string(level) + "/" + pair.edge);
            ASSERT_EQ(face.width, pair.tiles * tile);
            ASSERT_EQ(face.height, tile);
            ASSERT_EQ(edge.width, pair.tiles * tile);
            ASSERT_EQ(edge.height, tile / 4);
            for (int k = 0; k < pair.tiles; ++k) {
                EXPECT_GT(inkShare(face, k, tile), 0.05) << "tile " << k << " shows its value";
                for (int j = 0; j < k; ++j)
                    EXPECT_GT(tileDifference(face, j, k, tile), 8) << "tiles " << j << " and " << k << " look alike";
                // The edge column: the seam rows alike and darker than the middle.
                const int x0 = k * tile, x1 = (k + 1) * tile;
                const double top = rowLight(edge, x0, x1, 0), bottom = rowLight(edge, x0, x1, edge.height - 1),
                             middle = rowLight(edge, x0, x1, edge.height / 2);
                EXPECT_NEAR(top, bottom, 12) << "tile " << k;
                EXPECT_LT(top, middle - 15) << "tile " << k;
            }
            sheet.push_back(face);
            sheet.push_back(edge);
        }
        writeContactSheet(level, sheet);
    }
}

TEST(ChipPictures, TheEyeIconHasItsAlphaPicture) {
    std::string error;
    const auto colour = plat::readFile(dataPath("eye.bmp")), alpha = plat::readFile(dataPath("eyea.bmp"));
    ASSERT_TRUE(colour && alpha);
    const auto c = plat::decodeBmp(*colour, 3, plat::RowOrder::TopDown, error);
    const auto a = plat::decodeBmp(*alpha, 3, plat::RowOrder::TopDown, error);
    ASSERT_TRUE(c && a) << error;
    EXPECT_EQ(c->width, a->width);
    EXPECT_EQ(c->height, a->height);
    EXPECT_EQ(a->at(0, 0)[2], 0) << "transparent around the eye";
    EXPECT_EQ(a->at(a->width / 2, a->height / 2)[2], 255) << "opaque at its centre";
}
