// The game hook's clicks of the menus that lead into a game (the start menu, the game types,
// the rules dialogs of a single game and of a tournament, the seats dialog) and the main form's
// operations behind them: opening a rules dialog, starting a game, the close question and the
// settings applied at once.
#pragma once

#include "platform/checked_array.h"

#include <cstdint>

class Tglapp;

// Element e of each dialog was clicked.
void startMenuClick(Tglapp& form, int e);   // startmenuedi
void gameTypesClick(Tglapp& form, int e);   // spielstartendi
void rulesDialogClick(Tglapp& form, int e); // neuesspieldi[7] ("Neues Einzelspiel")
void seatsDialogClick(Tglapp& form, int e); // spielerdi
// The single-game and tournament menus (einzelspieldi, turniermenuedi; never opened): "Spieler"
// opens the seats dialog with its rows enabled as the game allows, all columns after the former.
void seatMenusClick(Tglapp& form, int d, int e);
void tournamentDialogClick(Tglapp& form, int e); // turnierdi
// einstellungendi: "Zurück" applies the settings to the table and closes the dialog; every
// other element's change applies at once.
void settingsDialogClick(Tglapp& form, int e);

// Tglapp.start_regelmenue: 1 opens the rules dialog of a single game (its money lines filled
// first), 2 the tournament dialog; any other value nothing.
void start_regelmenue(Tglapp& form, int which);
// Tglapp.start_neuesspiel: 1 a single game, 2 a tournament, 3 the tutorial's game (as 1); the
// environment is applied first, then the game starts. Any other mode: nothing.
void start_neuesspiel(Tglapp& form, int mode);
// Tglapp.isinga: value is one of the 8 dialog ids.
bool isinga(std::int32_t value, const plat::CArray<std::int32_t, 0, 7>& ids);
// Tglapp.getga: the index 0..7 of the last of the 8 dialog ids that is value, 8 when none.
int getga(std::int32_t value, const plat::CArray<std::int32_t, 0, 7>& ids);
// Tglapp.ccapp, the form's close question: no while a network game is not to be left or the
// lobby client is still connecting; otherwise the lobby is told and the answer is yes.
bool ccapp(Tglapp& form);
// Tglapp.anzactualize: a change in the settings dialog applied at once.
void anzactualize(Tglapp& form, int element);
