// The table around a game: its scale, the reset of the chip animator, leaving it, and laying
// it out again after a saved game was read.
#include "engine/cards/cards.h"
#include "engine/cards/pile_layout.h"
#include "engine/game_object.h"
#include "engine/hand/new_hand.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/app_services.h"
#include "engine/services/env_param.h"
#include "engine/services/net_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/rules_dialog.h"
#include "engine/texts/table_captions.h"

#include <span>

// With the cent currency the scale depends on seatCount, 0.865 for eight seats and 0.96 for any
// other number, so a new seat count needs another call.
void pk_updateTableScale() {
    if (isCentCurrency())
        envparam.tableScale = seatCount == 8 ? 0.865f : 0.96f;
    else
        envparam.tableScale = 0.85f;
}

void pk_reloadTable() {
    chipServices.reset();
    pk_updateTableScale();
    // The dialog's choice is moved only when another deck kind was set; afterwards the kind is 1
    // in either case.
    if (envparam.deckKind != 1) uiServices.setTopIndex(settingsDialog.dialog, settingsDialog.deckChoice, 1);
    envparam.deckKind = 1;
}

void pk_leaveGame() {
    uiServices.endWait();
    uiServices.setDialogVisible(ipanel.dialog, false);
    uiServices.setDialogVisible(textpaneldi, false);
    if (netServices.isHost()) netServices.closeHost(true);
    if (netServices.isClient()) netServices.closeClient(true);
}

void pk_restoreTableAfterLoad() {
    pk_writeRulesDialog();
    pk_reloadTable();
    appServices.loadChips();
    cg.RelayoutHands();
    // The copies take the poses as they stand after RelayoutHands; their other fields stay
    // untouched.
    for (int p = 1; p <= kPileCount; ++p) {
        spikopie[p].layoutPose = spi[p].layoutPose;
        spikopie[p].currentPose = spi[p].currentPose;
    }
    uiServices.setDialogVisible(ipanel.dialog, true);
    pokerCardOrder();
    cg.LayoutGameDialog();
    pk_updateCaptions(0);
    const TChipQueueImage& saved = cg.chipqueue;
    // The queue goes back last, after the chip reset in pk_reloadTable; the span covers the whole
    // array, so the count is passed separately.
    chipServices.restoreQueue(std::span<const tChipTransfer>(saved.entries.begin(), saved.entries.end()), saved.count);
}

void pk_relayAfterLoad(const tSavedChipCounts& chips) {
    // Set first, because the loop below covers piles 1 to seatCount and an old count would miss or
    // add seats.
    seatCount = cg.spieleranz;
    initTableLayout(false);
    chipServices.restoreChipCounts(chips);
    for (int p = 1; p <= seatCount; ++p) saveOrder(spi[p]);
}
