// Tglapp.main, the game's work in every frame (hook code -2): the developer panels and the
// "#firstpanel" buttons kept up to date, landed cards back to the engine, the game tick and
// the animation, the network and lobby ticks. A nested frame (a modal wait) never runs a game
// step; everything else goes on in it.
#pragma once

#include <cstdint>
#include <string>

class Tglapp;

// True while the frame step runs for a nested frame (the lobby client reads it).
extern std::uint8_t innerloop;
// The developer info line.
extern std::string infoText;
// A switch for runs that never look at the table (tests): off, the table's
// passes still run every frame with all their state, but OpenGL discards their primitives before
// rasterising, so no pixel of the table is drawn. The dialogs and the card picking draw as ever.
extern bool tablePixels;

void gameFrameStep(Tglapp& form, bool nested);
