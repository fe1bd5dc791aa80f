// Points of a placing in a field, the placing text, and the difficulty a game is scored at.
#include "engine/rules/poker_rules.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/ui_services.h"
#include "platform/rounding.h"

#include <algorithm>

namespace {

// Seats per table of a field: 8 for 80 and 160 players, 6 for 30 and 48, else the field itself.
std::int32_t seatsPerTable(std::int32_t field) {
    if (field == 80 || field == 160) return 8;
    if (field == 30 || field == 48) return 6;
    return field;
}

std::int32_t placingBonus(std::int32_t q, std::int32_t n) {
    std::int32_t bonus = 0;
    const std::int32_t seats = seatsPerTable(n);
    if (n > 10 && q <= seats) {
        bonus += 50 * (seats - q + 1);
        if (q <= 5) bonus += 50;
        if (q <= 4) bonus += 50;
        if (q <= 3) bonus += 100;
        if (q <= 2) bonus += 100;
        if (q <= 1) bonus += 100;
    } else if (n >= 6) {
        if (q <= 3) bonus += 50;
        if (q <= 2) bonus += 50;
        if (q <= 1) bonus += 100;
    } else if (n >= 4) {
        if (q <= 2) bonus += 10;
        if (q <= 1) bonus += 50;
    }
    return bonus;
}

} // namespace

// The seat count of the field is worked out locally: the running game's seatCount stays as it is.
std::int32_t pk_tournamentPoints(std::int32_t q, std::int32_t n, std::int32_t s) {
    std::int32_t d = n;
    if (n <= 10)
        d = 5 * n;
    else if (q > n / 2)
        d = std::max(0, n - (q - n / 2));
    const std::int32_t p1 = n > 1 ? 10 * plat::roundHalfEven(static_cast<double>(n - q) / (n - 1) * (d + 40)) : 0;
    const std::int32_t u = plat::roundHalfEven(0.6 * n);
    std::int32_t p2 = n - q >= u ? 10 * (n - q - u) : 0;
    if (n < 10) p2 += 10 * (n - q);
    const std::int32_t points = p1 + p2 + placingBonus(q, n);
    return s == 3 ? 3 * points : s == 2 ? 2 * points : points;
}

void pk_placingText(std::int32_t q, std::int32_t n, std::int32_t s, std::string& text) {
    static const char* const kPodium[] = {"f_p1", "f_p2", "f_p3"};
    if (q >= 1 && q <= 3)
        text = frag(kPodium[q - 1]) + std::to_string(n);
    else
        text = std::to_string(q) + frag("f_platzvon") + std::to_string(n);
    const char* level = s == 1 ? "f_anfaenger" : s == 2 ? "f_normal" : "f_profi";
    text += " (" + frag(level) + ")";
    if (text.size() > 255) text.resize(255);
}

std::int32_t pk_effectiveDifficulty() {
    if (pk_isTournament()) return gs.turnierwahl[4];
    std::int32_t lowest = 3;
    for (int p = 2; p <= seatCount; ++p) lowest = std::min(lowest, gs.stufe[p].level);
    return lowest;
}
