// "Internetspiel" in the real game: the start menu's button pressed by the pointer, the game
// type clicked, the lobby asked over loopback in nested frames, and the welcome dialog or the
// no-lobby message shown.
#include "pointer_input.h"
#include "single_game.h"
#include "tests/net/lobby_fixture.h"
#include "tests/net/net_machine.h"

#include "app/game_dialogs.h"
#include "app/lobby_wiring.h"
#include "app/menu_dialogs.h"
#include "app/net_dialogs.h"
#include "app/net_setup.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "net/lobby_client.h"
#include "net/net_wiring.h"
#include "net/netz.h"
#include "net/table_strings.h"
#include "platform/ticks.h"
#include "tests/net/free_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr int kYesNo = 4, kYes = 6, kNo = 7, kOk = 1; // the kind of a question box and its answers

class LobbyGame : public SingleGameTest {
protected:
    TablePixelsOff pixelsOff;
    // The start menu's "Spiel starten" pressed and released under the cursor, which follows the
    // button while the menu slides in; then "Internetspiel" among the game types.
    std::vector<std::function<bool()>> toInternetspiel(Tglapp& form) {
        return {[&form] { return hovered(form, startmenuedi, i_sm_starten); },
                [] {
                    postInput(plat::MessageKind::MouseDown);
                    return true;
                },
                [] {
                    postInput(plat::MessageKind::MouseUp);
                    return true;
                },
                [&form] { return form.active == spielstartendi; },
                settle(40),
                [&form] {
                    form.CreateClickEvent(spielstartendi, i_ss_einzelspiel + 3);
                    return true;
                }};
    }
    static bool hovered(Tglapp& form, int d, int e) {
        if (form.ElementRecord(d, e).mousestate == 1) return true;
        cursorOver(form, d, e);
        return false;
    }
    // Runs the steps, one after another, each in the frames until it says it is done; nested
    // frames move the clock on too, so the lobby's waits end.
    // The steps done are returned; unless the game may close by itself before the last, all must be.
    std::size_t play(Tglapp& form, const std::vector<std::function<bool()>>& steps, std::function<void()> nested = {},
                     bool mayClose = false) {
        std::size_t step = 0;
        TGameRun run;
        run.frameLimit = 4000;
        run.inFrame = [&] {
            plat::advanceManualClock(kFrameMs);
            if (step < steps.size() && steps[step]()) ++step;
            return step < steps.size();
        };
        run.inNested = [&] {
            plat::advanceManualClock(10);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (nested) nested();
        };
        runGameForm(form, run);
        if (!mayClose) EXPECT_EQ(step, steps.size());
        return step;
    }
    // The game's lobby address: the test lobby.
    void useLobby(const TestLobby& lobby) {
        std::ofstream(folder.path() / "data" / "settings" / "lobby.txt") << lobby.url() << "\n";
    }
    // Lets the frames pass while a dialog slides and fades in.
    std::function<bool()> settle(int frames) {
        return [left = frames]() mutable { return --left <= 0; };
    }
};

TEST_F(LobbyGame, InternetspielGreetsFromTheListedServer) {
    TestLobby lobby(std::string(kFixture) + "state2 Viel Spass\n");
    useLobby(lobby);
    Tglapp form;
    TLobbyState state = TLobbyState::Error;
    std::string server, greeting;
    int nameLength = 0;
    std::vector<std::function<bool()>> steps = toInternetspiel(form);
    steps.push_back([&] {
        if (form.active != einleitendi) return false;
        if (!lobbyClient()) return true;
        state = lobbyClient()->state;
        server = lobbyClient()->serverName;
        greeting = form.GetCaption(einleitendi, i_el_name - 1);
        nameLength = form.ElementRecord(einleitendi, i_el_name).span;
        return true;
    });
    play(form, steps);
    EXPECT_EQ(state, TLobbyState::Welcome);
    EXPECT_EQ(server, "Test lobby");
    EXPECT_EQ(greeting.rfind("Willkommen auf \"Test lobby\". \rViel Spass\r", 0), 0u) << greeting;
    EXPECT_EQ(nameLength, 20);
    auto requests = lobby.requests();
    // The lobby is told at the close that the player leaves.
    EXPECT_EQ(requests, (std::vector<std::string>{"GET_SERVERLIST", "GET_STATE", "GET_STATE2", "CLOSE"}));
}

// The server list's announcements in the real game: a notice shown in a box, and an update offer
// whose address reaches the desktop's opener only when it is a web address and the player says
// yes; the game then closes, otherwise it stays. The opener is a stand-in for xdg-open first on
// the PATH that writes down what it was given.
TEST_F(LobbyGame, NoticesAndUpdateOffersOfTheServerList) {
    struct Case {
        const char* server; // the server list's record
        bool yes;           // the answer to a question
        int kind;           // of the box shown
        const char* box;    // its text
        const char* opened; // what the opener was given, "" when it was not started
    };
    const Case cases[] = {
        {"nowhere|10|11|1|Lobby moves on Monday#", true, 0, "Lobby moves on Monday", ""},
        {"https://example.org/new|20|30|0|A new version#", true, kYesNo, "A new version\rhttps://example.org/new",
         "https://example.org/new"},
        {"https://example.org/new|20|30|0|A new version#", false, kYesNo, "A new version\rhttps://example.org/new", ""},
        {"file:///etc/passwd|20|30|0|A new version#", true, kYesNo, "A new version\rfile:///etc/passwd", ""},
    };
    const std::filesystem::path bin = folder.path() / "bin", opened = folder.path() / "opened";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$*\" > " << opened << ".part && mv " << opened
                                    << ".part " << opened << "\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH");
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.server) + (c.yes ? " yes" : " no"));
        std::filesystem::remove(opened);
        TestLobby lobby(std::string("servers ") + c.server + "\n");
        useLobby(lobby);
        Tglapp form;
        std::vector<std::pair<int, std::string>> boxes;
        form.boxanswer = [&](int, int kind, const std::string&, const std::string& text) {
            boxes.emplace_back(kind, text);
            return kind == kYesNo ? (c.yes ? kYes : kNo) : kOk;
        };
        std::vector<std::function<bool()>> steps = toInternetspiel(form);
        steps.push_back([&] { return !boxes.empty(); });
        steps.push_back(settle(20));
        const bool stayed = play(form, steps, {}, true) == steps.size();
        EXPECT_EQ(boxes, (std::vector<std::pair<int, std::string>>{{c.kind, c.box}}));
        EXPECT_EQ(stayed, *c.opened == 0);
        // The opener runs on its own: its note is waited for a few seconds at most.
        for (int waited = 0; *c.opened && !std::filesystem::exists(opened) && waited < 100; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::string given;
        std::getline(std::ifstream(opened), given);
        EXPECT_EQ(given, c.opened);
        EXPECT_EQ(lobby.requests(), std::vector<std::string>{"GET_SERVERLIST"});
    }
    setenv("PATH", path.c_str(), 1);
}

// No lobby file, or one whose line is no web address (here the test lobby's address without its
// scheme, which a lax reading would still reach): message 28 and no request.
TEST_F(LobbyGame, WithoutALobbyInternetspielSaysSoWithoutAsking) {
    for (const bool file : {false, true}) {
        SCOPED_TRACE(file);
        TestLobby lobby(kFixture);
        if (file)
            std::ofstream(folder.path() / "data" / "settings" / "lobby.txt")
                << "127.0.0.1:" << lobby.port() << "/server.php\n";
        Tglapp form;
        int boxId = 0;
        TLobbyState state = TLobbyState::Error;
        form.boxanswer = [&](int id, int, const std::string&, const std::string&) {
            boxId = id;
            if (lobbyClient()) state = lobbyClient()->state;
            return 1;
        };
        std::vector<std::function<bool()>> steps = toInternetspiel(form);
        steps.push_back([&] { return boxId != 0; });
        play(form, steps);
        EXPECT_EQ(boxId, 28);
        EXPECT_EQ(state, TLobbyState::NotConnected);
        EXPECT_TRUE(lobby.requests().empty());
    }
}

// The lobby's levels in the real game: the welcome step's name, the rooms and the games of a
// room through the lobby dialog's buttons, a join that finds no table, an own game and the way
// back level by level. The listed game's host is this test's own port, where nothing listens.
class LobbyLevels : public LobbyGame {
protected:
    void SetUp() override {
        LobbyGame::SetUp();
        setenv("KESTROVA_NET_PORT", freeLoopbackPort().c_str(), 1);
    }
    void TearDown() override {
        unsetenv("KESTROVA_NET_PORT");
        LobbyGame::TearDown();
    }
    // "Internetspiel" as the player reaches it, up to the welcome dialog.
    std::vector<std::function<bool()>> toWelcome(Tglapp& form) {
        auto steps = toInternetspiel(form);
        steps.push_back([&form] { return form.active == einleitendi; });
        return steps;
    }
    // The welcome's OK, up to the room list the lobby sent.
    std::vector<std::function<bool()>> toRooms(Tglapp& form) {
        auto steps = toWelcome(form);
        steps.push_back(click(form, einleitendi, i_el_ok));
        steps.push_back([] { return lobbyClient()->isIdle() && lobbyClient()->roomList.count > 0; });
        return steps;
    }
    // The player picks a line of the lobby's list, then clicks its button.
    static std::function<bool()> pick(Tglapp& form, int line, const std::int32_t& button) {
        return [&form, line, &button] {
            form.SetSelIndex(internetlobbydi, i_il_liste, line);
            form.CreateClickEvent(internetlobbydi, button);
            return true;
        };
    }
    // A click on the element; the ids are read when the step runs, once the dialogs exist.
    static std::function<bool()> click(Tglapp& form, const std::int32_t& d, const std::int32_t& e) {
        return [&form, &d, &e] {
            form.CreateClickEvent(d, e);
            return true;
        };
    }
    // The lobby's state and its list as the dialog shows them, once the step before has run.
    std::function<bool()> look(Tglapp& form, std::vector<std::string>& rows, TLobbyState& state) {
        return [&form, &rows, &state] {
            rows.clear();
            for (int i = 1; i <= uiServices.listLines(internetlobbydi, i_il_liste); ++i)
                rows.push_back(form.GetLine(internetlobbydi, i_il_liste, i));
            state = lobbyClient()->state;
            return true;
        };
    }
    std::vector<int> boxes;
    std::vector<std::string> boxTexts;
    void recordBoxes(Tglapp& form) {
        form.boxanswer = [this](int id, int kind, const std::string&, const std::string& text) {
            boxes.push_back(id);
            boxTexts.push_back(text);
            return kind == kYesNo ? kYes : kOk;
        };
    }
};

constexpr const char* kRooms = "servers 127.0.0.1|1|300|$PORT|Test lobby#\n"
                               "rooms Lounge|1|0|0|Hello|x#Back room|2|0|0|Quiet#\n"
                               "games 1 127.0.0.1|0|0|0|game one#\n"
                               "ip 203.0.113.7\n";

TEST_F(LobbyLevels, TheWelcomeNameShowsTheRoomsAndTheButtonsWalkTheLevels) {
    TestLobby lobby(kRooms);
    useLobby(lobby);
    Tglapp form;
    recordBoxes(form);
    std::vector<std::string> rooms, games, roomsAgain, afterBack;
    TLobbyState inRooms{}, inGames{}, backInRooms{}, left{};
    std::string ownName, setupName, headline;
    bool lobbyShown = true;
    auto steps = toWelcome(form);
    steps.insert(steps.end(), {[&] {
                                   form.SetCaption(einleitendi, i_el_name, "Zoe");
                                   form.CreateClickEvent(einleitendi, i_el_ok);
                                   return true;
                               },
                               [&] { return lobbyClient()->isIdle() && form.DialogRecord(internetlobbydi).visible; },
                               look(form, rooms, inRooms),
                               [&] {
                                   ownName = netz->ownName;
                                   setupName = form.GetCaption(netzlobbydi, i_nl_spielername);
                                   return true;
                               },
                               pick(form, 1, i_il_knopf1), look(form, games, inGames),
                               [&] {
                                   headline = form.GetCaption(internetlobbydi, i_il_text);
                                   return true;
                               },
                               click(form, internetlobbydi, i_il_zurueck), look(form, roomsAgain, backInRooms),
                               click(form, internetlobbydi, i_il_zurueck), look(form, afterBack, left),
                               [&] {
                                   lobbyShown = form.DialogRecord(internetlobbydi).visible != 0;
                                   return true;
                               }});
    play(form, steps);
    EXPECT_EQ(inRooms, TLobbyState::Connected);
    EXPECT_EQ(rooms, (std::vector<std::string>{"Lounge|x|Hello|", "Back room|Quiet||"}));
    EXPECT_EQ(ownName, "Zoe");
    EXPECT_EQ(setupName, "Zoe");
    EXPECT_EQ(inGames, TLobbyState::InRoom);
    EXPECT_EQ(games, (std::vector<std::string>{"127.0.0.1|(SCHLECHTE/KEINE VERBINDUNG)||"}));
    EXPECT_NE(headline.find("Lounge"), std::string::npos) << headline;
    EXPECT_EQ(backInRooms, TLobbyState::Connected);
    EXPECT_EQ(roomsAgain, rooms);
    EXPECT_EQ(left, TLobbyState::NotConnected);
    EXPECT_FALSE(lobbyShown);
    EXPECT_EQ(lobby.requests(), (std::vector<std::string>{"GET_SERVERLIST", "GET_STATE", "GET_STATE2", "GET_ROOMLIST",
                                                          "GET_GAMELIST PARAM1=1", "CLOSE"}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(LobbyLevels, ZurueckInTheWelcomeStepLeavesTheLobby) {
    TestLobby lobby(kRooms);
    useLobby(lobby);
    Tglapp form;
    TLobbyState state{};
    auto steps = toWelcome(form);
    steps.insert(steps.end(), {click(form, einleitendi, i_el_zurueck), [&] {
                                   state = lobbyClient()->state;
                                   return true;
                               }});
    play(form, steps);
    EXPECT_EQ(state, TLobbyState::NotConnected);
    EXPECT_EQ(lobby.requests(), (std::vector<std::string>{"GET_SERVERLIST", "GET_STATE", "GET_STATE2", "CLOSE"}));
}

TEST_F(LobbyLevels, AJoinThatFindsNoTableReturnsToTheRoomWithMessage27) {
    TestLobby lobby(kRooms);
    useLobby(lobby);
    Tglapp form;
    recordBoxes(form);
    std::vector<std::string> games;
    TLobbyState afterJoin{};
    auto steps = toRooms(form);
    steps.insert(steps.end(), {pick(form, 1, i_il_knopf1), pick(form, 1, i_il_knopf1),
                               [&] { return std::count(boxes.begin(), boxes.end(), 27) > 0; }, settle(5),
                               look(form, games, afterJoin)});
    play(form, steps);
    EXPECT_EQ(afterJoin, TLobbyState::InRoom);
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), 27), 1);
}

// A listed game whose table takes this machine: once its set-up shows, the lobby's progress box
// ("Verbinde mit 127.0.0.1..") is gone, and the set-up's "Abbruch" goes back to the room's list.
TEST_F(LobbyLevels, AJoinedTableLeavesNoProgressBoxBehindItsSetup) {
    TestLobby lobby(kRooms);
    useLobby(lobby);
    Machine tina("Tina", [](Machine&, TNetzCallbacks& cb) {
        cb.rulesString = [] { return buildRulesString(stammtischRules()); };
    });
    Tglapp form;
    recordBoxes(form);
    std::string progress;
    bool progressShown = true;
    int afterLeaving = 0;
    auto steps = toRooms(form);
    steps.insert(steps.end(), {[&] {
                                   const auto game = form.onGameMessage;
                                   form.onGameMessage = [&tina, game](const plat::Message& m) {
                                       game(m);
                                       tina.netz->HandleSocketMessage(m);
                                   };
                                   return tina.netz->h_create(1);
                               },
                               pick(form, 1, i_il_knopf1), pick(form, 1, i_il_knopf1),
                               [&] {
                                   progress = form.GetCaption(internetdi, 2);
                                   return netz->ownSeat == 2 && form.DialogRecord(netzlobbydi).visible;
                               },
                               settle(10),
                               [&] {
                                   progressShown = form.DialogRecord(internetdi).visible != 0;
                                   return true;
                               },
                               click(form, netzlobbydi, i_nl_abbruch), settle(10),
                               [&] {
                                   afterLeaving = form.active;
                                   return true;
                               }});
    play(form, steps);
    tina.netz->CloseHost();
    EXPECT_EQ(progress, form.frag("f_verbindenmit") + "127.0.0.1..");
    EXPECT_FALSE(progressShown);
    EXPECT_EQ(afterLeaving, internetlobbydi);
}

TEST_F(LobbyLevels, AnOwnGameIsRegisteredNamedAndItsSetupShowsTheInternetAddress) {
    TestLobby lobby(kRooms);
    useLobby(lobby);
    Tglapp form;
    recordBoxes(form);
    TLobbyState named{}, cancelled{};
    bool hostingAfterCancel = true;
    std::string ipBox, internetLine;
    auto steps = toRooms(form);
    steps.insert(steps.end(),
                 {pick(form, 1, i_il_knopf1), click(form, internetlobbydi, i_il_knopf2),
                  [&] { return form.active == einleitendi; },
                  [&] {
                      named = lobbyClient()->state;
                      form.CreateClickEvent(einleitendi, i_el_zurueck);
                      return true;
                  },
                  [&] {
                      cancelled = lobbyClient()->state;
                      hostingAfterCancel = lobbyClient()->hosting;
                      form.CreateClickEvent(internetlobbydi, i_il_knopf2);
                      return true;
                  },
                  [&] { return form.active == einleitendi; }, click(form, einleitendi, i_el_ok),
                  [&] { return form.DialogRecord(netzlobbydi).visible != 0; }, click(form, netzlobbydi, i_nl_ip),
                  [&] {
                      if (boxTexts.empty()) return false;
                      ipBox = boxTexts.back();
                      internetLine = form.frag("f_internetip") + ": 203.0.113.7";
                      return true;
                  }});
    play(form, steps);
    EXPECT_EQ(named, TLobbyState::InGame);
    EXPECT_EQ(cancelled, TLobbyState::InRoom);
    EXPECT_FALSE(hostingAfterCancel);
    ASSERT_FALSE(boxTexts.empty());
    EXPECT_NE(ipBox.find(internetLine), std::string::npos) << ipBox;
    auto requests = lobby.requests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "CREATE PARAM1=1"), 2);
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "GET_IP"), 1);
}

// A lobby server of type 3 carries the games itself: its lists come as records from the relay
// lobby, a game's columns stand between its "~", and the join takes the game's number to the
// relay server's own port; a listed game that is no number joins nothing.
constexpr const char* kRelayRooms = "servers 127.0.0.1|3|300|$PORT|Relay lobby#\n"
                                    "rooms Lounge|1|0|0|Hello|x#\n"
                                    "games 1 7|0|0|0|Tisch~3~Pot Limit~#x7|0|0|0|Kaputt~1~Limit~#\n";

TEST_F(LobbyLevels, ARelayGameIsJoinedByItsNumberOnTheRelayServer) {
    struct Case {
        int line;
        std::int32_t gameId;
        bool connecting;
        bool refused; // the join dialog shows its error
    };
    for (const Case c : {Case{1, 7, true, false}, Case{2, -1, false, true}}) {
        SCOPED_TRACE(c.line);
        boxes.clear();
        TestLobby lobby(kRelayRooms);
        useLobby(lobby);
        Tglapp form;
        recordBoxes(form);
        std::vector<std::string> games;
        TLobbyState inGames{};
        std::int32_t gameId = 0, roomId = 0;
        bool connecting = false, refused = false;
        auto steps = toRooms(form);
        steps.insert(steps.end(), {pick(form, 1, i_il_knopf1), look(form, games, inGames),
                                   pick(form, c.line, i_il_knopf1), settle(3), [&] {
                                       gameId = netz->relayGameId;
                                       roomId = netz->relayRoomId;
                                       connecting = netz->isClient;
                                       refused = joinErrorShown;
                                       return true;
                                   }});
        play(form, steps);
        EXPECT_EQ(inGames, TLobbyState::InRoom);
        EXPECT_EQ(games, (std::vector<std::string>{"Tisch|3|Pot Limit|", "Kaputt|1|Limit|"}));
        EXPECT_EQ(roomId, 1);
        EXPECT_EQ(gameId, c.gameId);
        EXPECT_EQ(connecting, c.connecting);
        EXPECT_EQ(refused, c.refused);
    }
}

// An own game in relay mode is opened on the relay server, which hosts it: this machine becomes
// its client asking for a new game (id -1), not a host, and the lobby's lists close.
TEST_F(LobbyLevels, AnOwnRelayGameIsOpenedAsAClientOfTheRelayServer) {
    TestLobby lobby(kRelayRooms);
    useLobby(lobby);
    Tglapp form;
    recordBoxes(form); // leaving the table at the end asks first
    bool client = false, host = true, lobbyOpen = true;
    std::int32_t gameId = 0;
    std::string caption;
    auto steps = toRooms(form);
    steps.insert(steps.end(), {pick(form, 1, i_il_knopf1), click(form, internetlobbydi, i_il_knopf2),
                               [&] { return form.active == einleitendi; }, click(form, einleitendi, i_el_ok),
                               [&] { return form.DialogRecord(netzlobbydi).visible != 0; },
                               [&] {
                                   client = netz->isClient;
                                   host = netz->isHost;
                                   gameId = netz->relayGameId;
                                   lobbyOpen = lobbyClient()->state != TLobbyState::NotConnected;
                                   caption = form.GetCaption(netzlobbydi, 1);
                                   return true;
                               }});
    play(form, steps);
    EXPECT_TRUE(client);
    EXPECT_FALSE(host);
    EXPECT_EQ(gameId, -1);
    EXPECT_FALSE(lobbyOpen);
    EXPECT_FALSE(caption.empty()) << "the set-up shows the new game's name";
}

} // namespace
