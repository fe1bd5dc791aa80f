// The start of a network game on every machine: the table's rules between the set-up dialog,
// the rules string and the engine's settings, and the game started behind the start countdown.
#pragma once

#include "net/netz.h"
#include "net/table_strings.h"

#include <string>

// The table's rules as the set-up dialog shows them (its lists win once the dialog is built).
extern TTableRules netRules;

// The rules string of the session's seats and the set-up's choices.
std::string rulesStringOf(TNetz& n);
// A received rules string (from the host): refused whole when broken, else the set-up's lists,
// the seats' states, levels and substitute flags and the game name follow it.
bool applyRulesString(TNetz& n, const std::string& text, int senderSeat);
// The set-up and the seat slots onto the engine's game settings.
void applyNetSetup(TNetz& n);
// Starts the network game on this machine.
void startNetGame(TNetz& n);
// The voice of local seat 1 from the set-up's choice (1 female -> 1, else 4); the own seat slot
// keeps it for the player records the host sends to newcomers.
void setOwnVoice();
// The other players' voices, as their player records named them, onto their local seats.
void applySeatVoices(const TNetz& n);
// The skill level of a local computer seat: its slot's, as the set-up chose it.
int networkSeatLevel(int localSeat);

// The result box of a network hand answered: the standings open and this machine reports it
// has seen the result. The standings' "Weiter": ready for the next hand.
void netResultBoxClick(TNetz& n);
void continueNetHand(TNetz& n);
