// The text of a hand as the seat label shows it: the class name, in the short and long forms
// followed by the ranks in parentheses ("Zwei Paare (K,7)", "?Paar (Asse)"). German or English
// poker terms by TCG.deutsch, the form by TCG.handnamenmodus. Texts are cp1252.
#pragma once

#include "engine/rules/hand_eval.h"

#include <string>

std::string handName(const THandEval& eval);
