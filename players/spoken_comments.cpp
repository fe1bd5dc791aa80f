/*
 * Chooses when a seat reacts aloud and how eagerly. pk_commentAfterRound finds one winner and one
 * loser of the settled hand, sizes the gain or stake against stack, starting capital and big
 * blind, and passes a comment number with a percentage to pk_playComment, which forwards it to the
 * sound services. pk_murmurAfterBigBet works apart from these and draws whether a large all-in
 * queues a murmur.
 */
#include "players/spoken_comments.h"

#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/rules/hand_eval.h"
#include "engine/rules/seat_rules.h"
#include "engine/rules/showdown.h"
#include "engine/services/chip_services.h"
#include "engine/services/env_param.h"
#include "engine/services/net_services.h"
#include "engine/services/player_services.h"
#include "engine/services/sound_services.h"
#include "platform/random.h"

#include <algorithm>

namespace {

struct Emotion {
    int id, low, high;
};
// Emotion comments: phrase 30 plus a value from low to high (joy above 0, frustration below).
constexpr Emotion kEmotions[] = {{1, 1, 2}, {2, 2, 3}, {3, 3, 3}, {11, -2, -1}, {12, -3, -2}, {13, -3, -3}};

bool isTableComment(int id) { return (id >= 22 && id <= 25) || id == 39 || id == 40; }

int chipsOf(int seat) { return chipServices.placeChipValue(seat); }

} // namespace

bool pk_playComment(int id, int seat, int percent) {
    if (pk_isNetworkGame() && netServices.isHumanSeat(seat)) return false;
    for (const Emotion& e : kEmotions)
        if (e.id == id) return soundServices.computerSaying(seat, 0, e.low, e.high, percent);
    if (!isTableComment(id)) return false;
    // The flag is tested first, so a second table comment does not reach the sound services unless
    // kommentiert was cleared in between.
    bool spoken = !gs.kommentiert && soundServices.computerSaying(seat, 3, id, id, percent);
    gs.kommentiert = 1; // at most one table comment a hand, spoken or not
    return spoken;
}

bool pk_commentAfterRound() {
    const int bb = gs.bigblind;
    const int start = gs.startkapital;
    auto playing = [](int seat) { return gs.seats[seat].status == ssPlaying; };

    // The winner: the largest gain of the main pot (the higher seat on equal gain).
    int w = 0, winners = 0;
    for (int seat = 1; seat <= seatCount; ++seat) {
        const TPokerSeat& s = gs.seats[seat];
        if (!playing(seat) || s.gewinnrunde != 1 || s.gewinn <= 0) continue;
        ++winners;
        if (w == 0 || s.gewinn >= gs.seats[w].gewinn) w = seat;
    }
    // The loser: the last seat that won nothing and staked at least as much as the winner.
    int l = 0;
    // Without a winner (w is 0) the stake test is skipped, and the last playing seat without a
    // gain is taken.
    for (int seat = 1; seat <= seatCount; ++seat)
        if (playing(seat) && gs.seats[seat].gewinn <= 0 && (w == 0 || gs.seats[seat].impot >= gs.seats[w].impot))
            l = seat;

    bool any = false;
    const int left = pk_countPlaying();
    // A main pot with several winners gets no winner's comment; when only one player is left, half
    // of the hands are passed over as well.
    if (winners == 1 && gs.seats[w].gewinn >= 3 * bb && (left > 1 || plat::randomReal() > 0.5)) {
        const TPokerSeat& win = gs.seats[w];
        const int gain = win.gewinn;
        const double x = win.gewinnchance / 2.55;
        // A win against the odds is voiced more eagerly: gewinnchance 51 scales to 20, so s is 10
        // and s + 92 is cut to 100.
        int s = x <= 40 ? 10 : x <= 50 ? 5 : x <= 62 ? 0 : x <= 75 ? -3 : -6;
        if (left == 1) s = -20;
        const int stack = chipsOf(w) + win.impot;
        const TPokerSeat& human = gs.seats[1];
        const bool humanLostInHand = w != 1 && playing(1) && human.gewinn <= 0 && human.impot >= 4 * bb;
        TCardList cards;
        pk_playerCards(w, cards);
        THandEval eval;
        evaluateHand(cards, false, eval);
        const bool strongWinner = eval.klasse == hkThreeOfAKind || eval.klasse == hkStraight ||
                                  eval.klasse == hkFlush || eval.klasse >= hkFourOfAKind;
        if (humanLostInHand && human.erhoehungen > 0 && bluffShowdown && strongWinner) {
            // Clears the once-a-hand flag so that this comment can play even after an earlier
            // table comment.
            gs.kommentiert = 0;
            any |= pk_playComment(40, w, std::min(100, s + 92));
        } else if (humanLostInHand && strongShowdown) {
            gs.kommentiert = 0;
            any |= pk_playComment(39, w, 97);
        } else if (3 * stack <= gain || 2 * start <= gain || 30 * bb <= gain) {
            // With start 1000 and bb 20, a gain of 600 reaches 30 * bb and picks comment 3, while
            // 250 against a stack of 800 only passes 10 * bb and picks comment 1.
            any |= pk_playComment(3, w, std::min(100, s + 92));
        } else if (2 * stack <= gain || start <= gain) {
            any |= pk_playComment(2, w, std::min(100, s + 88));
        } else if (stack <= gain || 2 * gain >= start || 10 * bb <= gain) {
            any |= pk_playComment(1, w, std::min(100, s + 85));
        }
    }

    if (l != 0) {
        const TPokerSeat& lose = gs.seats[l];
        const int stake = lose.impot;
        if (stake >= 2 * bb && lose.ev >= 2 * bb) {
            const double x = lose.gewinnchance / 2.55;
            // Reversed from the winner's scale: the better the chance that was lost, the more
            // eager the comment.
            const int s = x >= 75 ? 10 : x >= 60 ? 5 : x >= 45 ? 0 : x >= 30 ? -4 : -8;
            // With the stake added back, stack <= stake holds just when chipsOf(l) is not above 0.
            // For a stack and start of 1000 and bb 20, stakes of 400, 240 and 120 lead to comments
            // 13, 12 and 11.
            const int stack = chipsOf(l) + stake;
            if (stack <= stake || start <= stake || 20 * bb <= stake)
                any |= pk_playComment(13, l, std::min(100, s + 95));
            else if (stack <= 2 * stake || 2 * stake >= start || 12 * bb <= stake)
                any |= pk_playComment(12, l, std::min(100, s + 92));
            else if (stack <= 4 * stake || 4 * stake >= start || 6 * bb <= stake)
                any |= pk_playComment(11, l, std::min(100, s + 88));
        }
    }
    return any;
}

void pk_murmurAfterBigBet() {
    // Goes on in 60% of cases, or 84% when gameSpeed is 4 or less, where a second draw is allowed.
    if (plat::randomReal() >= 0.6 && (envparam.gameSpeed > 4 || plat::randomReal() >= 0.6)) return;
    if (gs.res_ii != paAllIn) return;
    const int bb = gs.bigblind, half = gs.startkapital / 2;
    const bool big =
        (chipsOf(gs.akspi) >= half && chipsOf(gs.akspi) >= 5 * bb) || (gs.res_i >= half && gs.res_i >= 8 * bb);
    if (!big) return;
    // An even counter lets the murmur through 80% of the time, an odd one 28% (0.8 * 0.35). Only a
    // miss moves the counter, so a murmur leaves the odds for the next big all-in unchanged.
    if (plat::randomReal() > 0.2 && (murmurCounter % 2 == 0 || plat::randomReal() > 0.65)) {
        std::string none;
        soundServices.queueSaying("", none, -1, seMurmur0 + plat::random(4));
    } else {
        ++murmurCounter;
    }
}
