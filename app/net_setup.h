// The dialog side of a network table: the set-up dialog kept in step with the session's seat
// slots (seat rows, the rules choices and their locks by the lobby server's class, the start
// button), the start countdown, the chat list, the chat input panel with its developer commands
// and the status of the join dialog.
#pragma once

#include "app/element_rows.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Tglapp;

// An error text stands in the join dialog; the "connection closed" message leaves it alone.
extern bool joinErrorShown;

// The set-up dialog brought in line with the seat slots; rebuild and reset together start a new
// session on this machine, rebuild alone empties the chat.
void refreshSeatDialog(Tglapp& form, bool rebuild, bool reset);
// While the player types a name into the set-up dialog's name edit, each change goes to the table.
void followNameEdit(Tglapp& form);
// The start countdown's seconds, -1 when none runs.
void showStartCountdown(Tglapp& form, int seconds);
bool startCountdownShown();
// A chat line cut in two where it grows wider than 28 glyph units: at the last blank before
// that point (the blank dropped), else at the character that exceeds it; the second part is
// never cut again.
std::vector<std::string> splitChatLine(std::string_view text, const std::function<float(std::string_view)>& width);
// A line for the set-up dialog's chat list, which then shows its last line.
void addChatLine(Tglapp& form, const std::string& text);

// A machine kicked in set-up shows the kick's text (when there is one) and leaves the set-up as by
// "Abbruch". Kicked at a running relay table it shows the text and, told to leave, closes its
// connection and leaves the game for the start menu as by "Spiel beenden".
void leaveAfterKick(Tglapp& form, const std::string& text, bool leave);

// The chat panel takes the keys with its input line focused; hiding gives them back.
void openChatInput(Tglapp& form);
void hideChatInput(Tglapp& form);
// The panel's line sent to the table; a few exact texts act on this machine first.
void submitChatLine(Tglapp& form);

// The join dialog: fields enabled again with an error text (empty: the hint) or the lobby told;
// fields disabled while connecting to a host (byHost or a host typed) or searching the LAN.
void showJoinError(Tglapp& form, const std::string& text);
void setJoinBusy(Tglapp& form, bool byHost);
