// The network dialogs' elements: the network menu, the set-up dialog with its rules column,
// eight seat rows, chat and the local player's row, the join dialog, the chat panel, the list of
// LAN games, the Internet box and lobby, and the dialog that names a hosted game. Hook, session
// and tests address the elements by these ids, which follow from the creation order.
#pragma once

#include "platform/checked_array.h"

#include <cstdint>

class Tglapp;

// The network menu (netzmenuedi).
extern std::int32_t i_nm_einleiten, i_nm_teilnehmen;
// The set-up dialog (netzlobbydi); its name, voice, player-count and message ids are in
// app/game_dialogs.h. Seat rows by net seat 1..8.
extern std::int32_t i_nl_abbruch, i_nl_start, i_nl_einsatz, i_nl_blinds, i_nl_steigen, i_nl_variante, i_nl_waehrung,
    i_nl_zeit, i_nl_chat, i_nl_senden, i_nl_bereit, i_nl_ip, i_nl_info;
extern plat::CArray<std::int32_t, 1, 8> i_nl_platz, i_nl_staerke, i_nl_name, i_nl_entfernen;
// The join dialog (teilnehmendi).
extern std::int32_t i_te_host, i_te_verbinden, i_te_info;
// The chat panel (chatpaneldi).
extern std::int32_t i_ch_eingabe, i_ch_senden, i_ch_close;
// The list of LAN games (netzspieledi).
extern std::int32_t i_nw_liste, i_nw_abbruch, i_nw_teilnehmen;
// The Internet box (internetdi) and lobby (internetlobbydi); the lobby's list is in game_dialogs.h.
extern std::int32_t i_in_info, i_il_zurueck, i_il_text, i_il_knopf1, i_il_knopf2, i_il_knopf3;
// The dialog that names a hosted game (einleitendi); its name and voice ids are in game_dialogs.h.
extern std::int32_t i_el_zurueck, i_el_ok;

// The elements of dialog d when it is one of the network dialogs; nothing for any other.
void buildNetElements(Tglapp& form, int d);
