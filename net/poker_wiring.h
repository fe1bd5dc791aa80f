// Fills the network poker layer's slots of the engine's network services and the game
// session's callbacks, once at start-up, over the game's session `netz`.
#pragma once

#include "engine/services/net_services.h"
#include "net/netz.h"

// The session's callbacks into the poker layer, added to those it already has.
TNetzCallbacks pokerCallbacks(TNetzCallbacks base = {});
void fillNetPokerSlots(TNetServices& s);
