// The game hook's clicks and the events around them: what every click does first (the close
// button without a game, the lobby list's double click), the routing of a click to its
// dialog's handler, the mouse-down handling and the re-layout for a new screen aspect.
#pragma once

#include <cstdint>

class Tglapp;

// Tick of the previous click.
extern std::uint32_t lastClickTick;

// Before anything else: the close button of "#firstpanel" without a game becomes "Beenden" of
// the start menu (d and e are changed); a second click on the Internet lobby's list within
// 300 ms selects its line.
void beforeClick(Tglapp& form, int& d, int& e);
// Element e of dialog d to its dialog's handler; a dialog without one ignores it.
void routeClick(Tglapp& form, int d, int e);
// A mouse press: a click on a hovered chip stack becomes an exchange request.
void mouseDownHandling(Tglapp& form);
// Hook -22: the game dialog, the standings and the table laid out for the new aspect.
void relayoutGame(Tglapp& form);
