/*
 * Passes dialog clicks on to the lobby client, whose state decides what they mean. The welcome
 * dialog also serves for naming a hosted game, so its clicks are taken here only in the Welcome
 * state.
 */
#include "app/lobby_clicks.h"

#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/lobby_wiring.h"
#include "app/net_dialogs.h"
#include "engine/texts/dialog_ids.h"
#include "net/lobby_client.h"
#include "net/net_events.h"
#include "net/net_game.h"
#include "net/net_session.h"
#include "net/net_wiring.h"

namespace {

constexpr int kRefresh = 3; // the lobby list's refresh button

bool welcoming() {
    const THTTPServer* client = lobbyClient();
    return client && client->state == TLobbyState::Welcome;
}

} // namespace

// Returns true only for a click it has used up; on false the caller must treat the click as one of
// the hosting dialog.
bool lobbyWelcomeClick(Tglapp& form, int e) {
    if (!welcoming() || (e != i_el_ok && e != i_el_zurueck)) return false;
    THTTPServer& client = *lobbyClient();
    form.HideDialog(einleitendi);
    if (e == i_el_zurueck) {
        client.disconnect(false, "");
        return true;
    }
    if (netz) netEvent(*netz, 8, "");
    const std::string name = form.GetCaption(einleitendi, i_el_name);
    // The set-up dialog keeps the name: the next welcome step is prefilled from it and network
    // play reads it again.
    form.SetCaption(netzlobbydi, i_nl_spielername, name);
    int voice = 0;
    form.ReadTopIndex(einleitendi, i_el_geschlecht, voice);
    form.SetTopIndex(netzlobbydi, i_nl_geschlecht, voice);
    setOwnVoice();
    setOwnName(name);
    // The list is requested last, once name and voice are set.
    client.listButtonClick(kRefresh);
    return true;
}

void lobbyHostingCancelled() {
    THTTPServer* client = lobbyClient();
    // Stops here for an inactive client, whose state must not become InRoom.
    if (!THTTPServer::isActive(client)) return;
    client->state = TLobbyState::InRoom;
    client->hosting = false;
}

void lobbyDialogClick(Tglapp&, int e) {
    THTTPServer* client = lobbyClient();
    if (!client) return;
    if (e == i_il_zurueck) client->back();
    if (e == i_il_knopf1) client->listButtonClick(1);
    if (e == i_il_knopf2) client->listButtonClick(2);
    if (e == i_il_knopf3) client->listButtonClick(3);
}

std::string lobbyInternetAddress(Tglapp& form) {
    std::string ip;
    if (THTTPServer* client = lobbyClient()) client->getOwnIP(form.frag("f_ipauslesen"), ip);
    return ip;
}
