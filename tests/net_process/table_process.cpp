// One machine of a LAN table in a process of its own: the game application headless in a fresh
// working folder, hosting the table or joining it on 127.0.0.1 (port KESTROVA_NET_PORT), the
// developer autoplay playing its seat (the test mode's short turn limits decide a client's seat
// when its time runs out), the computer seats played by the leading machine. It draws nothing and
// plays at the fastest speeds, the network records and the game's steps as in any game. It writes
// one line per event to its output file:
//   "listening" / "joined <seat>"    the host listens / this client has its seat
//   "hand <n> <digest> <chips>"      every hand start: the hand, the digest, the sum of its stacks
//   "release <hand> <ready> <out>"   the hand-start wait: the own ready record sent and the release,
//                                    in ms of the system's steady clock (the same in every process)
//   "box <id>"                       a numbered message box
//   "left <seat> <place> <digest>"   a lost seat's final place as recorded here, with the state at
//                                    the loss (the digest's stacks)
//   "standings <place><name>/<chips>;..." and "end"   the standings at the game's end as listed
//   "log <line>"                     the session log's lines
//   "seats <hand> <v>/<l>;..."       every hand start, by net seat: the voice this machine gives the
//                                    seat and, for a computer seat, the level its player uses (0 else)
//   "click <hand> <street> <what>"   --click: this machine's decision (check, call, bet, raise, allin)
//   "result <hand> <street> <in> <board>"  --click: a hand's result: the street it reached, the
//                                    players still in it and the board's cards
// Relay mode: --relay-server serves the table as a relay server's game (a host without a seat);
// the machines join it with --relay-lead N C (the first, leading the table) or --relay-join.
// Switches: --host N C (N humans, C computer seats) or --join, --out FILE, --drift (this machine
// adds a chip to its own stack at hand 1, deciding as the cautious player below), --die-at
// preflop|street|wait|computer-moved (SIGKILL itself there at hand 2 or the first hand after it that reaches the
// moment; computer-moved: once it sent a computer seat's move; until then the player decides through the in-game bar,
// checking when it can and folding else, so that it keeps its chips and the game goes on to the moment whatever the
// cards do), --behind MS (at hand 2 this machine stands still MS ms once the leader's deal has reached it, so the
// others are ahead), --at-hand N (the hand of --die-at and --behind instead of 2; 0 is the first), --seed S,
// --leave-when FILE (at the end, leave the table once FILE exists), --voice 1|2 (the set-up's voice choice: female or
// male), --levels L,L.. (the computer seats' levels 1..3 in the set-up, else 2), --click N (no autoplay: the player
// decides through the in-game bar's buttons, hand by hand checking, betting and calling, or raising, re-raising and
// calling on every street; from hand N on all-in; the table deep: 500 against blinds of 2).
#include "game_folder.h"
#include "game_form.h"

#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/net_dialogs.h"
#include "app/net_setup.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/rules/poker_table.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/chip_services.h"
#include "engine/services/env_param.h"
#include "engine/services/net_services.h"
#include "engine/services/service_slots.h"
#include "engine/services/ui_services.h"
#include "engine/texts/dialog_ids.h"
#include "net/hand_sync.h"
#include "net/net_game.h"
#include "net/net_session.h"
#include "net/net_wiring.h"
#include "net/seat_rotation.h"
#include "net/turn_timer.h"
#include "platform/checked_array.h"
#include "platform/random.h"
#include "platform/ticks.h"
#include "platform/window.h"
#include "players/skill_levels.h"
#include "tools/relay_game_double.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Options {
    bool host = false;
    std::string relay; // "server", "lead", "join", or "" outside relay mode
    int humans = 2, computers = 0;
    std::string out;
    bool drift = false;
    std::string dieAt;
    int behindMs = 0;
    int atHand = 2;
    std::string leaveFile;
    unsigned seed = 1;
    int voice = 0;           // the set-up's voice choice, 0 as shipped
    std::vector<int> levels; // the computer seats' levels in seat order
    int clickHands = -1;     // --click: the hands played by pattern before all-in; -1 autoplay
    int idleHand = -1;       // --idle-at: the hand in which the clicking player lets the time run out
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--host" && i + 2 < argc) {
            o.host = true;
            o.humans = std::atoi(argv[++i]);
            o.computers = std::atoi(argv[++i]);
        } else if (a == "--join") {
            o.host = false;
        } else if (a == "--relay-server" || a == "--relay-join") {
            o.relay = a.substr(8);
        } else if (a == "--relay-lead" && i + 2 < argc) {
            o.relay = "lead";
            o.humans = std::atoi(argv[++i]);
            o.computers = std::atoi(argv[++i]);
        } else if (a == "--out" && i + 1 < argc) {
            o.out = argv[++i];
        } else if (a == "--drift") {
            o.drift = true;
        } else if (a == "--die-at" && i + 1 < argc) {
            o.dieAt = argv[++i];
        } else if (a == "--at-hand" && i + 1 < argc) {
            o.atHand = std::atoi(argv[++i]);
        } else if (a == "--behind" && i + 1 < argc) {
            o.behindMs = std::atoi(argv[++i]);
        } else if (a == "--leave-when" && i + 1 < argc) {
            o.leaveFile = argv[++i];
        } else if (a == "--voice" && i + 1 < argc) {
            o.voice = std::atoi(argv[++i]);
        } else if (a == "--levels" && i + 1 < argc) {
            for (const char* p = argv[++i]; *p; ++p)
                if (*p >= '1' && *p <= '3') o.levels.push_back(*p - '0');
        } else if (a == "--click" && i + 1 < argc) {
            o.clickHands = std::atoi(argv[++i]);
        } else if (a == "--idle-at" && i + 1 < argc) {
            o.idleHand = std::atoi(argv[++i]);
        } else if (a == "--seed" && i + 1 < argc) {
            o.seed = static_cast<unsigned>(std::atoi(argv[++i]));
        }
    }
    return o;
}

FILE* out = nullptr;

void line(const std::string& text) {
    std::fprintf(out, "%s\n", text.c_str());
    std::fflush(out);
}

// The stacks of a digest added up ("12_1234_100.90.110." gives 300).
long stackSum(const std::string& digest) {
    const std::size_t at = digest.find('_', digest.find('_') + 1);
    long sum = 0;
    for (std::size_t i = at + 1; i < digest.size();) {
        const std::size_t dot = digest.find('.', i);
        if (dot == std::string::npos) break;
        sum += std::atol(digest.substr(i, dot - i).c_str());
        i = dot + 1;
    }
    return sum;
}

constexpr std::uint32_t kLeaveWaitMs = 60000;           // the longest wait for the others' standings
constexpr int kSeatKindFree = 1, kSeatKindComputer = 2; // the set-up dialog's seat choices

constexpr std::int32_t kRelayGame = 7, kRelayRoom = 3; // the relay server's one game

// The leading machine's table: itself at net seat 1, free seats for the other players, then the
// computers, the rest closed. Small stacks against big blinds keep the game short.
void chooseTable(const Options& o) {
    // The set-up dialog's lists as the host would choose them: 15 s turns (the test mode's short
    // limits), the smallest capital against the biggest blinds, rising every 7th hand, No Limit; a
    // table played by clicks the biggest capital against the smallest blinds, never rising, so
    // that every street's betting fits.
    const bool deep = o.clickHands >= 0;
    const int choices[][2] = {{i_nl_zeit, 2},
                              {i_nl_einsatz, deep ? 3 : 1},
                              {i_nl_blinds, deep ? 1 : 3},
                              {i_nl_steigen, deep ? 1 : 2},
                              {i_nl_variante, 3},
                              {i_nl_waehrung, 2},
                              {i_nl_maxspieler, o.humans + o.computers - 1}};
    for (const auto& [list, entry] : choices) setChoice(*glapp, netzlobbydi, list, entry);
    // The seats' kinds as the host chooses them (the seats follow the dialog): free seats for the
    // clients, then the computers; the seats beyond the player count are closed.
    for (int s = 2; s <= o.humans + o.computers; ++s) {
        setChoice(*glapp, netzlobbydi, i_nl_platz[s], s <= o.humans ? kSeatKindFree : kSeatKindComputer);
        const std::size_t computer = static_cast<std::size_t>(s - o.humans - 1);
        setChoice(*glapp, netzlobbydi, i_nl_staerke[s],
                  s > o.humans && computer < o.levels.size() ? o.levels[computer] : 2);
    }
    refreshSeatDialog(*glapp, false, false);
    netRules.gameName = "Prozesstisch";
}

// The own voice as the set-up dialog chooses it, before the session tells it.
void chooseVoice(const Options& o) {
    if (o.voice != 0) setChoice(*glapp, netzlobbydi, i_nl_geschlecht, o.voice);
}

void openTable(const Options& o) {
    setOwnName("Host");
    chooseVoice(o);
    if (!netz->h_create(1)) {
        line("cannot host");
        std::exit(2);
    }
    setOwnVoice();
    chooseTable(o);
    line("listening");
}

// By net seat: the voice this machine gives the seat's player and the level a computer seat's
// player uses here.
std::string seatsLine() {
    std::string text = "seats " + std::to_string(gs.spielnr);
    for (int s = 1; s <= seatCount; ++s) {
        const int local = localSeat(s);
        const bool computer = netz->seats[s].state == SeatComputer;
        text += (s == 1 ? " " : ";") + std::to_string(gs.stimme[local]) + "/" +
                std::to_string(computer ? computerSkillLevel(local) : 0);
    }
    return text;
}

// The decision of a player who clicks: hand by hand checking (or calling what is to call), betting
// and calling, raising and then calling; all-in from hand `allInFrom` on. `own` counts this
// machine's decisions in the street so far.
// A cautious player (allInFrom < 0) checks when it can and folds else.
int chosenButton(int hand, int allInFrom, int own, bool toCall) {
    constexpr int kFold = 1, kCall = 2, kRaise = 3, kAllIn = 4; // the poker row: fold, check/call, bet/raise, all-in
    if (allInFrom < 0) return toCall ? kFold : kCall;
    if (hand >= allInFrom) return kAllIn;
    switch (hand % 3) {
    case 0:
        return kCall;
    case 1:
        return toCall ? kCall : kRaise;
    default:
        return own == 0 ? kRaise : kCall;
    }
}

// The cards of the board ("" before the flop), rank and suit a card.
std::string boardText() {
    std::string text;
    for (int i = 1; i <= spi[spiTisch].anz; ++i) {
        const TCardEntry& c = spi[spiTisch].slots[i].card;
        text += std::to_string(c.rank) + "/" + std::to_string(c.suit) + ",";
    }
    return text.empty() ? "-" : text;
}

// A player who clicks: its decisions through the in-game bar, the result box and the standings'
// "Weiter" as it sees them. A cautious one (allInFrom < 0) never lets the test mode's autoplay take
// a decision whose time ran out: the game folds for it.
class ClickingPlayer {
public:
    ClickingPlayer(int allInFrom, int idleHand) : allInFrom_(allInFrom), idleHand_(idleHand) {}
    static ClickingPlayer cautious() { return {-1, -1}; }

    // The result box, shown in nested frames until it is answered.
    void resultBox(Tglapp& form) {
        if (spielstatus != 1 || !form.DialogRecord(meldungdi).visible) return;
        if (reported_ != hand_) {
            int in = 0;
            for (int p = 1; p <= seatCount; ++p) in += pk_isSeated(p) && gs.seats[p].status == ssPlaying;
            line("result " + std::to_string(hand_) + " " + std::to_string(gs.strasse) + " " + std::to_string(in) + " " +
                 boardText());
            reported_ = hand_;
        }
        form.CreateClickEvent(meldungdi, kResultBoxButton);
    }

    // The hand counter moves on before the result box: the hand as it started.
    void handStarted() { hand_ = gs.spielnr; }

    void decide(Tglapp& form) {
        if (spielstatus != 1) return;
        const int call = pokerButtons[2];
        const bool offered = form.DialogRecord(ingamedi).visible && form.ElementRecord(ingamedi, call).visible &&
                             form.ElementRecord(ingamedi, call).enabled;
        if (!offered || gs.akspi != 1 || gs.zugstatus != 3 || gs.wartet == 0 || hand_ == idleHand_) return;
        const bool toCall = gs.einsatz > gs.seats[1].impot;
        int& own = decisions_[{gs.spielnr, gs.strasse}];
        int button = chosenButton(gs.spielnr, allInFrom_, own, toCall);
        if (!form.ElementRecord(ingamedi, pokerButtons[button]).enabled) button = 2;
        static const char* const kWhat[][2] = {
            {"", ""}, {"fold", "fold"}, {"check", "call"}, {"bet", "raise"}, {"allin", "allin"}};
        line("click " + std::to_string(gs.spielnr) + " " + std::to_string(gs.strasse) + " " + kWhat[button][toCall]);
        ++own;
        form.CreateClickEvent(ingamedi, pokerButtons[button]);
    }

    // In the idle hand the table's own limit runs out, and the game folds for this seat; after it
    // the short limits of the test mode again. Told once the fold is seen: whether the bar and its
    // buttons are still shown.
    void reportTimedOut(Tglapp& form) {
        form.appoptions.debugflags[dsTestMode] = hand_ == idleHand_ || allInFrom_ < 0 ? 0 : 1;
        if (hand_ != idleHand_ || idleReported_ || gs.seats[1].anzeige != sdFolded) return;
        int buttons = 0;
        for (const int e : pokerButtons) {
            const TTLMElement& el = form.ElementRecord(ingamedi, e);
            buttons += el.visible && form.DialogRecord(ingamedi).visible;
        }
        line("timed out " + std::to_string(hand_) + " bar " + std::to_string(form.DialogRecord(ingamedi).visible) +
             " buttons " + std::to_string(buttons));
        idleReported_ = true;
    }

private:
    int allInFrom_, idleHand_;
    int hand_ = 0, reported_ = -1;
    bool idleReported_ = false;
    std::map<std::pair<int, int>, int> decisions_; // (hand, street) -> own decisions
};

int clientsSeated() {
    int n = 0;
    for (int s = 1; s <= 8; ++s) n += netz->seats[s].state == SeatClient;
    return n;
}

// The standings as the dialog lists them, one row a seat: place, name and chips ("!" marks
// of the cells left out). A machine sets only its own seat's final place, so the places are
// compared as the players see them.
std::string standings(Tglapp& form) {
    constexpr int kCells = 5; // mark, place, name, result, chips; the first row is the header
    auto cell = [&](int n) {
        std::string text = form.GetLine(spielstanddi, i_sd_stand, n);
        return text.empty() || text[0] != '!' ? text : text.substr(1);
    };
    std::string text = "standings";
    const int lines = form.ElementRecord(spielstanddi, i_sd_stand).stringcount;
    for (int row = kCells; row + kCells <= lines; row += kCells)
        if (!cell(row + 3).empty())
            text += (row == kCells ? " " : ";") + cell(row + 2) + cell(row + 3) + "/" + cell(row + 5);
    return text;
}

// Where the machine stands, by net seats, for a reader of a table that got stuck.
std::string state(const Tglapp& form) {
    auto net = [](int local) { return std::to_string(local >= 1 && local <= seatCount ? netSeat(local) : 0); };
    return "state hand " + std::to_string(gs.spielnr) + " phase " + std::to_string(gs.phase) + " step " +
           std::to_string(gs.schritt) + " turn " + std::to_string(gs.zugstatus) + " wait " + std::to_string(gs.wartet) +
           " akspi " + net(gs.akspi) + " d " + net(gs.d) + " sb " + net(gs.sb) + " bb " + net(gs.bb) + " sync " +
           std::to_string(netz->play.ownSync) + " transfer " + std::to_string(netz->play.inTransfer) + " inputs " +
           std::to_string(netz->gameInputs.size()) + " fps " + std::to_string(static_cast<int>(form.info.fps));
}

// The fastest speeds of the developer's settings. A network game sets the shipped speed at its
// start (every machine plays at the same pace), so they are set again in every frame.
void holdFastestSpeeds() {
    envparam.animSpeed = envparam.gameSpeed = 6;
    envparam.stepDelay = 0;
    envparam.bubbleTime = 0;
    envparam.flightSpeed = 100000;
    envparam.speechOutput = 1;
}

long long steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Several machines share a few cores: each gives up a millisecond a frame instead of spinning.
void yieldCore() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

// The session log's new lines, for a reader of a run that went wrong.
void copyNewLogLines(const TNetz& n) {
    static std::size_t copied = 0;
    if (n.log.size() < copied) copied = 0;
    for (; copied < n.log.size(); ++copied) line("log " + n.log[copied]);
}

// The relay server's game until it ran and every player left: records in, its keep-alive with
// the fastest speeds out every 5 s.
int serveRelayGame() {
    RelayGameDouble relay(kRelayGame, kRelayRoom);
    if (!relay.open()) {
        line("cannot host");
        return 2;
    }
    line("listening");
    const std::uint32_t start = plat::ticks();
    std::uint32_t frame = 0, speedsSent = start;
    bool ran = false;
    while (plat::ticks() - start < 600000 && !(ran && relay.seated() == 0)) {
        plat::waitMessage(10);
        for (plat::Message m; plat::takeMessage(m);) relay.session.HandleSocketMessage(m);
        relay.session.Tick(++frame);
        ran = ran || relay.session.phase == 2;
        if (relay.seated() > 0 && plat::ticks() - speedsSent >= 5000) {
            relay.sendSpeeds({6, 6, -1, -1, true, true});
            speedsSent = plat::ticks();
        }
        copyNewLogLines(relay.session);
    }
    line("end");
    return 0;
}

// The final places this machine gave the seats it lost. Socket records are handled after a
// frame's hooks, so the state the hooks saw last is the state at the loss.
void reportLosses(std::string& stateBefore) {
    static plat::CArray<bool, 1, 8> shown{};
    if (spielstatus == 0) return;
    for (int s = 1; s <= 8; ++s) {
        const int place = netz->play.seats[s].leavePlace;
        if (place == 0 || shown[s]) continue;
        shown[s] = true;
        line("left " + std::to_string(s) + " " + std::to_string(place) + " " + stateBefore);
    }
    stateBefore = buildStateDigest();
}

void dieIfAt(const Options& o, const std::string& moment) {
    if (o.dieAt != moment || gs.spielnr < o.atHand) return;
    line("dying " + moment);
    std::raise(SIGKILL);
}

} // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    out = std::fopen(o.out.c_str(), "w");
    if (!out) return 2;
    if (o.relay == "server") return serveRelayGame();
    GameFolder folder;
    resetEngine();
    // The game's own network services; the stand-ins of a machine alone only for slots still unfilled.
    const TNetServices alone = netServices;
    netServices = {};
    plat::randomize(o.seed);
    Tglapp form;
    std::apply(
        [&](const auto&... slot) {
            ((netServices.*slot.member = netServices.*slot.member ? netServices.*slot.member : alone.*slot.member),
             ...);
        },
        kNetSlots);
    // A relay game runs without a lobby: its machines are told so.
    if (!o.relay.empty()) netServices.isRelayMode = [] { return true; };
    const bool leads = o.host || o.relay == "lead";
    bool chosen = false, speedsShown = false;
    bool opened = false, started = false, joinedShown = false, countdown = false, drifted = false;
    bool endShown = false, left = false;
    bool waitedAtHand = false, stood = false; // --behind: the hand's wait seen, this machine stood still
    bool computerActed = false;               // a computer seat was to act at the end of the last frame
    std::size_t logSeen = 0;                  // the session log's lines up to the last frame
    std::uint32_t endAt = 0;
    int watched = -1;
    std::string lastDigest, stateBefore;
    std::uint32_t joinTried = 0, readyAt = 0;
    const std::uint32_t startTick = plat::ticks();
    std::uint32_t lastState = startTick;

    std::optional<ClickingPlayer> clicking;
    if (o.clickHands >= 0) clicking.emplace(o.clickHands, o.idleHand);
    // A machine whose moment a test waits for keeps its chips until then.
    if (!o.dieAt.empty() || o.drift) clicking = ClickingPlayer::cautious();

    TGameRun run;
    run.frameLimit = 2000000;
    run.atStartup = [&] {
        form.appoptions.debugflags[dsAutoplay] = clicking ? 0 : 1;
        form.appoptions.debugflags[dsTestMode] = 1;
        form.beta = true; // seat labels stay only briefly at the fastest speed
        // Nothing is drawn: without a GL context the game's frame leaves the table out and the
        // framework's draw calls do nothing, while every game and network step runs as before.
        plat::deleteGLContext();
        // Without a context the numbered boxes are the headless ones, which answer by themselves.
        const auto box = uiServices.msgboxi;
        uiServices.msgboxi = [box](int id, const std::string& p1, const std::string& p2, const std::string& p3,
                                   const std::string& p4) {
            line("box " + std::to_string(id));
            return box(id, p1, p2, p3, p4);
        };
    };
    run.inNested = [&] {
        holdFastestSpeeds();
        yieldCore();
        if (clicking) clicking->resultBox(form);
        reportLosses(stateBefore);
        TNetzPlay& p = netz->play;
        if (p.inTransfer && p.ownSync == 1 && readyAt == 0) readyAt = p.lastReadySent ? p.lastReadySent : plat::ticks();
        if (p.inTransfer && spielstatus == 1) dieIfAt(o, "wait");
        if (p.inTransfer && gs.spielnr == o.atHand) waitedAtHand = true;
    };
    run.inFrame = [&] {
        holdFastestSpeeds();
        yieldCore();
        copyNewLogLines(*netz);
        if (plat::ticks() - lastState > 3000) {
            line(state(form));
            lastState = plat::ticks();
        }
        if (plat::ticks() - startTick > 600000) {
            line("timeout");
            form.closeit();
            return false;
        }
        if (!opened) {
            form.InvsbDialog(startmenuedi);
            if (o.host) openTable(o);
            opened = true;
        }
        if (!o.host && !netz->isClient && !started && plat::ticks() - joinTried > 1000) {
            setOwnName("Gast" + std::to_string(o.seed));
            chooseVoice(o);
            netz->relayGameId = o.relay == "lead" ? -1 : kRelayGame;
            netz->relayRoomId = kRelayRoom;
            netz->c_create("127.0.0.1");
            joinTried = plat::ticks();
        }
        if (!o.host && netz->ownSeat != 0 && !joinedShown) {
            line("joined " + std::to_string(netz->ownSeat));
            joinedShown = true;
        }
        if (o.relay == "lead" && netz->ownSeat != 0 && !chosen) {
            chooseTable(o);
            chosen = true;
        }
        if (!speedsShown && netz->play.relayRefresh) {
            line("speeds");
            speedsShown = true;
        }
        // The leading machine starts once every other player sits (a relay server's clients
        // are all players).
        if (leads && !countdown && clientsSeated() == (o.host ? o.humans - 1 : o.humans)) {
            netz->SendSpielInfo();
            netz->SendGameStart(3000);
            StartCountdown(*netz, 1, 3000);
            countdown = true;
        }
        if (spielstatus == 1) started = true;
        const TNetzPlay& p = netz->play;
        const int own = netz->ownSeat;
        if (started && own >= 1 && own <= 8 && p.seats[own].digest != lastDigest && !p.seats[own].digest.empty()) {
            lastDigest = p.seats[own].digest;
            line("hand " + std::to_string(gs.spielnr) + " " + lastDigest + " " + std::to_string(stackSum(lastDigest)));
            line(seatsLine());
            if (clicking) clicking->handStarted();
            if (readyAt) {
                const long long now = steadyMs();
                line("release " + std::to_string(gs.spielnr) + " " + std::to_string(now - (plat::ticks() - readyAt)) +
                     " " + std::to_string(now));
            }
            readyAt = 0;
        }
        // The leader's deal has arrived: this machine sets the hand up only after standing still.
        if (o.behindMs > 0 && waitedAtHand && !p.inTransfer && !stood) {
            line("behind");
            std::this_thread::sleep_for(std::chrono::milliseconds(o.behindMs));
            stood = true;
        }
        if (o.drift && !drifted && gs.spielnr >= 1) {
            chipServices.addChips(1, 1, 1, -1);
            drifted = true;
            line("drifted " + std::to_string(gs.spielnr));
        }
        reportLosses(stateBefore);
        if (clicking) {
            clicking->resultBox(form);
            clicking->decide(form);
            clicking->reportTimedOut(form);
        }
        if (spielstatus == 1 && gs.zugstatus == 3) {
            if (gs.strasse == stPreflop) dieIfAt(o, "preflop");
            if (gs.strasse >= stFlop && gs.strasse <= stRiver) dieIfAt(o, "street");
        }
        // Right after this machine moved a computer seat and sent the move.
        const bool sent = std::any_of(netz->log.begin() + std::min(logSeen, netz->log.size()), netz->log.end(),
                                      [](const std::string& l) { return l.rfind("send_msg CGINPUT", 0) == 0; });
        if (spielstatus == 1 && computerActed && sent) dieIfAt(o, "computer-moved");
        logSeen = netz->log.size();
        computerActed = gs.akspi >= 1 && gs.akspi <= seatCount && cg.spibild[gs.akspi].computer == scComputer;
        const bool standingsShown = form.DialogRecord(spielstanddi).visible != 0;
        // A player who went out watches on; the game ends for all when the table says so, or when
        // no human is left to play the next hand.
        const bool over = p.gameEndShown || (gs.phase == 5 && !anyLiveHumanSeat());
        if (standingsShown && !endShown && over) {
            line(standings(form));
            endShown = true;
            endAt = plat::ticks();
        }
        // A watching player, and one who clicks, goes on from the standings to the next hand.
        const std::string button = form.GetCaption(spielstanddi, kStandingsButton);
        const bool goesOn = button.size() >= 6 && button.compare(button.size() - 6, 6, "Weiter") == 0;
        if (standingsShown && !over && (p.spectator || clicking) && goesOn && watched != gs.spielnr) {
            form.CreateClickEvent(spielstanddi, kStandingsButton);
            watched = gs.spielnr;
        }
        // The machines leave together once each has its standings: a machine that left sooner
        // would be a lost seat in the standings of one still finishing the last hand.
        if (endShown && !left &&
            (o.leaveFile.empty() || std::filesystem::exists(o.leaveFile) || plat::ticks() - endAt > kLeaveWaitMs)) {
            form.CreateClickEvent(spielstanddi, kStandingsButton);
            left = true;
        }
        if (started && spielstatus == 0) {
            if (!endShown) line(standings(form));
            line("end");
            return false;
        }
        if (netz->blocked && started) {
            line("blocked");
            form.closeit(); // leaving a network game would ask first
            return false;
        }
        return true;
    };
    runGameForm(form, run);
    std::fclose(out);
    return 0;
}
