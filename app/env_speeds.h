// The speed settings of a game: card and chip flight speed, the delay between two game steps
// and how long a speech bubble stays, by the entries of the settings dialog's speed list.
#pragma once

struct TEnvParam;

// flightSpeed from animSpeed, stepDelay and bubbleTime from gameSpeed (entries 1..6, anything
// else is taken as the shipped 4). Developer mode has faster rows at both ends; poker at entry 4
// waits 1.45 times longer.
void applySpeedTable(TEnvParam& env, bool developerMode, bool poker);
