// Buttons and special objects: the picture (atlas cell, big icon or image), the hover glow,
// the caption and, for special objects, the hint bubble.
#include "talmu/element_paint.h"

#include "platform/rounding.h"
#include "talmu/texture_cells.h"

#include <GL/gl.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

// The picture of a special object by its sub-type; below 0 draws none.
int specialPicture(const TTLMApplication& app, const TTLMElement& el) {
    switch (el.special) {
    case 1:
    case 2:
    case 3:
        return app.ti_option;
    case 4:
        return 18;
    case 5:
    case 13:
        return 17;
    case 6:
        return 16;
    case 9:
    case 10:
        return el.ti;
    case 12:
        return 0;
    case 14:
        return 26;
    case 15:
        return 27;
    case 16:
        return 8;
    case 17:
        return 9;
    case 18:
        return 12;
    case 19:
        return 13;
    case 20:
        return 21;
    case 21:
        return 32;
    case 22:
        return 33;
    case 23:
        return 35;
    case 24:
        return 36;
    case 25:
        return 34;
    case 26:
        return 10;
    case 27:
        return 11;
    default:
        return el.ti;
    }
}

bool bigIcon(int cell) { return cell >= 32 && cell <= 36; }

// The icon cell a push button shows left on its picture, or -1: a push button's special value names
// an atlas cell (the in-game bar's action buttons); the buttons of sub-type 9 are never painted.
int buttonIcon(const TTLMElement& el) {
    constexpr int kCells = 40;
    const int cell = el.kind == ekButton && el.special != 0 ? buttonIconCell(el.special) : -1;
    return cell < kCells ? cell : -1;
}

// An image of sub-type 9 or 10 in its own transform.
void paintImage(TElementPaint& p) {
    const TTLMElement& el = p.el;
    glLoadIdentity();
    glTranslatef(-0.635f, 0.476f, -1.5f);
    if (el.special == 10 && el.mousestate >= 1 && el.mousestate <= 3) glTranslatef(-0.0025f, 0.0025f, 0);
    glTranslatef(p.ex / 637.0f, -p.ey / 637.0f, 0);
    if (el.TopIndex == 77)
        p.app.painttransquad3(el.ti, el.width, el.height, p.a, 0, 0);
    else
        p.app.painttransquad2(el.ti, el.width, el.height, p.a, 0, 0);
}

// The symbol of a sub-type 12 object: "?", "G", "N", the bytes 137 and 138 stay; a number n
// becomes the font's symbol glyph n + 151 (n + 155 for the second deck).
void placeSymbol(const TTLMApplication& app, std::string& t, int& x, int& y) {
    const unsigned char first = t.empty() ? 0 : static_cast<unsigned char>(t[0]);
    if (first == '?') {
        x += 4, y -= 1;
    } else if (first == 'G' || first == 'N') {
        x += 3;
    } else if (first != 137 && first != 138) {
        int n = 0;
        std::from_chars(t.data(), t.data() + t.size(), n);
        t.assign(1, static_cast<char>(n + (app.envbild == 2 ? 155 : 151)));
    }
    x -= 9, y -= 2;
}

// A rectangle in design units, right and bottom edges excluded.
struct TBox {
    int x0, y0, x1, y1;
    bool meets(const TBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The hint bubble is drawn from a transform 20 units right of and 80 above its anchor, in the
// text plane (20 units below the quads'), by the rounded frame's measure (497 units to the
// quads' 637): on the screen its box spans from 60 to 22 units above the anchor, and its tail
// reaches out of the lower left corner.
constexpr int kBubbleRight = 20, kBubbleUp = 80, kBubbleFrameHeight = 30, kBubbleGap = 6;
constexpr int kBoxTop = 60, kBoxHeight = 38, kTailDrop = 9;
constexpr double kFrameMeasure = 637.0 / 497.0;
double tailReach(int frameWidth) { return (6 + 0.084 * frameWidth) * kFrameMeasure; }

// Whether a bubble there would hide another shown element of the dialog that takes clicks.
bool hidesAnother(const TElementPaint& p, const TBox& bubble) {
    const int dx = p.ex - p.el.x, dy = p.ey - p.el.y; // the dialog's place on the screen
    for (int k = 1; k <= p.dialog.count; ++k) {
        const TTLMElement& o = p.dialog.elements[k];
        const bool clickable = o.kind == ekButton || o.kind == ekSpecial || o.kind == ekCheckBox;
        if (k == p.e || !clickable || !o.visible || o.caption.view() == "_") continue;
        if (bubble.meets({dx + o.x, dy + o.y, dx + o.x + o.width, dy + o.y + o.height})) return true;
    }
    return false;
}

// The anchor of the hint bubble: right of and above the caption start (x, y) unless the bubble
// would hide another button of the dialog there; then the first place beside the element (left,
// right, above, below) that hides none and lies on the screen.
std::pair<float, float> bubbleAnchor(const TElementPaint& p, float x, float y, int frameWidth) {
    const int width = plat::roundHalfEven(frameWidth * kFrameMeasure);
    const auto anchorOf = [](int bx, int by) {
        return std::make_pair(static_cast<float>(bx - kBubbleRight), static_cast<float>(by + kBoxTop));
    };
    const int tail = static_cast<int>(std::ceil(tailReach(frameWidth)));
    const auto boxAt = [&](int bx, int by) { return TBox{bx - tail, by, bx + width, by + kBoxHeight + kTailDrop}; };
    const int bx = static_cast<int>(x) + kBubbleRight, by = static_cast<int>(y) - kBoxTop;
    if (!hidesAnother(p, boxAt(bx, by))) return {x, y};
    const TTLMElement& el = p.el;
    const int middle = p.ey + (el.height - kBoxHeight) / 2;
    const std::pair<int, int> places[] = {{p.ex - kBubbleGap - width, middle},
                                          {p.ex + el.width + kBubbleGap, middle},
                                          {p.ex, p.ey - kBubbleGap - kBoxHeight},
                                          {p.ex, p.ey + el.height + kBubbleGap}};
    const int edge = p.app.appoptions.xoffsets[1];
    const TBox screen{-edge, 0, 800 + edge, 600};
    for (const auto& [px, py] : places) {
        const TBox b = boxAt(px, py);
        const bool onScreen = b.x0 >= screen.x0 && b.x1 <= screen.x1 && b.y0 >= screen.y0 && b.y1 <= screen.y1;
        if (onScreen && !hidesAnother(p, b)) return anchorOf(px, py);
    }
    return {x, y};
}

// The hint of a special object in a rounded bubble right of and above its caption, or beside
// the element where that would hide another button.
void paintHintBubble(TElementPaint& p, float textX, float textY) {
    std::string hint = p.app.GetHint(p.d, p.e);
    if (!hint.empty() && hint[0] == '!') hint.erase(0, 1);
    if (hint.empty()) return;
    const int width = plat::roundHalfEven(p.cw(hint) * 10.8) + 20;
    const auto [x, y] = bubbleAnchor(p, textX, textY, width);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    p.app.pre_text(x, y);
    glTranslatef(kBubbleRight / 637.0f, kBubbleUp / 637.0f, 0);
    p.app.paintcustomroundC(0, 0, 0, width, kBubbleFrameHeight, 20, p.a, 0);
    glTranslatef(0.009f, 10 / 637.0f, 0);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_COLOR); // dark print
    glColor4f(1, 1, 1, 1);
    glBindTexture(GL_TEXTURE_2D, p.app.ti_fo1);
    p.app.printonly(hint, 0.3f, 1.0f, 0);
    glEnable(GL_TEXTURE_2D);
}

} // namespace

void paintButton(TElementPaint& p) {
    TTLMApplication& app = p.app;
    TTLMElement& el = p.el;
    const TTLMElement* list = p.parent();
    const bool listCell = list && list->kind == ekHorList;

    std::string t = app.GetCaption(p.d, p.e);
    const bool blank = t == " "; // drawn additively, without glow
    if (listCell) t = ("  " + app.GetCaption(p.d, el.parent)).substr(0, 27);

    const int picture = el.kind == ekButton ? app.widecell : specialPicture(app, el);
    const int state = el.enabled && el.mousestate == 1 ? 0 : p.s; // hover shows as the glow
    if (el.kind == ekSpecial && (el.special == 9 || el.special == 10)) {
        if (picture > 0) paintImage(p);
    } else if (picture >= 0) {
        if (blank)
            app.paintquadcustom(picture, p.ex, p.ey, el.width, el.height, el.mousestate, 0, -7, el.weight, 0, p.a, 1);
        else if (bigIcon(picture))
            p.quad(picture, p.ex, p.ey, p.corrected(45), 45, state, 0);
        else
            p.quad(picture, p.ex, p.ey, el.width, el.height, state, 0);
    }
    const int icon = buttonIcon(el);
    const int iconWidth = icon >= 0 ? std::min<int>(p.corrected(el.height), el.width) : 0;
    if (icon >= 0) p.quad(icon, p.ex, p.ey, iconWidth, el.height, state, 0);
    if (el.enabled && p.hovered() && !blank)
        app.paintquadcustom(-2, p.ex, p.ey, el.width, el.height, state, 0, 0, el.weight, 0, p.pulse * p.a, 1);

    int x = p.ex, y = p.ey, align = 0;
    if (listCell) {
        align = 1;
        x = plat::roundHalfEven(p.ex + el.width / 2.0 - 11);
        y = p.ey - 2;
    }
    if (el.kind == ekSpecial && el.special == 12) placeSymbol(app, t, x, y);
    if (el.height > 35 || (!t.empty() && t[0] == '!')) {
        if (!t.empty() && t[0] == '!') t.erase(0, 1);
        if (bigIcon(picture)) {
            x += p.corrected(45), y += 12;
        } else {
            x += iconWidth - 5 +
                 plat::roundHalfEven((el.width - iconWidth) / 2.0 - p.cw(el.caption.view()) * 5.5 * el.scale);
            y += 10;
        }
    } else if (el.height > 30) {
        x += 6, y += 7;
    } else {
        x += 8, y += 5;
    }
    p.text(t, p.s, static_cast<float>(x), static_cast<float>(y), 2, align);

    if (el.special != 0 && el.mousestate != 0 && el.enabled && p.a >= 0.01f)
        paintHintBubble(p, static_cast<float>(x), static_cast<float>(y));
}
