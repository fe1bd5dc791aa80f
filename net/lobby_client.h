// The Internet lobby client: requests to the lobby script on three channels, each on a thread of
// its own while the main thread runs nested frames, the server list's connect flow, the server
// check, the welcome step and the own Internet address.
#pragma once

#include "net/lobby_answer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

enum class TLobbyState : std::uint8_t {
    NotConnected = 0,
    Closing = 1,
    Connecting = 2,
    Welcome = 3,
    Connected = 4,
    InRoom = 5,
    InGame = 6,
    DirectConnecting = 7,
    Listing = 8,
    Error = 9,
};

// What the lobby client needs of the game around it.
struct TLobbyHost {
    std::function<std::uint32_t()> now;  // the tick in ms
    std::function<bool()> inNestedFrame; // a nested frame runs (innerloop)
    std::function<void()> nestedFrame;   // runs one nested frame
    std::function<void(const std::string&)> setStatusLine;
    std::function<void(const std::string&)> showProgress; // the progress dialog's text, opened
    std::function<void()> hideProgress;
    std::function<bool()> progressShown;
    std::function<void(const std::string& text, const std::string& title)> messageBox;
    std::function<bool(const std::string& text, const std::string& title)> askYesNo;
    std::function<void(int number)> showMessage; // a localized message
    std::function<std::string(const std::string& key)> frag;
    std::function<void(const std::string& greeting)> openWelcome;
    std::function<bool(const std::string& url)> openInBrowser;
    std::function<void()> closeMainForm;
    std::function<std::string()> ownName;
    std::function<void(const std::string&)> setOwnName;
    std::function<void()> clearRelayRefresh; // the relay server's refresh flag := false
    int languageId = 0;
};

// The lobby dialog and the network dialogs the lobby's levels drive.
struct TLobbyDialog {
    std::function<void(bool gamesLevel)> open; // opened; the games level returns to "Spiel starten"
    std::function<void(bool hideOnly)> close;  // hidden, or only made invisible
    std::function<void(const std::string&)> setHeadline;
    std::function<void(bool resetSelection)> clearList; // emptied, enabled, rows go to it next
    std::function<void(const std::string& row)> addRow; // columns separated by "|"
    std::function<void(int line)> selectLine;           // selection line (1-based) and top 0
    std::function<int()> selectedLine;                  // 1-based, 0 when none
    std::function<void(int button, const std::string& caption, bool visible, bool enabled)> setButton;
    std::function<void(std::vector<std::string>& infos, std::vector<std::string>& addresses,
                       const std::vector<std::string>& names, int limitMs)>
        probeHosts;
    std::function<void(const std::string& address)> joinHost; // the join dialog's host and its click
    std::function<void()> openNewGame;                        // the network menu's "Einleiten" click
    std::function<void()> hideSetupDialog;
    std::function<bool()> isRelayMode;
    std::function<void(int roomId)> setRelayRoomId;
    std::function<void(const std::string&)> setGameName;
    std::function<void()> skipFramePaint; // the framework's kflag for this frame
};

// The request kinds and the ids their answers start with.
enum TLobbyAction : int {
    GET_SERVERLIST = 1,
    GET_ROOMLIST = 2,
    GET_GAMELIST = 3,
    GET_IP = 4,
    GET_STATE = 5,
    CREATE = 6,
    CLOSE = 7,
    IPREFRESH = 0,
    GET_STATE2 = 12,
};

class THTTPServer {
public:
    static constexpr int kChannels = 3;
    static constexpr std::uint32_t kHttpLimitMs = 60000, kRelayLimitMs = 10050, kChannelWaitMs = 30000, kMinWaitMs = 50;
    static constexpr int kRelayRequestLimitMs = 7050;

    // baseUrl "" means there is no lobby: nothing is ever requested.
    THTTPServer(TLobbyHost host, TLobbyDialog lobby, std::string baseUrl);
    THTTPServer(const THTTPServer&) = delete;
    THTTPServer& operator=(const THTTPServer&) = delete;
    // Ends running transfers and joins their threads.
    ~THTTPServer();

    std::string stateName() const;
    static bool isActive(const THTTPServer* client);
    bool isIdle() const;
    std::string localSuffix() const;
    // The URL of an action on a base (baseUrl, serverUrl or a server's address): a base that is a
    // web address keeps its own port, any other is http://<base>:<serverPort or 80>/.
    std::string urlOf(const std::string& base, const std::string& query) const;

    // One request; the answer is empty unless it arrived in time and passed the id check.
    void httpGet(const std::string& url, int id, std::string& answer, int channel, const std::string& caption);
    void connect();
    bool checkServer(const std::string& address, int type);
    void getState2(const std::string& address, std::string& text);
    void getOwnIP(const std::string& caption, std::string& ip);

    // The levels of rooms and games.
    void tick(); // every 20th frame while active
    void loadRoomList(bool background);
    void showRoomList(bool reset);
    void selectRoom(int index); // 0-based
    void loadGameList(bool background);
    void showGameList(bool reset);
    void listButtonClick(int kind); // 1 enter or join, 2 open an own game, 3 refresh
    void joinGame(const std::string& address);
    void joinFailed();
    void joined(); // the listed game's table took this machine: the progress box goes
    void createGame();
    void sendCreate(bool background);
    void refreshAddress(bool background);
    void back();
    void disconnect(bool hideOnly, const std::string& caption);
    // The player gave a name in the welcome step: back to the state before it, and a lobby still
    // connected shows its room list anew, emptied until the next load.
    void welcomeDone();

    // The fields the network dialogs and the navigation read and set.
    std::string baseUrl, serverUrl, serverName, stateText, roomName;
    std::int32_t serverPort = 0, refreshInterval = 0, serverClass = 0, serverType = 0, roomId = 0;
    TLobbyList serverList, roomList, gameList;
    std::vector<std::string> probeInfos, probeNames, probeAddresses;
    TLobbyState state = TLobbyState::NotConnected, previousState = TLobbyState::NotConnected;
    bool hosting = false;
    std::uint32_t lastRefresh = 0;
    std::array<std::atomic<int>, kChannels + 1> channelLoad{}; // [1..3]
    std::atomic<int> waitingCount{0}, runningCount{0}, inFlightCount{0};

private:
    struct Request;
    void startThread(const std::shared_ptr<Request>& request, int channel);
    void reapThreads();
    bool acceptAnswer(std::string& answer, int id);
    void publishCounts();
    bool shown() const; // neither disconnected nor closing
    void loadList(TLobbyList& list, const std::string& query, int id, bool background,
                  const std::string& backgroundHeadline, const std::string& caption);
    void fillList(const std::vector<std::string>& rows, bool reset);

    TLobbyHost host_;
    TLobbyDialog lobby_;
    std::atomic<bool> cancel_{false};
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> ended;
    };
    std::list<Worker> workers_;
};

// The lobby script's address from the settings file (one line); "" when there is none or it is not
// an http or https address.
std::string readLobbyAddress(const std::string& path);
