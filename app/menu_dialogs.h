// The elements of the menus: the start menu, the game types, the rules dialogs of a single game
// and of a tournament, the seats dialog, the in-game, options and extras menus, and the menus
// that are built but never opened (they keep the dialog and element numbering). Each dialog is
// a table of element rows; the ids that other code refers to are kept in the globals below.
#pragma once

#include "platform/checked_array.h"

#include <cstdint>

class Tglapp;

// Start menu (startmenuedi).
extern std::int32_t i_sm_starten, i_sm_laden, i_sm_optionen, i_sm_extras, i_sm_titel, i_sm_beenden;
// Main menu of the game kind (hauptmenuedi), never opened.
extern std::int32_t i_hm_zurueck, i_hm_starten, i_hm_laden, i_hm_optionen, i_hm_extras;
// Game types (spielstartendi): "Einzelspiel"; "Turnier", "Netzwerkspiel" and "Internetspiel"
// follow it as the next three elements.
extern std::int32_t i_ss_einzelspiel;
// The single-game menu (einzelspieldi), never opened.
extern std::int32_t i_es_starten, i_es_regeln, i_es_spieler;
// Rules dialog of a single game (neuesspieldi[7], "Neues Einzelspiel").
extern std::int32_t i_ns_name, i_ns_geschlecht, i_ns_anzahl, i_ns_staerke, i_ns_einsatz, i_ns_blinds, i_ns_steigen,
    i_ns_variante, i_ns_waehrung;
// Tournament dialog (turnierdi, "Neues Turnier").
extern std::int32_t i_nt_starten, i_nt_name, i_nt_geschlecht, i_nt_anzahl, i_nt_staerke, i_nt_variante, i_nt_waehrung;
// Seats dialog (spielerdi): name, skill and voice of seats 1..8.
extern plat::CArray<std::int32_t, 1, 8> i_sp_name, i_sp_staerke, i_sp_stimme;
// In-game menu (spielmenuedi).
extern std::int32_t i_gm_beenden, i_gm_speichern, i_gm_optionen, i_gm_hilfe, i_gm_spielstand;
// Options menu (optionendi).
extern std::int32_t i_om_grafik, i_om_sound, i_om_einstellungen;
// Extras menu (extrasdi).
extern std::int32_t i_ex_tutorial, i_ex_hilfe, i_ex_bestenliste, i_ex_mitwirkende;

// The elements of dialog d when it is one of the menus here; nothing for any other dialog.
void buildMenuElements(Tglapp& form, int d);
