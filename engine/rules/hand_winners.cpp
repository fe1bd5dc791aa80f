// The best hands among the seats still in the hand.
#include "engine/game_object.h"
#include "engine/rules/hand_eval.h"
#include "engine/rules/showdown.h"

// The seat's own pile goes in first and the board second. markHandCards depends on this order: its
// flags 0 and 1 stand for the two hole cards, and the board follows.
void pk_playerCards(int seat, TCardList& out) {
    cardListClear(out);
    for (const TSpieler* pile : {&spi[seat], &spi[spiTisch]})
        for (int i = 1; i <= pile->anz; ++i) cardListAdd(out, pile->slots[i].card);
}

namespace {

// handkarten[i]: card i of the seat's seven is one of the cards of its hand.
void markHandCards(TPokerSeat& seat, const TCardList& cards, const THandEval& eval) {
    for (int i = 1; i <= 7; ++i) {
        bool used = false;
        // With fewer than seven cards dealt, the remaining flags are written as false, so no mark
        // from an earlier evaluation survives.
        if (i <= cards.anz)
            for (int k = 1; k <= eval.cards.anz && !used; ++k) used = eval.cards.entries[k].sameCard(cards.entries[i]);
        seat.handkarten[i - 1] = used;
    }
}

} // namespace

void pk_markWinners(const TSeatFlags& eligible) {
    // Seats that are not eligible are cleared too, because pk_splitPots reads `gewinner` from all
    // seats after each pass.
    for (TPokerSeat& s : gs.seats) {
        s.gewinner = 0;
        s.gewinn = 0;
    }
    bool haveBest = false;
    THandEval best{};
    for (int a = 1; a <= seatCount; ++a) {
        TPokerSeat& seat = gs.seats[a];
        if (!eligible[a] || seat.status != ssPlaying) continue;
        TCardList cards{};
        pk_playerCards(a, cards);
        THandEval eval{};
        evaluateHand(cards, true, eval);
        markHandCards(seat, cards, eval);
        const int order = haveBest ? pk_compareEvals(eval, best) : 1;
        if (order == 1) {
            best = eval;
            haveBest = true;
            // A strictly better hand withdraws the marks given so far, while a tie only adds one.
            // If seats 1 and 2 tie and seat 4 beats them, only seat 4 stays marked.
            for (TPokerSeat& s : gs.seats) s.gewinner = 0;
            seat.gewinner = 1;
        } else if (order == 0) {
            seat.gewinner = 1;
        }
    }
}

void pk_markWinnersAll() {
    TSeatFlags all{};
    for (bool& e : all) e = true;
    pk_markWinners(all);
}
