// The exact heads-up value of a few pre-flop table cells, by enumerating every board and every
// opponent hand, with a seven-card evaluator of its own (independent of the engine's and of the
// generator's tables). Its output is the reference of the generated table's test; it takes a
// few seconds per cell in a Release build.
//
//   pfp_exact            prints "<cell> <chance not beaten>" for the reference cells
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Cards are 0..51: rank 0..12 (Two .. Ace) * 4 + suit.
constexpr int rankOf(int c) { return c / 4; }
constexpr int suitOf(int c) { return c % 4; }

int topBits(unsigned mask, int n, int& value) {
    int taken = 0;
    for (int r = 12; r >= 0 && taken < n; --r)
        if (mask >> r & 1) {
            value = value * 16 + r;
            ++taken;
        }
    return taken;
}

// Highest card of a straight in the 13-bit mask (3 for the wheel), or -1.
int straightHigh(unsigned ranks) {
    const unsigned m = ranks << 1 | (ranks >> 12 & 1);
    for (int top = 13; top >= 4; --top)
        if ((m >> (top - 4) & 0x1f) == 0x1f) return top - 1;
    return -1;
}

// A number that orders seven-card hands by poker strength.
int strength(const int* cards) {
    std::array<int, 13> count{};
    std::array<unsigned, 4> suit{};
    unsigned ranks = 0;
    for (int i = 0; i < 7; ++i) {
        ++count[rankOf(cards[i])];
        suit[suitOf(cards[i])] |= 1u << rankOf(cards[i]);
        ranks |= 1u << rankOf(cards[i]);
    }
    for (unsigned s : suit)
        if (std::popcount(s) >= 5) {
            const int sf = straightHigh(s);
            if (sf >= 0) return 8 << 20 | sf;
            int v = 0;
            topBits(s, 5, v);
            return 5 << 20 | v;
        }
    unsigned quads = 0, trips = 0, pairs = 0;
    for (int r = 0; r < 13; ++r) {
        if (count[r] == 4) quads |= 1u << r;
        if (count[r] == 3) trips |= 1u << r;
        if (count[r] == 2) pairs |= 1u << r;
    }
    int v = 0;
    if (quads) {
        const int q = std::bit_width(quads) - 1;
        v = q;
        topBits(ranks & ~(1u << q), 1, v);
        return 7 << 20 | v;
    }
    if (trips && (std::popcount(trips) >= 2 || pairs)) {
        const int t = std::bit_width(trips) - 1;
        const unsigned rest = (trips & ~(1u << t)) | pairs;
        return 6 << 20 | t << 4 | (std::bit_width(rest) - 1);
    }
    if (const int st = straightHigh(ranks); st >= 0) return 4 << 20 | st;
    if (trips) {
        const int t = std::bit_width(trips) - 1;
        v = t;
        topBits(ranks & ~(1u << t), 2, v);
        return 3 << 20 | v;
    }
    if (std::popcount(pairs) >= 2) {
        const int p1 = std::bit_width(pairs) - 1;
        const int p2 = std::bit_width(pairs & ~(1u << p1)) - 1;
        v = p1 * 16 + p2;
        topBits(ranks & ~(1u << p1) & ~(1u << p2), 1, v);
        return 2 << 20 | v;
    }
    if (pairs) {
        const int p = std::bit_width(pairs) - 1;
        v = p;
        topBits(ranks & ~(1u << p), 3, v);
        return 1 << 20 | v;
    }
    topBits(ranks, 5, v);
    return v;
}

double notBeatenHeadsUp(int a, int b) {
    std::vector<int> deck;
    for (int c = 0; c < 52; ++c)
        if (c != a && c != b) deck.push_back(c);
    const int n = static_cast<int>(deck.size());
    std::atomic<int> nextFirst{0};
    std::atomic<long long> total{0}, held{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
        pool.emplace_back([&] {
            long long myTotal = 0, myHeld = 0;
            for (int i0; (i0 = nextFirst++) < n;)
                for (int i1 = i0 + 1; i1 < n; ++i1)
                    for (int i2 = i1 + 1; i2 < n; ++i2)
                        for (int i3 = i2 + 1; i3 < n; ++i3)
                            for (int i4 = i3 + 1; i4 < n; ++i4) {
                                int hand[7] = {a, b, deck[i0], deck[i1], deck[i2], deck[i3], deck[i4]};
                                const int own = strength(hand);
                                for (int o0 = 0; o0 < n; ++o0) {
                                    if (o0 == i0 || o0 == i1 || o0 == i2 || o0 == i3 || o0 == i4) continue;
                                    for (int o1 = o0 + 1; o1 < n; ++o1) {
                                        if (o1 == i0 || o1 == i1 || o1 == i2 || o1 == i3 || o1 == i4) continue;
                                        hand[0] = deck[o0];
                                        hand[1] = deck[o1];
                                        ++myTotal;
                                        myHeld += strength(hand) <= own;
                                    }
                                }
                                hand[0] = a;
                                hand[1] = b;
                            }
            total += myTotal;
            held += myHeld;
        });
    for (std::thread& t : pool) t.join();
    return static_cast<double>(held) / static_cast<double>(total);
}

} // namespace

int main() {
    const char* names = "23456789TJQKA";
    // rank, suit of both cards (card = rank * 4 + suit).
    const int cells[][4] = {{12, 0, 12, 1}, {11, 0, 11, 1}, {5, 0, 0, 1}, {12, 0, 11, 0},
                            {1, 0, 0, 1},   {8, 0, 7, 0},   {0, 0, 0, 1}};
    for (const auto& c : cells) {
        const double v = notBeatenHeadsUp(c[0] * 4 + c[1], c[2] * 4 + c[3]);
        std::printf("%c%c%s %.6f\n", names[c[0]], names[c[2]], c[1] == c[3] ? "s" : (c[0] == c[2] ? "" : "o"), v);
        std::fflush(stdout);
    }
    return 0;
}
