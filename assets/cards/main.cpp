// Writes the card pictures of the texture levels 1..3 into <folder>/<level>/:
//   card_artgen <folder> <sans bold .ttf> <serif bold .ttf>
// kb0.jpg and kbp0.jpg (the face sheets), s0.jpg (the blank face), h0..h2.jpg (the backs).
#include "assets/cards/card_sheets.h"

#include "assets/art/picture_files.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <folder> <sans bold> <serif bold>\n", argv[0]);
        return 2;
    }
    try {
        using namespace art::cards;
        const art::GlyphSource sansBold(argv[2]), serifBold(argv[3]);
        const CardFonts fonts{sansBold, serifBold};
        for (int level = 1; level <= 3; ++level) {
            const std::string folder = std::string(argv[1]) + "/" + std::to_string(level);
            std::filesystem::create_directories(folder);
            const int width = cellWidth(level);
            art::writeJpeg(folder + "/kb0.jpg", paintSheet(kDeckRows, width, fonts));
            art::writeJpeg(folder + "/kbp0.jpg", paintSheet(kPokerRows, width, fonts));
            art::writeJpeg(folder + "/s0.jpg", paintBlank(width).colourPicture());
            for (int design = 1; design <= 3; ++design)
                art::writeJpeg(folder + "/h" + std::to_string(design - 1) + ".jpg",
                               paintBack(design, width).colourPicture());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "card_artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
