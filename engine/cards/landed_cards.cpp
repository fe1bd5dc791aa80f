/*
 * Removes dealt cards from their source pile once the marked move has landed, working through the
 * landed moves from the last.
 */
#include "engine/cards/landed_cards.h"

#include "engine/cards/card_list.h"
#include "engine/cards/card_moves.h"
#include "engine/game_object.h"

void removeMarkedCards(int pile, int slot) {
    if (pile != gs.ablagestapel || slot != gs.ablageplatz) return;
    if (pile >= 1 && pile <= kPileCount) {
        TSpieler& source = spi[pile];
        // The index advances only past a kept card, because a removal brings the next card to
        // position i. Deleting through the saved order keeps the remaining cards in sequence.
        for (int i = 1; i <= source.anz;) {
            if (source.slots[i].card.rank != rkNone) {
                ++i;
                continue;
            }
            saveOrder(source);
            pileListDelete(source.order, i);
            restoreOrder(source);
        }
    }
    gs.ablagestapel = 0;
    gs.ablageplatz = 0;
    gs.ablagewartet = 0;
}

void handBackLandedCards() {
    while (doneCards.count > 0 && movequeueCount < 1) {
        const TDoneCard& c = doneCards.entries[doneCards.count];
        removeMarkedCards(c.fromPile, c.fromSlot);
        --doneCards.count;
    }
}
