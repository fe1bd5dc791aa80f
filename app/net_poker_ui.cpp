/*
 * Connects the network layer to the main form. installNetPokerUi fills netUi with callbacks into
 * the form, fillNetSetupIds hands over the set-up dialog's element ids, and the last two functions
 * pass button clicks on to the running session, if there is one.
 */
#include "app/net_poker_ui.h"

#include "app/env_speeds.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/net_dialogs.h"
#include "engine/services/env_param.h"
#include "engine/texts/dialog_ids.h"
#include "net/net_game.h"
#include "net/net_ui.h"
#include "net/net_wiring.h"

// The callbacks hold the form by reference, so it must outlive every call made through netUi.
void installNetPokerUi(Tglapp& form) {
    netUi.nestedFrame = [&form] { form.Mainloop(1); };
    netUi.wholeFrame = [&form] { form.Mainloop(0); };
    netUi.closing = [&form] { return form.closing(); };
    netUi.activeDialog = [&form] { return form.active; };
    netUi.hideDialog = [&form](int d) { form.HideDialog(d); };
    netUi.invisibleDialog = [&form](int d) { form.InvsbDialog(d); };
    netUi.msgBoxDialog = [&form] { return form.diMsgBox; };
    netUi.caption = [&form](int d, int e) { return form.GetCaption(d, e); };
    netUi.endWait = [&form] { form.dowait = false; };
    netUi.showStartMenu = [&form] { form.ShowDialog(startmenuedi); };
    // A network game is always poker.
    netUi.recomputeSpeeds = [&form] { applySpeedTable(envparam, form.beta, true); };
}

void fillNetSetupIds() {
    // The ids are copied as they are now; called before buildNetElements has built the dialog,
    // this would store ids not yet assigned.
    netSetup.dialog = netzlobbydi;
    netSetup.zeit = i_nl_zeit;
    netSetup.einsatz = i_nl_einsatz;
    netSetup.blinds = i_nl_blinds;
    netSetup.steigen = i_nl_steigen;
    netSetup.variante = i_nl_variante;
    netSetup.maxspieler = i_nl_maxspieler;
    netSetup.waehrung = i_nl_waehrung;
    netSetup.staerke = i_nl_staerke;
    netSetup.geschlecht = i_nl_geschlecht;
}

void netResultBoxButton(Tglapp&, int e) {
    // Clicks on other elements, or without a session, do nothing.
    if (e == kResultBoxButton && netz) netResultBoxClick(*netz);
}

void netStandingsContinue() {
    if (netz) continueNetHand(*netz);
}
