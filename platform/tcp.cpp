// Non-blocking TCP over POSIX sockets: connections, name lookups on their own threads, and
// every socket's events delivered as messages on the main thread, with errno mapped to the
// Winsock numbers the game's handlers test.
//
// [SECTION] Socket table, connect, flush, accept, read     find .. finishLookups
// [SECTION] Addresses and error numbers                    dotted, addressOf, winsockError
// [SECTION] Socket events as messages                      socketEventOf, postSocketEvent
// [SECTION] The interface: listen, connect, send, receive  tcpListen .. tcpLocalPort
// [SECTION] The pump that waits on every socket            pumpSockets
// [SECTION] The own host's name and addresses              ownHostName, ownAddresses

#include "platform/tcp.h"

#include "platform/tcp_memory.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <ifaddrs.h>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace plat {

namespace {

// A name lookup running on its own thread; the pump starts the connection once it is done.
struct Lookup {
    std::mutex lock;
    // The address and found mean something only once done is set. The lookup thread writes all
    // three under the lock, so the main thread sees them together or not at all.
    bool done = false;
    bool found = false;
    sockaddr_in address{};
};

struct Socket {
    // An outgoing socket goes from Resolving (names only) to Connecting to Connected. A failed or
    // lost one becomes Dead but stays in the table until tcpClose erases it, so its handle remains
    // known to the code that handles the event.
    enum State { Listening, Resolving, Connecting, Connected, Dead } state = Dead;
    int fd = -1;
    std::vector<std::uint8_t> out; // bytes queued for sending, in order
    // How much of out the kernel has already taken; out is emptied only when this reaches its end.
    std::size_t outSent = 0;
    bool readPosted = false; // a Read event waits for its tcpReceive
    // Shared with the lookup thread, so closing the socket in the middle of a lookup leaves the
    // thread a valid object to write its result to.
    std::shared_ptr<Lookup> lookup;
    std::uint16_t port = 0;
};

// Has no lock, because only the main thread touches it; the lookup threads reach no further than
// their own Lookup.
std::unordered_map<SocketHandle, Socket> sockets;
// Handles count up and are not reused, so an event still queued for a closed socket cannot be
// taken for one of a newer socket.
SocketHandle nextHandle = 1;

Socket* find(SocketHandle s) {
    auto it = sockets.find(s);
    return it == sockets.end() ? nullptr : &it->second;
}

// Leaves the entry in the table. Unsent bytes are dropped, and repeating the call does no harm
// because fd is then -1.
void closeFd(Socket& k) {
    if (k.fd >= 0) ::close(k.fd);
    k.fd = -1;
    k.state = Socket::Dead;
    k.out.clear();
    k.outSent = 0;
}

// A lost established connection: a reset, a broken pipe or a time-out is how a killed peer or a
// vanished host shows itself, so those are disconnects; anything else is an error.
void lose(SocketHandle h, Socket& k, int err) {
    // An err of 0 stands for the peer's orderly close, as checkReadable passes it.
    const bool disconnect = err == 0 || err == ECONNRESET || err == EPIPE || err == ETIMEDOUT;
    closeFd(k);
    if (disconnect)
        postSocketEvent(h, SocketEventKind::Disconnect);
    else
        postSocketEvent(h, SocketEventKind::Error, winsockError(err));
}

// For attempts that never became a connection: whatever the cause, the outcome is an Error event,
// where lose may choose Disconnect.
void fail(SocketHandle h, Socket& k, int winsock) {
    closeFd(k);
    postSocketEvent(h, SocketEventKind::Error, winsock);
}

// Game connections notice a vanished peer within about 30 s even when nothing is sent.
void tuneConnection(int fd) {
    // Keepalive sends its first probe after 10 s of silence and further ones 5 s apart. The user
    // timeout covers what probes do not, sent bytes left unacknowledged for 30 s, and on Linux it
    // also decides when failed probes end the connection.
    const int on = 1, idle = 10, interval = 5, probes = 3;
    const unsigned userTimeoutMs = 30000;
    setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
    setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &userTimeoutMs, sizeof userTimeoutMs);
    // Small records leave at once instead of waiting for earlier bytes to be acknowledged.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Either posts the outcome at once or leaves the socket Connecting, and pumpSockets then reports
// how it ended. It neither adds nor removes table entries, which lets finishLookups call it while
// walking the table.
void startConnect(SocketHandle h, Socket& k, const sockaddr_in& address) {
    k.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (k.fd < 0) return fail(h, k, winsockError(errno));
    tuneConnection(k.fd);
    if (::connect(k.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        k.state = Socket::Connected;
        postSocketEvent(h, SocketEventKind::Connect);
    } else if (errno == EINPROGRESS) {
        k.state = Socket::Connecting;
    } else {
        fail(h, k, winsockError(errno));
    }
}

// Sends until the queue is empty or the kernel's buffer is full. With 5000 bytes queued and 3000
// taken, outSent is 3000 and the next call starts there with the other 2000. May end in lose, so
// callers must look at the state again before using the socket further.
void flush(SocketHandle h, Socket& k) {
    while (k.outSent < k.out.size()) {
        const ssize_t n = ::send(k.fd, k.out.data() + k.outSent, k.out.size() - k.outSent, MSG_NOSIGNAL);
        if (n < 0) {
            // The rest stays queued; a non-empty out makes pumpSockets wait for POLLOUT and call
            // flush again.
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;
            if (errno == EINTR) continue;
            return lose(h, k, errno);
        }
        k.outSent += static_cast<std::size_t>(n);
    }
    k.out.clear();
    k.outSent = 0;
}

void acceptAll(SocketHandle listener, int listenFd) {
    for (;;) {
        // One readiness report can stand for several waiting connections, so this takes them until
        // accept4 fails. The listening socket must be non-blocking, or the last call would hang
        // the main thread.
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        tuneConnection(fd);
        const SocketHandle h = nextHandle++;
        Socket& c = sockets[h];
        c.state = Socket::Connected;
        c.fd = fd;
        postSocketEvent(h, SocketEventKind::Accept, listener);
    }
}

// Bytes waiting, or the end of the connection when the peer closed it.
void checkReadable(SocketHandle h, Socket& k) {
    int waiting = 0;
    if (::ioctl(k.fd, FIONREAD, &waiting) == 0 && waiting > 0) {
        if (!k.readPosted) {
            // One Read event at a time: no other is posted until tcpReceive clears the mark.
            k.readPosted = true;
            postSocketEvent(h, SocketEventKind::Read);
        }
        // Bytes that arrived before a close come first; the close is reported only after they have
        // been read.
        return;
    }
    char probe;
    // Readable with nothing waiting means the end of the stream or an error. Peeking tells them
    // apart without consuming a byte that may have arrived since the count.
    const ssize_t n = ::recv(k.fd, &probe, 1, MSG_PEEK);
    if (n == 0) return lose(h, k, 0);
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) lose(h, k, errno);
}

void finishLookups() {
    for (auto& [h, k] : sockets) {
        // Both outcomes below move the socket out of Resolving, so a finished lookup is used once.
        if (k.state != Socket::Resolving) continue;
        std::lock_guard<std::mutex> lock(k.lookup->lock);
        if (!k.lookup->done) continue;
        if (!k.lookup->found) {
            fail(h, k, wsa::HostNotFound);
            continue;
        }
        sockaddr_in address = k.lookup->address;
        // The lookup resolves only the host, so the port kept by tcpConnect is filled in here, in
        // network byte order.
        address.sin_port = htons(k.port);
        startConnect(h, k, address);
    }
}

std::string dotted(const sockaddr_in& a) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
    return text;
}

// Get is getsockname or getpeername, which share one signature; a closed socket or a failed call
// gives "".
template <class Get>
std::string addressOf(SocketHandle s, Get get) {
    Socket* k = find(s);
    if (!k || k->fd < 0) return "";
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (get(k->fd, reinterpret_cast<sockaddr*>(&a), &len) != 0 || a.sin_family != AF_INET) return "";
    return dotted(a);
}

} // namespace

int winsockError(int e) {
    switch (e) {
    case ECONNREFUSED:
        return wsa::ConnRefused;
    case ECONNABORTED:
        return wsa::ConnAborted;
    case ECONNRESET:
    case EPIPE:
        return wsa::ConnReset;
    case ETIMEDOUT:
        return wsa::TimedOut;
    case ENETUNREACH:
        return wsa::NetUnreachable;
    case EHOSTUNREACH:
        return wsa::HostUnreachable;
    case EADDRINUSE:
        return wsa::AddrInUse;
    default:
        // For example EACCES, 13 on Linux, becomes 10013. Errors whose Linux number does not match
        // Winsock's in this way need a case of their own above.
        return 10000 + e;
    }
}

bool socketEventOf(const Message& m, SocketEvent& out) {
    if (m.kind != MessageKind::Socket) return false;
    out.socket = m.param1;
    // The low byte holds the kind and the rest the value. An Error (5) with 10054 is packed as
    // 10054 * 256 + 5 = 2573829; the mask gives back 5 and the shift 10054.
    out.kind = static_cast<SocketEventKind>(m.param2 & 0xFF);
    out.value = m.param2 >> 8;
    return true;
}

void postSocketEvent(SocketHandle s, SocketEventKind kind, std::int64_t value) {
    Message m;
    m.kind = MessageKind::Socket;
    m.param1 = s;
    m.param2 = static_cast<std::int64_t>(kind) | (value << 8);
    postMessage(m);
}

SocketHandle tcpListen(std::uint16_t port) {
    if (memtcp::active()) return memtcp::listen(port);
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    // A substitute host binds the game port at once, while the lost host's connections linger.
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    a.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return 0;
    }
    const SocketHandle h = nextHandle++;
    Socket& k = sockets[h];
    k.state = Socket::Listening;
    k.fd = fd;
    return h;
}

SocketHandle tcpConnect(const std::string& host, std::uint16_t port) {
    if (memtcp::active()) return memtcp::connect(port);
    const SocketHandle h = nextHandle++;
    Socket& k = sockets[h];
    k.port = port;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    // A dotted address needs no lookup, so its connection starts at once. If that fails
    // immediately, the handle is still returned and the Error event is already queued for it.
    if (inet_pton(AF_INET, host.c_str(), &a.sin_addr) == 1) {
        startConnect(h, k, a);
        return h;
    }
    k.state = Socket::Resolving;
    k.lookup = std::make_shared<Lookup>();
    // The thread holds its own copies of the host name and the Lookup pointer, as it may outlive
    // both this call and the socket.
    std::thread([lookup = k.lookup, host] {
        addrinfo hints{};
        // IPv4 only, which is what makes the cast to sockaddr_in below valid.
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const bool ok = getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0 && found;
        {
            std::lock_guard<std::mutex> lock(lookup->lock);
            lookup->done = true;
            lookup->found = ok;
            // Copied out because the list is freed right after.
            if (ok) lookup->address = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
        }
        if (found) freeaddrinfo(found);
        postMessage(Message{}); // wakes a waiting main loop
    }).detach();
    return h;
}

bool tcpSend(SocketHandle s, const void* data, std::size_t size) {
    if (memtcp::active()) return memtcp::send(s, data, size);
    Socket* k = find(s);
    if (!k || k->state != Socket::Connected) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // New bytes go behind those still unsent, which keeps records in order even when the
    // connection is congested.
    k->out.insert(k->out.end(), bytes, bytes + size);
    flush(s, *k);
    // True means accepted for sending, not delivered: if flush loses the connection, that arrives
    // as an event.
    return true;
}

std::size_t tcpAvailable(SocketHandle s) {
    if (memtcp::active()) return memtcp::available(s);
    Socket* k = find(s);
    int waiting = 0;
    if (!k || k->state != Socket::Connected || ::ioctl(k->fd, FIONREAD, &waiting) != 0) return 0;
    return static_cast<std::size_t>(waiting);
}

std::size_t tcpReceive(SocketHandle s, void* data, std::size_t size) {
    if (memtcp::active()) return memtcp::receive(s, data, size);
    Socket* k = find(s);
    if (!k || k->state != Socket::Connected) return 0;
    // Cleared before reading, so the next pump posts another Read if bytes remain. A handler that
    // skips tcpReceive gets no further Read events for this socket.
    k->readPosted = false;
    const ssize_t n = ::recv(k->fd, data, size, 0);
    // The end of the stream and an error both give 0 here; the next pump finds them in
    // checkReadable and posts the event.
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void tcpClose(SocketHandle s) {
    if (memtcp::active()) return memtcp::close(s);
    Socket* k = find(s);
    if (!k) return;
    // Must be read before closeFd, which sets the state to Dead. A socket already lost has had its
    // event, so closing it posts no second one.
    const bool connected = k->state == Socket::Connected;
    closeFd(*k);
    sockets.erase(s);
    if (connected) postSocketEvent(s, SocketEventKind::Disconnect);
}

std::string tcpLocalAddress(SocketHandle s) {
    return memtcp::active() ? memtcp::address(s) : addressOf(s, ::getsockname);
}
std::string tcpPeerAddress(SocketHandle s) {
    return memtcp::active() ? memtcp::address(s) : addressOf(s, ::getpeername);
}

std::uint16_t tcpLocalPort(SocketHandle s) {
    if (memtcp::active()) return memtcp::localPort(s);
    Socket* k = find(s);
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (!k || k->fd < 0 || ::getsockname(k->fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) return 0;
    return ntohs(a.sin_port);
}

bool pumpSockets(int timeoutMs) {
    if (memtcp::active()) return memtcp::pump(timeoutMs);
    if (sockets.empty()) return false;
    finishLookups();
    std::vector<pollfd> fds;
    std::vector<SocketHandle> handles;
    bool resolving = false;
    for (auto& [h, k] : sockets) {
        short events = 0;
        switch (k.state) {
        case Socket::Listening:
            events = POLLIN;
            break;
        case Socket::Connecting:
            events = POLLOUT;
            break;
        case Socket::Connected:
            // While a Read event is outstanding POLLIN is left out, or unread bytes would end
            // every poll at once. POLLOUT is asked for only with bytes queued, since an idle
            // connection is nearly always writable.
            events = static_cast<short>((k.readPosted ? 0 : POLLIN) | (k.out.empty() ? 0 : POLLOUT));
            break;
        case Socket::Resolving:
            resolving = true;
            continue;
        case Socket::Dead:
            continue;
        }
        fds.push_back({k.fd, events, 0});
        handles.push_back(h);
    }
    // poll cannot see a lookup finish, so the wait is kept short while one runs: -1 or 500 becomes
    // 10, while 5 stays 5.
    if (resolving && (timeoutMs < 0 || timeoutMs > 10)) timeoutMs = 10;
    if (fds.empty()) {
        if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return true;
    }
    if (::poll(fds.data(), fds.size(), timeoutMs) <= 0) return true;
    for (std::size_t i = 0; i < fds.size(); ++i) {
        const short got = fds[i].revents;
        Socket* k = find(handles[i]);
        // The socket is looked up afresh, and one that is gone or has another descriptor than the
        // one polled is skipped.
        if (!got || !k || k->fd != fds[i].fd) continue;
        const SocketHandle h = handles[i];
        switch (k->state) {
        case Socket::Listening:
            acceptAll(h, k->fd); // adds sockets: k is not used after this
            break;
        case Socket::Connecting: {
            int err = 0;
            socklen_t len = sizeof err;
            // Writable or failed, the attempt is over; SO_ERROR holds its errno, or 0 on success.
            getsockopt(k->fd, SOL_SOCKET, SO_ERROR, &err, &len);
            if (err != 0) {
                fail(h, *k, winsockError(err));
            } else {
                k->state = Socket::Connected;
                postSocketEvent(h, SocketEventKind::Connect);
            }
            break;
        }
        case Socket::Connected:
            if (got & POLLOUT) flush(h, *k);
            // The state is tested again because flush may just have lost the connection and closed
            // its descriptor.
            if (k->state == Socket::Connected && (got & (POLLIN | POLLHUP | POLLERR))) checkReadable(h, *k);
            break;
        default:
            break;
        }
    }
    return true;
}

std::string ownHostName() {
    char name[256] = {};
    // The last byte stays zero, so a name cut to fit is still terminated.
    return gethostname(name, sizeof name - 1) == 0 ? name : "";
}

std::vector<std::string> ownAddresses() {
    std::vector<std::string> outside, loopback;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // Interfaces without an address have a null ifa_addr.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        const std::string a = dotted(*reinterpret_cast<const sockaddr_in*>(i->ifa_addr));
        (a.rfind("127.", 0) == 0 ? loopback : outside).push_back(a);
    }
    freeifaddrs(list);
    // Loopback goes last, so a caller taking the first entry gets an outside address when there is
    // one.
    outside.insert(outside.end(), loopback.begin(), loopback.end());
    return outside;
}

} // namespace plat
