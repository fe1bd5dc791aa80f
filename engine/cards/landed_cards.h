// The engine's part of a landed card move (Tglapp.carddone hands each one over).
#pragma once

// When the move came from the recorded last move source (TCG.ablagestapel / ablageplatz), the
// emptied slots of that pile are removed and the hand may step again.
void removeMarkedCards(int pile, int slot);

// The landed moves the card animation recorded go back newest first, once no card waits to fly
// (the frame step calls this before the game tick).
void handBackLandedCards();
