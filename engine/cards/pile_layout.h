// Layout of the piles: where each pile stands at the table (its layout pose, table units and
// degrees) and where each card lies in its pile (the card's pose relative to the pile). The
// seats stand on a stadium-shaped path around the table that depends on the number of seats;
// the local human's seat is fixed in front of the camera; the deck and the board have fixed
// places with a little jitter per card.
#pragma once

#include "engine/cards/piles.h"

#include <cstdint>

// The scene's card-detail switch: the pile drawing sets it at the start of each frame from the
// 3D detail level; every card or table layout sets it to 1.
extern std::uint8_t cardDetailSwitch;
// The scene's render pass byte: the kind of pass being drawn (0 normal, 1 pile layer 6, 2 shadow
// volumes, 3 reflection, 5 labels); the frame passes set it before each pass.
extern std::uint8_t renderPassKind;

// Positions 0..100 of the developer panel's track bars; the application writes them when a bar
// moves. varz raises the deck, vary and varx tilt pile 15.
struct TLayoutTrackBars {
    std::int32_t varx = 50;
    std::int32_t vary = 50;
    std::int32_t varz = 50;
};
extern TLayoutTrackBars layoutTrackBars;

// Lays out the whole table: the seats in play with their copies, the deck (the same look on
// every machine), the board (a random jitter per card) and the other table piles. With
// `newRound` the table piles are emptied, except the deck of a network game, whose cards come
// from the machine that leads the table.
void initTableLayout(bool newRound);

// Sets the hand's layout pose by its pile number and the poses of its slots 1..anz, the fan
// computed for `count` cards.
void layoutHand(TSpieler& pile, int count);

// The pose of card i of a hand of pile number `pile`.
void layoutCard(int pile, int i, TCardPose& pose, int count);

// The pose a seat's hand slides to at the showdown: the hand laid out for two cards, moved 30
// to the left and turned.
void getSeatHandPose(int seat, TPilePose& pose);
