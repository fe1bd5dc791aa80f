// The Internet lobby's clicks: the welcome step's name and its way back, the lobby dialog's
// buttons, and the own Internet address that the set-up dialog's " IP" box shows.
#pragma once

#include <string>

class Tglapp;

// "Netzwerkspiel einleiten" while the lobby asks for the player's name; false when the lobby is
// not in its welcome step (the dialog then names a hosted game).
bool lobbyWelcomeClick(Tglapp& form, int e);
// "Zurück" of the hosting dialog outside the welcome step: an active lobby goes back to its room.
void lobbyHostingCancelled();
void lobbyDialogClick(Tglapp& form, int e); // internetlobbydi
// The own Internet address as the lobby sees it; "" without a lobby or a dotted answer.
std::string lobbyInternetAddress(Tglapp& form);
