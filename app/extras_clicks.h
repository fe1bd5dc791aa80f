// The game hook's clicks of the dialogs reached from the options and extras menus: the options
// menu, the help, highscore and load dialogs, the extras menu, the tutorial's lesson
// menu and the credits.
#pragma once

class Tglapp;

// Element e of each dialog was clicked.
void optionsMenuClick(Tglapp& form, int e); // optionendi
void helpClick(Tglapp& form, int e);        // hilfedi
void highscoresClick(Tglapp& form, int e);  // bestenlistedi
void loadDialogClick(Tglapp& form, int e);  // ladendi
void extrasMenuClick(Tglapp& form, int e);  // extrasdi
void lessonMenuClick(Tglapp& form, int e);  // tutorialdi
void creditsClick(Tglapp& form, int e);     // mitwirkendedi
