// The help viewer: THelpContainer reads a help file of numbered chapters, lists them and
// searches them; the help dialog "Hilfe" shows the index, the hits and one chapter laid out
// with word wrap and the search term marked.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Tglapp;

struct THelpChapter {
    int number = 0;
    std::string title, text;
    int level = 0;     // the "!" marks before the number: 2 heading, 1 sub-heading, 0 text
    std::string group; // the latest heading's title up to this chapter
};

struct THelpIndex {
    std::string display, word;
    int chapter = 0; // 1-based position in the chapters
    int hits = 0;
};

class THelpContainer {
public:
    static constexpr int kMaxChapters = 100;

    // Reads <workdir>\data\help\<topic>_<language>.txt. The reader never stops the program: a
    // missing file leaves what was read before, a damaged one keeps the chapters up to the
    // damage (a head that is no number ends reading); either is logged once to errors.txt.
    void LoadTopic(Tglapp& form, const std::string& topic);
    void Reload(Tglapp& form);
    // The chapter of that number, or the dummy chapter 0.
    const THelpChapter& GetChapter(int number) const;
    // The hits of a word among the chapters of level 0, most hits first (equal counts keep the
    // chapters' order); an empty word finds nothing.
    std::vector<THelpIndex> Find(const std::string& word) const;

    std::string intro, topic;
    std::vector<THelpChapter> chapters; // [0] is the dummy {0, "0", "0"}
    std::vector<THelpIndex> index, hits;

private:
    bool reported_ = false;
};

extern std::unique_ptr<THelpContainer> hc, ihc;

// THelpContainer.ShowIndex on the help dialog: the index lines and the first text chapter.
void showHelpIndex(Tglapp& form, const THelpContainer& help);
// THelpContainer.Search on the help dialog: the hit list, its best hit shown, or "no topics".
void searchHelp(Tglapp& form, THelpContainer& help, const std::string& word);
// Tglapp.writehelptext: one page of the help dialog's text list.
void writehelptext(Tglapp& form, const std::string& heading, const std::string& title, const std::string& word,
                   const std::string& text);
// Tglapp.buildhelp: `hc` loaded with the poker topic, its index shown, both page controls on page 1.
void buildhelp(Tglapp& form);
// Tglapp.showinnerhelp: the help built and "Hilfe" opened over the dialogs that called it.
void showinnerhelp(Tglapp& form);
// Tglapp.bildrebuild: the in-game help read again, the help panel's chapter shown anew when the
// panel is up, and the seats' text labels passed through the text filter again.
void bildrebuild(Tglapp& form);
