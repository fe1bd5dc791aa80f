#include "net/peer_permissions.h"

namespace {

bool validSeat(int s) { return s >= 1 && s <= 8; }

// Records only a host builds; a client that sends one is forged.
bool hostOnly(const TNetzMsg& m) {
    if (m.msgType == JOINRESP || m.msgType == STATUSREQ || m.msgType == STATUSRESP) return true;
    if (m.msgType == STATUSPUSH) return m.subType == _DISCONECT;
    if (m.msgType == INFOPUSH)
        return m.subType == _SPIELINFO || m.subType == _STAPEL || m.subType == _KICK || m.subType == _UNIINFO ||
               m.subType == _CHECKSUM || m.subType == _BLOCKMSG;
    return false;
}

// What the leader of a relay table sends in place of a host (the receivers check the rules and
// deck strings whole).
bool leaderRecord(const TNetzMsg& m) {
    if (m.msgType == STATUSPUSH) return m.subType == _GAMESTART;
    return m.msgType == INFOPUSH && (m.subType == _STAPEL || m.subType == _SPIELINFO || m.subType == _KICK);
}

// A leader's record names it as the sender and asks nothing of the others. Its kick is of another
// seat and as the set-up sends it: the text a kicked machine shows and the flag that makes it leave
// a running game are the relay server's own.
bool ownLeaderRecord(const TNetzMsg& m, int seat) {
    if (m.msgType != INFOPUSH) return true;
    if (m.subType == _STAPEL) return m.int1 == 11;
    if (m.subType == _KICK) return validSeat(m.int1) && m.int1 != seat && m.text.empty() && msgByte(m, 17) == 0;
    return msgByte(m, 9) == seat && msgByte(m, 8) != kRelayRulesRequest;
}

bool known(const TNetzMsg& m) {
    switch (m.msgType) {
    case CHATMSG:
    case JOINREQ:
    case CGINPUT:
    case REFRESH:
        return true;
    case STATUSPUSH:
        return m.subType == _GAMESTART;
    case INFOPUSH:
        return m.subType == _PLAYERINFO || m.subType == _TL;
    case SYNCHRONIZE:
        return m.subType == _STATE || m.subType == 0;
    default:
        return false;
    }
}

} // namespace

bool cleanText(std::string_view text) {
    for (unsigned char c : text)
        if (c < 32 || c == 127) return false;
    return true;
}

TPeerVerdict judgeClientRecord(const TNetzMsg& m, int seat, bool mayPlay, bool leads) {
    if (leads && validSeat(seat) && leaderRecord(m))
        return ownLeaderRecord(m, seat) ? TPeerVerdict::Accept : TPeerVerdict::Drop;
    if (hostOnly(m) || !known(m)) return TPeerVerdict::Close;
    if (!validSeat(seat)) return m.msgType == JOINREQ ? TPeerVerdict::Accept : TPeerVerdict::Drop;
    bool ok = false;
    switch (m.msgType) {
    case CHATMSG:
        ok = cleanText(m.text.view()) && cleanText(m.tag.view());
        break;
    case CGINPUT:
        ok = mayPlay;
        break;
    case REFRESH:
        ok = true;
        break;
    case SYNCHRONIZE:
        ok = m.subType == _STATE && m.int1 == seat;
        break;
    case INFOPUSH:
        ok = msgByte(m, 8) == seat &&
             (m.subType == _TL || (cleanText(m.text.view()) && !m.text.empty() && msgByte(m, 9) <= kMaxVoice));
        break;
    default:
        break; // a second JOINREQ and the clients' own _GAMESTART
    }
    return ok ? TPeerVerdict::Accept : TPeerVerdict::Drop;
}

void stampClientRecord(TNetzMsg& m, int seat, const std::string& seatName, const std::string& peerAddress) {
    switch (m.msgType) {
    case CHATMSG:
        m.tag = seatName;
        msgByte(m, 8) = static_cast<std::uint8_t>(seat);
        break;
    case CGINPUT:
        msgByte(m, 8) = static_cast<std::uint8_t>(seat);
        break;
    case INFOPUSH:
        if (m.subType == _PLAYERINFO) m.tag = peerAddress;
        break;
    default:
        break;
    }
}

int relayRouting(const TNetzMsg& m, bool leads) {
    if (leads && m.msgType == INFOPUSH && m.subType == _KICK) return ToOne; // to the kicked seat
    if (leads && leaderRecord(m) && !(m.msgType == INFOPUSH && m.subType == _SPIELINFO)) return ToOtherClients;
    switch (m.msgType) {
    case CGINPUT:
    case SYNCHRONIZE:
        return ToOtherClients;
    case INFOPUSH:
        return m.subType == _TL ? ToOtherClients : ToAllClients;
    case CHATMSG:
        return ToAllClients;
    default:
        return -1;
    }
}

bool seatFieldsInRange(const TNetzMsg& m) {
    const int plus8 = msgByte(m, 8);
    switch (m.msgType) {
    case CHATMSG:
        return m.subType < 2 || validSeat(plus8);
    case JOINRESP:
        return m.subType != JoinAccepted || validSeat(plus8);
    case CGINPUT:
        return validSeat(plus8);
    case STATUSPUSH:
        return m.subType != _DISCONECT || validSeat(m.int1);
    case SYNCHRONIZE:
        return m.subType != _STATE || validSeat(m.int1);
    case INFOPUSH:
        if (m.subType == _PLAYERINFO || m.subType == _TL || m.subType == _CHECKSUM) return validSeat(plus8);
        if (m.subType == _SPIELINFO) return validSeat(msgByte(m, 9));
        return true;
    default:
        return true;
    }
}
