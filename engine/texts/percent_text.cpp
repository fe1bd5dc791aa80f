/*
 * Splits the percentage by integer division into a whole part and a scaled remainder.
 */
#include "engine/texts/percent_text.h"

#include <cstdint>

std::string percentText(int a, int b, int digits) {
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    if (b > 0) {
        whole = std::int64_t{a} * 100 / b;
        std::int64_t rest = std::int64_t{a} * 100 - whole * b;
        for (int i = 0; i < digits; ++i) rest *= 10;
        fraction = rest / b;
    }
    std::string f = std::to_string(fraction);
    // Restores leading zeros: 1 of 99 with two digits leaves fraction 1, printed "1.01%".
    if (static_cast<int>(f.size()) < digits) f.insert(0, digits - f.size(), '0');
    return std::to_string(whole) + "." + f + "%";
}
