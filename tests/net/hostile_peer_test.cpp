// A hostile peer on a real socket at a running table of a host and three clients: it writes
// forged and broken records byte by byte. Nothing it does not own changes on the host or the
// clients, its connection closes where the host decides so, and the table plays on.
#include "tests/net/free_port.h"
#include "tests/net/net_machine.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class HostilePeer : public MachinesTest {
protected:
    void SetUp() override {
        setenv("KESTROVA_NET_PORT", freeLoopbackPort().c_str(), 1);
        ASSERT_TRUE(host.netz->h_create(1));
        for (Machine* c : {&a, &b, &cc}) join(*c);
        host.netz->SendGameStart(0);
        ASSERT_TRUE(pumpUntil([&] { return a.netz->phase == 2 && b.netz->phase == 2 && cc.netz->phase == 2; }));
        host.mayPlay = [](int seat) { return seat == 2; }; // Anna's turn
    }
    std::vector<Machine*> all() override { return {&host, &a, &b, &cc}; }

    // A raw connection that joins as the host lets it (a running table takes nobody, so the host
    // is put back in set-up for the moment) and drops what it is sent. Answers its seat.
    int joinPeer() {
        peer = plat::tcpConnect("127.0.0.1", netPort());
        closed = greeted = false;
        onMessage = [&](const plat::Message& m) {
            plat::SocketEvent e;
            if (!plat::socketEventOf(m, e) || e.socket != peer) return;
            if (e.kind == plat::SocketEventKind::Disconnect) closed = true;
            if (e.kind != plat::SocketEventKind::Read) return;
            std::vector<char> sink(plat::tcpAvailable(peer));
            plat::tcpReceive(peer, sink.data(), sink.size());
            greeted = true;
        };
        if (!pumpUntil([&] { return greeted; })) return 0;
        host.netz->phase = 1;
        const TNetzMsg req = buildJoinReq({0, "Evil", false, 1}, 0, 0, false);
        plat::tcpSend(peer, &req, sizeof req);
        int seat = 0;
        pumpUntil([&] {
            for (int s = 5; s <= 8 && !seat; ++s)
                if (host.netz->seats[s].state == SeatClient) seat = s;
            return seat != 0;
        });
        host.netz->phase = 2;
        settle();
        return seat;
    }

    // What the peer does not own: every other seat on every machine, the roles and the queues.
    std::string table(int peerSeat) const {
        std::string t;
        for (const Machine* m : {&host, &a, &b, &cc}) {
            const TNetz& n = *m->netz;
            t += std::to_string(n.isHost) + std::to_string(n.phase) + std::to_string(n.gameInputs.size()) + "|";
            for (int s = 1; s <= 8; ++s) {
                if (s == peerSeat) continue;
                const TNetzSeat& seat = n.seats[s];
                t += std::to_string(seat.state) + seat.name + "/" + seat.address + std::to_string(seat.ready) +
                     std::to_string(seat.substitute) + ",";
            }
            t += std::to_string(m->seen.rules) + std::to_string(m->seen.kicks) + std::to_string(m->seen.pokerRecords) +
                 std::to_string(m->seen.messages.size()) + "\n";
        }
        return t;
    }

    Machine host{"Hans"}, a{"Anna"}, b{"Bert"}, cc{"Cora"};
    plat::SocketHandle peer = 0;
    bool closed = false, greeted = false;
};

TNetzMsg withSeat(TNetzMsg m, int seat) {
    msgByte(m, 8) = static_cast<std::uint8_t>(seat);
    return m;
}

TNetzMsg ofType(int type, int subType) {
    TNetzMsg m = initMsg(5, "Evil");
    m.msgType = static_cast<std::uint8_t>(type);
    m.subType = static_cast<std::uint8_t>(subType);
    m.routing = ToHost;
    return m;
}

} // namespace

TEST_F(HostilePeer, ChangesNothingItDoesNotOwn) {
    const TNetzSender self{5, "Evil", false, 2}; // the seat byte is set per case below
    TNetzMsg badEnd = buildChat(self, "x"), badStart = buildChat(self, "x");
    badEnd.magic2 = 0;
    badStart.magic1 = 12342; // a relay server's notice, from a game peer
    TNetzMsg longText = buildChat(self, "x");
    longText.text.len = 255;
    longText.tag.len = 255;
    TNetzMsg otherSync = buildSync(self, 1, true, 0, "d");
    otherSync.int1 = 2;
    TNetzMsg loudVoice = buildPlayerInfo(self, 200, true, "");
    TNetzMsg accept = buildJoinResp(self, JoinAccepted, 2);
    accept.routing = ToHost;
    struct Case {
        const char* what;
        TNetzMsg m;
        bool closes;
    };
    const Case cases[] = {
        // Records only a host sends, and records nobody sends.
        {"kick of the host", buildKick(self, 1), true},
        {"deck", buildDeck(self, 11, "AsAs"), true},
        {"rules", buildSpielInfo(self, "r"), true},
        {"seat loss of Anna", buildDisconnect(self, 2), true},
        {"greeting", buildUniInfo(self, 0, "r", "Evil"), true},
        {"digest of Anna", withSeat(ofType(INFOPUSH, _CHECKSUM), 2), true},
        {"block", buildBlock(self), true},
        {"join answer", accept, true},
        {"status request", ofType(STATUSREQ, 0), true},
        {"unknown type", ofType(99, 0), true},
        {"unknown info", ofType(INFOPUSH, 77), true},
        {"bad end mark", badEnd, true},
        {"relay notice", badStart, true},
        // Records of its own kind that name another seat or carry what no client may send.
        {"length bytes 255", longText, false},
        {"player record of Anna", withSeat(buildPlayerInfo(self, 1, true, ""), 2), false},
        {"sync of Anna", otherSync, false},
        {"turn limit of Anna", buildTurnLimit(self, 2, 600), false},
        {"bubble at Anna's seat", withSeat(buildChat({5, "Evil", false, 2}, "ich bin Anna"), 2), false},
        {"control bytes in chat", buildChat(self, "\x1B[2J"), false},
        {"control bytes in its name", buildPlayerInfo({5, "Ev\x07il", false, 2}, 1, true, ""), false},
        {"voice out of range", loudVoice, false},
        {"input out of turn", buildGameInput(self, 2, 1000, 0), false},
        {"a second join for Anna's seat", buildJoinReq(self, 2, 0, true), false},
        {"its own game start", buildGameStart(self, 0), false},
    };
    for (const Case& c : cases) {
        const int seat = joinPeer();
        ASSERT_GE(seat, 5) << c.what;
        TNetzMsg m = c.m;
        // Its own seat wherever the record names the sender, unless the case forges another.
        if (msgByte(m, 8) == 5) msgByte(m, 8) = static_cast<std::uint8_t>(seat);
        if (m.int1 == 5 || (m.msgType == SYNCHRONIZE && m.int1 == 0)) m.int1 = seat;
        const std::string before = table(seat);
        const auto* bytes = reinterpret_cast<const char*>(&m);
        for (std::size_t i = 0; i < sizeof m; ++i) {
            plat::tcpSend(peer, bytes + i, 1);
            if (i % 41 == 0) settle(3); // the host reads the record in pieces
        }
        if (c.closes)
            EXPECT_TRUE(pumpUntil([&] { return closed; })) << c.what;
        else
            settle();
        EXPECT_EQ(closed, c.closes) << c.what;
        EXPECT_EQ(table(seat), before) << c.what;
        for (const Machine* machine : all()) {
            for (const std::string& line : machine->seen.chat) {
                EXPECT_NE(line.rfind("2>", 0), 0u) << c.what << ": " << line;
                for (unsigned char ch : line) EXPECT_GE(ch, 32) << c.what;
            }
            for (int lost : machine->seen.losses) EXPECT_GE(lost, 5) << c.what << ": only its own seat is lost";
        }
        plat::tcpClose(peer);
        onMessage = nullptr;
        settle();
        host.netz->seats[seat] = TNetzSeat{}; // the lost seat given up, for the next peer
    }
    a.netz->SendGameInput(1, 7, 0);
    ASSERT_TRUE(pumpUntil([&] { return b.netz->HasGameInput() && cc.netz->HasGameInput(); })) << "the table plays on";
    EXPECT_TRUE(host.netz->HasGameInput());
}
