// The developer status of a session: who this machine is and what each seat holds.
#include "net/netz.h"

#include "engine/services/net_services.h"

namespace {

// A state without a word of its own, such as a free or closed seat, gives an empty string, so its
// line shows only the seat numbers.
const char* stateWord(TNetzSeatState s) {
    switch (s) {
    case SeatClient:
        return "client";
    case SeatHost:
        return "host";
    case SeatDisconnected:
        return "disconnect";
    case SeatComputer:
        return "computer";
    default:
        return "";
    }
}

} // namespace

// Built afresh from the session at each call; client seat 3 holding the substitute flag with
// syncComplete 1 starts "[Client(E) .3] syncs:1".
std::string TNetz::BuildStatusText() const {
    // The range test comes first, so an ownSeat outside 1..8 never indexes the seats.
    const bool ownFlag = ownSeat >= 1 && ownSeat <= 8 && seats[ownSeat].substitute;
    std::string text = std::string("[") + (isHost ? "Host" : "Client") + (ownFlag ? "(E)" : "") + " ." +
                       std::to_string(ownSeat) + "] syncs:" + std::to_string(play.syncComplete) + "\r\r";
    for (int s = 1; s <= 8; ++s) {
        // Without the rotation slot the net seat number stands in for the local one.
        const int local = netServices.localSeat ? netServices.localSeat(s) : s;
        text += "." + std::to_string(s) + "(" + std::to_string(local) + ") " + stateWord(seats[s].state) +
                (seats[s].substitute ? " (E)" : "") + "\r";
    }
    if (IsRelayMode()) text += IsChef() ? "\rCHEF!\r" : "\rnochef.\r";
    return text;
}

void TNetz::SetStatusLine(const std::string& text) {
    statusLine = text + "\r\r" + BuildStatusText();
    call(cb.showStatusLine, statusLine);
}
