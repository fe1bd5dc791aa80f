// Card shadow volumes: in the shadow-volume pass the card's silhouette is collected while the
// mesh is walked without drawing, then extruded away from a fixed light as one quad strip;
// a resting deck card with reduced effects adds the side walls of the deck's block.
#pragma once

#include "scene/card_mesh.h"

// The mesh walk of the shadow pass: the vertices go to silhouetteA and silhouetteB instead of
// OpenGL, and only when the card's surface is its face.
void collectCardSilhouette(const TCardWork& w);

// Side-wall points of the volume: 10 when the deck's outline is complete, else 0.
int deckWallPoints(const TCardWork& w);

// The volume's vertex pairs (the silhouette point and its far point, 11 times as far plus the
// light vector) as quad strips into the sink; `light` is the light vector in card space.
void emitCardShadowVolume(const TCardWork& w, const double light[3], TCardMeshSink& sink);

// The light point in eye coordinates that a card's shadow falls from: one for every card but
// the human's two, which have their own so that their shadows fall apart.
struct TLightPoint {
    double x, y, z;
};
TLightPoint cardLightPoint(int pile, int slot);

// The modelview matrix of the card being drawn, as saveCardModelview last read it.
extern double cardModelview[16];
void saveCardModelview();

// The volume in OpenGL at the end of drawCard in the shadow-volume pass: the face that the
// current stencil side counts is culled by whether the card faces the light, and the light
// point is taken into card space.
void drawCardShadowVolume(const TCardWork& w);
