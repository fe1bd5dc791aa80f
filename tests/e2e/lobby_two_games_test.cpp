// The Internet lobby played by two real game processes on one machine, each in its own data
// folder, against the project's test lobby on loopback. Both go "Internetspiel", name themselves
// in the welcome step and enter the lobby's room. The host opens an own game there and sits in
// its set-up dialog; the other finds it in the room's game list, described by its probe beside a
// listed host that does not answer, joins it from the list and sits in its set-up dialog, where
// each machine shows the other. The lobby hears of the own game once more at its refresh; the
// host then leaves its game, which the lobby is told, and is back in the room. Every input is posted, or with
// KESTROVA_E2E_POINTER=x11 goes through the real pointer and keyboard, each process on an X server of its own (the
// joining one's is KESTROVA_E2E_CLIENT_DISPLAY).
#include "net_steps.h"
#include "program_run.h"
#include "script_steps.h"
#include "tests/net/free_port.h"
#include "tests/net/lobby_fixture.h"

#include "app/game_dialogs.h"
#include "app/lobby_wiring.h"
#include "app/net_dialogs.h"
#include "net/lobby_client.h"
#include "net/net_wiring.h"
#include "net/netz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace e2e;

constexpr auto kLobbyRunLimit = std::chrono::seconds(400); // both processes' whole run
constexpr int kInternetspiel = 3;                          // the game type after "Einzelspiel"

// The room's listed game 192.0.2.1 is an address of the documentation range: no host answers there.
// The lists and the own game are refreshed after 2 whole seconds.
constexpr const char* kLobby = "servers 127.0.0.1|1|2|$PORT|Test lobby#\n"
                               "rooms Lounge|1|0|0|Hello|x#\n"
                               "games 1 192.0.2.1|0|0|0||#\n";
constexpr const char* kDeadRow = "192.0.2.1|(SCHLECHTE/KEINE VERBINDUNG)||";

std::vector<std::string> lobbyRows(Tglapp& form) {
    std::vector<std::string> rows;
    for (int n = 1; n <= form.ElementRecord(internetlobbydi, i_il_liste).rows; ++n)
        rows.push_back(form.GetLine(internetlobbydi, i_il_liste, n));
    return rows;
}

std::string joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& r : rows) text += (text.empty() ? "" : " / ") + r;
    return text;
}

// The lobby dialog shows a level and no request or probe runs.
bool lobbyShows(Tglapp& form, TLobbyState level) {
    const THTTPServer* client = lobbyClient();
    return isOpen(form, internetlobbydi) && client && client->state == level && client->isIdle();
}

TStep lobbyLevel(TLobbyState level, std::string label) {
    return waitFor([level](Tglapp& form) { return lobbyShows(form, level); },
                   [label](Tglapp& form) { return label + ": " + joined(lobbyRows(form)); });
}

// "Internetspiel", the name typed in the welcome step and OK, the room entered by its line and
// "Raum betreten".
std::vector<TStep> toTheRoom(std::string name) {
    std::vector<TStep> s = toGameType(kInternetspiel);
    append(s, typeInto(einleitendi, i_el_name, std::move(name)));
    s.push_back(click(einleitendi, i_el_ok));
    s.push_back(lobbyLevel(TLobbyState::Connected, "rooms"));
    s.push_back(clickLine(internetlobbydi, i_il_liste, 1));
    s.push_back(click(internetlobbydi, i_il_knopf1));
    return s;
}

// The lobby client refreshes the own game once more while its set-up dialog waits.
TStep ownGameRefreshed() {
    auto since = std::make_shared<std::uint32_t>(0);
    return [since](Tglapp&, int progress) {
        const THTTPServer* client = lobbyClient();
        if (*since == 0) *since = client->lastRefresh;
        if (client->lastRefresh == *since || !client->isIdle()) return false;
        say(progress, std::string("own game refreshed, hosting ") + (client->hosting ? "on" : "off"));
        return true;
    };
}

std::vector<TStep> lobbyHostSteps() {
    std::vector<TStep> s = toTheRoom("wirt");
    s.push_back(lobbyLevel(TLobbyState::InRoom, "games"));
    s.push_back(click(internetlobbydi, i_il_knopf2)); // "Spiel eröffnen"
    s.push_back(click(einleitendi, i_el_ok));         // the game's name as offered
    s.push_back(waitFor([](Tglapp& form) { return isOpen(form, netzlobbydi) && netz->isHost && netz->phase == 1; },
                        [](Tglapp& form) { return "hosting: " + setupRow(form, 1); }));
    s.push_back(waitFor([](Tglapp& form) { return setupRow(form, 2).starts_with("Client: gast"); },
                        [](Tglapp& form) { return "joined: " + setupRow(form, 2); }));
    s.push_back(waitFor([](Tglapp& form) { return setupRow(form, 2).ends_with(" ~"); },
                        [](Tglapp& form) { return "ready: " + setupRow(form, 2); }));
    s.push_back(ownGameRefreshed());
    s.push_back(click(netzlobbydi, i_nl_abbruch));
    s.push_back(lobbyLevel(TLobbyState::InRoom, "left, games"));
    return s;
}

// The line of the game list that shows the host at 127.0.0.1 described by its probe, 0 while none.
int liveLine(Tglapp& form) {
    const std::vector<std::string> rows = lobbyRows(form);
    for (std::size_t n = 0; n < rows.size(); ++n)
        if (rows[n].starts_with("127.0.0.1|") && rows[n] != "127.0.0.1|(SCHLECHTE/KEINE VERBINDUNG)||")
            return static_cast<int>(n) + 1;
    return 0;
}

// "Aktualisieren" until the room's list shows the other machine's game described by its probe.
TStep untilTheGameIsListed() {
    return [](Tglapp& form, int progress) {
        if (pointer.phase == 0 && lobbyShows(form, TLobbyState::InRoom) && liveLine(form) != 0) {
            say(progress, "games: " + joined(lobbyRows(form)));
            return true;
        }
        if (pointer.phase > 0 || lobbyShows(form, TLobbyState::InRoom)) pointer(form, internetlobbydi, i_il_knopf3);
        return false;
    };
}

std::vector<TStep> lobbyClientSteps() {
    std::vector<TStep> s = toTheRoom("gast");
    s.push_back(untilTheGameIsListed());
    s.push_back([](Tglapp& form, int) {
        return lobbyShows(form, TLobbyState::InRoom) && pointer.line(form, internetlobbydi, i_il_liste, liveLine(form));
    });
    s.push_back(click(internetlobbydi, i_il_knopf1)); // "Teilnehmen"
    s.push_back(waitFor(
        [](Tglapp& form) {
            return isOpen(form, netzlobbydi) && netz->ownSeat == 2 && setupRow(form, 1).starts_with("Host: wirt") &&
                   setupRow(form, 2).starts_with("Client: gast");
        },
        [](Tglapp& form) { return "seated: " + setupRow(form, 1) + " / " + setupRow(form, 2); }));
    s.push_back(click(netzlobbydi, i_nl_bereit));
    return s;
}

std::string describeLobby(Tglapp& form) {
    const THTTPServer* client = lobbyClient();
    std::string text = "lobby " + (client ? std::to_string(static_cast<int>(client->state)) : std::string("none"));
    if (client) text += client->isIdle() ? " idle" : " busy";
    if (netz) text += ", session phase " + std::to_string(netz->phase) + " seat " + std::to_string(netz->ownSeat);
    return text + ", list: " + joined(lobbyRows(form));
}

TEST(LobbyByClicks, TwoProcessesMeetThroughTheLobbysGameList) {
    ::setenv("KESTROVA_NET_PORT", freeLoopbackPort().c_str(), 1);
    TestLobby lobby(kLobby);
    ASSERT_NE(lobby.port(), 0);
    GameCopy hostFolder, clientFolder;
    for (const GameCopy* folder : {&hostFolder, &clientFolder})
        std::ofstream(folder->path / "data" / "settings" / "lobby.txt") << lobby.url() << "\n";
    Script host(lobbyHostSteps(), kStepFrames), client(lobbyClientSteps(), kStepFrames);
    host.describe = client.describe = describeLobby;
    TMachine h("host"), c("client");
    ASSERT_TRUE(startHostAndClient(h, c, hostFolder.path, clientFolder.path, host, client));
    const auto until = std::chrono::steady_clock::now() + kLobbyRunLimit;
    while (!h.said("left, games: " + std::string(kDeadRow)) && !h.stopped() && !c.stopped() &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    h.finish();
    c.finish();

    const std::string waiting = " \x7f";
    EXPECT_EQ(h.lines, (std::vector<std::string>{
                           "rooms: Lounge|x|Hello|",
                           "games: " + std::string(kDeadRow),
                           "hosting: Host: wirt" + waiting,
                           "joined: Client: gast" + waiting,
                           "ready: Client: gast ~",
                           "own game refreshed, hosting on",
                           "left, games: " + std::string(kDeadRow),
                       }));
    EXPECT_EQ(c.lines, (std::vector<std::string>{
                           "rooms: Lounge|x|Hello|",
                           "games: " + std::string(kDeadRow) +
                               " / 127.0.0.1|wirts Spiel (1/6 Spieler, Pot Limit, 30 Sek. pro Zug)||",
                           "seated: Host: wirt" + waiting + " / Client: gast" + waiting,
                       }));
    // The lobby heard of the own game, once more at its refresh, and of its end once, after it.
    const std::vector<std::string> requests = lobby.requests();
    const auto created = std::find(requests.begin(), requests.end(), "CREATE PARAM1=1");
    EXPECT_GE(std::count(requests.begin(), requests.end(), "CREATE PARAM1=1"), 2);
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "CLOSE PARAM1=1"), 1);
    EXPECT_NE(std::find(created, requests.end(), "CLOSE PARAM1=1"), requests.end());
}

} // namespace
