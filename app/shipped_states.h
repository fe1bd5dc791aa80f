// The choices a fresh install starts with: the settings, the rules of a single game and of a
// tournament and the seats' skills and voices, written by the build as the dialogs' saved states
// (data\settings\di_<id>.dco) where no state exists yet.
#pragma once

#include <vector>

class Tglapp;

// The dialogs whose shipped state is chosen here.
std::vector<int> shippedStateDialogs();
// Sets those choices in the built dialogs.
void chooseShippedStates(Tglapp& form);
