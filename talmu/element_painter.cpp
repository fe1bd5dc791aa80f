// The element painters' entry: the element's place, state and alpha, then the painter of its kind.
#include "talmu/element_paint.h"
#include "talmu/paint_math.h"

#include "platform/rounding.h"

#include <cmath>

int TElementPaint::corrected(double v) const { return plat::roundHalfEven(v * 4 / 3 / viewaspect); }

int TElementPaint::wideIndent() const { return app.appoptions.is169 ? 6 : app.appoptions.is1610 ? 4 : 0; }

void TElementPaint::quad(int tex, int x, int y, int w, int h, int state, std::uint8_t rotate) const {
    app.paintquadcustom(tex, x, y, w, h, state, 0, 0, el.weight, rotate, a, 1);
}

void TElementPaint::glow(int x, int y, int w, int h, std::uint8_t rotate) const {
    app.paintquadcustom(-2, x, y, w, h, s, 0, 0, el.weight, rotate, pulse * a, 1);
}

void TElementPaint::text(std::string_view t, int state, float x, float y, std::uint8_t style, int align, int clip,
                         std::string_view mask, float alpha, float scale) const {
    app.bprintit(t, state, scale > 0 ? scale : el.scale, x, y, el.weight, style, align, alpha >= 0 ? alpha : a, clip,
                 false, mask, rest);
}

void TTLMApplication::PaintElement(int dialog, int element, int) {
    TTLMDialog& g = DialogRecord(dialog);
    TTLMElement& el = ElementRecord(dialog, element);
    // Never drawn: a caption "_", the kind ekText, and a push button made display-only (sub-type
    // 9), which carries a fade for the game's 3D labels whatever caption it is given.
    if (el.caption == "_" || el.kind == ekText || (el.kind == ekButton && el.special == 9)) return;
    if (!el.visible && !IsShownOrFading(el.fade)) return;

    if (kcon && kcDIndex == dialog && kcEIndex == element) el.mousestate = 1; // the focus looks hovered
    const bool inactive = g.onlyactive && dialog != active;
    static std::string rest; // reused: painting allocates nothing once it has grown
    TElementPaint p{*this,
                    dialog,
                    element,
                    g,
                    el,
                    dialogslide + g.x + el.x,
                    g.y + el.y,
                    !el.enabled || inactive ? 3 : el.mousestate,
                    el.fade.alpha,
                    static_cast<float>(0.8 + 0.2 * std::sin(2 * globalmoves[2] / 180 * kPi)),
                    rest};

    switch (el.kind) {
    case ekCustom:
        if (const TTLMPaintCall* call = PaintCall(dialog, element)) (*call)(dialog, element, el.x, el.y);
        break;
    case ekPages:
        paintPages(p);
        break;
    case ekButton:
    case ekSpecial:
        paintButton(p);
        break;
    case ekCheckBox:
        paintCheckBox(p);
        break;
    case ekFrame:
    case ekLabel:
        paintLabel(p);
        break;
    case ekHorList:
        if (el.ti != 0) paintImageChoice(p);
        if (el.ti >= 0) paintListPanel(p);
        break;
    case ekListBox:
        paintListPanel(p);
        paintListBox(p);
        break;
    case ekBigList:
        paintListPanel(p);
        paintBigList(p);
        break;
    case ekScrollText:
        paintScrollText(p);
        break;
    case ekArrow:
        paintArrow(p);
        break;
    case ekHSlider:
        paintSlider(p);
        break;
    case ekVScroll:
        paintScrollThumb(p);
        break;
    case ekEdit:
        paintEdit(p);
        break;
    default:
        break; // radio groups and the second big list draw nothing; their items draw themselves
    }
}
