// The keyboard focus: reading order, which elements and dialogs can take it, Tab and arrow
// moves, and Enter pressing the focused element.
#include "talmu/application.h"

namespace {

// Moves the keyboard focus, held in kcDIndex (dialog) and kcEIndex (element), and turns Enter into
// a press and click there. KeyNavigate takes the keys the game did not consume; kbcActivateNext
// ends text input and runs a search. A search steps through a dialog with FindNextFocus, changes
// dialogs when that gives 0, and stops at the first element that passes IsFocusable in a dialog
// that passes IsDialogFocusable. It works on the shared indices directly, so they can move even
// when it fails. Dialogs and elements count from 1.
bool canTakeFocusKind(std::uint8_t kind) {
    switch (kind) {
    case ekButton:
    case ekCheckBox:
    case ekSpecial:
    case ekEdit:
    case ekListBox:
    case ekScrollText:
    case ekPages:
        return true;
    default:
        return false;
    }
}

} // namespace

// The index breaks ties, so two elements at the same place still have a fixed order. An index out
// of range gives false, so nothing is before a kcEIndex of 0.
bool TTLMApplication::IsBeforeInReadingOrder(int a, int b) {
    if (kcDIndex < 1 || kcDIndex > diags.count) return false;
    const int count = DialogRecord(kcDIndex).count;
    if (a < 1 || a > count || b < 1 || b > count) return false;
    const TTLMElement& ea = ElementRecord(kcDIndex, a);
    const TTLMElement& eb = ElementRecord(kcDIndex, b);
    if (ea.y != eb.y) return ea.y < eb.y;
    if (ea.x != eb.x) return ea.x < eb.x;
    return a < b;
}

// One pass finds both ends of the dialog and the nearest neighbours of kcEIndex, without sorting.
// Hidden and disabled elements are returned too; the callers filter them.
int TTLMApplication::FindNextFocus(bool forward, bool extreme) {
    if (kcDIndex < 1 || kcDIndex > diags.count) return 0;
    const int count = DialogRecord(kcDIndex).count;
    int last = 0, first = 0, after = 0, before = 0;
    for (int i = 1; i <= count; ++i) {
        if (last == 0 || IsAfterInReadingOrder(i, last)) last = i;
        if (first == 0 || IsBeforeInReadingOrder(i, first)) first = i;
        if (IsAfterInReadingOrder(i, kcEIndex) && (after == 0 || IsBeforeInReadingOrder(i, after))) after = i;
        if (IsBeforeInReadingOrder(i, kcEIndex) && (before == 0 || IsAfterInReadingOrder(i, before))) before = i;
    }
    if (extreme) return forward ? last : first;
    // From no element of this dialog a forward move enters it at its first element.
    if (forward && (kcEIndex < 1 || kcEIndex > count)) return first;
    const int next = forward ? after : before;
    if (next != 0) return next;
    // Standing on the end itself gives 0, which tells a search to change dialogs: with three
    // elements in order, forward from the third leaves after = 0 and end = 3.
    const int end = forward ? last : first;
    return end == kcEIndex ? 0 : end;
}

bool TTLMApplication::IsFocusable() {
    if (kcDIndex < 1 || kcDIndex > diags.count) return false;
    if (kcEIndex < 1 || kcEIndex > DialogRecord(kcDIndex).count) return false;
    const TTLMElement& el = ElementRecord(kcDIndex, kcEIndex);
    if (!el.visible || !el.enabled || !canTakeFocusKind(el.kind)) return false;
    // Special value 9 bars only these two kinds, while 4 and 5 bar every kind.
    if ((el.kind == ekButton || el.kind == ekSpecial) && el.special == 9) return false;
    return el.special != 4 && el.special != 5;
}

bool TTLMApplication::IsDialogFocusable() {
    if (kcDIndex < 1 || kcDIndex > diags.count) return false;
    const TTLMDialog& dialog = DialogRecord(kcDIndex);
    return dialog.visible && (kcDIndex == active || !dialog.onlyactive);
}

// Works on the active dialog, which need not be the one in kcDIndex.
void TTLMApplication::EndEditInput() {
    if (active < 1 || active > diags.count) return;
    TTLMDialog& dialog = DialogRecord(active);
    if (dialog.editelement >= 1 && dialog.editelement <= dialog.count)
        ElementRecord(active, dialog.editelement).inputactive = 0;
    dialog.editelement = 0;
}

// Each search stops after one full cycle of the dialogs when nothing can take the focus.
bool TTLMApplication::SearchFocusBackward() {
    // Only a change of dialog counts down. Index 0 is a stop on the way, so a full cycle takes
    // count + 1 steps: with 3 dialogs, from 1 through 0, 3 and 2 back to 1, whose remaining
    // elements are then tried as well.
    for (int dialogsLeft = diags.count + 1; dialogsLeft >= 0;) {
        kcEIndex = FindNextFocus(false, false);
        if (kcEIndex == 0) {
            do {
                if (--dialogsLeft < 0) return false;
                kcDIndex = kcDIndex - 1 < 0 ? diags.count : kcDIndex - 1;
                // Going backward, a dialog is entered at its last element; `true` selects that
                // end.
                kcEIndex = FindNextFocus(true, true);
            } while (!IsDialogFocusable());
        }
        if (IsFocusable() && IsDialogFocusable()) return true;
    }
    return false;
}

bool TTLMApplication::SearchFocusForward() {
    for (int dialogsLeft = diags.count + 1; dialogsLeft >= 0;) {
        kcEIndex = FindNextFocus(true, false);
        if (kcEIndex == 0) {
            do {
                if (--dialogsLeft < 0) return false;
                kcDIndex = kcDIndex + 1 > diags.count ? 1 : kcDIndex + 1;
                kcEIndex = FindNextFocus(false, true);
            } while (!IsDialogFocusable());
        }
        if (IsFocusable() && IsDialogFocusable()) return true;
    }
    return false;
}

void TTLMApplication::kbcActivateNext(TkbcNext direction) {
    EndEditInput();
    kcl = direction;
    bool moved = false;
    if (direction == kbcUp) moved = SearchFocusBackward();
    if (direction == kbcTab) moved = SearchFocusForward();
    // After a failed search the indices may name an element that cannot take the focus, so no
    // event is made.
    if (moved) CreateMouseOverEvent(kcDIndex, kcEIndex);
}

// Unlike kbcActivateNext, this creates no mouse-over event. A target that cannot take the focus
// serves as the start of a backward search.
void TTLMApplication::kbcJumpTo(int d, int e) {
    EndEditInput();
    kcEIndex = e;
    kcDIndex = d;
    if (IsDialogFocusable() && IsFocusable()) return;
    SearchFocusBackward();
}

void TTLMApplication::KeyNavigate(int key, bool) {
    constexpr int kTab = 9, kEnter = 13, kSpace = 32, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
    kcon = kcon || kbcboth;
    const int k = diags.dindex;
    if (k >= 1 && k <= diags.count) {
        TTLMDialog& dialog = DialogRecord(k);
        if (dialog.keyelement >= 1 && dialog.keyelement <= dialog.count &&
            ElementRecord(k, dialog.keyelement).inputactive) {
            // A running text input keeps these keys; Tab, Up and Down end it and go on to move the
            // focus.
            if (key == kEnter || key == kSpace || key == kLeft || key == kRight) return;
            if (key == kTab || key == kUp || key == kDown) {
                ElementRecord(k, dialog.keyelement).inputactive = 0;
                dialog.editelement = 0;
            }
        }
    }
    const bool backward = key == kUp || key == kLeft;
    if (key != kTab && key != kEnter && key != kSpace && (key < kLeft || key > kDown)) return;
    if (!kcon) {
        kcon = true;
        kcDIndex = active;
        // The first navigation key only switches the keyboard focus on: Up and Left start at the
        // last element, the others, Enter included, at the first.
        kcEIndex = FindNextFocus(backward, true);
        if (!IsFocusable()) kbcActivateNext(backward ? kbcUp : kbcTab);
        return;
    }
    if (key == kTab || key == kRight || key == kDown) kbcActivateNext(kbcTab);
    if (backward) kbcActivateNext(kbcUp);
    if (key == kEnter && kcDIndex >= 1 && kcDIndex <= diags.count && kcEIndex >= 1 &&
        kcEIndex <= DialogRecord(kcDIndex).count) {
        if (!kcblock && isEnabled(kcDIndex, kcEIndex)) {
            // Copied so that both events go to the same element even if the first one moves the
            // focus.
            const int d = kcDIndex, e = kcEIndex;
            CreateMouseDownEvent(d, e);
            CreateClickEvent(d, e);
        }
        // Lets a held Enter press only once; FormKeyUpHandler clears it.
        kcblock = true;
    }
}
