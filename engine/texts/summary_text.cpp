/*
 * Builds the closing line from the hand number, the highest konto and the chips of all seats added
 * up.
 */
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/hand/table_money.h"
#include "engine/rules/poker_rules.h"
#include "engine/tournament/poker_counter.h"

#include <algorithm>
#include <string>

void pk_summaryText(std::string& text) {
    // Starting at a real seat, not at 0, keeps the maximum right when all are negative.
    std::int32_t best = gs.konto[1];
    std::int32_t money = 0;
    for (int p = 1; p <= seatCount; ++p) {
        best = std::max(best, gs.konto[p]);
        money += seatChips(p);
    }
    text = std::to_string(gs.spielnr) + " von " + std::to_string(pokc.rounds) + " Runden gespielt, " +
           std::to_string(best) + " von " + std::to_string(money) + " max. Punkten erreicht";
}
