// The speed settings a relay game's keep-alive carries: each machine reports its own, and the
// relay server's keep-alive (+17 set) tells every machine which to play at.
#pragma once

#include "net/netz.h"

// The lobby server's classes 3 and 7 exchange no speeds.
bool relaySpeedsExchanged();
// The own animation, game and deal speeds and the engine's tempo into +7..+10 of a REFRESH.
void fillRefreshSettings(TNetzMsg& refresh);
// A relay server's REFRESH: +18 the refresh flag; +11..+14 the animation, game and deal speeds
// and the tempo, each unless negative or outside its range; +15 = 1 recomputes what follows
// from them as the table loader does.
void applyRefreshSettings(TNetz& n, const TNetzMsg& m);
