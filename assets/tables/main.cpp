// Writes the table sets and the settings dialog's picture strips into <folder> (data/bilder):
//   table_artgen <folder>
// <level>/env<set>/param.txt and the set's pictures for the texture levels 1..3 and the five
// sets; hl_tische.bmp and hl_karten.bmp with their alpha pictures.
#include "app/table_sets.h"
#include "table_set_art.h"

#include "assets/art/picture_files.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace {

void writeStrip(const std::string& folder, const std::string& name, const art::tables::Strip& strip) {
    art::writeBmp(folder + "/" + name + ".bmp", strip.colour);
    art::writeBmp(folder + "/" + name + "a.bmp", strip.alpha);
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
                art::writeFile(folder + "/param.txt", art::tables::paramText(set));
                for (const auto& [name, picture] : art::tables::tableSetPictures(set, level))
                    art::writeJpeg(folder + "/" + name, picture, 90);
            }
        writeStrip(root, "hl_tische", art::tables::tableStrip());
        writeStrip(root, "hl_karten", art::tables::backStrip());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "table_artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
