// The .dco dialog-state text: "*|<dialog id>|", then per element
// ">|<n>|<enabled>|<visible>|<caption>|<checked>|<input active>|<SelIndex>|<TopIndex>|<line count>|"
// followed by each line and "<", and a closing "|". Values are positional: the element number is
// only read past. The format has no escaping.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TDcoElement {
    bool enabled = false, visible = false, checked = false, inputactive = false;
    std::string caption;
    std::int16_t selIndex = 0, topIndex = 0;
    std::vector<std::string> lines;
};

struct TDcoState {
    std::vector<TDcoElement> elements; // in file order, at most as many as the dialog has
    std::string damage;                // empty for a whole file, else what broke it off
};

// The text of one dialog. "|" and "<" in texts become "/" and "(", so no value can shift.
std::string FormatDco(int dialogId, const std::vector<TDcoElement>& elements);

// Reads the elements of a dialog of elementCount elements. A number that is no number (or does
// not fit its field) ends the reading there: that element and the rest of the text are dropped.
TDcoState ParseDco(std::string_view text, int elementCount);

// A decimal integer with an optional sign, nothing else.
std::optional<std::int32_t> parseDecimal(std::string_view text);
