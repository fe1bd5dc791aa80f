// decideByRules: the post-flop decision when the brain has no answer. The chances against the
// players in the hand and the seated ones are mixed by the betting pressure, graded 0..6,
// shaken by street and pressure, logged and turned into an action (without the pre-flop caps).
#pragma once

#include "players/bet_decision.h"

void decideByRules(int p, tBetDecision& d);

// The grade of a mixed chance (percent) on the flop and river, and on the turn.
int ruleGrade(double mix);
int turnGrade(double mix);
