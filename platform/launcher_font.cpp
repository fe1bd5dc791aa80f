/*
 * Opens a DejaVu face through SDL_ttf, measures text with it and renders text into an Image. open
 * starts the library if needed and is the one way to get an object, so the other methods can rely
 * on a loaded font. Measuring and rendering report no error: they give 0 or an empty picture
 * instead.
 */
#include "platform/launcher_font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstring>

namespace plat {

namespace {

// fonts-dejavu-core puts these files here.
const char* fontFile(FontFace face) {
    switch (face) {
    case FontFace::Sans:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    case FontFace::SansBold:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case FontFace::SerifBold:
        return "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
    }
    return "";
}

} // namespace

std::unique_ptr<LauncherFont> LauncherFont::open(FontFace face, int pixelSize, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = TTF_GetError();
        return nullptr;
    }
    // At SDL_ttf's default of 72 dots per inch a point is a pixel.
    TTF_Font* font = TTF_OpenFont(fontFile(face), pixelSize);
    if (!font) {
        error = std::string("Font ") + fontFile(face) + ": " + TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // The constructor is private, so make_unique cannot call it.
    return std::unique_ptr<LauncherFont>(new LauncherFont(font));
}

LauncherFont::~LauncherFont() { TTF_CloseFont(font); }

int LauncherFont::width(const std::string& utf8) const {
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, utf8.c_str(), &w, &h) == 0 ? w : 0;
}

int LauncherFont::lineHeight() const { return TTF_FontHeight(font); }

Image LauncherFont::render(const std::string& utf8, std::uint32_t argb) const {
    if (utf8.empty()) return {};
    // 0xFF204060 splits into red 0x20, green 0x40, blue 0x60 and alpha 0xFF; the casts keep the
    // low byte of each shift.
    SDL_Color colour{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
                     static_cast<Uint8>(argb >> 24)};
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, utf8.c_str(), colour);
    SDL_Surface* converted = text ? SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    // Accepts null, so a failed rendering needs no branch of its own.
    SDL_FreeSurface(text);
    if (!converted) return {};
    Image image(converted->w, converted->h);
    SDL_LockSurface(converted);
    // Copied row by row because a surface's pitch may be larger than its width times 4.
    for (int y = 0; y < converted->h; ++y)
        std::memcpy(&image.at(0, y), static_cast<const Uint8*>(converted->pixels) + y * converted->pitch,
                    static_cast<std::size_t>(converted->w) * 4);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return image;
}

} // namespace plat
