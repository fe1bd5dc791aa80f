// Dialogs: creation, restyling, and showing, calling and hiding along the caller chain.
#include "talmu/application.h"

#include "platform/rounding.h"

// at() throws for an id outside the list, -1 included, as it turns into a huge index. The
// reference points into a vector, so creating another dialog can invalidate it.
TTLMDialog& TTLMApplication::DialogRecord(int d) { return diags.items.at(static_cast<std::size_t>(d)); }

TTLMElement& TTLMApplication::ElementRecord(int d, int e) { return DialogRecord(d).elements[e]; }

// The new id equals the record's index because items[0] is a spare. createin must be set before
// the title is made: CreateCustomObject is given no dialog id, yet its result is used as an
// element of d.
int TTLMApplication::CreateCustomDialog(int x, int y, int width, int height, std::uint8_t onlyactive,
                                        const std::string& caption, std::uint8_t framed, int rounding,
                                        const std::string&, float scale) {
    using plat::checkedNarrow;
    int d = ++diags.count;
    diags.items.emplace_back(); // all zero
    createin = d;
    TTLMDialog& g = DialogRecord(d);
    g.used = 1;
    g.x = checkedNarrow<std::int16_t>(x);
    g.y = checkedNarrow<std::int16_t>(y);
    g.width = checkedNarrow<std::int16_t>(width);
    g.height = checkedNarrow<std::int16_t>(height);
    for (int c = 0; c < 4; ++c) g.colour[c] = appoptions.colours[4][c + 1];
    g.onlyactive = onlyactive;
    // A zeroed record would name dialog 0 as its caller; HideDialog takes only -1 as "not called".
    g.caller = -1;
    g.caption = caption;
    g.framed = framed;
    g.rounding = checkedNarrow<std::int16_t>(rounding);
    // A panel ("#...") and the captions "" and "h" get no title element.
    if (!caption.empty() && caption != "h" && caption[0] != '#') {
        int title = CreateCustomObject(ekLabel, 0, plat::roundHalfEven((scale - 1) * 20), caption, width, 32, 1.0f,
                                       0.95f * scale);
        // The title spans the dialog: its width is not a character count like other labels'.
        ElementRecord(d, title).width = width;
    }
    return d;
}

int TTLMApplication::CreateCapDialog(std::uint8_t big, const std::string& caption) {
    return big ? CreateCustomDialog(80, 50, 640, 500, 1, caption, 1, 0, "", 1.0f)
               : CreateCustomDialog(300, 80, 220, 410, 1, caption, 1, 0, "", 1.0f);
}

// An empty background changes the rounding alone. Otherwise the elements move down to make room
// for the title: at titlescale 1.5, b is 6, so element 1 moves by 9 and the others by 6. The shift
// adds to the present y, so a second call moves them again.
void TTLMApplication::SetNewDialog(int dialog, int rounding, const std::string& background, float titlescale,
                                   std::uint8_t framed) {
    using plat::checkedNarrow;
    using plat::roundHalfEven;
    TTLMDialog& g = DialogRecord(dialog);
    g.rounding = checkedNarrow<std::int16_t>(rounding);
    if (background.empty()) return;
    g.framed = framed;
    int b = roundHalfEven((titlescale - 1) * 12);
    for (int e = 1; e <= g.count; ++e) {
        TTLMElement& el = g.elements[e];
        if (e == 1) el.scale = titlescale;
        el.y = checkedNarrow<std::int16_t>(el.y + (e == 1 ? roundHalfEven(b * 1.5) : b));
    }
}

void TTLMApplication::ShowDialog(int d) {
    TTLMDialog& g = DialogRecord(d);
    g.visible = 1;
    active = d;
    diags.dindex = d;
    // With keyboard control on, focus goes to the first element of a listed kind whose special is
    // not 9; if there is none, the old focus stays.
    if (!kbcboth || !kcon) return;
    for (int e = 1; e <= g.count; ++e) {
        const TTLMElement& el = g.elements[e];
        switch (el.kind) {
        case ekButton:
        case ekCheckBox:
        case ekArrow:
        case ekVScroll:
        case ekHSlider:
        case ekSpecial:
        case ekEdit:
        case ekListBox:
        case ekBigList:
        case ekHorList:
            if (el.special == 9) continue;
            kcDIndex = d;
            kcEIndex = e;
            g.focuselement = static_cast<std::int16_t>(e);
            return;
        default:
            break;
        }
    }
}

// Follows the callers down from the active dialog, looking for d. The step limit matters because
// callers can form a loop: if 5 was called from 2 and stays open, calling 2 again gives 2 the
// caller 5.
void TTLMApplication::CallDialog(int d) {
    int c = active;
    for (int steps = 0; steps < 100 && c != 0 && c != -1 && DialogRecord(c).visible && c != d; ++steps)
        c = DialogRecord(c).caller;
    if (c == d && DialogRecord(d).visible) {
        // Already open in the chain: close what lies above it, unless a dialog there stays open.
        // Hiding can leave no dialog active (d itself not only-active); d is then shown on top.
        while (active != d && active > 0 && !DialogRecord(active).staysopen) HideDialog(active);
        if (active == d) return;
    }
    // Must come before ShowDialog, which overwrites active with d.
    DialogRecord(d).caller = static_cast<std::int16_t>(active);
    ShowDialog(d);
}

// Hands control back to the caller and clears the link, so a second hide does not hand back again.
// Keyboard focus returns to the element the caller had recorded.
void TTLMApplication::HideDialog(int d) {
    TTLMDialog& g = DialogRecord(d);
    g.visible = 0;
    if (g.caller != -1) {
        int caller = g.caller;
        active = caller;
        diags.dindex = caller;
        g.caller = -1;
        kcon = false;
        if (kbcboth) {
            kcDIndex = caller;
            kcEIndex = DialogRecord(caller).focuselement;
            kcon = true;
        }
    }
    // Looks at the dialog that is active after the hand-back. Caller 0 leads here to the all-zero
    // record, which is not visible, so lastactive takes over.
    const TTLMDialog& now = DialogRecord(active);
    if (!(now.visible && now.onlyactive)) {
        active = lastactive;
        diags.dindex = lastactive;
    }
}

// Sets the flag alone, leaving active and the caller chain as they are; a value other than 1
// hides.
void TTLMApplication::VsbDialog(int d, std::uint8_t shown) { DialogRecord(d).visible = shown == 1 ? 1 : 0; }

void TTLMApplication::InvsbDialog(int d) { DialogRecord(d).visible = 0; }

void TTLMApplication::AbleChilds(int d, int e, std::uint8_t value) {
    TTLMElement& el = ElementRecord(d, e);
    for (int i = 0; i < el.childcount; ++i) {
        int c = el.children[i];
        TTLMElement& child = ElementRecord(d, c);
        child.enabled = value;
        // An unchecked check box takes the value itself but passes 0 on, so enabling a group
        // leaves whatever hangs below that box disabled.
        std::uint8_t passed = child.kind == ekCheckBox && !child.checked ? 0 : value;
        if (child.childcount > 0) AbleChilds(d, c, passed);
    }
}

void TTLMApplication::VsbChilds(int d, int e, std::uint8_t value) {
    TTLMElement& el = ElementRecord(d, e);
    for (int i = 0; i < el.childcount; ++i) {
        int c = el.children[i];
        SetVisible(d, c, value);
        // Deeper levels get 0 even when value is 1: showing an element's children hides their own
        // children.
        if (ElementRecord(d, c).childcount > 0) VsbChilds(d, c, 0);
    }
}
