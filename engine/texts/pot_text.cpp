// The pot text of a hand: who won the main pot and the side pots, and who is out.
#include "engine/game_object.h"
#include "engine/hand/table_money.h"
#include "engine/rules/seat_rules.h"
#include "engine/rules/showdown.h"
#include "engine/services/player_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/money_text.h"

namespace {

std::string displayName(int seat) {
    std::string name;
    cg.PlayerDisplayName(seat, false, name, "");
    return name;
}

// "Name (amount)" of every winner in seat order whose first winning pass fits, joined by ", ".
template <class PassFits>
std::string winnersOf(PassFits passFits) {
    std::string list;
    for (int p = 1; p <= seatCount; ++p) {
        const TPokerSeat& s = gs.seats[p];
        if (s.status != ssPlaying || !s.gewinner || !passFits(s.gewinnrunde)) continue;
        if (!list.empty()) list += ", ";
        list += displayName(p) + " (" + formatMoney(s.gewinn) + ")";
    }
    return list;
}

void learnFromWinners() {
    for (int p = 1; p <= seatCount; ++p) {
        if (gs.seats[p].gewinner)
            playerServices.commitPending(p, false);
        else if (playerServices.pruneOn())
            playerServices.pruneLoser(p);
    }
}

// ". A f_istraus" or ". A, B f_sindraus"; marks every seated player below the big blind.
std::string playersOut() {
    std::string names;
    int out = 0;
    for (int p = 1; p <= seatCount; ++p) {
        TPokerSeat& s = gs.seats[p];
        s.raus = 0;
        if (!pk_isSeated(p) || seatChips(p) >= gs.bigblind) continue;
        s.raus = 1;
        names += (out++ == 0 ? ". " : ", ") + displayName(p);
    }
    if (out == 0) return {};
    return names + frag(out == 1 ? "f_istraus" : "f_sindraus");
}

} // namespace

void pk_potText(std::string& text) {
    learnFromWinners();
    const std::string mainPot = winnersOf([](std::int32_t pass) { return pass == 1; });
    const std::string sidePots = winnersOf([](std::int32_t pass) { return pass > 1; });
    text.clear();
    if (!mainPot.empty()) text = frag("f_potgeht") + mainPot;
    if (!sidePots.empty())
        text += "\r"
                "Sidepot: " +
                sidePots;
    playerServices.commitPending(0, true);
    text += playersOut();
}

std::string pk_potTextWrapper() {
    std::string text;
    pk_potText(text);
    return text;
}
