// The settlement of the pot: main pot and side pots in passes, then whole chips.
#include "engine/game_object.h"
#include "engine/rules/showdown.h"
#include "engine/services/net_services.h"
#include "engine/services/ui_services.h"
#include "platform/rounding.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kSlowPasses = 500;
constexpr int kMaxPasses = 1000;
constexpr double kNoStake = 9999999;

struct TSettlement {
    TSeatFlags eligible{};    // may still win
    TSeatFlags contributes{}; // still has a stake that pays into the pots
    TSeatFlags wonSomething{};
    plat::CArray<double, 1, 8> stake{};
    plat::CArray<double, 1, 8> won{};
    plat::CArray<std::int32_t, 1, 8> firstPass{};
    plat::CArray<double, 1, 8> refund{}; // a stake that no seat could win, back to its seat whole
    double pot = 0;
};

// Every loop over the seats runs in network seat order, so that every machine of a network
// table shares the same amounts and gives the remainder to the same seat.
template <class F>
void forSeatsInNetworkOrder(F f) {
    for (int k = 1; k <= seatCount; ++k) f(netServices.localSeat(k));
}

std::string number(double v) { return std::to_string(plat::roundHalfEven(v)); }

double sumOfStakes() {
    double stakes = 0;
    for (int p = 1; p <= seatCount; ++p) stakes += gs.seats[p].impot;
    return stakes;
}

// When the stakes do not add up to the pot, no chips are lost: every seat gets its own stake
// back and nobody wins.
void refundStakes(double stakes, int pass) {
    msgboxi(msgPotMismatch, std::to_string(gs.pot), number(stakes), "0", std::to_string(pass));
    for (TPokerSeat& s : gs.seats) {
        s.gewinner = 0;
        s.gewinn = 0;
        s.gewinnrunde = 0;
    }
    for (int p = 1; p <= seatCount; ++p) gs.seats[p].gewinn = std::max(gs.seats[p].impot, 0);
}

// Stakes of folded seats beyond every stake still in the hand (the last ones to contest them
// folded) go back to the seats that put them in.
void returnUnwinnableStakes(TSettlement& t) {
    for (int p = 1; p <= seatCount; ++p) {
        if (t.stake[p] <= 0) continue;
        t.refund[p] = t.stake[p];
        t.stake[p] = 0;
    }
}

// One pass: the best hands W among the eligible seats take from every stake up to the smallest
// stake among them, shared equally. A contributor's payment leaves its stake in one
// subtraction, so stakes stay whole and each pass settles a stake level: |W| subtractions of
// the fractional shares would leave residues such as 94 - 3 x (94 / 3) = 7e-15, which then
// take hundreds of passes to share out.
void sharePass(TSettlement& t, int pass) {
    pk_markWinners(t.eligible);
    std::vector<int> winners;
    double m = kNoStake;
    forSeatsInNetworkOrder([&](int p) {
        if (!gs.seats[p].gewinner) return;
        winners.push_back(p);
        if (t.firstPass[p] == 0) t.firstPass[p] = pass;
        m = std::min(m, t.stake[p]);
    });
    if (winners.empty()) return;
    const plat::CArray<double, 1, 8> atStart = t.stake;
    const double n = static_cast<double>(winners.size());
    forSeatsInNetworkOrder([&](int e) {
        if (!t.contributes[e]) return;
        const double payment = std::min(m, atStart[e]);
        t.stake[e] -= payment;
        for (int w : winners) {
            t.won[w] += payment / n;
            t.wonSomething[w] = true;
        }
    });
}

// Whole chips: each winner's amount rounded down unless it lies within 0.0001 of the next
// chip; the rounding remainder goes to the last winner in network seat order. A refund is its
// stake exactly: it takes no share of the remainder.
void roundWinnings(const TSettlement& t) {
    plat::CArray<std::int32_t, 1, 8> whole{};
    double remainder = 0;
    int last = 0;
    forSeatsInNetworkOrder([&](int p) {
        if (!t.wonSomething[p]) return;
        whole[p] = plat::roundHalfEven(t.won[p] - 0.4999);
        remainder += t.won[p] - whole[p];
        last = p;
    });
    if (last != 0) whole[last] += plat::roundHalfEven(remainder);
    const double left = remainder - plat::roundHalfEven(remainder);
    if (left * left > 0.01) msgboxi(msgRoundingLeft);
    forSeatsInNetworkOrder([&](int p) {
        TPokerSeat& s = gs.seats[p];
        s.gewinner = t.wonSomething[p];
        s.gewinnrunde = t.firstPass[p];
        s.gewinn = whole[p] + plat::roundHalfEven(t.refund[p]);
    });
}

} // namespace

bool pk_splitPots(bool keepEligible) {
    TSettlement t;
    forSeatsInNetworkOrder([&](int p) {
        const TPokerSeat& s = gs.seats[p];
        t.eligible[p] = s.status == ssPlaying;
        t.stake[p] = s.impot;
        t.contributes[p] = (s.status == ssPlaying || s.status == ssFolded) && t.stake[p] > 0;
    });
    t.pot = gs.pot;
    const double stakes = sumOfStakes();
    if (stakes != t.pot) {
        refundStakes(stakes, 0);
        return false;
    }

    bool keepStake = false;
    for (int pass = 1; pass <= kMaxPasses; ++pass) {
        if (keepStake && !keepEligible)
            for (int p = 1; p <= seatCount; ++p) t.eligible[p] = gs.seats[p].gewinner != 0;
        sharePass(t, pass);

        keepStake = false;
        double remaining = 0, won = 0;
        bool winnable = false;
        for (int p = 1; p <= seatCount; ++p) {
            if (gs.seats[p].gewinner && t.stake[p] > 0) keepStake = true;
            if (t.stake[p] <= 0) {
                t.eligible[p] = false;
                t.contributes[p] = false;
            }
            remaining += t.stake[p] > 0 ? t.stake[p] : 0;
            if (t.wonSomething[p]) won += t.won[p];
            if (t.eligible[p] && t.stake[p] > 0) winnable = true;
        }
        if (pass == kSlowPasses)
            msgboxi(msgSettlementSlow, std::to_string(gs.pot), number(remaining), number(won), std::to_string(pass));
        if (remaining * remaining >= 0.01) {
            if (winnable) continue;
            returnUnwinnableStakes(t);
            won += remaining;
        }
        if ((won - t.pot) * (won - t.pot) < 0.01) {
            roundWinnings(t);
            return true;
        }
    }
    refundStakes(stakes, kMaxPasses);
    return false;
}
