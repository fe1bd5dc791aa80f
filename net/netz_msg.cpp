/*
 * Gives the raw 124-byte record its meaning: it creates blank records, packs and unpacks the input
 * number, sorts records into kinds and renders them as log text. initMsg comes first in a record's
 * life, and the other functions work on the record's bytes in place, without any state of their
 * own. The type has to be looked at before the sub-type, both for the kind and for the log line,
 * because sub-type numbers repeat between types.
 */
#include "net/netz_msg.h"

#include <cstring>

std::int32_t seatWord(const TNetzMsg& m) {
    // Little-endian, so a lone seat byte of 3 reads as 3, while 3 at +8 and 2 at +9 read as 515.
    std::int32_t v;
    std::memcpy(&v, m.bytesA, sizeof v);
    return v;
}

void setInputNumber(TNetzMsg& m, TInputNumber n) {
    // The flag and number share +17..+23 with the go flags of _STATE and the flag byte of other
    // records, so this suits CGINPUT only. memcpy is needed as the hand starts at +18, which is
    // not aligned for a 32-bit integer.
    msgByte(m, 17) = 1;
    std::memcpy(&msgByte(m, 18), &n.hand, sizeof n.hand);
    std::memcpy(&msgByte(m, 22), &n.number, sizeof n.number);
}

bool inputNumber(const TNetzMsg& m, TInputNumber& out) {
    // Leaves out untouched when there is no number. The record type is not checked, so callers
    // must pass a CGINPUT.
    if (msgByte(m, 17) != 1) return false;
    // The const msgByte returns a copy, which has no address to copy from.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&m);
    std::memcpy(&out.hand, bytes + 18, sizeof out.hand);
    std::memcpy(&out.number, bytes + 22, sizeof out.number);
    return true;
}

TRecordKind recordKind(const TNetzMsg& m) {
    using K = TRecordKind;
    // Sub-type 2 is _GAMESTART under STATUSPUSH but _PLAYERINFO under INFOPUSH. Chat, join and
    // input records ignore it here because theirs holds a phase, an answer or an action kind.
    switch (m.msgType) {
    case CHATMSG:
        return K::Chat;
    case JOINREQ:
        return K::JoinReq;
    case JOINRESP:
        return K::JoinResp;
    case CGINPUT:
        return K::GameInput;
    case STATUSPUSH:
        return m.subType == _GAMESTART ? K::GameStart : m.subType == _DISCONECT ? K::Disconnect : K::Other;
    case INFOPUSH:
        switch (m.subType) {
        case _SPIELINFO:
            return K::RulesInfo;
        case _PLAYERINFO:
            return K::PlayerInfo;
        case _STAPEL:
            return K::Deck;
        case _TL:
            return K::TurnLimit;
        case _KICK:
            return K::Kick;
        case _UNIINFO:
            return K::UniInfo;
        case _CHECKSUM:
            return K::Checksum;
        case _BLOCKMSG:
            return K::Block;
        default:
            return K::Other;
        }
    case SYNCHRONIZE:
        return m.subType == _STATE ? K::State : m.subType == 0 ? K::SyncNone : K::Other;
    case REFRESH:
        return K::Refresh;
    case EMPTY:
        return K::Empty;
    default:
        return K::Other;
    }
}

TNetzMsg initMsg(int ownSeat, const std::string& ownName) {
    TNetzMsg m;
    // Clears padding and unused bytes too, so no leftover memory travels and untouched flags read
    // as 0.
    std::memset(&m, 0, sizeof m);
    m.magic1 = kMagic1;
    m.magic2 = kMagic2;
    m.msgType = EMPTY;
    m.senderKind = 5;
    m.routing = RoutingDefault;
    // Seat 3 with the name Anna gives "<Anna>"; a seat outside 1..8 gives "<empty>". The field
    // holds 18 characters, so a name of 17 already loses its closing bracket.
    m.tag = ownSeat >= 1 && ownSeat <= 8 ? "<" + ownName + ">" : std::string("<empty>");
    return m;
}

namespace {

const char* typeName(std::uint8_t type) {
    // Indexed by the type's value, so the order must follow TNetzMsgType from 0 to 9.
    static const char* const names[] = {"CHATMSG",    "JOINREQ",    "JOINRESP", "CGINPUT[]",   "STATUSREQ",
                                        "STATUSRESP", "STATUSPUSH", "INFOPUSH", "SYNCHRONIZE", "REFRESH"};
    if (type < std::size(names)) return names[type];
    return type == EMPTY ? "EMPTY" : "TRANSFERERROR";
}

std::string first12(const TNetzMsg& m) { return m.text.str().substr(0, 12) + ".."; }

// The lines that replace the general one for some records; empty for the others.
std::string specialLine(const TNetzMsg& m) {
    const std::string n = std::to_string(seatWord(m));
    if (m.msgType == INFOPUSH) {
        switch (m.subType) {
        case _CHECKSUM:
            return "_CHECKSUM: " + m.text.str() + " (" + m.tag.str() + ", " + n + ")";
        case _BLOCKMSG:
            return "_BLOCKMSG";
        case _PLAYERINFO:
            return "_PLAYERINFO: " + m.text.str() + " " + m.tag.str();
        case _SPIELINFO:
            return "_SPIELINFO: " + first12(m);
        case _STAPEL:
            return "_STAPEL(" + std::to_string(m.int1) + "): " + first12(m);
        case _TL:
            return "_TL:" + n;
        case _KICK:
            return "_KICK:" + n;
        case _UNIINFO:
            return "_UNIINFO:" + first12(m);
        default:
            // An empty result makes msgToText fall back to its general line.
            return "";
        }
    }
    if (m.msgType == STATUSPUSH && m.subType == _GAMESTART) return "_GAMESTART: " + first12(m);
    if (m.msgType == STATUSPUSH && m.subType == _DISCONECT) return "_DISCONECT(" + std::to_string(m.int1) + ")";
    if (m.msgType == SYNCHRONIZE && m.subType == _STATE) {
        // The seat's bytes are shown only when int1 names a seat; a peer's int1 indexes nothing.
        const bool seat = m.int1 >= 0 && m.int1 <= 8;
        // Seat 8 reads +16 and +25, the last bytes of the two fields; an int1 of 9 or -1 prints
        // "?" and FALSE.
        const std::string value = seat ? std::to_string(msgByte(m, 8 + m.int1)) : "?";
        const bool all = seat && msgByte(m, 17 + m.int1) != 0;
        return "_STATE(" + std::to_string(m.int1) + "): " + value + " alls:" + (all ? "TRUE" : "FALSE") +
               " cs:" + m.text.str();
    }
    return "";
}

} // namespace

std::string msgToText(const TNetzMsg& m) {
    std::string line = specialLine(m);
    if (line.empty()) {
        // \xB0 is the degree sign in Windows-1252. The colon ends the escape; a hex digit right
        // after it would be read as part of it.
        line = std::string(typeName(m.msgType)) + ",  z\xB0:" + std::to_string(seatWord(m)) +
               ",  i\xB0:" + std::to_string(m.int1) + ",  i^:" + std::to_string(m.int2);
        if (!m.text.empty()) line += ",  s:" + m.text.str();
        if (!m.tag.empty()) line += ",  sht:" + m.tag.str();
    }
    return line.substr(0, 255);
}
