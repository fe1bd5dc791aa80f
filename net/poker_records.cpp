/*
 * Sorts a received record by type and sub-type and passes it to the code for speeds, hand sync,
 * turn limits, digests or blocks. What matches no branch is ignored without an answer. Seat
 * numbers in the records are net seats: the digest is stored under that number, while a turn limit
 * is first rotated to the local seat.
 */
#include "net/poker_records.h"

#include "engine/game_object.h"
#include "net/hand_sync.h"
#include "net/net_events.h"
#include "net/relay_settings.h"
#include "net/seat_rotation.h"
#include "net/turn_timer.h"

namespace {

constexpr std::int32_t kLongestTurnLimit = 1200; // 100 ms units: two minutes

} // namespace

void pokerRecord(TNetz& n, const TNetzMsg& m) {
    const int seat8 = msgByte(m, 8);
    if (m.msgType == REFRESH) {
        applyRefreshSettings(n, m);
    } else if (m.msgType == SYNCHRONIZE) {
        if (m.subType == _STATE) receiveSyncState(n, m);
    } else if (m.msgType == INFOPUSH) {
        switch (m.subType) {
        case _STAPEL:
            netEvent(n, 11, m.text.str());
            break;
        case _TL:
            // A limit or seat out of range drops the whole record, so neither the queue nor event
            // 27 sees it.
            if (m.int1 >= 1 && m.int1 <= kLongestTurnLimit && seat8 >= 1 && seat8 <= 8) {
                PushTurnLimit(n, localSeat(seat8), m.int1);
                netEvent(n, 27, "");
            }
            break;
        case _CHECKSUM:
            // Only a client takes digests from here; the seat test guards the index, and longer
            // text is cut to 64 characters.
            if (!n.isHost && seat8 >= 1 && seat8 <= 8)
                n.play.seats[seat8].digest = m.text.str().substr(0, kDigestChars);
            break;
        case _BLOCKMSG:
            if (!n.isHost) receiveBlock(n);
            break;
        case _SPIELINFO: // the relay server asks for the rules and the players again
            // Only the table's leader repeats the rules, but every machine asked sends its player
            // record.
            if (n.IsChef()) n.SendSpielInfo();
            n.SendPlayerInfo(gs.stimme[1]);
            break;
        default:
            break;
        }
    }
}
