// A network table of two real game processes on loopback played past its first hand: the host
// opens it, the client joins and both tick ready, each player checks or calls through the bar's
// button, and "Weiter" is clicked on each machine's result box and standings. In the second and
// third hand each machine draws, at the showdown, the board's five cards and both hands face up
// (the pile drawing's own record of the scene it has just drawn, and its picture in the folder
// KESTROVA_SHOTS names). In the second hand a chat line typed on the client shows as a bubble at
// the client's seat on the host. Every input is posted, or with KESTROVA_E2E_POINTER=x11 goes
// through the real pointer and keyboard, each process on an X server of its own.
#include "net_steps.h"
#include "program_run.h"
#include "script_steps.h"
#include "tests/app/frame_shot.h"
#include "tests/net/free_port.h"

#include "app/game_dialogs.h"
#include "app/net_dialogs.h"
#include "engine/cards/pile_layout.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/rules/poker_table.h"
#include "engine/texts/dialog_ids.h"
#include "net/net_wiring.h"
#include "scene/pile_drawing.h"
#include "scene/seat_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace e2e;

constexpr auto kTableRunLimit = std::chrono::seconds(1100); // both processes' whole run, on a loaded machine
constexpr int kLastHand = 2;                                // the hand counter of the third hand
constexpr const char* kChat = "gut gespielt";

// The face surfaces the pile drawing hands on in the normal pass, per pile.
std::map<int, int> facesDrawn() {
    std::map<int, int> faces;
    const std::uint8_t pass = renderPassKind;
    renderPassKind = 0;
    drawPilesWith([&faces](const TCardDraw& d) {
        if (d.surface == 0) ++faces[d.pile];
    });
    renderPassKind = pass;
    return faces;
}

// The chat bubbles the label pass shows, as "seat: text" with its lines' breaks.
std::string bubblesShown(Tglapp& form) {
    std::string shown;
    forEachChatBubble([&](int seat, const std::string& text, float) {
        const TTLMElement& e = form.ElementRecord(ipanel.dialog, ipanel.chatBubbles[seat]);
        if (e.visible && e.fade.alpha > 0) shown += std::to_string(seat) + ": " + text + ";";
    });
    return shown;
}

// A player's clicks at the running table: "Weiter" on the result box and the standings, and,
// when it decides, the bar's check-or-call button.
struct TTableClicks {
    std::pair<int, int> clicking{0, 0}; // the dialog and element of a click begun

    void operator()(Tglapp& form, bool decides) {
        if (pointer.phase == 0) {
            if (isOpen(form, meldungdi))
                clicking = {meldungdi, kResultBoxButton};
            else if (isOpen(form, spielstanddi))
                clicking = {spielstanddi, kStandingsButton};
            else if (decides && humanDecides(form) && form.isEnabled(ingamedi, i_ig_pik))
                clicking = {ingamedi, i_ig_pik};
        }
        if (clicking.first != 0 && pointer(form, clicking.first, clicking.second)) clicking = {0, 0};
    }
};

// What a machine does at the running table, once per frame, until the third hand's showdown:
// its clicks; at each showdown from the second hand on the faces drawn of the board and both
// seats; the client's chat line in the second hand, and the host's sight of it.
struct TTablePlay {
    bool host;
    TTableClicks clicks;
    int shownHand = -1; // the last hand whose showdown was reported
    bool chatSent = false, chatSeen = false;

    bool operator()(Tglapp& form, int progress) {
        clicks(form, true);
        if (spielstatus != 1 || netz->phase != 2 || netz->play.inTransfer) return false;
        chat(form, progress);
        if (gs.spielnr >= 1 && gs.spielnr > shownHand && gs.phase == 4 && gs.schritt >= 10 && gs.schritt <= 13) {
            shownHand = gs.spielnr;
            const std::map<int, int> faces = facesDrawn();
            int others = 0; // the other player's seat: wherever the rotation puts it here
            for (const auto& [pile, count] : faces)
                if (pile >= 2 && pile <= 10) others += count;
            auto of = [&faces](int pile) {
                const auto f = faces.find(pile);
                return std::to_string(f == faces.end() ? 0 : f->second);
            };
            say(progress, "hand " + std::to_string(gs.spielnr + 1) + " showdown: board " + of(spiTisch) + ", own " +
                              of(1) + ", other " + std::to_string(others));
            writeShot(readFrame(), std::string(host ? "host" : "client") + "_hand" + std::to_string(gs.spielnr + 1));
        }
        return shownHand == kLastHand && (!host || chatSeen);
    }

    // The client types its line once it is not its turn in the second hand; the host waits for
    // the bubble at the client's seat.
    void chat(Tglapp& form, int progress) {
        if (!host && !chatSent && gs.spielnr == 1 && gs.phase == 4 && gs.akspi != 1 && !isOpen(form, ingamedi) &&
            pointer.phase == 0) {
            typeText(kChat).run(form, progress);
            pressKeys({13});
            chatSent = true;
        }
        if (host && !chatSeen) {
            const std::string shown = bubblesShown(form);
            if (shown.empty()) return;
            chatSeen = true;
            say(progress, "bubbles " + shown);
            writeShot(readFrame(), "host_chat_bubble");
        }
    }
};

// The bar's elements shown: the bar open and each of its buttons and its info text visible.
int barElementsShown(Tglapp& form) {
    if (!form.DialogRecord(ingamedi).visible) return 0;
    std::vector<int> elements = {ingameSingleButton, ingameInfoText};
    for (int k = 1; k <= 4; ++k) elements.insert(elements.end(), {pokerButtons[k], raiseButtons[k]});
    return 1 + static_cast<int>(std::count_if(elements.begin(), elements.end(), [&form](int e) {
               return e > 0 && form.ElementRecord(ingamedi, e).visible;
           }));
}

// The host lets its time run out: it clicks nothing in a hand until the table folds it, then
// watches the bar through the others' turns until the hand ends; a hand in which no other seat
// was to act after the fold is idled again. The client and a computer seat play on.
struct TTimedOutFold {
    TTableClicks clicks;
    int foldedIn = -1;    // the hand of the fold
    int othersTurns = 0;  // frames of the others' turns after the fold
    int barAfterFold = 0; // frames of those the bar showed

    bool operator()(Tglapp& form, int progress) {
        clicks(form, false);
        if (spielstatus != 1 || netz->phase != 2 || netz->play.inTransfer) return false;
        const bool folded = gs.seats[1].anzeige == sdFolded && gs.phase == 4 && !isOpen(form, meldungdi);
        const bool watching = foldedIn == gs.spielnr && folded;
        if (!watching && othersTurns > 0) {
            say(progress, "the others' turns after the fold: bar shown in " + std::to_string(barAfterFold) + " frames");
            return true;
        }
        if (folded && foldedIn != gs.spielnr) {
            foldedIn = gs.spielnr;
            othersTurns = barAfterFold = 0;
            say(progress, "folded by the time-out, bar " + std::to_string(barElementsShown(form)));
        }
        if (!folded || gs.akspi == 1 || gs.wartet == 0) return false;
        ++othersTurns;
        barAfterFold += barElementsShown(form) > 0;
        if (othersTurns == 1) writeShot(readFrame(), "host_after_timed_out_fold");
        if (othersTurns == 40) writeShot(readFrame(), "host_two_seconds_later");
        return false;
    }
};

TStep tablePlay(bool host) {
    auto play = std::make_shared<TTablePlay>();
    play->host = host;
    return [play](Tglapp& form, int progress) {
        if (!(*play)(form, progress)) return false;
        say(progress, "done");
        return true;
    };
}

// The host opens the table, with a computer at seat 3 if asked, starts it once the client is
// ready, then plays.
std::vector<TStep> hostSteps(TStep play, bool computer) {
    std::vector<TStep> s = toGameType(2);
    s.push_back(click(netzmenuedi, i_nm_einleiten));
    s.push_back(click(einleitendi, i_el_ok));
    s.push_back(waitFor([](Tglapp& form) { return setupRow(form, 2).starts_with("Client:"); },
                        [](Tglapp&) { return "joined"; }));
    // By a click on the seat kind choice's text cell.
    if (computer) {
        s.push_back([](Tglapp& form, int) {
            return isOpen(form, netzlobbydi) && pointer(form, netzlobbydi, i_nl_platz[3] + 1);
        });
        s.push_back(waitFor([](Tglapp&) { return netz->seats[3].state == SeatComputer; },
                            [](Tglapp&) { return "computer at seat 3"; }));
    }
    s.push_back(click(netzlobbydi, i_nl_bereit));
    s.push_back([](Tglapp& form, int) {
        return form.ElementRecord(netzlobbydi, i_nl_start).enabled && pointer(form, netzlobbydi, i_nl_start);
    });
    s.push_back(std::move(play));
    return s;
}

std::vector<TStep> clientSteps(TStep play) {
    std::vector<TStep> s = toGameType(2);
    s.push_back(click(netzmenuedi, i_nm_teilnehmen));
    append(s, typeInto(teilnehmendi, i_te_host, "127.0.0.1"));
    s.push_back(joinSeat2("seated"));
    s.push_back(click(netzlobbydi, i_nl_bereit));
    s.push_back(std::move(play));
    return s;
}

// Both machines' runs until each has said "done" (or stopped, or the limit passed).
void runTable(Script& host, Script& client, TMachine& h, TMachine& c) {
    GameCopy hostFolder, clientFolder;
    ASSERT_TRUE(startHostAndClient(h, c, hostFolder.path, clientFolder.path, host, client));
    const auto until = std::chrono::steady_clock::now() + kTableRunLimit;
    while (!(h.said("done") && c.said("done")) && !h.stopped() && !c.stopped() &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    h.finish();
    c.finish();
}

TEST(NetTableByClicks, EveryHandsBoardAndShownCardsAreDrawnOnBothMachinesAndChatShowsAsABubble) {
    ::setenv("KESTROVA_NET_PORT", freeLoopbackPort().c_str(), 1);
    tableDrawn = true;
    Script host(hostSteps(tablePlay(true), false), kStepFrames), client(clientSteps(tablePlay(false)), kStepFrames);
    TMachine h("host"), c("client");
    ASSERT_NO_FATAL_FAILURE(runTable(host, client, h, c));

    // The lines of the running table, in the order of the hands; the bubble is seen during the
    // second hand, before or after its showdown.
    auto atTable = [](std::vector<std::string> lines) {
        std::erase_if(lines, [](const std::string& l) { return l == "joined" || l.starts_with("seated"); });
        std::sort(lines.begin(), lines.end());
        return lines;
    };
    const std::string hand2 = "hand 2 showdown: board 5, own 2, other 2",
                      hand3 = "hand 3 showdown: board 5, own 2, other 2";
    EXPECT_EQ(atTable(h.lines), atTable({hand2, hand3, "bubbles 2: " + std::string(kChat) + ";", "done"}));
    EXPECT_EQ(atTable(c.lines), atTable({hand2, hand3, "done"}));
}

// At a table of the host, the client and a computer, the host's 30 s run out: the table folds it,
// and the bar with its buttons is gone at once and stays gone through the others' turns.
TEST(NetTableByClicks, AfterATimedOutFoldTheBarStaysGoneThroughTheOthersTurns) {
    ::setenv("KESTROVA_NET_PORT", freeLoopbackPort().c_str(), 1);
    tableDrawn = true;
    auto fold = std::make_shared<TTimedOutFold>();
    auto clicks = std::make_shared<TTableClicks>();
    TStep hostPlay = [fold](Tglapp& form, int progress) {
        if (!(*fold)(form, progress)) return false;
        say(progress, "done");
        return true;
    };
    // The client plays on as long as the run lasts.
    TStep clientPlay = [clicks, told = false](Tglapp& form, int progress) mutable {
        if (!told) say(progress, "done");
        told = true;
        (*clicks)(form, true);
        return false;
    };
    Script host(hostSteps(hostPlay, true), kStepFrames), client(clientSteps(clientPlay), kStepFrames);
    TMachine h("host"), c("client");
    ASSERT_NO_FATAL_FAILURE(runTable(host, client, h, c));
    const std::vector<std::string> folds = {"folded by the time-out, bar 0",
                                            "the others' turns after the fold: bar shown in 0 frames"};
    std::vector<std::string> seen;
    std::copy_if(h.lines.begin(), h.lines.end(), std::back_inserter(seen),
                 [](const std::string& l) { return l.starts_with("folded") || l.starts_with("the others"); });
    ASSERT_FALSE(seen.empty()) << "the host was never folded";
    // The last hand idled is the one the others played on in.
    EXPECT_EQ(std::vector<std::string>(seen.end() - std::min<std::size_t>(seen.size(), 2), seen.end()), folds);
    EXPECT_TRUE(h.said("done"));
}

} // namespace
