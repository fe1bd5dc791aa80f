// What a host accepts from the connection on a seat: forged and broken records of a hostile peer.
#include "net/msg_queue.h"
#include "net/netz_builders.h"
#include "net/peer_permissions.h"

#include <gtest/gtest.h>

namespace {

// Phase 2 matters here: a chat built for this sender names its seat in byte 8, which a set-up chat
// leaves at 0.
const TNetzSender seat3{3, "Mara", false, 2};

// Takes the record by value and returns the changed copy, so a case can alter one byte of a
// builder's result inside the table. The offset counts from the start of the record.
TNetzMsg withByte(TNetzMsg m, int offset, std::uint8_t value) {
    msgByte(m, offset) = value;
    return m;
}

TNetzMsg withInt1(TNetzMsg m, std::int32_t v) {
    m.int1 = v;
    return m;
}

TNetzMsg withText(TNetzMsg m, const std::string& t) {
    m.text = t;
    return m;
}

// Makes records from a bare type and subtype, for values the builders would not produce, such as
// the unknown type 200 or a sync of kind 0.
TNetzMsg ofType(std::uint8_t type, std::uint8_t sub) {
    TNetzMsg m = initMsg(3, "Mara");
    m.msgType = type;
    m.subType = sub;
    return m;
}

} // namespace

// The verdicts have two grades of refusal. Drop loses the single record, for kinds a client may
// send but at the wrong time or with wrong contents; Close is for kinds that a plain client has no
// reason to send, and for unknown ones.
TEST(PeerPermissions, AClientActsOnlyForItsOwnSeat) {
    using V = TPeerVerdict;
    struct Case {
        const char* what;
        TNetzMsg m;
        // The seat the connection holds at the host, with 0 for a connection that has not joined
        // yet. It is independent of the seat written in the record, which is what lets a case
        // claim a foreign one.
        int seat;
        // Whether the game lets this seat act now. In this table it decides between the two input
        // cases, which carry the same record.
        bool mayPlay;
        V verdict;
    };
    // A join is accepted while the connection has no seat and dropped once it holds seat 3, so a
    // connection joins once. Text is checked byte by byte for control characters: 0x07 and 0x7F in
    // a chat and a line feed in a name each lose the record.
    const Case cases[] = {
        {"join without a seat", buildJoinReq(seat3, 0, 0, false), 0, false, V::Accept},
        {"chat without a seat", buildChat(seat3, "hi"), 0, false, V::Drop},
        {"chat", buildChat(seat3, "hi"), 3, false, V::Accept},
        {"chat with a control byte", buildChat(seat3, "a\x07"), 3, false, V::Drop},
        {"chat with DEL", buildChat(seat3, "a\x7F"), 3, false, V::Drop},
        {"input at its turn", buildGameInput(seat3, 1, 0, 0), 3, true, V::Accept},
        {"input out of turn", buildGameInput(seat3, 1, 0, 0), 3, false, V::Drop},
        {"own sync", buildSync(seat3, 1, false, 0, "d"), 3, false, V::Accept},
        {"sync for another seat", withInt1(buildSync(seat3, 1, false, 0, "d"), 5), 3, false, V::Drop},
        {"own player record", buildPlayerInfo(seat3, 2, true, "1.2.3.4"), 3, false, V::Accept},
        {"player record for seat 1", withByte(buildPlayerInfo(seat3, 2, true, ""), 8, 1), 3, false, V::Drop},
        {"player record, bad voice", withByte(buildPlayerInfo(seat3, 2, true, ""), 9, 200), 3, false, V::Drop},
        {"player record, dirty name", withText(buildPlayerInfo(seat3, 2, true, ""), "a\nb"), 3, false, V::Drop},
        {"own turn limit", buildTurnLimit(seat3, 3, 50), 3, false, V::Accept},
        {"turn limit of another seat", buildTurnLimit(seat3, 4, 50), 3, false, V::Drop},
        {"keep-alive", buildRefresh(seat3), 3, false, V::Accept},
        {"second join", buildJoinReq(seat3, 3, 0, false), 3, false, V::Drop},
        {"its own game start", buildGameStart(seat3, 0), 3, false, V::Drop},
        {"sync kind 0", ofType(SYNCHRONIZE, 0), 3, false, V::Drop},
        {"rules", buildSpielInfo(seat3, "r"), 3, false, V::Close},
        {"deck", buildDeck(seat3, 11, "d"), 3, false, V::Close},
        {"kick", buildKick(seat3, 1), 3, false, V::Close},
        {"greeting", buildUniInfo(seat3, 1, "r", "x"), 3, false, V::Close},
        {"digest", ofType(INFOPUSH, _CHECKSUM), 3, false, V::Close},
        {"block", buildBlock(seat3), 3, false, V::Close},
        {"seat loss", buildDisconnect(seat3, 1), 3, false, V::Close},
        {"join answer", buildJoinResp(seat3, JoinAccepted, 1), 0, false, V::Close},
        {"empty", initMsg(3, "Mara"), 3, false, V::Close},
        {"unknown type", ofType(200, 0), 3, false, V::Close},
        {"unknown info", ofType(INFOPUSH, 44), 3, false, V::Close},
        {"lobby request", ofType(LOBBYREQ, 1), 3, false, V::Close},
    };
    // The fourth argument is left at its default, so these cases judge a client that does not lead
    // a relay table.
    for (const Case& c : cases) EXPECT_EQ(judgeClientRecord(c.m, c.seat, c.mayPlay), c.verdict) << c.what;
}

// At a relay table the leader is itself a client, so records that would close an ordinary client's
// connection have to pass when they come from it. The last cases send the same records without the
// lead to show that the right hangs on that flag alone.
TEST(PeerPermissions, TheLeaderOfARelayTableSendsWhatAHostWouldAndOnlyInItsOwnName) {
    using V = TPeerVerdict;
    struct Case {
        const char* what;
        TNetzMsg m;
        bool leads;
        V verdict;
        int route; // how the relay server passes an accepted one on (-1: nothing to pass on)
    };
    // The rules record names its sender in byte 9, so 1 there is a foreign name, and a 7 in byte 8
    // marks a request reserved for the relay server. A kick has to aim at another seat from 1 to
    // 8, carry no text and leave byte 17 at zero. Being the leader does not help with a seat loss,
    // which still closes the connection.
    const Case cases[] = {
        {"rules", buildSpielInfo(seat3, "r"), true, V::Accept, ToAllClients},
        {"rules in another seat's name", withByte(buildSpielInfo(seat3, "r"), 9, 1), true, V::Drop, -1},
        {"the relay server's own request", withByte(buildSpielInfo(seat3, "r"), 8, 7), true, V::Drop, -1},
        {"deck", buildDeck(seat3, 11, "d"), true, V::Accept, ToOtherClients},
        {"deck of another pile", buildDeck(seat3, 3, "d"), true, V::Drop, -1},
        {"game start", buildGameStart(seat3, 0), true, V::Accept, ToOtherClients},
        {"countdown", buildGameStart(seat3, 5000), true, V::Accept, ToOtherClients},
        {"input", buildGameInput(seat3, 1, 0, 0), true, V::Drop, -1},
        {"kick", buildKick(seat3, 5), true, V::Accept, ToOne},
        {"kick of its own seat", buildKick(seat3, 3), true, V::Drop, -1},
        {"kick of no seat", buildKick(seat3, 9), true, V::Drop, -1},
        {"kick with a text to show", withText(buildKick(seat3, 5), "weg"), true, V::Drop, -1},
        {"kick that makes its seat leave the game", withByte(buildKick(seat3, 5), 17, 1), true, V::Drop, -1},
        {"seat loss", buildDisconnect(seat3, 1), true, V::Close, -1},
        {"rules from another machine", buildSpielInfo(seat3, "r"), false, V::Close, -1},
        {"deck from another machine", buildDeck(seat3, 11, "d"), false, V::Close, -1},
        {"kick from another machine", buildKick(seat3, 5), false, V::Close, -1},
        {"game start from another machine", buildGameStart(seat3, 0), false, V::Drop, -1},
    };
    for (const Case& c : cases) {
        // The turn flag is false for each case, which is why even the leader's input is dropped:
        // leading the table gives no right to play out of turn.
        EXPECT_EQ(judgeClientRecord(c.m, 3, false, c.leads), c.verdict) << c.what;
        // The route is asked for accepted records only, so the -1 in the other cases is a filler
        // and is not compared.
        if (c.verdict == V::Accept) EXPECT_EQ(relayRouting(c.m, c.leads), c.route) << c.what;
    }
}

TEST(PeerPermissions, TheHostStampsWhatItKnowsOfTheConnection) {
    // The record claims another name and, through byte 8, seat 1. Stamping overwrites both with
    // what the host knows, so the claims do not reach the other players.
    TNetzMsg chat = buildChat({3, "Liar", false, 2}, "hi");
    msgByte(chat, 8) = 1;
    stampClientRecord(chat, 3, "Mara", "10.0.0.3");
    EXPECT_EQ(chat.tag.str(), "Mara");
    EXPECT_EQ(msgByte(chat, 8), 3);

    // In a player record the tag holds the address rather than the name, so here the stamp puts in
    // the connection's address and not "Mara".
    TNetzMsg info = buildPlayerInfo(seat3, 1, true, "6.6.6.6");
    stampClientRecord(info, 3, "Mara", "10.0.0.3");
    EXPECT_EQ(info.tag.str(), "10.0.0.3") << "nobody redirects the reconnection";

    TNetzMsg input = buildGameInput(seat3, 1, 0, 0);
    msgByte(input, 8) = 6;
    stampClientRecord(input, 3, "Mara", "");
    EXPECT_EQ(msgByte(input, 8), 3);
}

// Without the leader flag, a route of -1 means that the host keeps the record to itself. The game
// start shows the difference: -1 here, but passed to the other clients when the sender leads.
TEST(PeerPermissions, RelayRoutes) {
    EXPECT_EQ(relayRouting(buildGameInput(seat3, 1, 0, 0)), ToOtherClients);
    EXPECT_EQ(relayRouting(buildSync(seat3, 1, false, 0, "")), ToOtherClients);
    EXPECT_EQ(relayRouting(buildTurnLimit(seat3, 3, 1)), ToOtherClients);
    EXPECT_EQ(relayRouting(buildChat(seat3, "x")), ToAllClients) << "a chat line comes back to its sender";
    EXPECT_EQ(relayRouting(buildPlayerInfo(seat3, 1, false, "")), ToAllClients);
    EXPECT_EQ(relayRouting(buildRefresh(seat3)), -1);
    EXPECT_EQ(relayRouting(buildJoinReq(seat3, 0, 0, false)), -1);
    EXPECT_EQ(relayRouting(buildGameStart(seat3, 0)), -1);
}

TEST(PeerPermissions, SeatNumbersOutsideTheTableAreRefusedBeforeTheyIndex) {
    // These records come from a host in a running game; the check guards a client against a bad
    // seat number just as it guards the host.
    const TNetzSender h{1, "H", true, 2};
    struct Case {
        const char* what;
        TNetzMsg m;
        bool ok;
    };
    // The seat sits in different places: int1 for a sync, byte 8 for player records, chats and
    // inputs, byte 9 for rules. The valid range is 1 to 8, so 0, 9 and 255 fail alike. A refused
    // join and a set-up chat may carry 0 because they name no seat.
    const Case cases[] = {
        {"accepted join with seat 4", buildJoinResp(h, JoinAccepted, 4), true},
        {"accepted join with seat 0", buildJoinResp(h, JoinAccepted, 0), false},
        {"accepted join with seat 9", buildJoinResp(h, JoinAccepted, 9), false},
        {"refusal names no seat", buildJoinResp(h, JoinNoSeat, 0), true},
        {"seat loss 0", buildDisconnect(h, 0), false},
        {"seat loss 8", buildDisconnect(h, 8), true},
        {"seat loss -1", buildDisconnect(h, -1), false},
        {"sync of seat 9", withInt1(buildSync(h, 1, false, 0, ""), 9), false},
        {"player record of seat 255", withByte(buildPlayerInfo(h, 1, false, ""), 8, 255), false},
        {"turn limit of seat 0", buildTurnLimit(h, 0, 1), false},
        {"bubble chat of seat 0", withByte(buildChat(h, "x"), 8, 0), false},
        {"set-up chat", buildChat({1, "H", true, 1}, "x"), true},
        {"input of seat 12", withByte(buildGameInput(h, 1, 0, 0), 8, 12), false},
        {"rules of seat 0", withByte(buildSpielInfo(h, "r"), 9, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(seatFieldsInRange(c.m), c.ok) << c.what;
}

TEST(PeerPermissions, TheFortyFirstQueuedRecordIsLost) {
    TNetzMsgQueue q;
    // Each record carries its number twice, in int1 and as the socket, so taking one shows that
    // the two stay paired.
    for (int i = 1; i <= 40; ++i) ASSERT_TRUE(q.push(withInt1(initMsg(1, "H"), i), i));
    // A full queue refuses the new record and keeps the old ones: number 1 is still at the front,
    // and 39 remain after it is taken.
    EXPECT_FALSE(q.push(initMsg(1, "H"), 41));
    TQueuedMsg first;
    ASSERT_TRUE(q.take(first));
    EXPECT_EQ(first.msg.int1, 1) << "first in, first out";
    EXPECT_EQ(first.socket, 1);
    EXPECT_EQ(q.size(), 39u);
}
