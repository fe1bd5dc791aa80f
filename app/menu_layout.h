// The final layout pass of the game dialogs and the enabling of a dialog's elements.
#pragma once

class Tglapp;

// Tglapp.ziehrunter: moves the menus created at x 280 to the right-hand side and widens them,
// turns every back button into the arrow form, scales push buttons by the font's width ratio
// and lowers the elements of the dialogs below their titles. Runs once, after all creation.
void ziehrunter(Tglapp& form);
// Tglapp.endis: enables or disables the elements of dialog d; the title stays enabled, back
// buttons are left alone, and the notice of width 777 is shown exactly while disabled.
void endis(Tglapp& form, int d, bool enable);
// Tglapp.doEnglishConversions: room for English captions in the two rules dialogs: their labels
// from element 3 on move right (8 and 15 units), "Turnier starten" moves 12 left and widens by 26.
void doEnglishConversions(Tglapp& form);
