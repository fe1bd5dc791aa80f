// The generated table sets: fifteen folders (five sets at three texture levels), each with a
// param.txt that our reader takes whole and whose values the drawing can use, and every picture
// the set's table model draws, readable at its level's size; the shipped card sheets cut into
// 52 distinct faces; the settings dialog's strips with a tile per choice.
#include "app/card_pictures.h"
#include "app/env_param_file.h"
#include "app/table_sets.h"
#include "platform/files.h"
#include "platform/image_bmp.h"
#include "platform/image_jpeg.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Checks game data on disk against the tables and size functions the program itself uses, so files
// and code cannot drift apart unnoticed. The tests share only this root path and readPicture, keep
// no state between them and can run in any order. Paths are built as level, then env folder, then
// file name; the card sheets lie directly in the level folder and the dialog strips in the root.
const std::string kBilder = std::string(KESTROVA_GAME_DATA) + "/bilder/";

// Gives nullopt when the file cannot be read. The decoder's error text is dropped, so callers put
// the path in a SCOPED_TRACE or check the result themselves. The ending is compared
// case-sensitively, and anything but ".bmp" goes to the JPEG decoder. The length test comes first
// because size() - 4 would wrap on a shorter path and make substr throw.
std::optional<plat::Picture> readPicture(const std::string& path) {
    const auto bytes = plat::readFile(path);
    if (!bytes) return std::nullopt;
    std::string error;
    const bool bmp = path.size() >= 4 && path.substr(path.size() - 4) == ".bmp";
    return bmp ? plat::decodeBmp(*bytes, 3, plat::RowOrder::TopDown, error)
               : plat::decodeJpeg(*bytes, 3, plat::RowOrder::TopDown, error);
}

struct Range {
    // Zero-based, and used for both the values and kParamKeys, so the two must keep the same
    // order.
    int key; // index in key order
    int low, high;
};
// The values the drawing can use: gray and ref_weg divide, the repeats are whole tiles.
const Range kRanges[] = {{1, 0, 99}, {2, 1, 9},   {3, 1, 9},   {4, 1, 20}, {7, 1, 2},
                         {10, 1, 3}, {11, 1, 99}, {12, 0, 99}, {13, 1, 99}};

TEST(TableSetData, EveryFolderHasAParamFileOurReaderTakesWhole) {
    for (int level = 1; level <= 3; ++level)
        for (int set = 1; set <= kTableSets; ++set) {
            const std::string folder = kBilder + std::to_string(level) + "/env" + std::to_string(set) + "/";
            SCOPED_TRACE(folder);
            const auto text = plat::readFile(folder + "param.txt");
            // A missing file ends the whole test here, because the text is dereferenced next; the
            // EXPECT checks below let the other folders still be tried.
            ASSERT_TRUE(text);
            const TParamRead read = readParamText(*text, TParamValues{});
            EXPECT_EQ(read.keysRead, 14) << read.error;
            // The list is indexed by set alone, so a set's param.txt must hold the same values at
            // all three levels.
            EXPECT_EQ(read.values, kTableSetList[static_cast<std::size_t>(set - 1)].param);
            // The model is the last decimal digit of the first value: 15 gives model 5.
            const int model = read.values[0] % 10;
            EXPECT_TRUE(model <= 7 && model != 2) << "a model that draws a table with our pictures: " << model;
            // Both bounds are inclusive.
            for (const Range& r : kRanges) {
                EXPECT_GE(read.values[static_cast<std::size_t>(r.key)], r.low)
                    << kParamKeys[static_cast<std::size_t>(r.key)];
                EXPECT_LE(read.values[static_cast<std::size_t>(r.key)], r.high)
                    << kParamKeys[static_cast<std::size_t>(r.key)];
            }
        }
}

TEST(TableSetData, EveryPictureAModelDrawsIsThereAtItsLevelsSize) {
    struct Wanted {
        std::string name;
        int width, height;
    };
    for (int level = 1; level <= 3; ++level)
        for (int set = 1; set <= kTableSets; ++set) {
            const std::string folder = kBilder + std::to_string(level) + "/env" + std::to_string(set) + "/";
            const int side = surfaceSide(level);
            // These three are needed whatever the model; the others are added only when the model
            // uses them.
            std::vector<Wanted> wanted{
                {"tisch.jpg", side, side}, {"tischlm.jpg", side, side}, {"out.jpg", roomSide(level), roomSide(level)}};
            // Takes the model from the built-in list, not from param.txt; the test above holds the
            // two equal.
            const TModelPictures model =
                picturesOfModel(kTableSetList[static_cast<std::size_t>(set - 1)].param[0] % 10);
            if (model.inset) wanted.push_back({"tisch2.jpg", side, side});
            if (model.rail) wanted.push_back({"tisch3.jpg", side, side});
            if (model.edge) wanted.push_back({"tischk.jpg", edgeLength(level), edgeHeight(level)});
            for (const Wanted& w : wanted) {
                SCOPED_TRACE(folder + w.name);
                const auto picture = readPicture(folder + w.name);
                ASSERT_TRUE(picture);
                EXPECT_EQ(picture->width, w.width);
                EXPECT_EQ(picture->height, w.height);
            }
        }
}

TEST(TableSetData, TheShippedSheetsCutIntoFiftyTwoDistinctFaces) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        const auto deck = readPicture(kBilder + std::to_string(level) + "/kb0.jpg");
        const auto poker = readPicture(kBilder + std::to_string(level) + "/kbp0.jpg");
        ASSERT_TRUE(deck && poker);
        const TCardPictures faces = cutCardPictures(*deck, *poker);
        std::set<std::string> distinct; // GCC 12 warns falsely on comparing byte vectors in a set
        for (int s = 1; s <= 4; ++s)
            for (int n = 1; n <= 13; ++n) {
                // Each level doubles the cell: 89 x 145, then 178 x 290, then 356 x 580.
                EXPECT_EQ(faces[s][n].width, 89 << (level - 1));
                EXPECT_EQ(faces[s][n].height, 145 << (level - 1));
                // Built from iterators, so zero bytes do not cut the string short.
                distinct.emplace(faces[s][n].bytes.begin(), faces[s][n].bytes.end());
            }
        // Equal faces collapse in the set, so two identical cells would leave 51.
        EXPECT_EQ(distinct.size(), 52u);
        // Index 14 lies outside the loop above, so this repeat does not disturb the count of 52.
        EXPECT_EQ(faces[1][14].bytes, faces[1][13].bytes) << "the joker repeats Kreuz 6's cell";
    }
}

TEST(TableSetData, TheStripsHoldATilePerChoiceWithTheirAlphaPictures) {
    struct Strip {
        const char* name;
        int tiles;
    };
    for (const Strip& s : {Strip{"hl_tische", kTableSets}, Strip{"hl_karten", 3}}) {
        SCOPED_TRACE(s.name);
        const auto colour = readPicture(kBilder + s.name + ".bmp");
        const auto alpha = readPicture(kBilder + s.name + "a.bmp");
        ASSERT_TRUE(colour && alpha);
        // The sizes must match because the positions read from the alpha picture below are worked
        // out from the colour picture.
        EXPECT_EQ(alpha->width, colour->width);
        EXPECT_EQ(alpha->height, colour->height);
        // A remainder would shift every later tile off its computed start.
        EXPECT_EQ(colour->width % s.tiles, 0);
        // Each tile shows its choice in its middle on a transparent ground.
        const int tile = colour->width / s.tiles;
        // With three tiles in a strip 300 wide, tile 2 is read at x = 201 for its corner and x =
        // 250 for its middle.
        for (int t = 0; t < s.tiles; ++t) {
            EXPECT_EQ(alpha->at(t * tile + 1, 1)[2], 0) << "tile " << t;
            EXPECT_EQ(alpha->at(t * tile + tile / 2, colour->height / 2)[2], 255) << "tile " << t;
        }
    }
}

} // namespace
