// A player's machine lost while this machine sets up a hand, heard over a real connection at each
// step of the set-up or after it: the hand this machine deals is the same wherever the loss came.
#include "net_poker_fixture.h"
#include "tests/net/net_machine.h"

#include "net/net_events.h"
#include "net/seat_rotation.h"

#include "engine/cards/piles.h"
#include "engine/hand/hand_steps.h"
#include "engine/hand/new_hand.h"
#include "net/net_session.h"
#include "tests/net/free_port.h"

#include <cstdlib>
#include <memory>
#include <ostream>

namespace {

// What the set-up did, by local seat: the hole cards dealt and the blind posted; the dealer and
// the blinds' seats.
struct TDealt {
    std::vector<int> cards, blinds;
    int dealer = 0, small = 0, big = 0;
    bool operator==(const TDealt&) const = default;
};

void PrintTo(const TDealt& d, std::ostream* os) {
    *os << "cards";
    for (int c : d.cards) *os << ' ' << c;
    *os << ", blinds";
    for (int b : d.blinds) *os << ' ' << b;
    *os << ", d " << d.dealer << " sb " << d.small << " bb " << d.big;
}

// Who is lost, and what this machine is then.
enum class TRole {
    substitute, // the host is lost; this client hosts the table in its place
    reconnects, // the host is lost; this client waits to join the substitute, a third machine
    host,       // a client is lost at this host
};

class LostSeatDeal : public NetPokerTable {
protected:
    void SetUp() override {
        NetPokerTable::SetUp();
        setenv("KESTROVA_NET_PORT", freeLoopbackPort().c_str(), 1);
    }
    void TearDown() override {
        other.reset();
        NetPokerTable::TearDown();
    }

    bool pump(const std::function<bool()>& done) {
        return pumpMachines({other.get()}, done, [](const plat::Message& m) { netz->HandleSocketMessage(m); });
    }

    // A fresh session of this machine and the other player's at a running table of three: the
    // other hosts and this machine joins it at net seat 2, or the reverse. Net seat 3 is a
    // computer's, or a third machine's that is to take the lost host's place.
    void seatBoth(TRole role) {
        freeSessions();
        other.reset();
        createSessions();
        other = std::make_unique<Machine>("Otto");
        TNetz& n = *netz;
        if (role != TRole::host) {
            ASSERT_TRUE(other->netz->h_create(1));
            ASSERT_TRUE(n.c_create("127.0.0.1"));
            ASSERT_TRUE(pump([&] { return n.ownSeat == 2 && other->netz->seats[2].state == SeatClient; }));
        } else {
            ASSERT_TRUE(n.h_create(1));
            ASSERT_TRUE(other->netz->c_create("127.0.0.1"));
            ASSERT_TRUE(pump([&] { return other->netz->ownSeat == 2 && n.seats[2].state == SeatClient; }));
        }
        n.phase = other->netz->phase = 2;
        n.seats[1].state = SeatHost;
        n.seats[2].state = SeatClient;
        n.seats[3].state = role == TRole::reconnects ? SeatClient : SeatComputer;
        n.seats[2].substitute = role == TRole::substitute;
        n.seats[3].substitute = role == TRole::reconnects;
        for (int s = 4; s <= 8; ++s) n.seats[s].state = SeatClosed;
        seatCount = cg.spieleranz = 3;
        spielstatus = 1;
        gs.spielnr = 2;
        gs.bigblind = 10;
        gs.austeilmodus = 1;
        gs.phase = kPhaseSetUpHand;
        gs.schritt = -1;
        gs.sb = 1;
        for (int p = 1; p <= 3; ++p) {
            gs.seats[p].status = ssPlaying;
            gs.seats[p].impot = 0;
            spikopie[p].anz = 0;
            chips[p] = 200;
        }
        newDeck();
    }

    int heardLosses() const { return logged("c_disconnect:try") + logged("h_c_disconnect."); }

    // The other machine goes; this one has heard it once its connection says so.
    void loseTheOther(TRole role) {
        const int heard = heardLosses();
        role == TRole::host ? other->netz->CloseClient() : other->netz->CloseHost();
        ASSERT_TRUE(pump([&] { return heardLosses() > heard; }));
    }

    // The hand's set-up, step by step with the frame's network tick after each; the loss comes
    // before step `lossAt` (not at all when the set-up has fewer steps).
    TDealt setUpHand(TRole role, int lossAt) {
        for (int step = 0; gs.phase != kPhaseStreets && step < 10; ++step) {
            if (step == lossAt) loseTheOther(role);
            pk_stepSetUpHand();
            netPokerTick(*netz);
        }
        TDealt d{{}, {}, gs.d, gs.sb, gs.bb};
        for (int p = 1; p <= 3; ++p) {
            d.cards.push_back(spikopie[p].anz);
            d.blinds.push_back(gs.seats[p].impot);
        }
        return d;
    }

    std::unique_ptr<Machine> other;
};

} // namespace

// Every machine hears the loss at its own moment, one before its deal, another after it. Each
// deals the hand with the lost seat in, as when the loss came after the set-up, and counts the
// loss once the betting begins.
TEST_F(LostSeatDeal, ALossHeardAnywhereInTheSetUpDealsTheHandWithTheLostSeatIn) {
    const std::pair<TRole, const char*> roles[] = {{TRole::substitute, "the host lost, this client takes over"},
                                                   {TRole::reconnects, "the host lost, this client reconnects"},
                                                   {TRole::host, "a client lost at this host"}};
    for (const auto& [role, what] : roles) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(seatBoth(role));
        const TDealt after = setUpHand(role, 99);
        const int lost = localSeat(role == TRole::host ? 2 : 1);
        EXPECT_EQ(after.cards[lost - 1], 2) << "dealt before it was lost";
        for (int lossAt = 0; lossAt < 4; ++lossAt) {
            ASSERT_NO_FATAL_FAILURE(seatBoth(role));
            EXPECT_EQ(setUpHand(role, lossAt), after) << "the loss heard before step " << lossAt;
            EXPECT_TRUE(netServices.isDisconnectedSeat(lost, false)) << "counted once the betting begins";
            EXPECT_EQ(logged("DISCONNECTED: "), 1) << lossAt;
        }
    }
}
