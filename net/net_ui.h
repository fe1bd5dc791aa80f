// What the network poker layer asks of the application and its framework: nested frames, the
// active dialog, the message box and the set-up dialog's lists. The main form fills it once at
// start-up; empty slots do nothing (a machine without a window, as the tests have it).
#pragma once

#include "platform/checked_array.h"

#include <cstdint>
#include <functional>
#include <string>

// What the lobby client is told (lobbyNotify); every notice also ends the start countdown.
enum TLobbyNotice : int {
    kLobbyLeaves = 1,       // the user leaves: an active lobby disconnects
    kLobbyBackOneLevel = 2, // the lobby goes back one level (a relay lobby also when inactive)
    kLobbyGameStarts = 3,   // the game starts: the lobby disconnects and only hides its dialog
};

struct TNetUi {
    // One nested frame of the main loop (TTLMApplication.Mainloop with its nested flag), and one
    // whole frame with the game's step.
    std::function<void()> nestedFrame;
    std::function<void()> wholeFrame;
    std::function<bool()> closing;
    // TTLMApplication.active: the active dialog (0 none).
    std::function<int()> activeDialog;
    // HideDialog (the focus returns to its caller) and InvsbDialog.
    std::function<void(int d)> hideDialog;
    std::function<void(int d)> invisibleDialog;
    // TTLMApplication.diMsgBox and the caption of element e of dialog d.
    std::function<int()> msgBoxDialog;
    std::function<std::string(int d, int e)> caption;
    // TTLMApplication.dowait := false: ends the message box's wait.
    std::function<void()> endWait;
    // The start menu shown (ShowDialog of startmenuedi).
    std::function<void()> showStartMenu;
    // The set-up dialog shows the start countdown (seconds, -1 none).
    std::function<void(int seconds)> showStartCountdown;
    // The set-up dialog's seat rows refreshed from the session.
    std::function<void(bool rebuild, bool resetSeats)> refreshSeatDialog;
    // A chat line for the set-up dialog's chat list.
    std::function<void(const std::string& line)> addChatLine;
    // The name typed into the set-up dialog's name edit goes to the table when it changed.
    std::function<void()> followNameEdit;
    // The reaction of a kicked machine (the kick's text, its leave flag).
    std::function<void(const std::string& text, int leave)> leaveAfterKick;
    // The lobby client: the player named in its welcome step; a failed join taken back a level
    // (true when a lobby is active and took it); a joined table's set-up opening.
    std::function<void()> lobbyWelcomed;
    std::function<bool()> lobbyJoinFailed;
    std::function<void()> lobbyJoined;
    // The lobby server's class (it locks rules choices; 3 and 7 share no speeds in relay games).
    std::function<int()> lobbyServerClass;
    // Tells the lobby client of the user or the game (a TLobbyNotice).
    std::function<void(int notice)> lobbyNotify;
    // The flight speed, step delay and bubble time follow the speed settings again.
    std::function<void()> recomputeSpeeds;
};

// The network set-up dialog and the choice lists the rules string carries (0 until built).
struct TNetSetupIds {
    std::int32_t dialog = 0;
    std::int32_t zeit = 0, einsatz = 0, blinds = 0, steigen = 0, variante = 0, maxspieler = 0, waehrung = 0;
    plat::CArray<std::int32_t, 1, 8> staerke{}; // the computer level of each seat
    std::int32_t geschlecht = 0;                // the own voice: 1 female, 2 male
};

extern TNetUi netUi;
extern TNetSetupIds netSetup;
