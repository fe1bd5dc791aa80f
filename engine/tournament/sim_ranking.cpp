// The whole tournament field ranked by chips, the places of the real seats, and the texts of
// the tournament panel and of the developer views.
#include "engine/game_object.h"
#include "engine/hand/table_money.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/chip_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/money_text.h"
#include "engine/tournament/poker_simulator.h"

#include <algorithm>
#include <utility>

namespace {

// Used for both ends of the field: the leaders in StatusText and the last places in TopListText.
constexpr int kTopPlaces = 5;

} // namespace

// Table 0 is synchronised first, so the real seats are ranked by their present chips. Merged
// tables are skipped because their seat records still look occupied and would count players twice.
// At most 21 tables of 8 seats give 168 entries, which fits the 201 positions.
void TPokerSimulator::Ranking(TSimRanking& out) {
    SyncRealTable(false);
    out = TSimRanking{};
    for (int t = 0; t <= lasttable; ++t) {
        if (!tables[t].active) continue;
        for (int k = 1; k <= 8; ++k) {
            if (!tables[t].seat[k].occupied) continue;
            out.tables[out.count] = t;
            out.seats[out.count] = k;
            ++out.count;
        }
    }
    // More chips first; at equal chips the higher table first, seat order kept within a table.
    const auto cash = [this, &out](int i) { return tables[out.tables[i]].seat[out.seats[i]].cash; };
    // Each pass carries the lowest remaining entry to the end, so `count` passes are enough for
    // any starting order. At equal chips table 0 ranks behind all simulated tables.
    for (int pass = 0; pass < out.count; ++pass)
        for (int i = 0; i + 1 < out.count; ++i)
            if (cash(i) < cash(i + 1) || (cash(i) == cash(i + 1) && out.tables[i] < out.tables[i + 1])) {
                std::swap(out.tables[i], out.tables[i + 1]);
                std::swap(out.seats[i], out.seats[i + 1]);
            }
}

std::int32_t TPokerSimulator::PlaceOfPlayer(std::int32_t seat) {
    TSimRanking r;
    Ranking(r);
    // The two counts come from different sources, `left` and the occupied flags; the smaller one
    // keeps the loop inside the filled positions.
    const std::int32_t n = std::min(PlayersLeft(), r.count);
    for (int i = 0; i < n; ++i)
        if (r.tables[i] == 0 && r.seats[i] == seat) return i + 1;
    return 0;
}

// PlayersLeft still includes the bust players at the table, so they are taken off again. With 12
// counted and 2 going out, both get place 12 - 2 + 1 = 11, behind the 10 who play on.
std::int32_t TPokerSimulator::FinalPlace(std::int32_t seat) {
    if (!pk_isSeated(seat) || !pk_isBust(seat)) return PlaceOfPlayer(seat);
    std::int32_t goingOut = 0;
    for (int p = 1; p <= seatCount; ++p) goingOut += pk_isSeated(p) && pk_isBust(p);
    return PlayersLeft() - goingOut + 1;
}

std::string TPokerSimulator::StatusText(std::int32_t kind) {
    // The second number is the field at the start, not the present one: `lasttable` 4 and
    // `pertable` 8 give 5 * 8 = 40.
    if (kind == 1)
        return frag("f_imturnier") + kSimLineBreak + std::to_string(PlayersLeft()) + frag("f_von") +
               std::to_string((lasttable + 1) * pertable) + frag("f_spielern");
    if (kind != 2) return {};
    TSimRanking r;
    Ranking(r);
    const int n = std::min({kTopPlaces, PlayersLeft(), r.count});
    std::string text;
    for (int i = 0; i < n; ++i) {
        const TSimSeat& s = tables[r.tables[i]].seat[r.seats[i]];
        text += std::to_string(i + 1) + ". " + s.name.str() + " (" + formatMoney(s.cash) + ")" + kSimLineBreak;
    }
    return text;
}

// TCash adds the totals the tables are accountable for and Cash the chips actually held, so the
// two figures can be compared.
std::string TPokerSimulator::DebugText() {
    SyncRealTable(false);
    std::string lines;
    std::int32_t total = 0, cash = 0;
    for (int t = 0; t <= lasttable; ++t) {
        const TSimTable& table = tables[t];
        if (!table.active) continue;
        lines += "Tisch " + std::to_string(t) + ": " + std::to_string(table.left) + " Spieler" + kSimLineBreak;
        total += table.total;
        for (const TSimSeat& s : table.seat)
            if (s.occupied) cash += s.cash;
    }
    // The pot holds the chips of the real table that no seat holds.
    return std::to_string(ActiveTables()) + " Tische, TCash: " + formatMoney(total) +
           ", Cash: " + formatMoney(cash + seatChips(kChipPlacePot)) + "." + kSimLineBreak + lines;
}

std::string TPokerSimulator::TopListText() {
    std::string text = StatusText(2) + ".." + kSimLineBreak;
    TSimRanking r;
    Ranking(r);
    const int n = std::min(PlayersLeft(), r.count);
    // With 12 players the loop starts at index 7 and lists places 8 to 12. Below 10 players the
    // two lists overlap: with 7 it lists places 3 to 7, and 3 to 5 appear twice.
    for (int i = std::max(0, n - kTopPlaces); i < n; ++i) {
        const TSimSeat& s = tables[r.tables[i]].seat[r.seats[i]];
        text += std::to_string(i + 1) + ". " + s.name.str() + " " + formatMoney(s.cash) + kSimLineBreak;
    }
    return text;
}
