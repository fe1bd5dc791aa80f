// The tournament field: its set-up, names, the mirror of the real table, counts, and the move
// of a simulated player onto a real seat.
#include "engine/tournament/poker_simulator.h"

#include "engine/game_object.h"
#include "engine/hand/table_money.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/chip_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/tournament/sim_names.h"
#include "platform/random.h"

namespace {

constexpr std::int32_t kReservedSeatValue = 100;
constexpr std::int32_t kFemaleVoice = 1;
constexpr std::int32_t kMaleVoice = 4;
constexpr int kChipsPerTypeAtMost = 10;
constexpr int kLargestChipType = 4;

} // namespace

// Split limit is tested first, so it wins if both flags are set; with neither set the slot is 0.
std::int32_t limitModeIndex() {
    if (gs.splitlimit) return 1;
    return gs.potlimit ? 2 : 0;
}

// Table 0 is filled like the others, but SyncRealTable later overwrites its seats from the real
// table. Each total is the sum of the starting stacks, for example 8 players with 1000 make 8000,
// and settleTable later holds the table to it. The record has room for tables 0..20 and seats
// 1..8.
void TPokerSimulator::SetupTables(std::int32_t lastTable, std::int32_t perTable) {
    lasttable = lastTable;
    pertable = perTable;
    for (int t = 0; t <= lastTable; ++t) {
        TSimTable& table = tables[t];
        table.seatcount = perTable;
        table.left = perTable;
        table.active = 1;
        table.total = 0;
        table.played = 0;
        for (int k = 1; k <= perTable; ++k) {
            const TSimName drawn = RandomName(0);
            TSimSeat& s = table.seat[k];
            s.occupied = 1;
            s.name = drawn.name;
            s.voice = drawn.female ? kFemaleVoice : kMaleVoice;
            s.reserved = kReservedSeatValue;
            s.cash = gs.startkapital;
            table.total += s.cash;
        }
    }
    for (int i = 2; i <= 8; ++i) {
        const TSimName drawn = RandomName(0);
        gs.spielername[i] = drawn.name;
        // Real seats draw from several voices, women from 1 and men from 4 upwards, while
        // simulated players get just 1 or 4.
        gs.stimme[i] = drawn.female ? 1 + plat::random(3) : 4 + plat::random(4);
        gs.weiblich[i] = drawn.female;
    }
    livehist = histimage[limitModeIndex()];
}

TSimName TPokerSimulator::RandomName(std::int32_t index) const {
    // The draw is made even when `index` overrides it, so both kinds of call use up equally many
    // random numbers.
    std::int32_t e = plat::random(kFirstNameCount);
    if (index > 0) e = index;
    TSimName drawn;
    drawn.female = e < kFemaleFirstNames;
    drawn.name = vornamen[e];
    const std::string_view surname = nachnamen[plat::random(kSurnameCount)];
    // Only the surname's first letter is shown, so Anna with Brandt becomes "Anna B."; in the
    // tutorial the first name stands alone.
    if (!gs.tutorial) drawn.name += " " + std::string(1, surname.front()) + ".";
    return drawn;
}

// `left` is counted afresh, but `total` is not touched. A seat marked free keeps its old name and
// cash in the record, so readers must test `occupied` first.
void TPokerSimulator::SyncRealTable(bool skipOut) {
    TSimTable& real = tables[0];
    real.active = 1;
    real.seatcount = seatCount;
    real.left = 0;
    for (int i = 1; i <= seatCount; ++i) {
        TSimSeat& s = real.seat[i];
        if (!pk_isSeated(i) || (skipOut && gs.seats[i].raus)) {
            s.occupied = 0;
            continue;
        }
        s.occupied = 1;
        std::string name;
        cg.PlayerDisplayName(i, false, name, "");
        s.name = name;
        s.cash = seatChips(i);
        ++real.left;
    }
}

std::int32_t TPokerSimulator::PlayersLeft() {
    // Seats that are out but still seated are counted here, which FinalPlace relies on when it
    // subtracts them.
    SyncRealTable(false);
    std::int32_t n = 0;
    for (int t = 0; t <= lasttable; ++t)
        if (tables[t].active) n += tables[t].left;
    return n;
}

std::int32_t TPokerSimulator::ActiveTables() const {
    std::int32_t n = 0;
    for (int t = 0; t <= lasttable; ++t) n += tables[t].active != 0;
    return n;
}

// The table's total stays as it was, so the lost chips go to the remaining players at the next
// settleTable. The seat must be occupied, or `left` goes wrong.
void TPokerSimulator::bust(std::int32_t t, std::int32_t k) {
    TSimSeat& s = tables[t].seat[k];
    s.cash = 0;
    s.occupied = 0;
    --tables[t].left;
}

void TPokerSimulator::SeatPlayer(std::int32_t p, std::int32_t t, std::int32_t k) {
    TPokerSeat& seat = gs.seats[p];
    seat.anzeige = sdNoAction;
    seat.status = ssWaiting;
    seat.ansage = "";
    seat.gewinner = 0;
    seat.gewinn = 0;
    seat.gewinnchance = 0;
    seat.ev = 0;
    seat.raushand = 0;
    // The chips a player who went out left on the seat stay in play with the newcomer.
    std::int32_t a = tables[t].seat[k].cash + seatChips(p);
    // The sum in `a` has to be taken before this call, because the loops below lay out the whole
    // amount anew.
    chipServices.initPlaceChips(p, true, kLargestChipType);
    for (int type = 0; type <= kLargestChipType; ++type)
        for (int n = 0; n < kChipsPerTypeAtMost && a > 0 && a >= chipValue(type); ++n) {
            chipServices.addChips(p, type, 1, -1);
            a -= chipValue(type);
        }
    // What is left after at most ten chips of each type is paid from the largest type down,
    // stepping to a smaller type whenever a chip is worth more than the rest.
    for (int type = kLargestChipType; a > 0;) {
        while (chipValue(type) > a) type = nextSmallerChipType(type);
        chipServices.addChips(p, type, 1, -1);
        a -= chipValue(type);
    }
    gs.spielername[p] = tables[t].seat[k].name.view();
    gs.stimme[p] = tables[t].seat[k].voice;
    const int label = ipanel.labels[p];
    uiServices.setCaption(ipanel.dialog, label, gs.spielername[p].str());
    uiServices.setVisible(ipanel.dialog, label, true);
    uiServices.setEnabled(ipanel.dialog, label, true);
}
