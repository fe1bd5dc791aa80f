// The session of one network table (TNetz): on the hosting machine a listening socket and one
// connection per client, elsewhere one connection to the host; eight seat slots, the join
// protocol, relaying, the keep-alive and the removal of silent clients. The session's outward
// calls go through its own callback table, so several sessions can live in one process.
#pragma once

#include "net/msg_queue.h"
#include "net/netz_builders.h"
#include "net/netz_play.h"
#include "net/record_reader.h"
#include "platform/checked_array.h"
#include "platform/messages.h"
#include "platform/tcp.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

enum TNetzSeatState : std::uint8_t {
    SeatComputer = 0,
    SeatClient = 1,
    SeatHost = 2,
    SeatFree = 3,
    SeatDisconnected = 4,
    SeatClosed = 5,
};

struct TNetzSeat {
    TNetzSeatState state = SeatFree;
    std::string name;    // at most 20 characters
    std::string address; // the address the host saw (dotted)
    bool ready = false;
    bool substitute = false; // becomes the substitute host when the host is lost
    int voice = 0;           // the player's voice (speech folder) as its player record named it; 0 unknown
    int level = 2;           // a computer seat's skill level 1..3, as the set-up chose it
    plat::SocketHandle socket = 0;
    std::uint32_t lastTick = 0; // host: the last read event from this client (ms)
};

// What the session asks of the game around it; empty slots are skipped.
struct TNetzCallbacks {
    std::function<void(int code, const std::string& param)> netEvent;
    std::function<void(int code)> showNetMessage;
    std::function<void(const std::string& line)> addChatLine;
    std::function<void(int netSeat, const std::string& line)> addBubbleLine;
    std::function<void(int netSeat)> recordSeatLoss;
    std::function<std::string()> rulesString;
    std::function<void(const std::string& rules, int hostSeat)> applyRules;
    // The seat is a seated human, not out, in a running game: its inputs are accepted.
    std::function<bool(int netSeat)> mayPlay;
    // The host removed this machine's player: the game is left (text and flag of the kick).
    std::function<void(const std::string& text, int flag)> leaveAfterKick;
    // The speech bubbles of the seats age by k steps.
    std::function<void(int k)> ageChatBubbles;
    // The developer status line changed (the set-up's and the substitute host's state).
    std::function<void(const std::string& line)> showStatusLine;
    // Records of the poker layer that it has no handler of its own for yet (see the dispatch).
    std::function<void(const TNetzMsg& m)> pokerRecord;
    // The hand the game is in; it numbers the game inputs.
    std::function<std::int32_t()> handNumber;
    // The game runs through a relay server, which hosts it without a seat of its own.
    std::function<bool()> relayMode;
    // A relay game's keep-alive carries this machine's speed settings (bytes +7..+10).
    std::function<void(TNetzMsg& refresh)> refreshSettings;
    // A relay server's test of a join request (its game and room ids); empty: every request.
    std::function<bool(const TNetzMsg& joinReq)> admitJoin;
    // The connection ended: every other human seat is lost to this machine (its labels say so).
    std::function<void()> markOthersDisconnected;
    // A failed join taken back a level in the lobby (true when an active lobby took it).
    std::function<bool()> lobbyJoinFailed;
};

// The game port: 1234, or KESTROVA_NET_PORT for tests that run side by side.
std::uint16_t netPort();

class TNetz {
public:
    explicit TNetz(TNetzCallbacks callbacks = {}) : cb(std::move(callbacks)) {}
    ~TNetz();

    // Roles. A substitute host re-creates its session: the phase and the send cache stay. Seat 0:
    // a host without a seat of its own (a relay server).
    bool h_create(int seat, bool substitute = false);
    // port 0: the game port; a relay game connects to the relay lobby server's own port.
    bool c_create(const std::string& host, bool reconnect = false, std::uint16_t port = 0);
    void CloseHost();
    void CloseClient();

    // A socket message of this session's sockets; false for any other message.
    bool HandleSocketMessage(const plat::Message& m);
    // The per-frame work: keep-alive, removal of silent clients (every 3rd frame).
    void Tick(std::uint32_t frame);

    bool SendChat(const std::string& text);
    bool SendGameInput(int kind, std::int32_t a, std::int32_t b);
    bool SendGameStart(std::int32_t n);
    bool SendDisconnect(int seat);
    // The developer's simulated connection error (code 0, an ordinary one): on a client as of its
    // own connection; on a host as of a client connection without a seat, so only the error's
    // event is raised.
    void SimulateConnectionError();
    bool SendSpielInfo();
    bool SendPlayerInfo(int voice);
    bool SendRefresh();
    // Removes a client's player from the table: the _KICK record to its connection.
    bool Kick(int seat);
    // Sends or holds back one record by its routing; the poker layer's senders use it too.
    bool send_msg(TNetzMsg m, plat::SocketHandle socket = 0);
    // This session as the sender of a record.
    TNetzSender sender() const { return {ownSeat, ownName, isHost, phase}; }
    // The session's outward calls, for the record handlers of the poker layer.
    const TNetzCallbacks& callbacks() const { return cb; }
    void raise(int code, const std::string& param = "") const { call(cb.netEvent, code, param); }
    void ShowNetMessage(int code) const { call(cb.showNetMessage, code); }
    // The dotted address of this machine's end of its connection ("" when unknown).
    std::string OwnAddress() const { return plat::tcpLocalAddress(isHost ? 0 : clientSocket); }
    bool HasGameInput() const { return !gameInputs.empty(); }
    bool PopGameInput(TQueuedMsg& out) { return gameInputs.take(out); }
    // The net seat that sent the oldest queued game input (the host stamps a client's), 0 when none.
    int NextInputSender() const { return gameInputs.empty() ? 0 : msgByte(gameInputs.front()->msg, 8); }

    // The seat a join gets (0 refused, -1 the game runs); takes no slot.
    int AssignSeat(int wanted, bool reconnect) const;
    bool IsRelayMode() const { return cb.relayMode && cb.relayMode(); }
    // The machine leading the table (dealing, sending the rules, moving the computer seats): the
    // host; in relay mode the client on the lowest client seat. ChefSeat: its seat (outside relay
    // mode 0 when none, in relay mode 8 when no client sits below it).
    bool IsChef() const;
    int ChefSeat() const;
    bool EnsureSubstitute();
    // The address of the client that takes over a lost host ("" when none).
    std::string SubstituteAddress() const;
    // The substitute-host wait: kind 1 a new substitute host waits for its clients, kind 2 this
    // client waits before reconnecting to it. Records sent meanwhile are held back.
    bool StartPendingWait(int kind, std::uint32_t ms);
    int PendingWaitKind() const { return waitActive ? waitKind : 0; }
    // How long a new substitute host tries to listen on the game port: the lost host's port may
    // still be held for a moment (on one machine, by the dying process itself). It gives up short
    // of the others' reconnection after 3 s.
    static constexpr std::uint32_t kSubstituteListenMs = 2500;
    bool AllClientsBack() const;
    void MarkClientsDisconnected();
    void FlushCache();
    int CountFreeSeats() const;
    // Slots holding a computer player, a client, the host or a lost player.
    int CountOccupiedSeats() const;
    void ResetSeats();
    void Log(const std::string& text);
    // The developer status: role, own seat and every seat's state; SetStatusLine puts a line
    // (the wait's state, or the lobby's) before it.
    std::string BuildStatusText() const;
    void SetStatusLine(const std::string& text);
    // A connection of the session: the one to the host on a client, else the first client's
    // (0 when there is none).
    plat::SocketHandle AnyConnection() const {
        if (isClient) return clientSocket;
        for (int s = 1; s <= 8; ++s)
            if (seats[s].state == SeatClient && seats[s].socket) return seats[s].socket;
        return 0;
    }

    // State (fields as the session keeps them).
    std::string ownName;
    // Relay mode: the game's id on the relay server (-1 a new game) and the lobby room's id.
    std::int32_t relayGameId = -1, relayRoomId = 0;
    int phase = 0; // 0 none, 1 set-up, 2 running
    bool isHost = false, isClient = false, connected = false, leaving = false, blocked = false;
    bool lostConnection = false; // the connection was lost during a running game
    bool waitActive = false;
    int waitKind = 0;
    std::uint32_t waitStart = 0, waitMs = 0;
    bool ownReady = false;
    int slotCount = 0, connectedClients = 0, ownSeat = 0;
    plat::CArray<TNetzSeat, 1, 8> seats;
    TNetzMsgQueue gameInputs, sendCache;
    // The debug memo; Log empties it once it holds more than kLogLines, so it never exceeds one more.
    static constexpr std::size_t kLogLines = 50000;
    std::vector<std::string> log;
    std::string statusLine;
    std::uint32_t lastSendTick = 0;
    TNetzPlay play;
    // This host serves a relay game (it has no seat; its lowest client leads the table) and keeps
    // the rules string the leader sent last.
    bool relayServer = false;
    std::string relayRules;

private:
    bool sendTo(plat::SocketHandle socket, const TNetzMsg& m, bool logged = true);
    void receive(plat::SocketHandle socket);
    void hostReceived(TNetzMsg& m, plat::SocketHandle socket);
    void clientReceived(TNetzMsg& m);
    // TNetz.HandleMsg after the relay: the general step on every machine, then the host's join
    // handling and the client's own records.
    void dispatch(const TNetzMsg& m, plat::SocketHandle socket);
    void generalStep(const TNetzMsg& m, plat::SocketHandle socket);
    void clientStep(const TNetzMsg& m);
    void chatReceived(const TNetzMsg& m);
    void playerInfoReceived(const TNetzMsg& m);
    void kickReceived(const TNetzMsg& m);
    void seatLost(int seat);
    void join(const TNetzMsg& m, plat::SocketHandle socket);
    void joinAnswered(const TNetzMsg& m);
    void h_c_disconnect(plat::SocketHandle socket);
    void c_disconnect();
    void takeOver();
    // Listens as the substitute host; retried on the ticks after a failed try until
    // kSubstituteListenMs.
    void listenAsSubstitute();
    void EndPendingWait(int kind);
    void c_error(int code);
    void dropConnection(plat::SocketHandle socket, const std::string& why);
    int seatOf(plat::SocketHandle socket) const;
    void queueInput(const TNetzMsg& m, plat::SocketHandle socket);
    // An input sent again after a host change that this machine has taken before.
    bool knownInput(const TNetzMsg& m) const;
    // A lost host may have taken an input of this machine without passing it on: after a host
    // change its last inputs of the hand go out again (held back until the wait ends).
    void resendInputs();
    void forgetInputs();
    // A relay server's own part in a record it passed on: the leader's rules and game start.
    void relayServerHeard(const TNetzMsg& m);
    template <class F, class... A>
    void call(const F& f, A&&... a) const {
        if (f) f(std::forward<A>(a)...);
    }

    TNetzCallbacks cb;
    plat::SocketHandle serverSocket = 0, clientSocket = 0;
    plat::SocketHandle closedClient = 0;                 // its disconnect event is the expected one
    std::map<plat::SocketHandle, TRecordReader> readers; // one per connection
    bool queueFullShown = false;
    bool reconnecting = false;          // a kind-2 wait ended: this client joins the substitute
    bool substituteListening = false;   // a substitute host's listening is still being tried
    std::uint32_t substituteSince = 0;  // its first try
    plat::CArray<bool, 1, 8> awaited{}; // the seats a new substitute host waits for
    // The last game inputs this machine sent in the hand it sent them in, numbered from 1.
    static constexpr std::size_t kResentInputs = 10;
    std::int32_t sentHand = -1;
    std::uint16_t sentCount = 0;
    std::vector<TNetzMsg> sentInputs;
    // Per sending seat: the last numbered input taken here.
    plat::CArray<TInputNumber, 1, 8> takenInputs{};
};
