// The reset of the table before each hand: the card move queue, the action buttons, the seat
// panel, the seat piles and their layout, flights and slides, the skill levels and the card size.
#include "engine/cards/card_moves.h"
#include "engine/cards/pile_layout.h"
#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/app_services.h"
#include "engine/services/env_param.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"

namespace {

void stopFlightsAndSlides(TSpieler& pile) {
    pile.slide.sliding = 0;
    for (TCardSlot& slot : pile.slots) slot.flight.flying = 0;
}

void enableActionButtons() {
    uiServices.setEnabled(ingamedi, ingameSingleButton, true);
    for (int e : pokerButtons) uiServices.setEnabled(ingamedi, e, true);
}

// Every element hidden (in a network game the last one stays), the seat labels shown and the
// pile labels hidden.
void resetSeatPanel() {
    const int last = pk_isNetworkGame() ? ipanel.elementCount - 1 : ipanel.elementCount;
    for (int e = 1; e <= last; ++e) uiServices.setVisible(ipanel.dialog, e, false);
    uiServices.setDialogVisible(ipanel.dialog, true);
    uiServices.setVisible(ipanel.dialog, ipanel.alwaysShown, true);
}

void showSeatLabels() {
    for (int i = 1; i <= 8; ++i) uiServices.setVisible(ipanel.dialog, ipanel.labels[i], true);
    for (int i = 9; i <= 22; ++i) uiServices.setVisible(ipanel.dialog, ipanel.labels[i], false);
}

std::int32_t chosenDifficulty() {
    if (pk_isTournament()) return uiServices.readTopIndex(tournamentDialog.dialog, tournamentDialog.difficulty);
    return uiServices.readTopIndex(rulesDialog.dialog, rulesDialog.difficulty);
}

} // namespace

void TCG::ResetRound() {
    movequeueCount = 0;
    gs.ablagewartet = 0;
    gs.austeilmodus = static_cast<std::int16_t>(envparam.dealMode);
    enableActionButtons();
    SetupTableForGame(1);
    gs.kartenmass = envparam.cardSize == 1 ? 0.8f : 1.0f;
    gs.meldansicht = 0;
    gs.entscheidungoffen = 0;
    gs.hilfekapitel = 0;
    resetSeatPanel();
    seatCount = spieleranz;
    showSeatLabels();
    for (int p = 1; p <= seatCount; ++p) {
        uiServices.setVisible(ipanel.dialog, ipanel.turnMarkers[p], false);
        spi[p].anz = 0;
    }
    for (int p = 1; p <= kPileCount; ++p) {
        spi[p].nr = p;
        spikopie[p].nr = p;
    }
    initTableLayout(true);
    for (int p = 1; p <= kPileCount; ++p) {
        stopFlightsAndSlides(spi[p]);
        stopFlightsAndSlides(spikopie[p]);
    }
    movequeueCount = 0;
    appServices.clearSlowRenderCounter();
    gs.blasen.count = 0;
    const std::int32_t difficulty = chosenDifficulty();
    for (int p = 1; p <= seatCount; ++p) gs.stufe[p].level = difficulty;
    appServices.setksize();
    gs.computerComment = 0;
}
