// The network messages the player is shown (TNetz.ShowNetMessage): which text, and whether it
// goes to a message box titled with the network game's name or to the join dialog's line.
#pragma once

#include <functional>
#include <string>

struct TNetMessage {
    std::string fragment;              // the localised text's key; empty for an unknown code
    bool inJoinDialog = false;         // the join dialog's line instead of a box
    bool unlessJoinErrorShown = false; // leaves a join error already shown there alone
    bool lobbyBack = false;            // then the lobby goes back one level (lobbyNotify 2)
};

// The message of a code (1..7, 10, 101..103); relay mode has texts of its own for some.
TNetMessage netMessage(int code, bool relayMode);

// netGameTitle: the title of every network message box.
std::string netGameTitle();

// The join dialog's error line (showJoinError) and whether an error stands there; filled by the
// set-up dialogs. While empty, join-dialog messages go to a box too.
struct TJoinDialogLine {
    std::function<void(const std::string& text)> show;
    std::function<bool()> shown;
};
extern TJoinDialogLine joinDialogLine;

// The game's way to show network message `code`.
void showNetMessageToPlayer(int code, bool relayMode);
