// Fills the network layer's and the engine's slots of the set-up dialog, the chat and the join
// dialog's line with the application's functions, once at start-up.
#pragma once

class Tglapp;

void installNetSetup(Tglapp& form);
