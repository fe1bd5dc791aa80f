// The new user's whole path in one fresh data folder, every step a posted input message (or, with
// KESTROVA_E2E_POINTER=x11 under an X server, every click through the real pointer), each click
// pressed right after its move with no frame between: the first
// start with its graphics test; a single game played by mouse and by keys; the help searched; the
// highscores; the tutorial's first lesson part way, a text back by "Zurück" and the lesson left
// through the in-game menu; the developer code word, a test save during a game and its load through "Laden"; a
// setting changed; "Beenden" answered with "Ja". The second start shows the changed setting and
// the highscores, and neither start logged an error.
#include "program_run.h"
#include "script_steps.h"

#include "app/extras_dialogs.h"
#include "app/game_dialogs.h"
#include "app/hook_keys.h"
#include "app/menu_dialogs.h"
#include "engine/game_object.h"
#include "engine/texts/dialog_ids.h"
#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace e2e;

constexpr int kBack = 2;
constexpr int kVkSlash = 191;

// Plays on by mouse: check or call at the human's decisions, "Weiter" on the standings; a click
// once begun goes on at its own element.
struct TPlayOn {
    int d = 0, e = 0;
    void operator()(Tglapp& form) {
        if (pointer.phase == 0) {
            d = 0;
            if (isOpen(form, spielstanddi)) d = spielstanddi, e = kStandingsButton;
            if (humanDecides(form)) d = ingamedi, e = i_ig_pik;
        }
        if (d != 0) pointer(form, d, e);
    }
};
TPlayOn playOn;

// The in-game menu by Esc at the human's next decision, and "Spiel beenden" back to the start
// menu; a game that ended meanwhile (the human out) is left already.
std::vector<TStep> leaveGame() {
    auto menuAsked = std::make_shared<bool>(false);
    return {[menuAsked](Tglapp& form, int progress) {
        const bool over = spielstatus == 0 && isOpen(form, startmenuedi);
        if (over && pointer.phase == 0) {
            say(progress, "left the game");
            *menuAsked = false;
            return true;
        }
        if (pointer.phase > 0 || isOpen(form, spielmenuedi)) {
            pointer(form, spielmenuedi, i_gm_beenden);
        } else if (!*menuAsked && humanDecides(form)) {
            type(kVkEsc);
            *menuAsked = true;
        } else if (!*menuAsked) {
            playOn(form);
        }
        return false;
    }};
}

// One hand: the human's decisions alternately by mouse (check or call) and by keys (Tab to the
// same button, Enter), then "Weiter" on the standings.
TStep playHand() {
    struct State {
        int decisions = 0, byKeys = 0, tabs = 0;
        bool keyed = false;
    };
    auto state = std::make_shared<State>();
    return [state](Tglapp& form, int progress) {
        State& s = *state;
        if (isOpen(form, spielstanddi)) {
            if (!pointer(form, spielstanddi, kStandingsButton)) return false;
            const bool both = s.byKeys > 0 && s.decisions > s.byKeys;
            say(progress, both ? "hand played by mouse and by keys"
                               : "hand played, " + std::to_string(s.byKeys) + " of " + std::to_string(s.decisions) +
                                     " decisions by keys");
            return true;
        }
        const int button = i_ig_pik;
        if (pointer.phase > 0) {
            if (pointer(form, ingamedi, button)) ++s.decisions;
            return false;
        }
        if (!humanDecides(form) || !form.isEnabled(ingamedi, button)) return false;
        if (s.decisions % 2 == 0) {
            pointer(form, ingamedi, button);
            return false;
        }
        // By keys: Tab moves the focus until it is on the button, Enter presses it.
        if (form.kcDIndex == ingamedi && form.kcEIndex == button) {
            type(kVkEnter);
            ++s.decisions;
            ++s.byKeys;
            s.tabs = 0;
        } else if (++s.tabs < 40) {
            type(kVkTab);
        } else {
            pointer(form, ingamedi, button); // the focus never came: the mouse does it
            s.tabs = 0;
        }
        return false;
    };
}

// The first place of the list: its name and its result.
std::string firstHighscoreName(Tglapp& form) {
    return form.GetLine(bestenlistedi, i_bl_liste, 6 + 4) + " / " + form.GetLine(bestenlistedi, i_bl_liste, 6 + 6);
}

bool tutorialOffersWeiter(Tglapp& form) {
    return form.DialogRecord(tutorialpaneldi).visible && form.ElementRecord(tutorialpaneldi, i_tu_weiter).visible;
}
std::string tutorialText(Tglapp& form) { return form.GetCaption(tutorialpaneldi, i_tu_text); }

// Lesson I from the extras menu: "Weiter" at its first text, "Zurück" at the second, which shows
// the first again; then Esc and "Spiel beenden" back to the start menu.
std::vector<TStep> tutorialPartWay() {
    auto first = std::make_shared<std::string>();
    // A click on a button of the tutorial panel once it offers them and shows the text wanted.
    const auto panelClick = [first](const std::int32_t& button, bool atFirst) -> TStep {
        return [first, &button, atFirst](Tglapp& form, int) {
            if (pointer.phase == 0 && (!tutorialOffersWeiter(form) || (tutorialText(form) == *first) != atFirst))
                return false;
            return pointer(form, tutorialpaneldi, button);
        };
    };
    return {click(extrasdi, i_ex_tutorial),
            click(tutorialdi, i_tm_lektion1),
            waitFor(tutorialOffersWeiter,
                    [first](Tglapp& form) {
                        *first = tutorialText(form);
                        return "tutorial: first text" + std::string(first->empty() ? " empty" : "");
                    }),
            panelClick(i_tu_weiter, true),
            panelClick(i_tu_zurueck, false),
            waitFor([first](Tglapp& form) { return tutorialOffersWeiter(form) && tutorialText(form) == *first; },
                    [](Tglapp&) { return "tutorial: Zurueck shows the first text again"; }),
            [](Tglapp&, int) {
                type(kVkEsc);
                return true;
            },
            click(spielmenuedi, i_gm_beenden),
            waitFor([](Tglapp& form) { return spielstatus == 0 && isOpen(form, startmenuedi); },
                    [](Tglapp& form) {
                        return std::string("left the tutorial") +
                               (form.DialogRecord(tutorialpaneldi).visible ? ", its panel still shown" : "");
                    })};
}

int tableChoice(Tglapp& form) { return form.ElementRecord(einstellungendi, i_st_tisch).TopIndex; }

std::vector<TStep> firstStart() {
    std::vector<TStep> s;
    s.push_back([](Tglapp& form, int progress) {
        if (!isOpen(form, startmenuedi)) return false;
        form.boxanswer = {}; // boxes wait for their buttons to be clicked
        say(progress, "start menu");
        return true;
    });
    // A game by mouse and keys.
    append(s, startSingleGame());
    s.push_back(playHand());
    append(s, leaveGame());
    // The help, searched.
    s.push_back(click(startmenuedi, i_sm_extras));
    s.push_back(click(extrasdi, i_ex_hilfe));
    s.push_back(click(hilfedi, i_hi_suchbegriff));
    s.push_back([](Tglapp& form, int) { // the field's text removed: End, then Backspace for each character
        type(kVkEnd);
        for (std::size_t n = form.GetCaption(hilfedi, i_hi_suchbegriff).size(); n > 0; --n) type(kVkBackspace);
        return true;
    });
    s.push_back(typeKeys("KARTE"));
    s.push_back(click(hilfedi, i_hi_suchen));
    s.push_back(waitFor([](Tglapp& form) { return form.ElementRecord(hilfedi, i_hi_seiten2).pageindex == 2; },
                        [](Tglapp& form) {
                            bool marked = false;
                            for (int n = 1; n <= form.ElementRecord(hilfedi, i_hi_text).stringcount; ++n)
                                marked = marked ||
                                         form.GetLine(hilfedi + 1000, i_hi_text, n).find("#####") != std::string::npos;
                            const bool many = form.ElementRecord(hilfedi, i_hi_treffer).stringcount > 1;
                            return "help: " + form.GetCaption(hilfedi, i_hi_suchbegriff) + (many ? ", hits" : "") +
                                   (marked ? ", marked" : "");
                        }));
    s.push_back(clickLine(hilfedi, i_hi_treffer, 2));
    s.push_back(
        waitFor([](Tglapp& form) { return form.ElementRecord(hilfedi, i_hi_treffer).SelIndex == 2; },
                [](Tglapp& form) { return "second hit: " + form.GetLine(hilfedi, i_hi_text, 1).substr(0, 3); }));
    s.push_back(click(hilfedi, kBack));
    // The highscores of a new install.
    s.push_back(click(extrasdi, i_ex_bestenliste));
    s.push_back(waitFor([](Tglapp& form) { return isOpen(form, bestenlistedi); },
                        [](Tglapp& form) { return "highscores: " + firstHighscoreName(form); }));
    s.push_back(click(bestenlistedi, kBack));
    append(s, tutorialPartWay());
    // Developer mode by the code word; its reset of the highscores fills them with samples.
    s.push_back([](Tglapp& form, int) { return isOpen(form, startmenuedi); });
    s.push_back([](Tglapp&, int) { // the code word the shipped settings name
        for (const char c : developerCodeWord) type(static_cast<unsigned char>(c));
        return true;
    });
    s.push_back(waitFor([](Tglapp& form) { return form.beta; }, [](Tglapp&) { return "developer mode"; }));
    s.push_back(click(startmenuedi, i_sm_extras));
    s.push_back(click(extrasdi, i_ex_bestenliste));
    s.push_back(click(bestenlistedi, i_bl_loeschen));
    s.push_back(answerBox(true));
    s.push_back(answerBox(false)); // "cleared"
    s.push_back(waitFor([](Tglapp& form) { return isOpen(form, bestenlistedi); },
                        [](Tglapp& form) { return "highscores: " + firstHighscoreName(form); }));
    s.push_back(click(bestenlistedi, kBack));
    s.push_back(click(extrasdi, kBack));
    // A test save at the last seat's turn, then one at the human's decision: the second keeps
    // the first as "test".
    append(s, startSingleGame());
    s.push_back([](Tglapp& form, int) {
        playOn(form);
        if (pointer.phase > 0 || gs.akspi != seatCount || isOpen(form, spielstanddi)) return false;
        type(kVkSlash);
        return true;
    });
    s.push_back(answerBox(false));
    s.push_back([](Tglapp& form, int progress) {
        if (!humanDecides(form) || pointer.phase > 0) {
            playOn(form);
            return false;
        }
        type(kVkSlash);
        say(progress, "test save at hand " + std::to_string(gs.spielnr));
        return true;
    });
    s.push_back(answerBox(false));
    append(s, leaveGame());
    // "Laden": the test save.
    s.push_back(click(startmenuedi, i_sm_laden));
    s.push_back(waitFor([](Tglapp& form) { return isOpen(form, ladendi); },
                        [](Tglapp& form) {
                            std::string names;
                            for (int n = 1; n <= form.ElementRecord(ladendi, i_la_liste).stringcount; ++n)
                                names += " " + form.GetLine(ladendi, i_la_liste, n);
                            return "saved games:" + names;
                        }));
    s.push_back([](Tglapp& form, int) {
        int line = 1;
        while (line < form.ElementRecord(ladendi, i_la_liste).stringcount &&
               form.GetLine(ladendi, i_la_liste, line) != "test")
            ++line;
        return isOpen(form, ladendi) && pointer.line(form, ladendi, i_la_liste, line);
    });
    s.push_back(click(ladendi, i_la_ok));
    s.push_back(waitFor([](Tglapp&) { return spielstatus == 1; },
                        [](Tglapp&) { return "loaded hand " + std::to_string(gs.spielnr); }));
    append(s, leaveGame());
    // A setting changed: the next table set.
    s.push_back(click(startmenuedi, i_sm_optionen));
    s.push_back(click(optionendi, i_om_einstellungen));
    auto before = std::make_shared<int>(0);
    s.push_back([before](Tglapp& form, int) { // the table choice's right arrow
        if (pointer.phase == 0) *before = tableChoice(form);
        return isOpen(form, einstellungendi) && pointer(form, einstellungendi, i_st_tisch + 2);
    });
    s.push_back(waitFor([](Tglapp& form) { return isOpen(form, einstellungendi); },
                        [before](Tglapp& form) {
                            return "table set " + std::to_string(*before) + " -> " + std::to_string(tableChoice(form));
                        }));
    s.push_back(click(einstellungendi, kBack));
    s.push_back(click(optionendi, kBack));
    s.push_back([](Tglapp&, int progress) {
        say(progress, std::to_string(pointer.pressesOffTheHover) + " of " + std::to_string(pointer.presses) +
                          " presses off the hover");
        return true;
    });
    // "Beenden".
    s.push_back(click(startmenuedi, i_sm_beenden));
    return s;
}

std::vector<TStep> secondStart() {
    return {waitFor([](Tglapp& form) { return isOpen(form, startmenuedi); },
                    [](Tglapp& form) { return "table set " + std::to_string(tableChoice(form)); }),
            click(startmenuedi, i_sm_extras),
            click(extrasdi, i_ex_bestenliste),
            waitFor([](Tglapp& form) { return isOpen(form, bestenlistedi); },
                    [](Tglapp& form) { return "highscores: " + firstHighscoreName(form); }),
            click(bestenlistedi, kBack),
            click(extrasdi, kBack),
            [](Tglapp& form, int) {
                if (!isOpen(form, startmenuedi)) return false;
                type(kVkEsc);
                return true;
            }};
}

// The lines said, without the boxes of the hands' and games' results, which the cards decide.
std::vector<std::string> saidWithoutResults() {
    std::vector<std::string> lines;
    for (const std::string& line : said)
        if (!line.starts_with("box Der Pot") && !line.starts_with("box Ihr Ergebnis") &&
            !line.starts_with(plat::cp("box Glückwunsch").str()))
            lines.push_back(line.substr(0, line.size() - 1));
    return lines;
}

TEST(NewUserPath, TheWholePathOfANewUserAndTheSecondStart) {
    ::setenv("KESTROVA_SEED", "20261216", 1); // the same cards every run
    pointer.pressOnArrival = true;            // every click pressed right after its move
    GameCopy game;
    const fs::path errors = game.path / "errors.txt";
    Script first(firstStart());
    EXPECT_EQ(runProgram(
                  game.path, [&](Tglapp& form, int progress) { first(form, progress); }, echoProgress, {}, true),
              0);
    const std::vector<std::string> path = saidWithoutResults();
    ASSERT_EQ(path.size(), 24u) << ::testing::PrintToString(path);
    const std::string saved = "box Spiel gespeichert in " + game.path.string() + "\\save\\test.pok";
    const std::vector<std::string> expected = {
        "start menu",
        "game started",
        "hand played by mouse and by keys",
        "left the game",
        "help: karte, hits, marked",
        "second hit: ^  ",
        path[6], // the highscores of a new install
        "tutorial: first text",
        "tutorial: Zurueck shows the first text again",
        "left the tutorial",
        "developer mode",
        plat::cp("box Möchten Sie die Bestenliste wirklich löschen?").str(),
        plat::cp("box Die Bestenliste wurde gelöscht.").str(),
        path[13], // the sample highscores of developer mode
        "game started",
        saved,
        path[16], // the hand of the test save
        saved,
        "left the game",
        "saved games: autosave1 test",
        "loaded" + path[16].substr(std::string("test save at").size()),
        "left the game",
        path[22], // the table set before and after
        path[23], // the presses made right after their moves
    };
    EXPECT_EQ(path, expected);
    EXPECT_TRUE(path[6].starts_with("highscores: ") && path[13].starts_with("highscores: "));
    EXPECT_TRUE(path[16].starts_with("test save at hand "));
    const std::string changed = path[22].substr(path[22].find("-> ") + 3);
    EXPECT_NE(path[22].substr(0, path[22].find(" ->")), "table set " + changed) << "a new table set";
    // Most presses land on an element the pointer was not resting on: no hover helped them.
    const int offTheHover = std::atoi(path[23].c_str());
    const int presses = std::atoi(path[23].substr(path[23].find(" of ") + 4).c_str());
    EXPECT_GT(2 * offTheHover, presses) << path[23];

    Script second(secondStart());
    EXPECT_EQ(runProgram(
                  game.path, [&](Tglapp& form, int progress) { second(form, progress); }, echoProgress, {}, true),
              0);
    EXPECT_EQ(saidWithoutResults(), (std::vector<std::string>{"table set " + changed, path[13]}));
    EXPECT_FALSE(fs::exists(errors)) << plat::readFile(errors.string()).value_or("");
}

} // namespace
