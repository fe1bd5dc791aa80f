// The peer record: every byte between the machines of a table travels in records of exactly
// 124 bytes, little-endian, no length prefix. Fields keep the names the logs print.
#pragma once

#include "platform/record.h"
#include "platform/short_string.h"

#include <bit>
#include <cstdint>
#include <string>

static_assert(std::endian::native == std::endian::little, "the record image is little-endian");

#pragma pack(push, 1)
struct TNetzMsg {
    std::int32_t magic1;     // start mark, kMagic1
    std::uint8_t msgType;    // TNetzMsgType
    std::uint8_t senderKind; // 5 default, 4 built by the host, 2 keep-alive; never read
    std::uint8_t routing;    // TNetzRouting
    std::uint8_t subType;    // sub-type; CGINPUT: encoded action kind
    std::uint8_t bytesA[9];  // +8: seat byte of several records; _STATE: +8+s sync value of seat s
    std::uint8_t bytesB[9];  // +17: flag byte; _STATE: +17+s go flag of seat s
    std::uint8_t padding[2]; // not read
    std::int32_t int1;       // first integer argument
    std::int32_t int2;       // second integer argument
    plat::ShortString<64> text;
    plat::ShortString<18> tag; // sender tag "<name>" by default
    std::int32_t magic2;       // end mark, kMagic2
};
#pragma pack(pop)

KESTROVA_RECORD_SIZE(TNetzMsg, 124);
KESTROVA_RECORD_OFFSET(TNetzMsg, msgType, 4);
KESTROVA_RECORD_OFFSET(TNetzMsg, senderKind, 5);
KESTROVA_RECORD_OFFSET(TNetzMsg, routing, 6);
KESTROVA_RECORD_OFFSET(TNetzMsg, subType, 7);
KESTROVA_RECORD_OFFSET(TNetzMsg, bytesA, 8);
KESTROVA_RECORD_OFFSET(TNetzMsg, bytesB, 17);
KESTROVA_RECORD_OFFSET(TNetzMsg, int1, 28);
KESTROVA_RECORD_OFFSET(TNetzMsg, int2, 32);
KESTROVA_RECORD_OFFSET(TNetzMsg, text, 36);
KESTROVA_RECORD_OFFSET(TNetzMsg, tag, 101);
KESTROVA_RECORD_OFFSET(TNetzMsg, magic2, 120);

constexpr std::int32_t kMagic1 = 12345, kMagic2 = 54321;
constexpr std::size_t kRecordSize = sizeof(TNetzMsg);

enum TNetzMsgType : std::uint8_t {
    CHATMSG = 0,
    JOINREQ = 1,
    JOINRESP = 2,
    CGINPUT = 3,
    STATUSREQ = 4,
    STATUSRESP = 5,
    STATUSPUSH = 6,
    INFOPUSH = 7,
    SYNCHRONIZE = 8,
    REFRESH = 9,
    LOBBYREQ = 10,
    EMPTY = 11,
};

// Sub-types of STATUSPUSH, INFOPUSH and SYNCHRONIZE.
enum TNetzSubType : std::uint8_t {
    _GAMESTART = 2,
    _DISCONECT = 5,
    _SPIELINFO = 1,
    _PLAYERINFO = 2,
    _STAPEL = 3,
    _TL = 5,
    _KICK = 6,
    _UNIINFO = 7,
    _CHECKSUM = 8,
    _BLOCKMSG = 9,
    _STATE = 1,
};

// Join answers (JOINRESP sub-types).
enum TJoinAnswer : std::uint8_t {
    JoinRefused = 0, // any other reason (a relay server's game or room id that it does not serve)
    JoinAccepted = 1,
    JoinNoSeat = 2,
    JoinRunning = 3,
    JoinReconnectRefused = 4,
};

// A relay server's rules record asks (+8 = 7) the leader for the rules and everyone for its
// player record.
inline constexpr std::uint8_t kRelayRulesRequest = 7;

// How a record travels.
enum TNetzRouting : std::uint8_t {
    ToAllClients = 0,
    ToOtherClients = 1, // every client except the one it came from
    ToOne = 2,
    ToOneAtOnce = 3, // the greeting: no log, not held back by a wait
    ToHost = 4,
    RoutingDefault = 5,
};

// A record's kind by its type and sub-type: what the dispatch tells apart.
enum class TRecordKind : std::uint8_t {
    Chat,
    JoinReq,
    JoinResp,
    GameInput,
    GameStart,  // STATUSPUSH _GAMESTART
    Disconnect, // STATUSPUSH _DISCONECT
    RulesInfo,  // INFOPUSH _SPIELINFO
    PlayerInfo,
    Deck, // INFOPUSH _STAPEL
    TurnLimit,
    Kick,
    UniInfo,
    Checksum,
    Block,
    State,    // SYNCHRONIZE _STATE
    SyncNone, // SYNCHRONIZE 0, accepted and ignored
    Refresh,
    Empty,
    Other, // an unknown type or sub-type
};
TRecordKind recordKind(const TNetzMsg& m);

// The record's byte at a wire offset (8..25 are the two byte fields).
inline std::uint8_t& msgByte(TNetzMsg& m, int offset) { return reinterpret_cast<std::uint8_t*>(&m)[offset]; }
inline std::uint8_t msgByte(const TNetzMsg& m, int offset) { return reinterpret_cast<const std::uint8_t*>(&m)[offset]; }

// Bytes +8..+11 read as one number, as the log shows them.
std::int32_t seatWord(const TNetzMsg& m);

// A game input's place among the inputs its machine sent: the hand and the input's number in it,
// so that one sent again after a host change is taken once. Bytes +17 (1: numbered), +18..+21
// (hand) and +22..+23 (number) of CGINPUT, which the record leaves unused.
struct TInputNumber {
    std::int32_t hand = 0;
    std::uint16_t number = 0;
};
void setInputNumber(TNetzMsg& m, TInputNumber n);
// False for an input without a number (it is always taken).
bool inputNumber(const TNetzMsg& m, TInputNumber& out);

// CGINPUT's action kind k (0..7) travels as (k + 1) mod 8; decodeActionKind is the engine's.
constexpr std::uint8_t encodeActionKind(int kind) { return static_cast<std::uint8_t>((kind + 1) % 8); }

// TNetz.InitMsg: a fresh record of type EMPTY with the sender tag of the given own seat.
TNetzMsg initMsg(int ownSeat, const std::string& ownName);

// TNetz.MsgToText: the record's one log line (at most 255 characters).
std::string msgToText(const TNetzMsg& m);
