// The game hook's clicks of the network dialogs: the network menu, the dialog that names a new
// table, the join dialog with its LAN search and the list of games found, the chat panel and the
// set-up dialog with its seat rows; and the start of a hosted session behind them.
#pragma once

#include <string>
#include <vector>

class Tglapp;

void netMenuClick(Tglapp& form, int e);     // netzmenuedi
void hostingClick(Tglapp& form, int e);     // einleitendi
void lanGamesClick(Tglapp& form, int e);    // netzspieledi
void joinDialogClick(Tglapp& form, int e);  // teilnehmendi
void chatPanelClick(Tglapp& form, int e);   // chatpaneldi
void setupDialogClick(Tglapp& form, int e); // netzlobbydi

// The host names of the games the LAN list shows, in its line order (kept after the search).
extern std::vector<std::string> lanAddresses;

// The hosted session under the game name typed into "Netzwerkspiel einleiten": this machine hosts
// at net seat 1 and the set-up dialog opens.
void startNetSession(Tglapp& form);
