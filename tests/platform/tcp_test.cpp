// The socket layer over real loopback connections, its events read from the message queue.
#include "platform/messages.h"
#include "platform/tcp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <numeric>
#include <vector>

using namespace plat;

namespace {

// Runs the message loop (as a nested frame would) until `done` or five seconds have passed;
// every socket event goes to `seen`.
bool pumpUntil(std::vector<SocketEvent>& seen, const std::function<bool()>& done) {
    // The steady clock keeps the limit independent of changes to the system time. done is asked
    // before anything else, so a condition that already holds returns true without reading a
    // message.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        waitMessage(50);
        Message m;
        // Empties the queue before done is asked again, so seen may hold events later than the one
        // waited for. Messages that are no socket events are dropped.
        while (takeMessage(m)) {
            SocketEvent e;
            if (socketEventOf(m, e)) seen.push_back(e);
        }
    }
    return true;
}

bool has(const std::vector<SocketEvent>& seen, SocketHandle s, SocketEventKind kind) {
    for (const SocketEvent& e : seen)
        if (e.socket == s && e.kind == kind) return true;
    return false;
}

// An Accept event names the new server-side socket in socket and the listener it came through in
// value. 0 stands for not accepted yet.
SocketHandle acceptedBy(const std::vector<SocketEvent>& seen, SocketHandle listener) {
    for (const SocketEvent& e : seen)
        if (e.kind == SocketEventKind::Accept && e.value == listener) return e.socket;
    return 0;
}

// A connected client and server over loopback, closed again at the end of the scope. The
// constructor does not fail when the wait runs out; server then stays 0, which a test can check.
struct Pair {
    std::vector<SocketEvent> seen;
    SocketHandle listener = 0, client = 0, server = 0;

    explicit Pair(const std::string& host = "127.0.0.1") {
        // Port 0 lets the system pick a free port, which tcpLocalPort then reads for the client.
        listener = tcpListen(0);
        client = tcpConnect(host, tcpLocalPort(listener));
        // Connect and Accept may come in either order, so both are waited for.
        pumpUntil(seen, [&] { return has(seen, client, SocketEventKind::Connect) && acceptedBy(seen, listener); });
        server = acceptedBy(seen, listener);
    }
    ~Pair() {
        // Also runs for handles a test has closed already, or for a server that is still 0.
        tcpClose(client);
        tcpClose(server);
        tcpClose(listener);
    }
};

} // namespace

TEST(Tcp, ConnectsByAddressAndByNameAndReportsBothEnds) {
    for (const char* host : {"127.0.0.1", "localhost"}) {
        Pair p(host);
        ASSERT_NE(p.server, 0) << host;
        EXPECT_TRUE(has(p.seen, p.client, SocketEventKind::Connect)) << host;
        EXPECT_EQ(tcpPeerAddress(p.client), "127.0.0.1");
        EXPECT_EQ(tcpLocalAddress(p.server), "127.0.0.1");
    }
}

TEST(Tcp, AReadEventRepeatsWhileBytesRemainAndBytesArriveInOrder) {
    Pair p;
    std::vector<std::uint8_t> sent(124);
    std::iota(sent.begin(), sent.end(), 0);
    ASSERT_TRUE(tcpSend(p.client, sent.data(), sent.size()));
    ASSERT_TRUE(pumpUntil(p.seen, [&] { return has(p.seen, p.server, SocketEventKind::Read); }));
    // TCP may deliver the bytes in pieces; only when all 124 are there can a receive of 100 be
    // expected to fill up.
    ASSERT_TRUE(pumpUntil(p.seen, [&] { return tcpAvailable(p.server) == 124; }));

    std::vector<std::uint8_t> got(124);
    ASSERT_EQ(tcpReceive(p.server, got.data(), 100), 100u);
    // Older read events would satisfy the next wait at once.
    p.seen.clear();
    ASSERT_TRUE(pumpUntil(p.seen, [&] { return has(p.seen, p.server, SocketEventKind::Read); }))
        << "24 bytes remain, so another read event comes";
    ASSERT_EQ(tcpReceive(p.server, got.data() + 100, 100), 24u);
    EXPECT_EQ(got, sent);
}

TEST(Tcp, ALargeSendIsQueuedAndDeliveredWhole) {
    Pair p;
    std::vector<std::uint8_t> sent(4 << 20);
    // The second term breaks the 256-byte period of i * 7: byte 0 is 0 and byte 256 is 1, so a
    // shifted or repeated block shows up.
    for (std::size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    ASSERT_TRUE(tcpSend(p.client, sent.data(), sent.size()));
    std::vector<std::uint8_t> got;
    std::vector<std::uint8_t> chunk(65536);
    ASSERT_TRUE(pumpUntil(p.seen, [&] {
        // Receives inside the condition, which runs before each wait; with nothing there, zero
        // bytes are added.
        got.insert(got.end(), chunk.begin(), chunk.begin() + tcpReceive(p.server, chunk.data(), chunk.size()));
        return got.size() >= sent.size();
    }));
    EXPECT_TRUE(got == sent);
}

TEST(Tcp, ClosingRaisesDisconnectOnBothEnds) {
    Pair p;
    tcpClose(p.server);
    ASSERT_TRUE(pumpUntil(p.seen, [&] { return has(p.seen, p.client, SocketEventKind::Disconnect); }));
    // No further wait here: the server's own event must have been queued by the time the client's
    // was seen.
    EXPECT_TRUE(has(p.seen, p.server, SocketEventKind::Disconnect)) << "a local close raises disconnect too";
    EXPECT_FALSE(tcpSend(p.server, "x", 1)) << "a closed socket sends nothing";
    EXPECT_EQ(tcpReceive(p.server, nullptr, 0), 0u);
}

TEST(Tcp, RefusedConnectionAndPortInUseAreReportedNotThrown) {
    const SocketHandle first = tcpListen(0);
    const std::uint16_t port = tcpLocalPort(first);
    ASSERT_NE(first, 0);
    EXPECT_EQ(tcpListen(port), 0) << "the port is in use";
    tcpClose(first);
    const SocketHandle again = tcpListen(port);
    EXPECT_NE(again, 0) << "a closed listener's port can be bound at once";
    tcpClose(again);

    std::vector<SocketEvent> seen;
    const SocketHandle c = tcpConnect("127.0.0.1", port);
    ASSERT_TRUE(pumpUntil(seen, [&] { return has(seen, c, SocketEventKind::Error); }));
    for (const SocketEvent& e : seen)
        if (e.socket == c) EXPECT_EQ(e.value, wsa::ConnRefused);
    tcpClose(c);
    EXPECT_FALSE(has(seen, c, SocketEventKind::Disconnect)) << "a connection never made does not disconnect";

    const SocketHandle unknown = tcpConnect("no-such-host.invalid", port);
    // Events enter seen only through pumpUntil, so clearing after the connect call loses nothing,
    // and back() below is an event of this wait.
    seen.clear();
    ASSERT_TRUE(pumpUntil(seen, [&] { return has(seen, unknown, SocketEventKind::Error); }));
    EXPECT_EQ(seen.back().value, wsa::HostNotFound);
    tcpClose(unknown);
}

TEST(Tcp, ErrnoBecomesTheWinsockNumbers) {
    const std::pair<int, int> cases[] = {{ECONNREFUSED, 10061}, {ECONNABORTED, 10053}, {ECONNRESET, 10054},
                                         {EPIPE, 10054},        {ETIMEDOUT, 10060},    {ENETUNREACH, 10051},
                                         {EHOSTUNREACH, 10065}, {EADDRINUSE, 10048}};
    for (auto [posix, winsock] : cases) EXPECT_EQ(winsockError(posix), winsock) << posix;
}

TEST(Tcp, OwnHostNameAndAddresses) {
    EXPECT_FALSE(ownHostName().empty());
    const auto addresses = ownAddresses();
    ASSERT_FALSE(addresses.empty());
    EXPECT_EQ(addresses.back().rfind("127.", 0), 0u) << "loopback comes last";
}
