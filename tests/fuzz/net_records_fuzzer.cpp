// libFuzzer target of the network session's receiving side. Every input starts a running table on
// the in-memory sockets: a host, a client on seat 2 and a raw peer on seat 3. The input is a row
// of chunks, each a header byte (bit 0: into the client's connection as from the host, else into
// the host's as from the peer; bits 1..7: the chunk's length - 1) and its bytes; the bytes go
// through reassembly, the host's judgement and relay, and the dispatch on both machines. Between
// chunks a second passes on the clock and both sessions tick, so keep-alives, removals and the
// substitute host's waits run too.
#include "net/netz.h"
#include "platform/messages.h"
#include "platform/tcp.h"
#include "platform/ticks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

TNetzCallbacks callbacks() {
    TNetzCallbacks cb;
    cb.rulesString = [] { return std::string("rules"); };
    cb.mayPlay = [](int) { return true; };
    return cb;
}

struct Table {
    std::unique_ptr<TNetz> host = std::make_unique<TNetz>(callbacks());
    std::unique_ptr<TNetz> client = std::make_unique<TNetz>(callbacks());
    plat::SocketHandle peer = 0;

    // Hands every socket message to both sessions until a few pumps bring nothing.
    void pump(int quietRounds = 3) {
        for (int quiet = 0, guard = 0; quiet < quietRounds && guard < 2000; ++guard) {
            plat::Message m;
            bool any = false;
            while (plat::takeMessage(m)) {
                any = true;
                host->HandleSocketMessage(m);
                client->HandleSocketMessage(m);
            }
            quiet = any ? 0 : quiet + 1;
        }
    }

    Table() {
        host->ownName = "Hans";
        client->ownName = "Anna";
        host->h_create(1);
        client->c_create("127.0.0.1");
        pump();
        client->SendPlayerInfo(1);
        peer = plat::tcpConnect("127.0.0.1", netPort());
        const TNetzMsg req = buildJoinReq({0, "Emil", false, 1}, 0, 0, false);
        plat::tcpSend(peer, &req, sizeof req);
        pump();
        host->SendGameStart(0);
        pump();
    }
    ~Table() {
        plat::tcpClose(peer);
        host.reset();
        client.reset();
        plat::Message m;
        while (plat::takeMessage(m)) {
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("KESTROVA_HEADLESS", "1", 1);
    plat::useManualClock(1000);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::useMemorySockets(true);
    plat::setManualClock(1000);
    {
        Table t;
        std::uint32_t frame = 0;
        for (std::size_t at = 0; at < size;) {
            const std::uint8_t header = data[at++];
            const std::size_t n = std::min<std::size_t>((header >> 1) + 1, size - at);
            const plat::SocketHandle into = (header & 1) ? t.host->seats[2].socket : t.peer;
            plat::tcpSend(into, data + at, n);
            at += n;
            t.pump();
            plat::advanceManualClock(1000);
            t.host->Tick(frame += 3);
            t.client->Tick(frame);
            t.pump();
        }
    }
    plat::useMemorySockets(false);
    return 0;
}
