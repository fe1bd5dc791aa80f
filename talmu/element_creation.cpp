// Elements: creation with the defaults of each kind and the automatic children of lists.
#include "talmu/application.h"

#include "platform/rounding.h"

#include <algorithm>

namespace {

// Text slots an element owns beyond its offset 0.
std::int16_t slotsOfKind(std::uint8_t kind) {
    // CreateCustomObject reserves this many slots once, when it makes the element, so the kind
    // fixes the amount.
    switch (kind) {
    case ekListBox:
    case ekScrollText:
    case ekHorList:
        return 200;
    case ekBigList:
    case ekBigList2:
        return 2000;
    case ekLabel:
        return 2;
    case ekText:
        return 4;
    default:
        return 1;
    }
}

} // namespace

// Adds to the dialog that createin names, so that must be set before any creation call. Ids count
// from 1 and follow the order of creation. The record is reset first, so nothing is left from an
// earlier use of its place, and coordinates have to fit 16 bits.
int TTLMApplication::AppendElement(std::uint8_t kind, int x, int y) {
    TTLMDialog& g = DialogRecord(createin);
    const int e = ++g.count; // a 133rd element is the range error, with the count already grown
    TTLMElement& el = g.elements[e];
    el = TTLMElement{};
    el.kind = kind;
    el.x = plat::checkedNarrow<std::int16_t>(x);
    el.y = plat::checkedNarrow<std::int16_t>(y);
    el.enabled = 1;
    el.visible = 1;
    return e;
}

// Passes -1 for both sizes, which picks the defaults of those kinds that have them.
int TTLMApplication::CreateObject(std::uint8_t kind, int x, int y, const std::string& caption) {
    return CreateCustomObject(kind, x, y, caption, -1, -1, 0.0f, 1.0f);
}

// Makes the element, gives it text slots and common defaults, then sets size and fields by kind
// and finally adds the children of lists. The meaning of extra depends on the kind: a flag for
// frames and labels, the weight for buttons, the maximum length for edit fields and the number of
// columns for some lists. The result is the id of the element itself, not of a child.
int TTLMApplication::CreateCustomObject(std::uint8_t kind, int x, int y, const std::string& caption, int W, int H,
                                        float extra, float scale) {
    using plat::checkedNarrow;
    using plat::roundHalfEven;
    const int d = createin;
    const int e = AppendElement(kind, x, y);
    TTLMElement& el = ElementRecord(d, e);
    el.sconsize = slotsOfKind(kind);
    el.sconbase = scon.StrConAlloc(el.sconsize);
    el.twocolumn = caption == "highlight" ? 1 : 0;
    SetCaption(d, e, caption);
    el.weight = 0.05f;
    el.scale = scale;
    el.scrollpos = -100.0f;
    el.fade.current = 1; // shown at once, without fading in
    el.fade.target = 1;
    el.fade.alpha = 1.0f;

    // Only -1 counts as not given; a size of 0 is used as it is.
    auto orDefault = [](int given, int fallback) { return given == -1 ? fallback : given; };
    switch (kind) {
    case ekFrame:
    case ekPages:
        el.width = orDefault(W, 100);
        el.height = orDefault(H, 100);
        el.TopIndex = extra == 1.0f ? 1 : 0;
        el.weight = 0;
        if (kind == ekPages) {
            el.span = 2;
            el.ti = checkedNarrow<std::int16_t>(roundHalfEven(extra));
        }
        break;
    case ekLabel:
    case ekText:
        el.width = roundHalfEven(orDefault(W, 58) / fratio);
        el.height = orDefault(H, 17);
        el.TopIndex = extra == 1.0f ? 1 : 0;
        el.weight = 0;
        break;
    case ekButton:
    case ekSpecial:
        if (kind == ekButton) {
            el.width = orDefault(W, 140);
            el.height = orDefault(H, 36);
        } else {
            el.width = W == -1 ? 0 : W;
            // A height of 0 makes a special element square: W 50 and H 0 give 50 by 50. The ti
            // field still gets the H that was passed, here 0.
            el.height = H == 0 ? el.width : H;
            el.ti = checkedNarrow<std::int16_t>(H);
        }
        // An extra of 0 keeps the weight of 0.05 set above, so a weight of zero has to be asked
        // for with -1.
        if (extra == -1.0f)
            el.weight = 0;
        else if (extra != 0.0f)
            el.weight = extra;
        break;
    case ekEdit:
        el.weight = 0.015f;
        el.width = orDefault(W, 200);
        // This is the room that FollowEditCursor measures the text against: 200 / 13 gives 15.
        el.anchor = checkedNarrow<std::int16_t>(el.width / 13);
        // The extra value is the maximum length, the height the input mode.
        el.span = extra == 0.0f ? 20 : checkedNarrow<std::int16_t>(roundHalfEven(extra));
        // CreateKeyDownEvent hands this mode to accepted(), which takes characters only for 0 to
        // 3.
        el.ti = checkedNarrow<std::int16_t>(H);
        el.height = 26;
        el.visiblechars = el.span;
        break;
    case ekCheckBox:
        el.height = orDefault(H, 26);
        el.weight = 0.015f;
        // The box grows with its caption: a charwidth of 10 gives 115 + 42 = 157.
        el.width = roundHalfEven(charwidth(caption) * 11.5 + 42);
        break;
    case ekListBox:
    case ekScrollText:
    case ekBigList:
    case ekHorList:
        el.width = orDefault(W, 200);
        el.height = orDefault(H, 128);
        el.lineheight = scale > 0.9f ? 24 : 19;
        // Counts the whole lines that fit: the default height of 128 gives 5 lines at 24, or 6 at
        // 19. A horizontal list shows one.
        el.span = kind == ekHorList ? 1 : checkedNarrow<std::int16_t>(el.height / el.lineheight);
        el.weight = 0.015f;
        el.columns = kind == ekListBox || kind == ekHorList ? 1 : checkedNarrow<std::int16_t>(roundHalfEven(extra));
        break;
    case ekArrow:
        el.width = el.height = 25;
        el.weight = 0.01f;
        break;
    case ekVScroll:
        el.width = 25;
        el.height = H;
        el.weight = 0.01f;
        break;
    case ekHSlider:
        el.width = W;
        el.height = H;
        el.weight = 0.01f;
        break;
    default:
        break; // radio groups, custom elements and the second big list have no size
    }

    // The children take the next ids; `el` stays valid, the element array is part of the record.
    const int lx = el.x, ly = el.y, lw = el.width, lh = el.height;
    auto child = [&](int c) { AddChild(e, c); };
    auto arrow = [&](int ax, int ay, const char* name, bool forward) {
        // This calls back into CreateCustomObject, but arrows and bars have no children of their
        // own, so it ends after one level.
        int a = CreateObject(ekArrow, ax, ay, name);
        ElementRecord(d, a).checked = forward ? 1 : 0;
        child(a);
    };
    // The order matters: both arrows come first and the scroll bar third, since PlaceListThumb
    // looks for the thumb in children[2].
    if (kind == ekListBox || kind == ekBigList) {
        arrow(lx + lw, ly + 2, "Up", false);
        arrow(lx + lw, ly + lh - 27, "Down", true);
        // The bar lies between the arrows: it starts 28 below the list's top and is 58 shorter, so
        // a list 128 high has a bar of 70.
        child(CreateCustomObject(ekVScroll, lx + lw + 2, ly + 28, "UpDown", 25, lh - 58, 0.0f, 1.0f));
    } else if (kind == ekHorList) {
        // The caption picks the form: "HorList3" has only the text cell, "HorList2" has arrows and
        // the cell, and any other has a slider in third place, where ClickArrow expects it.
        if (caption == "HorList3") {
            child(CreateSpecialObject(ekSpecial, lx + 35, ly, lw - 29, 25, 0, "ListText"));
        } else if (caption == "HorList2") {
            arrow(lx + 6, ly, "Left", false);
            arrow(lx + lw + 6, ly, "Right", true);
            child(CreateSpecialObject(ekSpecial, lx + 35, ly, lw - 29, 25, 0, "ListText"));
        } else {
            arrow(lx + 6, ly + 28, "Left", false);
            arrow(lx + lw + 6, ly + 28, "Right", true);
            child(CreateCustomObject(ekHSlider, lx + 34, ly + 28, "LeftRight", lw - 30, lh + 4, 0.0f, 1.0f));
            child(CreateSpecialObject(ekSpecial, lx + 36, ly, lw - 30, lh + 4, 0, "ListText"));
        }
    }
    return e;
}

int TTLMApplication::CreateSpecialObject(std::uint8_t kind, int x, int y, int W, int H, std::uint8_t subtype,
                                         const std::string& caption) {
    const int d = createin;
    const int e = AppendElement(kind, x, y); // no text slots and no fade: it fades in when first painted
    TTLMElement& el = ElementRecord(d, e);
    SetCaption(d, e, caption);
    el.weight = 0.05f;
    el.special = subtype;
    el.scale = 1.0f;
    // Other kinds leave here without a size being set, so W and H have no effect on them.
    if (kind != ekSpecial) return e;
    if (subtype == 12) {
        el.width = el.height = 22;
        el.weight = 0.01f;
    } else if (subtype == 7) {
        el.width = W;
        el.height = H;
        // Subtypes 12 and 7 are tested before the caption, so they keep their own sizes even when
        // it is "ListText". The last branch ignores W and H and makes a square of 34.
        el.weight = 0.0001f;
    } else if (caption == "ListText" || subtype == 2) {
        el.width = W;
        el.height = H;
        el.weight = 0.01f;
        el.ti = -1;
    } else {
        el.width = el.height = 34;
        el.weight = 0.005f;
    }
    return e;
}

int TTLMApplication::CreateCustomSpecialObject(std::uint8_t kind, int x, int y, int W, int H, std::uint8_t subtype,
                                               const std::string& caption, const std::string&, int value, int margin,
                                               int selection, int top, float scale) {
    using plat::checkedNarrow;
    // Subtype 8 is turned into an ordinary button before the creation call, because kind and
    // height are passed on to it.
    const bool plainButton = subtype == 8;
    if (plainButton) {
        kind = ekButton;
        subtype = 0;
        H = 38;
        scale *= 1.08f;
    }
    // The margin widens the element to the left only: x 100, W 200 and margin 10 give x 90 and
    // width 210, so the right edge stays at 300. The real scale is set afterwards and so does not
    // affect the line height of a list.
    int e = CreateCustomObject(kind, x - margin, y, caption, W + margin, H, 0.04f, 1.0f);
    TTLMElement& el = ElementRecord(createin, e);
    el.anchor = checkedNarrow<std::int16_t>(value);
    el.span = checkedNarrow<std::int16_t>(margin);
    el.SelIndex = checkedNarrow<std::int16_t>(selection);
    el.scale = scale;
    el.special = subtype;
    el.TopIndex = checkedNarrow<std::int16_t>(top);
    // The value is the weight in hundredths here, so 5 gives 0.05 in place of the 0.04 passed
    // above.
    if (subtype == 9) el.weight = value / 100.0f;
    if (plainButton) {
        el.x = checkedNarrow<std::int16_t>(el.x - 15);
        // Replaces the width from W by one that fits the caption, at least 140. The scale already
        // includes the 1.08: charwidth 10 at a given scale of 1 makes 124.2 + 83, rounded to 207.
        el.width = std::max(140, plat::roundHalfEven(charwidth(caption) * 11.5 * scale + 83));
    }
    return e;
}
