// Making a seat speak: a phrase code becomes one of the seat's recorded phrases, the spoken word
// is filled in where the phrase asks for it, the files are queued as sayings and the text is
// shown in the seat's speech bubble.
#pragma once

#include <string>

// A text as a sound file name: umlauts spelt out, blanks and marks as "_", "%" and "," dropped.
std::string normaliseSoundWord(const std::string& text);
// <workdir>\data\sound\1<voice>\<word>.wav of the seat's voice.
std::string soundFilePath(const std::string& word, int seat);
// Mode 0 shows the bubble only; 10..42 speaks phrase `mode` with `text` as its word. Action
// announcements (10..21) never get a bubble.
void say(std::string text, int seat, int mode, bool noBubble);
