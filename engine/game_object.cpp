/*
 * Copies card entries between a pile and its image, looping by the source's count and then handing
 * that count over.
 */
#include "engine/game_object.h"

void pileToImage(TPileImage& image, const TSpieler& pile) {
    for (int i = 1; i <= pile.anz; ++i) image.cards[i] = pile.slots[i].card;
    image.anz = pile.anz;
    image.nr = pile.nr;
}

void imageToPile(const TPileImage& image, TSpieler& pile) {
    for (int i = 1; i <= image.anz; ++i) pile.slots[i].card = image.cards[i];
    pile.anz = image.anz;
    pile.nr = image.nr;
}
