// The game's work in every frame (hook code -2): landed cards back to the engine, the game
// tick and the card animation. A nested frame (a modal wait) never runs a game step.
#pragma once

class Tglapp;

void gameFrameStep(Tglapp& form, bool nested);
