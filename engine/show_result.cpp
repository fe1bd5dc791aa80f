// The result of a hand. For now the recording of the hand and the next blind level; the
// placings, the standings, the result box and the continuation come with the result dialog.
#include "engine/game_object.h"
#include "engine/poker_rules.h"

namespace {
constexpr int kLastHandColumn = 200;
}

void TCG::ShowResult(const TGameResult& result, bool /*reshow*/) {
    gs.phase = 5;
    const std::int32_t n = ++gs.spielnr;
    const int column = n > kLastHandColumn ? kLastHandColumn : n;
    for (int p = 1; p <= seatCount; ++p) {
        gs.handergebnis[p][column] = result.net[p];
        gs.konto[p] += result.net[p];
    }
    gs.spieltexte[column] = result.text;
    pk_nextBlindLevel();
}
