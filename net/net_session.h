// The game's session `netz` and the developer's virtual session `vnetz` as the application
// drives them. Every call answers as a machine alone while the sessions do not exist.
#pragma once

#include <string>

// The two ends of a connection: host names and dotted addresses.
struct TConnectionEnds {
    std::string localHost, localAddr, remoteHost, remoteAddr;
};

// The main form's life: `netz` (with the poker layer's callbacks) and `vnetz` created, no sockets
// yet; at shut-down both freed.
void createSessions();
void freeSessions();
// The frame step's TNetz.Tick with the network poker's tick (every 3rd frame of a network game).
void netTick();
// TNetz.phase: none, set-up, running (0 while no session exists).
enum TSessionPhase : int { kSessionNone = 0, kSessionSetUp = 1, kSessionRunning = 2 };
int sessionPhase();
// The session's own player name (string[32]).
void setOwnName(const std::string& name);
// TNetz.IsChef: this machine leads the table (acts for the computer seats).
bool sessionIsChef();
// TNetz.blocked: the table was blocked after a state-digest mismatch or a lost connection.
bool sessionBlocked();
void clearBlocked();
// Clears the turn-timer-running flag (every decision does this in a network game).
void stopTurnTimer();
// TNetz.Log and TNetz.SendChat.
void sessionLog(const std::string& text);
void sendChat(const std::string& text);
// Asks whether to leave the running network game; false while the start countdown runs.
bool confirmLeaveNetGame();

// The developer trace panel's tests: `vnetz` hosts on seat 1 (false when it already hosts), and
// the ends of a connection of `netz` (empty without one).
bool createVirtualHost();
TConnectionEnds connectionEnds();
