// The panels over the table while a hand is played: the frame-rate label, the head-up panel
// #ipanel with its cells, bubble texts, per-place labels and name plates, the text and button
// panels, the poker and tournament panels, the two top panels, the sort menu of other card games
// and the developer's info and brain panels. Each is filled right after its dialog is created;
// #ipanel's elements are then handed to the engine's seat-panel roles in one place.
#pragma once

#include "platform/checked_array.h"

#include <cstdint>

class Tglapp;

// #ipanel: the score-column cells, then per place 0..10 the bubble text, the chat bubble and the
// action label (places 1..8 are the seats, 9 the bank, 10 the pot), the 27 name plates, the deck
// button and the status line.
extern plat::CArray<std::int32_t, 1, 2> i_ip_a;
extern plat::CArray<std::int32_t, 1, 5> i_ip_b;
extern plat::CArray<std::int32_t, 1, 3> i_ip_c;
extern plat::CArray<std::int32_t, 0, 10> i_ip_text1, i_ip_text2, i_ip_label;
extern plat::CArray<std::int32_t, 0, 26> i_ip_seat;
extern std::int32_t i_ip_marker, i_ip_status;
// "#textpanel", "#buttonpanel", the tournament panel's status text and the sort menu's arrows.
extern std::int32_t i_tp_text, i_bp_weiter, i_pp_text, i_so_oben, i_so_unten;
// "#clusterpanel": the brain's status, its counts and the learning switches.
extern std::int32_t i_cp_status, i_cp_in, i_cp_brain, i_cp_on, i_cp_off, i_cp_reset, i_cp_pon, i_cp_poff, i_cp_save;

inline constexpr int kSeatPanelElements = 80;

// The elements of dialog d when it is one of the in-game panels; any other dialog is left alone.
void buildInGamePanel(Tglapp& form, int d);
