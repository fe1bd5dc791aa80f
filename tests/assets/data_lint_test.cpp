// A lint of the shipped texts and pictures that the menus show: the help files read whole by
// our own reader (German and English alike, Windows-1252 with CR LF, headings with text below
// them, the in-game help holding every chapter the engine asks for), free of the text filter's
// traps; the tutorial's script read whole with its lessons where the lesson menu starts them,
// and the snapshots those starts go back to; the credits in their structure naming only the
// project; the credits' logos.
#include "app/extras_dialogs.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/help_viewer.h"
#include "app/text_filter.h"
#include "app/tutorial_script.h"
#include "engine/game_object.h"
#include "engine/records/saved_game_files.h"
#include "engine/services/null_services.h"
#include "engine/texts/dialog_ids.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/image_bmp.h"
#include "platform/image_jpeg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// A working folder reading the generated help; what the readers log and the form writes stays here.
class LintFolder {
public:
    LintFolder() {
        std::string pattern = (fs::temp_directory_path() / "kestrova-lint-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        // The help alone is linked: what the form writes at its end stays in this folder.
        fs::create_directories(path / "data");
        fs::create_directory_symlink(fs::path(KESTROVA_GAME_DATA) / "help", path / "data" / "help");
    }
    ~LintFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    bool logged() const { return fs::exists(path / "errors.txt"); }
    fs::path path;
};

const std::string kHelp = std::string(KESTROVA_GAME_DATA) + "/help/";

// The engine as a fresh program has it, the services doing nothing, before a form is made.
void freshEngine() {
    resetEngineGlobals();
    installNullServices();
    cg.spielart = kPokerKind;
}

struct Loaded {
    THelpContainer help;
    bool logged = false;
};

// The topic read as the game reads it, with the file's language name.
Loaded load(const std::string& topic, const std::string& language) {
    LintFolder folder;
    freshEngine();
    Tglapp form;
    form.workdir = folder.path.string();
    form.local = language;
    Loaded l;
    l.help.LoadTopic(form, topic);
    l.logged = folder.logged();
    return l;
}

TEST(HelpData, EveryHelpFileIsReadWholeInWindows1252WithCrLf) {
    for (const char* file : {"poker_deutsch", "pokeri_deutsch", "poker_english", "pokeri_english"}) {
        SCOPED_TRACE(file);
        const auto bytes = plat::readFile(kHelp + file + ".txt");
        ASSERT_TRUE(bytes);
        for (std::size_t i = 0; i < bytes->size(); ++i)
            if ((*bytes)[i] == '\n') ASSERT_TRUE(i > 0 && (*bytes)[i - 1] == '\r') << "a bare line feed at " << i;
        EXPECT_EQ(plat::fromUtf8(plat::toUtf8(*bytes)), *bytes) << "every byte a Windows-1252 character";
        EXPECT_EQ(std::count(bytes->begin(), bytes->end(), '#') % 3, 0) << "the intro and three fields per chapter";
    }
}

TEST(HelpData, ChaptersAreNumberedOnceAndEveryHeadingLeadsToText) {
    for (const char* topic : {"poker", "pokeri"}) {
        const Loaded german = load(topic, "deutsch"), english = load(topic, "english");
        SCOPED_TRACE(topic);
        EXPECT_FALSE(german.logged || english.logged) << "read without damage";
        const auto& chapters = german.help.chapters;
        ASSERT_GT(chapters.size(), 1u);
        EXPECT_LE(chapters.size(), THelpContainer::kMaxChapters + 1u);
        std::set<int> numbers;
        for (std::size_t i = 1; i < chapters.size(); ++i) {
            const THelpChapter& c = chapters[i];
            EXPECT_TRUE(numbers.insert(c.number).second) << "chapter " << c.number << " twice";
            EXPECT_LE(c.level, 2) << c.title << " would have no index line";
            EXPECT_FALSE(c.title.empty());
            if (c.level == 0) EXPECT_GT(c.text.size(), 10u) << c.title;
            if (c.level > 0) {
                ASSERT_LT(i + 1, chapters.size()) << c.title << " is the last chapter";
                EXPECT_LE(chapters[i + 1].level, c.level) << c.title;
            }
        }
        ASSERT_EQ(english.help.chapters.size(), chapters.size()) << "the English file has the same chapters";
        for (std::size_t i = 1; i < chapters.size(); ++i) {
            EXPECT_EQ(english.help.chapters[i].number, chapters[i].number);
            EXPECT_EQ(english.help.chapters[i].level, chapters[i].level);
        }
    }
    // The chapters the engine names as the situation's help (TCG.hilfekapitel).
    const Loaded inGame = load("pokeri", "deutsch");
    for (const int chapter : {0, 1, 98}) EXPECT_EQ(inGame.help.GetChapter(chapter).number, chapter) << chapter;
}

// The filter swallows an "n" after a word it replaces and matches inside words; the texts keep
// clear of both, name hands as "German (English)" so that English terms keep the form, and leave
// no placeholder unreplaced.
TEST(HelpData, TheTextsKeepClearOfTheFiltersTraps) {
    freshEngine();
    const std::string words[] = {
        "Kreuz",  "Pik",    "Herz",      "Karo", "@call",          "@fold",           "@raise",   "@bet",
        "@check", "@allin", "@straight", "Pair", "Four Of A Kind", "Three Of A Kind", "High Card"};
    const std::pair<std::string, std::string> hands[] = {{"Zwei Paare", "Two Pairs"},
                                                         {"Paar", "Pair"},
                                                         {"Poker", "Four Of A Kind"},
                                                         {"Drilling", "Three Of A Kind"},
                                                         {plat::cp("Höchste Karte").str(), "High Card"}};
    auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80); };
    for (const char* file : {"poker_deutsch", "pokeri_deutsch", "poker_english", "pokeri_english"}) {
        SCOPED_TRACE(file);
        const std::string raw = plat::readFile(kHelp + file + ".txt").value_or("");
        for (const std::string& w : words)
            for (std::size_t at = raw.find(w); at != std::string::npos; at = raw.find(w, at + 1)) {
                const std::size_t end = at + w.size();
                if (w[0] != '@') EXPECT_FALSE(at > 0 && isLetter(raw[at - 1])) << w << " inside a word at " << at;
                if (end < raw.size() && raw[end] == '2') continue;
                EXPECT_FALSE(end < raw.size() && raw[end] == 'n') << "the n after " << w << " at " << at;
            }
        for (const std::uint8_t german : {0, 1}) {
            gs.deutsch = german;
            std::string filtered;
            filtertext(raw, filtered);
            EXPECT_EQ(filtered.find('@'), std::string::npos) << "a placeholder left";
            if (german) continue;
            for (const auto& [de, en] : hands) {
                const std::string form = de + " (" + en + ")";
                auto count = [&](const std::string& text) {
                    int n = 0;
                    for (std::size_t at = text.find(form); at != std::string::npos; at = text.find(form, at + 1)) ++n;
                    return n;
                };
                EXPECT_EQ(count(filtered), count(raw)) << form << " with English terms";
            }
        }
    }
}

// The script: read whole in both languages with the same steps, no line break after its last
// field, lessons III and IV starting after a text or message step, whose snapshots are shipped
// whole and load.
TEST(TutorialData, TheScriptIsReadWholeAndItsLessonsFindTheirSnapshots) {
    const auto german = plat::readFile(kHelp + "tutorial_deutsch.txt");
    const auto english = plat::readFile(kHelp + "tutorial_english.txt");
    ASSERT_TRUE(german && english);
    const TTutScript de = parseTutScript(*german), en = parseTutScript(*english);
    EXPECT_EQ(de.damage, "");
    EXPECT_EQ(en.damage, "");
    EXPECT_EQ(german->back(), '#') << "nothing after the last field";
    ASSERT_LE(de.steps.size(), static_cast<std::size_t>(kTutMaxSteps));
    ASSERT_EQ(en.steps.size(), de.steps.size());
    for (std::size_t i = 0; i < de.steps.size(); ++i) {
        EXPECT_EQ(en.steps[i].kind, de.steps[i].kind) << "step " << i;
        EXPECT_EQ(en.steps[i].param1, de.steps[i].param1) << "step " << i;
        EXPECT_EQ(en.steps[i].param2, de.steps[i].param2) << "step " << i;
    }
    ASSERT_GT(de.steps.size(), 162u);
    for (const int lesson : {79, 162}) {
        // As "Zurück" walks back from the lesson's step (a decision step is passed over).
        int back = lesson - (de.steps[static_cast<std::size_t>(lesson)].kind == 6 ? 2 : 1);
        while (back > 0 && de.steps[static_cast<std::size_t>(back)].kind != 2 &&
               de.steps[static_cast<std::size_t>(back)].kind != 4)
            --back;
        SCOPED_TRACE("the lesson at " + std::to_string(lesson) + " goes back to step " + std::to_string(back));
        EXPECT_GT(back, 1) << "a text or message step before the lesson";
        const std::string snapshot = kHelp + "tut" + std::to_string(back);
        EXPECT_EQ(fs::file_size(snapshot + ".pok"), sizeof(TSpielstand));
        EXPECT_TRUE(fs::exists(snapshot + ".scc"));
        freshEngine();
        EXPECT_TRUE(cg.LoadGame(snapshot)) << "our own loader takes it";
        EXPECT_NE(gs.tutorial, 0);
    }
}

// The credits: the heading, the five sections each with its people and an empty line, one more,
// the closing block and the 31 empty lines the scrolling runs out on; every name is the project's.
TEST(CreditsData, TheCreditsKeepTheirStructureAndNameOnlyTheProject) {
    LintFolder folder;
    freshEngine();
    Tglapp form;
    form.workdir = folder.path.string();
    buildGameDialogs(form);
    std::vector<std::string> lines;
    for (int n = 1; n <= form.ElementRecord(creditsdi, i_mw_liste).stringcount; ++n) {
        const std::string line = form.GetLine(creditsdi, i_mw_liste, n);
        ASSERT_EQ(line.substr(0, 1), "!") << "line " << n << " would draw its first character";
        lines.push_back(line.substr(1));
    }
    ASSERT_GT(lines.size(), 40u);
    EXPECT_EQ(lines[0], "MITWIRKENDE");
    EXPECT_EQ(lines[1], "");
    std::size_t at = 2;
    for (const char* section : {"- PRODUKTION -", "- MUSIK -", "- GRAFIK -", "- PROGRAMMIERUNG -", "- BETATEST -"}) {
        ASSERT_LT(at, lines.size());
        EXPECT_EQ(lines[at++], section);
        int people = 0;
        for (; at < lines.size() && !lines[at].empty(); ++at, ++people) {
            const std::string& who = lines[at];
            EXPECT_TRUE(who.find("Kestrova") != std::string::npos || who.find("Projekt") != std::string::npos ||
                        who.ends_with(".example"))
                << who << " names someone else";
        }
        EXPECT_GE(people, 1) << section;
        ++at; // the section's empty line
    }
    ASSERT_LT(at + 4 + 31, lines.size() + 1);
    EXPECT_EQ(lines[at++], "");
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(lines[at++].empty()) << "the closing block";
    EXPECT_EQ(lines.size() - at, 31u);
    for (; at < lines.size(); ++at) EXPECT_EQ(lines[at], "");
}

// The logos at four times the size the dialog shows each one.
TEST(CreditsData, TheLogosAreReadableAtTheirShownProportions) {
    struct Logo {
        const char* file;
        int width, height;
    };
    for (const Logo logo : {Logo{"logo1.jpg", 72, 59}, Logo{"logo2.jpg", 66, 51}, Logo{"logo3.bmp", 72, 54}}) {
        SCOPED_TRACE(logo.file);
        const auto bytes = plat::readFile(std::string(KESTROVA_GAME_DATA) + "/bilder/" + logo.file);
        ASSERT_TRUE(bytes);
        std::string error;
        const auto picture = std::string(logo.file).ends_with(".bmp")
                                 ? plat::decodeBmp(*bytes, 3, plat::RowOrder::TopDown, error)
                                 : plat::decodeJpeg(*bytes, 3, plat::RowOrder::TopDown, error);
        ASSERT_TRUE(picture) << error;
        EXPECT_EQ(picture->width, logo.width * 4);
        EXPECT_EQ(picture->height, logo.height * 4);
    }
}

} // namespace
