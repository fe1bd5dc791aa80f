// Writes the credits dialog's logos into the game's picture folder:
//   credits_artgen <folder> <sans bold .ttf> <serif bold .ttf>
// Each is drawn at four times the size the dialog shows it.
#include "logos.h"

#include "platform/files.h"
#include "platform/image_bmp.h"
#include "platform/image_jpeg.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

constexpr int kScale = 4;

void write(const std::string& path, const std::string& bytes) {
    if (!plat::writeFileSafely(path, bytes)) throw std::runtime_error("cannot write " + path);
}

void writeJpeg(const std::string& path, const plat::Picture& p) {
    std::string error;
    auto bytes = plat::encodeJpeg(p, 92, error);
    if (!bytes) throw std::runtime_error(path + ": " + error);
    write(path, *bytes);
}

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
        writeJpeg(folder + "/logo1.jpg", art::makeChipLogo(72 * kScale, 59 * kScale, serifBold));
        writeJpeg(folder + "/logo2.jpg", art::makeSuitsLogo(66 * kScale, 51 * kScale));
        write(folder + "/logo3.bmp", plat::encodeBmp(art::makeNameLogo(72 * kScale, 54 * kScale, serifBold, sansBold)));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "credits_artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
