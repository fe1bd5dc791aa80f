// A network table set up through clicks by two real game processes on one machine (loopback),
// each in its own data folder: the host opens it by "Einleiten" and the hosting dialog's OK, the
// client by "Teilnehmen", the address typed and "Verbinden", then names itself in the set-up
// dialog. The host removes the client by its row's removal icon, the client joins again; the
// host gives seat 3 to a computer and both show the rows of host, client, computer and free
// seat; a chat line from each side reaches the other; both tick ready, the host starts, the
// countdown runs on both, the host's "Abbruch" cancels it on both, and once started again the
// table opens on both. Every input is posted, or with KESTROVA_E2E_POINTER=x11 goes through the
// real pointer and keyboard, each process on an X server of its own (the client's is
// KESTROVA_E2E_CLIENT_DISPLAY).
#include "net_steps.h"
#include "program_run.h"
#include "script_steps.h"

#include "app/game_dialogs.h"
#include "app/menu_dialogs.h"
#include "app/net_dialogs.h"
#include "app/net_setup.h"
#include "engine/game_object.h"
#include "engine/texts/dialog_ids.h"
#include "net/net_wiring.h"
#include "platform/cp1252.h"
#include "tests/net/free_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace e2e;

constexpr auto kSetupRunLimit = std::chrono::seconds(560); // both processes' whole run, on a loaded machine

// The chat list's line that holds the text, or empty.
std::string chatLine(Tglapp& form, const std::string& text) {
    for (int n = 1; n <= form.ElementRecord(netzlobbydi, i_nl_chat).rows; ++n)
        if (const std::string line = form.GetLine(netzlobbydi, i_nl_chat, n); line.find(text) != std::string::npos)
            return line;
    return "";
}

bool enabled(Tglapp& form, int e) { return form.ElementRecord(netzlobbydi, e).enabled != 0; }
bool shown(Tglapp& form, int e) { return form.ElementRecord(netzlobbydi, e).visible != 0; }

// What the set-up dialog shows for seats 1 to 4: the name, else the kind choice's entry, and the
// skill choice's entry when it is shown.
std::string seatsShown(Tglapp& form) {
    std::string seats;
    for (int i = 1; i <= 4; ++i) {
        std::string seat = setupRow(form, i);
        if (seat.empty() && shown(form, i_nl_platz[i])) seat = form.GetCaption(netzlobbydi, i_nl_platz[i]);
        if (shown(form, i_nl_staerke[i])) seat += " " + form.GetCaption(netzlobbydi, i_nl_staerke[i]);
        seats += (i > 1 ? " | " : "") + seat;
    }
    return seats;
}

// Frames of the game waited through, for the other machine to follow.
TStep pause(int frames) {
    auto left = std::make_shared<int>(frames);
    return [left](Tglapp&, int) { return --*left <= 0; };
}
// The table opened: its first hand in play with the seats' panel shown, after every machine's
// hand-start wait. "Weiter" is clicked on the standings and on a hand's result box meanwhile.
TStep tableOpen() {
    auto clicking = std::make_shared<std::pair<int, int>>(0, 0); // the dialog and element of a click begun
    return [clicking](Tglapp& form, int progress) {
        if (pointer.phase == 0 && isOpen(form, meldungdi)) *clicking = {meldungdi, kResultBoxButton};
        if (pointer.phase == 0 && isOpen(form, spielstanddi)) *clicking = {spielstanddi, kStandingsButton};
        if (clicking->first != 0 && pointer(form, clicking->first, clicking->second)) *clicking = {0, 0};
        if (spielstatus != 1 || netz->phase != 2 || netz->play.inTransfer || gs.spielnr < 1 || gs.phase != 4 ||
            !form.DialogRecord(ipanel.dialog).visible)
            return false;
        say(progress, "table open");
        return true;
    };
}

// The start countdown's text without its seconds, which depend on the moment it is read.
std::string countdownShown(Tglapp& form) {
    const std::string text = form.GetCaption(netzlobbydi, i_nl_info);
    return text.starts_with(form.frag("f_gamestarts")) ? text.substr(text.find_last_of("0123456789") + 1) : text;
}

TStep report(std::function<bool(Tglapp&)> ready, std::function<std::string(Tglapp&)> line) {
    return waitFor(std::move(ready), std::move(line));
}

std::vector<TStep> setupHostSteps() {
    std::vector<TStep> s = toGameType(2);
    s.push_back(click(netzmenuedi, i_nm_einleiten));
    s.push_back(click(einleitendi, i_el_ok));
    s.push_back(report([](Tglapp& form) { return isOpen(form, netzlobbydi) && netz->isHost && netz->phase == 1; },
                       [](Tglapp& form) { return "hosting: " + setupRow(form, 1); }));
    s.push_back(report([](Tglapp& form) { return setupRow(form, 2).starts_with("Client: gast"); },
                       [](Tglapp& form) { return "joined: " + setupRow(form, 2); }));
    s.push_back(
        [](Tglapp& form, int) { return isOpen(form, netzlobbydi) && pointer(form, netzlobbydi, i_nl_entfernen[2]); });
    s.push_back(report([](Tglapp& form) { return setupRow(form, 2).empty(); },
                       [](Tglapp&) { return "removed, seat 2 " + std::to_string(netz->seats[2].state); }));
    s.push_back(report([](Tglapp& form) { return setupRow(form, 2).starts_with("Client: gast"); },
                       [](Tglapp& form) { return "joined again: " + setupRow(form, 2); }));
    // Seat 3 a computer, by a click on its kind choice's text cell.
    s.push_back(
        [](Tglapp& form, int) { return isOpen(form, netzlobbydi) && pointer(form, netzlobbydi, i_nl_platz[3] + 1); });
    s.push_back(report([](Tglapp&) { return netz->seats[3].state == SeatComputer; },
                       [](Tglapp& form) { return "seats: " + seatsShown(form); }));
    append(s, typeInto(netzlobbydi, i_nl_nachricht, "hallo vom host"));
    s.push_back(click(netzlobbydi, i_nl_senden));
    s.push_back(report([](Tglapp& form) { return !chatLine(form, "hallo vom gast").empty(); },
                       [](Tglapp& form) { return "chat: " + chatLine(form, "hallo vom gast"); }));
    s.push_back(report([](Tglapp& form) { return setupRow(form, 2).ends_with(" ~"); },
                       [](Tglapp& form) {
                           return std::string("client ready, start ") +
                                  (enabled(form, i_nl_start) ? "enabled" : "disabled");
                       }));
    s.push_back(click(netzlobbydi, i_nl_bereit));
    s.push_back(report([](Tglapp& form) { return enabled(form, i_nl_start); },
                       [](Tglapp& form) { return "ready: " + setupRow(form, 1) + ", start enabled"; }));
    s.push_back(click(netzlobbydi, i_nl_start));
    s.push_back(
        report([](Tglapp&) { return startCountdownShown(); },
               [](Tglapp& form) { return "countdown: " + countdownShown(form) + ", seats: " + seatsShown(form); }));
    // "Abbruch" once the client shows the countdown too cancels it on both; the table stays open.
    // A while later, Start again.
    s.push_back(pause(20));
    s.push_back(click(netzlobbydi, i_nl_abbruch));
    s.push_back(report([](Tglapp& form) { return !startCountdownShown() && shown(form, i_nl_start); },
                       [](Tglapp&) { return std::string("cancelled, hosting ") + (netz->isHost ? "on" : "off"); }));
    s.push_back(pause(40));
    s.push_back(click(netzlobbydi, i_nl_start));
    s.push_back(report([](Tglapp&) { return startCountdownShown(); },
                       [](Tglapp& form) { return "countdown again: " + countdownShown(form); }));
    s.push_back(tableOpen());
    return s;
}

std::vector<TStep> setupClientSteps() {
    std::vector<TStep> s = toGameType(2);
    s.push_back(click(netzmenuedi, i_nm_teilnehmen));
    append(s, typeInto(teilnehmendi, i_te_host, "127.0.0.1"));
    s.push_back(joinSeat2("seated: "));
    append(s, typeInto(netzlobbydi, i_nl_spielername, "gast"));
    // Removed by the host: its box (closed by the script) and back in the join dialog.
    s.push_back(
        report([](Tglapp& form) { return isOpen(form, teilnehmendi) && !form.DialogRecord(netzlobbydi).visible; },
               [](Tglapp& form) { return "back at joining: " + form.GetCaption(teilnehmendi, i_te_host); }));
    s.push_back(joinSeat2("seated again: "));
    s.push_back(report([](Tglapp& form) { return shown(form, i_nl_staerke[3]); },
                       [](Tglapp& form) { return "seats: " + seatsShown(form); }));
    s.push_back(report([](Tglapp& form) { return !chatLine(form, "hallo vom host").empty(); },
                       [](Tglapp& form) { return "chat: " + chatLine(form, "hallo vom host"); }));
    append(s, typeInto(netzlobbydi, i_nl_nachricht, "hallo vom gast"));
    s.push_back(click(netzlobbydi, i_nl_senden));
    // The own line only once the host has sent it back to the table.
    s.push_back(report([](Tglapp& form) { return !chatLine(form, "hallo vom gast").empty(); },
                       [](Tglapp& form) { return "own chat: " + chatLine(form, "hallo vom gast"); }));
    s.push_back(click(netzlobbydi, i_nl_bereit));
    s.push_back(report([](Tglapp&) { return startCountdownShown(); },
                       [](Tglapp& form) {
                           return "countdown: " + countdownShown(form) + ", seats: " + seatsShown(form) + ", Abbruch " +
                                  (enabled(form, i_nl_abbruch) ? "enabled" : "disabled");
                       }));
    s.push_back(report([](Tglapp& form) { return !startCountdownShown() && isOpen(form, netzlobbydi); },
                       [](Tglapp& form) { return "cancelled, info " + form.GetCaption(netzlobbydi, i_nl_info); }));
    s.push_back(report([](Tglapp&) { return startCountdownShown(); },
                       [](Tglapp& form) { return "countdown again: " + countdownShown(form); }));
    s.push_back(tableOpen());
    return s;
}

// Where a machine of the table stands.
std::string describeSetup(Tglapp& form) {
    if (!netz) return "no session";
    const TNetzPlay& p = netz->play;
    return "session phase " + std::to_string(netz->phase) + ", seat " + std::to_string(netz->ownSeat) + ", game " +
           std::to_string(spielstatus) + ", hand " + std::to_string(gs.spielnr) + " phase " + std::to_string(gs.phase) +
           " step " + std::to_string(gs.schritt) + ", transfer " + std::to_string(p.inTransfer) + " sync " +
           std::to_string(p.ownSync) + ", standings " + std::to_string(form.DialogRecord(spielstanddi).visible) +
           " button " + std::to_string(form.ElementRecord(spielstanddi, kStandingsButton).enabled);
}

TEST(NetSetupByClicks, TwoProcessesSetUpATableRemoveRejoinChatAndStart) {
    ::setenv("KESTROVA_NET_PORT", freeLoopbackPort().c_str(), 1);
    GameCopy hostFolder, clientFolder;
    Script host(setupHostSteps(), kStepFrames), client(setupClientSteps(), kStepFrames);
    host.describe = client.describe = describeSetup;
    TMachine h("host"), c("client");
    ASSERT_TRUE(startHostAndClient(h, c, hostFolder.path, clientFolder.path, host, client));
    const auto until = std::chrono::steady_clock::now() + kSetupRunLimit;
    while (!(h.said("table open") && c.said("table open")) && !h.stopped() && !c.stopped() &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    h.finish();
    c.finish();

    // The player's name, the same on both machines of a fresh install ("Host: name" + the mark).
    ASSERT_FALSE(h.lines.empty());
    const std::string name = h.lines[0].substr(15, h.lines[0].size() - 17);
    const std::string waiting = " \x7f", countdown = "countdown:  Sek.", again = "countdown again:  Sek.";
    const std::string seats =
        "seats: Host: " + name + waiting + " | Client: gast" + waiting + " | Computer Normal | Frei";
    const std::string ready = ", seats: Host: " + name + " ~ | Client: gast ~ | Computer Normal | Frei";
    EXPECT_EQ(h.lines, (std::vector<std::string>{
                           "hosting: Host: " + name + waiting,
                           "joined: Client: gast" + waiting,
                           "removed, seat 2 " + std::to_string(SeatFree),
                           "joined again: Client: gast" + waiting,
                           seats,
                           "chat: gast: hallo vom gast",
                           "client ready, start disabled",
                           "ready: Host: " + name + " ~, start enabled",
                           countdown + ready,
                           "cancelled, hosting on",
                           again,
                           "table open",
                       }));
    EXPECT_EQ(c.lines, (std::vector<std::string>{
                           "seated: Client: " + name + waiting,
                           plat::cp("box Der Host hat Sie aus dem Spiel entfernt.").str(),
                           "back at joining: 127.0.0.1",
                           "seated again: Client: gast" + waiting,
                           seats,
                           "chat: " + name + ": hallo vom host",
                           "own chat: gast: hallo vom gast",
                           countdown + ready + ", Abbruch disabled",
                           "cancelled, info ",
                           again,
                           "table open",
                       }));
}

} // namespace
