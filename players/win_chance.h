// Win-chance estimation without simulation: the hand classes are walked from Royal Flush down
// to High Card, the concrete ways (instances) the seat can still make each class are enumerated
// with closed-form draw probabilities, and each is weighed by the chance that no rival makes a
// better hand from the same remaining deck. With an empty board the pre-flop table answers.
//
// The rival count the callers pass includes the estimated seat, and each rival class is raised
// to that power, so the estimate is a conservative heuristic: it trails the exact showdown
// chance against count - 1 random hands, by about 0.1 to 0.2 with a strong made hand at a
// full table (see the estimator's tests for the measured table).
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
