// Card drawing: one surface (face or back) of one card in the current render pass. drawCard
// places the card in the scene (table camera, its pile's pose, its own pose in the pile, the
// path of a card in flight), applies the fades of folded seats and of a seat's action label,
// sets texture, blending and lighting, and draws the bent mesh, or in the shadow-volume pass
// collects its silhouette and extrudes its shadow volume. The pile drawing is its one caller.
#pragma once

#include "engine/cards/piles.h"
#include "scene/card_mesh.h"

#include <cstdint>

// The arguments of one drawCard call, taken from the card's slot by the pile drawing.
struct TCardDraw {
    std::int32_t texture = 0;    // texture id of the surface; 0 draws depth only
    std::uint8_t bendAcross = 0; // the slot's bend-axis flag: 0 bends along the height
    std::uint8_t surface = 0;    // 0 the face, 1 the back
    float x = 0, y = 0, z = 0;   // position inside the pile frame, pile units (1/502)
    float width = 178;           // cardPicSize
    float height = 290;
    float corner = 6; // rounded corners, hundredths of the height
    float bend = 0, taper = 0;
    float angleX = 0, angleY = 0, angleZ = 0; // degrees
    std::int32_t pile = 0, slot = 0;
    std::uint8_t folded = 0; // the seat has folded
};

// What drawCard computes before it touches OpenGL: the mesh's working values and the pose
// after the fold-away, the label lift and the flight offsets.
struct TCardPlacement {
    TCardWork work;
    TCardFlight flight{}; // of the card's slot
    float x = 0, y = 0, z = 0;
    float angleX = 0, angleY = 0, angleZ = 0;
    float heightExtension = 0; // of a card in the air
    bool inAir = false;        // flying, flight state 2 or 3
    float progress = 0;        // of its flight
    bool visible = true;       // a folded card that has faded far enough is not drawn
};

// The card's size, fades, light, reflection alphas and pose as drawCard uses them; pure apart
// from reading the piles, the game and the framework's element fades.
TCardPlacement placeCard(const TCardDraw& card);

void drawCard(const TCardDraw& card);
