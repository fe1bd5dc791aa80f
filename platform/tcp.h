// Non-blocking TCP in the manner of the game's socket components: every event (accepted
// connection, connected, bytes to read, closed, error) arrives as a MessageKind::Socket message on
// the main thread, also inside nested frames, and errors carry the Winsock numbers the network
// handlers test. All functions run on the main thread.
#pragma once

#include "platform/messages.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

using SocketHandle = std::int64_t; // 0: no socket

enum class SocketEventKind : std::uint8_t {
    Accept = 1, // socket: the new connection; value: the listening socket
    Connect,    // an outgoing connection is established
    Read,       // bytes wait; repeats after each tcpReceive while bytes remain
    Disconnect, // the connection closed (by the peer, a reset, a time-out or tcpClose)
    Error,      // value: the Winsock error number; the socket is dead, tcpClose frees it
};

struct SocketEvent {
    SocketHandle socket = 0;
    SocketEventKind kind = SocketEventKind::Error;
    std::int64_t value = 0;
};

// Winsock numbers of the errors the handlers tell apart.
namespace wsa {
constexpr int NetUnreachable = 10051, ConnAborted = 10053, ConnReset = 10054, TimedOut = 10060, ConnRefused = 10061,
              HostUnreachable = 10065, AddrInUse = 10048, HostNotFound = 11001;
}

// The Winsock number of an errno value (10000 + errno for the ones without their own).
int winsockError(int posixErrno);

// A Socket message as an event; false for any other message.
bool socketEventOf(const Message& m, SocketEvent& out);
// Posts an event as the Socket message that socketEventOf reads; both backends post through it.
void postSocketEvent(SocketHandle s, SocketEventKind kind, std::int64_t value = 0);

// Listens on every interface with SO_REUSEADDR; 0 when the port cannot be bound.
SocketHandle tcpListen(std::uint16_t port);
// Starts a connection; names are looked up off the main thread. The outcome arrives as a Connect
// or an Error event. 0 only when no socket could be made.
SocketHandle tcpConnect(const std::string& host, std::uint16_t port);
// Queues the bytes and sends what the connection takes now; the rest follows in order, so a
// record is never torn. False for a socket that is closed or not connected.
bool tcpSend(SocketHandle s, const void* data, std::size_t size);
// Bytes waiting to be read.
std::size_t tcpAvailable(SocketHandle s);
// Reads up to size bytes; answers how many.
std::size_t tcpReceive(SocketHandle s, void* data, std::size_t size);
// Closes the socket; an established connection raises its Disconnect event.
void tcpClose(SocketHandle s);
// Dotted addresses of the connection's own end and of its peer ("" when unknown).
std::string tcpLocalAddress(SocketHandle s);
std::string tcpPeerAddress(SocketHandle s);
// The port the socket is bound to (a listener opened on port 0 gets a free one).
std::uint16_t tcpLocalPort(SocketHandle s);

// Posts the events of every open socket; waits up to timeoutMs (0: only looks) for one.
// The message queue calls it; answers whether any socket is open.
bool pumpSockets(int timeoutMs);

// The in-memory backend for tests: while it is on, every socket above is a connection inside this
// process (any host name reaches the listener of the port; its addresses are 127.0.0.1), with the
// same events. Switching forgets every in-memory socket; switch before any other socket exists.
void useMemorySockets(bool on);
// From now on cuts every connection's byte stream into pieces of these sizes in turn (empty: a
// write arrives whole). One piece arrives per pump of the sockets, and only while the receiver has no read
// event outstanding, so each read event finds exactly one piece besides what it left unread.
void memorySplitWrites(std::vector<std::size_t> pieces);
// The connection fails as the network would make it fail: an Error event with this Winsock number
// here; the other end reads what had arrived and then gets its Disconnect.
void memoryFail(SocketHandle s, int winsockCode);
// The other end of an in-memory connection (0 when none).
SocketHandle memoryPeerOf(SocketHandle s);

// The machine's host name and its IPv4 addresses (loopback last).
std::string ownHostName();
std::vector<std::string> ownAddresses();

} // namespace plat
