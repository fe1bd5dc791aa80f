// Buttons and special objects: the picture (atlas cell, big icon or image), the hover glow,
// the caption and, for special objects, the hint bubble.
#include "talmu/element_paint.h"

#include "platform/rounding.h"

#include <GL/gl.h>
#include <algorithm>
#include <charconv>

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
    return el.kind == ekButton && el.special != 0 && el.special < kCells ? el.special : -1;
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

// The hint of a special object in a rounded bubble right of and above its caption.
void paintHintBubble(TElementPaint& p, float x, float y) {
    std::string hint = p.app.GetHint(p.d, p.e);
    if (!hint.empty() && hint[0] == '!') hint.erase(0, 1);
    if (hint.empty()) return;
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    p.app.pre_text(x, y);
    glTranslatef(20 / 637.0f, 80 / 637.0f, 0);
    p.app.paintcustomroundC(0, 0, 0, plat::roundHalfEven(p.cw(hint) * 10.8) + 20, 30, 20, p.a, 0);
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
