// The main form's creation and release of the game's singletons: the engine's service tables
// connected to the framework, the chip world and the computer players first, then the
// singletons in the main form's order. Called once by the main form's creation and at hook -5.
#pragma once

class Tglapp;

// Service tables, game object, phrase tables, sound, poker counter, pre-flop table, tournament
// histograms and the two network sessions.
void installGameServices(Tglapp& form);
// The brain read from data\brain.txt and the computer players wired to it.
void createBrain(Tglapp& form);
// Shut-down: sound, phrase tables and sessions freed, the brain saved and freed.
void releaseGameServices();
