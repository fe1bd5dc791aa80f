#include "players/win_chance.h"

#include "engine/cards/card_list.h"
#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/rules/hand_eval.h"
#include "engine/rules/hand_pattern.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/ui_services.h"
#include "platform/rounding.h"
#include "platform/ticks.h"
#include "players/draw_odds.h"
#include "players/players_host.h"
#include "players/preflop_table.h"
#include "players/rival_rank_factors.h"
#include "players/skill_levels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

// [SECTION] Card sets
// [SECTION] One estimate and its instances
// [SECTION] One hand class
// [SECTION] Rivals
// [SECTION] The two variants

namespace {

// [SECTION] Card sets

constexpr std::uint8_t kLowAce = 14; // the Ace below the Two in a straight
constexpr double kNegligible = 0.0000001;

// A small ordered list of distinct cards.
struct Cards {
    std::array<TCardTyp, 52> card{};
    int n = 0;

    void add(TCardTyp c) { card[n++] = c; }
    void append(const Cards& other) {
        for (int i = 0; i < other.n; ++i) add(other.card[i]);
    }
    int indexOf(TCardTyp c) const {
        for (int i = 0; i < n; ++i)
            if (card[i] == c) return i;
        return -1;
    }
    bool contains(TCardTyp c) const { return indexOf(c) >= 0; }
    void removeAt(int i) {
        for (int k = i + 1; k < n; ++k) card[k - 1] = card[k];
        --n;
    }
    void remove(TCardTyp c) {
        if (int i = indexOf(c); i >= 0) removeAt(i);
    }
    int countRank(std::uint8_t rank) const {
        int k = 0;
        for (int i = 0; i < n; ++i) k += card[i].rank == rank;
        return k;
    }
    int countSuit(std::uint8_t suit) const {
        int k = 0;
        for (int i = 0; i < n; ++i) k += card[i].suit == suit;
        return k;
    }
    TCardList toList() const {
        TCardList list{};
        for (int i = 0; i < n; ++i) list.entries[i + 1] = makeEntry(card[i]);
        list.anz = static_cast<std::int16_t>(n);
        return list;
    }
};

// Highest order first; equal cards keep their order (as the engine's sortCardList does).
void sortHighFirst(Cards& c) {
    for (int i = 1; i < c.n; ++i) {
        const TCardTyp x = c.card[i];
        const int ox = getCardOrder(x);
        int j = i;
        for (; j > 0 && getCardOrder(c.card[j - 1]) < ox; --j) c.card[j] = c.card[j - 1];
        c.card[j] = x;
    }
}

Cards pileCards(int pile) {
    Cards c;
    const TSpieler& p = spi[pile];
    for (int i = 1; i <= p.anz && c.n < 52; ++i)
        if (p.slots[i].card.rank != 0) c.add(p.slots[i].card.card());
    return c;
}

THandKlasse classOf(const Cards& c) {
    THandEval e;
    evaluateHand(c.toList(), false, e);
    return static_cast<THandKlasse>(e.klasse);
}

bool beats(const Cards& a, const Cards& b) { return pk_compareHands(a.toList(), b.toList()) == 1; }

// [SECTION] One estimate and its instances

struct Estimate {
    bool variantB = false;
    int seat = 0;
    int count1 = 1, count2 = 1;
    bool proWeighting = false; // variant B for a pro seat on the flop, turn or river
    int street = 0;            // TCG.schritt div 2 + 1
    Cards board;               // the board in slot order
};

// One concrete way to make a class: top or first-group rank w, second-group rank h, suit l.
struct Instance {
    std::uint8_t w = 0, h = 0, l = 0;
};

// What one position of the pattern takes: a rank (0 any; the low Ace matches an Ace) and a suit (0 any).
struct Need {
    std::uint8_t rank = 0, suit = 0;
};

bool fits(TCardTyp c, Need need) {
    const bool rankOk = need.rank == 0 || c.rank == need.rank || (need.rank == kLowAce && c.rank == rkAce);
    return rankOk && (need.suit == 0 || c.suit == need.suit);
}

// Ace, King, ..., Two.
constexpr std::uint8_t kRanksHighFirst[13] = {rkAce,   rkKing, rkQueen, rkJack, rkTen,   rkNine, rkEight,
                                              rkSeven, rkSix,  rkFive,  rkFour, rkThree, rkTwo};

template <class Visit>
void forEachInstance(int klass, Visit visit) {
    switch (klass) {
    case hkTwoPairs:
        for (int a = 0; a < 12; ++a)
            for (int b = a + 1; b < 13; ++b) visit(Instance{kRanksHighFirst[a], kRanksHighFirst[b], 0});
        break;
    case hkFullHouse: // trips of Twos are not enumerated
        for (int a = 0; a < 12; ++a)
            for (int b = 0; b < 13; ++b)
                if (b != a) visit(Instance{kRanksHighFirst[a], kRanksHighFirst[b], 0});
        break;
    case hkFlush:
        for (std::uint8_t l = 1; l <= 4; ++l) visit(Instance{0, 0, l});
        break;
    case hkStraightFlush:
    case hkRoyalFlush:
        for (std::uint8_t w : kRanksHighFirst)
            for (std::uint8_t l = 1; l <= 4; ++l) visit(Instance{w, 0, l});
        break;
    default:
        for (std::uint8_t w : kRanksHighFirst) visit(Instance{w, 0, 0});
    }
}

// The needs of the pattern's positions; false when a run of ranks ends before the pattern is
// full (below the Two a straight goes on with the low Ace, a Royal Flush does not).
bool instanceNeeds(int klass, const THandPattern& pattern, Instance in, std::array<Need, 5>& needs) {
    std::uint8_t rank = in.w;
    const int positions = std::min<int>(pattern.n, static_cast<int>(needs.size())); // a pattern has at most 5
    for (int j = 0; j < positions; ++j) {
        Need& need = needs[j];
        need.suit = pattern.sameSuit ? in.l : 0;
        if (pattern.consecutive) {
            if (rank == 0) return false;
            need.rank = rank;
            if (rank == rkTwo)
                rank = klass == hkRoyalFlush ? 0 : kLowAce;
            else
                rank = rank == kLowAce ? 0 : nextLowerRank(rank);
        } else if (pattern.sameRank || klass == hkHighCard) {
            need.rank = pattern.twoGroups && j >= pattern.firstGroup ? in.h : in.w;
        } else {
            need.rank = 0; // a flush takes any rank of its suit
        }
    }
    return true;
}

// [SECTION] Rivals

// The pro level's view of the ranks a rival drew (its first two cards count x times): rank
// factors by street, raised when a board card of that rank came with a raise.
double proOpponentWeights(const Estimate& est, const Cards& drawn, bool rival) {
    if (!rival || !est.proWeighting || drawn.n == 0) return 1.0;
    const bool readsRaises = gs.akspi == 2 || gs.akspi == 4 || gs.akspi == 6;
    int raiser = 0;
    for (int p = 1; p <= seatCount && raiser == 0; ++p)
        if (p != est.seat && pk_isPlaying(p) && raiseMarks[p][0]) raiser = p;

    double sum = 0;
    for (int i = 0; i < drawn.n; ++i) {
        const TCardTyp d = drawn.card[i];
        double f = rivalRankFactor(est.street, d.rank);
        if (readsRaises) {
            int slot = 0;
            if (raiser != 0)
                for (int b = 0; b < est.board.n && slot == 0; ++b)
                    if (est.board.card[b].rank == d.rank) slot = b + 1;
            if (slot != 0) {
                f *= 1.08;
                const int streetByte = slot <= 3 ? 1 : slot == 4 ? 2 : 3;
                if (raiseMarks[raiser][streetByte]) f *= 1.23;
            } else {
                f *= 0.95;
            }
        }
        sum += f;
    }
    const double weight = sum / drawn.n;

    const auto playingRival = [&](int seat) {
        return seat >= 1 && seat <= seatCount && seat != est.seat && pk_isPlaying(seat);
    };
    double m = 1;
    if (playingRival(gs.sb)) m -= 0.18;
    if (playingRival(gs.bb)) m -= 0.28;
    m /= 0.8;
    return weight * m + (1 - m);
}

struct ClassResult {
    double make = 0;
    double win1 = 0, win2 = 0;
};

// The closed-form chance of one instance: u cards drawn from the deck W of n cards, with
// `draws` cards still to come for it.
double instanceChance(int klass, const Cards& s, const Cards& d, const Cards& w, int draws, double x) {
    const int u = d.n, n = w.n;
    switch (klass) {
    case hkHighCard:
        return 1;
    case hkStraightFlush:
    case hkRoyalFlush:
        if (u >= 2) return atLeastChanceWeighted(u, n, draws, u, x);
        return u == 1 ? drawChanceWeighted(1, n, draws, x) : 1;
    case hkFlush:
    case hkStraight: {
        if (u == 0) return 1;
        const double a = klass == hkFlush ? w.countSuit(d.card[0].suit) : w.countRank(d.card[0].rank);
        return u >= 2 ? atLeastChanceWeighted(a, n, draws, u, x) : drawChanceWeighted(a, n, draws, x);
    }
    case hkFullHouse:
    case hkTwoPairs:
        if (u == 0) return 1;
        if (u == 1) return atLeastChanceWeighted(w.countRank(d.card[0].rank), n, draws, 1, x);
        if (u == 2 && d.card[0].rank == d.card[1].rank)
            return atLeastChanceWeighted(w.countRank(d.card[0].rank), n, draws, 2, x);
        if (u == 2)
            return drawChanceTwoRanksWeighted(w.countRank(d.card[0].rank), n, draws, w.countRank(d.card[1].rank), x);
        return 0;
    default: // Pair, Three and Four of a Kind
        return u == 0 ? 1 : atLeastChanceWeighted(w.countRank(s.card[0].rank), n, draws, u, x);
    }
}

// Tie mode: the share of a rival's instance of the seat's own class that beats the seat's hand o.
double beatingShare(int klass, const Cards& s, const Cards& s5, const Cards& d, const Cards& w, const Cards& o) {
    if (klass == hkFlush) {
        if (d.n == 0) return 1;
        const int place = s.indexOf(d.card[0]);
        Cards variant = s;
        int variants = 1, beating = beats(variant, o);
        for (int i = 0; i < w.n; ++i) {
            const TCardTyp c = w.card[i];
            if (c.suit != d.card[0].suit || d.contains(c)) continue;
            variant.card[place] = c;
            ++variants;
            beating += beats(variant, o);
        }
        return static_cast<double>(beating) / variants;
    }
    bool insideO = s.n < 5;
    for (int i = 0; i < s.n && insideO; ++i) insideO = o.contains(s.card[i]);
    if (insideO) {
        int best = 0;
        for (int i = 0; i < o.n; ++i)
            if (!s.contains(o.card[i])) best = std::max(best, getCardOrder(o.card[i]));
        int higher = 0;
        for (int i = 0; i < w.n; ++i) higher += getCardOrder(w.card[i]) > best;
        return w.n > 0 ? static_cast<double>(higher) / w.n : 0;
    }
    return beats(s5, o) ? 1 : 0;
}

std::pair<double, double> holdChances(const Estimate& est, const Cards& deck, const Cards& board, const Cards& o,
                                      int ownClass);

// [SECTION] One hand class

// The chance to make class `klass` from board b and hole cards k with `budget` cards to come
// (make) and, with rivals on, the chance to make it and not be beaten (win). Cards drawn alone
// by an instance leave the working deck w for the rest of the estimate.
ClassResult classChance(const Estimate& est, Cards& w, const Cards& b, const Cards& k, int budget0, int klass, bool tie,
                        bool rivalsOn, bool rival, const Cards* o) {
    THandPattern pattern;
    handPattern(klass, pattern);
    Cards known = b;
    known.append(k);
    sortHighFirst(known);

    ClassResult res;
    forEachInstance(klass, [&](Instance in) {
        if (pattern.sameSuit && known.countSuit(in.l) + budget0 < 5) return;
        std::array<Need, 5> needs{};
        if (!instanceNeeds(klass, pattern, in, needs)) return;

        Cards rest = known, s, d;
        int budget = budget0;
        for (int j = 0; j < pattern.n; ++j) {
            int i = 0;
            while (i < rest.n && !fits(rest.card[i], needs[j])) ++i;
            if (i < rest.n) {
                s.add(rest.card[i]);
                rest.removeAt(i);
                continue;
            }
            if (budget <= 0) break;
            int x = 0;
            while (x < w.n && (!fits(w.card[x], needs[j]) || d.contains(w.card[x]))) ++x;
            if (x == w.n) break;
            s.add(w.card[x]);
            d.add(w.card[x]);
            --budget;
        }
        if (s.n < pattern.n) return;
        if (klass == hkRoyalFlush && s.countRank(rkAce) == 0) return;

        // The five-card hand: the rest of the known cards, then the deck's cards by position.
        Cards s5 = s;
        for (int i = 0; s5.n < 5; ++i) s5.add(i < rest.n ? rest.card[i] : w.card[s5.n - 1]);

        const bool weighted = est.variantB && klass != hkFlush && klass != hkHighCard;
        const double x = weighted ? proOpponentWeights(est, d, rival) : 1.0;
        double r = instanceChance(klass, s, d, w, d.n + budget, x);
        if (d.n == 1) w.remove(d.card[0]);
        if (res.make + r >= 1) r = 1 - res.make;
        res.make += tie ? r * beatingShare(klass, s, s5, d, w, *o) : r;

        if (!rivalsOn || (est.variantB && r <= kNegligible)) return;
        Cards board = b;
        board.append(d);
        Cards deck = w;
        for (int i = 0; i < d.n; ++i) deck.remove(d.card[i]);
        const auto [hold1, hold2] = holdChances(est, deck, board, s5, classOf(s));
        res.win1 += hold1 * r;
        res.win2 += hold2 * r;
    });
    return res;
}

// The chances that none of count1 (count2) rivals beats the seat's hand o of class ownClass;
// each rival holds two unknown cards besides the board.
std::pair<double, double> holdChances(const Estimate& est, const Cards& deck, const Cards& board, const Cards& o,
                                      int ownClass) {
    Cards w = deck;
    const Cards noHoleCards;
    double q1 = 1, hold1 = 1, q2 = 1, hold2 = 1;
    for (int c = hkRoyalFlush; c >= ownClass; --c) {
        const double x =
            classChance(est, w, board, noHoleCards, 5 - board.n + 2, c, c == ownClass, false, true, &o).make;
        const double x1 = est.count1 > 1 ? 1 - std::pow(1 - x, est.count1) : x;
        const double x2 = est.count2 > 1 ? 1 - std::pow(1 - x, est.count2) : x;
        hold1 -= x1 * q1;
        q1 -= q1 * x1;
        hold2 -= x2 * q2;
        q2 -= q2 * x2;
    }
    return {hold1, hold2};
}

// [SECTION] The two variants

// Keeps the window alive during a long estimate: after each class, at most three nested
// frames, one for every half frame that has passed.
class KeepAlive {
public:
    KeepAlive() {
        const double fps = uiServices.fps();
        // Before a frame rate is measured, half of a 60 Hz frame.
        halfFrame = fps > 0 ? static_cast<std::uint32_t>(plat::roundHalfEven(1 / fps * 1000 / 2)) : 8;
        stamp = plat::ticks();
    }
    ~KeepAlive() {
        if (ranAny) playersHost.markFrameShown();
    }
    void afterClass() {
        for (int frames = 0; frames < 3 && plat::ticksSince(stamp) > halfFrame; ++frames) {
            const std::uint32_t start = plat::ticks();
            playersHost.nestedFrame();
            stamp += halfFrame + plat::ticksSince(start);
            ranAny = true;
        }
    }

private:
    std::uint32_t halfFrame;
    std::uint32_t stamp;
    bool ranAny = false;
};

TWinChances estimate(Estimate& est, bool keepAlive) {
    est.board = pileCards(spiTisch);
    const Cards hole = pileCards(est.seat);
    if (est.board.n == 0) {
        const TCardTyp c1 = hole.n > 0 ? hole.card[0] : TCardTyp{};
        const TCardTyp c2 = hole.n > 1 ? hole.card[1] : TCardTyp{};
        return {static_cast<float>(preflopStrength(c1, c2, est.count1)),
                static_cast<float>(preflopStrength(c1, c2, est.count2))};
    }
    TCardList full;
    buildFullDeck(full);
    Cards w;
    for (int i = 1; i <= full.anz; ++i) {
        const TCardTyp c = full.entries[i].card();
        if (!est.board.contains(c) && !hole.contains(c)) w.add(c);
    }
    const int toCome = 5 - est.board.n;

    KeepAlive alive;
    double p = 1, out1 = 0, out2 = 0;
    for (int c = hkRoyalFlush; c >= hkHighCard; --c) {
        const ClassResult r = classChance(est, w, est.board, hole, toCome, c, false, true, false, nullptr);
        out1 += r.win1 * p;
        out2 += r.win2 * p;
        p -= p * r.make;
        if (keepAlive) alive.afterClass();
    }
    return {static_cast<float>(out1), static_cast<float>(out2)};
}

} // namespace

float getWinChance(int seat, int rivals) {
    Estimate est;
    est.seat = seat;
    est.count1 = est.count2 = rivals;
    return estimate(est, false).forCount1;
}

TWinChances getWinChances(int seat, int count1, int count2) {
    Estimate est;
    est.variantB = true;
    est.seat = seat;
    est.count1 = count1;
    est.count2 = count2;
    est.street = gs.schritt / 2 + 1;
    est.proWeighting = est.street >= 2 && est.street <= 4 && computerSkillLevel(seat) == kLevelPro;
    return estimate(est, true);
}
