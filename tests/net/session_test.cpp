// A host and its clients in one process over loopback: joining, relaying, keep-alive and removal
// of silent clients, refusals, kicks, and the substitute host.
#include "net/netz.h"
#include "tests/net/net_machine.h"

#include "platform/ticks.h"
#include "tests/net/free_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Starts a listening host and three idle clients for each test, then drives them by hand and
// compares what each one logged, queued or showed. A test sends through one machine's netz, pumps
// until the result it waits for is there, and reads the seats and the `seen` records of the
// others. Timed behaviour runs on a manual clock, which moves when a test advances it, while Tick
// makes the machines act on the new time. The later fixtures build on the first: one loses the
// host in a running game and brings the clients back to Anna, the next also occupies the port she
// needs.
class Session : public MachinesTest {
protected:
    void SetUp() override {
        // The port must be in the environment before h_create. A fresh one for each test keeps a
        // listener left from an earlier test out of the way.
        setenv("KESTROVA_NET_PORT", freeLoopbackPort().c_str(), 1);
        ASSERT_TRUE(host.netz->h_create(1));
    }
    // The manual clock is set through free functions and outlives the fixture, so a test that used
    // it would otherwise hand it to the next one.
    void TearDown() override { plat::useRealClock(); }

    void joinAll() {
        // The order matters: each client takes the first free seat, so Anna gets 2, Bert 3 and
        // Cora 4, and the tests use these numbers directly.
        for (Machine* c : {&a, &b, &cc}) join(*c);
    }
    std::vector<Machine*> all() override { return {&host, &a, &b, &cc}; }

    Machine host{"Hans"}, a{"Anna"}, b{"Bert"}, cc{"Cora"};
};

} // namespace

TEST(SessionLog, IsEmptiedOnlyWhenItHoldsMoreThanFiftyThousandLines) {
    struct Case {
        std::size_t held, after;
        bool cleared;
    };
    // The size is checked before the new line is added, and the limit itself still passes: 50000
    // held lines grow to 50001. With 50001 held the log is emptied and then has two lines,
    // "cleared." and "new".
    const Case cases[] = {{49999, 50000, false}, {50000, 50001, false}, {50001, 2, true}};
    for (const Case& c : cases) {
        TNetz n{TNetzCallbacks{}};
        n.log.assign(c.held, "old");
        n.Log("new");
        EXPECT_EQ(n.log.size(), c.after) << c.held;
        EXPECT_EQ(n.log.front() == "cleared.", c.cleared) << c.held;
        EXPECT_EQ(n.log.back(), "new");
    }
}

TEST_F(Session, ClientsJoinOnTheFirstFreeSeatsAndTheFirstIsTheSubstitute) {
    joinAll();
    EXPECT_EQ(a.netz->ownSeat, 2);
    EXPECT_EQ(b.netz->ownSeat, 3);
    EXPECT_EQ(cc.netz->ownSeat, 4);
    const auto& seats = host.netz->seats;
    EXPECT_EQ(seats[2].name, "Anna") << "the player record replaced the placeholder";
    EXPECT_EQ(seats[3].address, "127.0.0.1") << "the address the host sees";
    EXPECT_TRUE(seats[2].substitute);
    EXPECT_FALSE(seats[3].substitute || seats[4].substitute);
    EXPECT_EQ(b.netz->seats[2].name, "Anna") << "player records reach the other clients";
    EXPECT_EQ(cc.netz->seats[1].name, "Hans") << "a newcomer learns of the seats before it";
    EXPECT_GE(cc.seen.rules, 1);
}

TEST_F(Session, AssignSeatCases) {
    TNetz& n = *host.netz;
    // Seat 3 now stands for a lost player and seat 4 for a present one; 2 and 5 to 8 are still
    // free, and 1 is the host's own.
    n.seats[3].state = SeatDisconnected;
    n.seats[4].state = SeatClient;
    struct Case {
        int wanted;
        bool reconnect;
        int phase;
        bool wait;
        int seat;
    };
    // A wish for a free seat is granted (5 gives 5); a taken, lost or out-of-range one falls back
    // to the first free seat, so 3, 4 and 9 give 2. A reconnection gets its own seat or nothing:
    // lost seat 3 gives 3, occupied seat 4 gives 0. In phase 2 a new join gets -1. The rows share
    // one host and seat 2 comes up repeatedly, so AssignSeat may choose a seat but must not occupy
    // it.
    const Case cases[] = {
        {0, false, 1, false, 2}, {5, false, 1, false, 5}, {3, true, 1, false, 3},  {3, false, 1, false, 2},
        {4, true, 1, false, 0},  {4, false, 1, false, 2}, {9, false, 1, false, 2}, {2, false, 2, false, -1},
        {3, true, 2, true, 3},   {4, true, 2, true, 0},
    };
    for (const Case& c : cases) {
        n.phase = c.phase;
        n.waitActive = c.wait;
        EXPECT_EQ(n.AssignSeat(c.wanted, c.reconnect), c.seat) << c.wanted << " " << c.reconnect << " " << c.phase;
    }
    // With seats 2 to 8 taken by computers the answer is 0, not the -1 of a running game; the two
    // lead to different refusals.
    for (int s = 2; s <= 8; ++s) n.seats[s].state = SeatComputer;
    n.phase = 1;
    EXPECT_EQ(n.AssignSeat(0, false), 0) << "no free seat";
}

TEST_F(Session, RefusedJoinsShowTheirMessageAndCloseTheClient) {
    // Computer seats fill the table without needing seven real clients.
    for (int s = 2; s <= 8; ++s) host.netz->seats[s].state = SeatComputer;
    ASSERT_TRUE(a.netz->c_create("127.0.0.1"));
    ASSERT_TRUE(pumpUntil([&] { return !a.seen.messages.empty(); }));
    EXPECT_EQ(a.seen.messages, std::vector<int>{2});
    EXPECT_FALSE(a.netz->isClient);

    for (int s = 2; s <= 8; ++s) host.netz->seats[s].state = SeatFree;
    host.netz->phase = 2;
    ASSERT_TRUE(b.netz->c_create("127.0.0.1"));
    ASSERT_TRUE(pumpUntil([&] { return !b.seen.messages.empty(); }));
    EXPECT_EQ(b.seen.messages, std::vector<int>{4}) << "the game runs";
    // Cora poses as a player of a running game who held seat 5. The host has that seat as
    // SeatFree, not SeatDisconnected, so there is nothing to come back to and she gets message 5
    // instead of the 4 for a new join.
    cc.netz->phase = 2;
    cc.netz->ownSeat = 5;
    ASSERT_TRUE(cc.netz->c_create("127.0.0.1", true));
    ASSERT_TRUE(pumpUntil([&] { return !cc.seen.messages.empty(); }));
    EXPECT_EQ(cc.seen.messages, std::vector<int>{5}) << "a reconnection to a seat that was never lost";
    for (int s = 2; s <= 8; ++s) EXPECT_EQ(host.netz->seats[s].state, SeatFree) << "no slot was taken";
}

TEST_F(Session, RelayMatrix) {
    joinAll();
    a.netz->SendChat("Hallo");
    ASSERT_TRUE(pumpUntil([&] { return !a.seen.chat.empty() && !cc.seen.chat.empty(); }));
    // Waiting for the first copy would not reveal a second one. Settling lets a line that was
    // relayed twice arrive before the exact comparison.
    settle();
    for (Machine* m : {&host, &a, &b, &cc}) EXPECT_EQ(m->seen.chat, std::vector<std::string>{"Anna: Hallo"});

    host.netz->SendGameStart(0);
    ASSERT_TRUE(pumpUntil([&] { return a.netz->phase == 2 && b.netz->phase == 2 && cc.netz->phase == 2; }));

    a.netz->SendGameInput(2, 40, 0);
    ASSERT_TRUE(pumpUntil([&] { return b.netz->HasGameInput() && cc.netz->HasGameInput(); }));
    settle();
    // Anna is left out because an input does not return to its sender; the host gets it too,
    // although it is also the one that relays it.
    for (Machine* m : {&host, &b, &cc}) {
        TQueuedMsg in;
        ASSERT_TRUE(m->netz->PopGameInput(in));
        EXPECT_EQ(in.msg.int1, 40);
        EXPECT_EQ(msgByte(in.msg, 8), 2) << "stamped with the origin seat";
        EXPECT_FALSE(m->netz->HasGameInput()) << "exactly once";
    }
    EXPECT_FALSE(a.netz->HasGameInput()) << "not back to its sender";

    host.netz->phase = 1; // a set-up line; in a running game it becomes a speech bubble
    host.netz->SendChat("Moin");
    // Two lines are expected because Anna already has her own "Hallo" from the first part.
    ASSERT_TRUE(pumpUntil([&] { return a.seen.chat.size() == 2; }));
    EXPECT_EQ(host.seen.chat.back(), "Hans: Moin") << "the host shows its own line at once";
    EXPECT_EQ(a.seen.chat.back(), "Hans: Moin");
}

TEST_F(Session, KeepAliveEveryFiveSecondsAndSilentClientsRemovedOnlyInARunningGame) {
    // The clock has to be manual before the joins, so that the times noted while joining lie on
    // the same scale as the later steps.
    plat::useManualClock(1000);
    join(a);
    join(b);
    // Joining may already have sent keep-alives, so the test counts from here instead of from
    // zero.
    const int before = a.logged("send_msg REFRESH");
    plat::advanceManualClock(5000);
    a.netz->Tick(3);
    // A second Tick at the same clock time must send nothing: the interval is measured on the
    // clock, not in Tick calls.
    a.netz->Tick(6);
    EXPECT_EQ(a.logged("send_msg REFRESH"), before + 1) << "one keep-alive per 5000 ms";
    // One millisecond short of the next interval nothing may go out; the single millisecond after
    // it makes the 5000 full.
    plat::advanceManualClock(4999);
    a.netz->Tick(9);
    EXPECT_EQ(a.logged("send_msg REFRESH"), before + 1);
    plat::advanceManualClock(1);
    a.netz->Tick(12);
    EXPECT_EQ(a.logged("send_msg REFRESH"), before + 2);
    settle();

    // The same 30 seconds of silence that cost a client its seat further down have no effect here,
    // because the game has not started.
    plat::advanceManualClock(30000);
    host.netz->Tick(3);
    EXPECT_EQ(host.netz->seats[3].state, SeatClient) << "in set-up nobody is removed";

    host.netz->SendGameStart(0);
    settle();
    // Both clients are heard at exactly 100000. The host therefore still keeps them at 129999 and
    // removes them at 130000. The settle after the sends is needed so that the host has read the
    // messages at that time.
    plat::setManualClock(100000);
    a.netz->SendRefresh();
    b.netz->SendRefresh();
    settle();
    plat::advanceManualClock(29999);
    host.netz->Tick(3);
    EXPECT_EQ(host.logged("Verbindung mit"), 0);
    plat::advanceManualClock(1);
    host.netz->Tick(3);
    EXPECT_EQ(host.logged("Verbindung mit Bert GEKICKT, seit 30 sec. keine Nachricht."), 1);
    EXPECT_EQ(host.logged("Verbindung mit Anna GEKICKT"), 1);
    // In a running game a removed client's seat becomes SeatDisconnected, not SeatFree, which is
    // what lets AssignSeat give it back on a reconnection.
    ASSERT_TRUE(pumpUntil([&] { return host.netz->seats[3].state == SeatDisconnected; }));
    EXPECT_NE(std::find(host.seen.losses.begin(), host.seen.losses.end(), 3), host.seen.losses.end());
}

TEST_F(Session, AKickedPlayerLeavesAndIsTold) {
    joinAll();
    EXPECT_FALSE(host.netz->Kick(1)) << "the host's own seat";
    // The message names seat 4 but goes down the connection of seat 3. Bert must compare the seat
    // in it with his own before he leaves.
    ASSERT_TRUE(host.netz->send_msg(buildKick(host.netz->sender(), 4), host.netz->seats[3].socket));
    settle();
    EXPECT_EQ(b.seen.kicks, 0) << "a kick of another seat";
    ASSERT_TRUE(host.netz->Kick(3));
    ASSERT_TRUE(pumpUntil([&] { return b.seen.kicks == 1; }));
    EXPECT_EQ(b.seen.messages, std::vector<int>{7});
    EXPECT_TRUE(a.seen.messages.empty() && cc.seen.messages.empty() && a.seen.kicks == 0 && cc.seen.kicks == 0);
    // The two are the hand-made message and Kick(3); the refused Kick(1) sent nothing.
    EXPECT_EQ(host.logged("send_msg _KICK:"), 2);
}

TEST_F(Session, SetUpDisconnectFreesTheSeatResendsTheRulesAndMovesTheSubstitute) {
    joinAll();
    // Bert has received rules while joining, so a resend shows up as a rise above this count.
    const int rules = b.seen.rules;
    a.netz->CloseClient();
    ASSERT_TRUE(pumpUntil([&] { return host.netz->seats[2].state == SeatFree; }));
    ASSERT_TRUE(pumpUntil([&] { return b.seen.rules > rules; }));
    // The flag passes to the next client, Bert, so the table still has a substitute after Anna has
    // gone.
    EXPECT_TRUE(host.netz->seats[3].substitute);
    EXPECT_TRUE(host.netz->seats[2].name.empty());
    EXPECT_TRUE(a.seen.messages.empty()) << "leaving shows nothing";
}

TEST_F(Session, RefusedConnectAndPortInUse) {
    // Otto reads the same port from the environment as the host that is already listening on it.
    Machine other("Otto");
    EXPECT_FALSE(other.netz->h_create(1)) << "the port is in use";
    host.netz->CloseHost();
    // c_create succeeds even though nobody listens any more. The refusal comes later, while
    // pumping, as message 101.
    ASSERT_TRUE(a.netz->c_create("127.0.0.1"));
    ASSERT_TRUE(pumpUntil([&] { return !a.seen.messages.empty(); }));
    EXPECT_EQ(a.seen.messages, std::vector<int>{101});
    EXPECT_FALSE(a.netz->isClient);
}

namespace {

bool lost(const Machine& m, int seat) {
    // Looks at the whole list of reported losses, so other seats and their order do not matter.
    return std::find(m.seen.losses.begin(), m.seen.losses.end(), seat) != m.seen.losses.end();
}

} // namespace

class Substitute : public Session {
protected:
    // A running game of the host and three clients whose host then vanishes, right after what
    // `beforeTheLoss` does (what it sends and the host has not read yet is lost with the host).
    void loseTheHost(const std::function<void()>& beforeTheLoss = {}) {
        // Set before the joins, so the waits that begin with the loss can be measured to the
        // millisecond.
        plat::useManualClock(1000);
        joinAll();
        host.netz->SendGameStart(0);
        ASSERT_TRUE(pumpUntil([&] { return cc.netz->phase == 2 && b.netz->phase == 2 && a.netz->phase == 2; }));
        // Bert must know who the substitute is before the host goes, since afterwards nobody could
        // tell him where to reconnect.
        ASSERT_TRUE(b.netz->seats[2].substitute) << "the rules carried the flag";
        // Nothing is pumped between this call and CloseHost, so a message sent last in it stays
        // unread by the host.
        if (beforeTheLoss) beforeTheLoss();
        host.netz->CloseHost();
        ASSERT_TRUE(pumpUntil([&] {
            // Kind 1 is the wait of the substitute for the others, kind 2 that of a client before
            // it reconnects.
            return a.netz->PendingWaitKind() == 1 && b.netz->PendingWaitKind() == 2 && cc.netz->PendingWaitKind() == 2;
        }));
    }
    // Bert and Cora reconnect to Anna, whose wait then ends; what each held back has arrived.
    void comeBack() {
        // A client tries its reconnection 3000 ms after the loss, and it takes a Tick to notice
        // that the time has come.
        plat::advanceManualClock(3000);
        b.netz->Tick(3);
        cc.netz->Tick(3);
        ASSERT_TRUE(
            pumpUntil([&] { return a.netz->seats[3].state == SeatClient && a.netz->seats[4].state == SeatClient; }));
        settle();
        // With both back, Anna's wait is cut to 2000 ms. The 3000 ms above are already more than
        // that, so a single Tick ends it.
        a.netz->Tick(3);
        ASSERT_FALSE(a.netz->waitActive);
        settle();
    }
    // The game inputs a machine has queued, oldest first: (sending seat, first value).
    static std::vector<std::pair<int, int>> queued(Machine& m) {
        // Empties the queue while reading it: a second call for the same machine returns nothing.
        std::vector<std::pair<int, int>> inputs;
        for (TQueuedMsg in; m.netz->PopGameInput(in);) inputs.emplace_back(msgByte(in.msg, 8), in.msg.int1);
        return inputs;
    }
    // Name the sender in `at` and this fails, as its own input does not come back to it. The queue
    // sizes are taken before sending, so inputs that were already waiting are not mistaken for the
    // new one.
    void sendAndArrive(Machine& from, int value, const std::vector<Machine*>& at) {
        std::vector<std::size_t> before;
        for (Machine* m : at) before.push_back(m->netz->gameInputs.size());
        from.netz->SendGameInput(1, value, 0);
        ASSERT_TRUE(pumpUntil([&] {
            for (std::size_t i = 0; i < at.size(); ++i)
                if (at[i]->netz->gameInputs.size() == before[i]) return false;
            return true;
        }));
    }
};

using Inputs = std::vector<std::pair<int, int>>;

TEST_F(Substitute, TheFlaggedClientHostsAndTheOthersComeBackToTheirSeats) {
    loseTheHost();
    EXPECT_TRUE(a.netz->isHost);
    EXPECT_EQ(a.logged("create ERSATZHOST erfolgreich"), 1);
    for (Machine* m : {&a, &b, &cc}) EXPECT_TRUE(lost(*m, 1)) << "the lost host's seat gets its leave place";

    b.netz->SendGameInput(3, 99, 0);
    b.netz->SendGameInput(3, 100, 0);
    EXPECT_EQ(b.logged("cache_msg"), 2) << "held back during the wait";
    a.netz->Tick(3);
    // rfind with position 0 compares just the start of the text. No time has passed since the
    // loss, so the full 12000 ms are still shown.
    EXPECT_EQ(a.netz->statusLine.rfind("Warten.. 12000)\r\r[Host .2] syncs:0\r\r.1(1) disconnect\r", 0), 0u);
    plat::advanceManualClock(2999);
    b.netz->Tick(3);
    EXPECT_EQ(b.netz->PendingWaitKind(), 2);
    // 2999 of the 3000 ms are gone, which leaves the 1 in the status line.
    EXPECT_EQ(b.netz->statusLine.rfind("Verbinden.. 1)\r\r[Client .3] syncs:0\r\r", 0), 0u);
    plat::advanceManualClock(1);
    b.netz->Tick(3);
    cc.netz->Tick(3);
    ASSERT_TRUE(
        pumpUntil([&] { return a.netz->seats[3].state == SeatClient && a.netz->seats[4].state == SeatClient; }));
    EXPECT_EQ(b.netz->ownSeat, 3);
    EXPECT_EQ(cc.netz->ownSeat, 4);
    EXPECT_EQ(b.netz->seats[2].state, SeatHost);
    EXPECT_EQ(a.logged("dropped"), 0);

    // The return of the last client does not end the wait by itself; Anna's next Tick does.
    EXPECT_TRUE(a.netz->waitActive);
    a.netz->Tick(3);
    EXPECT_FALSE(a.netz->waitActive) << "everybody is back: the wait is cut to 2000 ms, which have passed";
    EXPECT_EQ(a.netz->statusLine.rfind("x\r\r[Host .2] syncs:0\r\r.1(1) disconnect\r.2(2) host\r.3(3) client", 0), 0u);
    // Bert's two held-back inputs reach Anna, who is now the host, and through her Cora.
    ASSERT_TRUE(pumpUntil([&] { return a.netz->gameInputs.size() == 2 && cc.netz->gameInputs.size() == 2; }));
    TQueuedMsg first, second;
    ASSERT_TRUE(a.netz->PopGameInput(first) && a.netz->PopGameInput(second));
    EXPECT_EQ(first.msg.int1, 99) << "the cache goes out in order";
    EXPECT_EQ(second.msg.int1, 100);
    EXPECT_EQ(msgByte(first.msg, 8), 3);
}

TEST_F(Substitute, InputsTheLostHostPassedOnStayQueuedUntilTheGameTakesThem) {
    loseTheHost([&] {
        sendAndArrive(host, 10, {&a, &b, &cc});
        sendAndArrive(host, 11, {&a, &b, &cc});
        TQueuedMsg taken;
        ASSERT_TRUE(a.netz->PopGameInput(taken)); // Anna's game took the first one
    });
    comeBack();
    // Anna's game had taken 10, so 11 alone remains. The host change must neither clear the queues
    // nor deliver an input again.
    EXPECT_EQ(queued(a), (Inputs{{1, 11}})) << "the substitute host";
    EXPECT_EQ(queued(b), (Inputs{{1, 10}, {1, 11}})) << "a reconnected client";
    EXPECT_EQ(queued(cc), (Inputs{{1, 10}, {1, 11}}));
}

// Bert's second input reached the host, which vanished before passing it on; Bert's game had
// already taken it. After the host change every machine has every input once.
TEST_F(Substitute, AnInputTheLostHostDidNotPassOnReachesTheOthersOnce) {
    loseTheHost([&] {
        sendAndArrive(a, 30, {&host, &b, &cc});
        sendAndArrive(b, 20, {&host, &a, &cc});
        // Sent without pumping, unlike the two above, so the host closes before it can relay 21.
        b.netz->SendGameInput(1, 21, 0);
    });
    comeBack();
    // Bert sends 20 again together with 21, as he cannot know which of them got through. Anna
    // already has 20 and drops the repeat.
    EXPECT_EQ(queued(a), (Inputs{{3, 20}, {3, 21}}));
    // Anna's 30 is there from before the loss, and Bert's own 20 and 21 do not come back to him.
    EXPECT_EQ(queued(b), (Inputs{{2, 30}}));
    EXPECT_EQ(queued(cc), (Inputs{{2, 30}, {3, 20}, {3, 21}}));
    EXPECT_GE(a.logged("known"), 1) << "Bert's first input came again and was taken once";
}

TEST_F(Substitute, AClientThatDoesNotComeBackIsGivenUpAfterTwelveSeconds) {
    loseTheHost();
    plat::advanceManualClock(3000);
    b.netz->Tick(3); // Cora never reconnects
    ASSERT_TRUE(pumpUntil([&] { return a.netz->seats[3].state == SeatClient; }));
    // 3000 + 8999 = 11999 ms, one short of the full wait. Bert's return does not shorten it while
    // Cora is still out.
    plat::advanceManualClock(8999);
    a.netz->Tick(3);
    EXPECT_TRUE(a.netz->waitActive) << "Cora is still awaited";
    plat::advanceManualClock(1);
    a.netz->Tick(3);
    EXPECT_FALSE(a.netz->waitActive);
    EXPECT_TRUE(lost(a, 4));
    ASSERT_TRUE(pumpUntil([&] { return lost(b, 4); })) << "the seat loss reaches the others";
}

// Another program holds the game port when the host is lost (on one machine, the dying host
// itself may, for a moment): the substitute keeps trying to listen on it.
class SubstitutePort : public Substitute {
protected:
    // Zero means that no socket is held; TearDown relies on this to decide whether there is one to
    // close.
    plat::SocketHandle squatter = 0;
    // `beforeTheLoss` as in loseTheHost.
    void loseTheHostWhileThePortIsTaken(const std::function<void()>& beforeTheLoss = {}) {
        loseTheHost([this, &beforeTheLoss] {
            if (beforeTheLoss) beforeTheLoss();
            // The host must let go of the port before the squatter can listen on it. loseTheHost
            // calls CloseHost once more afterwards, which then has nothing left to close.
            host.netz->CloseHost();
            squatter = plat::tcpListen(netPort());
            ASSERT_NE(squatter, 0);
        });
    }
    void freeThePort() {
        plat::tcpClose(squatter);
        squatter = 0;
    }
    void TearDown() override {
        // A test that stops early can leave the port occupied, so it is released here before the
        // base fixture cleans up.
        if (squatter) freeThePort();
        Substitute::TearDown();
    }
};

TEST_F(SubstitutePort, HeldPastTheRetriesTheReconnectionFailsWithMessageSix) {
    // A failed ASSERT in a helper returns from that helper alone. The wrapper stops the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(loseTheHostWhileThePortIsTaken());
    EXPECT_EQ(a.logged("create ERSATZHOST fehlgeschlagen"), 0) << "still trying";
    plat::advanceManualClock(TNetz::kSubstituteListenMs);
    a.netz->Tick(3);
    EXPECT_EQ(a.logged("create ERSATZHOST fehlgeschlagen"), 1);
    EXPECT_EQ(a.logged("create ERSATZHOST erfolgreich"), 0);
    freeThePort();
    a.netz->Tick(3);
    EXPECT_EQ(a.logged("create ERSATZHOST erfolgreich"), 0) << "given up";
    // Brings the time since the loss to exactly 3000 ms, when Bert's attempt is due. This works as
    // long as kSubstituteListenMs is not above 3000. Nobody listens, and a failed reconnection
    // shows 6 rather than the 101 of a first connect.
    plat::advanceManualClock(3000 - TNetz::kSubstituteListenMs);
    b.netz->Tick(3);
    ASSERT_TRUE(pumpUntil([&] { return !b.seen.messages.empty(); }));
    EXPECT_EQ(b.seen.messages.back(), 6);
    EXPECT_FALSE(b.netz->isClient);
}

TEST_F(SubstitutePort, FreedWithinTheRetriesTheSubstituteHostsAndTheOthersComeBack) {
    ASSERT_NO_FATAL_FAILURE(loseTheHostWhileThePortIsTaken());
    // Has to stay below kSubstituteListenMs, or Anna would give up here instead of trying again.
    plat::advanceManualClock(1000);
    a.netz->Tick(3);
    EXPECT_EQ(a.logged("create ERSATZHOST erfolgreich"), 0);
    freeThePort();
    // The clock has not moved since the failed attempt: the next Tick is enough for a new one.
    a.netz->Tick(3);
    EXPECT_EQ(a.logged("create ERSATZHOST erfolgreich"), 1);
    EXPECT_EQ(a.logged("create ERSATZHOST fehlgeschlagen"), 0);
    ASSERT_NO_FATAL_FAILURE(comeBack());
    EXPECT_TRUE(b.seen.messages.empty());
}

TEST_F(SubstitutePort, AnInputTheLostHostDidNotPassOnGoesOutOnceTheSubstituteHosts) {
    // Anna's input is unread when the host closes, and she cannot pass it on herself until she
    // listens.
    ASSERT_NO_FATAL_FAILURE(loseTheHostWhileThePortIsTaken([&] { a.netz->SendGameInput(1, 31, 0); }));
    freeThePort();
    a.netz->Tick(3);
    ASSERT_EQ(a.logged("create ERSATZHOST erfolgreich"), 1);
    ASSERT_NO_FATAL_FAILURE(comeBack());
    EXPECT_EQ(queued(b), (Inputs{{2, 31}}));
    EXPECT_EQ(queued(cc), (Inputs{{2, 31}}));
}

TEST_F(Session, AFloodingClientFillsTheQueueOnceAndIsClosed) {
    joinAll();
    host.netz->SendGameStart(0);
    ASSERT_TRUE(pumpUntil([&] { return a.netz->phase == 2; }));
    // The host's game takes nothing from its queue, so 40 inputs fill it and the 41st has no room.
    for (int i = 1; i <= 41; ++i) a.netz->SendGameInput(1, i, 0);
    ASSERT_TRUE(pumpUntil([&] { return host.netz->seats[2].state == SeatDisconnected; }));
    EXPECT_EQ(host.netz->gameInputs.size(), 40u) << "the 41st is lost";
    EXPECT_EQ(host.seen.messages, std::vector<int>{10}) << "shown once";
    EXPECT_EQ(host.netz->seats[3].state, SeatClient) << "the others play on";
}

TEST_F(Substitute, InSetUpTheOthersJoinTheirOldFreeSeats) {
    plat::useManualClock(1000);
    joinAll();
    // The clients need the flag before the host closes, as without a substitute they would have
    // nobody to go to.
    ASSERT_TRUE(pumpUntil([&] { return b.netz->seats[2].substitute && cc.netz->seats[2].substitute; }));
    host.netz->CloseHost();
    ASSERT_TRUE(pumpUntil([&] { return a.netz->PendingWaitKind() == 1 && b.netz->PendingWaitKind() == 2; }));
    for (int s : {3, 4}) EXPECT_EQ(a.netz->seats[s].state, SeatFree) << "the set-up starts again with free seats";
    plat::advanceManualClock(3000);
    b.netz->Tick(3);
    cc.netz->Tick(3);
    ASSERT_TRUE(
        pumpUntil([&] { return a.netz->seats[3].state == SeatClient && a.netz->seats[4].state == SeatClient; }));
    EXPECT_EQ(b.netz->ownSeat, 3);
    EXPECT_EQ(cc.netz->ownSeat, 4);
    // In a running game each remaining machine reports the loss of seat 1; during set-up there is
    // no player to give up.
    EXPECT_TRUE(host.seen.losses.empty() && b.seen.losses.empty()) << "nobody is lost in set-up";
}
