#include "engine/tournament/poker_counter.h"

#include "engine/cards/piles.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/ui_services.h"
#include "engine/tournament/poker_simulator.h"

#include <string>

namespace {

constexpr std::int32_t kMatchesPerSeries = 200;

// Rank codes 1..13: Seven, Eight, Nine, Jack, Queen, King, Ten, Ace, Two .. Six; the values
// are 32-bit floats of the decimals.
constexpr float kRankWeights[3][13] = {
    {0.92f, 1.03f, 1.08f, 1.18f, 1.23f, 1.28f, 1.13f, 1.38f, 0.62f, 0.72f, 0.77f, 0.82f, 0.87f},
    {0.93f, 0.99f, 1.08f, 1.23f, 1.26f, 1.32f, 1.16f, 1.41f, 0.58f, 0.66f, 0.73f, 0.76f, 0.89f},
    {0.89f, 0.99f, 1.11f, 1.25f, 1.29f, 1.36f, 1.21f, 1.49f, 0.50f, 0.61f, 0.72f, 0.77f, 0.85f},
};

} // namespace

void TPokerCounter::Init() {
    matchlimit = kMatchesPerSeries;
    rounds = 0;
    matches = 0;
    for (int p = 1; p <= seatCount; ++p) points[p] = 0;
    NextMatch();
    NextRound();
    weights = standardWeights();
}

TRankWeights TPokerCounter::standardWeights() {
    TRankWeights w{};
    for (int street = 2; street <= 4; ++street)
        for (int rank = 1; rank <= 13; ++rank) w[street][rank] = kRankWeights[street - 2][rank - 1];
    return w;
}

std::string TPokerCounter::ResultText() const {
    std::string text = std::to_string(matches) + " Matches, " + std::to_string(rounds) + " Runden";
    for (int p = 1; p <= seatCount; ++p)
        text += "\x0a\x0dSpieler " + std::to_string(p) + ": " + std::to_string(points[p]) + " Punkte";
    return text;
}

void TPokerCounter::ShowResult() const { uiServices.msgbox(ResultText(), "Spielergebnis", 0, "!Weiter", 1, false); }

// From the flop on the other tables of a tournament may play a hand meanwhile.
void TPokerCounter::CountHoleCards(std::int32_t street) {
    if (street > 1 && pk_isTournament()) poksim.PlayRound(false);
}
