// The seats dialog "Spieler": its rows enabled by whether a game runs, and the columns a menu
// shows of it. Only the single-game and tournament menus, which the game never opens, lead to it.
#pragma once

class Tglapp;

// Row 1 is the human: its skill and voice choices, with their parts, are hidden.
void hideHumanChoices(Tglapp& form);
// Tglapp.SetSpielerMen: all eight rows enabled, or none while a game runs or is paused; then
// row 1's choices hidden.
void SetSpielerMen(Tglapp& form);
// Tglapp.spielermenue: rows 2 to 8 and the heads "Stimme" and "Spielstärke" shown or hidden;
// the head "Name" is always shown.
void spielermenue(Tglapp& form, bool show);
