// The reset of the table before each hand. For now its game-state part: the card move queue,
// the seat piles and their layout, flights and slides, the skill levels and the card size;
// the dialog part (buttons, seat panel) comes with the in-game dialog.
#include "engine/app_services.h"
#include "engine/card_moves.h"
#include "engine/env_param.h"
#include "engine/game_dialogs.h"
#include "engine/game_object.h"
#include "engine/pile_layout.h"
#include "engine/seat_rules.h"
#include "engine/ui_services.h"

namespace {

void stopFlightsAndSlides(TSpieler& pile) {
    pile.slide.sliding = 0;
    for (TCardSlot& slot : pile.slots) slot.flight.flying = 0;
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
    gs.kartenmass = envparam.cardSize == 1 ? 0.8f : 1.0f;
    gs.meldansicht = 0;
    gs.entscheidungoffen = 0;
    gs.hilfekapitel = 0;
    seatCount = spieleranz;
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
