/*
 * Builds each probability as a product of per-card factors, where every draw shrinks the deck by
 * one. The plain functions call their weighted forms with x = 1, so both share one calculation.
 */
#include "players/draw_odds.h"

#include <algorithm>

namespace {

double binomial(int d, int j) {
    double c = 1;
    // Multiplying before dividing keeps each intermediate value whole: for d = 5, j = 2 it goes 1,
    // 4, 10.
    for (int i = 1; i <= j; ++i) c = c * (d - j + i) / i;
    return c;
}

// Outs as the draw at position `draw` (0-based) sees them; never below zero.
double outsAt(double a, int draw, double x) { return draw < 2 ? a * x : a; }

// The sequence of j outs first, then d - j other cards, times the orders of that sequence.
double exactlyChance(double a, int n, int d, int j, double x) {
    double p = binomial(d, j);
    // The floor of zero makes the product vanish once more outs are asked for than exist.
    for (int i = 0; i < j; ++i) p *= std::max(0.0, outsAt(a, i, x) - i) / (n - i);
    for (int t = 0; t < d - j; ++t) {
        const int drawn = j + t;
        // The cards that are not outs: those left in the deck minus the outs still in it after j
        // were drawn.
        p *= std::max(0.0, n - drawn - (outsAt(a, drawn, x) - j)) / (n - drawn);
    }
    return p;
}

double noneChance(double a, int n, int d, double x) {
    double p = 1;
    for (int i = 0; i < d; ++i) p *= std::max(0.0, n - i - outsAt(a, i, x)) / (n - i);
    return p;
}

} // namespace

double atLeastChanceWeighted(double a, int n, int d, int k, double x) {
    if (d < k) return 0;
    double sum = 0;
    for (int j = k; j <= d; ++j) sum += exactlyChance(a, n, d, j, x);
    return sum;
}

double atLeastChance(double a, int n, int d, int k) { return atLeastChanceWeighted(a, n, d, k, 1.0); }

double drawChanceWeighted(double a, int n, int d, double x) {
    if (d <= 0) return 0;
    if (d == 1) return a * x / n;
    // Taken from the opposite event: 4 outs in 50 cards and 2 draws give 1 - 46/50 * 45/49, about
    // 0.155.
    return 1 - noneChance(a, n, d, x);
}

double drawChance(double a, int n, int d) { return drawChanceWeighted(a, n, d, 1.0); }

double drawChanceTwoRanksWeighted(double a, int n, int d, double b, double x) {
    if (d < 2) return 0;
    const double both = (a * x / n) * (x * b / (n - 1));
    if (d == 2) return both;
    // The second factor has one card and one draw fewer because the first rank has used them.
    return (both + drawChanceWeighted(a, n, d, x) * drawChanceWeighted(b, n - 1, d - 1, x)) / 2;
}

double drawChanceTwoRanks(double a, int n, int d, double b) { return drawChanceTwoRanksWeighted(a, n, d, b, 1.0); }
