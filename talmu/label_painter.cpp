// Check boxes, labels with their word wrap, group frames with their caption, and page controls.
#include "talmu/element_paint.h"

#include "platform/rounding.h"

#include <GL/gl.h>
#include <string>

// Draws check boxes, labels, captioned frames and page controls from the element that
// TElementPaint carries. paintLabel cuts one line after another off the remaining text with
// lineBreak and draws each, until nothing is left. Painting also writes to the element: a check
// box gets a width that fits its caption, and paintLabel stores its line count.
void paintCheckBox(TElementPaint& p) {
    TTLMElement& el = p.el;
    const int box = p.corrected(25), d = p.wideIndent();
    p.quad(el.checked ? 7 : 6, p.ex, p.ey, box, 25, p.s, 1);
    if (p.hovered()) {
        p.glow(p.ex, p.ey, box, 25, 1);
        // Uses the width stored before this paint, as it is refreshed only below.
        p.glow(p.ex - d + 27, p.ey, el.width - 32, 25, 1);
    }
    const std::string caption = p.app.GetCaption(p.d, p.e);
    // A cw of 10 gives 115 + 42 = 157.
    el.width = plat::roundHalfEven(p.cw(caption) * 11.5 + 42); // the clickable area follows the text
    p.text(caption, p.s, static_cast<float>(p.ex + 26 - d), static_cast<float>(p.ey + 4), 2);
}

namespace {

// Where the first line of t ends: the whole text when shorter than the width (in characters),
// else after the last space within the width that no "$" follows, else at the width; a carriage
// return before that ends the line with it.
std::size_t lineBreak(std::string_view t, int width) {
    // Expects a text that is not empty. The result is at least 1, even for a width of 0, so the
    // loop in paintLabel always advances.
    std::size_t p;
    if (static_cast<int>(t.size()) < width) {
        p = t.size();
    } else {
        p = width > 0 ? static_cast<std::size_t>(width) : 1;
        // Starting no higher than size - 1 keeps t[i] inside the text. The space stays on the line
        // it ends: "one two three" with width 9 breaks at 8, after "one two ".
        for (std::size_t i = std::min<std::size_t>(p, t.size() - 1); i >= 2; --i)
            if (t[i - 1] == ' ' && t[i] != '$') {
                p = i;
                break;
            }
    }
    if (std::size_t cr = t.substr(0, p).find('\r'); cr != std::string_view::npos) p = cr + 1;
    return p;
}

} // namespace

void paintLabel(TElementPaint& p) {
    TTLMApplication& app = p.app;
    TTLMElement& el = p.el;
    const TTLMElement* list = p.parent();
    // A child of a choice list shows the caption of the list, not its own.
    std::string t = app.GetCaption(p.d, list && list->kind == ekHorList ? el.parent : p.e);
    int ex = p.ex;
    if (el.kind == ekFrame) {
        app.paintframebox(p.ex, p.ey, el.width, el.height, true, true, false, p.a);
        ex = p.ex - 20 + plat::roundHalfEven(el.width / 2.0 - p.cw(t) * 6 * el.scale);
    }

    const bool centred = el.TopIndex == 1;
    if (centred) {
        const TTLMDialog& g = p.dialog;
        ex = app.dialogslide + g.x + plat::roundHalfEven(g.width / 2.0) - 20;
        if (g.x > 500) ex -= app.appoptions.is169 ? 40 : app.appoptions.is1610 ? 25 : 0;
    }
    const int clip = p.dialog.x + p.dialog.width - 15;
    const bool title = el.kind == ekLabel && p.e == 1 && el.scale > 1.5f;
    std::string_view rest = t;
    int line = 0;
    while (!rest.empty()) {
        std::size_t n = lineBreak(rest, el.width);
        std::string_view shown = rest;
        int x = ex;
        if (centred || shown[0] == '!') {
            if (shown[0] == '!') shown.remove_prefix(1);
            // Moves left by about half the text's width, so x is the middle of the text.
            x += plat::roundHalfEven(p.cw(shown) * -5.7 * el.scale);
            // Centred text is not wrapped: the whole rest is used up in one line.
            n = rest.size();
        } else {
            shown = shown.substr(0, n);
        }
        if (el.ti == 123 && rest.size() > 3) { // a speech bubble behind the text
            glDisable(GL_TEXTURE_2D);
            glEnable(GL_BLEND);
            glDisable(GL_LIGHTING);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            app.pre_text(static_cast<float>(x + 12), static_cast<float>(p.ey - 19));
            const std::string padded = std::string(rest) + "  ";
            app.paintcustomround(0, 0, 0, static_cast<float>(plat::roundHalfEven(p.cw(padded) * 9.55)), 27, 20,
                                 el.enabled ? p.a : p.a / 2, false);
            // The bubble is drawn untextured, so texturing must be back on before the text is
            // painted.
            glEnable(GL_TEXTURE_2D);
        }
        const float tx = static_cast<float>(x + 15), ty = static_cast<float>(p.ey + 8 + 20 * line);
        if (title) {
            p.text(shown, p.s, tx, ty, 6, 0, clip);
            p.text(shown, p.s, tx, ty, 8, 0, clip);
        } else {
            p.text(shown, p.s, tx, ty, 0, 0, clip);
        }
        ++line;
        rest.remove_prefix(n);
    }
    el.height = line; // the line count
}

void paintPages(TElementPaint& p) {
    const TTLMElement& el = p.el;
    if (el.width <= 0) return;
    // A span of 0 must not reach the division below; the tab size is then half of ti. With ti 300,
    // span 0 gives 150 and span 4 gives 75.
    if (el.span == 0)
        p.app.painttabframe(p.ex, p.ey, el.width, el.height, plat::roundHalfEven(el.ti / 2.0), 1, p.a);
    else
        p.app.painttabframe(p.ex, p.ey, el.width, el.height, plat::roundHalfEven(static_cast<double>(el.ti) / el.span),
                            el.pageindex, p.a);
}
