// Closed-form draw probabilities of the win-chance estimator: drawing without replacement from
// a deck of n cards that holds a "outs". The weighted forms serve the pro level's view of a
// rival: for the first two cards drawn (the rival's hole cards) the outs count x times.
#pragma once

// P(at least k of the d cards drawn are outs); 0 when d < k.
double atLeastChance(double a, int n, int d, int k);
double atLeastChanceWeighted(double a, int n, int d, int k, double x);

// P(at least one out among d cards): a/n for d = 1, 0 for d <= 0.
double drawChance(double a, int n, int d);
double drawChanceWeighted(double a, int n, int d, double x);

// Two ranks, a cards of one and b of the other: a/n * b/(n-1) for d = 2; for d > 2 the mean of
// that product and drawChance(a, n, d) * drawChance(b, n - 1, d - 1); 0 for d < 2.
double drawChanceTwoRanks(double a, int n, int d, double b);
double drawChanceTwoRanksWeighted(double a, int n, int d, double b, double x);
