// A relay game in one process over loopback: the relay server's stand-in (a host session without a
// seat of its own) and the players' machines, all of them its clients, the lowest leading.
#include "engine/game_object.h"
#include "engine/services/env_param.h"
#include "engine/services/null_services.h"
#include "net/hand_sync.h"
#include "net/net_events.h"
#include "net/net_game.h"
#include "net/net_ui.h"
#include "net/poker_records.h"
#include "net/relay_settings.h"
#include "tests/net/free_port.h"
#include "tests/net/net_machine.h"
#include "tools/relay_game_double.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kGame = 7, kRoom = 3;
const std::string kDigest = "3_1234_100.100.100.";

// Joins three player machines to one relay session inside a single process. The engine's settings,
// netUi and the port variable are global and therefore shared by the machines, so each test starts
// from a reset. Machine-specific results are kept in maps keyed by the machine's address.
class RelayGame : public MachinesTest {
protected:
    void SetUp() override {
        resetEngineGlobals();
        installNullServices();
        netUi = {};
        // The hook reads the member at each call, so a test can change serverClass between two
        // keep-alives without installing it again.
        netUi.lobbyServerClass = [this] { return serverClass; };
        netUi.recomputeSpeeds = [this] { ++recomputed; };
        // The port is chosen before the relay opens, and the machines join later under the same
        // variable.
        setenv("KESTROVA_NET_PORT", freeLoopbackPort().c_str(), 1);
        ASSERT_TRUE(relay.open());
        // The relay's session is no Machine, so it gets its socket messages through this hook,
        // which is handed to the pump.
        onMessage = [this](const plat::Message& m) { relay.session.HandleSocketMessage(m); };
    }
    void TearDown() override {
        // The hooks capture this fixture, so they have to be gone before it is destroyed.
        netUi = {};
        resetEngineGlobals();
    }
    // Listed in the order of joinAll(), which gives them seats 1, 2 and 3.
    std::vector<Machine*> all() override { return {&a, &b, &c}; }

    // A player's machine of a relay game: the real rules strings and poker records (decks only
    // noted), its keep-alive with its speeds.
    std::function<void(Machine&, TNetzCallbacks&)> relayMachine() {
        // The returned function captures the fixture and receives the machine as an argument, so
        // the same set-up also serves the extra guests that tests create.
        return [this](Machine& m, TNetzCallbacks& cb) {
            cb.relayMode = [] { return true; };
            cb.rulesString = [&m] { return rulesStringOf(*m.netz); };
            cb.applyRules = [&m](const std::string& r, int seat) {
                // Counted before the rules are applied, so a string that turns out not to be
                // usable counts as received too.
                ++m.seen.rules;
                applyRulesString(*m.netz, r, seat);
            };
            cb.pokerRecord = [this, &m](const TNetzMsg& r) {
                // Records are noted before they are handled, so a test sees what arrived even if
                // the game ignores it.
                heard[&m].push_back(r);
                if (!(r.msgType == INFOPUSH && r.subType == _STAPEL)) pokerRecord(*m.netz, r);
            };
            cb.refreshSettings = fillRefreshSettings;
            cb.markOthersDisconnected = [&m] { markOthersDisconnected(*m.netz); };
            cb.lobbyJoinFailed = [this, &m] {
                // Counts the call and reports it as handled, so a test can check which machine
                // went back to the lobby.
                ++lobbyBacks[&m];
                return true;
            };
        };
    }

    // The join of the relay lobby's game list: the game's and the room's ids, then the player
    // record the set-up sends.
    void relayJoin(Machine& m, std::int32_t game, std::int32_t room = kRoom) {
        // The ids have to be set before connecting, because the join request carries them. A game
        // id of -1 asks the relay to open a new game.
        m.netz->relayGameId = game;
        m.netz->relayRoomId = room;
        ASSERT_TRUE(m.netz->c_create("127.0.0.1"));
        // A refused join produces a message instead of event 1, so waiting for either ends the
        // loop in both cases.
        ASSERT_TRUE(pumpWith(m, [&] { return m.heard(1) || !m.seen.messages.empty(); }));
        // The player record names a seat, so it is sent only after the join went through.
        if (m.heard(1)) m.netz->SendPlayerInfo(1);
        settleWith(m);
    }
    // The loop of the three players and one more machine.
    bool pumpWith(Machine& m, const std::function<bool()>& done) {
        return pumpMachines({&a, &b, &c, &m}, done, onMessage);
    }
    void settleWith(Machine& m) {
        // The counter is not set back by traffic: the condition turns true on call quietRounds +
        // 1, whatever arrives in between. The result is ignored because there is nothing to wait
        // for.
        int quiet = 0;
        pumpWith(m, [&] { return ++quiet > quietRounds; });
    }
    void joinAll() {
        // The order matters. The first join opens the game and gets seat 1, the lowest, which
        // makes Anna the leader; Bert and Cleo follow on 2 and 3.
        relayJoin(a, -1); // a new game
        relayJoin(b, kGame);
        relayJoin(c, kGame);
    }
    // Every machine joined; with `running` the leader has started the game and all took it.
    void joinAllAndStart(bool running) {
        joinAll();
        if (!running) return;
        a.netz->SendGameStart(0);
        settle();
        // A failed ASSERT leaves only this helper, not the test that called it. The relay's and
        // the last player's phase are checked because the leader's start has to pass through the
        // relay to reach that player.
        ASSERT_EQ(relay.session.phase, 2);
        ASSERT_EQ(c.netz->phase, 2);
    }
    std::vector<TNetzMsg> decksHeard(Machine& m) {
        std::vector<TNetzMsg> decks;
        for (const TNetzMsg& r : heard[&m])
            if (r.msgType == INFOPUSH && r.subType == _STAPEL) decks.push_back(r);
        return decks;
    }

    int serverClass = 0, recomputed = 0;
    // Declared before the relay and the machines, and so destroyed after them: the callbacks of
    // the machines write into these maps.
    std::map<Machine*, std::vector<TNetzMsg>> heard;
    std::map<Machine*, int> lobbyBacks; // failed joins handed back to the lobby
    RelayGameDouble relay{kGame, kRoom};
    Machine a{"Anna", relayMachine()}, b{"Bert", relayMachine()}, c{"Cleo", relayMachine()};
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST_F(RelayGame, JoinRequestsCarryTheGameAndRoomIdsAndOnlyItsOwnGameIsJoined) {
    relayJoin(a, -1);
    ASSERT_EQ(a.netz->ownSeat, 1) << "the first request opens the game";
    struct Case {
        std::int32_t game, room;
        bool joins;
    };
    const Case cases[] = {{-1, kRoom, false},        // a second new game
                          {kGame + 1, kRoom, false}, // a game it does not serve
                          {kGame, kRoom + 1, false}, // another room
                          {kGame, kRoom, true}};
    for (const Case& k : cases) {
        // A fresh machine for each case, so no seat, id or message is carried over from the
        // previous attempt.
        Machine guest{"Gast", relayMachine()};
        relayJoin(guest, k.game, k.room);
        EXPECT_EQ(guest.netz->ownSeat != 0, k.joins) << k.game << "/" << k.room;
        EXPECT_EQ(guest.seen.messages, k.joins ? std::vector<int>{} : std::vector<int>{3}) << k.game << "/" << k.room;
        // The guest that got in has to leave again, and the relay has to hear of it, or the final
        // count would be 2 instead of 1.
        if (guest.netz->isClient) guest.netz->CloseClient();
        settleWith(guest);
    }
    EXPECT_EQ(relay.seated(), 1) << "the refused took no seat and the guest that joined left";
}

TEST_F(RelayGame, TheLowestClientLeadsAndEveryMachineKnowsTheSeatsFromTheRelayServer) {
    joinAll();
    ASSERT_EQ(c.netz->ownSeat, 3);
    for (Machine* m : all()) {
        const bool leads = m == &a;
        EXPECT_EQ(m->netz->IsChef(), leads) << m->netz->ownName;
        EXPECT_EQ(m->netz->ChefSeat(), 1) << m->netz->ownName;
        // The carriage returns on both sides make the search match a whole line of the status
        // text.
        EXPECT_TRUE(contains(m->netz->BuildStatusText(), leads ? "\rCHEF!\r" : "\rnochef.\r")) << m->netz->ownName;
        // Seats 1 to 3 are all clients, with no host among them, since the relay server takes no
        // seat of its own.
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(m->netz->seats[s].state, SeatClient) << m->netz->ownName << s;
        EXPECT_EQ(m->netz->seats[4].state, SeatFree) << m->netz->ownName;
    }
    EXPECT_EQ(c.netz->seats[1].name, "Anna") << "the players' records reach the newcomer";
    EXPECT_EQ(rulesStringFault(relay.session.relayRules), "")
        << "the leader answered the relay server's request with its rules";
}

TEST_F(RelayGame, TheLeadersDeckAndGoReachTheOthersAndTheDigestsReachTheLeader) {
    joinAll();
    // Forgets the records of the joining, so the decks counted below come from this test alone.
    heard.clear();
    // 3 + 56 = 59 characters, which fits the text field of 64, so the deck arrives uncut.
    const std::string deck = "052" + std::string(56, '\x01'); // the receivers check it whole
    ASSERT_TRUE(a.netz->send_msg(buildDeck(a.netz->sender(), 11, deck)));
    for (Machine* m : all()) {
        // Puts each machine by hand into the state of having reached hand 1 with the same digest,
        // so the exchange can be tested without dealing cards. The digest has to stand in the
        // machine's own seat entry as well.
        m->netz->play.ownSync = 1;
        m->netz->play.ownDigest = m->netz->play.seats[m->netz->ownSeat].digest = kDigest;
    }
    // The followers report first and without a go. The leader can complete the round only when it
    // holds the digests of seats 2 and 3.
    sendSync(*b.netz, false);
    sendSync(*c.netz, false);
    settle();
    EXPECT_EQ(a.netz->play.seats[2].digest, kDigest);
    EXPECT_EQ(a.netz->play.seats[3].digest, kDigest);
    EXPECT_EQ(a.netz->play.syncComplete, 1) << "the leader saw every machine ready for the same hand";
    EXPECT_EQ(b.netz->play.syncComplete, 0) << "the others wait for the leader's go";
    // With true the sync carries the leader's go, and it is this record that sets the others'
    // round to complete.
    sendSync(*a.netz, true);
    settle();
    for (Machine* m : {&b, &c}) {
        EXPECT_EQ(m->netz->play.syncComplete, 1) << m->netz->ownName;
        ASSERT_EQ(decksHeard(*m).size(), 1u) << m->netz->ownName;
        EXPECT_EQ(decksHeard(*m)[0].text.str(), deck);
    }
    EXPECT_TRUE(decksHeard(a).empty()) << "the leader's own deck does not come back to it";
}

TEST_F(RelayGame, OnlyTheLeadersDeckAndGameStartGoOn) {
    joinAll();
    heard.clear();
    // The game start comes before the deck for a reason: it is merely dropped and leaves Bert
    // connected, while the deck costs him his connection, after which he could send nothing more.
    b.netz->SendGameStart(0);
    settle();
    EXPECT_FALSE(c.heard(4)) << "a game start from a machine that does not lead";
    EXPECT_EQ(relay.session.phase, 1);
    b.netz->send_msg(buildDeck(b.netz->sender(), 11, "052"));
    settle();
    EXPECT_TRUE(decksHeard(c).empty());
    EXPECT_FALSE(b.netz->isClient) << "a deck from a machine that does not lead is forged: its connection is closed";
    // The same call from the leader does get through, which shows that the sender and not the
    // record made the difference above.
    a.netz->SendGameStart(0);
    settle();
    EXPECT_TRUE(c.heard(4));
    EXPECT_EQ(c.netz->phase, 2);
    EXPECT_EQ(relay.session.phase, 2) << "the relay server's game runs: a join is now refused";
}

TEST_F(RelayGame, KeepAlivesCarryEachMachinesSpeedsAndTheRelayServersSetThemEverywhere) {
    joinAll();
    // These globals belong to the process and not to one machine, so Bert's keep-alive picks them
    // up although no machine is named.
    envparam.gameSpeed = 4;
    envparam.dealMode = 1;
    gs.tempo = 1;
    b.netz->SendRefresh();
    settle();
    // +8..+11 as the log shows them: game speed 4, deal mode 1, tempo 1.
    const auto& log = relay.session.log;
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
        // The log prints the bytes from +8 as one number, low byte first: 4 + 1 * 256 + 1 * 65536
        // = 65796. The colon and comma around it keep a longer number from matching.
        return l.rfind("h_c_read REFRESH", 0) == 0 && contains(l, ":" + std::to_string(4 + 256 + 65536) + ",");
    }));

    struct Case {
        int serverClass;
        TRelaySpeeds sent;
        int anim, game, deal, tempo;
        bool flag, recompute;
    };
    // The first four values sent are animation, game speed, deal mode and tempo. A -1 or a value
    // outside its range leaves the old setting, as in the first case, where the game speed stays
    // 4. Each value is judged by itself, so the two flags still apply when all four are refused.
    // Without settings, or for server classes 3 and 7, nothing changes.
    const Case cases[] = {
        {0, {2, -1, 2, 3, true, true, true}, 2, 4, 2, 3, true, true},
        {1, {6, 1, 1, 2, false, false, true}, 6, 1, 1, 2, false, false},
        {0, {9, 7, 0, -1, true, true, true}, 4, 4, 1, 1, true, true},   // outside their ranges
        {0, {2, 2, 2, 2, true, true, false}, 4, 4, 1, 1, false, false}, // a keep-alive without settings
        {3, {2, 2, 2, 2, true, true, true}, 4, 4, 1, 1, false, false},
        {7, {2, 2, 2, 2, true, true, true}, 4, 4, 1, 1, false, false},
    };
    for (const Case& k : cases) {
        // Restores the starting values 4, 4, 1 and 1 for each case; otherwise a setting left alone
        // could not be told from one kept from the case before.
        envparam = TEnvParam{};
        envparam.dealMode = 1;
        gs.tempo = 1;
        serverClass = k.serverClass;
        recomputed = 0;
        for (Machine* m : all()) m->netz->play.relayRefresh = false;
        relay.sendSpeeds(k.sent);
        settle();
        const std::string what = std::to_string(k.serverClass) + "/" + std::to_string(k.sent.anim);
        EXPECT_EQ(envparam.animSpeed, k.anim) << what;
        EXPECT_EQ(envparam.gameSpeed, k.game) << what;
        EXPECT_EQ(envparam.dealMode, k.deal) << what;
        EXPECT_EQ(gs.tempo, k.tempo) << what;
        for (Machine* m : all()) EXPECT_EQ(m->netz->play.relayRefresh, k.flag) << what << m->netz->ownName;
        // One keep-alive reaches three machines in this process, and each calls the shared hook
        // once.
        EXPECT_EQ(recomputed, k.recompute ? 3 : 0) << what;
    }
}

TEST_F(RelayGame, AConnectionErrorInTheSetUpLeavesTheRelayGame) {
    joinAll();
    b.netz->SimulateConnectionError();
    settle();
    EXPECT_EQ(b.seen.messages, std::vector<int>{1}) << "the connection was lost, not refused";
    EXPECT_TRUE(b.heard(7)) << "the game is left";
    EXPECT_FALSE(b.netz->isClient);
    EXPECT_EQ(lobbyBacks[&b], 1) << "a lobby waiting for the join goes back";
    // The two sides see the loss differently: Bert marks the other players as disconnected, while
    // for Cleo his seat simply becomes free, since the game is still being set up.
    for (int s : {1, 3}) EXPECT_EQ(b.netz->seats[s].state, SeatDisconnected) << "seat " << s << " is lost to it";
    EXPECT_TRUE(a.netz->IsChef()) << "the others play on";
    EXPECT_EQ(c.netz->seats[2].state, SeatFree);
    EXPECT_EQ(lobbyBacks[&a] + lobbyBacks[&c], 0);
}

TEST_F(RelayGame, ARelayServerThatRefusesTheConnectionEndsTheJoin) {
    // Nobody listens on the port any more. c_create still answers true below, because the refusal
    // arrives later as a socket message, so the test has to pump before it can see the failure.
    relay.session.CloseHost();
    a.netz->relayGameId = kGame;
    a.netz->relayRoomId = kRoom;
    ASSERT_TRUE(a.netz->c_create("127.0.0.1"));
    ASSERT_TRUE(pumpUntil([&] { return !a.netz->isClient; }));
    EXPECT_EQ(a.seen.messages, (std::vector<int>{1, 101})) << "lost, and the connection refused";
    EXPECT_TRUE(a.heard(7));
    EXPECT_EQ(lobbyBacks[&a], 1);
    EXPECT_EQ(a.netz->phase, 0);
}

// The leader, a client like the others, kicks through the relay server, which passes the kick to
// the kicked seat alone; the kicked player's leaving then frees the seat on every machine.
TEST_F(RelayGame, TheLeadersKickReachesTheKickedSeatAloneAndItsLeavingFreesTheSeat) {
    joinAll();
    // Kick itself refuses these three and answers false. The asserted call after them aims at an
    // occupied seat other than the leader's own.
    EXPECT_FALSE(b.netz->Kick(3)) << "a machine that does not lead";
    EXPECT_FALSE(a.netz->Kick(1)) << "the leader's own seat";
    EXPECT_FALSE(a.netz->Kick(4)) << "a free seat";
    ASSERT_TRUE(a.netz->Kick(3));
    settle();
    EXPECT_EQ(c.seen.kicks, 1);
    EXPECT_EQ(c.seen.messages, std::vector<int>{7});
    for (Machine* m : {&a, &b}) EXPECT_EQ(m->logged("c_read _KICK"), 0) << m->netz->ownName;
    EXPECT_TRUE(a.netz->isClient);

    // Builds the record by hand to get past the check in Kick, so that the relay's own judgement
    // is put to the test.
    b.netz->send_msg(buildKick(b.netz->sender(), 1));
    settle();
    EXPECT_EQ(a.seen.kicks, 0);
    EXPECT_FALSE(b.netz->isClient) << "a kick from a machine that does not lead is forged: its connection is closed";

    // The flag has to be set before the connection is closed, so that the closing counts as the
    // player's own decision to leave.
    c.netz->leaving = true; // the kicked set-up leaves by its Abbruch
    c.netz->CloseClient();
    settle();
    // Bert lost his connection through the forged kick and Cleo has left, so Anna is the one still
    // seated.
    EXPECT_EQ(relay.seated(), 1);
    EXPECT_EQ(a.netz->seats[3].state, SeatFree) << "the relay server's rules free the seat";
    // The rules string has seven choices and then three characters for each seat, the first being
    // its kind. Seat s therefore starts at 7 + 3 * (s - 1), which is 13 for seat 3. The kind '4'
    // is a free seat, '2' a client.
    EXPECT_EQ(relay.session.relayRules[13], '4') << "and so do the leader's";
}

// The parameter tells whether the game is already running when the leader goes: false stays in the
// set-up, true starts the game first.
class RelayLeaderLeaves : public RelayGame, public ::testing::WithParamInterface<bool> {};

TEST_P(RelayLeaderLeaves, TheNextLowestClientLeads) {
    const bool running = GetParam();
    joinAllAndStart(running);
    // Joining already delivered some rules, so the test counts from here and looks at the
    // increase.
    const int rulesBefore = c.seen.rules;
    a.netz->CloseClient();
    settle();
    EXPECT_TRUE(b.netz->IsChef());
    EXPECT_FALSE(c.netz->IsChef());
    for (Machine* m : {&b, &c}) {
        EXPECT_EQ(m->netz->ChefSeat(), 2) << m->netz->ownName;
        // In a running game the seat stays reserved as disconnected; in the set-up it becomes free
        // for someone else.
        EXPECT_EQ(m->netz->seats[1].state, running ? SeatDisconnected : SeatFree) << m->netz->ownName;
    }
    if (running) {
        EXPECT_EQ(c.seen.losses, std::vector<int>{1});
    } else {
        EXPECT_GE(c.seen.rules, rulesBefore + 2) << "the relay server's request and the new leader's answer";
        // Index 7 is the kind of seat 1, now free, and index 10 that of seat 2, the client who
        // leads from now on.
        EXPECT_EQ(relay.session.relayRules[7], '4') << "the new leader's rules free the seat";
        EXPECT_EQ(relay.session.relayRules[10], '2');
    }
}

INSTANTIATE_TEST_SUITE_P(InSetUpAndInAGame, RelayLeaderLeaves, ::testing::Bool());

// As above, false leaves the machines in the set-up and true has the leader start the game before
// the relay goes away.
class RelayServerLost : public RelayGame, public ::testing::WithParamInterface<bool> {};

// The relay server closes every connection: each machine says that the connection was lost and
// counts the other players as lost; a running game is left.
TEST_P(RelayServerLost, EveryMachineSaysSoAndCountsTheOthersLost) {
    const bool running = GetParam();
    joinAllAndStart(running);
    relay.session.CloseHost();
    // The three connections need not end in the same round, so the loop waits until the last
    // machine has noticed.
    ASSERT_TRUE(pumpUntil([&] { return !a.netz->isClient && !b.netz->isClient && !c.netz->isClient; }));
    for (Machine* m : all()) {
        EXPECT_EQ(m->seen.messages, std::vector<int>{1}) << m->netz->ownName;
        EXPECT_EQ(m->heard(7), running) << m->netz->ownName << ": the game is left";
        // A machine's own seat is left out, since the loss concerns the other players.
        for (int s = 1; s <= 3; ++s)
            if (s != m->netz->ownSeat) EXPECT_EQ(m->netz->seats[s].state, SeatDisconnected) << m->netz->ownName << s;
    }
}

INSTANTIATE_TEST_SUITE_P(InSetUpAndInAGame, RelayServerLost, ::testing::Bool());

TEST(RelayRules, TheLeaderKeepsItsChoicesLevelsNameAndItsViewOfSeatsThatAreNoClients) {
    // This test does not use the fixture, so it has to reset the globals itself. No sockets are
    // involved: the rules are applied directly to a session filled in by hand.
    resetEngineGlobals();
    installNullServices();
    netUi = {};
    TTableRules theirs;
    theirs.choices = {3, 3, 3, 3, 3, 3, 3};
    // The rules count seats from 0 and the session counts them from 1, so index 0 here is seat 1.
    // The incoming rules have clients on seats 1 and 2 and leave the rest free, with level 1
    // throughout.
    for (int s = 0; s < 8; ++s) theirs.seats[s] = {rulesSeatKind(SeatFree), 1, false};
    theirs.seats[0].kind = theirs.seats[1].kind = rulesSeatKind(SeatClient);
    theirs.gameName = "Fremder Tisch";
    struct Case {
        int ownSeat, sender;
        std::string ownName;
        bool keeps;       // choices, levels and the computer seat
        std::string name; // the game name afterwards
    };
    // Who leads follows from the seat: seat 1 is the lowest client. On seat 1 the machine keeps
    // its own choices whoever sent the rules, and on seat 2 it takes over what seat 1 sends.
    const Case cases[] = {
        {1, 1, "Eigener Tisch", true, "Eigener Tisch"}, // its own rules back
        {1, 2, "Eigener Tisch", true, "Eigener Tisch"},
        {1, 2, "", true, "Fremder Tisch"},
        {2, 1, "Eigener Tisch", false, "Fremder Tisch"}, // seat 1 leads: this machine follows
    };
    for (const Case& k : cases) {
        TNetzCallbacks cb;
        cb.relayMode = [] { return true; };
        TNetz n{cb};
        n.ResetSeats();
        n.isClient = true;
        n.ownSeat = k.ownSeat;
        n.seats[1].state = n.seats[2].state = SeatClient;
        // The incoming rules call seat 3 free while this machine has a computer player there, so
        // the outcome shows whose view won. The level set below at index 2 belongs to the same
        // seat.
        n.seats[3].state = SeatComputer;
        netRules = TTableRules{};
        netRules.choices = {2, 2, 2, 2, 2, 2, 2};
        netRules.seats[2].level = 3;
        netRules.gameName = k.ownName;
        ASSERT_TRUE(applyRulesString(n, buildRulesString(theirs), k.sender));
        const std::string what = std::to_string(k.ownSeat) + "/" + std::to_string(k.sender) + k.ownName;
        // The values differ on purpose: 2 is the machine's own choice and 3 the incoming one, just
        // as level 3 is its own and level 1 the incoming one.
        EXPECT_EQ(netRules.choices[0], k.keeps ? 2 : 3) << what;
        EXPECT_EQ(netRules.seats[2].level, k.keeps ? 3 : 1) << what;
        EXPECT_EQ(n.seats[3].state, k.keeps ? SeatComputer : SeatFree) << what;
        // The client seats are taken from the incoming rules in either role; here both sides agree
        // on seat 1, and it must stay as it is.
        EXPECT_EQ(n.seats[1].state, SeatClient) << what;
        EXPECT_EQ(netRules.gameName, k.name) << what;
    }
    // netRules is global, so it goes back to its defaults to keep the last case from leaking into
    // the tests that follow.
    netRules = TTableRules{};
}
