/*
 * Formats the magnitude of a signed chip count, puts the sign in front and picks one of three
 * units from the current chip set.
 */
#include "engine/texts/money_text.h"

#include "engine/rules/seat_rules.h"
#include "platform/cp1252.h"

#include <cstdlib>

namespace {

constexpr std::int32_t kDollars = 3;
constexpr auto kEuro = plat::cp(" €");

} // namespace

std::string formatMoney(std::int32_t amount) {
    const std::int64_t a = std::llabs(std::int64_t{amount}); // the lowest i32 has no i32 absolute value
    std::string text = amount < 0 ? "- " : "";
    if (gs.chipsatz == kDollars) return text + std::to_string(a * 10) + " $";
    if (!isCentCurrency()) return text + std::to_string(a * 10) + kEuro.str();
    // One unit is two cents: 25 gives "50 ct", and 52 gives "1,04 €" with its padding zero.
    const std::int64_t cents = a * 2;
    if (cents < 100) return text + std::to_string(cents) + " ct";
    const std::int64_t rest = cents % 100;
    return text + std::to_string(cents / 100) + "," + (rest < 10 ? "0" : "") + std::to_string(rest) + kEuro.str();
}
