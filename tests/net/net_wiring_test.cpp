// The engine's network services over the game's session: a client's decision reaches the host's
// engine queue through the services, the socket messages handed on as the main form does.
#include "net/net_wiring.h"

#include "engine/services/net_services.h"
#include "net/net_session.h"
#include "tests/net/free_port.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

TEST(NetWiring, TheEngineSeesTheSessionsRolesAndItsInputQueue) {
    setenv("KESTROVA_NET_PORT", freeLoopbackPort().c_str(), 1);
    installNetServices();
    EXPECT_FALSE(netServices.isHost()) << "no session yet: a machine alone";
    createSessions();
    EXPECT_FALSE(netServices.isHost() || netServices.isClient());
    setOwnName("Hans");
    ASSERT_TRUE(netz->h_create(1));
    EXPECT_TRUE(netServices.isHost() && netServices.isChef());
    EXPECT_EQ(sessionPhase(), kSessionSetUp);

    TNetz guest;
    guest.ownName = "Gast";
    ASSERT_TRUE(guest.c_create("127.0.0.1"));
    const auto pump = [&](auto done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < end) {
            plat::waitMessage(20);
            plat::Message m;
            while (plat::takeMessage(m)) {
                netHandleSocketMessage(m);
                guest.HandleSocketMessage(m);
            }
        }
        return done();
    };
    ASSERT_TRUE(pump([&] { return guest.ownSeat == 2; }));
    netz->SendGameStart(0);
    netz->seats[2].state = SeatClient;
    ASSERT_TRUE(pump([&] { return guest.phase == 2; }));
    EXPECT_EQ(netServices.countOccupiedSeats(), 2);

    // The host's callbacks are empty, so it takes no client input; the client takes the host's.
    netServices.sendGameInput(7, 120, 3);
    ASSERT_TRUE(pump([&] { return guest.HasGameInput(); }));
    TQueuedMsg in;
    ASSERT_TRUE(guest.PopGameInput(in));
    EXPECT_EQ(decodeActionKind(in.msg.subType), 7);
    EXPECT_EQ(in.msg.int1, 120);

    guest.SendGameInput(0, 5, 6);
    ASSERT_TRUE(pump([&] { return netz->log.back().rfind("dropped", 0) == 0; }));
    EXPECT_FALSE(netServices.hasGameInput()) << "no seat may play while the game does not say so";

    netServices.closeHost(false);
    EXPECT_FALSE(netServices.isHost());
    freeSessions();
    EXPECT_FALSE(netServices.isHost());
}
