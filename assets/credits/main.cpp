// Writes the credits dialog's logos into the game's picture folder:
//   credits_artgen <folder> <sans bold .ttf> <serif bold .ttf>
// Each is drawn at four times the size the dialog shows it.
#include "logos.h"

#include "assets/art/picture_files.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace {

constexpr int kScale = 4;

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <folder> <sans bold> <serif bold>\n", argv[0]);
        return 2;
    }
    try {
        const std::string folder = argv[1];
        std::filesystem::create_directories(folder);
        const art::GlyphSource sansBold(argv[2]), serifBold(argv[3]);
        art::writeJpeg(folder + "/logo1.jpg", art::makeChipLogo(72 * kScale, 59 * kScale, serifBold));
        art::writeJpeg(folder + "/logo2.jpg", art::makeSuitsLogo(66 * kScale, 51 * kScale));
        art::writeBmp(folder + "/logo3.bmp", art::makeNameLogo(72 * kScale, 54 * kScale, serifBold, sansBold));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "credits_artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
