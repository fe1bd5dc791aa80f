// The hit test of the dialogs and the over, out, down and drag events of their elements.
// There is no occlusion: every element under the mouse in every eligible dialog gets its events,
// in dialog and element id order. Records are looked up anew after every event, because the
// game hook may run nested frames that change them.
#include "talmu/application.h"
#include "talmu/paint_math.h"

#include "platform/rounding.h"

#include <algorithm>

namespace {

// Turns one mouse position into events for the dialog elements under it. Coords maps the position
// into the design space and walks the dialogs; an element's mousestate is 0 outside, 1 under the
// mouse and 2 when pressed, and together with the event code it decides on down, drag and click.
// StoreMousePosition runs last for an element, so down and drag events work with the position of
// an earlier call. Presses set an anchor from which scrolling and window drags measure their
// distance; the wheel borrows this path by placing mousepos away from the anchor.
bool passedOver(const TTLMElement& el) { return el.kind == ekRadioGroup || el.kind == ekFrame || el.kind == ekPages; }

bool hitTested(const TTLMElement& el) { return el.enabled && el.visible && el.special != 7 && el.special != 9; }

bool isWindowDragButton(const TTLMElement& el) { return el.kind == ekSpecial && (el.special == 4 || el.special == 5); }

// Kinds that announce a press to the game hook and may take the focus from the mouse.
bool isPressKind(std::uint8_t kind) {
    return kind == ekButton || kind == ekCheckBox || kind == ekArrow || kind == ekVScroll || kind == ekHSlider ||
           kind == ekSpecial || kind == ekEdit;
}

bool followsMouseFocus(std::uint8_t kind) {
    return isPressKind(kind) || kind == ekListBox || kind == ekBigList || kind == ekHorList;
}

} // namespace

// With wheel set, event carries the wheel delta; otherwise 0 is a release, 1 a poll and 2 a press.
void TTLMApplication::Coords(int x, int y, std::uint8_t wheel, std::uint8_t unchanged, std::uint8_t drag, int event) {
    AdvanceAngles();
    if (active == appoptions.di_tlmopt || active == appoptions.di_tlmgrafik) TLMOptionFromDialog(false);
    mousex = x;
    mousey = y;
    // 807 x 607, not 800 x 600: the design space's mouse mapping has this margin.
    const int mx = plat::roundHalfEven(static_cast<double>(x) / std::max(fwidth, 1) * 807);
    // A fheight of 1200 and a y of 300 give 0.25 * 607 = 151.75, so 152. The lower limit of 1
    // keeps a height of 0 from being a divisor.
    const int my = plat::roundHalfEven(static_cast<double>(y) / std::max(fheight, 1) * 607);
    const bool poll = event == 1 && !wheel;

    bool found = false;
    for (int d = 1; d <= diags.count; ++d) {
        {
            const TTLMDialog& dialog = DialogRecord(d);
            if (!dialog.used || !dialog.visible || (d != active && dialog.onlyactive)) continue;
        }
        for (int e = 1; e <= DialogRecord(d).count; ++e) {
            auto el = [&]() -> TTLMElement& { return ElementRecord(d, e); };
            if (passedOver(el())) continue;
            int t = e;
            if (hitTested(el())) {
                const TTLMDialog& dialog = DialogRecord(d);
                const int ex = dialog.x + el().x;
                const int ey = dialog.y + el().y;
                int p = 0;
                // A held slider or window button keeps its hold some way outside its rectangle, so
                // a quick drag does not lose it: at ex 100 and width 20, a margin of 26 holds from
                // 74 to 145. A release gets no margin, so letting go outside the rectangle ends
                // the press without a click.
                if (poll && el().mousestate == 2) {
                    if (el().kind == ekVScroll || el().kind == ekHSlider) p = 26;
                    if (isWindowDragButton(el())) p = 400;
                }
                const bool under =
                    ex - p <= mx && mx < ex + el().width + p && ey - p <= my && my < ey + el().height + p;
                if (!under) {
                    el().mousestate = 0;
                } else if (wheel) {
                    t = WheelTarget(d, e);
                    // WheelStep stands first so that it runs even when found is already true.
                    if (t > 0)
                        found = WheelStep(d, t, event) || found;
                    else
                        t = e;
                } else {
                    found = true;
                    if (event == 2) kcon = false;
                    if (poll && !unchanged) CreateMouseOverEvent(d, e);
                    if (poll && el().mousestate == 2 && drag) CreateMouseDragEvent(d, e);
                    if (event == 2 && el().mousestate == 1) {
                        CreateMouseDownEvent(d, e);
                        el().mousestate = 2;
                        if (el().kind == ekHorList && el().ti < 0) el().columns = el().mousepos;
                    }
                    if (poll && el().mousestate == 0) {
                        el().mousestate = 1;
                        // An element that came under a resting mouse (a dialog closed or opened
                        // there) takes the focus too: the focus never lights a second element.
                        if (unchanged) FocusFollowsMouse(d, e);
                    }
                    if (event == 0 && el().mousestate == 2) {
                        // Back to 1 before the click event: should the click run nested frames,
                        // they must not find the element still pressed and drag it.
                        el().mousestate = 1;
                        CreateClickEvent(d, e);
                    }
                    StoreMousePosition(d, e, mx - ex, my - ey, poll && drag);
                }
            }
            // Out events go out while nothing has been hit in this call; from the first hit on,
            // later elements get none.
            if (!found) CreateMouseOutEvent(d, t);
        }
    }
    if (info.request == 10) info.request = 0;
}

// Finds the element that scrolls on behalf of the one under the mouse, or 0 for none: list boxes
// hand over to children[2], text cells to their parent list.
int TTLMApplication::WheelTarget(int d, int e) {
    const TTLMElement& el = ElementRecord(d, e);
    switch (el.kind) {
    case ekVScroll:
    case ekScrollText:
        return e;
    case ekListBox:
    case ekBigList:
    case ekBigList2:
        return el.childcount >= 3 ? el.children[2] : 0;
    case ekArrow:
        if (el.parent > 0 && ElementRecord(d, el.parent).kind == ekHorList) return el.parent;
        // From the list's "Down" or "Up" arrow to its thumb.
        return e + (el.checked ? 1 : 2);
    default:
        return IsListTextCell(d, e) ? el.parent : 0;
    }
}

bool TTLMApplication::WheelStep(int d, int t, int delta) {
    if (t > DialogRecord(d).count) return false;
    TTLMElement& target = ElementRecord(d, t);
    switch (target.kind) {
    case ekVScroll:
        // Poses as a drag: a delta of 120 sets mousepos 10 less than the anchor, and
        // DragScrollThumb moves the thumb by that -10 and lets the anchor follow. Deltas under 12
        // either way come to 0.
        target.mousepos = static_cast<std::int16_t>(target.anchor - delta / 12);
        CreateMouseDragEvent(d, t);
        return true;
    case ekHorList:
        target.TopIndex = clamp16(target.TopIndex + (delta > 0 ? 1 : -1), 1, target.stringcount);
        return false;
    case ekScrollText:
        target.mousepos = static_cast<std::int16_t>(delta / 24 + target.anchor);
        CreateMouseDragEvent(d, t);
        return true;
    default:
        return false;
    }
}

bool TTLMApplication::IsListTextCell(int d, int e) {
    const TTLMElement& el = ElementRecord(d, e);
    return el.kind == ekSpecial && el.parent >= 1 && el.parent <= DialogRecord(d).count &&
           ElementRecord(d, el.parent).kind == ekHorList;
}

void TTLMApplication::StoreMousePosition(int d, int e, int insideX, int insideY, bool dragging) {
    TTLMElement& el = ElementRecord(d, e);
    switch (el.kind) {
    case ekScrollText:
    case ekVScroll:
    case ekListBox:
    case ekBigList:
        el.mousepos = static_cast<std::int16_t>(insideY);
        return;
    case ekHSlider:
    case ekHorList:
    case ekEdit:
        el.mousepos = static_cast<std::int16_t>(insideX);
        return;
    default:
        break;
    }
    // Dragging along a picture list clicks its cell at every new position.
    if (IsListTextCell(d, e) && ElementRecord(d, el.parent).ti < 0 && el.mousepos != insideX) {
        // Stored before the click event, which can then read the new position; the test for a
        // changed position keeps a resting mouse from clicking again.
        el.mousepos = static_cast<std::int16_t>(insideX);
        if (dragging && el.mousestate == 2) {
            el.TopIndex = 0;
            CreateClickEvent(d, e);
        }
    }
}

void TTLMApplication::FocusFollowsMouse(int d, int e) {
    const TTLMElement& el = ElementRecord(d, e);
    // An edit in use in this dialog keeps the focus: passing over other elements takes nothing
    // from it.
    if (kbcboth && followsMouseFocus(el.kind) && el.special != 9 && DialogRecord(d).editelement == 0) {
        kcDIndex = d;
        kcEIndex = e;
    }
}

void TTLMApplication::CreateMouseOverEvent(int d, int e) {
    // Dialog and element travel in one number: dialog 3, element 7 is 307.
    CallGameHook(hkElementOver, d * 100 + e);
    if (d < 1 || d > diags.count || e < 1 || e > DialogRecord(d).count) return;
    TTLMElement& el = ElementRecord(d, e);
    FocusFollowsMouse(d, e);
    if (el.kind == ekScrollText) el.inputactive = 1;
    if (appoptions.hints) {
        std::string hint = GetHint(d, e);
        if (!hint.empty() && hint != "0") {
            SetCaption(appoptions.di_hint, eHintText, hint);
            VsbDialog(appoptions.di_hint, 1);
            hintdialog = d;
            hintelement = e;
            hintshown = 1;
        }
    }
}

void TTLMApplication::CreateMouseOutEvent(int d, int e) {
    CallGameHook(hkElementOut, hkElementOut);
    if (d < 1 || d > diags.count || e < 1 || e > DialogRecord(d).count) return;
    if (ElementRecord(d, e).kind == ekScrollText) ElementRecord(d, e).inputactive = 0;
    if (hintshown) {
        // A hint goes when its own element is left, and also when that element or its dialog has
        // become invisible in the meantime.
        bool hide = d == hintdialog && e == hintelement;
        if (!hide && hintdialog >= 1 && hintdialog <= diags.count) {
            hide = !isVisible(hintdialog, hintelement) || !DialogRecord(hintdialog).visible;
        }
        if (hide) {
            VsbDialog(appoptions.di_hint, 0);
            hintshown = 0;
        }
    }
}

void TTLMApplication::CreateMouseDownEvent(int d, int e) {
    {
        TTLMElement& el = ElementRecord(d, e);
        if (isPressKind(el.kind)) CallGameHook(hkElementDown, e);
    }
    TTLMElement& el = ElementRecord(d, e);
    // Both bounds are exclusive: with TopIndex 40 and extent 20, positions 41 to 59 are on the
    // knob.
    const bool onKnob = el.TopIndex < el.mousepos && el.mousepos < el.TopIndex + el.extent;
    if (isWindowDragButton(el)) {
        anchorx = mousex;
        anchory = mousey;
    } else if ((el.kind == ekVScroll || el.kind == ekHSlider) && onKnob) {
        el.anchor = el.mousepos;
    }
    if (el.kind == ekScrollText) el.anchor = el.mousepos;
    if (el.kind == ekEdit) PlaceEditCursor(d, e);
    // Must come before the new element is entered below: it finds the old one through dindex and
    // keyelement, and it clears this dialog's editelement, which a pressed edit then sets again.
    EndKeyElementInput(d);

    TTLMElement& pressed = ElementRecord(d, e);
    if (!kcon || kbcboth || pressed.kind == ekEdit) {
        diags.dindex = d;
        DialogRecord(d).keyelement = static_cast<std::int16_t>(e);
        if (pressed.kind == ekEdit) {
            pressed.inputactive = 1;
            DialogRecord(d).editelement = static_cast<std::int16_t>(e);
            kcEIndex = e;
        }
    }
}

void TTLMApplication::EndKeyElementInput(int d) {
    const int k = diags.dindex;
    if (k < 1 || k > diags.count) return;
    const int key = DialogRecord(k).keyelement;
    if (key < 1 || key > DialogRecord(k).count) return;
    DialogRecord(d).editelement = 0;
    TTLMElement& previous = ElementRecord(k, key);
    previous.inputactive = 0;
    // An edit with ti 1 is not left empty or at zero: one to three zeros become 1.
    if (previous.kind == ekEdit && previous.ti == 1) {
        const std::string value = GetCaption(k, key);
        if (value.empty() || value == "0" || value == "00" || value == "000") SetCaption(k, key, "1");
    }
}

void TTLMApplication::PlaceEditCursor(int d, int e) {
    TTLMElement& el = ElementRecord(d, e);
    const std::string text = GetCaption(d, e);
    // Turns the position into the units of charwidth; at a viewaspect of 4/3 the aspect factors
    // cancel, and a mousepos of 120 gives 10 * 1.065 - 0.8 = 9.85.
    const double limit = el.mousepos / 12.0 * viewaspect / 4 * 3 * 1.065 - 0.8;
    const std::size_t from = el.TopIndex > 0 ? static_cast<std::size_t>(el.TopIndex - 1) : 0;
    const std::string shown = from < text.size() ? text.substr(from) : std::string();
    std::size_t i = 0;
    while (i <= text.size() && charwidth(std::string_view(shown).substr(0, std::min(i, shown.size()))) < limit) ++i;
    // For a click beyond the text, i runs on to text.size() + 1, and the clamp puts the cursor
    // behind the last character.
    el.SelIndex = clamp16(el.TopIndex + static_cast<int>(i), 0, static_cast<int>(text.size()));
}

void TTLMApplication::CreateMouseDragEvent(int d, int e) {
    if (e < 0) e = -e;
    TTLMElement& el = ElementRecord(d, e);
    if (el.kind == ekSpecial && el.special == 4) {
        // The anchor stays as it is, because the window moves after the mouse and brings it back
        // to the same place inside.
        SetPosition(Left() + mousex - anchorx, Top() + mousey - anchory);
    } else if (el.kind == ekSpecial && el.special == 5) {
        int w = Width() + mousex - anchorx;
        int h = Height() + mousey - anchory;
        // Each drag adds to the current size, so the anchor must move on; otherwise the same
        // distance would be added again at the next poll.
        anchorx = mousex;
        anchory = mousey;
        SetSize(std::max(w, 400), std::max(h, 300));
    } else if (el.kind == ekHSlider) {
        DragSliderKnob(d, e);
    } else if (el.kind == ekScrollText) {
        if (el.mousepos != el.anchor) {
            el.scrollpos -= static_cast<float>(el.mousepos - el.anchor);
            el.anchor = el.mousepos;
        }
    } else if (el.kind == ekVScroll) {
        DragScrollThumb(d, e);
    }
}

void TTLMApplication::DragSliderKnob(int d, int e) {
    TTLMElement& knob = ElementRecord(d, e);
    const int travel = knob.width - knob.extent;
    knob.TopIndex = clamp16(knob.mousepos - knob.extent, 0, std::max(travel, 0));
    if (knob.parent < 1) return;
    TTLMElement& list = ElementRecord(d, knob.parent);
    if (travel <= 0 || list.stringcount < 1) return;
    const int line = plat::roundHalfEven(static_cast<double>(knob.TopIndex) / travel * list.stringcount + 0.5);
    list.TopIndex = clamp16(line, 1, list.stringcount);
    SetCaption(d, knob.parent, ReadElementLine(d, knob.parent, list.TopIndex, 25));
}

void TTLMApplication::DragScrollThumb(int d, int e) {
    TTLMElement& thumb = ElementRecord(d, e);
    if (thumb.mousepos == thumb.anchor) return;
    const int track = thumb.height - thumb.extent;
    thumb.TopIndex = clamp16(thumb.TopIndex + thumb.mousepos - thumb.anchor, 0, std::max(track, 0));
    thumb.anchor = thumb.mousepos;
    thumb.span = static_cast<std::int16_t>(track);
    if (thumb.parent < 1 || track <= 0) return;
    TTLMElement& list = ElementRecord(d, thumb.parent);
    // Maps the thumb's way to the rows that do not fit: with a track of 100, the thumb at 25, 50
    // rows and a span of 10, TopIndex becomes 0.25 * 40 = 10. A list that fits is left alone.
    if (list.span < list.rows) {
        list.TopIndex = static_cast<std::int16_t>(
            plat::roundHalfEven(static_cast<double>(thumb.TopIndex) / track * (list.rows - list.span)));
    }
}
