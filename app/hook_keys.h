// The game hook's keys (hook code -8): the developer's mirror offsets, the chat keys of network
// games, Esc for the in-game menu or the program's end, the developer code word and the
// developer's restart key.
#pragma once

#include <string>

class Tglapp;

// The last typed characters, at most 33.
extern std::string keyBuffer;
// The code word that toggles developer mode; "" when there is none.
extern std::string developerCodeWord;

// The first line of data\settings\developer.txt; "KOPMU" when the file is missing.
void readDeveloperCodeWord(const std::string& workdir);

// One key down, key being its virtual-key code.
void gameKey(Tglapp& form, int key);
