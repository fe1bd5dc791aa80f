// The game hook's clicks around a running game: the buttons of "#firstpanel" (the in-game menu,
// the chat, the seat labels' mode), the in-game menu "Spielmenü" and the in-game help panel.
#pragma once

class Tglapp;

// Element e of each dialog was clicked.
void firstPanelClick(Tglapp& form, int e); // firstpaneldi, while a game runs
void gameMenuClick(Tglapp& form, int e);   // spielmenuedi
void helpPanelClick(Tglapp& form, int e);  // helppaneldi

// The in-game menu opened over the table: the game paused outside a network game, its buttons
// enabled and placed for the kind of game.
void openGameMenu(Tglapp& form);
