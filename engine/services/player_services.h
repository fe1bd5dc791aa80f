// The engine's view of the computer players: the decision of a computer seat, the brain's
// learning hooks and the spoken comments. The players subsystem fills `playerServices` once at
// start-up; the null services decide nothing and learn nothing. Tests install scripted deciders.
// The shared globals below are written by the engine and read by the players.
#pragma once

#include "engine/hand/situation.h"

#include <cstdint>
#include <functional>
#include <string>

struct TPlayerServices {
    // computerPlayerMove: the computer decides for seat `akspi` and submits through
    // TCG.SubmitDecision (kind 2) with the code of button 1..4; it may queue a comment.
    std::function<void()> computerPlayerMove;
    // tClusterer.BuildSituation: measures the seat's situation; also stores its win chance and
    // expected value in TPokerSeat.gewinnchance / ev.
    std::function<void(int seat, tSituation& out)> buildSituation;
    // tClusterer.AddPending: files a labelled snapshot while learning is on.
    std::function<void(const tSituation& labelled)> addPending;
    // tClusterer.ClearPending: empties the pending list (every new hand).
    std::function<void()> clearPending;
    // tClusterer.CommitPending: keeps the pending records the learning mode selects for a
    // winning seat; with clear the pending list is emptied.
    std::function<void(int seat, bool clear)> commitPending;
    // tClusterer.PruneLoser: forgets the brain records a losing seat used (prune switch on).
    std::function<void(int seat)> pruneLoser;
    // The brain's prune switch and learning mode (0 off .. 4).
    std::function<bool()> pruneOn;
    std::function<int()> learningMode;
    // pk_commentAfterRound: one computer player may comment after a betting round; true if one did.
    std::function<bool()> commentAfterRound;
    // pk_playComment: comment `id` of `seat` with the given probability in percent (36 = reaction to a raise).
    std::function<void(int id, int seat, int percent)> playComment;
    // pk_murmurAfterBigBet: may queue a crowd murmur after a big bet of the seat to act.
    std::function<void()> murmurAfterBigBet;
    // updateTableAggression: records the human's aggression of the finished hand.
    std::function<void()> updateTableAggression;
};

// Filled once at start-up; its slots are empty until then (engine/services/null_services.h).
extern TPlayerServices playerServices;

// The learning snapshot taken before a decision (its `player` nonzero while it waits to be
// labelled; pk_newGame clears it) and the labelled copy handed to addPending.
extern tSituation situationSnapshot;
extern tSituation labelledSituation;
// Showdown comment flags of seat 1, set by the showdown and cleared at every new hand:
// its hole cards took no part and it held nothing / it won with a hole card in a strong hand.
extern std::uint8_t bluffShowdown;
extern std::uint8_t strongShowdown;
// The computer players already commented after a betting round (cleared by TCG.SetupTableForGame).
extern std::uint8_t roundCommentFlags[2];
// Counter of the crowd murmur, set to Random(10) by pk_newGame for every hand.
extern std::int32_t murmurCounter;
// The developer decision log; gets a line break at every street change.
extern std::string decisionLog;
