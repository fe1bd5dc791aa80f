// Win-chance estimation without simulation: the hand classes are walked from Royal Flush down
// to High Card, the concrete ways (instances) the seat can still make each class are enumerated
// with closed-form draw probabilities, and each is weighed by the chance that no rival makes a
// better hand from the same remaining deck. With an empty board the pre-flop table answers.
//
// The rival count the callers pass includes the estimated seat, and each rival class is raised
// to that power. Against one opponent (count 2) the estimate lies within 0.1 of the exact chance
// for a made pair or better and for a one-way draw, up to 0.16 below it for a combined straight
// and flush draw, and far below it for an unpaired hand on the river, whose rival High Card is
// taken to hold the best missing rank.
#pragma once

struct TWinChances {
    float forCount1 = 0; // chance against count1 players
    float forCount2 = 0; // chance against count2 players
};

// Variant A (the rule-based decision): one chance 0..1 for `rivals` players, no nested frames.
float getWinChance(int seat, int rivals);

// Variant B (situation measurement and the pre-flop decision): two chances in one pass, with
// the pro level's weighting of the rivals' likely ranks. Keeps the window alive with at most
// three nested frames per hand class when the estimate takes longer than half a frame.
TWinChances getWinChances(int seat, int count1, int count2);
