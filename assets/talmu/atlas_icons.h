// The icons of the element atlas as shapes in a unit frame: centre (0, 0), the coin's face
// about 0.8 across, y downward; distances in the same units.
#pragma once

#include "assets/art/shapes.h"

namespace art::icons {

float checkMark(Vec p);
float triangle(Vec p, float direction);       // +1 points right, -1 left
float doubleTriangle(Vec p, float direction); // two of them, a bigger step
float chevron(Vec p, Vec direction);          // an open arrow head pointing along direction
float speechBubble(Vec p);
float eye(Vec p);
float minimise(Vec p);
float resize(Vec p);
float move(Vec p);
float cross(Vec p);
float plus(Vec p);
float spade(Vec p);
float gear(Vec p);
float speaker(Vec p);
float question(Vec p);
float trophy(Vec p);

// The in-game bar's actions, bold enough to read at the bar's small icon size.
float foldedCards(Vec p); // two cards face down, fanned: thrown in
float chip(Vec p);        // one chip seen from above: what a call puts in
float raiseArrow(Vec p);  // an arrow pointing up
float chipTower(Vec p);   // a stack of chips seen a little from above: everything in

} // namespace art::icons
