// The game's dialogs: every game dialog is created once at start-up, in
// the fixed order that gives them the ids 8 to 50 (the dialog-state files are named by them),
// each followed by its elements, and the final layout pass moves the menus. The in-game button
// bar, the standings and the message dialog of the results get their elements here, the menus
// theirs in app/menu_dialogs.cpp, the other screens' dialogs in the files of their screens.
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
// "#ingamedialog", the in-game bar: one button row per button count of a decision (poker shows
// the row of one and the row of four), the raise arrows and the info line.
extern std::int32_t i_ig_weiter;                                // the row of one
extern std::int32_t i_ig_ja, i_ig_nein;                         // the row of two
extern plat::CArray<std::int32_t, 1, 3> i_ig_wahl;              // the row of three
extern std::int32_t i_ig_kreuz, i_ig_pik, i_ig_herz, i_ig_karo; // the row of four: fold, check or call, raise, all in
extern std::int32_t i_ig_frage, i_ig_keinspiel, i_ig_grand, i_ig_null; // the row of eight with the trumps
extern plat::CArray<std::int32_t, 1, 4> i_ig_trumpf;
extern plat::CArray<std::int32_t, 1, 5> i_ig_zahl;  // the row of five
extern plat::CArray<std::int32_t, 1, 6> i_ig_reihe; // the row of six
extern plat::CArray<std::int32_t, 1, 4> i_ig_pfeil; // raise arrows: 1 and 3 raise, 2 and 4 lower; 3 and 4 by more
extern std::int32_t i_ig_text;
// The copy of the framework's "#firstpanel" id, and the game's buttons on it: element 1 is the
// close button (the in-game menu), then the help, chat and seat-label buttons.
extern std::int32_t firstpaneldi;
extern std::int32_t i_fp_hilfe, i_fp_chat, i_fp_anzeige;
// "#helppanel": the in-game help text and its close icon.
extern std::int32_t i_hp_text, i_hp_close;
// Elements of dialogs whose screens are built elsewhere, 0 until then: the player-name field,
// gender list, player-count list and message field of the network set-up dialog; the settings
// dialog's lists of table set, card back, speed, dealing and speech and its bank-animation check
// box; the name field and voice list of "Netzwerkspiel einleiten" and the Internet lobby's list.
extern std::int32_t i_nl_spielername, i_nl_geschlecht, i_nl_maxspieler, i_nl_nachricht;
extern std::int32_t i_st_tisch, i_st_karten, i_st_tempo, i_st_austeilen, i_st_sprache, i_st_chipanim;
extern std::int32_t i_el_name, i_el_geschlecht, i_il_liste;
// The pictures the dialogs show, registered with the framework so that they are loaded again
// with every new GL context; 0 when the picture is missing. Those the scene draws (ti_eye,
// ti_chips2, ti_chipk2) are declared beside the environment (engine/services/env_param.h).
extern std::int32_t ti_logo1, ti_logo2, ti_logo3, ti_hltische, ti_hlkarten;

// The framework's dialogs 3 and 7 restyled and shown, the game dialogs
// with their elements and pictures, the start menu opened, and the final layout pass.
void createGameDialogs(Tglapp& form);
// Everything of it but the final layout pass.
void buildGameDialogs(Tglapp& form);
