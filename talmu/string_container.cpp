/*
 * Hands out slots in blocks and maps each to a string through a 16-bit index, so a reserved slot
 * costs two bytes until first written.
 */
#include "talmu/string_container.h"

#include "platform/checked_array.h"

#include <limits>

std::int32_t TTLMStringContainer::StrConAlloc(std::int32_t n) {
    // Compared by subtraction, because slotcount + n + 1 could itself overflow.
    if (n < 0 || n >= std::numeric_limits<std::int32_t>::max() - slotcount) throw plat::ERangeError();
    slotcount += n + 1;
    index.resize(static_cast<std::size_t>(slotcount), 0);
    return slotcount - 1;
}

void TTLMStringContainer::StrConPut(std::string_view text, std::int32_t slot) {
    if (slot < 0 || slot >= slotcount) throw plat::ERangeError();
    std::uint16_t& number = index[static_cast<std::size_t>(slot)];
    // A slot written before keeps its number, so a rewrite uses up no further string.
    if (number == 0) {
        if (stringcount >= std::numeric_limits<std::uint16_t>::max()) throw plat::ERangeError("String container full");
        ++stringcount;
        strings.emplace_back();
        number = static_cast<std::uint16_t>(stringcount);
    }
    strings[number].assign(text.substr(0, 255));
}

std::string TTLMStringContainer::StrConGet(std::int32_t slot) const {
    if (slot <= 0 || slot >= slotcount) return {};
    return strings[index[static_cast<std::size_t>(slot)]];
}
