// The network object TNetz: the host's listener and its clients' sockets, or the client's one
// connection; every record sent and received goes through here.
//
// [SECTION] Port, seats, host and client start and close   netPort .. CountFreeSeats
// [SECTION] Sending                                         sendTo .. Kick
// [SECTION] Socket events: receive, disconnect, errors      HandleSocketMessage .. c_error
// [SECTION] The frame's tick                                Tick

#include "net/netz.h"

#include "net/peer_permissions.h"
#include "platform/cp1252.h"
#include "platform/ticks.h"

#include <algorithm>
#include <cstdlib>

using plat::SocketEvent;
using plat::SocketEventKind;
using plat::SocketHandle;

std::uint16_t netPort() {
    const char* p = std::getenv("KESTROVA_NET_PORT");
    // strtol gives 0 for text without a leading number, so "abc", "-5" and "70000" all fall back
    // to 1234.
    const long v = p ? std::strtol(p, nullptr, 10) : 0;
    return v > 0 && v < 65536 ? static_cast<std::uint16_t>(v) : 1234;
}

TNetz::~TNetz() {
    CloseHost();
    CloseClient();
}

void TNetz::ResetSeats() {
    for (int s = 1; s <= 8; ++s) seats[s] = TNetzSeat{};
    slotCount = 8;
}

bool TNetz::h_create(int seat, bool substitute) {
    CloseHost();
    serverSocket = plat::tcpListen(netPort());
    if (!serverSocket) return false;
    isHost = true;
    // The role is switched only after the listen succeeded. The phase survives for a substitute
    // because CloseHost returns early on a machine that was not hosting.
    isClient = false;
    // A substitute host keeps the inputs the lost host passed on that the game has not taken yet.
    if (!substitute) {
        forgetInputs();
        sendCache.clear();
        phase = 1;
        ResetSeats();
    }
    ownSeat = seat;
    if (ownSeat == 0) return true;
    seats[ownSeat].state = SeatHost;
    seats[ownSeat].substitute = false;
    seats[ownSeat].name = ownName.substr(0, 20);
    return true;
}

bool TNetz::c_create(const std::string& host, bool reconnect, std::uint16_t port) {
    CloseClient();
    clientSocket = plat::tcpConnect(host, port ? port : netPort());
    if (!clientSocket) return false;
    isClient = true;
    isHost = false;
    connected = false;
    // Creates the reader for this connection, without which HandleSocketMessage ignores its
    // events, and empties one left under a reused handle so that no old partial record leads the
    // new stream.
    readers[clientSocket].clear();
    // A client reconnecting to the substitute host keeps the inputs it has not taken yet.
    if (!reconnect) {
        forgetInputs();
        sendCache.clear();
        phase = 1;
    }
    lastSendTick = plat::ticks();
    return true;
}

void TNetz::CloseHost() {
    // Without this early return, closing a host that does not exist would set the phase of a
    // client session to 0.
    if (!serverSocket && !isHost) return;
    for (int s = 1; s <= 8; ++s)
        if (seats[s].socket) plat::tcpClose(seats[s].socket);
    plat::tcpClose(serverSocket);
    serverSocket = 0;
    isHost = false;
    phase = 0;
}

void TNetz::CloseClient() {
    if (!clientSocket) return;
    // The disconnect event comes after clientSocket is already 0. `leaving` and closedClient let
    // HandleSocketMessage and c_disconnect recognise it as a wanted end instead of starting a
    // takeover.
    leaving = true;
    closedClient = clientSocket;
    plat::tcpClose(clientSocket);
    clientSocket = 0;
    isClient = false;
    phase = 0;
}

void TNetz::Log(const std::string& text) {
    if (log.size() > kLogLines) {
        log.clear();
        log.push_back("cleared.");
    }
    log.push_back(text);
}

// Gives 0 for a connection that has not joined yet as well as for socket 0, which empty seats
// carry. Callers treat 0 as a peer without a seat.
int TNetz::seatOf(SocketHandle socket) const {
    for (int s = 1; s <= 8; ++s)
        if (seats[s].socket == socket && socket && seats[s].state == SeatClient) return s;
    return 0;
}

bool TNetz::IsChef() const {
    if (isHost) return true;
    if (!IsRelayMode()) return false;
    // On seat 3 this machine leads only if seats 1 and 2 hold no client. The cap at 9 keeps the
    // index within the eight seats.
    for (int s = 1; s < std::min(ownSeat, 9); ++s)
        if (seats[s].state == SeatClient) return false;
    return true;
}

int TNetz::ChefSeat() const {
    const bool relay = IsRelayMode() || relayServer;
    for (int s = 1; s <= 8; ++s)
        if (seats[s].state == (relay ? SeatClient : SeatHost)) return s;
    return relay ? 8 : 0;
}

int TNetz::CountOccupiedSeats() const {
    int n = 0;
    for (int s = 1; s <= 8; ++s) {
        const TNetzSeatState t = seats[s].state;
        n += t == SeatComputer || t == SeatClient || t == SeatHost || t == SeatDisconnected;
    }
    return n;
}

int TNetz::CountFreeSeats() const {
    int n = 0;
    for (int s = 1; s <= 8; ++s) n += seats[s].state == SeatFree;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Sending

bool TNetz::sendTo(SocketHandle socket, const TNetzMsg& m, bool logged) {
    if (logged) Log("send_msg " + msgToText(m));
    return plat::tcpSend(socket, &m, sizeof m);
}

bool TNetz::send_msg(TNetzMsg m, SocketHandle socket) {
    if (!(isHost || isClient) || blocked) return false;
    // Tested before the wait, so such a record is neither held back nor logged.
    if (m.routing == ToOneAtOnce && socket) return sendTo(socket, m, false);
    // While a substitute host is awaited, records are queued in order. The join request and its
    // answer must still pass, since the clients come back through them. True then means queued,
    // not sent; a full queue shows message 10.
    if (waitActive && m.msgType != JOINREQ && m.msgType != JOINRESP) {
        Log("cache_msg " + msgToText(m));
        if (sendCache.push(m, socket)) return true;
        ShowNetMessage(10);
        return false;
    }
    if (isClient) {
        lastSendTick = plat::ticks();
        return sendTo(clientSocket, m);
    }
    // The meaning of `socket` depends on the routing: for ToOtherClients it is the connection to
    // leave out, usually the record's sender, while further down it is the one target. A failed
    // send to a single client is not reported here.
    if (m.routing == ToAllClients || m.routing == ToOtherClients) {
        for (int s = 1; s <= 8; ++s)
            if (seats[s].state == SeatClient && !(m.routing == ToOtherClients && seats[s].socket == socket))
                sendTo(seats[s].socket, m);
        return true;
    }
    return socket && sendTo(socket, m);
}

bool TNetz::SendChat(const std::string& text) {
    // Text starting with a slash is a command and is never sent as chat. "/1" closes the socket
    // without setting `leaving`, so a client handles its end as a lost connection.
    if (!text.empty() && text[0] == '/') {
        if (text == "/1") isHost ? plat::tcpClose(serverSocket) : plat::tcpClose(clientSocket);
        return false;
    }
    const TNetzMsg m = buildChat(sender(), text);
    const bool sent = send_msg(m);
    // The host gets no copy of its own records, so it shows its own line at once.
    if (isHost) dispatch(m, 0);
    return sent;
}

bool TNetz::SendGameInput(int kind, std::int32_t a, std::int32_t b) {
    TNetzMsg m = buildGameInput(sender(), kind, a, b);
    const std::int32_t hand = cb.handNumber ? cb.handNumber() : 0;
    // Numbering restarts with each hand: two inputs in hand 7 are {7, 1} and {7, 2}, the first in
    // hand 8 is {8, 1}. The remembered inputs go too, since only those of the current hand may be
    // sent again.
    if (hand != sentHand) {
        sentHand = hand;
        sentCount = 0;
        sentInputs.clear();
    }
    setInputNumber(m, {hand, ++sentCount});
    // Stored before sending, so an input whose send fails is still there for a resend after a host
    // change. The eleventh input pushes out the first.
    sentInputs.push_back(m);
    if (sentInputs.size() > kResentInputs) sentInputs.erase(sentInputs.begin());
    return send_msg(m);
}

bool TNetz::SendGameStart(std::int32_t n) {
    // Set before the record is built, because sender() copies the phase into it. Other values of
    // `n` leave the phase alone.
    if (n == 0) phase = 2;
    return send_msg(buildGameStart(sender(), n));
}

bool TNetz::SendDisconnect(int seat) { return send_msg(buildDisconnect(sender(), seat)); }

bool TNetz::SendSpielInfo() {
    TNetzMsg m = buildSpielInfo(sender(), cb.rulesString ? cb.rulesString() : "");
    if (relayServer) {
        // The relay server's rules are the leader's: it asks the leader for them again (+8 = 7).
        msgByte(m, 8) = kRelayRulesRequest;
        msgByte(m, 9) = static_cast<std::uint8_t>(ChefSeat());
    }
    return send_msg(m);
}

bool TNetz::SendPlayerInfo(int voice) {
    if (ownSeat >= 1 && ownSeat <= 8) {
        seats[ownSeat].state = isHost ? SeatHost : SeatClient;
        if (isHost) seats[ownSeat].substitute = false;
        seats[ownSeat].name = ownName.substr(0, 20);
        seats[ownSeat].voice = voice;
    }
    return send_msg(buildPlayerInfo(sender(), voice, ownReady, plat::tcpLocalAddress(isHost ? 0 : clientSocket)));
}

bool TNetz::SendRefresh() {
    TNetzMsg m = buildRefresh(sender());
    if (IsRelayMode()) call(cb.refreshSettings, m);
    const bool sent = send_msg(m);
    // Stamped even when the send failed or was queued, so Tick tries again after five seconds and
    // not on its next pass.
    lastSendTick = plat::ticks();
    return sent;
}

bool TNetz::Kick(int seat) {
    // The leader of a relay game is a client: its kick goes to the relay server, which passes it
    // on to that seat.
    if (!IsChef() || seat < 1 || seat > 8 || seat == ownSeat || seats[seat].state != SeatClient) return false;
    return send_msg(buildKick(sender(), seat), seats[seat].socket);
}

// ---------------------------------------------------------------------------------------------
// Socket events

bool TNetz::HandleSocketMessage(const plat::Message& message) {
    SocketEvent e;
    if (!plat::socketEventOf(message, e)) return false;
    if (e.kind == SocketEventKind::Accept && e.value == serverSocket && serverSocket) {
        readers[e.socket].clear();
        Log("h_c_connect.");
        // Uses sendTo directly, so a newcomer is greeted with the free seats and the rules even
        // while send_msg would refuse or hold back records.
        sendTo(e.socket,
               buildUniInfo(sender(), CountFreeSeats(), cb.rulesString ? cb.rulesString() : "",
                            ownSeat >= 1 && ownSeat <= 8 ? seats[ownSeat].name.substr(0, 18) : ""),
               false);
        return true;
    }
    // A socket without a reader belongs to another session or is already finished; false lets the
    // caller offer the message elsewhere.
    if (!readers.count(e.socket)) return false;
    const bool own = e.socket == clientSocket && clientSocket;
    switch (e.kind) {
    case SocketEventKind::Connect:
        connected = true;
        leaving = false;
        Log("c_connect.");
        {
            // The last argument marks a reconnection: c_create keeps phase 2 when joining a
            // substitute host, while a fresh join has phase 1.
            TNetzMsg join = buildJoinReq(sender(), ownSeat, 0, phase == 2);
            if (IsRelayMode()) {
                join.int1 = relayGameId;
                join.int2 = relayRoomId;
            }
            if (!send_msg(join)) ShowNetMessage(101);
            break;
        }
    case SocketEventKind::Read:
        receive(e.socket);
        break;
    case SocketEventKind::Disconnect:
        readers.erase(e.socket);
        own || e.socket == closedClient ? c_disconnect() : h_c_disconnect(e.socket);
        break;
    case SocketEventKind::Error:
        readers.erase(e.socket);
        if (own) {
            c_error(static_cast<int>(e.value));
        } else {
            // The reader is gone by now, so the disconnect event that the close below causes is
            // not handled a second time.
            if (e.value != plat::wsa::ConnAborted) raise(14);
            h_c_disconnect(e.socket); // its seat is lost as by a disconnect
            plat::tcpClose(e.socket);
        }
        break;
    default:
        break;
    }
    return true;
}

void TNetz::receive(SocketHandle socket) {
    TNetzMsg m;
    const int got = readers[socket].receive(
        plat::tcpAvailable(socket), [&](void* to, std::size_t n) { return plat::tcpReceive(socket, to, n); }, m);
    const int seat = seatOf(socket);
    // Stamped before the completeness check, so a client whose record arrives in pieces does not
    // count as silent.
    if (isHost && seat) seats[seat].lastTick = plat::ticks();
    const std::string who = isHost ? "h_c_read" : "c_read";
    if (got != 1) {
        Log(who + plat::cp(": UNVOLLSTÄNDIGE NACHRICHT! ").str() + std::to_string(-got) + " Byte");
        return;
    }
    Log(who + " " + msgToText(m));
    isHost ? hostReceived(m, socket) : clientReceived(m);
}

void TNetz::dropConnection(SocketHandle socket, const std::string& why) {
    Log(why);
    plat::tcpClose(socket); // its disconnect event frees the seat
}

void TNetz::hostReceived(TNetzMsg& m, SocketHandle socket) {
    // The marks come first, because everything below reads the record's fields. Then the record is
    // judged, stamped with its sender's seat, checked for repetition, relayed and finally handled
    // here.
    if (checkMarks(m) != TMarkCheck::Good) return dropConnection(socket, "Fehlerhafte Msg empfangen: " + msgToText(m));
    const int seat = seatOf(socket);
    const bool mayPlay = seat && phase == 2 && cb.mayPlay && cb.mayPlay(seat);
    const bool leads = relayServer && seat && seat == ChefSeat();
    switch (judgeClientRecord(m, seat, mayPlay, leads)) {
    case TPeerVerdict::Drop:
        Log("dropped " + msgToText(m));
        return;
    case TPeerVerdict::Close:
        return dropConnection(socket, "refused " + msgToText(m));
    case TPeerVerdict::Accept:
        break;
    }
    if (seat) stampClientRecord(m, seat, seats[seat].name, plat::tcpPeerAddress(socket));
    // After a host change clients send their last inputs again. One already taken must stop before
    // the relay, or the table would play it twice.
    if (m.msgType == CGINPUT && knownInput(m)) {
        Log("known " + msgToText(m));
        return;
    }
    // The leader of a relay table builds its records as a host would: they go on whatever their
    // routing byte says.
    const int route = relayRouting(m, leads);
    // A negative route means the record is for this host alone.
    if ((m.routing == ToHost || leads) && route >= 0) {
        m.routing = static_cast<std::uint8_t>(route);
        // A record for one seat (the leader's kick) goes to the client there alone.
        SocketHandle to = socket;
        // If no client holds that seat, the socket is 0 and send_msg sends nothing.
        if (route == ToOne) to = seats[m.int1].state == SeatClient ? seats[m.int1].socket : 0;
        send_msg(m, to);
    }
    if (leads) relayServerHeard(m);
    // Handled after the relay, so records the host sends in response reach the clients behind the
    // one that caused them.
    dispatch(m, socket);
}

void TNetz::clientReceived(TNetzMsg& m) {
    if (checkMarks(m) != TMarkCheck::Good)
        return dropConnection(clientSocket, "Fehlerhafte Msg empfangen: " + msgToText(m));
    if (!seatFieldsInRange(m)) {
        Log("dropped " + msgToText(m));
        // The player is waiting for this answer, so an unusable one is turned into a refusal
        // instead of being dropped silently.
        if (m.msgType == JOINRESP) joinAnswered(buildJoinResp(sender(), JoinRefused, 0));
        return;
    }
    dispatch(m, 0);
}

void TNetz::h_c_disconnect(SocketHandle socket) {
    const int seat = seatOf(socket);
    // In a running game the seat keeps its name and counts as occupied, so the player can be shown
    // as lost. During set-up it is wiped and becomes free, and the new table goes out to the
    // others. Either way the lost client may have been the substitute host, so one is ensured
    // again.
    if (seat && phase == 2) {
        seats[seat].state = SeatDisconnected;
        seats[seat].substitute = false;
        seats[seat].socket = 0;
        SendDisconnect(seat);
        call(cb.recordSeatLoss, seat);
        EnsureSubstitute();
    } else if (seat) {
        seats[seat] = TNetzSeat{};
        EnsureSubstitute();
        SendSpielInfo();
    }
    Log("h_c_disconnect.");
    raise(2);
}

void TNetz::c_disconnect() {
    // Saved because `leaving` is reset below. An unexpected loss on an established connection in
    // set-up or play goes to takeOver, except in relay mode. Losing a running relay game therefore
    // shows message 1, sets lostConnection and raises event 7, while a loss in phase 0 shows 102.
    const bool expected = leaving;
    // A relay game has no substitute host: the relay server is the host.
    if (!expected && connected && (phase == 1 || phase == 2) && !IsRelayMode()) return takeOver();
    clientSocket = 0;
    isClient = false;
    connected = false;
    raise(3);
    if (!expected && phase > 0) {
        ShowNetMessage(1);
        call(cb.markOthersDisconnected);
    } else if (!expected) {
        ShowNetMessage(102);
    }
    if (!expected && phase == 2) {
        lostConnection = true;
        raise(7);
    }
    phase = 0;
    leaving = false;
    Log("c_disconnect.");
}

void TNetz::SimulateConnectionError() {
    if (isClient) return c_error(0);
    if (isHost) raise(14);
}

void TNetz::c_error(int code) {
    // The substitute host could not be reached either. No further host is tried: the session ends
    // with message 6.
    if (reconnecting) {
        reconnecting = false;
        Log("client to ERSATZ connecten fehlgeschlagen");
        ShowNetMessage(6);
        plat::tcpClose(clientSocket);
        clientSocket = 0;
        isClient = false;
        phase = 0;
        return;
    }
    // The set-up's event 3 may end the phase: the message that follows it is decided before. A
    // relay game's set-up has lost its relay server: the game is left and the lobby, if it waits
    // for this join, goes back. Elsewhere message 101 goes back in an active lobby itself, so a
    // refused connection in set-up shows it once.
    const bool inSetup = phase == 1, relay = IsRelayMode();
    if (inSetup && relay) {
        ShowNetMessage(1);
        call(cb.markOthersDisconnected);
        raise(7);
        call(cb.lobbyJoinFailed);
    } else if (inSetup) {
        raise(3);
    }
    // A failure in an ordinary set-up shows 101 whatever its code; in a running game only a
    // refused connection does, and other codes just raise event 14.
    if (code == plat::wsa::ConnRefused || (inSetup && !relay)) ShowNetMessage(101);
    plat::tcpClose(clientSocket);
    clientSocket = 0;
    isClient = false;
    phase = 0;
    raise(14);
}

void TNetz::Tick(std::uint32_t frame) {
    connectedClients = 0;
    for (int s = 1; s <= slotCount; ++s) connectedClients += seats[s].state == SeatClient;
    // waitMs counts from waitStart, so this shortens the whole wait, not the rest of it. If all
    // clients are back 4 s into a set-up wait of 10 s, it drops to 1000 and ends on the next line.
    if (waitActive && AllClientsBack()) waitMs = std::min<std::uint32_t>(waitMs, phase == 1 ? 1000 : 2000);
    if (waitActive && plat::ticksSince(waitStart) >= waitMs) EndPendingWait(waitKind);
    // The inner min keeps the unsigned subtraction from wrapping: with 2100 ms passed of 2000 the
    // line shows 0.
    if (waitActive)
        SetStatusLine((waitKind == 1 ? "Warten.. " : "Verbinden.. ") +
                      std::to_string(waitMs - std::min(waitMs, plat::ticksSince(waitStart))) + ")");
    else
        SetStatusLine("x");
    if (frame % 3 != 0 || (phase != 1 && phase != 2)) return;
    if (substituteListening) listenAsSubstitute();
    // Any record a client sends restarts the five seconds, so the refresh fills only quiet
    // stretches and keeps the client well below the host's 30-second limit.
    if (isClient && connected && plat::ticksSince(lastSendTick) >= 5000) SendRefresh();
    if (!isHost || phase != 2) return;
    for (int s = 1; s <= 8; ++s) {
        const std::uint32_t silent = plat::ticksSince(seats[s].lastTick);
        // Applies only in a running game, as set-up returned above. A silence of 31500 ms is
        // logged as 31 seconds, and the seat itself is changed later by the disconnect event.
        if (seats[s].state != SeatClient || silent < 30000) continue;
        dropConnection(seats[s].socket, "Verbindung mit " + seats[s].name + " GEKICKT, seit " +
                                            std::to_string(silent / 1000) + " sec. keine Nachricht.");
    }
}
