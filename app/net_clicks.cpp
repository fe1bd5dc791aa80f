/*
 * Turns clicks in the network dialogs into calls on the session netz, the lobby client and the
 * form. Hosting runs from netMenuClick through prepareHosting and hostingClick to startNetSession,
 * which opens the set-up dialog. Joining runs through connect, which takes a host name, a relay
 * game number or, with an empty field, a LAN search whose chosen line comes back through the same
 * host field. In the set-up dialog setupDialogClick passes on chat, removals, the countdown and
 * changed settings. netz can be null, so the entry points that use it test it first and the
 * helpers below them rely on that.
 */
#include "app/net_clicks.h"

#include "app/field_prompts.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/lobby_clicks.h"
#include "app/lobby_wiring.h"
#include "app/net_dialogs.h"
#include "app/net_setup.h"
#include "engine/game_object.h"
#include "engine/services/net_services.h"
#include "engine/texts/dialog_ids.h"
#include "net/host_helpers.h"
#include "net/host_probe.h"
#include "net/lobby_client.h"
#include "net/net_game.h"
#include "net/net_messages.h"
#include "net/net_session.h"
#include "net/net_ui.h"
#include "net/net_wiring.h"
#include "net/table_strings.h"
#include "net/turn_timer.h"
#include "platform/paths.h"

#include <charconv>

namespace {

constexpr int kBack = 2;                    // element 2 of every menu
constexpr std::uint32_t kLanProbeMs = 6000; // per host of a LAN search
constexpr std::int32_t kLanCountdownMs = 3000, kLobbyCountdownMs = 5000;
// Leaves room for the suffix that prepareHosting appends; startNetSession cuts the finished name
// again, to kGameNameLength.
constexpr std::size_t kNameInGameName = 21;
// SendGameStart carries either the countdown's length in milliseconds or this value, so 1 can't be
// used as a length.
constexpr int kCancelCountdown = 1; // _GAMESTART 1

void sendOwnPlayer() {
    if (netz) netz->SendPlayerInfo(gs.stimme[1]);
}

// "Einleiten": the hosting dialog asks for the new table's name, proposed from the player's.
void prepareHosting(Tglapp& form) {
    // hostingClick offers this dialog's clicks to lobbyWelcomeClick too, so the dialog has a
    // second use. Its captions, the field's position and the hidden gender choice are therefore
    // set at each opening, not once.
    const int d = einleitendi;
    const std::string player = form.GetCaption(netzlobbydi, i_nl_spielername).substr(0, kNameInGameName);
    form.SetCaption(d, i_el_name, player + form.frag("f_sspiel"));
    form.SetCaption(d, 1, form.frag("f_einl1") + netGameTitle() + form.frag("f_einl2"));
    form.SetSelIndex(d, i_el_name, 0);
    form.ElementRecord(d, i_el_name).x = 100;
    form.SetCaption(d, i_el_name - 1, form.frag("f_bittespielname"));
    form.SetCaption(d, i_el_name - 2, "Name:");
    form.SetVisible(d, i_el_geschlecht, 0);
    form.SetVisible(d, i_el_geschlecht + 1, 0);
    form.CallDialog(d);
}

// The first member turns a choice number into that line of the set-up dialog's time list. It holds
// the form by reference and must not outlive it.
TProbeTexts probeTexts(Tglapp& form) {
    return {[&form](int choice) { return form.GetLine(netzlobbydi, i_nl_zeit, choice); }, form.frag("f_spielers")};
}

// An empty host field searches the LAN: the machines that answer with a table in set-up are
// listed to choose from.
void searchLan(Tglapp& form) {
    // infos and lanAddresses are filled side by side: line n of the list shown belongs to
    // lanAddresses[n - 1], which lanGamesClick relies on. Sorting or filtering one without the
    // other would join the wrong machine.
    lanAddresses.clear();
    std::vector<std::string> hosts =
        listNetworkHosts(plat::resolvePath(form.workdir + "\\data\\settings\\lanhosts.txt"));
    // Strips the leading slashes of a network name, so "\\PC1" becomes "PC1"; a name of slashes
    // alone becomes empty, since the search then returns npos.
    for (std::string& h : hosts) h.erase(0, h.find_first_not_of("/\\"));
    std::vector<std::string> infos;
    probeHosts(
        infos, lanAddresses, hosts, kLanProbeMs,
        [&form] {
            // Keeps the window served while hosts are probed, and false ends the search once the
            // form is closing.
            form.Mainloop(1);
            return !form.closing();
        },
        probeTexts(form));
    if (infos.empty()) {
        // connect has tested netz, but the main loop has run since then.
        if (netz) netz->ShowNetMessage(103);
        return;
    }
    const int d = netzspieledi, caller = form.createin;
    form.DelStrings(d, i_nw_liste, 1);
    // AddString takes no dialog and works on the one set for creation, so the caller's is put back
    // afterwards.
    form.SetCreateIn(d);
    for (const std::string& line : infos) form.AddString(i_nw_liste, line, 0);
    form.SetCreateIn(caller);
    form.SetTopIndex(d, i_nw_liste, 0);
    form.SetSelIndex(d, i_nw_liste, 1);
    form.CallDialog(d);
}

// In relay mode the host field holds the game's number on the relay lobby server, which carries
// the game itself; anything but a number joins nothing.
void joinRelayGame(const std::string& text) {
    const THTTPServer* lobby = lobbyClient();
    std::int32_t id = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text must be a number: "12" passes, "12a" leaves a rest and " 12" does not parse.
    // The port is checked before the cast to 16 bits, which would turn 65536 into 0.
    if (!lobby || fault != std::errc() || end != text.data() + text.size() || lobby->serverPort <= 0 ||
        lobby->serverPort > 65535) {
        netz->ShowNetMessage(101);
        return;
    }
    netz->relayGameId = id;
    if (!netz->c_create(lobby->serverUrl, false, static_cast<std::uint16_t>(lobby->serverPort)))
        netz->ShowNetMessage(101);
}

// A new relay game is opened on the relay lobby server, which hosts it: this machine joins it as
// its first client (game id -1) and leaves the lobby's lists.
bool openRelayGame(Tglapp& form, TNetz& n) {
    THTTPServer* lobby = lobbyClient();
    if (!lobby || lobby->serverPort <= 0 || lobby->serverPort > 65535) return false;
    n.relayGameId = -1;
    if (!n.c_create(lobby->serverUrl, false, static_cast<std::uint16_t>(lobby->serverPort))) return false;
    // Comes last: c_create still needs the lobby's address and port, and after a failed connection
    // the player stays in the lobby.
    lobby->disconnect(true, form.frag("f_einleiten"));
    return true;
}

void connect(Tglapp& form) {
    setJoinBusy(form, false);
    form.SetBoolean(netzlobbydi, i_nl_bereit, 0);
    std::string host = form.GetCaption(teilnehmendi, i_te_host);
    // The leading blank is the mark lanGamesClick sets: " PC1" is joined as "PC1" and the field is
    // emptied, while a typed host stays for the next try.
    if (!host.empty() && host[0] == ' ') {
        // A host taken from the LAN list is used once.
        form.SetCaption(teilnehmendi, i_te_host, "");
        host.erase(0, 1);
    }
    if (!netz) return;
    netz->ownSeat = 0;
    if (host.empty()) return searchLan(form);
    if (relayMode()) return joinRelayGame(host);
    if (!netz->c_create(host)) netz->ShowNetMessage(101);
}

void leaveSetup(Tglapp& form) {
    TNetz& n = *netz;
    // During a countdown the click just stops it, here and for the others; leaving takes a second
    // click.
    if (n.play.countdownOn) {
        n.play.countdownOn = false;
        n.SendGameStart(kCancelCountdown);
        return;
    }
    if (!relayMode()) lobbyNotify(kLobbyBackOneLevel);
    if (n.isHost) {
        n.CloseHost();
    } else {
        // Set before CloseClient, so that whatever the closing sets off already finds it.
        n.leaving = true;
        n.CloseClient();
    }
    showJoinError(form, "");
    form.HideDialog(netzlobbydi);
}

void startCountdown(Tglapp& form) {
    if (!form.DialogRecord(netzlobbydi).visible) return;
    // The condition covers both calls, as || binds tighter than ?:, so a lobby or a relay game
    // gets 5 seconds and a plain LAN game 3.
    const std::int32_t ms = lobbyActive() || relayMode() ? kLobbyCountdownMs : kLanCountdownMs;
    StartCountdown(*netz, 1, ms);
    netz->SendGameStart(ms);
}

void showOwnAddresses(Tglapp& form) {
    const std::string host = form.frag("f_lochost") + ": ", ip = "\r" + form.frag("f_locip") + ": ";
    std::string text;
    if (netz->isHost) {
        const std::string own = getLocalIP();
        // The name lookup may take a while, so the main loop runs during it and a closing form
        // ends it.
        const std::string name = getHostNameByIP(own, [&form] {
            form.Mainloop(1);
            return !form.closing();
        });
        text = host + name + ip + own;
        // Without a known internet address the line is left out.
        if (const std::string internet = lobbyInternetAddress(form); !internet.empty())
            text += "\r" + form.frag("f_internetip") + ": " + internet;
    } else {
        text = host + plat::ownHostName() + ip + netz->OwnAddress();
    }
    form.msgbox(text, "IP", 0);
}

} // namespace

void startNetSession(Tglapp& form) {
    if (!netz) return;
    TNetz& n = *netz;
    const std::string name = form.GetCaption(einleitendi, i_el_name).substr(0, kGameNameLength);
    // Stored before the session is opened and kept even if opening fails.
    netRules.gameName = name;
    const bool relay = relayMode();
    if (!relay) form.SetBoolean(netzlobbydi, i_nl_bereit, 0);
    // On failure the set-up dialog stays closed and the message is the sole result.
    if (!(relay ? openRelayGame(form, n) : n.h_create(1))) {
        form.msgbox("Error 0: Session konnte nicht erstellt werden", netGameTitle(), 0);
        return;
    }
    refreshSeatDialog(form, true, true);
    n.play.turnTimerOn = n.play.countdownOn = false;
    setOwnVoice();
    form.CallDialog(netzlobbydi);
    form.SetCaption(netzlobbydi, 1, name);
}

void netMenuClick(Tglapp& form, int e) {
    if (e == i_nm_einleiten) prepareHosting(form);
    if (e == kBack) form.HideDialog(netzmenuedi);
    if (e == i_nm_teilnehmen) {
        showJoinError(form, "");
        form.CallDialog(teilnehmendi);
    }
}

void hostingClick(Tglapp& form, int e) {
    // A click taken by the lobby's welcome must not also start or cancel hosting.
    if (lobbyWelcomeClick(form, e)) return;
    if (e == i_el_ok) {
        // The dialog can be hidden first, because startNetSession reads the name from the element
        // and not from the screen.
        form.HideDialog(einleitendi);
        startNetSession(form);
    }
    if (e == i_el_zurueck) {
        form.HideDialog(einleitendi);
        lobbyHostingCancelled();
    }
}

void lanGamesClick(Tglapp& form, int e) {
    if (e == i_nw_teilnehmen) {
        form.HideDialog(netzspieledi);
        int line = 0;
        form.ReadSelIndex(netzspieledi, i_nw_liste, line);
        // A line without its host (nothing chosen) joins nothing.
        if (line < 1 || line > static_cast<int>(lanAddresses.size())) return;
        form.SetCaption(teilnehmendi, i_te_host, " " + lanAddresses[line - 1]);
        form.CreateClickEvent(teilnehmendi, i_te_verbinden);
    }
    if (e == i_nw_abbruch) {
        form.HideDialog(netzspieledi);
        showJoinError(form, "");
    }
}

void joinDialogClick(Tglapp& form, int e) {
    if (e == i_te_verbinden) connect(form);
    if (e == kBack) form.HideDialog(teilnehmendi);
}

void chatPanelClick(Tglapp& form, int e) {
    if (e == i_ch_close) hideChatInput(form);
    if (e == i_ch_senden) submitChatLine(form);
}

void setupDialogClick(Tglapp& form, int e) {
    if (!netz) return;
    const int d = netzlobbydi;
    if (e == i_nl_geschlecht + 1) {
        setOwnVoice();
        sendOwnPlayer();
    } else if (e == i_nl_senden) {
        const std::string line = typedText(form, d, i_nl_nachricht);
        if (!line.empty()) netz->SendChat(line);
        // Emptied even when there was nothing to send.
        form.SetCaption(d, i_nl_nachricht, "");
    } else if (e == i_nl_ip) {
        showOwnAddresses(form);
    } else if (e >= i_nl_entfernen[1] && e <= i_nl_entfernen[8]) {
        // Needs the eight remove buttons to have consecutive ids: the third one is
        // i_nl_entfernen[1] + 2 and gives row 3.
        const int row = e - i_nl_entfernen[1] + 1;
        netz->Kick(row);
        form.SetVisible(d, e, 0);
        form.SetEnabled(d, i_nl_name[row], 0);
    } else if (e == i_nl_abbruch) {
        leaveSetup(form);
    } else if (e == i_nl_start) {
        startCountdown(form);
    } else {
        // Any element not named above ends here, the ready box among them. The dialog is refreshed
        // before anything is sent, the game's settings go out from the chef alone, and the own
        // player's data from everyone.
        refreshSeatDialog(form, false, false);
        if (sessionIsChef()) netz->SendSpielInfo();
        sendOwnPlayer();
    }
}
