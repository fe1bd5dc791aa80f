/*
 * Fills the card strength table and compares cards through it, so a game's order has to be loaded
 * before any comparison.
 */
#include "engine/cards/cards.h"

#include "engine/services/ui_services.h"

void pokerCardOrder() {
    // Strength by rank code 1..14.
    static constexpr std::int32_t kPoker[14] = {14, 15, 16, 18, 19, 20, 17, 21, 9, 10, 11, 12, 13, 22};
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 14; ++rank) cardorder[suit][rank] = kPoker[rank - 1];
}

std::int32_t getCardOrder(TCardTyp card) { return cardorder[card.suit][card.rank]; }

bool compareCards(TCardTyp a, TCardTyp b) {
    // Rejected before the lookup because the table's indices start at 1.
    if (a.rank < 1 || a.suit < 1 || b.rank < 1 || b.suit < 1) {
        msgboxi(msgCardCompare);
        return false;
    }
    return getCardOrder(a) > getCardOrder(b);
}
