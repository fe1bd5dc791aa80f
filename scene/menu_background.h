// Between games the frame step draws the menu background instead of the table; the intro scene
// reset puts back the projection and the card scale.
#pragma once

// The framework's background picture over the whole screen and, when loaded, the title.
void drawMenuBackground();
// Re-seeds the random generator from the clock (a KESTROVA_SEED seed is kept), card scale 1.0,
// the scene's perspective.
void initIntroScene();
