// The game's dialogs (Tglapp.diagcreate): every game dialog is created once at start-up, in
// the fixed order that gives them the ids 8 to 50 (the dialog-state files are named by them).
// The in-game button bar, the standings and the message dialog of the results get their
// elements here; the other dialogs are created empty until their screens are built.
#pragma once

#include "platform/checked_array.h"

#include <cstdint>

class Tglapp;

// Ids of the game dialogs that only the application refers to; the dialogs the engine uses
// keep their ids in engine/texts/dialog_ids.h.
extern std::int32_t optionen0di, fpspaneldi, hauptmenuedi, bestenlistedi, einstellungendi, spielerdi, optionendi,
    startmenuedi, infopaneldi, turnierdi, einzelspieldi, turniermenuedi, netzmenuedi, speicherndi, ladendi,
    spielstartendi, sortierdi, clusterpaneldi, netzlobbydi, teilnehmendi, netzspieledi, internetdi, internetlobbydi,
    einleitendi, tutorialdi, extrasdi;
// Dialogs by game kind; only poker (7) is set.
extern plat::CArray<std::int32_t, 0, 7> neuesspieldi;
// The in-game bar's buttons by row, as the hook maps a click to the decision's button.
extern std::int32_t i_ig_weiter;
extern plat::CArray<std::int32_t, 1, 4> i_ig_row4; // i_ig_kreuz, i_ig_pik, i_ig_herz, i_ig_karo
extern plat::CArray<std::int32_t, 1, 4> i_ig_pfeil;
extern std::int32_t i_ig_text;

void createGameDialogs(Tglapp& form);
