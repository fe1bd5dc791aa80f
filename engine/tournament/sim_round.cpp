// One simulated round of a tournament: the real table is refilled when it has run short, each
// simulated table plays one hand per real hand, and small tables are merged into the real
// table or into each other. Every table keeps the chips it is accountable for (its total):
// a simulated hand moves chips between its players only, and players who go out leave their
// chips to the table.
#include "engine/cards/pile_layout.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/hand/table_money.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/chip_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/money_text.h"
#include "engine/texts/table_captions.h"
#include "engine/tournament/poker_simulator.h"
#include "platform/random.h"
#include "platform/rounding.h"

namespace {

// The chance applies per call, so three partial rounds in one hand leave a table with 1 - 0.8 *
// 0.8 * 0.8 = 0.488 of having played early.
constexpr double kPlayDuringHand = 0.2;
constexpr int kBankStackLimit = 66;
constexpr int kBankStackCut = 56;

// Free seats are left out because their records can still hold old cash.
std::int32_t occupiedCash(const TSimTable& table) {
    std::int32_t sum = 0;
    for (const TSimSeat& s : table.seat)
        if (s.occupied) sum += s.cash;
    return sum;
}

// The result 0 means nobody is there and is no valid seat index, so callers must make sure that
// the table has players.
int firstOccupied(const TSimTable& table) {
    for (int k = 1; k <= 8; ++k)
        if (table.seat[k].occupied) return k;
    return 0;
}

// At equal chips the lowest seat wins, and an empty table gives 0.
int richestOccupied(const TSimTable& table) {
    int best = 0;
    for (int k = 1; k <= 8; ++k)
        if (table.seat[k].occupied && (best == 0 || table.seat[k].cash > table.seat[best].cash)) best = k;
    return best;
}

// The next seat after `from` of the table that holds nobody.
int nextFreeSeat(const TSimTable& table, int from) {
    // The search includes `from` itself; mergeTable may pass the seat it filled last, as that one
    // is occupied by then.
    for (int k = from; k <= 8; ++k)
        if (!table.seat[k].occupied) return k;
    throw plat::ERangeError("no free seat at the table");
}

} // namespace

// The difference `d` is worked out again on each turn, because a bust clears a seat's remaining
// chips and can turn an excess into a shortage. If the total is 8000 and the players hold 7900,
// the first occupied seat gets 100.
void TPokerSimulator::settleTable(std::int32_t t) {
    TSimTable& table = tables[t];
    const std::int32_t bb = gs.bigblind;
    for (;;) {
        const std::int32_t d = table.total - occupiedCash(table);
        // The test for an empty table must come before the seat searches, which would return 0.
        if (d == 0 || table.left == 0) return;
        if (d > 0) {
            table.seat[firstOccupied(table)].cash += d;
            return;
        }
        // Chips the table does not own come from a player who can spare them, else from the
        // richest players in turn; nobody's chips go below zero.
        for (int k = 1; k <= 8; ++k) {
            TSimSeat& s = table.seat[k];
            // `d` is negative here, so the payer keeps more than four big blinds. With a big blind
            // of 20 and 150 chips too many, he needs over 230.
            if (s.occupied && s.cash > 4 * bb - d) {
                s.cash += d;
                return;
            }
        }
        const int k = richestOccupied(table);
        TSimSeat& s = table.seat[k];
        s.cash = std::max(0, s.cash + d);
        if (s.cash < bb) bust(t, k);
    }
}

// Nobody is seated here. Seats of players who are out are cleared and the smallest simulated table
// is trimmed to fit; mergeIntoRealTable moves its players later in the same PlayRound.
void TPokerSimulator::fillRealTable() {
    SyncRealTable(false);
    if (pk_countSeatedNotOut() > 2 || ActiveTables() <= 1) return;
    if (pk_countPlaying() > 1) gs.simFlag = 1;
    SyncRealTable(true);
    for (int i = 1; i <= seatCount; ++i) {
        if (!pk_isSeated(i)) continue;
        TPokerSeat& seat = gs.seats[i];
        if (seatChips(i) >= gs.bigblind) seat.raus = 0;
        if (!seat.raus) continue;
        seat.status = ssEmpty;
        seat.raushand = gs.spielnr;
        seat.ansage = "";
        seat.statustext = "";
        seat.vorigertext = "";
        spi[i].anz = 0;
        layoutHand(spi[i], 0);
        spikopie[i] = spi[i];
    }
    const std::int32_t free = seatCount - pk_countSeatedNotOut();
    int s = 0;
    for (int t = 1; t <= lasttable; ++t)
        if (tables[t].active && (s == 0 || tables[t].left < tables[s].left)) s = t;
    if (s == 0) return;
    // With 6 free seats and 8 players at the chosen table, the first two occupied seats go out.
    // Their chips stay in that table's total and reach the others through settleTable.
    for (int surplus = tables[s].left - free; surplus > 0; --surplus) bust(s, firstOccupied(tables[s]));
}

void TPokerSimulator::playTableHand(std::int32_t t) {
    TSimTable& table = tables[t];
    const std::int32_t bb = gs.bigblind;
    table.played = 1;
    table.active = 1;
    std::int32_t sum = 0;
    std::int32_t n = 0;
    int lastOut = 0;
    for (int k = 1; k <= 8; ++k) {
        TSimSeat& s = table.seat[k];
        if (!s.occupied) continue;
        std::int32_t x = DrawChipChange();
        // A loss is cut to the player's own chips before it enters `sum`, so the correction counts
        // only chips that really moved.
        if (s.cash + x < 0) x = -s.cash;
        sum += x;
        s.cash += x;
        if (s.cash < bb) {
            bust(t, k);
            lastOut = k;
        }
        ++n;
    }
    // The draws are independent and rarely cancel out, so each player gives back an even share.
    // Three players with a sum of 50 get -17 each, which takes 51; settleTable then makes up the
    // missing chip.
    const std::int32_t corr = n < 1 ? 0 : -plat::roundHalfEven(static_cast<double>(sum) / n);
    for (int k = 1; k <= 8; ++k) {
        TSimSeat& s = table.seat[k];
        if (!s.occupied) continue;
        s.cash = std::max(0, s.cash + corr);
        if (s.cash < bb) {
            bust(t, k);
            lastOut = k;
        }
    }
    // The last player of a table takes what the others lost; he goes out only at the real table.
    if (table.left == 0 && lastOut != 0) {
        // He comes back with no chips, as bust cleared them, and settleTable hands him the table's
        // whole total.
        table.seat[lastOut].occupied = 1;
        table.left = 1;
    }
    settleTable(t);
}

void TPokerSimulator::mergeTable(std::int32_t into, std::int32_t from,
                                 const std::function<void(int m, int k)>& seated) {
    TSimTable& target = tables[into];
    TSimTable& table = tables[from];
    target.total += table.total;
    // Settling can put players out, so it must be done before the seats are copied and `left` is
    // added to the target.
    settleTable(from);
    int m = 1;
    for (int k = 1; k <= 8; ++k) {
        if (!table.seat[k].occupied) continue;
        m = nextFreeSeat(target, m);
        target.seat[m] = table.seat[k];
        // The callback runs while the source seat is still intact, since SeatPlayer reads name,
        // voice and chips from it.
        seated(m, k);
    }
    table.active = 0;
    target.left += table.left;
}

void TPokerSimulator::mergeIntoRealTable() {
    TSimTable& real = tables[0];
    std::string text;
    for (int t = 1; t <= lasttable; ++t) {
        const TSimTable& table = tables[t];
        // `real.left` grows with each merge, so several tables can join in turn. With `pertable` 8
        // and 2 players seated, a table of 6 fits and a following table of 3 does not.
        if (!real.active || !table.active || real.left + table.left > pertable) continue;
        mergeTable(0, t, [&](int m, int k) {
            text += table.seat[k].name.str() + "  (" + formatMoney(table.seat[k].cash) + ")" + kSimLineBreak;
            SeatPlayer(m, t, k);
        });
    }
    // An empty text means that no table has joined, so bank, captions and message stay as they
    // are.
    if (text.empty()) return;
    for (int type = 0; type <= 4; ++type)
        if (chipServices.stackCount(kChipPlaceBank, type) > kBankStackLimit)
            chipServices.cutStack(kChipPlaceBank, type, kBankStackCut);
    // SeatPlayer has set the newcomers to ssWaiting, which spares the name captions it has just
    // written.
    for (int i = 1; i <= seatCount; ++i)
        if (pk_isSeated(i) && gs.seats[i].status != ssWaiting)
            uiServices.setCaption(ipanel.dialog, ipanel.labels[i], "");
    text = frag("f_neueamtisch") + kSimLineBreak + kSimLineBreak + text;
    newPlayerJoined = 1;
    if (!uiServices.debugFlag(dsAutoplayNoBox) && !uiServices.debugFlag(dsFastMode))
        uiServices.msgbox(text, frag("f_turnier"), 0, "", 0, false);
    newPlayerJoined = 0;
}

// The higher table always joins the lower one, and `left` is read anew for each pair. With
// `pertable` 8 and tables of 3, 4 and 2, the second joins the first to make 7, and the third stays
// alone.
void TPokerSimulator::mergeSimulatedTables() {
    for (int i = 1; i <= lasttable; ++i)
        for (int j = i + 1; j <= lasttable; ++j) {
            const TSimTable& into = tables[i];
            const TSimTable& from = tables[j];
            if (into.active && from.active && into.left + from.left <= pertable) mergeTable(i, j, [](int, int) {});
        }
}

// The real table is prepared before the others play and merges come last, so tables are joined
// with the chips and players left after the hand.
void TPokerSimulator::PlayRound(bool full) {
    if (full) {
        gs.simFlag = 0;
        if (lasttable > 0) fillRealTable();
    }
    for (int t = 1; t <= lasttable; ++t) {
        TSimTable& table = tables[t];
        if (!table.active) continue;
        // `played` keeps a table from playing twice for one real hand: a full round catches up
        // those that have not played and then clears the flag for the next hand.
        if (!table.played && (full || plat::randomReal() < kPlayDuringHand)) playTableHand(t);
        if (full) table.played = 0;
    }
    if (full) {
        // The real table chooses first; only tables still active afterwards can be joined with
        // each other.
        if (tables[0].seat[1].occupied) mergeIntoRealTable();
        mergeSimulatedTables();
    }
    pk_tournamentCaptions();
}
