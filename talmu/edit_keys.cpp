// The form's key-down handler: keypad keys, the "FPS" word, developer keys, and typing into
// the edit field of the key-input dialog. Keys are Windows virtual-key codes of a German layout.
#include "talmu/application.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Handles a key press in stages: the keypad is mapped to main keys, the last three keys are
// checked for a word, developer switches are flipped in beta mode, and the key then goes to the
// current dialog's key element. There CreateKeyDownEvent edits the caption around the caret in
// SelIndex, and FollowEditCursor refits the visible part, which starts at TopIndex. A typed key is
// judged by accepted() as a key code and only then turned into the stored character by
// TypedCharacter.
constexpr int kBackspace = 8, kEnd = 35, kHome = 36, kLeft = 37, kRight = 39, kDelete = 46;

// The keypad's keys as the main keys they stand for, with the Shift they need.
void mapKeypad(int& key, bool& shift) {
    // Codes 96 to 105 are the keypad digits, so 101 becomes 53, which is '5'. The signs that need
    // Shift rely on TypedCharacter: 111 becomes Shift with '7', which gives '/'.
    if (key >= 96 && key <= 105)
        key -= 48;
    else if (key == 107)
        key = 187;
    else if (key == 106)
        key = 187, shift = true;
    else if (key == 109)
        key = 189;
    else if (key == 111)
        key = 55, shift = true;
    else if (key == 110)
        key = 45;
}

// Tests the key code, not the character it will produce. Modes 1 and 2 take digits only, 0 and 3
// take text, and any other mode refuses everything.
bool accepted(int mode, int c) {
    if (mode == 1 || mode == 2) return c >= '0' && c <= '9';
    if (mode != 0 && mode != 3) return false;
    if (c >= 48 && c <= 122) return true;
    static constexpr int plain[] = {32, 186, 188, 189, 192, 220, 222};
    // Mode 3 adds 187, 190, 219 and 226 to the keys of mode 0; TypedCharacter has signs for these
    // only in mode 3.
    static constexpr int signs[] = {32, 186, 187, 188, 189, 190, 192, 219, 220, 222, 226};
    if (mode == 0) return std::find(std::begin(plain), std::end(plain), c) != std::end(plain);
    return std::find(std::begin(signs), std::end(signs), c) != std::end(signs);
}

// Copy(t, p, n) counted from 1, where position 0 counts as 1 and n <= 0 gives "".
std::string_view copyText(std::string_view t, int p, int n) {
    const std::size_t from = p > 0 ? static_cast<std::size_t>(p - 1) : 0;
    // The start is tested before substr, which throws when it lies beyond the end of the text.
    if (n <= 0 || from >= t.size()) return {};
    return t.substr(from, static_cast<std::size_t>(n));
}

} // namespace

// The character a key gives in a text field; the digit row with Shift gives its signs.
std::uint8_t TTLMApplication::TypedCharacter(int mode, std::uint8_t c, bool shift) {
    // The section sign is the single byte A7, so each sign's index stays equal to its digit: Shift
    // with 7 picks index 7, '/'.
    static constexpr char shiftedDigits[] = "=!\"\xA7$%&/()"; // Shift with 0 .. 9
    // Returns before Shift is looked at, so a number field gets the digit even with Shift held.
    if (mode == 1 || mode == 2) return c;
    if (shift && c >= '0' && c <= '9') return static_cast<std::uint8_t>(shiftedDigits[c - '0']);
    if (mode == 3) {
        if (shift) {
            if (c == 219) return '?';
            if (c == 190) return ':';
            if (c == 188) return ';';
            if (c == 187) return '*';
            if (c == 226) return '>';
        } else {
            if (c == 190) return '.';
            if (c == 219) return 223; // sharp s
            if (c == 187) return '+';
            if (c == 226) return '<';
        }
        if (c == 220) return '^';
    }
    // The next three keys give the umlauts A, O and U by their Latin-1 codes, the capital first.
    if (c == 222) return shift ? 196 : 228;
    if (c == 192) return shift ? 214 : 246;
    if (c == 186) return shift ? 220 : 252;
    if (c == 188) return ',';
    if (c == 189) return shift ? '_' : 140; // the font draws 140 as a dash
    return c;
}

void TTLMApplication::FormKeyDownHandler(int key, bool shift) {
    mapKeypad(key, shift);
    TTLMOptions& o = appoptions;
    o.lastkeys += static_cast<char>(key & 0xFF);
    // Keeps a sliding window of three keys, so the word is found after any earlier typing. The
    // next key pushes the F out, so one word flips the display once.
    if (o.lastkeys.size() > 3) o.lastkeys.erase(0, o.lastkeys.size() - 3);
    std::string word = o.lastkeys;
    for (char& ch : word) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (word == "FPS") o.showfps = !o.showfps;

    // Runs before the SetVisible below, so a change of showfps by a developer key shows with the
    // same key press.
    if (beta) DeveloperKey(key, shift);
    SetVisible(o.di_fps, o.i_f_fps, o.showfps);

    const int k = diags.dindex;
    if (k >= 1 && k <= diags.count && DialogRecord(k).keyelement != 0) {
        std::uint8_t c = static_cast<std::uint8_t>(key & 0xFF);
        // Letter keys arrive as capitals. Without Shift, 32 is added, so 65 'A' becomes 97 'a'.
        if (!shift && c >= 'A' && c <= 'Z') c = static_cast<std::uint8_t>(c + 32);
        CreateKeyDownEvent(k, DialogRecord(k).keyelement, shift, c);
    }
}

void TTLMApplication::DeveloperKey(int key, bool shift) {
    TTLMOptions& o = appoptions;
    auto& flags = o.debugflags;
    auto toggle = [&](int byte) { flags[byte] = !flags[byte]; };
    // The space bar works with or without Shift; all the switches below need Shift.
    if (key == 32) info.freeze = !info.freeze;
    if (!shift) return;
    switch (key) {
    case 220:
        if (DialogRecord(o.di_tlmopt).visible) {
            HideDialog(o.di_tlmopt);
        } else {
            SetPageIndex(o.di_tlmopt, o.i_o_pages, 1);
            CallDialog(o.di_tlmopt);
        }
        break;
    case '1':
        o.showfps = !o.showfps;
        break;
    case '2':
        toggle(dsWireframe);
        break;
    case '3':
        toggle(dsNoSolidPass);
        // Copies the new value instead of flipping, so both flags end equal whatever they were
        // before. The keys W, S and D use the same pattern.
        flags[dsWireframe] = flags[dsNoSolidPass];
        break;
    case '4':
        toggle(dsNoEffects);
        break;
    case '5':
        toggle(dsTestMode);
        break;
    case '6': {
        // The counter is a 32-bit number kept inside the flag bytes, hence the memcpy instead of a
        // plain assignment.
        std::int32_t counter = o.debugCounter() + 1;
        std::memcpy(&flags[dsDebugCounter], &counter, sizeof counter);
        break;
    }
    case '7':
        toggle(dsNoCards);
        break;
    case '8':
        toggle(dsNoLighting);
        break;
    case '9':
        toggle(dsDevPanels);
        break;
    case 'Q':
        toggle(dsAutoplay);
        break;
    case 'W':
        toggle(dsAutoplayNoBox);
        flags[dsAutoplay] = flags[dsAutoplayNoBox];
        break;
    case 'S':
        toggle(dsFastMode);
        flags[dsAutoplay] = flags[dsFastMode];
        break;
    case 'D':
        toggle(dsFastMode);
        flags[dsAutoplay] = flags[dsNoCards] = flags[dsFastMode];
        break;
    default:
        // An unassigned key leaves here and skips the counter check below.
        return;
    }
    // Keeps the counter in a cycle of 0 to 3: a press at 3 makes it 4, which is set back to 0 at
    // once.
    if (o.debugCounter() > 3) {
        const std::int32_t zero = 0;
        std::memcpy(&flags[dsDebugCounter], &zero, sizeof zero);
    }
}

// SelIndex is the number of characters before the caret, from 0 to the text length. Every branch
// keeps it in that range, and the visible part is refitted after each key, whether or not the text
// changed.
void TTLMApplication::CreateKeyDownEvent(int d, int e, std::uint8_t shift, std::uint8_t c) {
    if (ElementRecord(d, e).kind != ekEdit) return;
    std::string t = GetCaption(d, e);
    TTLMElement& el = ElementRecord(d, e);
    const int length = static_cast<int>(t.size());
    // The stored caret may lie outside the present text. Without this limit, erase and insert
    // could get a position beyond the end and throw.
    el.SelIndex = static_cast<std::int16_t>(std::max(0, std::min<int>(el.SelIndex, length)));
    switch (c) {
    case kHome:
        el.SelIndex = 0;
        el.TopIndex = 0;
        break;
    case kEnd:
        el.SelIndex = static_cast<std::int16_t>(length);
        break;
    case kDelete:
        if (el.SelIndex < length) {
            t.erase(static_cast<std::size_t>(el.SelIndex), 1);
            SetCaption(d, e, t);
        }
        break;
    case kBackspace:
        // With "abcd" and the caret at 2, the 'b' goes and the caret moves to 1. The visible part
        // moves back along with it, if it can.
        if (el.SelIndex > 0) {
            t.erase(static_cast<std::size_t>(el.SelIndex - 1), 1);
            SetCaption(d, e, t);
            TTLMElement& field = ElementRecord(d, e);
            --field.SelIndex;
            if (field.TopIndex > 0) --field.TopIndex;
        }
        break;
    case kLeft:
        if (el.SelIndex > 0) --el.SelIndex;
        break;
    case kRight:
        if (el.SelIndex < length) ++el.SelIndex;
        break;
    default:
        // Here ti is the input mode and span the maximum length, so a full field ignores further
        // characters. Keys without a case of their own also end up here and are sorted out by
        // accepted().
        if (accepted(el.ti, c) && length < el.span) {
            t.insert(static_cast<std::size_t>(el.SelIndex), 1, static_cast<char>(TypedCharacter(el.ti, c, shift)));
            SetCaption(d, e, t);
            ++ElementRecord(d, e).SelIndex;
        }
        break;
    }
    FollowEditCursor(d, e);
}

void TTLMApplication::FollowEditCursor(int d, int e) {
    const std::string t = GetCaption(d, e);
    TTLMElement& el = ElementRecord(d, e);
    // The anchor is the field's room in charwidth units, set at creation as width / 13: a field
    // 200 wide has 15, which gives a limit of 14.8.
    const float limit = el.anchor - 0.2f;
    // One step is enough for the Left key, as it moves the caret by one; Home resets both values
    // itself.
    if (el.SelIndex < el.TopIndex) --el.TopIndex;
    auto before = [&](int top) { return charwidth(copyText(t, top, el.SelIndex - top)); };
    // When the text before the caret no longer fits, the search starts at 0 and takes the first
    // start that fits, which shows as much text before the caret as possible.
    if (before(el.TopIndex) > limit) {
        int top = 0;
        while (top < el.SelIndex && !(before(top) < limit)) ++top;
        el.TopIndex = static_cast<std::int16_t>(top);
    }
    // Counts down from the full length until the piece fits. If all of it fits, visiblechars is
    // the whole text length, even when the window starts further in.
    int shown = static_cast<int>(t.size());
    while (shown > 0 && charwidth(copyText(t, el.TopIndex, shown)) > limit) --shown;
    el.visiblechars = static_cast<std::int16_t>(shown);
}
