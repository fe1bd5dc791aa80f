// TNetz.HandleMsg after the host's judgement and relay: what every machine does with a record, the
// host's join handling, and the records only a client acts on. Each record kind has one case
// line; the poker layer's records go to their handlers there.
#include "net/netz.h"

#include "net/peer_permissions.h"

#include "platform/ticks.h"

using plat::SocketHandle;

void TNetz::dispatch(const TNetzMsg& m, SocketHandle socket) {
    if (m.routing != ToOneAtOnce && m.routing != RoutingDefault) generalStep(m, socket);
    if (isHost && m.msgType == JOINREQ) join(m, socket);
    if (isClient) clientStep(m);
}

void TNetz::generalStep(const TNetzMsg& m, SocketHandle socket) {
    using K = TRecordKind;
    switch (recordKind(m)) {
    case K::Chat:
        return chatReceived(m);
    case K::GameInput:
        if (relayServer) return; // it plays no game of its own
        call(cb.ageChatBubbles, 10);
        return queueInput(m, socket);
    case K::PlayerInfo:
        return playerInfoReceived(m);
    case K::Kick:
        return kickReceived(m);
    // The poker layer's records.
    case K::Deck:
    case K::TurnLimit:
    case K::Checksum:
    case K::Block:
    case K::State:
        return call(cb.pokerRecord, m);
    case K::Refresh:
        // A relay server's keep-alive may carry its settings (+17 set); any other has already
        // refreshed its seat's receive time.
        if (isClient && IsRelayMode() && msgByte(m, 17) != 0) call(cb.pokerRecord, m);
        return;
    default:
        return;
    }
}

void TNetz::clientStep(const TNetzMsg& m) {
    using K = TRecordKind;
    switch (recordKind(m)) {
    case K::Disconnect:
        return seatLost(m.int1);
    case K::GameStart:
        if (m.int1 != 0) return raise(5, std::to_string(m.int1)); // the start countdown
        phase = 2;
        return raise(4);
    case K::RulesInfo:
        call(cb.applyRules, m.text.str(), msgByte(m, 9));
        // The relay server asks for the rules and the players again (a machine joined or left).
        if (IsRelayMode() && msgByte(m, 8) == kRelayRulesRequest) call(cb.pokerRecord, m);
        return;
    case K::JoinResp:
        return joinAnswered(m);
    default:
        return; // the greeting is only read by the host probe
    }
}

void TNetz::chatReceived(const TNetzMsg& m) {
    if (m.subType < 2)
        call(cb.addChatLine, (m.tag.str() + ": ").substr(0, 20) + m.text.str().substr(0, 84));
    else
        call(cb.addBubbleLine, msgByte(m, 8), m.text.str());
}

void TNetz::playerInfoReceived(const TNetzMsg& m) {
    TNetzSeat& slot = seats[msgByte(m, 8)];
    slot.name = m.text.str().substr(0, 20);
    slot.ready = msgByte(m, 17) != 0;
    slot.address = m.tag.str().substr(0, 20);
    const int voice = msgByte(m, 9);
    if (voice >= 1 && voice <= kMaxVoice && msgByte(m, 8) != ownSeat) slot.voice = voice;
    raise(2);
}

void TNetz::kickReceived(const TNetzMsg& m) {
    if (m.int1 != ownSeat || !isClient) return;
    call(cb.leaveAfterKick, m.text.str(), msgByte(m, 17));
    ShowNetMessage(7);
}

void TNetz::seatLost(int seat) {
    // The poker layer marks the seat lost when it counts the loss; in relay mode that waits while
    // a hand dealt with the seat is set up.
    if (cb.recordSeatLoss) {
        cb.recordSeatLoss(seat);
    } else {
        seats[seat].state = SeatDisconnected;
        seats[seat].substitute = false;
    }
    EnsureSubstitute();
}

void TNetz::relayServerHeard(const TNetzMsg& m) {
    if (m.msgType == INFOPUSH && m.subType == _SPIELINFO) relayRules = m.text.str();
    if (m.msgType == STATUSPUSH && m.subType == _GAMESTART && m.int1 == 0) phase = 2;
}

void TNetz::queueInput(const TNetzMsg& m, SocketHandle socket) {
    if (knownInput(m)) return Log("known " + msgToText(m));
    TInputNumber n;
    if (inputNumber(m, n)) takenInputs[msgByte(m, 8)] = n;
    if (gameInputs.push(m, socket)) return;
    if (!queueFullShown) ShowNetMessage(10);
    queueFullShown = true;
    if (isHost && socket) dropConnection(socket, "flood " + msgToText(m));
}

bool TNetz::knownInput(const TNetzMsg& m) const {
    TInputNumber n;
    if (!inputNumber(m, n)) return false;
    const TInputNumber& last = takenInputs[msgByte(m, 8)];
    return n.hand < last.hand || (n.hand == last.hand && n.number <= last.number);
}

// ---------------------------------------------------------------------------------------------
// Joining

void TNetz::joinAnswered(const TNetzMsg& m) {
    if (m.subType == JoinAccepted) {
        ownSeat = msgByte(m, 8);
        if (slotCount == 0) ResetSeats();
        seats[ownSeat].name = ownName.substr(0, 20);
        reconnecting = false;
        raise(1);
        FlushCache();
        return;
    }
    const int message = m.subType == JoinReconnectRefused ? 5
                        : m.subType == JoinRunning        ? 4
                        : m.subType == JoinNoSeat         ? 2
                                                          : 3;
    ShowNetMessage(message);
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
    if (cb.admitJoin && !cb.admitJoin(m)) answer = JoinRefused;
    const TNetzMsg reply = buildJoinResp(sender(), answer, answer == JoinAccepted ? seat : 0);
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
            send_msg(buildSeatInfo(sender(), s, seats[s].voice, seats[s].ready, seats[s].name, seats[s].address),
                     socket);
}
