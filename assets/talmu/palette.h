// The colours of the framework's art: dark green felt and gold.
#pragma once

#include "assets/art/canvas.h"

namespace art::palette {

inline const Colour feltDeep = rgb(6, 36, 24);
inline const Colour feltDark = rgb(11, 56, 37);
inline const Colour felt = rgb(20, 88, 56);
inline const Colour feltLight = rgb(36, 120, 76);

inline const Colour goldDeep = rgb(92, 62, 20);
inline const Colour goldDark = rgb(150, 108, 38);
inline const Colour gold = rgb(214, 172, 72);
inline const Colour goldLight = rgb(246, 218, 138);
inline const Colour goldShine = rgb(255, 244, 206);

inline const Colour ivory = rgb(250, 246, 232);
inline const Colour shadow = rgb(0, 0, 0);
inline const Colour alarm = rgb(150, 30, 30); // the close button's face; folding
inline const Colour sea = rgb(28, 70, 140);   // calling
inline const Colour amber = rgb(176, 96, 14); // raising
inline const Colour plum = rgb(96, 30, 112);  // all in

// Suit colours of the font's suit glyphs, light enough to read on dark panels.
inline const Colour suitRed = rgb(236, 62, 58);
inline const Colour plainGlyph = rgb(255, 255, 255); // takes the text colour: letters, icons, clubs, spades
inline const Colour acorn = rgb(222, 170, 92);
inline const Colour leaf = rgb(122, 206, 92);
inline const Colour bell = rgb(250, 204, 64);

} // namespace art::palette
