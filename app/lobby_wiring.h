// The Internet lobby client of the main form: made on the first choice of network play, bound to
// the Internet box, the lobby dialog and the network dialogs, and freed with the form.
#pragma once

class Tglapp;
class THTTPServer;

// Fills the engine's relay-mode slot and the network layer's lobby routines (netUi).
void installLobbyServices();

// THTTPServer.Create (three request channels) unless the client exists.
void createLobbyClient(Tglapp& form);
// The lobby client, or nullptr before the first choice of network play.
THTTPServer* lobbyClient();
// Joins the request threads and frees the client (the form's shut-down).
void freeLobbyClient();

// What the menus, the hook and the frame step ask of the client; nothing happens and every
// answer is false while it does not exist.
// THTTPServer.serverType: 1 an ordinary lobby server, 3 the relay lobby server.
void setLobbyServerType(int type);
void lobbyConnect();
// THTTPServer.IsActive and its connecting state.
bool lobbyActive();
bool lobbyConnecting();
// THTTPServer.Tick (every 20th frame of an active client).
void lobbyTick();
// THTTPServer.ListButtonClick: the lobby list's select action (kind 1 on a double click).
void lobbyListButtonClick(int kind);
// Tells the lobby of the user or the game (a TLobbyNotice of net/net_ui.h).
void lobbyNotify(int notice);
// The game runs through the relay lobby server: an Internet game whose server is of type 3.
bool isRelayMode();
// THTTPServer.GetOwnIP without a caption, its address dropped (the trace panel's test).
void lobbyGetOwnIp();
// The refresh flag last delivered by the relay server.
bool relayRefreshFlag();

// The lobby's address: data/settings/lobby.txt of the working folder, "" when there is none.
constexpr const char* kLobbyAddressFile = "\\data\\settings\\lobby.txt";
