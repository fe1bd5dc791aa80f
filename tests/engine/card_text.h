// Cards written as text in tests: "As Td 2c" (rank 2..9, T, J, Q, K, A; suit c, s, h, d).
#pragma once

#include "engine/cards/card_list.h"

#include <sstream>
#include <stdexcept>
#include <string>

// A card by its rank and suit codes.
constexpr TCardTyp c(std::uint8_t rank, std::uint8_t suit) { return makeCard(rank, suit); }

inline TCardEntry cardFromText(const std::string& text) {
    static const std::string ranks = "23456789TJQKA";
    static const std::uint8_t rankCodes[13] = {rkTwo,  rkThree, rkFour, rkFive,  rkSix,  rkSeven, rkEight,
                                               rkNine, rkTen,   rkJack, rkQueen, rkKing, rkAce};
    static const std::string suits = "cshd"; // suit codes 1..4
    auto r = ranks.find(text.at(0));
    auto s = suits.find(text.at(1));
    if (text.size() != 2 || r == std::string::npos || s == std::string::npos)
        throw std::invalid_argument("card text: " + text);
    return makeEntry(makeCard(rankCodes[r], static_cast<std::uint8_t>(s + 1)));
}

inline TCardList cardsFromText(const std::string& text) {
    TCardList list{};
    std::istringstream words(text);
    for (std::string word; words >> word;) cardListAdd(list, cardFromText(word));
    return list;
}

inline std::string cardToText(TCardTyp card) {
    static const char rankChars[15] = "?789JQKTA23456";
    static const char suitChars[6] = "?cshd";
    return {card.rank <= 13 ? rankChars[card.rank] : '?', card.suit <= 4 ? suitChars[card.suit] : '?'};
}

inline std::string cardsToText(const TCardList& list) {
    std::string text;
    for (int i = 1; i <= list.anz; ++i) text += (i > 1 ? " " : "") + cardToText(list.entries[i].card());
    return text;
}
