// The message at the end of a game: the human's placing and the number of hands played.
#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/net_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/standings.h"

void TCG::ShowGameEndMessage(bool network) {
    // With a lost connection, or before a hand has been counted, the panels and bubbles stay as
    // they are too.
    if (netServices.lostConnection() || gs.spielnr <= 0) return;
    // spieltexte[1] is read as the placing text of seat 1: recordPlacings stores it there after
    // recordHand has written the hand text, so the order of those two matters.
    std::string text = frag("f_erreich1") + gs.spieltexte[1].str() + frag("f_erreich2") + std::to_string(gs.spielnr) +
                       (gs.spielnr == 1 ? frag("f_erreich3") : frag("f_erreich4"));
    if (!pk_isNetworkGame() && !network) text += "\r";
    uiServices.setDialogVisible(helppaneldi, false);
    uiServices.setDialogVisible(tutorialpaneldi, false);
    hideOtherBubbles();
    // A tutorial has its panels and bubbles hidden as well, but gets no box.
    if (gs.tutorial) return;
    if (pk_isTournament()) {
        uiServices.setDialogVisible(pokerpanel2di, false);
        uiServices.msgbox(text, frag("f_turnierergebnis"), 0, frag("f_weiter"), 1, false);
        uiServices.setDialogVisible(pokerpanel2di, false);
        return;
    }
    uiServices.msgbox(text, frag("f_spielergebnis"), 0, frag("f_weiter"), 1, false);
}
