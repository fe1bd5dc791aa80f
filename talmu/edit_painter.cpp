// The edit field: its bar, the glow while hovered or typed into, the caret, and the visible
// window of its text with ".." where the text goes on.
#include "talmu/element_paint.h"

#include "platform/rounding.h"

// Draws one edit field from the state that the key handling keeps: TopIndex for where the visible
// text starts, SelIndex for the caret and visiblechars for the window's length. The bar comes
// first, then glow, caret, text and dots. It also writes to the element, lowering a TopIndex that
// lies beyond the end of the text.
void paintEdit(TElementPaint& p) {
    TTLMApplication& app = p.app;
    TTLMElement& el = p.el;
    app.paintquadedit(app.tielem, p.ex, p.ey, el.width, el.height, p.s, 0, 0, p.a);
    if (p.hovered() || el.inputactive) p.glow(p.ex, p.ey, el.width, el.height, 1);

    const int d = el.TopIndex > 0 ? 4 : 0;
    const int ex = p.ex + d;
    std::string t = app.GetCaption(p.d, p.e);
    if (el.inputactive && app.caretshown) {
        const std::size_t top = std::min<std::size_t>(std::max(0, static_cast<int>(el.TopIndex)), t.size());
        const std::size_t sel = std::min<std::size_t>(std::max(0, static_cast<int>(el.SelIndex)), t.size());
        const std::string_view before = sel > top ? std::string_view(t).substr(top, sel - top) : std::string_view();
        app.paintquadcustom(-4, plat::roundHalfEven(p.cw(before) * 11.33 * app.appoptions.charspacing + ex) + 3,
                            p.ey + 6, 4, 18, p.s, 0, 0, el.weight, 1, p.a, 1);
    }

    const int v = std::max(0, static_cast<int>(el.visiblechars));
    // With TopIndex 3 and 10 visible characters, a text of 14 or more goes on to the right.
    bool cut = static_cast<int>(t.size()) >= el.TopIndex + 1 + v;
    // Must come before the substr below, which throws for a start beyond the end.
    if (static_cast<int>(t.size()) < el.TopIndex) el.TopIndex = static_cast<std::int16_t>(t.size());
    t = t.substr(std::max(0, static_cast<int>(el.TopIndex)), v);
    // Trims by the drawn width as well, since visiblechars was worked out in other units.
    while (!t.empty() && p.cw(t) * 11.5 + 10 + d + 3 > el.width) {
        t.pop_back();
        cut = true;
    }
    p.text(t, p.s, static_cast<float>(ex), static_cast<float>(p.ey + 6), 2);

    auto dots = [&](float x) {
        app.bprintit("..", p.s, el.scale * 0.6f, x, static_cast<float>(p.ey + 6 + plat::roundHalfEven(el.scale * 2.5)),
                     el.weight, 2, 0, p.a, 0, false, "", p.rest);
    };
    if (cut) dots(p.cw(t) * 11.5f + ex + 1);
    if (el.TopIndex > 0) dots(static_cast<float>(ex - 4)); // the text begins before the window
}
