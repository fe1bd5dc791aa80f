// The scrolling parts of lists: arrows, the knob of a choice list and the thumb of a list.
#include "talmu/element_paint.h"

#include "platform/rounding.h"

namespace {

// Arrows and thumbs are enabled while their list is and has more lines than it shows; the
// arrows of a choice list always are. Returns whether there is something to scroll.
bool followList(TElementPaint& p, const TTLMElement& list) {
    const bool scrolls = list.span < list.rows;
    if (list.enabled) p.el.enabled = scrolls || (p.el.kind == ekArrow && list.kind == ekHorList);
    return scrolls;
}

} // namespace

void paintArrow(TElementPaint& p) {
    const TTLMElement* list = p.parent();
    if (!list || !followList(p, *list)) return;
    const bool forward = p.el.checked;
    const int cell =
        list->kind == ekHorList ? (list->ti < 0 ? (forward ? 10 : 11) : (forward ? 25 : 24)) : (forward ? 27 : 26);
    p.quad(cell, p.ex + 2, p.ey, p.el.width, p.el.height, p.s, 1);
    if (p.hovered()) p.glow(p.ex + 2, p.ey, p.el.width, p.el.height, 1);
}

void paintSlider(TElementPaint& p) {
    TTLMElement& el = p.el;
    const TTLMElement* list = p.parent();
    if (list && list->kind == ekHorList) el.enabled = 1;
    // A list of one line or none has nothing to slide (and no knob length to divide by).
    if (!list || list->stringcount <= 1) return;
    el.extent = plat::roundHalfEven(static_cast<double>(el.width) / list->stringcount);
    p.app.paintquadscroll(p.app.tiscroll, p.ex + 2 + el.TopIndex, p.ey, el.extent, el.height - 2, p.s, 0, p.a);
    if (p.hovered())
        p.app.paintquadcustom(-2, p.ex + 2 + el.TopIndex, p.ey, el.extent, el.height - 2, p.s, 0, 0, 0, 1,
                              p.pulse * p.a, 1);
}

void paintScrollThumb(TElementPaint& p) {
    TTLMElement& el = p.el;
    const TTLMElement* list = p.parent();
    if (!list || !followList(p, *list)) return;
    if (list->rows > 0)
        el.extent = plat::roundHalfEven(static_cast<double>(list->height - 58) * list->span / list->rows);
    p.app.paintquadscroll(p.app.tiscroll, p.ex, p.ey + el.TopIndex, el.width, el.extent, p.s, 0, p.a);
    if (p.hovered())
        p.app.paintquadcustom(-5, p.ex + 6, p.ey + el.TopIndex - 2, el.width - 11, el.extent + 4, p.s, 0, 0, 0, 1,
                              p.pulse * p.a, 1);
}
