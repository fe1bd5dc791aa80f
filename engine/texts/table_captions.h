// The captions of the poker table: pot and stake in the poker panel, each seat's status label
// in the seat panel (its last action with the amount, the winner mark, the hand name at the
// showdown, the out mark, the network marks) and the tournament status panel.
#pragma once

// Mode of pk_updateCaptions that refreshes only the network marks of the seat labels.
inline constexpr int kCaptionsNetworkMarks = 27;

// Refreshes every caption (or, in mode kCaptionsNetworkMarks, only the network marks). Runs
// after every step of the hand; a seat's `statustext` keeps the text shown, `vorigertext` the
// one before.
void pk_updateCaptions(int mode);

// In a tournament: the status panel is shown unless the standings, the help, the in-game menu
// or a message box covers the table.
void pk_tournamentCaptions();
