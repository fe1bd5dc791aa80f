#include "players/computer_move.h"

#include "engine/game_object.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/player_services.h"
#include "platform/random.h"

#include <algorithm>

namespace {

bool deciding = false;

// The decision the engine waits for; nested frames during the estimate must not have changed it.
struct PendingDecision {
    std::int32_t hand, seat, move, street;
    std::uint8_t waiting, state;
    bool operator==(const PendingDecision&) const = default;
};

PendingDecision pendingDecision() { return {gs.spielnr, gs.akspi, gs.zugzahl, gs.strasse, gs.wartet, gs.zugstatus}; }

// How big the amount owed is, 0..10, by big blinds and by the start capital.
int betSize(int toCall) {
    const int bb = gs.bigblind, sk = gs.startkapital;
    if (toCall >= 8 * bb && toCall >= sk / 2) return 10;
    if (toCall >= 6 * bb && toCall >= sk / 4) return 8;
    if (toCall >= 4 * bb && toCall >= sk / 6) return 5;
    if (toCall >= 3 * bb && toCall >= sk / 8) return 2;
    return 0;
}

} // namespace

bool computerPlayerDeciding() { return deciding; }

TSubmission submissionOf(const tBetDecision& d) {
    if (d.isRaise()) return {raiseInChips(d), gs.knopfcode[3]};
    if (d.action == baAllIn) return {1, gs.knopfcode[4]};
    if (d.action == baFold) return {0, gs.knopfcode[1]};
    return {0, gs.knopfcode[2]};
}

TBetComment betComment(const tBetDecision& d, int toCall, int playing) {
    int s = betSize(toCall);
    int id = 0;
    const bool fold = d.action == baFold;
    const bool raiseOrCall = d.action == baRaise || d.action == baCall; // an amountless raise is a call
    if (fold && playing == 2 && s > 0)
        id = 22;
    else if (fold && playing > 2 && s > 0)
        id = 23;
    else if (raiseOrCall && playing > 2 && toCall > gs.bigblind && s < 10 && plat::randomReal() < 0.5) {
        s = 8 - s;
        id = 24;
    } else if (playing >= 2 && s > 0)
        id = 25;
    return id ? TBetComment{id, std::min(100, s + 85)} : TBetComment{};
}

void computerPlayerMove() {
    const int p = gs.akspi;
    const PendingDecision before = pendingDecision();
    tBetDecision d;
    {
        struct Deciding {
            Deciding() { deciding = true; }
            ~Deciding() { deciding = false; }
        } guard;
        decideBet(p, d);
    }
    // A nested frame may have ended or advanced the game meanwhile; a game paused by the
    // in-game menu takes the decision, so it is computed once per request.
    if (!(pendingDecision() == before) || spielstatus == 0) return;

    const TBetComment comment = betComment(d, gs.einsatz - gs.seats[p].impot, pk_countPlaying());
    if (comment.id != 0) playerServices.playComment(comment.id, p, comment.percent);
    const TSubmission s = submissionOf(d);
    cg.SubmitDecision(kDecisionButton, s.value, s.code, 0);
}
