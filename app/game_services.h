// The main form's creation and release of the game's singletons: the engine's service tables
// connected to the framework, the chip world and the computer players first, then the
// singletons in the main form's order. Called once by the main form's creation and at hook -5.
#pragma once

#include <string>

class Tglapp;

// Service tables, game object, phrase tables, sound, poker counter, pre-flop table, tournament
// histograms and the two network sessions.
void installGameServices(Tglapp& form);
// The brain read from data\brain.txt and the computer players wired to it.
// Temporary files a killed run left in the folders the game writes, and the saved games a kill
// interrupted (put in place or dropped whole).
void removeStaleFiles(const std::string& workdir);
void createBrain(Tglapp& form);
// Shut-down: sound, phrase tables and sessions freed, the brain saved and freed.
void releaseGameServices();
