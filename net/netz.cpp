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
    isClient = false;
    gameInputs.clear();
    if (!substitute) {
        sendCache.clear();
        phase = 1;
        ResetSeats();
    }
    ownSeat = seat;
    seats[ownSeat].state = SeatHost;
    seats[ownSeat].substitute = false;
    seats[ownSeat].name = ownName.substr(0, 20);
    return true;
}

bool TNetz::c_create(const std::string& host, bool reconnect) {
    CloseClient();
    clientSocket = plat::tcpConnect(host, netPort());
    if (!clientSocket) return false;
    isClient = true;
    isHost = false;
    connected = false;
    gameInputs.clear();
    readers[clientSocket].clear();
    if (!reconnect) {
        sendCache.clear();
        phase = 1;
    }
    lastSendTick = plat::ticks();
    return true;
}

void TNetz::CloseHost() {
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
    leaving = true;
    closedClient = clientSocket;
    plat::tcpClose(clientSocket);
    clientSocket = 0;
    isClient = false;
    phase = 0;
}

void TNetz::Log(const std::string& text) {
    if (log.size() >= 50000) {
        log.clear();
        log.push_back("cleared.");
    }
    log.push_back(text);
}

int TNetz::seatOf(SocketHandle socket) const {
    for (int s = 1; s <= 8; ++s)
        if (seats[s].socket == socket && socket && seats[s].state == SeatClient) return s;
    return 0;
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
    if (m.routing == ToOneAtOnce && socket) return sendTo(socket, m, false);
    if (waitActive && m.msgType != JOINREQ && m.msgType != JOINRESP) {
        Log("cache_msg " + msgToText(m));
        if (sendCache.push(m, socket)) return true;
        call(cb.showNetMessage, 10);
        return false;
    }
    if (isClient) {
        lastSendTick = plat::ticks();
        return sendTo(clientSocket, m);
    }
    if (m.routing == ToAllClients || m.routing == ToOtherClients) {
        for (int s = 1; s <= 8; ++s)
            if (seats[s].state == SeatClient && !(m.routing == ToOtherClients && seats[s].socket == socket))
                sendTo(seats[s].socket, m);
        return true;
    }
    return socket && sendTo(socket, m);
}

bool TNetz::SendChat(const std::string& text) {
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
    return send_msg(buildGameInput(sender(), kind, a, b));
}

bool TNetz::SendGameStart(std::int32_t n) {
    if (n == 0) phase = 2;
    return send_msg(buildGameStart(sender(), n));
}

bool TNetz::SendDisconnect(int seat) { return send_msg(buildDisconnect(sender(), seat)); }

bool TNetz::SendSpielInfo() { return send_msg(buildSpielInfo(sender(), cb.rulesString ? cb.rulesString() : "")); }

bool TNetz::SendPlayerInfo(int voice) {
    if (ownSeat >= 1 && ownSeat <= 8) {
        seats[ownSeat].state = isHost ? SeatHost : SeatClient;
        if (isHost) seats[ownSeat].substitute = false;
        seats[ownSeat].name = ownName.substr(0, 20);
    }
    return send_msg(buildPlayerInfo(sender(), voice, ownReady, plat::tcpLocalAddress(isHost ? 0 : clientSocket)));
}

bool TNetz::SendRefresh() {
    const bool sent = send_msg(buildRefresh(sender()));
    lastSendTick = plat::ticks();
    return sent;
}

// ---------------------------------------------------------------------------------------------
// Socket events

bool TNetz::HandleSocketMessage(const plat::Message& message) {
    SocketEvent e;
    if (!plat::socketEventOf(message, e)) return false;
    if (e.kind == SocketEventKind::Accept && e.value == serverSocket && serverSocket) {
        readers[e.socket].clear();
        Log("h_c_connect.");
        sendTo(e.socket,
               buildUniInfo(sender(), CountFreeSeats(), cb.rulesString ? cb.rulesString() : "",
                            seats[ownSeat].name.substr(0, 18)),
               false);
        return true;
    }
    if (!readers.count(e.socket)) return false;
    const bool own = e.socket == clientSocket && clientSocket;
    switch (e.kind) {
    case SocketEventKind::Connect:
        connected = true;
        leaving = false;
        Log("c_connect.");
        if (!send_msg(buildJoinReq(sender(), ownSeat, 0, phase == 2))) call(cb.showNetMessage, 101);
        break;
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
            if (e.value != plat::wsa::ConnAborted) call(cb.netEvent, 14, "");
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
    if (checkMarks(m) != TMarkCheck::Good) return dropConnection(socket, "Fehlerhafte Msg empfangen: " + msgToText(m));
    const int seat = seatOf(socket);
    const bool mayPlay = seat && phase == 2 && cb.mayPlay && cb.mayPlay(seat);
    switch (judgeClientRecord(m, seat, mayPlay)) {
    case TPeerVerdict::Drop:
        Log("dropped " + msgToText(m));
        return;
    case TPeerVerdict::Close:
        return dropConnection(socket, "refused " + msgToText(m));
    case TPeerVerdict::Accept:
        break;
    }
    if (seat) stampClientRecord(m, seat, seats[seat].name, plat::tcpPeerAddress(socket));
    const int route = relayRouting(m);
    if (m.routing == ToHost && route >= 0) {
        m.routing = static_cast<std::uint8_t>(route);
        send_msg(m, socket);
    }
    dispatch(m, socket);
}

void TNetz::clientReceived(TNetzMsg& m) {
    if (checkMarks(m) != TMarkCheck::Good)
        return dropConnection(clientSocket, "Fehlerhafte Msg empfangen: " + msgToText(m));
    if (!seatFieldsInRange(m)) {
        Log("dropped " + msgToText(m));
        if (m.msgType == JOINRESP) joinAnswered(buildJoinResp(sender(), static_cast<TJoinAnswer>(0), 0));
        return;
    }
    dispatch(m, 0);
}

// ---------------------------------------------------------------------------------------------
// Dispatch

void TNetz::queueInput(const TNetzMsg& m, SocketHandle socket) {
    if (gameInputs.push(m, socket)) return;
    if (!queueFullShown) call(cb.showNetMessage, 10);
    queueFullShown = true;
    if (isHost && socket) dropConnection(socket, "flood " + msgToText(m));
}

void TNetz::dispatch(const TNetzMsg& m, SocketHandle socket) {
    if (m.routing != ToOneAtOnce && m.routing != RoutingDefault) {
        const int seat8 = msgByte(m, 8);
        switch (m.msgType) {
        case CGINPUT:
            queueInput(m, socket);
            break;
        case CHATMSG:
            if (m.subType < 2)
                call(cb.addChatLine, (m.tag.str() + ": ").substr(0, 20) + m.text.str().substr(0, 84));
            else
                call(cb.addBubbleLine, seat8, m.text.str());
            break;
        case INFOPUSH:
            if (m.subType == _PLAYERINFO) {
                seats[seat8].name = m.text.str().substr(0, 20);
                seats[seat8].ready = msgByte(m, 17) != 0;
                seats[seat8].address = m.tag.str().substr(0, 20);
                call(cb.netEvent, 2, "");
            } else if (m.subType != _SPIELINFO) {
                call(cb.pokerRecord, m);
            }
            break;
        case SYNCHRONIZE:
            call(cb.pokerRecord, m);
            break;
        default:
            break;
        }
    }
    if (isHost && m.msgType == JOINREQ) join(m, socket);
    if (!isClient) return;
    if (m.msgType == STATUSPUSH && m.subType == _DISCONECT) {
        seats[m.int1].state = SeatDisconnected;
        seats[m.int1].substitute = false;
        call(cb.recordSeatLoss, m.int1);
        EnsureSubstitute();
    } else if (m.msgType == STATUSPUSH && m.subType == _GAMESTART) {
        if (m.int1 == 0) {
            phase = 2;
            call(cb.netEvent, 4, "");
        } else {
            call(cb.netEvent, 5, std::to_string(m.int1));
        }
    } else if (m.msgType == INFOPUSH && m.subType == _SPIELINFO) {
        call(cb.applyRules, m.text.str(), msgByte(m, 9));
    } else if (m.msgType == JOINRESP) {
        joinAnswered(m);
    }
}

void TNetz::joinAnswered(const TNetzMsg& m) {
    if (m.subType == JoinAccepted) {
        ownSeat = msgByte(m, 8);
        if (slotCount == 0) ResetSeats();
        seats[ownSeat].name = ownName.substr(0, 20);
        reconnecting = false;
        call(cb.netEvent, 1, "");
        FlushCache();
        return;
    }
    const int message = m.subType == JoinReconnectRefused ? 5
                        : m.subType == JoinRunning        ? 4
                        : m.subType == JoinNoSeat         ? 2
                                                          : 3;
    call(cb.showNetMessage, message);
    CloseClient();
}

int TNetz::AssignSeat(int wanted, bool reconnect) const {
    int seat = 0;
    if (wanted >= 1 && wanted <= 8 &&
        (seats[wanted].state == SeatFree || (seats[wanted].state == SeatDisconnected && reconnect)))
        seat = wanted;
    else if (!reconnect)
        for (int s = 1; s <= slotCount && !seat; ++s)
            if (seats[s].state == SeatFree) seat = s;
    if (seat && phase == 2 && !waitActive) return -1;
    return seat;
}

void TNetz::join(const TNetzMsg& m, SocketHandle socket) {
    const bool reconnect = msgByte(m, 17) != 0;
    const int seat = AssignSeat(msgByte(m, 8), reconnect);
    const int plain = AssignSeat(0, false);
    TJoinAnswer answer = JoinNoSeat;
    if (seat > 0)
        answer = JoinAccepted;
    else if (reconnect)
        answer = JoinReconnectRefused;
    else if (seat == -1 || plain == -1)
        answer = JoinRunning;
    const TNetzMsg reply = buildJoinResp(sender(), answer, seat);
    send_msg(reply, socket);
    if (answer != JoinAccepted) return;
    TNetzSeat& slot = seats[seat];
    slot.name = reply.text.str().substr(0, 20);
    slot.state = SeatClient;
    slot.socket = socket;
    slot.lastTick = plat::ticks();
    slot.substitute = true;
    for (int s = 1; s <= 8; ++s)
        if (s != seat && seats[s].state == SeatClient && seats[s].substitute) slot.substitute = false;
    SendSpielInfo();
    for (int s = 1; s <= 8; ++s)
        if (s != seat && (seats[s].state == SeatClient || seats[s].state == SeatHost))
            send_msg(buildSeatInfo(sender(), s, 0, seats[s].ready, seats[s].name, seats[s].address), socket);
}

void TNetz::h_c_disconnect(SocketHandle socket) {
    const int seat = seatOf(socket);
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
    call(cb.netEvent, 2, "");
}

void TNetz::c_disconnect() {
    const bool expected = leaving;
    if (!expected && connected && (phase == 1 || phase == 2)) return takeOver();
    clientSocket = 0;
    isClient = false;
    connected = false;
    call(cb.netEvent, 3, "");
    if (!expected) call(cb.showNetMessage, phase > 0 ? 1 : 102);
    if (!expected && phase == 2) {
        lostConnection = true;
        call(cb.netEvent, 7, "");
    }
    phase = 0;
    leaving = false;
    Log("c_disconnect.");
}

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
        return;
    }
    isClient = false;
    seats[ownSeat].substitute = false;
    MarkClientsDisconnected();
    if (phase == 1)
        for (int s = 1; s <= 8; ++s)
            if (s != ownSeat && seats[s].state != SeatComputer && seats[s].state != SeatClosed) seats[s] = TNetzSeat{};
    Log(h_create(ownSeat, true) ? "create ERSATZHOST erfolgreich" : "create ERSATZHOST fehlgeschlagen");
    StartPendingWait(1, 12000);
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
            call(cb.showNetMessage, 6);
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

void TNetz::c_error(int code) {
    if (reconnecting) {
        reconnecting = false;
        Log("client to ERSATZ connecten fehlgeschlagen");
        call(cb.showNetMessage, 6);
        plat::tcpClose(clientSocket);
        clientSocket = 0;
        isClient = false;
        phase = 0;
        return;
    }
    if (phase == 1) call(cb.netEvent, 3, "");
    if (code == plat::wsa::ConnRefused || phase == 1) call(cb.showNetMessage, 101);
    plat::tcpClose(clientSocket);
    clientSocket = 0;
    isClient = false;
    phase = 0;
    call(cb.netEvent, 14, "");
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

void TNetz::Tick(std::uint32_t frame) {
    connectedClients = 0;
    for (int s = 1; s <= slotCount; ++s) connectedClients += seats[s].state == SeatClient;
    if (waitActive && AllClientsBack()) waitMs = std::min<std::uint32_t>(waitMs, phase == 1 ? 1000 : 2000);
    if (waitActive && plat::ticksSince(waitStart) >= waitMs) EndPendingWait(waitKind);
    if (frame % 3 != 0 || (phase != 1 && phase != 2)) return;
    if (isClient && connected && plat::ticksSince(lastSendTick) >= 5000) SendRefresh();
    if (!isHost || phase != 2) return;
    for (int s = 1; s <= 8; ++s) {
        const std::uint32_t silent = plat::ticksSince(seats[s].lastTick);
        if (seats[s].state != SeatClient || silent < 30000) continue;
        dropConnection(seats[s].socket, "Verbindung mit " + seats[s].name + " GEKICKT, seit " +
                                            std::to_string(silent / 1000) + " sec. keine Nachricht.");
    }
}
