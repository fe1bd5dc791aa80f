// The result of a hand, handed to the result dialog.
#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/rules/showdown.h"
#include "engine/services/net_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/tournament/poker_simulator.h"

namespace {

// In a network game a local player who went out gets the session's next place; a lost player's
// place is counted by the session.
void placeBustNetworkSeats() {
    for (int p = 1; p <= seatCount; ++p) {
        if (netServices.isEmptySeat(p) || netServices.seatPlace(p) != 0 || !pk_isBust(p) ||
            netServices.isDisconnectedSeat(p, false))
            continue;
        const int place = netServices.leaverPlace();
        netServices.setSeatPlace(p, place);
        gs.seats[p].platz = place;
    }
}

} // namespace

void pk_storeResult() {
    TGameResult result;
    const bool statistics = uiServices.debugFlag(dsFastMode);
    for (int p = 1; p <= seatCount; ++p) {
        const TPokerSeat& s = gs.seats[p];
        result.net[p] = s.gewinn - s.impot;
        if (s.gewinner) {
            result.winner = p;
            result.text = s.statustext.str();
        }
        if (statistics) poksim.RecordChipChange(result.net[p]);
    }
    if (pk_isNetworkGame()) placeBustNetworkSeats();
    uiServices.setCaption(toppaneldi, kTopPanelHandText, "");
    result.flag = 0;
    lastResult = result;
    cg.ShowResult(result, false);
}
