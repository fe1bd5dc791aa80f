// The string container `scon`: one shared store for long captions and every list line. Slots are
// reserved once and never freed; a slot's string is allocated when the slot is first written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a read of an offset an element does not own gives; also the end mark of a long caption.
inline constexpr std::string_view kSconMarker = "_tlm-stringcontainer error: invalid conpointer";
// Texts are compared with the marker by its first 20 characters.
inline bool isSconMarker(std::string_view text) { return text.substr(0, 20) == kSconMarker.substr(0, 20); }

struct TTLMStringContainer {
    std::int32_t slotcount = 1;   // slots reserved so far (slot 0 exists and always reads empty)
    std::int32_t stringcount = 0; // strings allocated so far
    std::vector<std::uint16_t> index = std::vector<std::uint16_t>(1); // per slot: its string, 0 none
    std::vector<std::string> strings = std::vector<std::string>(1);   // entry 0 is never written

    // Reserves n + 1 new slots at the end and returns the highest of them.
    std::int32_t StrConAlloc(std::int32_t n);
    // Stores the text (cut to 255 characters) in a reserved slot. A 65,536th string has no
    // number an index entry can hold: that write is the range error.
    void StrConPut(std::string_view text, std::int32_t slot);
    // The slot's text; empty for slot 0, for a slot never written and for one not reserved.
    std::string StrConGet(std::int32_t slot) const;
};
