// The records as their senders build them, each from initMsg with the sending session's seat
// and name. Strings longer than a field are cut to it.
#pragma once

#include "net/netz_msg.h"

#include <string>

// The sending session: its own seat and name, its role and its phase (0 none, 1 set-up, 2 running).
struct TNetzSender {
    int ownSeat = 0;
    std::string ownName;
    bool isHost = false;
    int phase = 0;
};

TNetzMsg buildChat(const TNetzSender& s, const std::string& line);
TNetzMsg buildJoinReq(const TNetzSender& s, int wantedSeat, int languageId, bool reconnect);
TNetzMsg buildJoinResp(const TNetzSender& s, TJoinAnswer answer, int seat);
TNetzMsg buildGameInput(const TNetzSender& s, int kind, std::int32_t a, std::int32_t b);
TNetzMsg buildGameStart(const TNetzSender& s, std::int32_t n);
TNetzMsg buildDisconnect(const TNetzSender& s, int lostSeat);
TNetzMsg buildSpielInfo(const TNetzSender& s, const std::string& rules);
// The own player record (voice of local seat 1, ready flag, own address).
TNetzMsg buildPlayerInfo(const TNetzSender& s, int voice, bool ready, const std::string& address);
// One record of the batch the host sends a newcomer about another seat.
TNetzMsg buildSeatInfo(const TNetzSender& s, int seat, int voice, bool ready, const std::string& name,
                       const std::string& address);
TNetzMsg buildDeck(const TNetzSender& s, int pile, const std::string& deck);
TNetzMsg buildTurnLimit(const TNetzSender& s, int netSeat, std::int32_t limitTenths);
TNetzMsg buildKick(const TNetzSender& s, int seat);
TNetzMsg buildUniInfo(const TNetzSender& s, int freeSeats, const std::string& rules, const std::string& seatName);
TNetzMsg buildBlock(const TNetzSender& s);
TNetzMsg buildSync(const TNetzSender& s, int syncValue, bool go, std::int32_t overrunSeconds,
                   const std::string& digest);
TNetzMsg buildRefresh(const TNetzSender& s);
