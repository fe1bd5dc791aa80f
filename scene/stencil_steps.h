// The stencil routines of the reflection and of the shadow volumes, and the shadow fill.
#pragma once

// The opaque table top in front of the room picture: the next table pass writes 1 into the
// cleared stencil wherever it draws, then the picture is painted only where the stencil is 0.
void markTableStencil();
void beginOutsideTable();
void endOutsideTable();
// The mirror: the next table pass writes 1 into the stencil wherever the table top is drawn.
void markMirrorStencil();
// Reflected chips and piles appear only where the mark is.
void beginMirrorDraw();
void endMirror();
// Shadow volumes: the first pass leaves the stencil at 0, the second counts the faces of its
// side in front of the depth buffer; the fill then darkens every counted pixel.
void beginShadowVolumes();
void secondShadowPass();
void beginShadowFill();
void endShadowFill();
// A black eye-space rectangle over the whole table at alpha (gray / 2 + 24) / 99.
void drawShadowFill();
