/*
 * Forwards callback slots of netUi, joinDialogLine and netServices to free functions that take the
 * form, so the slots' own signatures need not carry it.
 */
#include "app/net_setup_wiring.h"

#include "app/glapp.h"
#include "app/net_setup.h"
#include "engine/services/net_services.h"
#include "engine/services/null_services.h"
#include "net/net_messages.h"
#include "net/net_ui.h"

// The capturing lambdas hold the form by reference, so it must outlive any call through these
// slots.
void installNetSetup(Tglapp& form) {
    netUi.refreshSeatDialog = [&form](bool rebuild, bool reset) { refreshSeatDialog(form, rebuild, reset); };
    netUi.showStartCountdown = [&form](int seconds) { showStartCountdown(form, seconds); };
    netUi.addChatLine = [&form](const std::string& line) { addChatLine(form, line); };
    netUi.followNameEdit = [&form] { followNameEdit(form); };
    netUi.leaveAfterKick = [&form](const std::string& text, int leave) { leaveAfterKick(form, text, leave != 0); };
    joinDialogLine.show = [&form](const std::string& text) { showJoinError(form, text); };
    joinDialogLine.shown = [] { return joinErrorShown; };
    fillUnlessFaked(netServices.openChatInput, [&form] { openChatInput(form); });
}
