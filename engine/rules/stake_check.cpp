// The consistency check of the stakes, run after every change of the highest stake.
#include "engine/rules/poker_rules.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/ui_services.h"

namespace {
constexpr std::int32_t kLargestPlausibleOwing = 15000;
}

void pk_checkStakes() {
    for (int p = 1; p <= seatCount; ++p) {
        if (!pk_isSeated(p)) continue;
        const std::int32_t owing = gs.einsatz - gs.seats[p].impot;
        if (owing < 0 || owing > kLargestPlausibleOwing)
            msgboxi(msgStakeOwed, std::to_string(p), std::to_string(owing));
    }
    if (gs.minerhoehung <= 0) msgboxi(msgMinRaise, std::to_string(gs.akspi), std::to_string(gs.minerhoehung));
}
