// Small pile set-ups shared by the pile and card-move tests.
#pragma once

#include "engine/cards/card_list.h"
#include "engine/cards/piles.h"

#include <vector>

// Fills the pile with the cards in slot order (tags 0).
inline void fillPile(TSpieler& pile, int number, const std::vector<TCardTyp>& cards) {
    pile.nr = number;
    pile.anz = 0;
    for (TCardTyp c : cards) pile.slots[++pile.anz].card = makeEntry(c);
}

// The 52 cards of buildFullDeck in the deck pile 11.
inline void fillFullDeck() {
    TCardList deck{};
    buildFullDeck(deck);
    std::vector<TCardTyp> cards;
    for (int i = 1; i <= deck.anz; ++i) cards.push_back(deck.entries[i].card());
    fillPile(spi[spiTalon], spiTalon, cards);
}

inline std::vector<TCardTyp> cardsOf(const TSpieler& pile) {
    std::vector<TCardTyp> out;
    for (int i = 1; i <= pile.anz; ++i) out.push_back(pile.slots[i].card.card());
    return out;
}
