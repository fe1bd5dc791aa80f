// Writes the chip pictures of the texture levels 1..3 into <folder>/<level>/ and the eye icon
// into <folder>:
//   chip_artgen <folder> <sans bold .ttf>
// chips.jpg, chipk.jpg (the chips), _echips.jpg, _echipk.jpg (the cent coins), chips2.jpg,
// chipk2.jpg (the marker buttons); eye.bmp with its alpha picture eyea.bmp.
#include "assets/chips/chip_pictures.h"

#include "assets/art/picture_files.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <folder> <sans bold>\n", argv[0]);
        return 2;
    }
    try {
        using namespace art::chips;
        const art::GlyphSource bold(argv[2]);
        const std::string root = argv[1];
        struct Pair {
            ChipSet set;
            const char *face, *edge;
        };
        const Pair pairs[] = {{ChipSet::plain, "chips.jpg", "chipk.jpg"},
                              {ChipSet::coins, "_echips.jpg", "_echipk.jpg"},
                              {ChipSet::markers, "chips2.jpg", "chipk2.jpg"}};
        for (int level = 1; level <= 3; ++level) {
            const std::string folder = root + "/" + std::to_string(level) + "/";
            std::filesystem::create_directories(folder);
            for (const Pair& p : pairs) {
                art::writeJpeg(folder + p.face, paintFaces(p.set, tileSize(level), bold).colourPicture());
                art::writeJpeg(folder + p.edge, paintEdges(p.set, tileSize(level)).colourPicture());
            }
        }
        const art::Canvas eye = paintEye(128, 64);
        art::writeBmp(root + "/eye.bmp", eye.colourPicture());
        art::writeBmp(root + "/eyea.bmp", eye.alphaPicture());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "chip_artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
