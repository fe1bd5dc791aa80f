// The session on the in-memory socket backend: records cut into any pieces come back whole, one
// record per read event, each connection with its own buffer; connection errors as the network
// gives them.
#include "tests/net/net_machine.h"

#include "platform/cp1252.h"

#include <gtest/gtest.h>

namespace {

// Runs a host and up to two clients in one process over in-memory sockets, where the test decides
// how writes are cut and when a connection fails. SetUp switches the backend on before the host
// opens its game, and TearDown closes all ends and lets the loop run out before switching it off.
// Besides the clients, rawPeer gives a bare connection that belongs to no session, for sending
// hand-made records. Tests judge the outcome by the host's log, its seats and what each machine's
// callbacks noted.
class MemorySession : public MachinesTest {
protected:
    MemorySession() { quietRounds = 20; }
    void SetUp() override {
        plat::useMemorySockets(true);
        ASSERT_TRUE(host.netz->h_create(1));
    }
    void TearDown() override {
        host.netz->CloseHost();
        for (Machine* m : {&a, &b}) m->netz->CloseClient();
        for (const plat::SocketHandle p : peers) plat::tcpClose(p);
        settle();
        plat::useMemorySockets(false);
    }
    std::vector<Machine*> all() override { return {&host, &a, &b}; }

    // A peer of our own on seat 5 whose writes the test cuts as it likes; what it is sent is dropped.
    plat::SocketHandle rawPeer() {
        const plat::SocketHandle peer = plat::tcpConnect("127.0.0.1", netPort());
        peers.push_back(peer);
        // No session reads for this peer, so its incoming bytes are emptied here; events of other
        // sockets are left to their sessions.
        onMessage = [this](const plat::Message& m) {
            plat::SocketEvent e;
            if (!plat::socketEventOf(m, e) || e.kind != plat::SocketEventKind::Read) return;
            if (std::find(peers.begin(), peers.end(), e.socket) == peers.end()) return;
            std::vector<char> sink(plat::tcpAvailable(e.socket));
            plat::tcpReceive(e.socket, sink.data(), sink.size());
        };
        const TNetzMsg req = buildJoinReq(forged, 5, 0, false);
        plat::tcpSend(peer, &req, sizeof req);
        // The seat has to be taken before the player info goes out. A wait that times out is not
        // reported here, so callers check the seat themselves.
        pumpUntil([&] { return host.netz->seats[5].state == SeatClient; });
        const TNetzMsg me = buildPlayerInfo(forged, 1, false, "");
        plat::tcpSend(peer, &me, sizeof me);
        pumpUntil([&] { return host.netz->seats[5].name == "Emil"; });
        return peer;
    }
    // The host's read lines in order, without the REFRESH ones, which would upset an exact
    // comparison.
    std::vector<std::string> reads() const {
        std::vector<std::string> lines;
        for (const std::string& l : host.netz->log)
            if (l.rfind("h_c_read", 0) == 0 && l.find("REFRESH") == std::string::npos) lines.push_back(l);
        return lines;
    }

    Machine host{"Hans"}, a{"Anna"}, b{"Bert"};
    const TNetzSender forged{5, "Emil", false, 1};
    std::vector<plat::SocketHandle> peers;
};

// The log line expected when `bytes` bytes of a record have been gathered so far. It is compared
// byte for byte, so the umlaut goes through plat::cp.
std::string incomplete(int bytes) {
    return "h_c_read" + plat::cp(": UNVOLLSTÄNDIGE NACHRICHT! ").str() + std::to_string(bytes) + " Byte";
}

// One send for both records, so that a cut can fall across the border between them.
void sendBoth(plat::SocketHandle peer, const TNetzMsg& first, const TNetzMsg& second) {
    TNetzMsg two[2] = {first, second};
    plat::tcpSend(peer, two, sizeof two);
}

} // namespace

TEST_F(MemorySession, RecordsCutIntoPiecesComeBackWholeOneRecordPerReadEvent) {
    const TNetzMsg one = buildChat(forged, "eins"), two = buildChat(forged, "zwei");
    const std::string got1 = "h_c_read " + msgToText(one), got2 = "h_c_read " + msgToText(two);
    struct Case {
        const char* what;
        std::vector<std::size_t> pieces;
        std::vector<std::string> lines;
    };
    // A record has 124 bytes: bytes 1 to 123 each log an incomplete read and the last one the
    // record, which makes 248 lines for two.
    std::vector<std::string> bytewise;
    for (int n = 1; n < 124; ++n) bytewise.push_back(incomplete(n));
    bytewise.push_back(got1);
    for (int n = 1; n < 124; ++n) bytewise.push_back(incomplete(n));
    bytewise.push_back(got2);
    // In the second case 100 bytes wait, then 48 more complete the first record with 24 and leave
    // 24; the last 100 bring these to 124, the second record.
    const Case cases[] = {
        {"a record per piece", {124}, {got1, got2}},
        {"100 then 48: 24 bytes stay in the socket", {100, 48, 100}, {incomplete(100), got1, got2}},
        {"both in one piece", {248}, {got1, got2}},
        {"single bytes", {1}, bytewise},
    };
    for (const Case& c : cases) {
        // The peer joins with uncut records; the case's own cuts apply only to the two chat
        // records.
        plat::memorySplitWrites({124});
        const plat::SocketHandle peer = rawPeer();
        ASSERT_EQ(host.netz->seats[5].state, SeatClient) << c.what;
        plat::memorySplitWrites(c.pieces);
        host.netz->log.clear();
        std::vector<std::size_t> leftAfterRead;
        const plat::SocketHandle own = host.netz->seats[5].socket;
        // The loop calls onMessage after the sessions have handled the message, so this measures
        // what the host's read left in the socket.
        onMessage = [&, sink = onMessage](const plat::Message& m) {
            sink(m);
            plat::SocketEvent e;
            if (plat::socketEventOf(m, e) && e.socket == own && e.kind == plat::SocketEventKind::Read)
                leftAfterRead.push_back(plat::tcpAvailable(own));
        };
        sendBoth(peer, one, two);
        ASSERT_TRUE(pumpUntil([&] { return reads().size() == c.lines.size(); })) << c.what;
        // Further turns, so that a surplus line would still show up in the comparison.
        settle();
        EXPECT_EQ(reads(), c.lines) << c.what;
        if (c.pieces.size() == 3) EXPECT_EQ(leftAfterRead[1], 24u) << c.what;
        // Both records are there at the first read event, yet it takes just one: 248 - 124 leaves
        // 124, and the second event leaves 0.
        if (c.pieces == std::vector<std::size_t>{248}) EXPECT_EQ(leftAfterRead, (std::vector<std::size_t>{124, 0}));
        EXPECT_EQ(host.seen.chat, (std::vector<std::string>{"Emil: eins", "Emil: zwei"})) << c.what;
        host.seen.chat.clear();
        plat::tcpClose(peer);
        peers.clear();
        settle();
    }
}

TEST_F(MemorySession, TwoJoinersInterleavedKeepTheirOwnBytes) {
    // No record of 124 bytes fits into a piece of 50, so each one needs several reads.
    plat::memorySplitWrites({50});
    a.netz->c_create("127.0.0.1");
    b.netz->c_create("127.0.0.1");
    ASSERT_TRUE(pumpUntil([&] { return a.heard(1) && b.heard(1); }));
    a.netz->SendPlayerInfo(1);
    b.netz->SendPlayerInfo(1);
    settle();
    // Which joiner gets which seat is left open; the checks below go by each one's ownSeat.
    EXPECT_NE(a.netz->ownSeat, b.netz->ownSeat);
    EXPECT_EQ(host.netz->seats[a.netz->ownSeat].name, "Anna");
    EXPECT_EQ(host.netz->seats[b.netz->ownSeat].name, "Bert");
    EXPECT_EQ(host.logged("Fehlerhafte"), 0);
    EXPECT_EQ(a.netz->seats[b.netz->ownSeat].name, "Bert") << "relayed in pieces too";
}

TEST_F(MemorySession, AnAbortedClientConnectionLosesItsSeatAndAnyOtherErrorEndsTheHostsGame) {
    join(a);
    join(b);
    host.netz->SendGameStart(0);
    settle();
    // Seats go in the order of joining: Anna has 2, Bert 3.
    plat::memoryFail(host.netz->seats[2].socket, plat::wsa::ConnAborted);
    ASSERT_TRUE(pumpUntil([&] { return host.netz->seats[2].state == SeatDisconnected; }));
    EXPECT_FALSE(host.heard(14));
    EXPECT_TRUE(pumpUntil([&] { return std::count(b.seen.losses.begin(), b.seen.losses.end(), 2) == 1; }))
        << "the others learn of the loss";

    plat::memoryFail(host.netz->seats[3].socket, plat::wsa::ConnReset);
    ASSERT_TRUE(pumpUntil([&] { return host.netz->seats[3].state == SeatDisconnected; }));
    // Both errors cost the client its seat, but event 14 reaches the host's game only after this
    // one.
    EXPECT_TRUE(host.heard(14));
    EXPECT_EQ(host.seen.losses, (std::vector<int>{2, 3}));
}

TEST_F(MemorySession, AClientWhoseConnectionFailsTellsItsGame) {
    join(a);
    constexpr int kNoBufferSpace = 10055; // a local failure, not a lost peer
    // The host's socket serves to find the other end, so the error strikes Anna's side.
    plat::memoryFail(plat::memoryPeerOf(host.netz->seats[2].socket), kNoBufferSpace);
    ASSERT_TRUE(pumpUntil([&] { return !a.netz->isClient; }));
    EXPECT_TRUE(a.heard(14));
    EXPECT_EQ(a.netz->phase, 0);
}
