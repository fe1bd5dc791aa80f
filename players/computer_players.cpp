/*
 * Fills the engine's playerServices table so that the engine can call the computer players through
 * it. The move, aggression and most comment entries point straight at functions, while the brain
 * entries are lambdas that test `clusterer` at each call. A brain replaced or freed later
 * therefore needs no second installation.
 */
#include "players/computer_players.h"

#include "engine/services/player_services.h"
#include "players/brain.h"
#include "players/computer_move.h"
#include "players/skill_levels.h"
#include "players/spoken_comments.h"

void installComputerPlayers() {
    playerServices.computerPlayerMove = computerPlayerMove;
    playerServices.updateTableAggression = updateTableAggression;
    playerServices.commentAfterRound = pk_commentAfterRound;
    playerServices.playComment = [](int id, int seat, int percent) { pk_playComment(id, seat, percent); };
    playerServices.murmurAfterBigBet = pk_murmurAfterBigBet;
    // The brain's hooks reach whichever brain is current; without one they do nothing.
    playerServices.buildSituation = [](int seat, tSituation& out) {
        // Cleared before the test, so without a brain the caller gets a blank situation and not
        // its old contents.
        out = {};
        if (clusterer) clusterer->BuildSituation(seat, out);
    };
    playerServices.addPending = [](const tSituation& s) {
        if (clusterer) clusterer->AddPending(s);
    };
    playerServices.clearPending = [] {
        if (clusterer) clusterer->ClearPending();
    };
    playerServices.commitPending = [](int seat, bool clear) {
        if (clusterer) clusterer->CommitPending(seat, clear);
    };
    playerServices.pruneLoser = [](int seat) {
        if (clusterer) clusterer->PruneLoser(seat);
    };
    playerServices.pruneOn = [] { return clusterer && clusterer->prune; };
    // Without a brain the mode reads as 0, the same as lmOff.
    playerServices.learningMode = [] { return clusterer ? static_cast<int>(clusterer->mode) : 0; };
}
