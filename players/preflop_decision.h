// decidePreflop: every pre-flop bet of a computer seat (the brain is not asked before the
// flop). The chances from the pre-flop table are blurred by the seat's level, graded 0..6 by
// the table's position and raises, raised by chance in bands of strength, then turned into an
// action. The steps are exposed for their tests.
#pragma once

#include "players/bet_decision.h"

void decidePreflop(int p, tBetDecision& d);

// What the first grade looks at (chances in percent after the level's noise).
struct TPreflopView {
    double c1 = 0, c2 = 0; // against the players in the hand / seated
    int level = 2;
    bool raisedPot = false; // TCG.erhoehungen > 0 or somebody is all-in
    bool allInPot = false;  // TCG.allin
    int toCall = 0, bigBlind = 1, chips = 0;
    int allInCount = 0;  // pk_countAllIn
    double position = 0; // Round(TCG.zugzahl * 100 / seatCount)
    int inHand = 0;
    bool postedSmallBlind = false;
};

// Call (1) or fold (0) by the chances, or all-in (6) into an all-in with a strong hand.
int preflopFirstGrade(const TPreflopView& v);

// The level's threshold offset o and raise tempo t.
double preflopOffset(int level);
double preflopTempo(int level);
