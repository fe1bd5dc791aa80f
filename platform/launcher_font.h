// Text for the install launcher: a TrueType font from the system's DejaVu family.
#pragma once

#include "platform/launcher_image.h"

#include <cstdint>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace plat {

enum class FontFace { Sans, SansBold, SerifBold };

class LauncherFont {
public:
    // The face at a height in pixels, or nullptr with error set (missing font file ...).
    static std::unique_ptr<LauncherFont> open(FontFace face, int pixelSize, std::string& error);
    ~LauncherFont();
    LauncherFont(const LauncherFont&) = delete;
    LauncherFont& operator=(const LauncherFont&) = delete;

    int width(const std::string& utf8) const; // pixels the text advances
    int lineHeight() const;                   // pixels from one baseline to the next
    // The text in one colour (0xAARRGGBB) on a transparent picture of width(text) x lineHeight().
    Image render(const std::string& utf8, std::uint32_t argb) const;

private:
    explicit LauncherFont(TTF_Font* f) : font(f) {}
    TTF_Font* font;
};

} // namespace plat
