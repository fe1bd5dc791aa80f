// The card pictures of every texture level: the face sheets' cells, the blank face and the
// backs. With KESTROVA_SHOTS naming a folder, each level's cells are also written there as one
// contact sheet (cards-<level>.jpg) to be looked at.
#include "platform/files.h"
#include "platform/image_jpeg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Level {
    int level, cellWidth, cellHeight;
};
// Each level doubles the cell of the one before, and the test checks every picture against these
// sizes: at level 2 the first face sheet must be 4 * 178 = 712 pixels wide and 8 * 290 = 2320
// high.
const Level kLevels[] = {{1, 89, 145}, {2, 178, 290}, {3, 356, 580}};

// A missing or undecodable file is recorded as a failure and yields an empty picture, since a
// function that returns a value cannot use ASSERT. Callers therefore assert the size before they
// read a pixel.
plat::Picture load(int level, const std::string& name) {
    const std::string path = std::string(KESTROVA_GAME_DATA) + "/bilder/" + std::to_string(level) + "/" + name;
    const auto bytes = plat::readFile(path);
    if (!bytes) {
        ADD_FAILURE() << "missing " << path;
        return {};
    }
    std::string error;
    auto p = plat::decodeJpeg(*bytes, 3, plat::RowOrder::TopDown, error);
    if (!p) {
        ADD_FAILURE() << path << ": " << error;
        return {};
    }
    return *p;
}

// The rectangle is not checked here, so the caller must keep it inside the sheet.
plat::Picture cut(const plat::Picture& sheet, int x0, int y0, int w, int h) {
    plat::Picture cell(w, h, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) std::copy_n(sheet.at(x0 + x, y0 + y), 3, cell.at(x, y));
    return cell;
}

// Ink is every pixel clearly darker or more coloured than the white paper.
struct Ink {
    double share = 0;     // of the cell's pixels
    double redExcess = 0; // mean red minus the mean of green and blue, over the ink
    double darkest = 255; // the smallest channel value anywhere
};
// A pixel of 200, 30, 30 counts as ink with a red excess of 170, while a black one of 20, 20, 20
// counts with an excess of 0.
Ink inkOf(const plat::Picture& p) {
    Ink ink;
    double count = 0, red = 0, other = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const std::uint8_t* c = p.at(x, y);
            const int low = std::min({c[0], c[1], c[2]});
            // This comes before the skip below so that light pixels count too; otherwise a blank
            // face would keep the starting 255 whatever its paper looked like.
            ink.darkest = std::min<double>(ink.darkest, low);
            // The smallest channel is tested because a strong colour has at least one low channel
            // even when another is bright.
            if (low > 170) continue;
            ++count;
            red += c[0];
            other += (c[1] + c[2]) / 2.0;
        }
    ink.share = count / (static_cast<double>(p.width) * p.height);
    if (count > 0) ink.redExcess = (red - other) / count;
    return ink;
}

// Mean difference of every pixel to the one turned half a turn about the centre.
double asymmetry(const plat::Picture& p) {
    // In an 89 by 145 cell, pixel 0, 0 is compared with 88, 144. Each pair is met twice, which
    // leaves the mean unchanged; the result runs from 0 to 255.
    double sum = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            for (int ch = 0; ch < 3; ++ch)
                sum += std::abs(p.at(x, y)[ch] - p.at(p.width - 1 - x, p.height - 1 - y)[ch]);
    return sum / (3.0 * p.width * p.height);
}

struct Sheet {
    const char* name;
    int rows;
};
// With four columns each, the two sheets give 32 + 20 = 52 faces.
const Sheet kSheets[] = {{"kb0.jpg", 8}, {"kbp0.jpg", 5}};

void writeContactSheet(const Level& l, const std::vector<plat::Picture>& cells) {
    const char* folder = std::getenv("KESTROVA_SHOTS");
    if (!folder) return;
    // The row count rounds up: 52 faces, the blank and three backs make 56 cells, so (56 + 7) / 8
    // = 7 rows.
    const int columns = 8, rows = (static_cast<int>(cells.size()) + columns - 1) / columns, gap = 4;
    plat::Picture sheet(columns * (l.cellWidth + gap) + gap, rows * (l.cellHeight + gap) + gap, 3);
    std::fill(sheet.bytes.begin(), sheet.bytes.end(), 60);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // At level 1, cell 10 falls in column 2 of row 1, so it starts at x = 4 + 2 * 93 = 190 and
        // y = 4 + 149 = 153.
        const int ox = gap + static_cast<int>(i % columns) * (l.cellWidth + gap);
        const int oy = gap + static_cast<int>(i / columns) * (l.cellHeight + gap);
        for (int y = 0; y < l.cellHeight; ++y)
            for (int x = 0; x < l.cellWidth; ++x) std::copy_n(cells[i].at(x, y), 3, sheet.at(ox + x, oy + y));
    }
    std::string error;
    auto bytes = plat::encodeJpeg(sheet, 90, error);
    ASSERT_TRUE(bytes) << error;
    ASSERT_TRUE(plat::writeFileSafely(std::string(folder) + "/cards-" + std::to_string(l.level) + ".jpg", *bytes));
}

} // namespace

// A wrong size ends the whole test, because cutting or sampling would then read the wrong pixels.
// The colour checks only record a failure, so the contact sheet is still written for looking at.
TEST(CardPictures, EveryLevelHasFaceSheetsBlankFaceAndThreeBacks) {
    for (const Level& l : kLevels) {
        SCOPED_TRACE("level " + std::to_string(l.level));
        std::vector<plat::Picture> cells;
        for (const Sheet& s : kSheets) {
            SCOPED_TRACE(s.name);
            const plat::Picture sheet = load(l.level, s.name);
            ASSERT_EQ(sheet.width, 4 * l.cellWidth);
            ASSERT_EQ(sheet.height, s.rows * l.cellHeight);
            for (int row = 0; row < s.rows; ++row)
                for (int column = 0; column < 4; ++column) {
                    SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
                    cells.push_back(cut(sheet, column * l.cellWidth, row * l.cellHeight, l.cellWidth, l.cellHeight));
                    const Ink ink = inkOf(cells.back());
                    EXPECT_GT(ink.share, 0.01);
                    // Karo and Herz, the two left columns, are red; Pik and Kreuz black.
                    if (column < 2)
                        EXPECT_GT(ink.redExcess, 80);
                    else
                        EXPECT_LT(ink.redExcess, 20);
                }
        }

        const plat::Picture blank = load(l.level, "s0.jpg");
        ASSERT_EQ(blank.width, l.cellWidth);
        ASSERT_EQ(blank.height, l.cellHeight);
        EXPECT_GT(inkOf(blank).darkest, 230);
        cells.push_back(blank);

        for (const char* back : {"h0.jpg", "h1.jpg", "h2.jpg"}) {
            SCOPED_TRACE(back);
            const plat::Picture p = load(l.level, back);
            ASSERT_EQ(p.width, l.cellWidth);
            ASSERT_EQ(p.height, l.cellHeight);
            EXPECT_GT(inkOf(p).share, 0.5);
            EXPECT_LT(asymmetry(p), 6) << "a back looks the same either way round";
            // One sample stands for the margin: the middle column, one row below the top edge.
            const std::uint8_t* margin = p.at(l.cellWidth / 2, 1);
            EXPECT_GT(std::min({margin[0], margin[1], margin[2]}), 230) << "white margin";
            cells.push_back(p);
        }
        writeContactSheet(l, cells);
    }
}
