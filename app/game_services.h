// Connects the engine's service tables to the framework, the chip world and the computer
// players, and creates the singletons those need. Called once by the main form's creation.
#pragma once

class Tglapp;

void installGameServices(Tglapp& form);
// The brain is written back at shut-down.
void releaseGameServices();
