/*
 * Converts the elements of one dialog to delimited text and back. FormatDco writes the fields in a
 * fixed order and ParseDco takes them off in that same order through a TokenReader, so a change to
 * one needs the matching change in the other. Delimiters inside texts are replaced on writing and
 * not restored on reading, so such a caption comes back altered.
 */
#include "talmu/dco_format.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

std::string storable(std::string text) {
    std::replace(text.begin(), text.end(), '|', '/');
    std::replace(text.begin(), text.end(), '<', '(');
    return text;
}

// Tokens run up to a delimiter, which is consumed; at the end of the text a token simply ends.
class TokenReader {
public:
    explicit TokenReader(std::string_view text) : text_(text) {}
    std::string_view next(char delimiter) {
        std::size_t at = text_.find(delimiter, pos_);
        std::string_view token = text_.substr(pos_, at == std::string_view::npos ? std::string_view::npos : at - pos_);
        pos_ = at == std::string_view::npos ? text_.size() : at + 1;
        return token;
    }
    bool atEnd() const { return pos_ >= text_.size(); }

private:
    // A view, so the tokens point into the caller's text and last only as long as it does.
    std::string_view text_;
    std::size_t pos_ = 0;
};

} // namespace

// from_chars takes no leading plus, so one is stripped first. The end check refuses "12x"; a
// number too large for 32 bits fails through error.
std::optional<std::int32_t> parseDecimal(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Dialog 3 with one enabled, visible element captioned "A|B" and nothing else set gives
// "*|3|>|1|1|1|A/B|0|0|0|0|0||".
std::string FormatDco(int dialogId, const std::vector<TDcoElement>& elements) {
    auto flag = [](bool on) { return on ? "1|" : "0|"; };
    std::string out = "*|" + std::to_string(dialogId) + "|";
    int n = 0;
    for (const TDcoElement& e : elements) {
        out += ">|" + std::to_string(++n) + "|";
        out += flag(e.enabled);
        out += flag(e.visible);
        out += storable(e.caption) + "|";
        out += flag(e.checked);
        out += flag(e.inputactive);
        out += std::to_string(e.selIndex) + "|";
        out += std::to_string(e.topIndex) + "|";
        out += std::to_string(e.lines.size()) + "|";
        for (const std::string& line : e.lines) out += storable(line) + "<";
        out += "|";
    }
    return out;
}

TDcoState ParseDco(std::string_view text, int elementCount) {
    TDcoState state;
    TokenReader r(text);
    // The range is checked before the cast, which would otherwise turn 40000 into -25536.
    auto small = [](std::string_view token) -> std::optional<std::int16_t> {
        auto v = parseDecimal(token);
        if (!v || *v < std::numeric_limits<std::int16_t>::min() || *v > std::numeric_limits<std::int16_t>::max())
            return std::nullopt;
        return static_cast<std::int16_t>(*v);
    };
    for (int k = 1; k <= elementCount; ++k) {
        r.next('>'); // the header, or the previous element's closing "|"
        r.next('|'); // the empty token after ">"
        r.next('|'); // the element number
        TDcoElement e;
        e.enabled = r.next('|') == "1";
        e.visible = r.next('|') == "1";
        e.caption = r.next('|');
        e.checked = r.next('|') == "1";
        e.inputactive = r.next('|') == "1";
        std::string_view token;
        // Captures token by reference, so the message quotes the last one read. The elements
        // before k move out with the state; an empty text gives "element 1: '' is not a valid
        // SelIndex".
        auto brokenOff = [&](const char* what) {
            state.damage = "element " + std::to_string(k) + ": '" + std::string(token) + "' is not a valid " + what;
            return std::move(state);
        };
        token = r.next('|');
        std::optional<std::int16_t> sel = small(token);
        if (!sel) return brokenOff("SelIndex");
        token = r.next('|');
        std::optional<std::int16_t> top = small(token);
        if (!top) return brokenOff("TopIndex");
        token = r.next('|');
        std::optional<std::int32_t> count = parseDecimal(token);
        if (!count) return brokenOff("line count");
        e.selIndex = *sel;
        e.topIndex = *top;
        // A file that ends early ends its lines there too.
        for (std::int32_t i = 0; i < *count && !r.atEnd(); ++i) e.lines.emplace_back(r.next('<'));
        r.next('|');
        state.elements.push_back(std::move(e));
        // Text that ends after a whole element is no damage, even with fewer than elementCount
        // elements.
        if (r.atEnd()) break;
    }
    return state;
}
