// The lobby's two levels, rooms and the games of a room: loading and showing the lists, the
// buttons, joining and opening games, the periodic refresh and going back level by level.
#include "net/lobby_client.h"

namespace {

// The host probe's time limit per host shrinks as the list grows.
int probeLimitMs(int hosts) {
    // The bounds are inclusive: 3 hosts get 1800 ms each, 4 get 1600, and 16 or more get 1000.
    if (hosts <= 3) return 1800;
    if (hosts <= 6) return 1600;
    if (hosts <= 10) return 1400;
    if (hosts <= 15) return 1200;
    return 1000;
}

// Both forms carry three "|", so the columns stay aligned: "A" and "B" without a text3 give
// "A|B||", with text3 "C" they give "A|C|B|".
std::string roomRow(const TLobbyEntry& e) {
    return e.text3.empty() ? e.text1 + "|" + e.text2 + "||" : e.text1 + "|" + e.text3 + "|" + e.text2 + "|";
}

// Inside a record "|" already separates the fields, so text2 carries its columns with "~":
// "Anna~2" becomes "Anna|2".
std::string relayGameRow(const TLobbyEntry& e) {
    std::string row = e.text2;
    for (char& c : row)
        if (c == '~') c = '|';
    return row;
}

} // namespace

bool THTTPServer::shown() const { return state != TLobbyState::NotConnected && state != TLobbyState::Closing; }

void THTTPServer::tick() {
    // A tick that comes from a nested frame of a running request finds the counters above zero and
    // leaves, so refreshes do not pile up.
    if (!isIdle()) return;
    publishCounts();
    if (state != TLobbyState::Connected && state != TLobbyState::InRoom && state != TLobbyState::InGame) return;
    // Whole seconds are compared with ">": an interval of 30 is due at 31000 ms, not at 30999. A
    // negative interval is raised to 0 first, as the cast would turn it into a huge number.
    if ((host_.now() - lastRefresh) / 1000 > static_cast<std::uint32_t>(std::max(refreshInterval, 0))) {
        lastRefresh = host_.now();
        if (state == TLobbyState::Connected) {
            loadRoomList(true);
            showRoomList(false);
        } else if (state == TLobbyState::InRoom && lobby_.isRelayMode()) {
            // loadGameList shows its list itself, while the room branch has to call showRoomList.
            // InGame, and InRoom without relay, go to refreshAddress instead.
            loadGameList(true);
        } else {
            refreshAddress(true);
        }
    }
    lobby_.skipFramePaint();
}

// The two texts are keys for frag, not finished captions. While the request runs the state is
// Listing, in which tick starts no refresh and listButtonClick does nothing; afterwards the state
// comes back from previousState.
void THTTPServer::loadList(TLobbyList& list, const std::string& query, int id, bool background,
                           const std::string& backgroundHeadline, const std::string& caption) {
    // Set even when a busy client makes the background load give up below, so the next periodic
    // try comes a full interval later.
    lastRefresh = host_.now();
    if (background && !isIdle()) return;
    previousState = state;
    state = TLobbyState::Listing;
    std::string answer;
    if (background) {
        lobby_.setHeadline(host_.frag(backgroundHeadline));
        httpGet(urlOf(serverUrl, query), id, answer, 2, "");
    } else {
        httpGet(urlOf(serverUrl, query), id, answer, 0, host_.frag(caption));
    }
    state = previousState;
    // A failed request arrives here as an empty answer; the show methods go by the list's valid
    // flag.
    parseLobbyList(list, answer, host_.now());
}

void THTTPServer::loadRoomList(bool background) {
    loadList(roomList, "?ACTION=GET_ROOMLIST" + localSuffix(), GET_ROOMLIST, background, "f_raumakt", "f_raumlesen");
}

void THTTPServer::fillList(const std::vector<std::string>& rows, bool reset) {
    lobby_.clearList(reset);
    for (const std::string& row : rows) lobby_.addRow(row);
    if (reset) lobby_.selectLine(1);
}

void THTTPServer::showRoomList(bool reset) {
    // The connection may have ended during the load before this call; the dialog must not open
    // again then.
    if (!shown()) return;
    lobby_.open(false);
    if (!roomList.valid) return;
    std::vector<std::string> rows;
    for (int i = 0; i < roomList.count; ++i) rows.push_back(roomRow(roomList.entries[static_cast<std::size_t>(i)]));
    fillList(rows, reset);
    lobby_.setHeadline(host_.frag("f_raeume") + serverName + ":");
    lobby_.setButton(1, host_.frag("f_raumbetreten"), true, true);
    lobby_.setButton(2, "", false, false);
    lobby_.setButton(3, host_.frag("f_aktualisieren"), true, true);
}

void THTTPServer::selectRoom(int index) {
    // With no line selected listButtonClick passes 0 - 1 = -1, which is turned away here.
    if (index < 0 || index >= roomList.count || !roomList.valid) return;
    const TLobbyEntry& room = roomList.entries[static_cast<std::size_t>(index)];
    // roomId has to be set before loadGameList, which puts it into the query.
    roomId = room.num1;
    lobby_.setRelayRoomId(roomId);
    roomName = room.text1;
    loadGameList(false);
    state = TLobbyState::InRoom;
}

// A foreground load resets the selection when the list is shown, a background one does not.
void THTTPServer::loadGameList(bool background) {
    loadList(gameList, "?ACTION=GET_GAMELIST&PARAM1=" + std::to_string(roomId) + localSuffix(), GET_GAMELIST,
             background, "f_spieleakt", "f_spiellist");
    showGameList(!background);
}

void THTTPServer::showGameList(bool reset) {
    if (!shown()) return;
    lobby_.open(true);
    if (!gameList.valid) return;
    // Emptied in relay mode too, so no results of an earlier probe remain.
    probeInfos.clear();
    probeAddresses.clear();
    probeNames.clear();
    const bool relay = lobby_.isRelayMode();
    if (!relay) {
        for (int i = 0; i < gameList.count; ++i)
            probeNames.push_back(gameList.entries[static_cast<std::size_t>(i)].text1);
        host_.showProgress(host_.frag("f_spiellist"));
        // Uses the same save and restore through previousState as loadList, so the probe also runs
        // in the Listing state.
        previousState = state;
        state = TLobbyState::Listing;
        lobby_.probeHosts(probeInfos, probeAddresses, probeNames, probeLimitMs(gameList.count));
        state = previousState;
        host_.hideProgress();
    }
    std::vector<std::string> rows;
    for (int i = 0; i < gameList.count; ++i) {
        const TLobbyEntry& game = gameList.entries[static_cast<std::size_t>(i)];
        if (relay) {
            rows.push_back(relayGameRow(game));
            continue;
        }
        std::string described;
        // Results are matched by address, not by position, so a host missing from them simply
        // keeps an empty description. If an address occurs twice, the later result wins.
        for (std::size_t k = 0; k < probeAddresses.size() && k < probeInfos.size(); ++k)
            if (probeAddresses[k] == game.text1) described = probeInfos[k];
        // The host in the first column and what its probe told in the second: a row without "|"
        // would show its whole text in every column.
        rows.push_back(game.text1 + "|" + (described.empty() ? "(SCHLECHTE/KEINE VERBINDUNG)" : described) + "||");
    }
    fillList(rows, reset);
    lobby_.setHeadline(host_.frag("f_spielevon") + roomName + ":");
    // Joining needs a listed game, while opening one is possible in an empty room too.
    lobby_.setButton(1, host_.frag("f_teilnehmen"), true, gameList.count > 0);
    lobby_.setButton(2, host_.frag("f_open"), true, true);
    lobby_.setButton(3, host_.frag("f_aktualisieren"), true, true);
}

void THTTPServer::listButtonClick(int kind) {
    if (state == TLobbyState::Connected) {
        if (kind == 1) selectRoom(lobby_.selectedLine() - 1);
        if (kind == 3) {
            loadRoomList(true);
            showRoomList(false);
        }
    } else if (state == TLobbyState::InRoom) {
        // The line is 1-based and may be 0, so it is checked before it becomes an index. In states
        // other than Connected and InRoom a click has no effect.
        int line = lobby_.selectedLine();
        if (kind == 1 && line >= 1 && line <= gameList.count)
            joinGame(gameList.entries[static_cast<std::size_t>(line - 1)].text1);
        if (kind == 2) createGame();
        if (kind == 3) loadGameList(true);
    }
}

// address can refer to an entry of gameList, so that list must not be reloaded before joinHost has
// run. previousState keeps the level joinFailed returns to.
void THTTPServer::joinGame(const std::string& address) {
    lobby_.setGameName("");
    previousState = state;
    state = TLobbyState::DirectConnecting;
    if (lobby_.isRelayMode()) {
        int line = lobby_.selectedLine();
        std::string desc;
        if (line >= 1 && line <= gameList.count)
            desc = gameList.entries[static_cast<std::size_t>(line - 1)].text2.substr(0, 32);
        std::size_t tilde = desc.find('~');
        // Only the part before the first "~" is shown, provided it has at least three characters:
        // "Anna~2" becomes "Anna", but "Al~2" stays whole.
        if (tilde != std::string::npos && tilde >= 3) desc.resize(tilde);
        std::string caption = host_.frag("f_teilnehmenan") + desc + "..";
        // This leaves state and previousState at NotConnected, so DirectConnecting does not last
        // until joinHost here. back() leads from NotConnected into the room again.
        disconnect(true, caption);
        // The request in disconnect hid the progress box when it ended, so it is opened again for
        // the join.
        host_.showProgress(caption);
    } else {
        host_.showProgress(host_.frag("f_verbindenmit") + address + "..");
    }
    lobby_.joinHost(address);
}

// Only a join still under way can fail: a late or repeated report finds another state and changes
// nothing.
void THTTPServer::joinFailed() {
    if (!isActive(this) || state != TLobbyState::DirectConnecting) return;
    host_.showMessage(27);
    state = previousState;
    host_.hideProgress();
}

// The state stays DirectConnecting, from which back() leads to the room's game list.
void THTTPServer::joined() {
    if (isActive(this) && state == TLobbyState::DirectConnecting && host_.hideProgress) host_.hideProgress();
}

// The answer's text is not used, and the game is opened whatever the request brought. hosting
// makes refreshAddress repeat CREATE while in the game and makes back() send CLOSE.
void THTTPServer::createGame() {
    std::string answer;
    httpGet(urlOf(serverUrl, "?ACTION=CREATE&PARAM1=" + std::to_string(roomId)), CREATE, answer, 0,
            host_.frag("f_einl3"));
    state = TLobbyState::InGame;
    hosting = true;
    lobby_.openNewGame();
}

void THTTPServer::sendCreate(bool background) {
    std::string answer;
    httpGet(urlOf(serverUrl, "?ACTION=CREATE&PARAM1=" + std::to_string(roomId)), CREATE, answer, background ? 2 : 0,
            "");
}

// Keeps the lobby's entry current: a host in its game repeats CREATE for the room, everyone else
// sends IPREFRESH. In the background channel 2 is used, which gives up inside a nested frame.
void THTTPServer::refreshAddress(bool background) {
    lastRefresh = host_.now();
    if (hosting && state == TLobbyState::InGame) {
        sendCreate(background);
        return;
    }
    std::string answer;
    httpGet(urlOf(serverUrl, "?ACTION=IPREFRESH"), IPREFRESH, answer, background ? 2 : 0, "");
}

void THTTPServer::back() {
    switch (state) {
    case TLobbyState::InGame:
    case TLobbyState::DirectConnecting:
        if (hosting) {
            std::string answer;
            httpGet(urlOf(serverUrl, "?ACTION=CLOSE&PARAM1=1"), CLOSE, answer, 0, host_.frag("f_verlassen"));
            hosting = false;
        }
        // The game list in memory is shown without a new request to the lobby; without relay its
        // hosts are probed again.
        state = TLobbyState::InRoom;
        showGameList(true);
        break;
    case TLobbyState::InRoom:
        state = TLobbyState::Connected;
        showRoomList(true);
        break;
    case TLobbyState::NotConnected:
        // Has to come before the load: loadList restores the state it found, and with NotConnected
        // showGameList would return at once. serverUrl and roomId are still those from before, as
        // disconnect does not clear them.
        state = TLobbyState::InRoom;
        lobby_.hideSetupDialog();
        loadGameList(false);
        showGameList(true);
        break;
    default:
        disconnect(false, "");
    }
}

void THTTPServer::welcomeDone() {
    state = previousState;
    // Relies on the enum's order: NotConnected and Closing lie below the range, Error above it.
    if (state < TLobbyState::Connecting || state > TLobbyState::Listing) return;
    // Only the count is reset. If no valid list was loaded before, showRoomList opens the dialog
    // and stops there.
    roomList.count = 0;
    showRoomList(true);
}

void THTTPServer::disconnect(bool hideOnly, const std::string& caption) {
    previousState = TLobbyState::Closing;
    state = TLobbyState::Closing;
    std::string answer;
    // Channel 3 is needed because the state is already Closing, which would fail the request on
    // another channel.
    httpGet(urlOf(serverUrl, "?ACTION=CLOSE"), CLOSE, answer, 3, caption.empty() ? host_.frag("f_trennen") : caption);
    // Set along with state, so that a loadList in whose nested frame this ran restores
    // NotConnected and not the level it started from.
    previousState = TLobbyState::NotConnected;
    state = TLobbyState::NotConnected;
    lobby_.close(hideOnly);
}
