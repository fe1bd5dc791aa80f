/*
 * Builds a complete picture in memory from computed shapes and rendered text, reading no picture
 * file. The felt goes down first, then the words, then two cards, each later layer blended over
 * the earlier ones. A card is drawn upright as its own small image, and only the finished face is
 * turned onto the picture together with its shadow. Words and ranks depend on fonts being
 * available; the rest does not.
 */
#include "launcher/fallback_picture.h"

#include "launcher/drawing.h"
#include "platform/launcher_font.h"

#include <cmath>
#include <numbers>
#include <string>

namespace launcher {

namespace {

constexpr std::uint32_t kGold = rgb(232, 196, 110);
constexpr std::uint32_t kCardRed = rgb(196, 28, 36);
constexpr std::uint32_t kCardBlack = rgb(24, 24, 28);

// A fixed grain of +-1 per pixel, so the felt does not look like flat plastic.
float grain(int x, int y) {
    // Unsigned arithmetic wraps by definition, so a position gives the same grain on each run.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // One byte of the hash is scaled: 0 gives -1 and 255 gives +1.
    return ((h >> 16) & 0xFF) / 127.5f - 1.0f;
}

void paintFelt(Image& picture) {
    const std::uint32_t centre = rgb(38, 122, 74), edge = rgb(10, 52, 32), bottom = rgb(8, 36, 22);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // An oval falloff around (98, 118). With the factor 1.6 the edge colour is reached at
            // distance 0.625, about 94 pixels sideways or 119 up and down.
            float dx = (x - 98.0f) / 150.0f, dy = (y - 118.0f) / 190.0f;
            std::uint32_t c = mix(centre, edge, std::sqrt(dx * dx + dy * dy) * 1.6f);
            // Above row 170 the amount is negative and mix clamps it to 0; row 240 is halfway and
            // row 310 fully dark.
            c = mix(c, bottom, (y - 170.0f) / 140.0f); // darker under the buttons
            picture.at(x, y) =
                mix(c, grain(x, y) > 0 ? rgb(255, 255, 255) : rgb(0, 0, 0), std::fabs(grain(x, y)) * 0.035f);
        }
    // A thin gold line along the border.
    fillShape(
        picture, {0, 0, picture.width, picture.height},
        [](float x, float y) {
            // One rounded box minus another inset by a pixel leaves a line one pixel wide. It
            // keeps 5 pixels from the left, top and right, and from the bottom of the form's 312
            // rows.
            return insideRoundedBox(x, y, 5, 5, 187, 302, 9) && !insideRoundedBox(x, y, 6, 6, 185, 300, 8);
        },
        withAlpha(kGold, 0.55f));
}

// Suit shapes about a centre, s wide.
bool insideHeart(float x, float y, float cx, float cy, float s) {
    // Two circles make the lobes and a triangle the point; overlaps do no harm, since a point need
    // only lie in one of them.
    return insideCircle(x, y, cx - 0.25f * s, cy - 0.14f * s, 0.265f * s) ||
           insideCircle(x, y, cx + 0.25f * s, cy - 0.14f * s, 0.265f * s) ||
           insideTriangle(x, y, cx - 0.505f * s, cy - 0.07f * s, cx + 0.505f * s, cy - 0.07f * s, cx, cy + 0.48f * s);
}

bool insideSpade(float x, float y, float cx, float cy, float s) {
    // Mirroring y about cy turns the heart upside down. The mirrored offset of -0.06 s puts it
    // 0.06 s lower on screen, and the second triangle adds the stem.
    return insideHeart(x, 2 * cy - y, cx, cy - 0.06f * s, s) ||
           insideTriangle(x, y, cx, cy + 0.05f * s, cx - 0.17f * s, cy + 0.5f * s, cx + 0.17f * s, cy + 0.5f * s);
}

using Suit = bool (*)(float, float, float, float, float);

void drawSuit(Image& target, Suit suit, float cx, float cy, float s, std::uint32_t colour) {
    // The shapes reach little more than half of s from the centre, so this box holds them with
    // room to spare, even after the casts drop fractions.
    Box bounds{int(cx - s), int(cy - s), int(2 * s) + 2, int(2 * s) + 2};
    fillShape(
        target, bounds, [&](float x, float y) { return suit(x, y, cx, cy, s); }, colour);
}

// Reversing both axes is an exact half turn, with none of the softening that resampling would
// bring.
Image turnedHalfRound(const Image& image) {
    Image turned(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) turned.at(image.width - 1 - x, image.height - 1 - y) = image.at(x, y);
    return turned;
}

constexpr int kCardWidth = 60, kCardHeight = 84;

Image card(const std::string& rank, Suit suit, std::uint32_t colour, const plat::LauncherFont* rankFont) {
    Image face(kCardWidth, kCardHeight);
    const Box all{0, 0, kCardWidth, kCardHeight};
    // The grey goes over the full card and the light face is inset by one pixel, so the grey
    // remains as a border.
    fillShape(
        face, all, [](float x, float y) { return insideRoundedBox(x, y, 0, 0, kCardWidth, kCardHeight, 5); },
        rgb(178, 174, 164));
    fillShape(
        face, all, [](float x, float y) { return insideRoundedBox(x, y, 1, 1, kCardWidth - 2, kCardHeight - 2, 4); },
        [](float, float y) { return mix(rgb(255, 254, 250), rgb(238, 234, 224), y / kCardHeight); });
    drawSuit(face, suit, kCardWidth / 2.0f, kCardHeight / 2.0f + 2, 30, colour);
    Image corner(16, 30);
    // Without a font the corner shows only its suit.
    if (rankFont) {
        Image letter = rankFont->render(rank, colour);
        drawImage(corner, letter, (corner.width - letter.width) / 2, -1);
    }
    drawSuit(corner, suit, corner.width / 2.0f, 22, 9, colour);
    drawImage(face, corner, 3, 4);
    // The same insets of 3 and 4, measured from the opposite corner: 60 - 3 - 16 = 41 and 84 - 4 -
    // 30 = 50.
    drawImage(face, turnedHalfRound(corner), kCardWidth - 3 - corner.width, kCardHeight - 4 - corner.height);
    return face;
}

void drawCard(Image& picture, const Image& face, float cx, float cy, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // Six free pixels on each side hold the blur, which spreads 4 pixels: radius 2, two rounds.
    Image shadow(face.width + 12, face.height + 12);
    drawImage(shadow, face, 6, 6);
    // Drops the colour and keeps the alpha, leaving a black silhouette of the card.
    for (auto& p : shadow.pixels) p &= 0xFF000000u;
    blurAlpha(shadow, 2);
    for (auto& p : shadow.pixels) p = withAlpha(p, 0.45f);
    // The margin is equal on all sides, so shadow and face turn about the same centre and differ
    // only by this shift. The shadow has to come first to lie below the face.
    drawImageRotated(picture, shadow, cx + 2, cy + 3, radians);
    drawImageRotated(picture, face, cx, cy, radians);
}

void drawCentredText(Image& picture, const plat::LauncherFont& font, const std::string& text, int y,
                     std::uint32_t colour, float shadowAlpha) {
    Image glyphs = font.render(text, colour);
    int x = (picture.width - glyphs.width) / 2;
    Image shadow = font.render(text, rgb(0, 0, 0));
    Image padded(shadow.width + 4, shadow.height + 4);
    drawImage(padded, shadow, 2, 2);
    blurAlpha(padded, 1);
    // The glyphs sit at (2, 2) in the padded image, so the shadow falls 1 pixel right of and 2
    // below the text.
    drawImage(picture, padded, x - 1, y, shadowAlpha);
    drawImage(picture, glyphs, x, y);
}

} // namespace

Image fallbackPicture() {
    Image picture(kPictureWidth, kPictureHeight);
    paintFelt(picture);

    std::string error; // without a font the picture goes without its words
    auto title = plat::LauncherFont::open(plat::FontFace::SerifBold, 28, error);
    auto subtitle = plat::LauncherFont::open(plat::FontFace::Sans, 11, error);
    auto rank = plat::LauncherFont::open(plat::FontFace::SansBold, 14, error);
    if (title) drawCentredText(picture, *title, "Kestrova", 16, kGold, 0.8f);
    if (subtitle) drawCentredText(picture, *subtitle, "Texas Hold'em Poker", 54, rgb(236, 228, 204), 0.7f);

    drawCard(picture, card("A", insideSpade, kCardBlack, rank.get()), 83, 128, -13);
    // Drawn second, so the king lies over the ace where they overlap.
    drawCard(picture, card("K", insideHeart, kCardRed, rank.get()), 114, 130, 12);
    return picture;
}

} // namespace launcher
