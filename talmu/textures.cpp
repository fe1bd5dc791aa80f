// Textures from picture files, the custom textures that survive a new GL context, the
// framework's own texture set and the loading screen shown while it loads.
#include "talmu/application.h"

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "platform/window.h"
#include "talmu/glyph_widths.h"
#include "talmu/texture.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <algorithm>
#include <cstdlib>

namespace {

// Custom textures own the ids 1001..1000 + kCustomSlots; automatic ids never land there.
constexpr std::int32_t kCustomSlots = 999;

bool exists(const std::string& name) { return plat::fileExists(plat::resolvePath(name)); }

// A magnification filter cannot use mipmaps: it takes the same sampling without them.
GLint magnification(std::int32_t filter) {
    return filter == GL_NEAREST || filter == GL_NEAREST_MIPMAP_NEAREST || filter == GL_NEAREST_MIPMAP_LINEAR
               ? GL_NEAREST
               : GL_LINEAR;
}

// Small text (the frame-rate label at scale 0.7) shrinks the glyph cells about eightfold: the
// glyph textures sample their mipmaps there whatever the filter, or the strokes break up and
// "8" reads as "B".
void minifyThroughMipmaps(std::int32_t id, std::int32_t filter) {
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(id));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    magnification(filter) == GL_NEAREST ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, -0.5f); // half a level sharper: thin strokes stay bright
}

std::uint64_t uploads = 0;

// A texture with mipmaps from pixels of 3 or 4 channels, bottom row first.
void upload(std::int32_t id, int width, int height, int channels, const std::uint8_t* pixels, GLint filter) {
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(id));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnification(filter));
    gluBuild2DMipmaps(GL_TEXTURE_2D, channels, width, height, channels == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                      pixels);
    ++uploads;
}

void deleteTexture(std::int32_t& id) {
    const GLuint name = static_cast<GLuint>(id);
    if (id > 0 && glIsTexture(name)) glDeleteTextures(1, &name);
    id = 0;
}

} // namespace

std::uint64_t textureUploads() { return uploads; }

std::int32_t TTLMApplication::nextTextureId() {
    ++texcount;
    if (texcount > 1000 && texcount <= 1000 + kCustomSlots) texcount = 1001 + kCustomSlots;
    return texcount;
}

std::int32_t TTLMApplication::ltexLoad(const std::string& name, std::int32_t id, bool forcealpha) {
    // Without one of its pictures the framework cannot go on: a missing one, or a folder in its
    // place, ends the program with a box that names it and a line in errors.txt.
    if (!plat::fileExists(name)) {
        const std::string problem = name + " " + plat::readSmallFile(name).problem();
        AppendErrorLog(problem + "; the game cannot go on without it");
        plat::messageBox(problem, "Error");
        std::exit(1);
    }
    const std::int32_t counter = nextTextureId();
    const bool alpha = forcealpha || (name.size() >= 4 && exists(name.substr(0, name.size() - 4) + "a.bmp"));
    TTexture picture(id != 0 ? id : counter, alpha, name);
    if (alpha)
        upload(picture.id, picture.width, picture.height, 4, picture.rgba.data(), filter);
    else
        upload(picture.id, picture.width, picture.height, 3, picture.rgb.data(), filter);
    return counter;
}

std::int32_t TTLMApplication::ltexLoadPicture(const plat::Picture& picture) {
    const std::int32_t id = nextTextureId();
    plat::Picture rgb(picture.width, picture.height, 3, plat::RowOrder::BottomUp);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) std::copy_n(picture.at(x, y), 3, rgb.at(x, y));
    upload(id, rgb.width, rgb.height, 3, rgb.bytes.data(), filter);
    return id;
}

void TTLMApplication::ltexFree(std::int32_t id) {
    if (id >= 1001 && id <= 1000 + kCustomSlots) return;
    deleteTexture(id);
}

std::int32_t TTLMApplication::ctexLoad(const std::string& name, std::int32_t) {
    auto it = std::find(customnames.begin(), customnames.end(), name);
    if (it == customnames.end()) {
        if (customnames.size() >= static_cast<std::size_t>(kCustomSlots)) throw plat::ERangeError();
        it = customnames.insert(customnames.end(), name);
    }
    const auto id = static_cast<std::int32_t>(1001 + (it - customnames.begin()));
    ltexLoad(name, id, false);
    return id;
}

std::string TTLMApplication::PictureFolder(const std::string& folderOption) const {
    std::string f = folderOption;
    if (f.empty() || f.back() != '\\') f += '\\';
    if (!exists(f + "border.bmp")) f = "data\\talmu\\";
    if (!exists(f + "border.bmp")) f = appoptions.folder + "\\";
    return f;
}

void TTLMApplication::LoadText(const std::string& folderOption) {
    SetiCaption("TLM Texturen laden..");
    appoptions.colourbits = plat::contextColourBits();
    if (appoptions.bit16test == 1) EffectsByDepth(appoptions.colourbits);

    const std::string f = PictureFolder(folderOption);
    measureGlyphWidths(appoptions.fontname, appoptions.charwidths);
    switch (appoptions.texfilter) {
    case 1:
        filter = GL_NEAREST;
        break;
    case 2:
        filter = GL_NEAREST_MIPMAP_NEAREST;
        break;
    case 4:
        filter = GL_LINEAR_MIPMAP_LINEAR;
        break;
    default:
        filter = GL_LINEAR;
    }
    tdetail = appoptions.texdetail;
    gdetail = appoptions.detail3d;
    // The mode now in effect, coded as the chosen one is: the graphics dialog compares the two to
    // know whether an apply needs new textures or only a new window size.
    appoptions.displaymodeapplied = tdetail + (fullscreen ? 100 : 0);

    LoadLoadingPictures(f);
    // The loading screen's own pictures come first, so that its first picture shows them.
    SetPos(0, true);

    SetiCaption("Fonttexturen laden..");
    SetPos(3, false);
    // Without a new context the textures of the last call still live: they are replaced.
    for (std::int32_t* id : {&tielem, &tilogo, &tilogo2, &ti_fo1, &ti_fo2}) deleteTexture(*id);
    tielem = ltexLoad(f + "elem.bmp", 0, false);
    if (exists(f + "logo.bmp")) tilogo = ltexLoad(f + "logo.bmp", 0, true);
    if (exists(f + "logo2.bmp")) tilogo2 = ltexLoad(f + "logo2.bmp", 0, false);
    widecell = 1;
    ti_fo1 = ltexLoad(f + "font.bmp", 0, true);
    ti_fo2 = ltexLoad(f + "fonth.bmp", 0, false);
    for (std::int32_t font : {ti_fo1, ti_fo2}) minifyThroughMipmaps(font, filter);

    SetiCaption("Komponententexturen laden..");
    for (int p : {6, 9, 12, 15, 16}) SetPos(p, false);
    ti_option = 19;
    tiscroll = 5;
    appoptions.atlascell = 5;
    loadframecell = 30;

    tidetail = ctexLoad(f + "detail.bmp", -1);
    const int g = appoptions.di_tlmgrafik;
    if (g >= 1 && g <= diags.count) {
        for (int e :
             {appoptions.i_g_speech, appoptions.i_g_effectsvol, appoptions.i_g_music, appoptions.i_g_detail3d}) {
            if (e <= 0) continue;
            TTLMElement& el = ElementRecord(g, e);
            el.ti = static_cast<std::int16_t>(-tidetail);
            el.extent = 16;
            el.weight = 0.65f;
            el.height = 25;
        }
        for (int e : {appoptions.i_g_fxdetail, appoptions.i_g_effects, appoptions.i_g_fxdetaillabel,
                      appoptions.i_g_effectslabel}) {
            if (e <= 0) continue;
            SetVisibleAbsolute(g, e, 0);
            ElementRecord(g, e).pageindex = 0;
            VsbChilds(g, e, 0);
        }
    }

    SetiCaption("Programmtexturen laden..");
    SetPos(17, false);
    SetiCaption("Custom Textures laden..");
    SetPos(18, false);
    for (std::size_t n = 0; n < customnames.size(); ++n) {
        ltexLoad(customnames[n], static_cast<std::int32_t>(1001 + n), false);
        SetPos(19, false);
    }
    SetPos(20, false);
    if (!starting) CallGameHook(hkTexturesReloaded, hkTexturesReloaded);
}

void TTLMApplication::SetPos(int percent, bool clear) {
    loadpos = std::min(percent, 100);
    PaintLoadingScreen(clear);
    ShowDisplay();
}

void TTLMApplication::PaintLoadingScreen(bool clear) {
    const int bar = plat::roundHalfEven(400.0 * loadpos / 100);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    if (clear) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const int o1 = appoptions.xoffsets[1], o2 = appoptions.xoffsets[2], o3 = appoptions.xoffsets[3];
    if (tiback) paintquadcustom(tiback, -o1, clear ? o3 - o2 : o3, 808 + 2 * o1, 608 + 2 * o2, 0, 0, 0, 0, 0, 1, 1);
    if (tiload0) paintquadcustom(tiload0, 200, 558, 400, 14, 0, 0, 0, 0, 0, 1, 1);
    if (tiload1 && bar > 0) paintquadcustom(tiload1, 200, 558, bar, 14, 0, 0, 0, 0, 0, 1, bar / 400.0f);
    if (clear && tititel2) paintquadcustom(tititel2, 220, 30, 360, 120, 0, 0, 0, 0, 0, 1, 1);
    // The loading screen draws no window frame: the painter's own frame follows with the
    // first frame of the main loop.
}

void TTLMApplication::LoadLoadingPictures(const std::string& f) {
    tiload0 = ctexLoad(f + "load0.jpg", -1);
    tiload1 = ctexLoad(f + "load1.jpg", -1);
    tiback = ctexLoad(f + "back.bmp", -1);
    tititel = ctexLoad(f + "titel.bmp", -1);
    tititel2 = ctexLoad(f + "titel2.bmp", -1);
}

void TTLMApplication::LoadBenchLoadingScreen() {
    const std::string f = PictureFolder(appoptions.folder);
    LoadLoadingPictures(f);
    ti_fo1 = ltexLoad(f + "font.bmp", 0, true);
    measureGlyphWidths(appoptions.fontname, appoptions.charwidths);
    SetPos(0, true);
}

void TTLMApplication::ForgetBenchLoadingScreen() { tiload0 = tiload1 = tiback = tititel = tititel2 = ti_fo1 = 0; }
