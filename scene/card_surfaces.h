// Which surfaces of a card the pile drawing draws in a pass (the face with the card's picture,
// the back with the chosen card back) and with which textures: a pure choice from the card's
// pile, slot and flight, the pass and sweep, and the settings.
#pragma once

#include <cstdint>

struct TSurfaceQuery {
    // The card.
    std::int32_t pile = 0, slot = 0, anz = 0;
    std::uint8_t rank = 0; // 0 or 100 and up: an empty slot
    bool flying = false;
    std::uint8_t flightState = 0; // 1: the flight is not under way yet
    std::int32_t toPile = 0, fromPile = 0;
    bool nextFlying = false;    // the card in the next slot flies
    bool topCardFree = true;    // isTopCardFree of the pile and slot
    std::int32_t highlight = 0; // seatHighlight of the pile and slot
    bool sliding = false;       // the seat's pile slides
    bool showFace = false;      // showSeatCards of the seat
    // The pass.
    std::uint8_t pass = 0; // 0 normal, 2 shadow volumes, 3 reflection
    int sweep = 1;         // the reflection runs sweep 0, then 1; the other passes only 1
    // The settings.
    bool reducedEffects = false;
    bool highDetail = true;
    bool netContinue = false;   // a network game whose local player chose to continue
    bool awaitingInput = false; // aStatus = asEingabe
    bool openView = false;      // developer switch dsOpenPiles
    // Textures.
    std::int32_t cardTexture = 0;  // the cardtex entry of the card
    std::int32_t backTexture = 0;  // backtex
    std::int32_t blankTexture = 0; // s0tex
};

struct TSurfaceChoice {
    bool face = false, back = false;
    std::int32_t faceTexture = 0, backTexture = 0;
};

// A card of the table piles 11..16.
TSurfaceChoice chooseTableCardSurfaces(const TSurfaceQuery& q);
// A card of a seat's hand, piles 1..spieleranz.
TSurfaceChoice chooseSeatCardSurfaces(const TSurfaceQuery& q);
// An empty slot: its rank byte is 0 or 100 and up.
inline bool isEmptyCardSlot(std::uint8_t rank) { return rank == 0 || rank >= 100; }
