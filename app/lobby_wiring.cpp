/*
 * Owns the single lobby client and connects it to the program in both directions. The client
 * reaches the dialogs and the network object only through the callbacks of lobbyHost and
 * lobbyDialog, handed over when it is made. The rest of the program reaches the client through the
 * small functions below and the netUi slots, which test for a missing client themselves.
 */
#include "app/lobby_wiring.h"

#include "app/frame_step.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/net_dialogs.h"
#include "engine/game_object.h"
#include "engine/services/net_services.h"
#include "engine/services/null_services.h"
#include "net/host_probe.h"
#include "net/lobby_client.h"
#include "net/net_game.h"
#include "net/net_session.h"
#include "net/net_ui.h"
#include "net/net_wiring.h"
#include "net/netz.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/ticks.h"

#include <memory>

namespace {

constexpr int kLobbyNameLength = 20; // the welcome dialog's name field
constexpr int kWelcomeNameX = 100;
constexpr int kProgressText = 2; // element 2 of the Internet box
constexpr int kYes = 6;          // the answer of a Yes/No box
constexpr int kRelayServer = 3;

// Sole owner of the client; pointers from lobbyClient become invalid with freeLobbyClient.
std::unique_ptr<THTTPServer> client;

TProbeTexts probeTextsOf(Tglapp& form) {
    return {[&form](int choice) { return form.GetLine(netzlobbydi, i_nl_zeit, choice); }, form.frag("f_spielers")};
}

// The callbacks hold the form by reference, so the client must be freed before the form goes. They
// look up netz at each call and therefore cope with it being absent or replaced, whereas
// languageId is copied once, when the client is made.
TLobbyHost lobbyHost(Tglapp& form) {
    TLobbyHost h;
    h.now = [] { return plat::ticks(); };
    h.inNestedFrame = [] { return innerloop != 0; };
    h.nestedFrame = [&form] { form.Mainloop(1); };
    h.setStatusLine = [](const std::string& line) {
        if (netz) netz->SetStatusLine(line);
    };
    h.showProgress = [&form](const std::string& text) {
        // An empty text leaves the box as it is, neither opening it nor wiping the last message.
        if (text.empty()) return;
        form.SetCaption(internetdi, kProgressText, text);
        // Later messages only change the caption, so the box is not called a second time while it
        // is shown.
        if (!form.DialogRecord(internetdi).visible) form.CallDialog(internetdi);
    };
    h.hideProgress = [&form] { form.HideDialog(internetdi); };
    h.progressShown = [&form] { return form.DialogRecord(internetdi).visible != 0; };
    h.messageBox = [&form](const std::string& text, const std::string& title) { form.msgbox(text, title, 0); };
    h.askYesNo = [&form](const std::string& text, const std::string& title) {
        return form.msgbox(text, title, 4) == kYes;
    };
    h.showMessage = [&form](int number) { form.msgboxi(number); };
    h.frag = [&form](const std::string& key) { return form.frag(key); };
    // Reshapes the dialog that also names a hosted game. The greeting and the "Name:" label are
    // found as the one and two elements before the name field, so the order in which the dialog
    // creates its elements matters.
    h.openWelcome = [&form](const std::string& greeting) {
        TTLMElement& name = form.ElementRecord(einleitendi, i_el_name);
        name.span = kLobbyNameLength;
        name.x = kWelcomeNameX;
        form.SetCaption(einleitendi, 1, form.frag("f_internetspiel"));
        form.SetCaption(einleitendi, i_el_name - 1, greeting);
        form.SetCaption(einleitendi, i_el_name - 2, "Name:");
        form.SetCaption(einleitendi, i_el_name, form.GetCaption(netzlobbydi, i_nl_spielername));
        form.SetVisible(einleitendi, i_el_geschlecht, 1);
        form.SetVisible(einleitendi, i_el_geschlecht + 1, 1);
        form.CallDialog(einleitendi);
    };
    h.openInBrowser = [](const std::string& url) { return plat::openUrl(url).ok; };
    h.closeMainForm = [&form] { form.closeme(); };
    h.ownName = [] { return netz ? netz->ownName : std::string(); };
    h.setOwnName = setOwnName;
    h.clearRelayRefresh = [] {
        if (netz) netz->play.relayRefresh = false;
    };
    h.languageId = form.localid;
    return h;
}

TLobbyDialog lobbyDialog(Tglapp& form) {
    TLobbyDialog d;
    const int lobby = internetlobbydi;
    d.open = [&form, lobby](bool gamesLevel) {
        form.CallDialog(lobby);
        if (gamesLevel) form.DialogRecord(lobby).caller = spielstartendi;
    };
    d.close = [&form, lobby](bool hideOnly) { hideOnly ? form.InvsbDialog(lobby) : form.HideDialog(lobby); };
    d.setHeadline = [&form, lobby](const std::string& text) { form.SetCaption(lobby, i_il_text, text); };
    d.clearList = [&form, lobby](bool reset) {
        form.SetEnabled(lobby, i_il_liste, 1);
        form.DelStrings(lobby, i_il_liste, reset ? 1 : 0);
        form.SetCreateIn(lobby);
    };
    d.addRow = [&form](const std::string& row) { form.AddString(i_il_liste, row, 0); };
    d.selectLine = [&form, lobby](int line) {
        form.SetSelIndex(lobby, i_il_liste, line);
        form.SetTopIndex(lobby, i_il_liste, 0);
    };
    d.selectedLine = [&form, lobby] {
        int line = 0;
        form.ReadSelIndex(lobby, i_il_liste, line);
        return line;
    };
    d.setButton = [&form, lobby](int button, const std::string& caption, bool visible, bool enabled) {
        // Any number other than 1 or 2 means the third button.
        const int e = button == 1 ? i_il_knopf1 : button == 2 ? i_il_knopf2 : i_il_knopf3;
        // An empty caption keeps the present one, so a button can be shown or enabled without
        // renaming it.
        if (!caption.empty()) form.SetCaption(lobby, e, caption);
        form.SetVisible(lobby, e, visible ? 1 : 0);
        form.SetEnabled(lobby, e, enabled ? 1 : 0);
    };
    d.probeHosts = [&form](std::vector<std::string>& infos, std::vector<std::string>& addresses,
                           const std::vector<std::string>& names, int limitMs) {
        probeHosts(
            infos, addresses, names, static_cast<std::uint32_t>(limitMs),
            [&form] {
                // Runs one frame per call to keep the program drawing during the probe; the result
                // turns false once the form is closing.
                form.Mainloop(1);
                return !form.closing();
            },
            probeTextsOf(form));
    };
    d.joinHost = [&form](const std::string& address) {
        // The address has to be in the field before the click on the connect button is created.
        form.SetCaption(teilnehmendi, i_te_host, " " + address);
        form.CreateClickEvent(teilnehmendi, i_te_verbinden);
    };
    d.openNewGame = [&form] { form.CreateClickEvent(netzmenuedi, i_nm_einleiten); };
    d.hideSetupDialog = [&form] { form.HideDialog(netzlobbydi); };
    d.isRelayMode = relayMode;
    d.setRelayRoomId = [](int roomId) {
        if (netz) netz->relayRoomId = roomId;
    };
    d.setGameName = [](const std::string& name) { netRules.gameName = name; };
    d.skipFramePaint = [&form] { form.kflag = true; };
    return d;
}

} // namespace

THTTPServer* lobbyClient() { return client.get(); }

void freeLobbyClient() { client.reset(); }

// Further calls change nothing: the address file is read only when the client is made, and an
// existing client keeps its state and server type.
void createLobbyClient(Tglapp& form) {
    if (!client)
        client = std::make_unique<THTTPServer>(lobbyHost(form), lobbyDialog(form),
                                               readLobbyAddress(plat::resolvePath(form.workdir + kLobbyAddressFile)));
}

// Without a client the type is dropped, not remembered, so createLobbyClient has to come first, as
// in the game types menu.
void setLobbyServerType(int type) {
    if (client) client->serverType = type;
}

void lobbyConnect() {
    if (client) client->connect();
}

bool lobbyActive() { return THTTPServer::isActive(client.get()); }

bool lobbyConnecting() { return client && client->state == TLobbyState::Connecting; }

void lobbyTick() {
    if (client) client->tick();
}

void lobbyListButtonClick(int kind) {
    if (client) client->listButtonClick(kind);
}

// The countdown is stopped for every notice, even when there is no client. The notices then act on
// an active client; an inactive one answers only the step back, and only with the relay server.
void lobbyNotify(int notice) {
    if (netz) netz->play.countdownOn = false;
    if (!client) return;
    if (THTTPServer::isActive(client.get())) {
        if (notice == kLobbyLeaves) client->disconnect(false, "");
        if (notice == kLobbyBackOneLevel) client->back();
        if (notice == kLobbyGameStarts) client->disconnect(true, "Internetspiel starten..");
    } else if (notice == kLobbyBackOneLevel && client->serverType == kRelayServer) {
        // The state is reset before back() is called, so that the step back starts from
        // NotConnected.
        client->state = TLobbyState::NotConnected;
        client->back();
    }
}

// The server type alone is not enough: the client is kept between games, so a single game after a
// relay game may still find type 3, but gs.internetspiel is 0 by then.
bool isRelayMode() { return gs.internetspiel != 0 && client && client->serverType == kRelayServer; }

void lobbyGetOwnIp() {
    std::string ignored;
    if (client) client->getOwnIP("", ignored);
}

bool relayRefreshFlag() { return netz && netz->play.relayRefresh; }

void installLobbyServices() {
    fillUnlessFaked(netServices.isRelayMode, isRelayMode);
    netUi.lobbyNotify = lobbyNotify;
    // These slots look up the client when called, so they can be installed before it is made and
    // stay valid after it is freed.
    netUi.lobbyWelcomed = [] {
        if (client) client->welcomeDone();
    };
    netUi.lobbyJoined = [] {
        if (client) client->joined();
    };
    netUi.lobbyServerClass = [] { return client ? client->serverClass : 0; };
    netUi.lobbyJoinFailed = [] {
        // lobbyActive also covers the missing client, which makes the call below possible; false
        // tells the caller that no lobby took up the failed join.
        if (!lobbyActive()) return false;
        client->joinFailed();
        return true;
    };
}
