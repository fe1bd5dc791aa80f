// computerPlayerMove: the computer seat `akspi` decides, may ask for a spoken comment on the
// bet it faces or makes, and submits through TCG.SubmitDecision like a clicked action button.
#pragma once

#include "players/bet_decision.h"

#include <cstdint>

void computerPlayerMove();

// True while computerPlayerMove decides. A long estimate may run nested frames; the game
// application holds back clicks that leave or pause the game, and network inputs, meanwhile.
bool computerPlayerDeciding();

// What TCG.SubmitDecision gets for a decision: the value and the code of the decision's
// button (1 fold, 2 check or call, 3 bet or raise, 4 all-in).
struct TSubmission {
    std::int32_t value = 0;
    std::int32_t code = 0;
};
TSubmission submissionOf(const tBetDecision& d);

// The comment a decision asks for: 22/23 folding to a big bet heads-up / at a fuller table,
// 24 and 25 calling or raising into one; id 0 for none. Percent is the eagerness 85..95.
struct TBetComment {
    int id = 0;
    int percent = 0;
};
TBetComment betComment(const tBetDecision& d, int toCall, int playing);
