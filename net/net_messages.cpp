/*
 * Turns a numeric message code into a text key with routing flags, then shows the localised text
 * through the join dialog's hook or in a message box.
 */
#include "net/net_messages.h"

#include "engine/game_object.h"
#include "engine/services/ui_services.h"
#include "net/net_ui.h"

TNetMessage netMessage(int code, bool relayMode) {
    switch (code) {
    case 1:
        return {relayMode ? "f_1s" : "f_1"};
    case 2:
        return relayMode ? TNetMessage{"f_2s", false, false, true} : TNetMessage{"f_2", true};
    case 3:
        return {"f_3"};
    case 4:
        return relayMode ? TNetMessage{"f_4h", false, false, true} : TNetMessage{"f_4", true};
    case 5:
        return {"f_5"};
    case 6:
        return {"f_6"};
    case 7:
        return {"f_7"};
    case 10:
        return {"f_8"};
    case 101:
        return {"f_101", true};
    case 102:
        return {"f_102", true, true};
    case 103:
        return {"f_103", true};
    default:
        return {};
    }
}

std::string netGameTitle() { return frag(cg.gs.internetspiel ? "f_internetspiel" : "f_netzwerkspiel"); }

void showNetMessageToPlayer(int code, bool relayMode) {
    const TNetMessage m = netMessage(code, relayMode);
    // A code without a case, such as 8, gives an empty fragment and ends here, so neither a box
    // nor the lobby sees it.
    if (m.fragment.empty()) return;
    const bool toJoinDialog = m.inJoinDialog && joinDialogLine.show;
    if (toJoinDialog && m.unlessJoinErrorShown && joinDialogLine.shown && joinDialogLine.shown()) return;
    if (toJoinDialog)
        joinDialogLine.show(frag(m.fragment));
    else
        uiServices.msgbox(frag(m.fragment), netGameTitle(), 0, "", 0, false);
    // In relay mode codes 2 and 4 lose the join-dialog flag, so they go to a box and the lobby
    // steps back after that call.
    if (m.lobbyBack && netUi.lobbyNotify) netUi.lobbyNotify(kLobbyBackOneLevel);
}
