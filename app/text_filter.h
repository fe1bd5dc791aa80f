// Tglapp.filtertext, through which every help, info and tutorial text passes: suit words become
// the GUI font's suit glyphs, and the action placeholders and hand names follow the chosen poker
// terms. Its two pieces are used by the help search as well.
#pragma once

#include <string>

// Every occurrence of `from` replaced by `to`, searching again from the start each time; an "n"
// right after a replaced word goes with it. Nothing when `from` is empty or `to` contains it
// (the search would never end).
void replaceWord(const std::string& from, const std::string& to, std::string& text);
// How often `word` occurs in `text` ignoring case, each match skipping one more character;
// 0 for an empty word.
int countOccurrences(const std::string& word, const std::string& text);
void filtertext(const std::string& text, std::string& result);
