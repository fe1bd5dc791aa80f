// The help viewer: help files parsed into chapters, levels, groups and index lines, damaged and
// missing files, the search and its counting, the text filter both ways, and the help dialog
// clicked through the framework's click path with the shipped help.
#include "game_folder.h"
#include "game_form.h"

#include "app/extras_dialogs.h"
#include "app/field_prompts.h"
#include "app/game_dialogs.h"
#include "app/help_viewer.h"
#include "app/menu_dialogs.h"
#include "app/table_environment.h"
#include "app/text_filter.h"
#include "engine/game_object.h"
#include "engine/texts/dialog_ids.h"
#include "platform/cp1252.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

class Help : public ::testing::Test {
protected:
    GameFolder folder;
    FreshEngine engine;
    Tglapp form;
    THelpContainer help;
    void SetUp() override {
        form.SetLanguage("deutsch", 1);
        form.LocalizeFrags();
        createGameDialogs(form);
    }
    // A help file of the topic "t" in a working folder of its own (the test folder's help
    // folder is the shipped one, linked).
    std::filesystem::path work() const { return folder.path() / "w"; }
    void load(const std::string& text) {
        std::filesystem::create_directories(work() / "data" / "help");
        ASSERT_TRUE(plat::writeFileSafely((work() / "data" / "help" / "t_deutsch.txt").string(), text));
        const std::string home = form.workdir;
        form.workdir = work().string();
        help.LoadTopic(form, "t");
        form.workdir = home;
    }
    std::string line(int e, int n) { return form.GetLine(hilfedi, e, n); }
    int errorLines() {
        const auto log = plat::readFile((work() / "errors.txt").string());
        return log ? static_cast<int>(std::count(log->begin(), log->end(), '\n')) : 0;
    }
};

TEST_F(Help, ChaptersGetTheirLevelsGroupsAndIndexLines) {
    load("Intro#!!1#Regeln#x#!2#Ablauf#y#3#Blinds#text#!!!4#Tief#z");
    EXPECT_EQ(help.intro, "Intro");
    ASSERT_EQ(help.chapters.size(), 5u);
    struct TCase {
        int number, level;
        const char* group;
    };
    const TCase cases[] = {{1, 2, "Regeln"}, {2, 1, "Ablauf"}, {3, 0, "Ablauf"}, {4, 3, "Tief"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(help.chapters[i + 1].number, cases[i].number);
        EXPECT_EQ(help.chapters[i + 1].level, cases[i].level);
        EXPECT_EQ(help.chapters[i + 1].group, cases[i].group);
    }
    EXPECT_EQ(help.GetChapter(3).text, "text");
    EXPECT_EQ(help.GetChapter(77).title, "0");
    showHelpIndex(form, help);
    EXPECT_EQ(form.ElementRecord(hilfedi, i_hi_inhalt).stringcount, 3); // a level-3 chapter has no line
    EXPECT_EQ(line(i_hi_inhalt, 1), "Regeln");
    EXPECT_EQ(line(i_hi_inhalt, 2), "   Ablauf");
    EXPECT_EQ(line(i_hi_inhalt, 3), "      Blinds");
    EXPECT_EQ(line(i_hi_text, 1), "^  Ablauf: Blinds"); // the first chapter with text
}

TEST_F(Help, ADamagedFileKeepsTheChaptersBeforeTheDamageAndAMissingOneWhatWasRead) {
    load("Intro#1#Eins#a#zwei#Zwei#b#3#Drei#c");
    EXPECT_EQ(help.chapters.size(), 2u);
    EXPECT_EQ(help.chapters[1].title, "Eins");
    EXPECT_EQ(errorLines(), 1);
    form.workdir = work().string();
    help.LoadTopic(form, "missing");
    form.workdir = folder.path().string();
    EXPECT_EQ(help.chapters.size(), 2u);
    EXPECT_EQ(errorLines(), 1); // reported once
}

TEST_F(Help, SearchCountsIgnoringCaseAndSortsStably) {
    load("I#1#Karten#Eine Karte, zwei KARTEN#2#Ohne#nichts#3#Blatt#karte#4#Mehr#karte karte karte");
    const std::vector<THelpIndex> hits = help.Find("karte");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].display, "Karten (3)"); // equal counts keep the chapters' order
    EXPECT_EQ(hits[1].display, "Mehr (3)");
    EXPECT_EQ(hits[2].display, "Blatt (1)");
    EXPECT_TRUE(help.Find("").empty());
    EXPECT_TRUE(help.Find("zebra").empty());
    const std::pair<const char*, int> counts[] = {{"ababa", 1}, {"abaXaba", 2}, {"abab", 1}};
    for (auto [text, n] : counts) EXPECT_EQ(countOccurrences("aba", text), n) << text;
}

TEST_F(Help, TheFilterFollowsTheChosenTerms) {
    cg.spielart = kPokerKind;
    struct TCase {
        bool german;
        std::string in, out;
    };
    const TCase cases[] = {
        {true, "Kreuz und Karo.", "\x98 und \x9b."},
        {true, "Herz, Pik ", "\x9a, \x99 "},
        {true, "@raise", "Raise"},
        {true, "@raise2n", plat::cp("Erhöhen").str()},
        {true, "@straight2", plat::cp("Straße").str()},
        {false, "@raisen", plat::cp("Erhöhen").str()},
        {false, "(Poker)", "(Four Of A Kind)"},
        {false, "Paar (Pair)", "Paar (Pair)"},
        {false, "@call2", "Call"},
    };
    for (const TCase& c : cases) {
        gs.deutsch = c.german;
        std::string out;
        filtertext(c.in, out);
        EXPECT_EQ(out, c.out) << c.in;
    }
    std::string text = "aXb";
    replaceWord("X", "XX", text); // would never end
    EXPECT_EQ(text, "aXb");
}

// Extras -> Hilfe -> a search with several hits turns to the hit page; a hit shows its chapter
// with the term marked; the index shows a heading's next chapter.
TEST_F(Help, TheDialogShowsTheShippedHelpAndItsSearch) {
    form.CallDialog(extrasdi);
    form.CreateClickEvent(extrasdi, i_ex_hilfe);
    ASSERT_EQ(form.active, hilfedi);
    ASSERT_TRUE(hc);
    EXPECT_GT(form.ElementRecord(hilfedi, i_hi_inhalt).stringcount, 5);
    EXPECT_EQ(form.ElementRecord(hilfedi, i_hi_seiten2).pageindex, 1);
    form.SetCaption(hilfedi, i_hi_suchbegriff, "karte");
    form.CreateClickEvent(hilfedi, i_hi_suchen);
    EXPECT_GT(form.ElementRecord(hilfedi, i_hi_treffer).stringcount, 1);
    EXPECT_EQ(form.ElementRecord(hilfedi, i_hi_seiten2).pageindex, 2);
    EXPECT_EQ(line(i_hi_text, 1).substr(0, 3), "^  ");
    bool marked = false;
    for (int n = 1; n <= form.ElementRecord(hilfedi, i_hi_text).stringcount; ++n)
        marked = marked || form.GetLine(hilfedi + 1000, i_hi_text, n).find("#####") != std::string::npos;
    EXPECT_TRUE(marked);

    form.CreateClickEvent(hilfedi, i_hi_neuesuche);
    EXPECT_EQ(form.ElementRecord(hilfedi, i_hi_seiten2).pageindex, 1);
    form.SetCaption(hilfedi, i_hi_suchbegriff, "zebra");
    form.CreateClickEvent(hilfedi, i_hi_suchen);
    EXPECT_EQ(form.ElementRecord(hilfedi, i_hi_treffer).stringcount, 0);
    EXPECT_EQ(line(i_hi_text, 1), "^  " + form.frag("f_keinethemen"));

    form.ElementRecord(hilfedi, i_hi_inhalt).SelIndex = 1; // the first heading
    form.CreateClickEvent(hilfedi, i_hi_inhalt);
    EXPECT_EQ(line(i_hi_text, 1), "^  Regeln: Ablauf einer Runde");
    form.CreateClickEvent(hilfedi, 2);
    EXPECT_EQ(form.active, extrasdi);
}

// The in-game help button of the top panel (kept hidden by the frame step) opens the help over
// the table's dialogs, and "Zurück" returns to them.
TEST_F(Help, TheInGameHelpButtonOpensTheHelpOverTheGame) {
    form.CallDialog(ingamedi);
    form.CreateClickEvent(firstpaneldi, i_fp_hilfe);
    ASSERT_EQ(form.active, hilfedi);
    ASSERT_TRUE(hc);
    EXPECT_GT(form.ElementRecord(hilfedi, i_hi_inhalt).stringcount, 5);
    EXPECT_EQ(form.ElementRecord(hilfedi, i_hi_seiten1).pageindex, 1);
    form.CreateClickEvent(hilfedi, 2);
    EXPECT_EQ(form.active, ingamedi);
}

// The search field shows its prompt ".." until it is pressed: a term typed after the press is
// searched as typed.
TEST_F(Help, ATermTypedIntoTheSearchFieldIsSearchedWithoutItsPrompt) {
    form.CallDialog(extrasdi);
    form.CreateClickEvent(extrasdi, i_ex_hilfe);
    ASSERT_EQ(form.active, hilfedi);
    EXPECT_EQ(form.GetCaption(hilfedi, i_hi_suchbegriff), kSearchPrompt);
    form.CreateMouseDownEvent(hilfedi, i_hi_suchbegriff);
    for (const char c : std::string("karte")) form.CreateKeyDownEvent(hilfedi, i_hi_suchbegriff, 0, c);
    EXPECT_EQ(form.GetCaption(hilfedi, i_hi_suchbegriff), "karte");
    form.CreateClickEvent(hilfedi, i_hi_suchen);
    EXPECT_GT(form.ElementRecord(hilfedi, i_hi_treffer).stringcount, 1);
}

// The painter underlines the characters after the glyph at each "#" of the second column, so
// each hit's marks begin one place before the word: the underline covers the word itself.
TEST_F(Help, TheMarksOfAHitLieSoThatTheUnderlineCoversTheWord) {
    load("I#!1#Kopf#x#2#Eins#eine Karte und noch eine KARTE\r#3#Zwei#karten\r");
    *hc = help;
    form.CallDialog(hilfedi);
    form.SetCaption(hilfedi, i_hi_suchbegriff, "karte");
    form.CreateClickEvent(hilfedi, i_hi_suchen);
    int words = 0;
    for (int n = 1; n <= form.ElementRecord(hilfedi, i_hi_text).stringcount; ++n) {
        std::string text = line(i_hi_text, n);
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
        const std::string mask = form.GetLine(hilfedi + 1000, i_hi_text, n);
        for (std::size_t at = text.find("KARTE"); at != std::string::npos; at = text.find("KARTE", at + 1), ++words)
            EXPECT_EQ(mask.substr(at - 1, 5), "#####") << n << ": " << text << " / " << mask;
    }
    EXPECT_EQ(words, 2) << "both words of the best hit are shown";
}

// A search with one hit shows it and stays on the search page; more hits turn to the hit list.
TEST_F(Help, OneHitStaysOnTheSearchPageAndMoreTurnToTheHits) {
    load("I#!1#Kopf#x#2#Eins#eine Karte#3#Zwei#zwei Karten, noch eine Karte");
    *hc = help;
    form.CallDialog(hilfedi);
    struct TCase {
        const char* term;
        int hits, page;
    };
    for (const TCase c : {TCase{"zwei", 1, 1}, TCase{"karte", 2, 2}}) {
        SCOPED_TRACE(c.term);
        form.SetPageIndex(hilfedi, i_hi_seiten2, 1);
        form.SetCaption(hilfedi, i_hi_suchbegriff, c.term);
        form.CreateClickEvent(hilfedi, i_hi_suchen);
        EXPECT_EQ(form.ElementRecord(hilfedi, i_hi_treffer).stringcount, c.hits);
        EXPECT_EQ(form.ElementRecord(hilfedi, i_hi_seiten2).pageindex, c.page);
        EXPECT_EQ(line(i_hi_text, 1), "^  Kopf: Zwei") << "the best hit shown";
    }
}

// Every table reload reads the in-game help again: the shown help panel takes the chapter of
// the current decision from the new text, and the seats' labels pass the filter again.
TEST_F(Help, TheTableReloadReadsTheInGameHelpAgainAndFiltersTheSeatLabels) {
    const std::string file = (folder.path() / "data" / "help" / "pokeri_deutsch.txt").string();
    ASSERT_TRUE(plat::writeFileSafely(file, "I#98#Setzen#alt#1#Karten#a"));
    ihc->LoadTopic(form, "pokeri");
    ASSERT_TRUE(plat::writeFileSafely(file, "I#98#Setzen#Erst denken, dann @raise2.#1#Karten#a"));
    gs.hilfekapitel = 98;
    form.VsbDialog(helppaneldi, 1);
    form.SetCreateIn(ipanel.dialog);
    ipanel.statusLabels[1] = form.CreateObject(ekText, 20, 20, "Herz, Pik ");
    seatCount = 1;
    loadenv(form, false, true);
    EXPECT_EQ(form.GetCaption(helppaneldi, i_hp_text), "Erst denken, dann Raise.");
    const std::string glyphs{'\x9a', ',', ' ', '\x99', ' '};
    EXPECT_EQ(form.GetCaption(ipanel.dialog, ipanel.statusLabels[1]), glyphs);
}

} // namespace
