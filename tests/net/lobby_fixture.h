// The project's test lobby in a process of its own and a stand-in for the game around the lobby
// client: a manual clock that each nested frame moves on, and a record of what was shown.
#pragma once

#include "net/lobby_client.h"
#include "tools/test_lobby_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

inline const char* const kFixture = "servers 127.0.0.1|1|20|$PORT|Test lobby#\n"
                                    "rooms Lounge|1|0|0|Hello|x#Back room|2|0|0|Quiet#\n"
                                    "games 1 10.0.0.9|0|0|0|game one#\n"
                                    "state2 \n";

// The test lobby: started with a fixture and fault switches, stopped by closing its input.
class TestLobby {
public:
    explicit TestLobby(const std::string& fixture, const std::vector<std::string>& faults = {})
        : files_{writeFixture(fixture)}, process_(KESTROVA_TEST_LOBBY, files_.path, faults) {
        EXPECT_NE(process_.port(), 0) << "test_lobby did not start";
    }
    // The request lines the lobby received ("GET_ROOMLIST LOCAL=1", "CLOSE PARAM1=1", ...).
    std::vector<std::string> requests() const {
        std::ifstream in(files_.path + ".log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    int port() const { return process_.port(); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port()) + "/server.php"; }

private:
    // The fixture and the request log, removed once the process (destroyed first) has ended.
    struct Files {
        std::string path;
        ~Files() {
            std::remove(path.c_str());
            std::remove((path + ".log").c_str());
        }
    };
    static std::string writeFixture(const std::string& fixture) {
        static int instances = 0;
        std::string path =
            testing::TempDir() + "lobby_fixture_" + std::to_string(getpid()) + "_" + std::to_string(++instances);
        std::ofstream(path) << fixture << "\nlog " << path << ".log\n";
        return path;
    }
    Files files_;
    TestLobbyProcess process_;
};

// The game around the client: a manual clock that each nested frame moves on, and a record of
// what the client showed.
struct FakeGame {
    std::uint32_t clock = 1000;
    std::uint32_t stepMs = 10;
    int frames = 0;
    bool nested = false;
    std::vector<std::string> shown;
    std::string welcome, ownName = "Ann", opened;
    bool answerYes = true, closed = false;
    std::function<void()> onFrame;

    // The lobby dialog as the client left it.
    bool lobbyOpen = false, setupHidden = false;
    std::string headline, joined;
    std::vector<std::string> rows;
    int selected = 0, newGames = 0, relayRoom = -1;
    bool relay = false;
    std::map<std::string, bool> reachable; // probe answers by address
    struct Button {
        std::string caption;
        bool visible = false, enabled = false;
    };
    Button buttons[4];

    TLobbyDialog dialog() {
        TLobbyDialog d;
        d.open = [this](bool) { lobbyOpen = true; };
        d.close = [this](bool) { lobbyOpen = false; };
        d.setHeadline = [this](const std::string& h) { headline = h; };
        d.clearList = [this](bool reset) {
            rows.clear();
            if (reset) selected = 0;
        };
        d.addRow = [this](const std::string& r) { rows.push_back(r); };
        d.selectLine = [this](int line) { selected = line; };
        d.selectedLine = [this] { return selected; };
        d.setButton = [this](int b, const std::string& caption, bool visible, bool enabled) {
            buttons[b] = {caption, visible, enabled};
        };
        d.probeHosts = [this](std::vector<std::string>& infos, std::vector<std::string>& addresses,
                              const std::vector<std::string>& names, int) {
            for (const std::string& n : names)
                if (reachable[n]) {
                    addresses.push_back(n);
                    infos.push_back("(Table of " + n + ")");
                }
        };
        d.joinHost = [this](const std::string& a) { joined = a; };
        d.openNewGame = [this] { ++newGames; };
        d.hideSetupDialog = [this] { setupHidden = true; };
        d.isRelayMode = [this] { return relay; };
        d.setRelayRoomId = [this](int id) { relayRoom = id; };
        d.setGameName = [](const std::string&) {};
        d.skipFramePaint = [] {};
        return d;
    }

    TLobbyHost host() {
        TLobbyHost h;
        h.now = [this] { return clock; };
        h.inNestedFrame = [this] { return nested; };
        h.nestedFrame = [this] {
            ++frames;
            clock += stepMs;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (onFrame) onFrame();
        };
        h.showProgress = [this](const std::string& t) { shown.push_back("progress:" + t); };
        h.hideProgress = [] {};
        h.progressShown = [] { return false; };
        h.messageBox = [this](const std::string& t, const std::string&) { shown.push_back("box:" + t); };
        h.askYesNo = [this](const std::string& t, const std::string&) {
            shown.push_back("ask:" + t);
            return answerYes;
        };
        h.showMessage = [this](int n) { shown.push_back("message:" + std::to_string(n)); };
        h.frag = [](const std::string& key) { return "<" + key + ">"; };
        h.openWelcome = [this](const std::string& g) { welcome = g; };
        h.openInBrowser = [this](const std::string& url) {
            opened = url;
            return true;
        };
        h.closeMainForm = [this] { closed = true; };
        h.ownName = [this] { return ownName; };
        h.setOwnName = [this](const std::string& n) { ownName = n; };
        h.languageId = 1;
        return h;
    }
};
