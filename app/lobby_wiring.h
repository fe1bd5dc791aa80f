// The Internet lobby client of the main form: made on the first choice of network play, bound to
// the Internet box, the lobby dialog and the network dialogs, and freed with the form.
#pragma once

class Tglapp;
class THTTPServer;

// Fills the lobby's network services: make, connect, tick, list buttons, notify, state.
void installLobbyServices(Tglapp& form);

// The lobby client, or nullptr before the first choice of network play.
THTTPServer* lobbyClient();
// Joins the request threads and frees the client (the form's shut-down).
void freeLobbyClient();

// The lobby's address: data/settings/lobby.txt of the working folder, "" when there is none.
constexpr const char* kLobbyAddressFile = "\\data\\settings\\lobby.txt";
