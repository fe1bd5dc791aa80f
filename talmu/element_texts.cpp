// Element texts: captions, hints and highlight texts, list lines and their string-container slots.
#include "talmu/application.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

// Up to 25 characters fit the record itself. A longer text puts the marker below into the field
// and goes to the string container in pieces of 255, so 600 characters take three lines of 255,
// 255 and 90. Readers join the pieces until the end marker or their last line.
constexpr std::size_t kFieldLength = 25; // caption, hint and highlight fields of the record
constexpr std::size_t kChunk = 255;      // one string of the container
constexpr std::string_view kInContainer = "@scon";

} // namespace

// Returns field n, counted from 1, of a text split by bars. For "a|b|c" and n = 2, "a|" is erased
// and the rest cut at the next bar, giving "b". An n past the end gives the last field, an n of 0
// or less the whole text.
std::string NthBarField(std::string text, int n) {
    if (n <= 0) return text;
    for (std::size_t bar; n > 1 && (bar = text.find('|')) != std::string::npos; --n) text.erase(0, bar + 1);
    if (std::size_t bar = text.find('|'); bar != std::string::npos) text.resize(bar);
    return text;
}

// Turns a line number into a container slot, or -1 when the element does not own it. Adding 1000
// to d picks the second column. Lines run down from sconbase: with sconbase 50, two columns, d =
// 1003 and n = 3, the offset is 2 * 3 + 1 = 7 and the slot 43.
std::int32_t TTLMApplication::LineSlot(int d, int e, std::int64_t n) {
    int column = d >= 1000 ? 1 : 0;
    const TTLMElement& el = ElementRecord(d - 1000 * column, e);
    std::int64_t a = el.twocolumn ? 2 * n + column : n + column;
    bool owned = el.sconbase >= 0 && el.sconbase < scon.slotcount && n >= 0 && a <= el.sconsize && a <= el.sconbase;
    return owned ? el.sconbase - static_cast<std::int32_t>(a) : -1;
}

std::string TTLMApplication::ReadElementLine(int d, int e, int n, int maxlength) {
    std::int32_t slot = LineSlot(d, e, n);
    // A line without a slot reads as the end marker, which is what stops the joining loops.
    std::string text = slot >= 0 ? scon.StrConGet(slot) : std::string(kSconMarker);
    if (maxlength >= 0 && text.size() > static_cast<std::size_t>(maxlength)) text.resize(maxlength);
    return text;
}

void TTLMApplication::WriteElementLine(const std::string& text, int d, int e, int n) {
    std::int32_t slot = LineSlot(d, e, n);
    if (slot >= 0) {
        scon.StrConPut(text, slot);
        return;
    }
    int dialog = d >= 1000 ? d - 1000 : d;
    ShowInfoBox("TLMStringContainer Error: \rOverflow at d" + std::to_string(dialog) + ".e" + std::to_string(e) + ".i" +
                    std::to_string(ElementRecord(dialog, e).sconbase),
                "");
}

void TTLMApplication::SetCaption(int d, int e, const std::string& text) {
    TTLMElement& el = ElementRecord(d, e);
    if (text.size() <= kFieldLength) {
        el.caption = text;
        return;
    }
    // Slots are taken once: a later long caption finds sconsize at 4 or more and reuses them.
    if (el.sconsize < 4) {
        scon.StrConAlloc(3); // four slots nobody uses, so slot numbers stay those of every build
        el.sconsize = 4;
        el.sconbase = scon.StrConAlloc(4);
    }
    el.caption = kInContainer;
    // A caption longer than its slots hold is cut instead of overflowing into the container's
    // error box; a line beyond them reads as the end marker, so a full caption needs none.
    std::size_t slots = 0;
    while (slots < 6 && LineSlot(d, e, static_cast<std::int64_t>(slots)) >= 0) ++slots;
    // A one-column element with sconsize 4 has five usable lines, offsets 0 to 4, and so keeps at
    // most 1275 characters.
    const std::size_t stored = std::min(text.size(), kChunk * slots);
    int line = 0;
    for (std::size_t at = 0; at < stored; at += kChunk)
        WriteElementLine(text.substr(at, std::min(kChunk, stored - at)), d, e, line++);
    if (LineSlot(d, e, line) >= 0) WriteElementLine(std::string(kSconMarker), d, e, line);
}

void TTLMApplication::ReadCaption(int d, int e, std::string& text) {
    const TTLMElement& el = ElementRecord(d, e);
    if (!(el.caption == kInContainer)) {
        text = el.caption.str();
        return;
    }
    text.clear();
    // Six lines at most, the same limit up to which SetCaption counts its slots.
    for (int line = 0; line <= 5; ++line) {
        std::string chunk = ReadElementLine(d, e, line);
        if (isSconMarker(chunk)) break;
        text += chunk;
    }
}

namespace {

// Hints and highlight texts keep their long form in lines 1, 2, 3 ... without reserving slots.
void storeSideText(TTLMApplication& app, plat::ShortString<25> TTLMElement::*field, int d, int e,
                   const std::string& text) {
    TTLMElement& el = app.ElementRecord(d, e);
    if (text.size() <= kFieldLength) {
        (el.*field) = text;
        return;
    }
    (el.*field) = kInContainer;
    // Starts at 1, as readSideText does; pieces beyond the element's slots end in the error box.
    int line = 1;
    for (std::size_t at = 0; at < text.size(); at += kChunk)
        app.WriteElementLine(text.substr(at, kChunk), d, e, line++);
}

std::string readSideText(TTLMApplication& app, plat::ShortString<25> TTLMElement::*field, int d, int e) {
    const TTLMElement& el = app.ElementRecord(d, e);
    if (!((el.*field) == kInContainer)) return (el.*field).str();
    std::string text;
    // Beyond the element's last offset every read is the marker, so the loop ends there at the latest.
    for (int line = 1; line <= el.sconsize + 1; ++line) {
        std::string chunk = app.ReadElementLine(d, e, line);
        if (isSconMarker(chunk)) break;
        text += chunk;
    }
    return text;
}

std::string zeroWhenEmpty(std::string text, std::uint8_t zero) { return zero && text.empty() ? "0" : text; }

} // namespace

void TTLMApplication::SetHint(int d, int e, const std::string& text) {
    storeSideText(*this, &TTLMElement::hint, d, e, text);
}

void TTLMApplication::SetHighlight(int d, int e, const std::string& text) {
    storeSideText(*this, &TTLMElement::highlight, d, e, text);
}

void TTLMApplication::ReadHint(int d, int e, std::string& text) {
    text = readSideText(*this, &TTLMElement::hint, d, e);
}

void TTLMApplication::ReadHighlight(int d, int e, std::string& text) {
    text = readSideText(*this, &TTLMElement::highlight, d, e);
}

std::string TTLMApplication::GetCaption(int d, int e, std::uint8_t zero) {
    std::string text;
    ReadCaption(d, e, text);
    return zeroWhenEmpty(std::move(text), zero);
}

std::string TTLMApplication::GetHint(int d, int e, std::uint8_t zero) {
    return zeroWhenEmpty(readSideText(*this, &TTLMElement::hint, d, e), zero);
}

std::string TTLMApplication::GetHighlight(int d, int e, std::uint8_t zero) {
    return zeroWhenEmpty(readSideText(*this, &TTLMElement::highlight, d, e), zero);
}

std::string TTLMApplication::GetText(int d, int e, std::uint8_t zero) {
    return zeroWhenEmpty(ReadElementLine(d, e, ElementRecord(d, e).TopIndex), zero);
}

std::string TTLMApplication::GetLine(int d, int e, int n) {
    std::string text = ReadElementLine(d, e, n);
    return isSconMarker(text) ? std::string() : text;
}

// Adds to the dialog in createin. Position 0 appends, -1 inserts at the front, a positive one
// fills the second column of that line without changing the count, and anything below -1
// overwrites the last line.
void TTLMApplication::AddString(int e, const std::string& text, int position) {
    using plat::checkedNarrow;
    const int d = createin;
    TTLMElement& el = ElementRecord(d, e);
    if (position == -1) {
        el.stringcount = checkedNarrow<std::int16_t>(el.stringcount + 1);
        for (int k = el.stringcount; k >= 1; --k) WriteElementLine(ReadElementLine(d, e, k - 1), d, e, k);
        WriteElementLine(text, d, e, 1);
        el.rows = el.stringcount;
        return;
    }
    if (position == 0) {
        el.stringcount = checkedNarrow<std::int16_t>(el.stringcount + 1);
        WriteElementLine(text, d, e, el.stringcount);
    } else if (position > 0) {
        WriteElementLine(text, d + 1000, e, position);
    } else {
        WriteElementLine(text, d, e, el.stringcount);
    }
    if (el.kind == ekBigList) {
        if (el.columns == 0) throw std::domain_error("Division by zero: a big list without columns");
        // Whole rows minus 2: 30 strings in 5 columns give 6 - 2 = 4. Fewer than two full rows
        // give a negative value.
        el.rows = checkedNarrow<std::int16_t>(el.stringcount / el.columns - 2);
    } else {
        el.rows = el.stringcount;
    }
}

void TTLMApplication::DelStrings(int d, int e, std::uint8_t reset) {
    TTLMElement& el = ElementRecord(d, e);
    if (reset) {
        auto clear = [](TTLMElement& x) { x.TopIndex = x.SelIndex = x.anchor = 0; };
        clear(el);
        // The children of a list box have indices of their own, so they are cleared with it.
        if (el.kind == ekListBox)
            for (int i = 0; i < el.childcount; ++i) clear(ElementRecord(d, el.children[i]));
    }
    el.rows = 0;
    el.stringcount = 0;
}
