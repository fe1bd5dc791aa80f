/*
 * Turns the state of a sending session and a few arguments into a finished record; nothing is sent
 * or remembered here. Each builder starts from fresh, which takes a zeroed, tagged record from
 * initMsg and sets type, sub-type and routing, and then fills in its own fields. Bytes a builder
 * leaves alone therefore travel as 0, which TNetz's handlers read as an unset flag at +17. Records
 * that both roles send choose their routing through hostOr.
 */
#include "net/netz_builders.h"

#include "platform/cp1252.h"

namespace {

TNetzMsg fresh(const TNetzSender& s, std::uint8_t type, std::uint8_t sub, std::uint8_t routing) {
    TNetzMsg m = initMsg(s.ownSeat, s.ownName);
    m.msgType = type;
    m.subType = sub;
    m.routing = routing;
    return m;
}

// Only the host addresses clients directly; a client's copy of the same record goes to the host.
std::uint8_t hostOr(const TNetzSender& s, TNetzRouting fromHost) { return s.isHost ? fromHost : ToHost; }

std::uint8_t seatByte(int seat) { return static_cast<std::uint8_t>(seat); }

} // namespace

TNetzMsg buildChat(const TNetzSender& s, const std::string& line) {
    // The phase as sub-type decides how chatReceived shows the line: below 2 as a chat line,
    // otherwise as a bubble at the seat in +8.
    TNetzMsg m = fresh(s, CHATMSG, static_cast<std::uint8_t>(s.phase), hostOr(s, ToAllClients));
    msgByte(m, 8) = s.phase == 2 ? seatByte(s.ownSeat) : 0;
    m.text = line;
    // Replaces initMsg's "<name>" tag, because the receiver prints the tag and ": " in front of a
    // chat line.
    m.tag = s.ownName;
    return m;
}

TNetzMsg buildJoinReq(const TNetzSender& s, int wantedSeat, int languageId, bool reconnect) {
    TNetzMsg m = fresh(s, JOINREQ, 0, ToHost);
    // A wanted seat of 0 makes AssignSeat take the first free one, but a reconnect gets a seat
    // only if it names one from 1 to 8.
    msgByte(m, 8) = seatByte(wantedSeat);
    msgByte(m, 11) = static_cast<std::uint8_t>(languageId);
    msgByte(m, 17) = reconnect ? 1 : 0;
    m.text = s.ownName;
    return m;
}

TNetzMsg buildJoinResp(const TNetzSender& s, TJoinAnswer answer, int seat) {
    TNetzMsg m = fresh(s, JOINRESP, answer, ToOne);
    m.senderKind = 4;
    // joinAnswered goes by the sub-type and, once accepted, by the seat in +8; a refusal leaves
    // that byte 0.
    switch (answer) {
    case JoinAccepted:
        msgByte(m, 8) = seatByte(seat);
        m.text = "Teilnahme erfolgreich, Spielernr.:" + std::to_string(seat);
        break;
    case JoinNoSeat:
        m.text = plat::cp("Teilnahme nicht möglich. Kein Spielerplatz frei.").str();
        break;
    case JoinRunning:
        m.text = plat::cp("Teilnahme nicht möglich. Spiel läuft schon.").str();
        break;
    case JoinReconnectRefused:
        m.text = "Verbindung verloren.";
        break;
    case JoinRefused:
        m.text = plat::cp("Teilnahme nicht möglich.").str();
        break;
    }
    return m;
}

TNetzMsg buildGameInput(const TNetzSender& s, int kind, std::int32_t a, std::int32_t b) {
    // Kind 0 travels as 1 and kind 7 as 0. Byte +17 stays 0, so the input counts as unnumbered
    // until setInputNumber fills it.
    TNetzMsg m = fresh(s, CGINPUT, encodeActionKind(kind), hostOr(s, ToOtherClients));
    msgByte(m, 8) = seatByte(s.ownSeat); // the host stamps a client's input with its seat anyway
    m.int1 = a;
    m.int2 = b;
    return m;
}

TNetzMsg buildGameStart(const TNetzSender& s, std::int32_t n) {
    TNetzMsg m = fresh(s, STATUSPUSH, _GAMESTART, ToAllClients);
    // A client takes a non-zero value as the start countdown and 0 as the start itself, which
    // moves it to phase 2.
    m.int1 = n;
    return m;
}

TNetzMsg buildDisconnect(const TNetzSender& s, int lostSeat) {
    TNetzMsg m = fresh(s, STATUSPUSH, _DISCONECT, ToAllClients);
    m.int1 = lostSeat;
    return m;
}

TNetzMsg buildSpielInfo(const TNetzSender& s, const std::string& rules) {
    TNetzMsg m = fresh(s, INFOPUSH, _SPIELINFO, ToAllClients);
    m.senderKind = 4;
    // Clients hand this seat to applyRules with the text. Byte +8 stays 0, since
    // kRelayRulesRequest there would be taken as a request in relay mode.
    msgByte(m, 9) = seatByte(s.ownSeat);
    m.text = rules;
    return m;
}

TNetzMsg buildPlayerInfo(const TNetzSender& s, int voice, bool ready, const std::string& address) {
    TNetzMsg m = fresh(s, INFOPUSH, _PLAYERINFO, hostOr(s, ToAllClients));
    m.senderKind = s.isHost ? 4 : 5;
    msgByte(m, 8) = seatByte(s.ownSeat);
    // The receiver keeps its old voice if this is outside 1..kMaxVoice or the record is about its
    // own seat.
    msgByte(m, 9) = static_cast<std::uint8_t>(voice);
    msgByte(m, 17) = ready ? 1 : 0;
    m.text = s.ownName;
    m.tag = address;
    return m;
}

TNetzMsg buildSeatInfo(const TNetzSender& s, int seat, int voice, bool ready, const std::string& name,
                       const std::string& address) {
    // The same kind as buildPlayerInfo's record, so playerInfoReceived handles both; here the host
    // speaks for the given seat, not its own.
    TNetzMsg m = fresh(s, INFOPUSH, _PLAYERINFO, ToOne);
    m.senderKind = 4;
    msgByte(m, 8) = seatByte(seat);
    msgByte(m, 9) = static_cast<std::uint8_t>(voice);
    msgByte(m, 17) = ready ? 1 : 0;
    m.text = name;
    m.tag = address;
    return m;
}

TNetzMsg buildDeck(const TNetzSender& s, int pile, const std::string& deck) {
    TNetzMsg m = fresh(s, INFOPUSH, _STAPEL, ToOtherClients);
    m.int1 = pile;
    m.text = deck;
    return m;
}

TNetzMsg buildTurnLimit(const TNetzSender& s, int netSeat, std::int32_t limitTenths) {
    TNetzMsg m = fresh(s, INFOPUSH, _TL, hostOr(s, ToAllClients));
    msgByte(m, 8) = seatByte(netSeat);
    m.int1 = limitTenths;
    return m;
}

TNetzMsg buildKick(const TNetzSender& s, int seat) {
    TNetzMsg m = fresh(s, INFOPUSH, _KICK, ToOne);
    m.senderKind = 4;
    // kickReceived compares this with its own seat and ignores the record if they differ.
    m.int1 = seat;
    return m;
}

TNetzMsg buildUniInfo(const TNetzSender& s, int freeSeats, const std::string& rules, const std::string& seatName) {
    // With this routing, dispatch skips generalStep for the record.
    TNetzMsg m = fresh(s, INFOPUSH, _UNIINFO, ToOneAtOnce);
    m.senderKind = 4;
    msgByte(m, 8) = static_cast<std::uint8_t>(s.phase);
    m.int1 = freeSeats;
    m.text = rules;
    m.tag = seatName;
    return m;
}

TNetzMsg buildBlock(const TNetzSender& s) {
    TNetzMsg m = fresh(s, INFOPUSH, _BLOCKMSG, hostOr(s, ToAllClients));
    m.text = "BLOCKMSG";
    return m;
}

TNetzMsg buildSync(const TNetzSender& s, int syncValue, bool go, std::int32_t overrunSeconds,
                   const std::string& digest) {
    TNetzMsg m = fresh(s, SYNCHRONIZE, _STATE, hostOr(s, ToAllClients));
    // Entries +9..+16 belong to seats 1 to 8. All get 9 first, so that seats other than the
    // sender's do not show initMsg's 0 as a sync value.
    for (int i = 9; i <= 16; ++i) msgByte(m, i) = 9;
    // Seat 3 writes +11 and +20. Without the range check, seat 9 would land on +17 and in the
    // padding at +26.
    if (s.ownSeat >= 1 && s.ownSeat <= 8) {
        msgByte(m, 8 + s.ownSeat) = static_cast<std::uint8_t>(syncValue);
        msgByte(m, 17 + s.ownSeat) = go ? 1 : 0;
    }
    m.int1 = s.ownSeat;
    m.int2 = overrunSeconds;
    m.text = digest;
    return m;
}

TNetzMsg buildRefresh(const TNetzSender& s) {
    // Byte +17 stays 0, as a client in relay mode passes a refresh with that byte set to the poker
    // layer.
    TNetzMsg m = fresh(s, REFRESH, 1, ToHost);
    m.senderKind = 2;
    m.text = "REFRESHMSG";
    return m;
}
