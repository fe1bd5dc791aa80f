// "Internetspiel" in the real game: the start menu's button pressed by the pointer, the game
// type clicked, the lobby asked over loopback in nested frames, and the welcome dialog or the
// no-lobby message shown.
#include "pointer_input.h"
#include "single_game.h"
#include "tests/net/lobby_fixture.h"

#include "app/game_dialogs.h"
#include "app/lobby_wiring.h"
#include "app/menu_dialogs.h"
#include "app/net_dialogs.h"
#include "engine/texts/dialog_ids.h"
#include "net/lobby_client.h"
#include "platform/ticks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr int kFrameMs = 50;

class LobbyGame : public SingleGameTest {
protected:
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
    void play(Tglapp& form, const std::vector<std::function<bool()>>& steps, std::function<void()> nested = {}) {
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
        EXPECT_EQ(step, steps.size());
    }
    // Lets the frames pass while a dialog slides and fades in.
    std::function<bool()> settle(int frames) {
        return [left = frames]() mutable { return --left <= 0; };
    }
};

TEST_F(LobbyGame, InternetspielGreetsFromTheListedServer) {
    TestLobby lobby(std::string(kFixture) + "state2 Viel Spass\n");
    std::ofstream(folder.path() / "data" / "settings" / "lobby.txt") << lobby.url() << "\n";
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

TEST_F(LobbyGame, WithoutALobbyInternetspielSaysSoWithoutAsking) {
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
}

} // namespace
