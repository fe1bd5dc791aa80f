// Writes the table sets and the settings dialog's picture strips into <folder> (data/bilder):
//   table_artgen <folder>
// <level>/env<set>/param.txt and the set's pictures for the texture levels 1..3 and the five
// sets; hl_tische.bmp and hl_karten.bmp with their alpha pictures.
#include "app/table_sets.h"
#include "table_set_art.h"

#include "platform/files.h"
#include "platform/image_bmp.h"
#include "platform/image_jpeg.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

void write(const std::string& path, const std::string& bytes) {
    if (!plat::writeFileSafely(path, bytes)) throw std::runtime_error("cannot write " + path);
}

void writeJpeg(const std::string& path, const plat::Picture& p) {
    std::string error;
    auto bytes = plat::encodeJpeg(p, 90, error);
    if (!bytes) throw std::runtime_error(path + ": " + error);
    write(path, *bytes);
}

void writeStrip(const std::string& folder, const std::string& name, const art::tables::Strip& strip) {
    write(folder + "/" + name + ".bmp", plat::encodeBmp(strip.colour));
    write(folder + "/" + name + "a.bmp", plat::encodeBmp(strip.alpha));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    try {
        const std::string root = argv[1];
        for (int level = 1; level <= 3; ++level)
            for (int set = 1; set <= kTableSets; ++set) {
                const std::string folder = root + "/" + std::to_string(level) + "/env" + std::to_string(set);
                std::filesystem::create_directories(folder);
                write(folder + "/param.txt", art::tables::paramText(set));
                for (const auto& [name, picture] : art::tables::tableSetPictures(set, level))
                    writeJpeg(folder + "/" + name, picture);
            }
        writeStrip(root, "hl_tische", art::tables::tableStrip());
        writeStrip(root, "hl_karten", art::tables::backStrip());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "table_artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
