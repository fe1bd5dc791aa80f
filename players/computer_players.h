// The computer players behind the engine's interface to them (playerServices): the decision
// of a computer seat, the brain's learning hooks and the table aggression. The game
// application calls installComputerPlayers once at start-up, after creating `clusterer`; the
// spoken comments keep the engine's silent defaults until speech fills them.
#pragma once

void installComputerPlayers();
