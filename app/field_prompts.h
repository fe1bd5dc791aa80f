// Edit fields that show a prompt until the player presses them: the set-up dialog's message
// field and the help's search field. A press on such a field while it still shows its prompt
// empties it, so what the player types is all the field holds.
#pragma once

#include <string>

class Tglapp;

inline constexpr const char* kChatPrompt = "Nachricht";
inline constexpr const char* kSearchPrompt = "..";

// Element e of the active dialog was pressed.
void clearFieldPrompt(Tglapp& form, int e);
// The text typed into field e of dialog d; empty while the field shows its prompt.
std::string typedText(Tglapp& form, int d, int e);
