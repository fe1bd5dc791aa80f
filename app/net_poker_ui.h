// The network poker layer's view of the main form: nested frames, dialogs, the message box, and
// the network branches of the result box and the standings' button.
#pragma once

class Tglapp;

void installNetPokerUi(Tglapp& form);
// The set-up dialog's ids, once the game's dialogs are built.
void fillNetSetupIds();
// The result box of a network hand clicked (its button, element 3).
void netResultBoxButton(Tglapp& form, int e);
// The standings' "Weiter" in a network game: this machine is ready for the next hand.
void netStandingsContinue();
