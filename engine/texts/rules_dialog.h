// The poker rules between the game's dialogs and `gs`: the rules dialog of a single game, the
// tournament dialog and the display options of the settings dialog.
#pragma once

#include <cstdint>
#include <string>

// The rules of a new game (single table or tournament) into `gs`; nothing in a network game,
// whose rules come from the network layer.
void pk_readRulesDialog();
// `gs` back into the dialogs (after a game was loaded).
void pk_writeRulesDialog();
// The money lines of the rules dialog in the chosen chip set.
void pk_fillRulesDialog();
// The display options of the settings dialog: hand-name form, speed, poker terms.
void pk_applyDisplayOptions();
// The tournament dialog's four lists into TCG.turnierwahl.
void pk_readTournamentSettings();
void pk_hideTournamentDialog();
// The big and small blind as the rules dialog lists them.
void pk_blindsText(std::int32_t bigBlind, std::string& text);
