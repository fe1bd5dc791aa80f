// The game side of a relay server, for tests: the project's own host session without a seat of
// its own. It admits the join requests of its game and room (a new game, id -1, while nobody sits
// at it), judges and stamps the players' records as any host does, passes the leading player's
// rules, deck and game start on and its kick to the kicked seat alone, asks the leader for the
// rules again when a player comes or goes (its rules record names the seats it holds), and sends
// speed settings in its keep-alive.
#pragma once

#include "net/netz.h"
#include "net/netz_builders.h"
#include "net/table_strings.h"

#include <cstdint>
#include <string>

// What the relay server's keep-alive tells every machine; -1 leaves a speed unchanged.
struct TRelaySpeeds {
    int anim = -1, game = -1, deal = -1, tempo = -1;
    bool recompute = false;   // +15: what follows from the speeds is recomputed
    bool refreshFlag = false; // +18: the server's speeds hold
    bool carries = true;      // +17: the keep-alive carries settings at all
};

class RelayGameDouble {
public:
    RelayGameDouble(std::int32_t gameId, std::int32_t roomId) : gameId(gameId), roomId(roomId), session(callbacks()) {
        session.relayServer = true;
    }

    // Listens on the game port.
    bool open() { return session.h_create(0); }

    void sendSpeeds(const TRelaySpeeds& s) {
        TNetzMsg m = buildRefresh(session.sender());
        m.routing = ToAllClients;
        const int values[] = {s.anim, s.game, s.deal, s.tempo};
        for (int i = 0; i < 4; ++i) msgByte(m, 11 + i) = static_cast<std::uint8_t>(static_cast<std::int8_t>(values[i]));
        msgByte(m, 15) = s.recompute ? 1 : 0;
        msgByte(m, 17) = s.carries ? 1 : 0;
        msgByte(m, 18) = s.refreshFlag ? 1 : 0;
        session.send_msg(m);
    }

    int seated() const {
        int n = 0;
        for (int s = 1; s <= 8; ++s) n += session.seats[s].state == SeatClient;
        return n;
    }

    const std::int32_t gameId, roomId;
    TNetz session;

private:
    TNetzCallbacks callbacks() {
        TNetzCallbacks cb;
        cb.admitJoin = [this](const TNetzMsg& m) {
            return m.int2 == roomId && (m.int1 == gameId || (m.int1 == -1 && seated() == 0));
        };
        cb.rulesString = [this] { return rules(); };
        // It plays no game: every seated player's inputs go on.
        cb.mayPlay = [](int) { return true; };
        return cb;
    }

    // The leader's last rules (a default before it sent any), its seat kinds set to what this
    // server holds: its clients and lost players; a human the leader lists that sits here no more
    // is free.
    std::string rules() const {
        std::string r = session.relayRules;
        if (!rulesStringFault(r).empty()) {
            r = "1111111";
            for (int s = 1; s <= 8; ++s) r += "420";
        }
        for (int s = 1; s <= 8; ++s) {
            char& kind = r[7 + 3 * (s - 1)];
            const TNetzSeatState state = session.seats[s].state;
            if (state == SeatClient || state == SeatDisconnected)
                kind = static_cast<char>('0' + rulesSeatKind(state));
            else if (kind == '2' || kind == '3' || kind == '6')
                kind = static_cast<char>('0' + rulesSeatKind(SeatFree));
        }
        return r;
    }
};
