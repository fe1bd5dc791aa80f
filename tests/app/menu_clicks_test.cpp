// The menus that lead into a game, in a working folder that holds the shipped dialog states:
// clicks through the framework's click path from the start menu to a single game and a
// tournament, the back buttons, the options menu, the network choices and the close question;
// the main form's operations behind them as tables; and the way from the start menu to the
// first hand by the cursor and the keys of the main loop.
#include "game_folder.h"
#include "game_form.h"

#include "app/game_dialogs.h"
#include "app/lobby_wiring.h"
#include "app/menu_clicks.h"
#include "app/menu_dialogs.h"
#include "app/menu_layout.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/app_services.h"
#include "engine/services/net_services.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "net/lobby_client.h"
#include "net/net_wiring.h"
#include "platform/messages.h"
#include "platform/ticks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kBack = 2;
constexpr int kRulesStart = 3;

class MenuClicks : public ::testing::Test {
protected:
    GameFolder folder;
    FreshEngine engine;
    TablePixelsOff pixelsOff;
    void SetUp() override {
        plat::useManualClock(1000);
        // The states the build ships, as a fresh install has them.
        ASSERT_TRUE(folder.shipDialogStates());
    }

    // Runs the form from its start-up and plays one step per frame; the form closes after the last.
    void play(std::vector<std::function<void()>> steps) {
        std::size_t next = 0;
        TGameRun run;
        run.frameLimit = 2000;
        // A lobby request waits in nested frames for its answer or its time limit.
        run.inNested = [] { plat::advanceManualClock(kFrameMs); };
        run.inFrame = [&] {
            plat::advanceManualClock(kFrameMs);
            if (next == steps.size()) return false;
            steps[next++]();
            return true;
        };
        runGameForm(form, run);
        EXPECT_EQ(next, steps.size());
    }
    void click(int d, int e) { form.CreateClickEvent(d, e); }
    bool isOpen(int d) { return form.active == d && form.DialogRecord(d).visible; }
    int line(int d, int e) { return form.ElementRecord(d, e).TopIndex; }
    // The rules dialog's id, known once the form has built its dialogs.
    static int rules() { return neuesspieldi[7]; }

    Tglapp form;
};

// The single game's player-count row: its label, the list and the list's three parts.
std::vector<int> seatCountRow() {
    return {i_ns_anzahl - 1, i_ns_anzahl, i_ns_anzahl + 1, i_ns_anzahl + 2, i_ns_anzahl + 3};
}

TEST_F(MenuClicks, ASingleGameStartsWithTheSavedSeatsAndTheRulesChosen) {
    play({
        [&] {
            click(startmenuedi, i_sm_starten);
            EXPECT_TRUE(isOpen(spielstartendi));
        },
        [&] {
            click(spielstartendi, i_ss_einzelspiel);
            ASSERT_TRUE(isOpen(neuesspieldi[7]));
            for (int e : seatCountRow()) EXPECT_FALSE(form.isEnabled(rules(), e)) << e;
            EXPECT_TRUE(form.isEnabled(rules(), i_ns_staerke));
            EXPECT_EQ(gs.turnier, 0);
            EXPECT_FALSE(form.full);
        },
        [&] {
            // The shipped rules, then one step on each list's arrow: "Left" is its first part.
            EXPECT_EQ(line(rules(), i_ns_anzahl), 5);
            EXPECT_EQ(line(rules(), i_ns_einsatz), 1);
            EXPECT_EQ(line(rules(), i_ns_blinds), 2);
            EXPECT_EQ(line(rules(), i_ns_variante), 3);
            EXPECT_EQ(line(rules(), i_ns_waehrung), 2);
            click(rules(), i_ns_einsatz + 2);
            click(rules(), i_ns_blinds + 2);
            click(rules(), i_ns_variante + 1);
            click(rules(), i_ns_waehrung + 1);
        },
        [&] {
            click(rules(), kRulesStart);
            EXPECT_EQ(spielstatus, 1);
            EXPECT_FALSE(form.DialogRecord(rules()).visible);
            EXPECT_EQ(seatCount, 6);
            EXPECT_EQ(gs.startkapital, 200);
            EXPECT_EQ(gs.grundblind, 10);
            EXPECT_TRUE(gs.potlimit);
            EXPECT_FALSE(gs.splitlimit);
            EXPECT_EQ(gs.chipsatz, 1);
            EXPECT_EQ(gs.blindintervall, 10);
        },
    });
}

// Each "Zurück" returns to the menu that called; "Optionen" enables the seat-count row again
// and gives the options menu the start menu's place with its buttons at fixed rows.
TEST_F(MenuClicks, BackButtonsReturnAndOptionsEnablesTheRowAndPlacesItsMenu) {
    play({
        [&] { click(startmenuedi, i_sm_starten); },
        [&] { click(spielstartendi, i_ss_einzelspiel); },
        [&] {
            click(rules(), kBack);
            EXPECT_TRUE(isOpen(spielstartendi));
            EXPECT_FALSE(form.DialogRecord(rules()).visible);
        },
        [&] {
            click(spielstartendi, i_ss_einzelspiel + 1);
            EXPECT_TRUE(isOpen(turnierdi));
        },
        [&] {
            click(turnierdi, kBack);
            EXPECT_TRUE(isOpen(spielstartendi));
        },
        [&] {
            click(spielstartendi, kBack);
            EXPECT_TRUE(isOpen(startmenuedi));
        },
        [&] {
            click(startmenuedi, i_sm_optionen);
            ASSERT_TRUE(isOpen(optionendi));
            for (int e : seatCountRow()) EXPECT_TRUE(form.isEnabled(rules(), e)) << e;
            EXPECT_EQ(form.ElementRecord(spielerdi, 3).visible, 0); // the notice
            const TTLMDialog& options = form.DialogRecord(optionendi);
            EXPECT_EQ(options.y, form.DialogRecord(startmenuedi).y);
            EXPECT_EQ(options.height, form.DialogRecord(startmenuedi).height);
            const std::pair<int, int> rows[] = {
                {i_om_einstellungen, 118}, {i_om_grafik, 168}, {i_om_sound, 218}, {kBack, 308}};
            for (auto [e, y] : rows) EXPECT_EQ(form.ElementRecord(optionendi, e).y, y) << e;
        },
    });
}

TEST_F(MenuClicks, TurnierStartenStartsATournamentWithTheShippedChoices) {
    play({
        [&] { click(startmenuedi, i_sm_starten); },
        [&] {
            click(spielstartendi, i_ss_einzelspiel + 1);
            EXPECT_EQ(gs.turnier, 1);
            EXPECT_EQ(gs.tutorial, 0);
        },
        [&] {
            click(turnierdi, i_nt_starten);
            EXPECT_EQ(spielstatus, 1);
            EXPECT_FALSE(form.DialogRecord(turnierdi).visible);
            EXPECT_EQ(gs.turnierwahl[3], 1); // 30 players
            EXPECT_EQ(seatCount, 6);
            EXPECT_EQ(gs.chipsatz, 2);
            EXPECT_FALSE(gs.potlimit || gs.splitlimit);
        },
    });
}

// The network choices name the own player, make the lobby client once and open the network
// menu or connect to the Internet lobby; without a lobby address the connect says so in a box.
TEST_F(MenuClicks, NetworkChoicesMakeOneLobbyClient) {
    const THTTPServer* made = nullptr;
    int boxes = 0;
    form.boxanswer = [&](int, int, const std::string&, const std::string&) { return ++boxes, 1; };
    play({
        [&] {
            EXPECT_EQ(lobbyClient(), nullptr);
            click(startmenuedi, i_sm_starten);
        },
        [&] {
            click(spielstartendi, i_ss_einzelspiel + 2);
            EXPECT_TRUE(isOpen(netzmenuedi));
            EXPECT_TRUE(form.full);
            EXPECT_EQ(gs.internetspiel, 0);
            made = lobbyClient();
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->serverType, 1);
            form.HideDialog(netzmenuedi);
        },
        [&] {
            click(spielstartendi, i_ss_einzelspiel + 2);
            form.HideDialog(netzmenuedi);
            EXPECT_EQ(lobbyClient(), made);
            EXPECT_EQ(made->serverType, 1);
            EXPECT_EQ(boxes, 0) << "no connect";
        },
        [&] {
            click(spielstartendi, i_ss_einzelspiel + 3);
            EXPECT_EQ(gs.internetspiel, 1);
            EXPECT_EQ(lobbyClient(), made);
            EXPECT_EQ(made->serverType, 0) << "a connect begins without a server";
            EXPECT_EQ(boxes, 1) << "one connect, which found no lobby address";
        },
    });
}

// "Beenden" asks the close question: refused while the lobby client still connects, granted
// (and the lobby told to let the user go, which disconnects it) once it is connected.
TEST_F(MenuClicks, BeendenClosesOnlyWhenTheCloseQuestionAllows) {
    play({
        [&] {
            createLobbyClient(form);
            lobbyClient()->state = TLobbyState::Connecting;
            netz->play.countdownOn = true;
            click(startmenuedi, i_sm_beenden);
            EXPECT_FALSE(form.closing());
            EXPECT_EQ(lobbyClient()->state, TLobbyState::Connecting);
            EXPECT_TRUE(netz->play.countdownOn) << "the lobby was not told";
        },
        [&] {
            lobbyClient()->state = TLobbyState::InRoom;
            click(startmenuedi, i_sm_beenden);
            EXPECT_TRUE(form.closing());
            EXPECT_EQ(lobbyClient()->state, TLobbyState::NotConnected) << "a room left for good, not a level back";
            EXPECT_FALSE(netz->play.countdownOn);
        },
    });
}

TEST(IsInGa, FindsAValueAmongTheEightIds) {
    plat::CArray<std::int32_t, 0, 7> ids{};
    ids[7] = 32;
    ids[2] = 5;
    const std::pair<int, bool> cases[] = {{32, true}, {5, true}, {31, false}, {33, false}, {0, true}};
    for (auto [value, found] : cases) EXPECT_EQ(isinga(value, ids), found) << value;
}

TEST(GetGa, TheLastIndexOfAValueAmongTheEightIdsOrEight) {
    plat::CArray<std::int32_t, 0, 7> ids{};
    ids[1] = 32;
    ids[6] = 32;
    ids[3] = 5;
    for (int i : {0, 2, 4, 5, 7}) ids[i] = 40 + i;
    const std::pair<int, int> cases[] = {{32, 6}, {5, 3}, {40, 0}, {47, 7}, {31, 8}, {0, 8}};
    for (auto [value, index] : cases) EXPECT_EQ(getga(value, ids), index) << value;
}

// start_regelmenue and start_neuesspiel by their argument, on the built dialogs.
class MenuOperations : public ::testing::Test {
protected:
    GameFolder folder;
    FreshEngine engine;
    Tglapp form;
    int environments = 0;
    void SetUp() override {
        createGameDialogs(form);
        appServices.loadenv = [this](bool force, bool keep) {
            EXPECT_FALSE(force || keep);
            ++environments;
        };
        form.CallDialog(startmenuedi);
    }
};

TEST_F(MenuOperations, StartRegelmenueOpensTheRulesOrTheTournamentDialog) {
    const std::pair<int, int> cases[] = {{1, neuesspieldi[7]}, {2, turnierdi}, {0, startmenuedi}, {3, startmenuedi}};
    for (auto [which, opened] : cases) {
        SCOPED_TRACE(which);
        form.CallDialog(startmenuedi);
        start_regelmenue(form, which);
        EXPECT_EQ(form.active, opened);
    }
}

TEST_F(MenuOperations, StartNeuesspielStartsTheGameOfItsMode) {
    struct TCase {
        int mode;
        int dialog; // the dialog it hides
        bool starts;
    };
    const TCase cases[] = {{1, neuesspieldi[7], true},
                           {2, turnierdi, true},
                           {3, neuesspieldi[7], true},
                           {4, neuesspieldi[7], false},
                           {0, turnierdi, false}};
    form.SetTopIndex(neuesspieldi[7], i_ns_anzahl, 3);
    form.SetTopIndex(turnierdi, i_nt_anzahl, 4);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.mode);
        spielstatus = 0;
        environments = 0;
        gs.turnier = c.mode == 2;
        gs.turnierwahl[3] = 0;
        form.CallDialog(c.dialog);
        start_neuesspiel(form, c.mode);
        EXPECT_EQ(spielstatus, c.starts ? 1 : 0);
        EXPECT_EQ(environments, c.starts ? 1 : 0);
        EXPECT_EQ(form.DialogRecord(c.dialog).visible != 0, !c.starts);
        if (c.starts) {
            EXPECT_EQ(seatCount, c.mode == 2 ? 8 : 4); // 160 players sit at eight seats
        }
        if (c.mode == 2) {
            EXPECT_EQ(gs.turnierwahl[3], 4);
        }
    }
}

struct TCloseCase {
    const char* what;
    bool networkGame, leave, lobbyActive, connecting;
    bool answer, notified;
};

TEST_F(MenuOperations, TheCloseQuestionAnswersByTheNetworkGameAndTheLobby) {
    const TCloseCase cases[] = {
        {"alone", false, true, false, false, true, false},
        {"a network game left", true, true, false, false, true, false},
        {"a network game kept", true, false, true, false, false, false},
        {"the lobby connecting", false, true, true, true, false, false},
        {"the lobby connected", false, true, true, false, true, true},
        {"a network game left, lobby connected", true, true, true, false, true, true},
    };
    constexpr int kLeaveNetGameQuestion = 31, kYes = 6, kNo = 7;
    createLobbyClient(form);
    THTTPServer& lobby = *lobbyClient();
    for (const TCloseCase& c : cases) {
        SCOPED_TRACE(c.what);
        int questions = 0;
        // The session's question whether to leave the network game.
        uiServices.msgboxi = [&](int id, const std::string&, const std::string&, const std::string&,
                                 const std::string&) {
            questions += id == kLeaveNetGameQuestion;
            return c.leave ? kYes : kNo;
        };
        netServices.isHost = [&] { return c.networkGame; };
        lobby.state = !c.lobbyActive ? TLobbyState::NotConnected
                      : c.connecting ? TLobbyState::Connecting
                                     : TLobbyState::InRoom;
        EXPECT_EQ(pk_isNetworkGame(), c.networkGame);
        EXPECT_EQ(ccapp(form), c.answer);
        EXPECT_EQ(questions, c.networkGame ? 1 : 0);
        const bool notified = c.lobbyActive && lobby.state == TLobbyState::NotConnected;
        EXPECT_EQ(notified, c.notified);
    }
}

} // namespace

namespace {

using SeatsDialog = MenuOperations;

// The seats dialog as the never-opened menus' "Spieler" leaves it, by the game's state and the
// menu: which rows are enabled and which columns are shown.
TEST_F(SeatsDialog, TheMenusSeatsButtonOpensItWithItsRowsAndColumns) {
    struct Case {
        int status;
        bool single; // the single-game menu, else the tournament menu
        bool rowsEnabled, columnsShown;
    } cases[] = {{0, true, true, true}, {1, true, false, true}, {2, false, false, false}, {0, false, true, false}};
    const int count = form.DialogRecord(spielerdi).count;
    const int nameHead = count - 2, voiceHead = count - 1, skillHead = count;
    const auto shown = [this](int e) { return form.ElementRecord(spielerdi, e).visible != 0; }; // fades aside
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + (c.single ? " single" : " tournament"));
        spielstatus = static_cast<std::uint8_t>(c.status);
        const int menu = c.single ? einzelspieldi : turniermenuedi;
        form.CallDialog(menu);
        form.CreateClickEvent(menu, 5); // "Spieler"
        EXPECT_EQ(form.active, spielerdi);
        for (int i = 1; i <= 8; ++i) {
            EXPECT_EQ(form.isEnabled(spielerdi, i_sp_name[i]), c.rowsEnabled) << i;
            EXPECT_EQ(form.isEnabled(spielerdi, i_sp_name[i] - 1), c.rowsEnabled) << i;
            EXPECT_EQ(form.isEnabled(spielerdi, i_sp_staerke[i]), c.rowsEnabled) << i;
            EXPECT_EQ(form.isEnabled(spielerdi, i_sp_stimme[i] + 1), c.rowsEnabled) << i << ": its parts too";
        }
        EXPECT_FALSE(shown(i_sp_staerke[1])) << "the human has no skill";
        EXPECT_FALSE(shown(i_sp_stimme[1] + 1)) << "nor a voice";
        EXPECT_TRUE(shown(i_sp_name[1]));
        EXPECT_TRUE(shown(nameHead));
        for (int e : {i_sp_name[2] - 1, i_sp_name[8], i_sp_stimme[5], voiceHead, skillHead})
            EXPECT_EQ(shown(e), c.columnsShown) << e;
        form.HideDialog(spielerdi);
        form.HideDialog(menu);
    }
    spielstatus = 0;
}

TEST_F(SeatsDialog, EnglishConversionsMakeRoomInTheRulesDialogs) {
    const auto xs = [this](int d) {
        std::vector<int> x;
        for (int e = 1; e <= form.DialogRecord(d).count; ++e) x.push_back(form.ElementRecord(d, e).x);
        return x;
    };
    const std::vector<int> single = xs(neuesspieldi[7]), tournament = xs(turnierdi);
    const int startWidth = form.ElementRecord(turnierdi, i_nt_starten).width;
    doEnglishConversions(form);
    for (const auto& [d, before, dx] : {std::tuple{neuesspieldi[7], single, 8}, std::tuple{turnierdi, tournament, 15}})
        for (int e = 1; e <= form.DialogRecord(d).count; ++e) {
            const bool label = e >= 3 && form.ElementRecord(d, e).kind == ekLabel;
            const int moved = e == i_nt_starten && d == turnierdi ? -12 : label ? dx : 0;
            EXPECT_EQ(form.ElementRecord(d, e).x, before[e - 1] + moved) << d << "/" << e;
        }
    EXPECT_EQ(form.ElementRecord(turnierdi, i_nt_starten).width, startWidth + 26);
}

} // namespace
