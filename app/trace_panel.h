// The developer's network trace panel ("#tracepanel", the panel after the game dialogs): a
// memo that shows the network session's log, and buttons for a few network tests. It starts
// hidden and folded; the chat command "prot" shows it, "X" hides it, "_" folds and unfolds it.
#pragma once

#include <cstdint>

class Tglapp;

extern std::int32_t tracepaneldi;
extern std::int32_t i_tp_createhost, i_tp_showip, i_tp_copy, i_tp_getip, i_tp_mass, i_tp_fold, i_tp_close, i_tp_memo;

// Creates the panel after the game dialogs, hidden and folded.
void buildTracePanel(Tglapp& form);
void showTracePanel(Tglapp& form);
// The game hook's clicks on the panel.
void tracePanelClick(Tglapp& form, int e);
// The frame step: while the panel is shown, its memo follows the log (rebuilt only when the log
// changed).
void refreshTracePanel(Tglapp& form);
