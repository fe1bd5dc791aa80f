// The peer record's image, its defaults, the builders and the log lines.
#include "net/netz_builders.h"
#include "net/netz_msg.h"

#include "engine/services/net_services.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Copies the record exactly as it lies in memory, so comparing two images also checks field
// offsets, byte order and the unused bytes behind short strings.
std::vector<std::uint8_t> bytesOf(const TNetzMsg& m) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&m);
    return {p, p + sizeof m};
}

// Phase 1 is the set-up and phase 2 the running game. The default puts a sender in the set-up, so
// tests of in-game behaviour pass 2.
TNetzSender client(int seat, const std::string& name, int phase = 1) { return {seat, name, false, phase}; }
TNetzSender host(int seat, const std::string& name, int phase = 1) { return {seat, name, true, phase}; }

} // namespace

TEST(NetRecord, RefreshOfAClientIsTheGoldenImage) {
    // The first four bytes are the start mark 12345, which is 0x3039, low byte first.
    std::vector<std::uint8_t> golden = {0x39, 0x30, 0, 0, 0x09, 0x02, 0x04, 0x01};
    // The text field starts at offset 36 with a length byte, here 10. With room for 64 characters
    // it takes 65 bytes and ends at 101, and the unused part has to be zero.
    golden.resize(36, 0);
    golden.push_back(10);
    for (char c : std::string("REFRESHMSG")) golden.push_back(static_cast<std::uint8_t>(c));
    golden.resize(101, 0);
    // The tag has the same form: a length byte at 101 and room for 18 characters, so it ends at
    // 120, where the end mark begins.
    golden.push_back(6);
    for (char c : std::string("<Anna>")) golden.push_back(static_cast<std::uint8_t>(c));
    golden.resize(120, 0);
    // The end mark 54321 is 0xD431, again low byte first, and brings the record to 124 bytes.
    for (std::uint8_t b : {0x31, 0xD4, 0x00, 0x00}) golden.push_back(b);
    ASSERT_EQ(golden.size(), 124u);
    EXPECT_EQ(bytesOf(buildRefresh(client(3, "Anna"))), golden);
}

TEST(NetRecord, InitMsgDefaultsAndTheSenderTag) {
    const TNetzMsg m = initMsg(2, "Bob");
    EXPECT_EQ(m.magic1, 12345);
    EXPECT_EQ(m.magic2, 54321);
    EXPECT_EQ(m.msgType, EMPTY);
    EXPECT_EQ(m.senderKind, 5);
    EXPECT_EQ(m.routing, 5);
    // The OR of the three fields is zero only when each of them is zero.
    EXPECT_EQ(m.int1 | m.int2 | m.subType, 0);
    EXPECT_TRUE(m.text.empty());
    // Seats 0, 9 and -1 lie outside the table's 1 to 8, so their tag does not carry the name.
    const std::pair<int, const char*> tags[] = {{2, "<Bob>"}, {0, "<empty>"}, {9, "<empty>"}, {-1, "<empty>"}};
    for (auto [seat, tag] : tags) EXPECT_EQ(initMsg(seat, "Bob").tag.str(), tag) << seat;
    // With both brackets the tag would have 21 characters. The cut to 18 keeps the opening bracket
    // and 17 letters, A to Q, and loses the closing bracket.
    EXPECT_EQ(initMsg(1, "ABCDEFGHIJKLMNOPQRS").tag.str(), "<ABCDEFGHIJKLMNOPQ") << "cut to 18";
}

TEST(NetRecord, ActionKindsTravelShiftedByOne) {
    for (int kind = 0; kind <= 7; ++kind) {
        // Kind 0 travels as 1, and kind 7 wraps round to 0. Decoding has to undo the wrap as well
        // as the shift.
        EXPECT_EQ(encodeActionKind(kind), (kind + 1) % 8);
        EXPECT_EQ(decodeActionKind(encodeActionKind(kind)), kind);
    }
    // The builder encodes the kind itself: 7 goes in and 0 stands in the record, so callers pass
    // the plain kind.
    EXPECT_EQ(buildGameInput(client(4, "C"), 7, 10, 20).subType, 0);
}

TEST(NetRecord, BuildersFillTheirFields) {
    const TNetzMsg join = buildJoinReq(client(3, "Anna", 2), 3, 7, true);
    EXPECT_EQ(join.msgType, JOINREQ);
    EXPECT_EQ(join.routing, ToHost);
    EXPECT_EQ(msgByte(join, 8), 3);
    EXPECT_EQ(msgByte(join, 11), 7);
    EXPECT_EQ(msgByte(join, 17), 1);
    EXPECT_EQ(join.text.str(), "Anna");

    // The umlauts are single bytes in the record, not UTF-8. Each hex escape ends at the next
    // letter because g and u are no hex digits.
    const std::pair<TJoinAnswer, std::string> answers[] = {
        {JoinAccepted, "Teilnahme erfolgreich, Spielernr.:4"},
        {JoinNoSeat, "Teilnahme nicht m\xF6glich. Kein Spielerplatz frei."},
        {JoinRunning, "Teilnahme nicht m\xF6glich. Spiel l\xE4uft schon."},
        {JoinReconnectRefused, "Verbindung verloren."}};
    for (const auto& [answer, text] : answers) {
        const TNetzMsg r = buildJoinResp(host(1, "H"), answer, 4);
        EXPECT_EQ(r.text.str(), text);
        EXPECT_EQ(r.subType, answer);
        EXPECT_EQ(r.senderKind, 4);
        // A seat number goes out only with an acceptance; the refusals carry 0 although the
        // builder was given 4.
        EXPECT_EQ(msgByte(r, 8), answer == JoinAccepted ? 4 : 0);
    }

    // The same builder picks the route from the sender: a host's input goes to the other clients,
    // a client's goes to the host.
    EXPECT_EQ(buildGameInput(host(1, "H"), 2, 5, 6).routing, ToOtherClients);
    EXPECT_EQ(buildGameInput(client(5, "C"), 2, 5, 6).routing, ToHost);
    EXPECT_EQ(msgByte(buildGameInput(host(1, "H"), 2, 5, 6), 8), 1) << "the host's input names its seat";

    const TNetzMsg sync = buildSync(client(3, "A"), 2, true, -4, "digest");
    // Offsets 9 to 16 hold one state byte for each seat. The sender on seat 3 writes its state 2
    // at 8 + 3 = 11, and the other seats read 9.
    for (int s = 1; s <= 8; ++s) EXPECT_EQ(msgByte(sync, 8 + s), s == 3 ? 2 : 9) << s;
    EXPECT_EQ(msgByte(sync, 20), 1);
    EXPECT_EQ(sync.int1, 3);
    EXPECT_EQ(sync.int2, -4);

    const TNetzMsg chat = buildChat(client(6, "Zoe", 2), std::string(80, 'x'));
    EXPECT_EQ(chat.text.size(), 64u) << "cut to the field";
    EXPECT_EQ(chat.tag.str(), "Zoe");
    EXPECT_EQ(msgByte(chat, 8), 6);
    EXPECT_EQ(msgByte(buildChat(client(6, "Zoe", 1), "hi"), 8), 0) << "a set-up chat names no seat";
}

TEST(NetRecord, LogLines) {
    const TNetzSender h = host(1, "Hans");
    TNetzMsg general = buildGameInput(h, 1, 250, -3);
    TNetzMsg unknown = initMsg(1, "Hans");
    unknown.msgType = 77;
    TNetzMsg badState = buildSync(h, 1, false, 0, "x");
    badState.int1 = 200; // a peer's seat number never indexes the record
    // The sync line takes its state from offset 8 + seat, so seat 1 reads offset 9. Seat 200 would
    // read offset 208 of a 124-byte record, which is why it prints a question mark. The rules text
    // is cut after 12 characters.
    const std::pair<TNetzMsg, std::string> cases[] = {
        {general, "CGINPUT[],  z\xB0:1,  i\xB0:250,  i^:-3,  sht:<Hans>"},
        {buildRefresh(client(3, "Anna")), "REFRESH,  z\xB0:0,  i\xB0:0,  i^:0,  s:REFRESHMSG,  sht:<Anna>"},
        {unknown, "TRANSFERERROR,  z\xB0:0,  i\xB0:0,  i^:0,  sht:<Hans>"},
        {buildPlayerInfo(h, 2, true, "10.0.0.5"), "_PLAYERINFO: Hans 10.0.0.5"},
        {buildSpielInfo(h, "1234567890ABCDEF"), "_SPIELINFO: 1234567890AB.."},
        {buildDisconnect(h, 4), "_DISCONECT(4)"},
        {buildTurnLimit(h, 5, 300), "_TL:5"},
        {buildKick(h, 3), "_KICK:0"},
        {buildBlock(h), "_BLOCKMSG"},
        {buildSync(h, 2, true, 0, "abc"), "_STATE(1): 2 alls:TRUE cs:abc"},
        {badState, "_STATE(200): ? alls:FALSE cs:x"},
        {buildDeck(h, 11, "AsKd"), "_STAPEL(11): AsKd.."},
    };
    for (const auto& [m, line] : cases) EXPECT_EQ(msgToText(m), line);
}
