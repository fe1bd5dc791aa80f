// The click event: each kind's built-in behaviour, the framework dialogs' buttons, then the
// game's handler and the game hook. Real clicks and simulated ones take this same path.
#include "talmu/application.h"
#include "talmu/paint_math.h"

#include "platform/display.h"
#include "platform/rounding.h"
#include "platform/window.h"

#include <algorithm>
#include <cstdlib>

// Carries out a click in a fixed order: special buttons, the behaviour of the element's kind, the
// framework dialogs' own buttons, and last CallGameHook, which thus finds the new state in place.
// The list handlers change TopIndex or SelIndex, and most then copy the line it points to into the
// list's caption; PlaceListThumb keeps the scroll thumb in step with the list. Clicks in the
// graphics and settings dialogs lead on to resizing the window, reloading texts and saving
// options.
void TTLMApplication::CreateClickEvent(int d, int e) {
    {
        const TTLMElement& el = ElementRecord(d, e);
        if (el.kind == ekSpecial) {
            if (el.special == 4) SnapWindowToScreenEdges();
            if (el.special == 6) MinimiseToIdle();
            if (el.special == 3) closeme();
            if (el.special == 13) appoptions.hints = !appoptions.hints;
        }
    }
    switch (ElementRecord(d, e).kind) {
    case ekEdit:
        ElementRecord(d, e).inputactive = 1;
        DialogRecord(d).editelement = static_cast<std::int16_t>(e);
        break;
    case ekCheckBox:
        ClickCheckBox(d, e);
        break;
    case ekArrow:
        ClickArrow(d, e);
        break;
    case ekListBox:
        ClickListBox(d, e);
        break;
    default:
        if (IsListTextCell(d, e)) ClickListTextCell(d, e);
        break;
    }
    if (d == diInfoBox && e == bInfoBox) HideDialog(diInfoBox);
    if (d == appoptions.di_tlmgrafik) ClickGraphicsDialog(e);
    if (d == diMsgBox) MessageBoxClick(e);
    if (d == appoptions.di_tlmopt) ClickSettingsDialog(e);
    CallGameHook(d, e);
}

void TTLMApplication::SnapWindowToScreenEdges() {
    const plat::Point screen = plat::screenSize();
    int left = Left(), top = Top();
    // An edge within 12 pixels of the screen's edge is pulled onto it. With a right edge at 1912
    // on a screen 1920 wide, left becomes 1920 minus the width. The right and bottom tests come
    // later and win if both sides are near.
    if (std::abs(left) <= 12) left = 0;
    if (std::abs(top) <= 12) top = 0;
    if (std::abs(left + Width() - screen.x) <= 12) left = screen.x - Width();
    if (std::abs(top + Height() - screen.y) <= 12) top = screen.y - Height();
    SetPosition(left, top);
    // Puts the new position into the settings fields, from which loadcompletely takes it after a
    // save and load.
    SetCaption(appoptions.di_tlmopt, appoptions.i_o_left, std::to_string(Left()));
    SetCaption(appoptions.di_tlmopt, appoptions.i_o_top, std::to_string(Top()));
}

// As on losing the focus: the main loop's idle passes wake it again.
void TTLMApplication::MinimiseToIdle() {
    // Does nothing while the idle count is already running, so a second call cannot restart it.
    if (idlepasses != 0) return;
    KeepFrameStatistics();
    if (!beta && !full) info.freeze = 1;
    extrahold = 500;
    idlepasses = 1;
    plat::minimizeWindow();
}

void TTLMApplication::ClickListTextCell(int d, int e) {
    const int c = ElementRecord(d, e).parent;
    TTLMElement& list = ElementRecord(d, c);
    if (list.ti < 0) {
        // A picture list: the cell under the mouse; clicking the chosen one again unchooses it.
        const int old = list.TopIndex;
        // Maps the mouse position to a cell: with width 200, 4 lines and position 90, 0.45 * 5 -
        // 0.15 is 2.1, so cell 2. The max keeps a width of 0 from dividing.
        int h = plat::roundHalfEven(
            static_cast<double>(list.mousepos) / std::max(list.width, 1) * (list.stringcount + 1) - 0.15);
        h = std::max(1, std::min(h, static_cast<int>(list.stringcount)));
        if (h != old)
            list.TopIndex = static_cast<std::int16_t>(h);
        else if (list.columns == list.mousepos)
            list.TopIndex = static_cast<std::int16_t>(h - 1);
        list.TopIndex = std::max<std::int16_t>(list.TopIndex, 1);
    } else {
        // A text list steps forward and goes from its last line back to the first.
        list.TopIndex = static_cast<std::int16_t>(list.TopIndex + 1);
        if (list.TopIndex > list.stringcount) list.TopIndex = 1;
    }
    SetCaption(d, c, ReadElementLine(d, c, ElementRecord(d, c).TopIndex, 25));
}

void TTLMApplication::ClickCheckBox(int d, int e) {
    TTLMElement& box = ElementRecord(d, e);
    box.checked = !box.checked;
    // A box without a group, or one with ti -1, switches on its own, and its children are enabled
    // or disabled with it.
    if (box.parent < 1 || box.ti == -1) {
        AbleChilds(d, e, box.checked);
        return;
    }
    // A radio item: only the clicked one of its group ends checked, even when it was before.
    const TTLMElement group = ElementRecord(d, box.parent);
    // The loop works on a copy of the group record while it changes the members. Members that are
    // not check boxes also get their children enabled or disabled.
    for (int i = 0; i < group.childcount; ++i) {
        const int k = group.children[i];
        if (ElementRecord(d, k).kind == ekCheckBox) ElementRecord(d, k).checked = k == e;
        AbleChilds(d, k, k == e);
    }
}

// An arrow holds its direction in checked, which CreateCustomObject sets, and works on its parent
// list.
void TTLMApplication::ClickArrow(int d, int e) {
    const bool forward = ElementRecord(d, e).checked; // "Right" or "Down"
    const int c = ElementRecord(d, e).parent;
    if (c < 1) return;
    TTLMElement& list = ElementRecord(d, c);
    list.TopIndex = static_cast<std::int16_t>(list.TopIndex + (forward ? 1 : -1));
    if (list.kind == ekHorList) {
        // For this kind TopIndex is the chosen line, counted from 1, and it stops at both ends.
        // The lower limit comes second, so an empty list ends at 1.
        list.TopIndex = std::min(list.TopIndex, list.stringcount);
        list.TopIndex = std::max<std::int16_t>(list.TopIndex, 1);
        SetCaption(d, c, ReadElementLine(d, c, list.TopIndex, 25));
        const TTLMElement& hl = ElementRecord(d, c);
        // The third child is a slider only in the full form of the list; in the others it is
        // absent or a text cell, hence the test of its kind.
        if (hl.childcount >= 3 && ElementRecord(d, hl.children[2]).kind == ekHSlider) {
            TTLMElement& knob = ElementRecord(d, hl.children[2]);
            // One line leaves the knob where it is: there is no track to spread lines over.
            if (hl.stringcount > 1) {
                knob.TopIndex = static_cast<std::int16_t>(plat::roundHalfEven(
                    static_cast<double>(hl.TopIndex) / (hl.stringcount - 1) * (knob.width - knob.extent)));
            }
        }
        return;
    }
    PlaceListThumb(d, c);
}

// Here TopIndex is the number of rows scrolled past, from 0 to rows - span. The thumb is the
// list's third child, so this relies on the order in which CreateCustomObject adds them.
void TTLMApplication::PlaceListThumb(int d, int c) {
    TTLMElement& list = ElementRecord(d, c);
    if (list.childcount >= 3) {
        TTLMElement& thumb = ElementRecord(d, list.children[2]);
        int top = 0;
        // Equal values mean that everything fits, and the guard avoids dividing by 0. Otherwise,
        // with height 100, extent 40, 20 rows, span 10 and TopIndex 5, the result is 60 * 5 / 10 =
        // 30.
        if (list.rows != list.span) {
            top = plat::roundHalfEven(static_cast<double>(thumb.height - thumb.extent) * list.TopIndex /
                                      (list.rows - list.span));
        }
        top = std::max(top, 0);
        // The thumb's length is the visible share of the track: a list 258 high showing 10 of 20
        // rows gets 200 * 10 / 20 = 100. The 58 matches the height taken off the scroll bar at
        // creation.
        if (list.rows != 0) thumb.extent = plat::roundHalfEven((list.height - 58.0) * list.span / list.rows);
        thumb.TopIndex = static_cast<std::int16_t>(std::min(top, thumb.height - thumb.extent));
    }
    // Limits the scroll position itself; when all rows fit, the upper limit is 0.
    list.TopIndex = clamp16(list.TopIndex, 0, std::max(list.rows - list.span, 0));
}

void TTLMApplication::ClickListBox(int d, int e) {
    TTLMElement& list = ElementRecord(d, e);
    if (kcon) {
        // From the keyboard: the selection steps down and the visible lines follow it.
        list.SelIndex = static_cast<std::int16_t>(list.SelIndex + 1);
        if (list.SelIndex > list.stringcount) list.SelIndex = 1;
        if (list.SelIndex > list.span) list.TopIndex = static_cast<std::int16_t>(list.SelIndex - list.span);
        if (list.SelIndex < list.TopIndex) list.TopIndex = static_cast<std::int16_t>(list.SelIndex - 1);
        PlaceListThumb(d, e);
        return;
    }
    // The test avoids dividing by a line height of 0. With position 53, height 24 and TopIndex 3,
    // the line is 48 / 24 + 3 + 1 = 6. A click below the last line keeps the old selection.
    if (list.lineheight > 0) {
        const int v = (list.mousepos - 5) / list.lineheight + list.TopIndex + 1;
        if (v <= list.stringcount) list.SelIndex = static_cast<std::int16_t>(v);
    }
    SetCaption(d, e, ReadElementLine(d, e, ElementRecord(d, e).SelIndex, 25));
}

void TTLMApplication::ClickGraphicsDialog(int e) {
    const int d = appoptions.di_tlmgrafik;
    if (e == 2) {
        HideDialog(d);
        CallGameHook(hkOptionsApplied, hkOptionsApplied);
        // The window is resized on closing only in windowed mode and when the display mode is the
        // one already applied.
        if (!appoptions.wantfull && appoptions.displaymodeapplied == appoptions.displaymode) {
            WindowSizeFromTable();
            norms();
        }
    }
    if (e == appoptions.i_g_apply) ApplyGraphicsOptions();
}

void TTLMApplication::WindowSizeFromTable() {
    // An index outside 1 to 13 falls back to entry 3. Only the height is taken from the table; the
    // width follows as 4:3, so 768 gives 1024.
    const int entry = appoptions.resindex >= 1 && appoptions.resindex <= 13 ? appoptions.resindex : 3;
    appoptions.winheight = resolutions[entry].height;
    appoptions.winwidth = plat::roundHalfEven(appoptions.winheight / 3.0 * 4);
}

void TTLMApplication::ApplyGraphicsOptions() {
    TTLMOptions& o = appoptions;
    // Must be worked out before the next line makes both values equal.
    const bool changed = o.displaysig != o.displaysigapplied;
    o.displaysigapplied = o.displaysig;
    TLMOptionFromDialog(true);
    // Without a change to the display settings, the game is told of the new options and the window
    // stays untouched.
    if (!changed) {
        CallGameHook(hkOptionsApplied, hkOptionsApplied);
        return;
    }
    if (o.wantfull) {
        fulls(-1, true);
        CallGameHook(hkModeApplied, hkModeApplied);
        return;
    }
    TLMOptionFromDialog(false);
    const bool sameMode = o.displaymodeapplied == o.displaymode;
    WindowSizeFromTable();
    norms();
    if (sameMode) {
        CallGameHook(hkOptionsApplied, hkOptionsApplied);
    } else {
        // A new display mode needs the texts loaded again before the game hears of it, and the
        // hook gets hkModeApplied instead of hkOptionsApplied.
        LoadText(o.folder);
        CallGameHook(hkModeApplied, hkModeApplied);
    }
}

void TTLMApplication::ClickSettingsDialog(int e) {
    const TTLMOptions& o = appoptions;
    const int d = o.di_tlmopt;
    if (e == o.i_o_schrift) SetPageIndex(d, o.i_o_pages, 1);
    if (e == o.i_o_border) SetPageIndex(d, o.i_o_pages, 2);
    if (e == o.i_o_zurueck) HideDialog(d);
    if (e == o.i_o_glinfo) showglinfo();
    if (e == o.i_o_grafik) CallDialog(o.di_tlmgrafik);
    if (e == o.i_o_aktualisieren) {
        // Saving has to come first, because loadcompletely below reads the option files again and
        // would otherwise bring back the old values.
        SaveFrameworkOptions();
        if (o.displaysig != o.displaysigapplied) {
            SetupGL(Width(), Height());
            LoadText(appoptions.folder);
            loadcompletely();
        }
    }
}
