// The game hook's in-game clicks: the decision buttons and raise arrows of the in-game bar and
// the continue or end button of the standings.
#pragma once

#include <cstdint>

class Tglapp;

// Place of the last highscore entry (0 none), written while the engine enters it.
extern std::int32_t highscorePlace;

// True when the click (dialog d, element e) was one of these.
bool handleInGameClick(Tglapp& form, int d, int e);
