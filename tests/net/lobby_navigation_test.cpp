// The lobby's levels against the test lobby: rooms, games, the buttons, joining, opening an own
// game, the periodic refresh and going back.
#include "tests/net/lobby_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Drives a lobby client through its levels, with a scripted lobby answering its requests and a
// fake game noting what the dialog would show. Connected does the shared start, so each test
// begins at the room list and then moves by listButtonClick, back, joinFailed or tick. The checks
// compare the client's state, the rows and headline in the fake game, and the exact requests the
// lobby received. The script gives room 1 two games named by address, and room 2 one game whose
// name joins three fields with ~.
const char* const kRooms = "servers 127.0.0.1|1|30|$PORT|Test lobby#\n"
                           "rooms Lounge|1|0|0|Hello|x#Back room|2|0|0|Quiet#\n"
                           "games 1 10.0.0.9|0|0|0|one#10.0.0.8|0|0|0|two#\n"
                           "games 2 Tisch~3~No Limit|0|0|0|Tisch~3~No Limit#\n";

// A client that has passed the welcome step and shows the room list.
struct Connected {
    // The client takes the lobby's url and the game's host and dialog when it is built, so both
    // must stay declared before it.
    TestLobby lobby{kRooms};
    FakeGame game;
    THTTPServer client{game.host(), game.dialog(), lobby.url()};
    Connected() {
        client.connect();
        client.state = client.previousState;
        client.roomList.count = 0;
        client.loadRoomList(false);
        client.showRoomList(true);
    }
    // Whole requests are compared, so "CLOSE" does not count a "CLOSE PARAM1=1".
    long count(const std::string& request) const {
        auto r = lobby.requests();
        return std::count(r.begin(), r.end(), request);
    }
};

TEST(LobbyNavigation, RoomListRowsAndButtons) {
    Connected c;
    EXPECT_EQ(c.client.state, TLobbyState::Connected);
    EXPECT_TRUE(c.game.lobbyOpen);
    // Lounge's sixth field, x, comes before its fifth, Hello; Back room has no sixth field, so
    // Quiet moves up into the second column.
    EXPECT_EQ(c.game.rows, (std::vector<std::string>{"Lounge|x|Hello|", "Back room|Quiet||"}));
    EXPECT_EQ(c.game.headline, "<f_raeume>Test lobby:");
    EXPECT_EQ(c.game.selected, 1);
    EXPECT_EQ(c.game.buttons[1].caption, "<f_raumbetreten>");
    EXPECT_FALSE(c.game.buttons[2].visible);
    EXPECT_TRUE(c.game.buttons[3].visible);

    c.client.listButtonClick(2); // no own game at the room level
    EXPECT_EQ(c.game.newGames, 0);
    EXPECT_EQ(c.client.state, TLobbyState::Connected);
}

TEST(LobbyNavigation, GamesOfARoomDescribedByTheirProbe) {
    Connected c;
    c.game.reachable["10.0.0.9"] = true;
    c.client.listButtonClick(1); // enters room 1, the selected line
    EXPECT_EQ(c.client.state, TLobbyState::InRoom);
    EXPECT_EQ(c.client.roomId, 1);
    EXPECT_EQ(c.game.relayRoom, 1);
    EXPECT_EQ(c.game.headline, "<f_spielevon>Lounge:");
    EXPECT_EQ(c.game.rows,
              (std::vector<std::string>{"10.0.0.9|(Table of 10.0.0.9)||", "10.0.0.8|(SCHLECHTE/KEINE VERBINDUNG)||"}))
        << "the host, then what its probe told, in columns";
    EXPECT_TRUE(c.game.buttons[1].enabled);
    EXPECT_EQ(c.game.buttons[2].caption, "<f_open>");
    EXPECT_EQ(c.count("GET_GAMELIST PARAM1=1"), 1);

    c.game.selected = 2;
    c.client.listButtonClick(1);
    EXPECT_EQ(c.game.joined, "10.0.0.8");
    EXPECT_EQ(c.client.state, TLobbyState::DirectConnecting);
    c.client.joinFailed();
    EXPECT_EQ(c.game.shown.back(), "message:27");
    EXPECT_EQ(c.client.state, TLobbyState::InRoom);
}

TEST(LobbyNavigation, RelayGamesFillColumnsAndJoinByTableName) {
    Connected c;
    // Set before the room is entered, because the rows are filled on entry: with the relay on, the
    // name is split at each ~ into columns.
    c.game.relay = true;
    c.game.selected = 2;
    c.client.listButtonClick(1);
    EXPECT_EQ(c.game.rows, std::vector<std::string>{"Tisch|3|No Limit"});
    c.game.selected = 1;
    c.client.listButtonClick(1);
    EXPECT_EQ(c.game.joined, "Tisch~3~No Limit");
    EXPECT_EQ(c.client.state, TLobbyState::NotConnected); // relay: the lobby connection closed
    // The join passes the full name, but the progress text shows just the part before the first ~.
    EXPECT_NE(std::find(c.game.shown.begin(), c.game.shown.end(), "progress:<f_teilnehmenan>Tisch.."),
              c.game.shown.end());
}

TEST(LobbyNavigation, OwnGameIsClosedOnceOnBack) {
    Connected c;
    c.client.listButtonClick(1);
    c.client.listButtonClick(2);
    EXPECT_EQ(c.client.state, TLobbyState::InGame);
    EXPECT_TRUE(c.client.hosting);
    EXPECT_EQ(c.game.newGames, 1);
    EXPECT_EQ(c.count("CREATE PARAM1=1"), 1);

    c.client.back();
    EXPECT_EQ(c.client.state, TLobbyState::InRoom);
    EXPECT_FALSE(c.client.hosting);
    EXPECT_EQ(c.count("CLOSE PARAM1=1"), 1);
    c.client.back();
    EXPECT_EQ(c.client.state, TLobbyState::Connected);
    EXPECT_EQ(c.game.headline, "<f_raeume>Test lobby:");
    // Still one: the first step back ended hosting, so leaving the room has no game to close.
    EXPECT_EQ(c.count("CLOSE PARAM1=1"), 1);
    c.client.back();
    EXPECT_EQ(c.client.state, TLobbyState::NotConnected);
    EXPECT_FALSE(c.game.lobbyOpen);
    // The bare request belongs to leaving the lobby itself, apart from the game's CLOSE with its
    // room number.
    EXPECT_EQ(c.count("CLOSE"), 1);

    c.client.back(); // after a relay game closed the connection: back to the games
    EXPECT_EQ(c.client.state, TLobbyState::InRoom);
    EXPECT_TRUE(c.game.setupHidden);
    EXPECT_TRUE(c.game.lobbyOpen);
}

// "Zurück" from each level of the lobby, in the room of Lounge: what the client asks the lobby,
// the level it goes to and what the dialog then shows.
TEST(LobbyNavigation, BackGoesOneLevelUpFromEachState) {
    struct Case {
        TLobbyState from;
        bool hosting;
        TLobbyState to;
        std::vector<std::string> asked; // requests to the lobby
        const char* headline;           // nullptr: the lobby dialog closed
        bool setupHidden;
    };
    // The cases keep pointers into these strings, so the strings must outlive the table.
    const std::string games = "<f_spielevon>Lounge:", rooms = "<f_raeume>Test lobby:";
    // The pairs that differ only in hosting show that the game's CLOSE depends on that flag, not
    // on the level.
    const Case cases[] = {
        {TLobbyState::InGame, true, TLobbyState::InRoom, {"CLOSE PARAM1=1"}, games.c_str(), false},
        {TLobbyState::InGame, false, TLobbyState::InRoom, {}, games.c_str(), false},
        {TLobbyState::DirectConnecting, true, TLobbyState::InRoom, {"CLOSE PARAM1=1"}, games.c_str(), false},
        {TLobbyState::DirectConnecting, false, TLobbyState::InRoom, {}, games.c_str(), false},
        {TLobbyState::InRoom, false, TLobbyState::Connected, {}, rooms.c_str(), false},
        {TLobbyState::NotConnected, false, TLobbyState::InRoom, {"GET_GAMELIST PARAM1=1"}, games.c_str(), true},
        {TLobbyState::Connected, false, TLobbyState::NotConnected, {"CLOSE"}, nullptr, false},
        {TLobbyState::Welcome, false, TLobbyState::NotConnected, {"CLOSE"}, nullptr, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.from));
        Connected c;
        c.client.listButtonClick(1); // into the Lounge
        // Entering the room has already set the Lounge headline; without clearing it, a step back
        // that set none would still pass.
        c.game.headline.clear();
        // Marks where the requests of the step back begin, so those of connecting and entering the
        // room are left out.
        const std::size_t before = c.lobby.requests().size();
        c.client.state = k.from;
        c.client.hosting = k.hosting;
        c.client.back();
        const std::vector<std::string> requests = c.lobby.requests();
        EXPECT_EQ(std::vector<std::string>(requests.begin() + static_cast<long>(before), requests.end()), k.asked);
        EXPECT_EQ(c.client.state, k.to);
        EXPECT_FALSE(c.client.hosting);
        EXPECT_EQ(c.game.lobbyOpen, k.headline != nullptr);
        if (k.headline) EXPECT_EQ(c.game.headline, k.headline);
        EXPECT_EQ(c.game.setupHidden, k.setupHidden);
    }
}

TEST(LobbyNavigation, RefreshCountsWholeSeconds) {
    Connected c;
    c.client.refreshInterval = 30;
    auto rooms = [&] { return c.count("GET_ROOMLIST"); };
    long before = rooms();
    // 30999 ms count as 30 whole seconds, which is not yet past the interval of 30; 31000 ms make
    // 31 and refresh.
    c.game.clock = c.client.lastRefresh + 30999;
    c.client.tick();
    EXPECT_EQ(rooms(), before);
    c.game.clock = c.client.lastRefresh + 31000;
    c.client.tick();
    EXPECT_EQ(rooms(), before + 1);

    c.client.listButtonClick(1);
    c.game.clock = c.client.lastRefresh + 31000;
    c.client.tick();
    // What a refresh sends depends on the level: GET_ROOMLIST at the rooms, IPREFRESH inside a
    // room, and CREATE again while hosting.
    EXPECT_EQ(c.count("IPREFRESH"), 1);
    c.client.listButtonClick(2);
    c.game.clock = c.client.lastRefresh + 31000;
    c.client.tick();
    // One from opening the game, one from the refresh.
    EXPECT_EQ(c.count("CREATE PARAM1=1"), 2);
}

} // namespace
