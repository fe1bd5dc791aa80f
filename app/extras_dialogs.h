// The dialogs reached from the options and extras menus: the game settings, the help viewer,
// the highscore list, saving and loading, the tutorial's lesson menu and text panel, and the
// credits. Each dialog is a table of element rows; the ids other code refers to are kept in the
// globals below (the settings' ids in app/game_dialogs.h, where the environment reads them).
#pragma once

#include <cstdint>

class Tglapp;

// Settings (einstellungendi) besides those the environment reads.
extern std::int32_t i_st_englisch, i_st_englisch2, i_st_kurz, i_st_kurz2, i_st_anzeige, i_st_passen, i_st_passen2;
// Help (hilfedi); the two heads are 16-bit.
extern std::int16_t i_hi_kopf1, i_hi_kopf2;
extern std::int32_t i_hi_inhalt, i_hi_suchbegriff, i_hi_suchen, i_hi_neuesuche, i_hi_treffer, i_hi_seiten1,
    i_hi_seiten2, i_hi_text;
// Highscores (bestenlistedi).
extern std::int32_t i_bl_titel, i_bl_liste, i_bl_liste1, i_bl_liste2, i_bl_liste3, i_bl_loeschen;
// Saving (speicherndi) and loading (ladendi).
extern std::int32_t i_sp_liste, i_sp_datei, i_sp_ok, i_la_liste, i_la_ok;
// Tutorial text panel (tutorialpaneldi) and lesson menu (tutorialdi).
extern std::int32_t i_tu_text, i_tu_weiter, i_tu_zurueck, i_tm_lektion1, i_tm_lektion2, i_tm_lektion3, i_tm_lektion4;
// Credits (mitwirkendedi).
extern std::int32_t i_mw_titel, i_mw_liste, i_mw_logo1, i_mw_logo2, i_mw_logo3;

// The elements of dialog d when it is one of the dialogs here; nothing for any other dialog.
void buildExtrasElements(Tglapp& form, int d);
