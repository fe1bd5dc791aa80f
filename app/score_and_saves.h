// The main form's views of stored results and stored games: the highscore list of
// "Bestenliste" and the list of saved games of "Laden".
#pragma once

#include <string>
#include <vector>

class Tglapp;

// Tglapp.buildhighscore: the ten places of the table's first category, six cells a row.
void buildhighscore(Tglapp& form);
// The saved games of the save folder by name (their .pok file, any case), sorted ignoring case;
// names that could not name a saved game are left out. No folder: no names.
std::vector<std::string> savedGameNames(const std::string& workdir);
// fillLoadList: those names as the lines of the load list.
void fillLoadList(Tglapp& form);
// Tglapp.showladen: the list filled, then "Laden" opened.
void showladen(Tglapp& form);
// Tglapp.dotestsave: the running game saved silently as the automatic save of the seat on turn,
// and the automatic save of the seat two places before it kept as "test". With report a box says
// where "test" is, or that the game could not be saved.
void dotestsave(Tglapp& form, bool report);
