// The in-memory socket backend: connections between sockets of this process, with the events of
// the real layer. The byte stream of every connection can be cut into pieces of given sizes; a
// piece arrives at a pump of the sockets once the receiver has no read event outstanding, so a
// test decides exactly which bytes each read event finds.
#include "platform/tcp_memory.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <thread>

namespace plat {

namespace {

struct MemSocket {
    enum State { Listening, Connected, Dead } state = Dead;
    std::uint16_t port = 0;
    SocketHandle peer = 0;
    std::deque<std::uint8_t> inFlight; // written by the peer, not yet arrived
    std::deque<std::uint8_t> arrived;  // what tcpAvailable reports
    std::size_t piece = 0;             // index into the piece sizes
    bool readPosted = false;
    bool peerClosed = false; // its Disconnect follows once every arrived byte was read
};

bool memoryOn = false;
std::vector<std::size_t> pieceSizes;                   // empty: a write arrives whole
std::map<SocketHandle, MemSocket> memorySockets;       // ordered: the pump visits connections in turn
SocketHandle nextMemoryHandle = SocketHandle{1} << 40; // apart from the kernel backend's handles

MemSocket* findMemory(SocketHandle s) {
    auto it = memorySockets.find(s);
    return it == memorySockets.end() ? nullptr : &it->second;
}

void peerGone(SocketHandle peer) {
    if (MemSocket* p = findMemory(peer)) p->peerClosed = true;
}

// One step of a connection; answers whether anything happened.
bool step(SocketHandle h, MemSocket& k) {
    if (k.state != MemSocket::Connected || k.readPosted) return false;
    bool moved = false;
    if (!k.inFlight.empty()) {
        std::size_t n = k.inFlight.size();
        if (!pieceSizes.empty()) n = std::min(n, pieceSizes[k.piece++ % pieceSizes.size()]);
        k.arrived.insert(k.arrived.end(), k.inFlight.begin(), k.inFlight.begin() + static_cast<std::ptrdiff_t>(n));
        k.inFlight.erase(k.inFlight.begin(), k.inFlight.begin() + static_cast<std::ptrdiff_t>(n));
        moved = true;
    }
    if (!k.arrived.empty()) {
        k.readPosted = true;
        postSocketEvent(h, SocketEventKind::Read);
        return true;
    }
    if (k.peerClosed && k.inFlight.empty()) {
        k.state = MemSocket::Dead;
        postSocketEvent(h, SocketEventKind::Disconnect);
        return true;
    }
    return moved;
}

} // namespace

void useMemorySockets(bool on) {
    memoryOn = on;
    pieceSizes.clear();
    memorySockets.clear();
}

void memorySplitWrites(std::vector<std::size_t> pieces) {
    pieces.erase(std::remove(pieces.begin(), pieces.end(), 0u), pieces.end());
    pieceSizes = std::move(pieces);
    for (auto& [h, k] : memorySockets) k.piece = 0;
}

void memoryFail(SocketHandle s, int winsockCode) {
    MemSocket* k = findMemory(s);
    if (!k || k->state != MemSocket::Connected) return;
    k->state = MemSocket::Dead;
    peerGone(k->peer);
    postSocketEvent(s, SocketEventKind::Error, winsockCode);
}

SocketHandle memoryPeerOf(SocketHandle s) {
    const MemSocket* k = findMemory(s);
    return k ? k->peer : 0;
}

namespace memtcp {

bool active() { return memoryOn; }

SocketHandle listen(std::uint16_t port) {
    for (const auto& [h, k] : memorySockets)
        if (k.state == MemSocket::Listening && k.port == port) return 0;
    const SocketHandle h = nextMemoryHandle++;
    memorySockets[h].state = MemSocket::Listening;
    memorySockets[h].port = port;
    return h;
}

SocketHandle connect(std::uint16_t port) {
    const SocketHandle client = nextMemoryHandle++;
    SocketHandle listener = 0;
    for (const auto& [h, k] : memorySockets)
        if (k.state == MemSocket::Listening && k.port == port) listener = h;
    memorySockets[client].port = port;
    if (!listener) {
        postSocketEvent(client, SocketEventKind::Error, wsa::ConnRefused);
        return client;
    }
    const SocketHandle server = nextMemoryHandle++;
    MemSocket& c = memorySockets[client];
    c.state = MemSocket::Connected;
    c.peer = server;
    MemSocket& s = memorySockets[server];
    s.state = MemSocket::Connected;
    s.port = port;
    s.peer = client;
    postSocketEvent(server, SocketEventKind::Accept, listener);
    postSocketEvent(client, SocketEventKind::Connect);
    return client;
}

bool send(SocketHandle s, const void* data, std::size_t size) {
    MemSocket* k = findMemory(s);
    if (!k || k->state != MemSocket::Connected) return false;
    if (MemSocket* p = findMemory(k->peer); p && p->state == MemSocket::Connected) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        p->inFlight.insert(p->inFlight.end(), bytes, bytes + size);
    }
    return true;
}

std::size_t available(SocketHandle s) {
    MemSocket* k = findMemory(s);
    return k && k->state == MemSocket::Connected ? k->arrived.size() : 0;
}

std::size_t receive(SocketHandle s, void* data, std::size_t size) {
    MemSocket* k = findMemory(s);
    if (!k || k->state != MemSocket::Connected) return 0;
    k->readPosted = false;
    const std::size_t n = std::min(size, k->arrived.size());
    std::copy_n(k->arrived.begin(), n, static_cast<std::uint8_t*>(data));
    k->arrived.erase(k->arrived.begin(), k->arrived.begin() + static_cast<std::ptrdiff_t>(n));
    return n;
}

void close(SocketHandle s) {
    MemSocket* k = findMemory(s);
    if (!k) return;
    const bool connected = k->state == MemSocket::Connected;
    if (connected) peerGone(k->peer);
    memorySockets.erase(s);
    if (connected) postSocketEvent(s, SocketEventKind::Disconnect);
}

std::string address(SocketHandle s) {
    const MemSocket* k = findMemory(s);
    return k && k->state == MemSocket::Connected ? "127.0.0.1" : "";
}

std::uint16_t localPort(SocketHandle s) {
    const MemSocket* k = findMemory(s);
    return k ? k->port : 0;
}

bool pump(int timeoutMs) {
    if (memorySockets.empty()) return false;
    bool any = false;
    for (auto& [h, k] : memorySockets) any = step(h, k) || any;
    if (!any && timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

} // namespace memtcp

} // namespace plat
