// Writes the framework's pictures into a data folder:
//   talmu_artgen <folder> <sans regular .ttf> <sans bold .ttf> <serif bold .ttf>
#include "assets/art/glyph_source.h"
#include "backdrops.h"
#include "detail_strip.h"
#include "element_atlas.h"
#include "font_sheet.h"
#include "titles.h"

#include "assets/art/picture_files.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace {

// Set once in main before the first picture is written, since both helpers put it in front of the
// file name.
std::string folder;

void writeBmp(const std::string& name, const plat::Picture& p) { art::writeBmp(folder + "/" + name, p); }
void writeJpeg(const std::string& name, const plat::Picture& p) { art::writeJpeg(folder + "/" + name, p); }

} // namespace

int main(int argc, char** argv) {
    // The program name counts as one of the five. Wrong usage returns 2 and a caught exception 1,
    // so a calling script can tell them apart.
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <folder> <sans regular> <sans bold> <serif bold>\n", argv[0]);
        return 2;
    }
    // An exception from any step ends the run here, font loading included; pictures written before
    // it stay in the folder.
    try {
        folder = argv[1];
        std::filesystem::create_directories(folder);
        const art::GlyphSource sans(argv[2]), sansBold(argv[3]), serifBold(argv[4]);

        const art::Atlas atlas = art::makeElementAtlas();
        writeBmp("elem.bmp", atlas.colour);
        writeBmp("elema.bmp", atlas.alpha);

        const art::FontSheets font = art::makeFontSheets(sans, sansBold);
        writeBmp("font.bmp", font.font);
        writeBmp("fonta.bmp", font.fontAlpha);
        writeBmp("fonth.bmp", font.glow);
        writeBmp("fontha.bmp", font.glowAlpha);

        const plat::Picture back = art::makeBackground();
        writeBmp("back.bmp", back);
        // The progress bars are made from the finished background, so it has to exist first.
        const art::ProgressBars bars = art::makeProgressBars(back);
        writeJpeg("load0.jpg", bars.empty);
        writeJpeg("load1.jpg", bars.full);
        writeBmp("border.bmp", art::makeBorderMarker());

        // Each title is laid out afresh for its width instead of being scaled from the other. The
        // alpha picture takes the same name with an "a" added: titel.bmp goes with titela.bmp,
        // titel2.bmp with titel2a.bmp.
        for (auto [name, width] : {std::pair{"titel", 600}, std::pair{"titel2", 768}}) {
            const art::TitlePicture t = art::makeTitle(width, serifBold, sansBold);
            writeBmp(std::string(name) + ".bmp", t.colour);
            writeBmp(std::string(name) + "a.bmp", t.alpha);
        }

        const art::DetailStrip detail = art::makeDetailStrip();
        writeBmp("detail.bmp", detail.colour);
        writeBmp("detaila.bmp", detail.alpha);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "talmu_artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
