// The ids of the game's dialogs and of the elements the engine writes or reads. The
// application fills them once when it builds its dialogs (createGameDialogs); they stay 0
// until then, and the framework's operations ignore dialog 0.
#pragma once

#include "platform/checked_array.h"

#include <cstdint>

// The seat panel #ipanel: labels 1..8 name the seats, 9..26 the piles; one turn marker per seat.
struct TSeatPanelIds {
    std::int32_t dialog = 0;
    plat::CArray<std::int32_t, 1, 26> labels{};
    plat::CArray<std::int32_t, 1, 8> turnMarkers{};
    std::int32_t turnMarkerTexture = 0;
    plat::CArray<std::int32_t, 1, 8> statusLabels{};       // each seat's action, hand or out label
    plat::CArray<std::int32_t, 1, 8> chatBubbles{};        // each seat's chat bubble: its fade
    plat::CArray<std::int32_t, 1, 6> optionalParts{};      // hidden whenever the captions are refreshed
    std::int32_t networkPart = 0;                          // shown only in network games
    std::int32_t elementCount = 0;                         // elements 1..elementCount of the panel
    std::int32_t alwaysShown = 0;                          // shown at every round reset
    plat::CArray<std::int32_t, 1, 10> scoreIcons{};        // three icon groups of 5, 3 and 2
    plat::CArray<std::int32_t, 1, 10> scoreIconTextures{}; // their texture ids
};

// The poker rules dialog of a single game ("Neues Einzelspiel"): its lists, and the difficulty
// of the computer players.
struct TRulesDialogIds {
    std::int32_t dialog = 0;
    std::int32_t players = 0, chipSet = 0, startCapital = 0, bigBlind = 0, limit = 0, blindRise = 0;
    std::int32_t difficulty = 0;
};

// The tournament dialog "Neues Turnier" (`turnierdi`): its lists.
struct TTournamentDialogIds {
    std::int32_t dialog = 0;
    std::int32_t limit = 0, fieldSize = 0, chipSet = 0, difficulty = 0;
};

// The settings dialog "Einstellungen" (`einstellungendi`).
struct TSettingsDialogIds {
    std::int32_t dialog = 0;
    std::int32_t speed = 0, englishTerms = 0, shortNames = 0, bankAnimation = 0, deckChoice = 0;
};

extern TSeatPanelIds ipanel;
extern TRulesDialogIds rulesDialog;
extern TTournamentDialogIds tournamentDialog;
extern TSettingsDialogIds settingsDialog;
// The in-game dialog `ingamedi` and its four poker action buttons (fold, check or call, bet or
// raise, all-in).
extern std::int32_t ingamedi;
extern plat::CArray<std::int32_t, 1, 4> pokerButtons;
// The rest of `ingamedi`: the button of the one-button group, the raise-adjust buttons (1 and 3
// raise the offered amount, 2 and 4 lower it; 3 and 4 by the larger step) and the info text.
extern std::int32_t ingameSingleButton;
extern plat::CArray<std::int32_t, 1, 4> raiseButtons;
extern std::int32_t ingameInfoText;
// The standings' lists and info line (their button is element 2 of `spielstanddi`), and the
// message dialog of network results (its text element, its button element 3).
extern std::int32_t i_sd_stand;
extern std::int32_t i_sd_runde;
extern std::int32_t i_sd_info;
inline constexpr std::int32_t kStandingsButton = 2;
extern std::int32_t meldungdi;
extern std::int32_t i_me_text;
inline constexpr std::int32_t kResultBoxButton = 3;
// Panels the game dialog and the results place, show or hide.
extern std::int32_t helppaneldi;
extern std::int32_t tutorialpaneldi;
extern std::int32_t chatpaneldi;
extern std::int32_t toppanel2di;
extern std::int32_t creditsdi;
// The top panel (element 2 is cleared by every hand) and the tournament status panel.
extern std::int32_t toppaneldi;
extern std::int32_t pokerpanel2di;
// The standings "Spielstand" and the "#textpanel" dialog.
extern std::int32_t spielstanddi;
extern std::int32_t textpaneldi;
// The poker panel: element 1 the pot, element 2 the highest stake.
extern std::int32_t pokerpaneldi;
// The button panel "#buttonpanel", hidden when a game is loaded with its result pending.
extern std::int32_t buttonpaneldi;
// The help dialog and the in-game menu.
extern std::int32_t hilfedi;
extern std::int32_t spielmenuedi;
inline constexpr std::int32_t kTopPanelHandText = 2;
