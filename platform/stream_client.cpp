/*
 * Wraps POSIX sockets in two owning classes: a connection that sends and receives, and a loopback
 * listener that hands the descriptors it accepts to such a connection. Waiting goes through one
 * poll helper. Both classes keep their descriptor in fd_, where -1 means closed, and release it
 * before opening another and on destruction.
 */
#include "platform/stream_client.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {
namespace {

bool waitFor(int fd, short events, int timeoutMs) {
    pollfd p{fd, events, 0};
    int rc = 0;
    do rc = poll(&p, 1, timeoutMs);
    while (rc < 0 && errno == EINTR);
    // An error or hang-up also counts as ready, since poll reports those unasked; the socket call
    // after the wait finds out which it was.
    return rc > 0;
}

} // namespace

StreamClient::~StreamClient() { close(); }

void StreamClient::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool StreamClient::connect(const std::string& host, std::uint16_t port, int timeoutMs) {
    close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
    // Frees the address list on every return below.
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> list(found, freeaddrinfo);
    for (addrinfo* a = found; a; a = a->ai_next) {
        int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        bool connected = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        // The socket does not block, so connect usually answers EINPROGRESS. Becoming writable
        // only means the attempt has ended; SO_ERROR tells whether it succeeded.
        if (!connected && errno == EINPROGRESS && waitFor(fd, POLLOUT, timeoutMs)) {
            int error = 0;
            socklen_t len = sizeof error;
            connected = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0;
        }
        if (connected) {
            fd_ = fd;
            return true;
        }
        ::close(fd);
    }
    return false;
}

bool StreamClient::sendAll(const void* data, std::size_t size, int timeoutMs) {
    auto* p = static_cast<const char*>(data);
    while (fd_ >= 0 && size > 0) {
        // Without MSG_NOSIGNAL, a peer that has gone would raise SIGPIPE, which by default ends
        // the process; this way send fails with EPIPE.
        ssize_t n = ::send(fd_, p, size, MSG_NOSIGNAL);
        if (n > 0) {
            // A send may take only part: of 1000 bytes with 600 taken, p moves on by 600 and 400
            // remain for the next round.
            p += n;
            size -= static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!waitFor(fd_, POLLOUT, timeoutMs)) return false;
        } else {
            return false;
        }
    }
    return fd_ >= 0;
}

long StreamClient::receiveSome(void* data, std::size_t size, int timeoutMs) {
    if (fd_ < 0 || !waitFor(fd_, POLLIN, timeoutMs)) return -1;
    ssize_t n = 0;
    do n = ::recv(fd_, data, size, 0);
    while (n < 0 && errno == EINTR);
    return n < 0 ? -1 : static_cast<long>(n);
}

std::string StreamClient::peerAddress() const {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    char text[INET_ADDRSTRLEN] = {};
    // Only IPv4 peers have a dotted form, so an IPv6 connection gives "".
    if (fd_ < 0 || getpeername(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0 || a.sin_family != AF_INET) return {};
    return inet_ntop(AF_INET, &a.sin_addr, text, sizeof text) ? text : "";
}

StreamListener::~StreamListener() { close(); }

void StreamListener::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool StreamListener::listen(std::uint16_t port) {
    close();
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

// Asks the socket itself, which is how a caller of listen(0) learns the port the system chose.
std::uint16_t StreamListener::port() const {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    if (fd_ < 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) return 0;
    return ntohs(a.sin_port);
}

bool StreamListener::accept(StreamClient& into, int timeoutMs) {
    if (fd_ < 0 || !waitFor(fd_, POLLIN, timeoutMs)) return false;
    int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return false;
    // The old connection is dropped only once a new one exists; a time-out leaves it untouched.
    into.close();
    into.fd_ = fd;
    return true;
}

} // namespace plat
