/*
 * Draws the form's current state into a frame, from back to front: background, picture, buttons,
 * then the status box if there is a message. The constructor opens the fonts once, and paint only
 * reads them and the form. Button colours follow from the hovered, pressed and focused numbers.
 * Status text is wrapped and given the largest prepared font in which it fits. If fonts are
 * lacking, boxes and buttons are still drawn, without their words.
 */
#include "launcher/form_painter.h"

#include <algorithm>
#include <sstream>

namespace launcher {

namespace {

constexpr std::uint32_t kButtonFace = rgb(240, 240, 240);
constexpr int kCaptionPadding = 6; // free pixels at each side of the longer caption
constexpr int kStatusPadding = 7;

// A button's colours: border, and a two-tone gradient (top half from, to; bottom half from, to).
struct ButtonLook {
    // Border and gradient colours are opaque, as rgb sets alpha to 255.
    std::uint32_t border, top0, top1, bottom0, bottom1;
};
constexpr ButtonLook kNormal{rgb(112, 112, 112), rgb(250, 250, 250), rgb(238, 238, 238), rgb(222, 222, 222),
                             rgb(208, 208, 208)};
constexpr ButtonLook kHover{rgb(60, 127, 177), rgb(240, 249, 254), rgb(224, 242, 253), rgb(196, 231, 252),
                            rgb(176, 220, 246)};
constexpr ButtonLook kPressed{rgb(44, 98, 139), rgb(222, 240, 251), rgb(200, 229, 246), rgb(162, 210, 239),
                              rgb(136, 194, 231)};
constexpr std::uint32_t kFocusBorder = rgb(38, 110, 182);

Inside roundedBox(float left, float top, float width, float height, float radius) {
    // Captures by value, because the returned function outlives these parameters.
    return [=](float x, float y) { return insideRoundedBox(x, y, left, top, width, height, radius); };
}

// A rounded box minus the same box inset by one pixel; the smaller inner radius keeps the line
// even around the corners.
Inside ring(float left, float top, float width, float height, float radius) {
    return [=](float x, float y) {
        return insideRoundedBox(x, y, left, top, width, height, radius) &&
               !insideRoundedBox(x, y, left + 1, top + 1, width - 2, height - 2, radius - 1);
    };
}

Box grown(Box b, int by) { return {b.left - by, b.top - by, b.width + 2 * by, b.height + 2 * by}; }

} // namespace

FormPainter::FormPainter() {
    // Tries sizes downwards and stops at the first where both captions fit, so the two buttons
    // share one size.
    for (int size = 12; size >= 8 && !caption; --size) {
        auto font = plat::LauncherFont::open(plat::FontFace::Sans, size, error);
        // Leaves the constructor altogether, so the status fonts stay unopened too.
        if (!font) return;
        int widest = std::max(font->width(TForm1::Button1.caption), font->width(TForm1::Button2.caption));
        // A button 137 wide leaves 125 for the caption. Size 8 is taken even if the caption is
        // wider, as nothing smaller is tried.
        if (widest + 2 * kCaptionPadding <= TForm1::Button1.bounds.width || size == 8) caption = std::move(font);
    }
    // Largest first, because layoutStatus takes the first that fits.
    for (int size : {11, 10, 9})
        if (auto font = plat::LauncherFont::open(plat::FontFace::Sans, size, error))
            statusFonts.push_back(std::move(font));
}

void FormPainter::paint(const TForm1& form, Image& frame) const {
    std::fill(frame.pixels.begin(), frame.pixels.end(), kButtonFace);
    const Image& picture = form.Image1();
    // Picture and frame may differ in size; only their common part is copied, and the button face
    // colour shows in the rest. Alpha is forced to opaque.
    for (int y = 0; y < std::min(picture.height, frame.height); ++y)
        for (int x = 0; x < std::min(picture.width, frame.width); ++x) frame.at(x, y) = picture.at(x, y) | 0xFF000000u;
    paintButton(form, 1, frame);
    paintButton(form, 2, frame);
    if (!form.status().empty()) paintStatus(form.status(), frame);
}

void FormPainter::paintButton(const TForm1& form, int number, Image& frame) const {
    const FormButton& button = form.button(number);
    const Box b = button.bounds;
    const float l = b.left, t = b.top, w = b.width, h = b.height;
    // A held button looks pressed only while the mouse is over it, matching the form's rule that
    // releasing elsewhere does not click.
    const bool down = form.pressedButton() == number && form.hoveredButton() == number;
    const bool focused = form.focusedButton() == number;
    const ButtonLook& look = down ? kPressed : form.hoveredButton() == number ? kHover : kNormal;

    // The shadow reaches one row below the button, so the bounds must be grown or fillShape would
    // cut it off.
    fillShape(frame, grown(b, 2), roundedBox(l, t + 1, w, h, 4), argb(70, 0, 0, 0)); // shadow below
    // Fills the whole button; the gradient then covers all but its outermost pixel, which remains
    // as the border.
    fillShape(frame, grown(b, 1), roundedBox(l, t, w, h, 4), focused && !down ? kFocusBorder : look.border);
    fillShape(frame, b, roundedBox(l + 1, t + 1, w - 2, h - 2, 3), [&](float, float y) {
        // Runs from 0 to 1 over the inner height. Each half has its own gradient: 0.25 is the
        // middle of the upper one, 0.75 the middle of the lower one, with a step between them at
        // 0.5.
        float f = (y - t - 1) / (h - 2);
        return f < 0.5f ? mix(look.top0, look.top1, f * 2) : mix(look.bottom0, look.bottom1, f * 2 - 1);
    });
    if (!down) fillShape(frame, b, ring(l + 1, t + 1, w - 2, h - 2, 3), argb(150, 255, 255, 255));
    if (focused) fillShape(frame, b, ring(l + 2, t + 2, w - 4, h - 4, 2), argb(90, 70, 150, 230));

    if (!caption) return;
    Image text = caption->render(button.caption, rgb(20, 20, 20));
    // Centred, and moved a pixel right and down while held so the button seems to sink.
    int x = b.left + (b.width - text.width) / 2 + (down ? 1 : 0);
    int y = b.top + (b.height - text.height) / 2 + (down ? 1 : 0);
    drawImage(frame, text, x, y);
}

void FormPainter::paintStatus(const std::string& text, Image& frame) const {
    const Box box = TForm1::StatusBounds;
    fillShape(frame, box, roundedBox(box.left, box.top, box.width, box.height, 5), argb(205, 48, 12, 10));
    fillShape(frame, box, ring(box.left, box.top, box.width, box.height, 5), argb(120, 255, 190, 120));
    StatusLayout layout = layoutStatus(text);
    if (!layout.font) return;
    const int textWidth = box.width - 2 * kStatusPadding, lineHeight = layout.font->lineHeight();
    // Centres the block of lines: two lines of 15 in a box of 50 start 10 below its top.
    int y = box.top + (box.height - int(layout.lines.size()) * lineHeight) / 2;
    for (const std::string& words : layout.lines) {
        // Rendered lines can reach a row below the line height (underscores): clip only sideways.
        Image line = layout.font->render(words, rgb(255, 228, 168));
        Image clipped(textWidth, line.height);
        // A line wider than the text area starts at its left edge, so its beginning stays readable
        // and the end is cut.
        drawImage(clipped, line, std::max(0, (textWidth - line.width) / 2), 0);
        drawImage(frame, clipped, box.left + kStatusPadding, y);
        y += lineHeight;
    }
}

FormPainter::StatusLayout FormPainter::layoutStatus(const std::string& text) const {
    const Box box = TForm1::StatusBounds;
    // For the box of 181 x 50 this leaves 167 x 46 for text.
    const int textWidth = box.width - 2 * kStatusPadding, textHeight = box.height - 4;
    StatusLayout layout;
    for (const auto& font : statusFonts) {
        // The layout borrows the font; statusFonts keeps ownership, so a layout must not outlive
        // the painter.
        layout = {font.get(), wrapText(text, textWidth, *font)};
        if (int(layout.lines.size()) * font->lineHeight() <= textHeight) return layout;
    }
    // No size fitted, so the last and smallest one stays and surplus lines are dropped: at a line
    // height of 14, 46 / 14 leaves 3 lines.
    if (layout.font)
        layout.lines.resize(std::min<std::size_t>(layout.lines.size(), textHeight / layout.font->lineHeight()));
    return layout;
}

std::vector<std::string> wrapText(const std::string& text, int maxWidth, const plat::LauncherFont& font) {
    std::vector<std::string> lines;
    // Splitting at whitespace turns runs of spaces and line breaks into single spaces.
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        std::string longer = line.empty() ? word : line + " " + word;
        // A word wider than maxWidth still gets a line of its own; testing for an empty line
        // avoids adding a blank one before it.
        if (!line.empty() && font.width(longer) > maxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    // Adds the line still being filled. Text without words yields no lines.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

} // namespace launcher
