// The network set-up as the player meets it, in the running game form with the shipped dialog
// states: the network menu's clicks host a table, clients of this process join it over
// loopback and the seat rows follow them; chat lines are cut and kept; the start button, the
// lobby class's locks and fewer seats; the join dialog's failures and the LAN search on a
// manual clock. Every click goes through the framework's click path.
#include "frame_shot.h"
#include "game_folder.h"
#include "game_form.h"
#include "pointer_input.h"
#include "tests/net/net_machine.h"
#include "tools/relay_game_double.h"

#include "app/field_prompts.h"
#include "app/game_dialogs.h"
#include "app/menu_dialogs.h"
#include "app/net_clicks.h"
#include "app/net_dialogs.h"
#include "app/net_setup.h"
#include "app/trace_panel.h"
#include "engine/services/net_services.h"
#include "engine/texts/dialog_ids.h"
#include "net/net_messages.h"
#include "net/net_ui.h"
#include "net/net_wiring.h"
#include "net/netz_builders.h"
#include "net/table_strings.h"
#include "platform/files.h"
#include "platform/image_bmp.h"
#include "platform/picture.h"
#include "platform/ticks.h"
#include "tests/net/free_port.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

TEST(ChatLines, ALineWiderThan28IsCutOnceAtTheLastBlankOrTheExceedingCharacter) {
    const auto unit = [](std::string_view s) { return static_cast<float>(s.size()); }; // one unit a character
    struct TCase {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::string a28(28, 'a');
    const std::vector<TCase> cases = {
        {"Hallo", {"Hallo"}},
        {a28, {a28}},
        {a28 + "bc", {a28, "bc"}},                                                         // no blank: nothing lost
        {"Hallo Welt, wie geht es dir heute?", {"Hallo Welt, wie geht es dir", "heute?"}}, // the blank goes
        {a28 + " x", {a28, "x"}},                                                          // the blank exceeds
        {"ab " + std::string(60, 'z'), {"ab", std::string(60, 'z')}}, // the rest is never cut again
    };
    for (const TCase& c : cases) EXPECT_EQ(splitChatLine(c.text, unit), c.lines) << c.text;
}

// The game form running a script: one step per frame, each until it answers true. Machines of
// this process (plain sessions) get their socket messages through the form's loop.
class NetSetup : public ::testing::Test {
protected:
    GameFolder folder;
    FreshEngine engine;
    Tglapp form;
    std::vector<TNetz*> peers;
    std::vector<std::function<bool()>> steps;
    std::size_t next = 0;
    bool stepsInNested = false;        // the script goes on in nested frames too (a hand-start wait)
    std::vector<std::string> boxTexts; // the message boxes shown, as "title: text"
    const std::function<int()> lobbyServerClass = netUi.lobbyServerClass; // put back after the test

    void SetUp() override {
        plat::useManualClock(1000);
        setenv("KESTROVA_NET_PORT", freeLoopbackPort().c_str(), 1);
        ASSERT_TRUE(folder.shipDialogStates());
    }
    void TearDown() override {
        plat::useRealClock();
        unsetenv("KESTROVA_NET_PORT");
        netUi.lobbyServerClass = lobbyServerClass;
    }
    void play(int frameLimit = 4000) {
        // The close question of a network game is answered Yes.
        form.boxanswer = [this](int, int kind, const std::string& title, const std::string& text) {
            boxTexts.push_back(title + ": " + text);
            return kind == 4 ? 6 : 1;
        };
        TGameRun run;
        run.frameLimit = frameLimit;
        run.atStartup = [&] {
            const auto game = form.onGameMessage;
            form.onGameMessage = [this, game](const plat::Message& m) {
                game(m);
                for (TNetz* p : peers) p->HandleSocketMessage(m);
            };
        };
        const auto step = [&] {
            if (next == steps.size()) return false;
            if (steps[next]()) ++next;
            return true;
        };
        // The waits of a LAN search run nested frames: the clock goes on in them too. A script
        // that ends in a wait ends the form, which ends the wait.
        run.inNested = [&] {
            plat::advanceManualClock(kFrameMs);
            if (stepsInNested && !step()) form.closeit();
        };
        run.inFrame = [&] {
            plat::advanceManualClock(kFrameMs);
            plat::waitMessage(1);
            return step();
        };
        runGameForm(form, run);
        for (TNetz* p : peers) {
            p->CloseClient();
            p->CloseHost();
        }
        EXPECT_EQ(next, steps.size()) << "the script stopped at step " << next;
    }
    // A click through the framework's click path, read when the step runs (ids are set at start-up).
    void click(const std::int32_t& d, const std::int32_t& e) {
        steps.push_back([this, &d, &e] {
            form.CreateClickEvent(d, e);
            return true;
        });
    }
    void clickAt(const std::int32_t& d, std::function<int()> e) {
        steps.push_back([this, &d, e] {
            form.CreateClickEvent(d, e());
            return true;
        });
    }
    void until(std::function<bool()> done) { steps.push_back(std::move(done)); }
    void then(std::function<void()> f) {
        steps.push_back([f] {
            f();
            return true;
        });
    }
    // The way of a player who hosts: the start menu, network game, "Einleiten", "OK".
    void typeChat(const std::string& line);
    void key(int vk);
    void startWith(Machine& anna);
    void startTableWith(Machine& anna);
    void hostATable() {
        click(startmenuedi, i_sm_starten);
        clickAt(spielstartendi, [] { return i_ss_einzelspiel + 2; });
        click(netzmenuedi, i_nm_einleiten);
        click(einleitendi, i_el_ok);
        until([] { return netz && netz->isHost && netz->phase == 1; });
    }
    // The way of a player who joins: "Teilnehmen", the host typed, "Verbinden".
    void joinAt(const std::string& hostText) {
        click(startmenuedi, i_sm_starten);
        clickAt(spielstartendi, [] { return i_ss_einzelspiel + 2; });
        click(netzmenuedi, i_nm_teilnehmen);
        then([this, hostText] { form.SetCaption(teilnehmendi, i_te_host, hostText); });
        click(teilnehmendi, i_te_verbinden);
    }
    std::string row(int i) {
        return form.ElementRecord(netzlobbydi, i_nl_name[i]).visible ? form.GetCaption(netzlobbydi, i_nl_name[i]) : "";
    }
    bool shown(int e) { return form.ElementRecord(netzlobbydi, e).visible != 0; }
    bool enabled(int e) { return form.ElementRecord(netzlobbydi, e).enabled != 0; }
    int position(int e) {
        int i = 0;
        form.ReadTopIndex(netzlobbydi, e, i);
        return i;
    }
    std::string joinInfo() { return form.GetCaption(teilnehmendi, i_te_info); }
    bool joinFieldsEnabled() {
        return form.ElementRecord(teilnehmendi, i_te_host).enabled &&
               form.ElementRecord(teilnehmendi, i_te_verbinden).enabled &&
               form.ElementRecord(teilnehmendi, i_te_host - 1).enabled;
    }
};

TEST_F(NetSetup, TheRowsFollowTheSeatsAndStartWaitsForEveryoneReady) {
    Machine anna("Anna"), bert("Bert");
    peers = {anna.netz.get(), bert.netz.get()};
    std::string name;
    hostATable();
    then([&] { name = netz->seats[1].name; });
    for (Machine* m : {&anna, &bert}) {
        then([m] { ASSERT_TRUE(m->netz->c_create("127.0.0.1")); });
        until([m] { return m->heard(1); });
        then([m] { m->netz->SendPlayerInfo(1); });
        until([this, m] { return row(m->netz->ownSeat).find(m->netz->ownName) != std::string::npos; });
    }
    // Seat 4 a computer, by a click on its kind choice's text cell.
    clickAt(netzlobbydi, [] { return i_nl_platz[4] + 1; });
    then([&] {
        EXPECT_EQ(row(1), "Host: " + name + " \x7f");
        EXPECT_EQ(row(2), "Client: Anna \x7f");
        EXPECT_EQ(row(3), "Client: Bert \x7f");
        EXPECT_EQ(netz->seats[4].state, SeatComputer);
        EXPECT_EQ(row(4), "");
        EXPECT_TRUE(shown(i_nl_platz[4]) && shown(i_nl_staerke[4])) << "a computer shows its kind and skill";
        EXPECT_TRUE(shown(i_nl_platz[5]) && !shown(i_nl_staerke[5])) << "a free seat only its kind";
        EXPECT_FALSE(shown(i_nl_platz[1]) || shown(i_nl_entfernen[1])) << "the own row: no choices, no removal";
        EXPECT_TRUE(shown(i_nl_entfernen[2]) && shown(i_nl_entfernen[3]));
        EXPECT_FALSE(shown(i_nl_entfernen[4]));
        EXPECT_TRUE(shown(i_nl_start));
        EXPECT_FALSE(enabled(i_nl_start)) << "nobody is ready";
    });
    click(netzlobbydi, i_nl_bereit);
    then([&] {
        anna.netz->ownReady = true;
        anna.netz->SendPlayerInfo(1);
    });
    until([&] { return row(2) == "Client: Anna ~"; });
    then([&] {
        EXPECT_EQ(row(1), "Host: " + name + " ~");
        EXPECT_FALSE(enabled(i_nl_start)) << "Bert is not ready";
        bert.netz->ownReady = true;
        bert.netz->SendPlayerInfo(1);
    });
    until([&] { return enabled(i_nl_start); });
    // Fewer seats: a client beyond them is removed and its seat closed.
    then([&] { setChoice(form, netzlobbydi, i_nl_maxspieler, 1); });
    click(netzlobbydi, i_nl_maxspieler);
    until([&] { return bert.seen.kicks == 1; });
    then([&] {
        EXPECT_EQ(netz->seats[3].state, SeatClosed);
        EXPECT_EQ(row(3), "");
        EXPECT_FALSE(shown(i_nl_platz[3])) << "a closed seat shows nothing";
        EXPECT_EQ(anna.seen.kicks, 0);
    });
    // The removal icon of Anna's row.
    clickAt(netzlobbydi, [] { return i_nl_entfernen[2]; });
    until([&] { return anna.seen.kicks == 1; });
    play();
}

// Start asks for two seats taken besides everyone ready: the host alone may not start, the host
// beside a computer may.
TEST_F(NetSetup, StartWaitsForASecondSeat) {
    hostATable();
    click(netzlobbydi, i_nl_bereit);
    then([&] {
        EXPECT_TRUE(shown(i_nl_start));
        EXPECT_FALSE(enabled(i_nl_start)) << "the host alone";
    });
    clickAt(netzlobbydi, [] { return i_nl_platz[2] + 1; });
    then([&] { EXPECT_TRUE(enabled(i_nl_start)) << "the host and a computer"; });
    play();
}

// A name of the longest kind is cut short in its row, which stays clear of the rules column beside
// it (a glyph unit spans 12 design units at 4:3); a short name shows whole.
TEST_F(NetSetup, ALongNameIsCutShortInItsRow) {
    Machine anna("Annemarie Hohenstein"), bert("Bert");
    peers = {anna.netz.get(), bert.netz.get()};
    hostATable();
    for (Machine* m : {&anna, &bert}) {
        then([m] { ASSERT_TRUE(m->netz->c_create("127.0.0.1")); });
        until([m] { return m->heard(1); });
        then([m] { m->netz->SendPlayerInfo(1); });
        until([this, m] { return row(m->netz->ownSeat).find(m->netz->ownName.substr(0, 4)) != std::string::npos; });
    }
    then([&] {
        ASSERT_FLOAT_EQ(form.appoptions.aspect, 4.0f / 3.0f);
        const int rulesColumn = form.ElementRecord(netzlobbydi, i_nl_einsatz - 1).x;
        for (int i = 1; i <= 3; ++i)
            EXPECT_LT(form.ElementRecord(netzlobbydi, i_nl_name[i]).x + form.charwidth(row(i)) * 12, rulesColumn)
                << row(i);
        EXPECT_TRUE(row(2).starts_with("Client: Anne") && row(2).ends_with(".. \x7f")) << row(2);
        EXPECT_EQ(row(3), "Client: Bert \x7f");
    });
    play();
}

TEST_F(NetSetup, TheStrictestLobbyClassFixesTheSevenRules) {
    Machine anna("Anna");
    peers = {anna.netz.get()};
    int rulesHeard = 0;
    hostATable();
    then([&] { ASSERT_TRUE(anna.netz->c_create("127.0.0.1")); });
    until([&] { return anna.heard(1); });
    for (int k = 0; k < 10; ++k) until([] { return true; }); // the records of the join have arrived
    then([&] {
        rulesHeard = anna.seen.rules;
        setChoice(form, netzlobbydi, i_nl_variante, 3);
        setChoice(form, netzlobbydi, i_nl_zeit, 1);
        setChoice(form, netzlobbydi, i_nl_maxspieler, 7);
        netUi.lobbyServerClass = [] { return 3; };
        refreshSeatDialog(form, false, false);
        const std::pair<std::int32_t, int> fixed[] = {{i_nl_variante, 2}, {i_nl_zeit, 4},    {i_nl_einsatz, 1},
                                                      {i_nl_blinds, 1},   {i_nl_steigen, 3}, {i_nl_maxspieler, 5},
                                                      {i_nl_waehrung, 2}};
        for (const auto& [e, p] : fixed) {
            EXPECT_EQ(position(e), p) << e;
            for (int k = e; k <= e + 3; ++k) EXPECT_FALSE(enabled(k)) << k;
        }
        EXPECT_EQ(form.GetCaption(netzlobbydi, i_nl_zeit), "30 Sek. pro Zug");
        EXPECT_TRUE(enabled(i_nl_platz[2])) << "the seats stay the host's";
        netUi.lobbyServerClass = [] { return 1; };
        refreshSeatDialog(form, false, false);
        EXPECT_FALSE(enabled(i_nl_variante));
        EXPECT_TRUE(enabled(i_nl_zeit)) << "class 1 locks the limit kind only";
    });
    // The moved choices count as the host's clicks: the table hears the new rules.
    until([&] { return anna.seen.rules > rulesHeard; });
    play();
}

TEST_F(NetSetup, ChatLinesAreCutShownAtTheEndAndSavedSafely) {
    hostATable();
    then([&] { form.SetCaption(netzlobbydi, i_nl_nachricht, "Hallo <alle> | wer spielt heute mit am Tisch?"); });
    click(netzlobbydi, i_nl_senden);
    then([&] {
        const TTLMElement& chat = form.ElementRecord(netzlobbydi, i_nl_chat);
        ASSERT_EQ(chat.rows, 2) << "the host's own line at once, cut in two";
        EXPECT_EQ(form.GetCaption(netzlobbydi, i_nl_nachricht), "");
        for (int n = 0; n < 250; ++n) addChatLine(form, "Zeile " + std::to_string(n));
        EXPECT_EQ(chat.rows, 200) << "a full list lets its oldest lines go";
        EXPECT_EQ(form.GetLine(netzlobbydi, i_nl_chat, 200), "Zeile 249");
        EXPECT_EQ(chat.TopIndex, chat.rows - chat.span) << "the last line is shown";
        EXPECT_FALSE(form.DialogRecord(form.diInfoBox).visible) << "no overflow box";
        addChatLine(form, "a<b|c");
        form.SaveToFile(netzlobbydi, "data\\settings\\di_38.dco");
        form.LoadFromFile(netzlobbydi, "data\\settings\\di_38.dco", 0);
        EXPECT_EQ(form.GetLine(netzlobbydi, i_nl_chat, 200), "a(b/c");
        EXPECT_EQ(position(i_nl_maxspieler), 5) << "the state after the lines still reads";
        EXPECT_EQ(plat::readFile("errors.txt").value_or(""), "");
    });
    play();
}

TEST_F(NetSetup, JoinFailuresStandInTheJoinDialogAndFreeItsFields) {
    Machine full("Hans"), running("Rita");
    peers = {full.netz.get(), running.netz.get()};
    // Each failure's text stands; a closed connection's message 102 that follows leaves it.
    const auto failsWith = [&](const char* fragment) {
        until([this, fragment] { return joinInfo() == form.frag(fragment); });
        for (int k = 0; k < 10; ++k) until([] { return true; });
        then([this, fragment] {
            showNetMessageToPlayer(102, false);
            EXPECT_EQ(joinInfo(), form.frag(fragment));
            EXPECT_TRUE(joinFieldsEnabled());
            EXPECT_TRUE(joinErrorShown);
            EXPECT_FALSE(form.DialogRecord(netzlobbydi).visible);
            EXPECT_FALSE(netz->isClient);
        });
    };
    joinAt("127.0.0.1"); // no host at the port
    failsWith("f_101");
    then([&] {
        ASSERT_TRUE(full.netz->h_create(1));
        for (int s = 2; s <= 8; ++s) full.netz->seats[s].state = SeatComputer;
    });
    then([&] {
        form.CreateClickEvent(teilnehmendi, i_te_verbinden);
        EXPECT_FALSE(joinFieldsEnabled()) << "busy while connecting";
        EXPECT_EQ(joinInfo(), form.frag("f_verbindunghs") + "127.0.0.1..");
    });
    failsWith("f_2");
    then([&] {
        full.netz->CloseHost();
        ASSERT_TRUE(running.netz->h_create(1));
        running.netz->phase = 2;
    });
    click(teilnehmendi, i_te_verbinden);
    failsWith("f_4");
    play();
}

// The LAN list names a silent address, a name that cannot be reached and an empty line; this
// machine, added by the search, runs a table in set-up.
TEST_F(NetSetup, ALanSearchListsTheTableThatAnswersAndJoinsItOnce) {
    ASSERT_TRUE(plat::writeFileSafely("data/settings/lanhosts.txt", "192.0.2.1\n\nno-such-host.invalid\n"));
    TNetzCallbacks cb;
    cb.rulesString = [] { return buildRulesString(stammtischRules()); };
    TNetz table(cb);
    table.ownName = "Tina";
    peers = {&table};
    then([&] { ASSERT_TRUE(table.h_create(1)); });
    joinAt("");
    until([&] { return form.DialogRecord(netzspieledi).visible; });
    then([&] {
        EXPECT_EQ(form.ElementRecord(netzspieledi, i_nw_liste).rows, 1);
        EXPECT_EQ(lanAddresses, std::vector<std::string>{plat::ownHostName()});
    });
    click(netzspieledi, i_nw_teilnehmen);
    then([&] { EXPECT_EQ(joinInfo(), form.frag("f_verbindunghs") + plat::ownHostName() + ".."); });
    until([&] { return netz->ownSeat == 2; });
    then([&] {
        EXPECT_EQ(form.GetCaption(teilnehmendi, i_te_host), "") << "a host from the list is used once";
        netz->leaving = true;
        netz->CloseClient();
        table.CloseHost();
    });
    // Nobody answers: message 103.
    click(teilnehmendi, i_te_verbinden);
    until([&] { return joinInfo() == form.frag("f_103"); });
    then([&] { EXPECT_TRUE(joinFieldsEnabled()); });
    play();
}

TEST_F(NetSetup, TheCountdownRunsOnBothAndAbbruchCancelsItThenLeaves) {
    Machine anna("Anna");
    peers = {anna.netz.get()};
    startWith(anna);
    until([&] { return startCountdownShown(); });
    then([&] {
        EXPECT_NE(form.GetCaption(netzlobbydi, i_nl_info).find(form.frag("f_gamestarts")), std::string::npos);
        EXPECT_FALSE(shown(i_nl_start));
        EXPECT_FALSE(enabled(i_nl_bereit)) << "the ready box is locked during the countdown";
        EXPECT_FALSE(shown(i_nl_entfernen[2]));
    });
    until([&] { return anna.heard(5); }); // the client's countdown of 3000 ms
    click(netzlobbydi, i_nl_abbruch);
    until([&] { return !startCountdownShown(); });
    then([&] {
        EXPECT_TRUE(netz->isHost) << "the first Abbruch only cancels";
        EXPECT_TRUE(shown(i_nl_start));
        EXPECT_EQ(std::count(anna.seen.events.begin(), anna.seen.events.end(), 5), 2) << "start and cancel";
    });
    click(netzlobbydi, i_nl_abbruch);
    until([&] { return !anna.netz->isClient; });
    then([&] {
        EXPECT_FALSE(netz->isHost);
        EXPECT_FALSE(form.DialogRecord(netzlobbydi).visible);
    });
    play();
}

// The chat panel's line typed and sent.
void NetSetup::typeChat(const std::string& line) {
    then([this, line] {
        form.CallDialog(chatpaneldi);
        openChatInput(form);
        form.SetCaption(chatpaneldi, i_ch_eingabe, line);
    });
    click(chatpaneldi, i_ch_senden);
}

TEST_F(NetSetup, ChatCommandsActOnlyWhenTypedHere) {
    Machine anna("Anna");
    peers = {anna.netz.get()};
    hostATable();
    then([&] { ASSERT_TRUE(anna.netz->c_create("127.0.0.1")); });
    until([&] { return anna.heard(1); });
    const auto traceShown = [this] { return form.DialogRecord(tracepaneldi).visible != 0; };
    // Received, a command is a chat line like any other.
    then([&] {
        anna.netz->SendPlayerInfo(1);
        anna.netz->SendChat("prot");
    });
    until([&] {
        return form.GetLine(netzlobbydi, i_nl_chat, form.ElementRecord(netzlobbydi, i_nl_chat).rows) == "Anna: prot";
    });
    then([&] { EXPECT_FALSE(traceShown()); });
    typeChat("Prot"); // not the exact text
    then([&] { EXPECT_FALSE(traceShown()); });
    // Typed here: the trace panel shows, and the line still goes to the table.
    typeChat("prot");
    until([&] {
        return std::count_if(anna.seen.chat.begin(), anna.seen.chat.end(),
                             [](const std::string& l) { return l.ends_with(": prot") && !l.starts_with("Anna"); }) == 1;
    });
    then([&] {
        EXPECT_TRUE(traceShown());
        EXPECT_FALSE(form.DialogRecord(chatpaneldi).visible);
        EXPECT_EQ(form.GetCaption(chatpaneldi, i_ch_eingabe), "");
    });
    play();
}

// The message field shows its prompt until the player presses it: a line typed after the press
// is sent as typed, and "Senden" on the untouched prompt sends nothing.
TEST_F(NetSetup, TheMessageFieldsPromptIsNeverSent) {
    hostATable();
    const auto chatRows = [this] { return form.ElementRecord(netzlobbydi, i_nl_chat).rows; };
    then([&] {
        EXPECT_EQ(form.GetCaption(netzlobbydi, i_nl_nachricht), kChatPrompt);
        cursorOver(form, netzlobbydi, i_nl_nachricht);
    });
    until([&] { return form.ElementRecord(netzlobbydi, i_nl_nachricht).mousestate == 1; });
    then([] { postInput(plat::MessageKind::MouseDown); });
    then([] { postInput(plat::MessageKind::MouseUp); });
    for (const char c : std::string("HALLO")) key(c);
    key(13);
    until([&] { return chatRows() == 1; });
    then([&] {
        const std::string line = form.GetLine(netzlobbydi, i_nl_chat, 1);
        EXPECT_TRUE(line.ends_with(": hallo")) << line;
        form.SetCaption(netzlobbydi, i_nl_nachricht, kChatPrompt); // as a saved state brings it back
    });
    click(netzlobbydi, i_nl_senden);
    then([&] { EXPECT_EQ(chatRows(), 1) << form.GetLine(netzlobbydi, i_nl_chat, 2); });
    play();
}

// "error" typed on a client: its connection ends as by an ordinary connection error in set-up.
TEST_F(NetSetup, ErrorTypedOnAClientEndsItsConnection) {
    Machine hans("Hans");
    peers = {hans.netz.get()};
    then([&] { ASSERT_TRUE(hans.netz->h_create(1)); });
    joinAt("127.0.0.1");
    until([&] { return netz->ownSeat == 2 && form.DialogRecord(netzlobbydi).visible; });
    typeChat("error");
    until([&] { return joinInfo() == form.frag("f_101"); });
    then([&] {
        EXPECT_FALSE(netz->isClient);
        EXPECT_FALSE(form.DialogRecord(netzlobbydi).visible);
        EXPECT_TRUE(joinFieldsEnabled());
    });
    play();
}

// A key typed at the running table as a message of the form's own queue.
void NetSetup::key(int vk) {
    then([vk] {
        plat::Message m;
        m.kind = plat::MessageKind::KeyDown;
        m.key = vk;
        plat::postMessage(m);
    });
}

// The form hosts, Anna joins, both are ready and the form clicks Start.
void NetSetup::startWith(Machine& anna) {
    hostATable();
    then([&] { ASSERT_TRUE(anna.netz->c_create("127.0.0.1")); });
    until([&] { return anna.heard(1); });
    click(netzlobbydi, i_nl_bereit);
    then([&] {
        anna.netz->ownReady = true;
        anna.netz->SendPlayerInfo(1);
    });
    until([&] { return enabled(i_nl_start); });
    click(netzlobbydi, i_nl_start);
}

// startWith, and the table runs (its first hand-start wait runs nested frames, where the script
// goes on).
void NetSetup::startTableWith(Machine& anna) {
    stepsInNested = true;
    startWith(anna);
    until([&] { return spielstatus == 1 && netz->phase == 2; });
}

// At a running table a typing key opens the chat panel with its line taking the keys, the key
// itself its first letter; Enter sends the line as this seat's speech bubble and hides the panel.
TEST_F(NetSetup, AtARunningTableATypingKeyOpensTheChatAndEnterSendsItsLine) {
    Machine anna("Anna");
    peers = {anna.netz.get()};
    startTableWith(anna);
    then([&] { EXPECT_FALSE(form.DialogRecord(chatpaneldi).visible); });
    key('G');
    then([&] {
        EXPECT_TRUE(form.DialogRecord(chatpaneldi).visible);
        EXPECT_TRUE(form.kcon);
        EXPECT_EQ(form.kcDIndex, chatpaneldi);
        EXPECT_EQ(form.kcEIndex, i_ch_eingabe);
        EXPECT_EQ(form.GetCaption(chatpaneldi, i_ch_eingabe), "g");
    });
    for (const char c : std::string("UT GESPIELT")) key(c);
    then([&] { EXPECT_EQ(form.GetCaption(chatpaneldi, i_ch_eingabe), "gut gespielt"); });
    key(13);
    until([&] { return std::count(anna.seen.chat.begin(), anna.seen.chat.end(), "1>gut gespielt") == 1; });
    then([&] {
        EXPECT_FALSE(form.DialogRecord(chatpaneldi).visible);
        EXPECT_EQ(form.GetCaption(chatpaneldi, i_ch_eingabe), "");
    });
    play();
}

struct KickCase {
    const char* name;
    bool relay, leave;
    bool leaves; // to the start menu, the connection closed
};

class KickedAtARunningTable : public NetSetup, public ::testing::WithParamInterface<KickCase> {};

// Outside relay mode a kick at a running table is only told (the host kicks only in set-up); a
// relay server's kick shows its text, and with its leave flag this machine closes its connection
// and goes to the start menu without the leave question.
TEST_P(KickedAtARunningTable, ShowsTheKickAndLeavesWhenTheRelayServerSaysSo) {
    const KickCase& c = GetParam();
    Machine hans("Hans");
    peers = {hans.netz.get()};
    stepsInNested = true;
    then([&] { ASSERT_TRUE(hans.netz->h_create(1)); });
    joinAt("127.0.0.1");
    until([&] { return netz->ownSeat == 2 && form.DialogRecord(netzlobbydi).visible; });
    then([&] { hans.netz->SendGameStart(0); });
    until([&] { return spielstatus == 1 && netz->phase == 2; });
    const std::string text = "Vom Server entfernt";
    then([&] {
        netServices.isRelayMode = [&c] { return c.relay; };
        boxTexts.clear();
        TNetzMsg kick = buildKick(hans.netz->sender(), 2);
        kick.text = text;
        msgByte(kick, 17) = c.leave ? 1 : 0;
        hans.netz->send_msg(kick, hans.netz->seats[2].socket);
    });
    until([&] { return boxTexts.size() == (c.relay ? 2u : 1u); });
    then([&] {
        const std::string title = netGameTitle() + ": ";
        std::vector<std::string> expected = {title + form.frag("f_7")};
        if (c.relay) expected.insert(expected.begin(), title + text);
        EXPECT_EQ(boxTexts, expected) << "no leave question";
        EXPECT_EQ(netz->isClient, !c.leaves);
        EXPECT_EQ(spielstatus, c.leaves ? 0 : 1);
        EXPECT_EQ(form.active == startmenuedi, c.leaves);
    });
    play();
}

INSTANTIATE_TEST_SUITE_P(Kicks, KickedAtARunningTable,
                         ::testing::Values(KickCase{"Lan", false, true, false},
                                           KickCase{"RelayTold", true, false, false},
                                           KickCase{"RelayLeave", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr std::int32_t kRelayGame = 7, kRelayRoom = 3;

// A relay game's set-up: the relay server's stand-in in this process, and the game and the other
// players its clients, as the relay lobby's join makes them (the game's and the room's ids).
class RelaySetup : public NetSetup {
protected:
    RelayGameDouble relay{kRelayGame, kRelayRoom};
    void SetUp() override {
        NetSetup::SetUp();
        netServices.isRelayMode = [] { return true; };
        ASSERT_TRUE(relay.open());
        peers.push_back(&relay.session);
    }
    static void relayPlayer(Machine&, TNetzCallbacks& cb) {
        cb.relayMode = [] { return true; };
    }
    static bool joinRelay(TNetz& n, std::int32_t game) {
        n.relayGameId = game;
        n.relayRoomId = kRelayRoom;
        return n.c_create("127.0.0.1");
    }
    void gameJoins(std::int32_t game) {
        then([game] { ASSERT_TRUE(joinRelay(*netz, game)); });
        until([this] { return netz->ownSeat != 0 && form.DialogRecord(netzlobbydi).visible; });
    }
    void playerJoins(Machine& m, std::int32_t game) {
        peers.push_back(m.netz.get());
        then([&m, game] { ASSERT_TRUE(joinRelay(*m.netz, game)); });
        until([&m] { return m.heard(1); });
        then([&m] { m.netz->SendPlayerInfo(1); });
    }
    // The kicked player leaves, as its set-up's Abbruch does.
    void leaves(Machine& m) {
        then([&m] {
            m.netz->leaving = true;
            m.netz->CloseClient();
        });
    }
};

// The game leads the relay game and removes a player by the row's removal icon and one by fewer
// seats: each kick reaches that player alone through the relay server, and its leaving frees the
// seat in the game's rows as the relay server tells it.
TEST_F(RelaySetup, TheLeaderRemovesPlayersThroughTheRelayServer) {
    Machine bert("Bert", relayPlayer), cleo("Cleo", relayPlayer);
    gameJoins(-1);
    playerJoins(bert, kRelayGame);
    playerJoins(cleo, kRelayGame);
    until([&] { return row(2) == "Bert \x7f" && row(3) == "Cleo \x7f"; });
    then([&] {
        EXPECT_EQ(netz->ownSeat, 1);
        EXPECT_TRUE(netz->IsChef() && netz->isClient);
        EXPECT_TRUE(shown(i_nl_entfernen[2]) && shown(i_nl_entfernen[3]));
    });
    clickAt(netzlobbydi, [] { return i_nl_entfernen[2]; });
    until([&] { return bert.seen.kicks == 1; });
    then([&] {
        EXPECT_EQ(bert.seen.messages, std::vector<int>{7});
        EXPECT_EQ(cleo.seen.kicks, 0);
        EXPECT_FALSE(shown(i_nl_entfernen[2]));
    });
    leaves(bert);
    until([&] { return netz->seats[2].state == SeatFree && row(2).empty(); });
    then([&] { setChoice(form, netzlobbydi, i_nl_maxspieler, 1); });
    click(netzlobbydi, i_nl_maxspieler);
    until([&] { return cleo.seen.kicks > 0; });
    leaves(cleo);
    until([&] { return relay.seated() == 1; });
    for (int k = 0; k < 10; ++k) until([] { return true; }); // the relay server's rules have arrived
    then([&] {
        EXPECT_EQ(netz->seats[3].state, SeatClosed) << "a seat beyond the player count stays closed";
        EXPECT_EQ(row(3), "");
        EXPECT_TRUE(netz->isClient) << "the leader sits on";
        EXPECT_TRUE(boxTexts.empty());
    });
    play();
}

// The relay server goes in the set-up: the game says that the connection was lost (the set-up's
// end does not make it a failed join) and counts the other player lost.
TEST_F(RelaySetup, ALostRelayServerIsToldInTheSetUp) {
    Machine bert("Bert", relayPlayer);
    gameJoins(-1);
    playerJoins(bert, kRelayGame);
    until([&] { return row(2) == "Bert \x7f"; });
    then([&] { relay.session.CloseHost(); });
    until([&] { return !netz->isClient; });
    then([&] {
        EXPECT_EQ(boxTexts, std::vector<std::string>{netGameTitle() + ": " + form.frag("f_1s")});
        EXPECT_FALSE(form.DialogRecord(netzlobbydi).visible);
        EXPECT_EQ(netz->seats[2].state, SeatDisconnected);
        EXPECT_EQ(netz->phase, 0);
    });
    play();
}

// The leader's kick reaches the game in its set-up: it leaves the set-up, says so, and the relay
// server frees its seat.
TEST_F(RelaySetup, AKickedPlayerLeavesTheSetUp) {
    Machine anna("Anna", relayPlayer);
    playerJoins(anna, -1);
    gameJoins(kRelayGame);
    then([&] {
        ASSERT_EQ(netz->ownSeat, 2);
        EXPECT_FALSE(netz->IsChef());
        anna.netz->send_msg(buildKick(anna.netz->sender(), 2));
    });
    until([&] { return !netz->isClient && !form.DialogRecord(netzlobbydi).visible; });
    until([&] { return relay.seated() == 1; });
    then([&] {
        EXPECT_EQ(boxTexts, std::vector<std::string>{netGameTitle() + ": " + form.frag("f_7")});
        EXPECT_EQ(relay.session.seats[2].state, SeatFree);
        EXPECT_TRUE(anna.netz->isClient);
    });
    play();
}

// Without a saved state every choice of the network dialogs shows the entry it stands at, the
// voice lists that of the player's default name.
TEST_F(NetSetup, TheChoicesShowTheirEntries) {
    then([&] {
        std::vector<std::pair<int, int>> choices = {{netzlobbydi, i_nl_geschlecht},
                                                    {einleitendi, i_el_geschlecht},
                                                    {netzlobbydi, i_nl_variante},
                                                    {netzlobbydi, i_nl_zeit},
                                                    {netzlobbydi, i_nl_maxspieler}};
        for (int i = 1; i <= 8; ++i)
            choices.insert(choices.end(), {{netzlobbydi, i_nl_platz[i]}, {netzlobbydi, i_nl_staerke[i]}});
        for (const auto& [d, e] : choices) {
            const int at = form.ElementRecord(d, e).TopIndex;
            EXPECT_GE(at, 1) << d << "/" << e;
            EXPECT_EQ(form.GetCaption(d, e), form.GetLine(d, e, at)) << d << "/" << e;
        }
        EXPECT_EQ(form.ElementRecord(einleitendi, i_el_geschlecht).TopIndex,
                  form.ElementRecord(netzlobbydi, i_nl_geschlecht).TopIndex);
    });
    play();
}

// Pictures to look at (with KESTROVA_SHOTS), at 4:3 and at 16:9: the set-up dialog as host with a
// client, a computer and free seats and chat lines, then with its countdown; the join dialog with
// an error; the LAN list; the set-up dialog as a client of another table. They need a real window
// (e2e.net_setup_pictures_in_a_real_window runs them under xvfb-run): the offscreen driver keeps
// its first surface size.
class NetSetupPictures : public NetSetup, public ::testing::WithParamInterface<bool> {};

TEST_P(NetSetupPictures, HostClientCountdownJoinErrorAndLanList) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "offscreen") GTEST_SKIP() << "the pictures need a real window";
    const bool wide = GetParam();
    openWindowAt(form, wide);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(KESTROVA_GAME_DATA) / "bilder"))
        if (entry.is_regular_file())
            std::filesystem::create_symlink(entry.path(), folder.path() / "data" / "bilder" / entry.path().filename());
    // A whole frame drawn once the fades have settled, dialogs included, then read back.
    const auto shot = [this, wide](const std::string& name) {
        for (int k = 0; k < 8; ++k) until([] { return true; });
        then([this, wide, name] {
            form.Mainloop(1);
            const plat::Picture frame = readFrame();
            EXPECT_EQ(frame.width * 9 == frame.height * 16, wide) << name;
            writeShot(frame, name + (wide ? "_169" : "_43"));
        });
    };
    // Hans's table, which this machine joins at the end: its rules name his seats' kinds.
    TNetzCallbacks cb;
    TNetz* hans = nullptr;
    cb.rulesString = [&hans] {
        TTableRules r = stammtischRules();
        for (int i = 1; i <= 8; ++i) r.seats[i - 1].kind = rulesSeatKind(hans->seats[i].state);
        return buildRulesString(r);
    };
    cb.addChatLine = [](const std::string&) {};
    TNetz table(cb);
    hans = &table;
    table.ownName = "Hans";
    Machine anna("Annemarie Hohenstein"); // a name of the longest kind, 20 characters
    peers = {anna.netz.get(), &table};
    hostATable();
    then([&] { ASSERT_TRUE(anna.netz->c_create("127.0.0.1")); });
    until([&] { return anna.heard(1); });
    then([&] {
        anna.netz->ownReady = true;
        anna.netz->SendPlayerInfo(1);
        anna.netz->SendChat("Hallo zusammen, ich bin bereit zum Spielen!");
    });
    clickAt(netzlobbydi, [] { return i_nl_platz[3] + 1; });
    until([&] { return form.ElementRecord(netzlobbydi, i_nl_chat).rows >= 2; });
    shot("net_setup_host");
    click(netzlobbydi, i_nl_bereit);
    until([&] { return enabled(i_nl_start); });
    click(netzlobbydi, i_nl_start);
    until([&] { return startCountdownShown(); });
    shot("net_setup_countdown");
    click(netzlobbydi, i_nl_abbruch);
    then([&] { anna.netz->CloseClient(); }); // she would host the table in our place
    click(netzlobbydi, i_nl_abbruch);
    joinAt("127.0.0.1");
    until([&] { return joinInfo() == form.frag("f_101"); });
    shot("net_join_error");
    then([&] {
        const int caller = form.createin;
        form.SetCreateIn(netzspieledi);
        form.AddString(i_nw_liste, "Hans' Pokerrunde 123 (3/6 Spieler, Pot Limit, 30 Sek. pro Zug)", 0);
        form.AddString(i_nw_liste, "Die grosse Freitag.. (2/8 Spieler, No Limit, Keine Begrenzung)", 0);
        form.SetCreateIn(caller);
        form.SetSelIndex(netzspieledi, i_nw_liste, 1);
        form.CallDialog(netzspieledi);
    });
    shot("net_lan_list");
    click(netzspieledi, i_nw_abbruch);
    // A client at Hans's table, his chat line in its list.
    then([&] {
        ASSERT_TRUE(table.h_create(1));
        table.seats[3].state = SeatComputer;
        table.seats[7].state = table.seats[8].state = SeatClosed; // his table seats six
    });
    click(teilnehmendi, i_te_verbinden);
    until([&] { return netz->ownSeat == 2 && form.DialogRecord(netzlobbydi).visible; });
    then([&] { table.SendChat("Willkommen am Tisch, gleich geht es los."); });
    until([&] { return form.ElementRecord(netzlobbydi, i_nl_chat).rows >= 2; });
    shot("net_setup_client");
    play();
}

INSTANTIATE_TEST_SUITE_P(, NetSetupPictures, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& aspect) {
    return aspect.param ? "Wide" : "Standard";
});

} // namespace
