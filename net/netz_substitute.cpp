// The substitute host: when the host is lost, the client holding the substitute flag hosts the
// table on the game port and waits for the others, who reconnect to it after 3 s and take their
// old seats back. Records sent meanwhile are held back in the send cache.
#include "net/netz.h"

#include "platform/ticks.h"

#include <algorithm>

// The host was lost: the client holding the substitute flag hosts the table on the game port,
// every other client reconnects to it after 3 s and takes its old seat back.
void TNetz::takeOver() {
    clientSocket = 0;
    connected = false;
    Log("c_disconnect:try reconnect to ersatz.");
    for (int s = 1; s <= 8; ++s) {
        if (seats[s].state != SeatHost || phase != 2) continue;
        seats[s].state = SeatDisconnected;
        call(cb.recordSeatLoss, s);
    }
    EnsureSubstitute();
    if (ownSeat < 1 || ownSeat > 8 || !seats[ownSeat].substitute) {
        StartPendingWait(2, 3000);
        resendInputs();
        return;
    }
    isClient = false;
    seats[ownSeat].substitute = false;
    MarkClientsDisconnected();
    if (phase == 1)
        for (int s = 1; s <= 8; ++s)
            if (s != ownSeat && seats[s].state != SeatComputer && seats[s].state != SeatClosed) seats[s] = TNetzSeat{};
    substituteListening = true;
    substituteSince = plat::ticks();
    StartPendingWait(1, 12000);
    listenAsSubstitute();
}

// Its own last inputs go out again only once it hosts: sent while it is neither host nor client,
// they would be routed to a host and lost.
void TNetz::listenAsSubstitute() {
    if (h_create(ownSeat, true)) {
        Log("create ERSATZHOST erfolgreich");
        resendInputs();
    } else if (plat::ticksSince(substituteSince) >= kSubstituteListenMs) {
        Log("create ERSATZHOST fehlgeschlagen");
    } else {
        return;
    }
    substituteListening = false;
}

void TNetz::resendInputs() {
    for (TNetzMsg m : sentInputs) {
        m.routing = isHost ? ToOtherClients : ToHost;
        send_msg(m);
    }
}

void TNetz::forgetInputs() {
    gameInputs.clear();
    sentHand = -1;
    sentCount = 0;
    sentInputs.clear();
    takenInputs = {};
}

bool TNetz::StartPendingWait(int kind, std::uint32_t ms) {
    sendCache.clear();
    if (waitActive) return false;
    waitActive = true;
    waitKind = kind;
    waitStart = plat::ticks();
    waitMs = ms;
    return true;
}

void TNetz::MarkClientsDisconnected() {
    for (int s = 1; s <= 8; ++s) {
        awaited[s] = s <= slotCount && s != ownSeat && seats[s].state == SeatClient;
        if (!awaited[s]) continue;
        seats[s].state = SeatDisconnected;
        seats[s].substitute = false;
    }
}

// Every seat the substitute host marked is back (not only "one seat still lost": an earlier loss
// would otherwise make every wait run its full length).
bool TNetz::AllClientsBack() const {
    if (!waitActive || waitKind != 1) return false;
    for (int s = 1; s <= 8; ++s)
        if (awaited[s] && seats[s].state != SeatClient) return false;
    return true;
}

std::string TNetz::SubstituteAddress() const {
    for (int s = 1; s <= 8; ++s)
        if (seats[s].state == SeatClient && seats[s].substitute) return seats[s].address;
    return "";
}

void TNetz::FlushCache() {
    TQueuedMsg held;
    while (sendCache.take(held)) send_msg(held.msg, held.socket);
}

void TNetz::EndPendingWait(int kind) {
    waitActive = false;
    if (kind == 2) {
        int substitute = 0;
        for (int s = 1; s <= 8 && !substitute; ++s)
            if (seats[s].state == SeatClient && seats[s].substitute) substitute = s;
        isClient = false;
        if (!substitute || !c_create(seats[substitute].address, true)) {
            Log("client to ERSATZ connecten fehlgeschlagen");
            ShowNetMessage(6);
            phase = 0;
            return;
        }
        Log("client to ERSATZ connecten erfolgreich");
        reconnecting = true;
        seats[substitute].state = SeatHost;
        seats[substitute].substitute = false;
        EnsureSubstitute();
        return;
    }
    for (int s = 1; s <= 8; ++s) {
        if (!awaited[s] || seats[s].state != SeatDisconnected) continue;
        awaited[s] = false;
        if (phase == 2) {
            SendDisconnect(s);
            call(cb.recordSeatLoss, s);
        } else {
            seats[s] = TNetzSeat{};
        }
        EnsureSubstitute();
    }
    FlushCache();
}

bool TNetz::EnsureSubstitute() {
    for (int s = 1; s <= slotCount; ++s)
        if (seats[s].state == SeatClient && seats[s].substitute) return false;
    for (int s = 1; s <= slotCount; ++s)
        if (seats[s].state == SeatClient) {
            seats[s].substitute = true;
            return true;
        }
    return false;
}
