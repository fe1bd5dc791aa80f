// The decision cycle: the hand asks the seat to act, a human button, a computer player or a
// network input offers a decision, and the next hand step applies it.
#include "engine/game_object.h"
#include "engine/rules/poker_table.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/net_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"

#include <algorithm>
#include <limits>

namespace {

bool accepted(std::uint8_t kind) {
    const TGameState& s = cg.gs;
    return kind == kDecisionButton || kind == kDecisionChipStack || (kind == kDecisionCardChoice && s.kartenwahl) ||
           (kind == kDecisionTablePick && s.entscheidungoffen);
}

// The fields are 16 bits wide; a larger value from outside is held at the nearest end of the
// range instead of wrapping into another amount.
std::int16_t sixteenBits(std::int32_t v) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, std::numeric_limits<std::int16_t>::min(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

} // namespace

void TCG::PrepareDecision(std::int32_t kind) {
    BuildDecisionButtons(kind);
    gs.zugstatus = kMoveApplyDecision;
    gs.wartet = 2;
    RefreshGameDialog(0);
}

void TCG::SubmitDecision(std::uint8_t kind, std::int32_t value, std::int32_t code, std::uint8_t noSend) {
    const bool network = pk_isNetworkGame();
    if (network) netServices.stopTurnTimer();
    if (!accepted(kind)) return;
    gs.wartet = 0;
    gs.res_i = sixteenBits(value);
    gs.res_ii = sixteenBits(code);
    gs.restyp = kind;
    uiServices.setDialogVisible(ingamedi, false);
    if (!network || noSend) return;
    // A decision that came from the network is never sent again: its seat is neither the local
    // human nor a computer seat of the machine that leads the table.
    const bool localHuman = gs.akspi == 1;
    const bool ownComputerSeat = netServices.isChef() && spibild[gs.akspi].computer == scComputer;
    if (localHuman || ownComputerSeat) netServices.sendGameInput(kind, gs.res_i, gs.res_ii);
}
