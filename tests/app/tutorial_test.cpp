// The tutorial: its script's fields, the steps on the built tutorial panel (texts, placeholders,
// the skipped box, scripted decisions, stacked decks, the board fix of step 183, the phase
// codes), and the real game running the shipped script headless through the framework's
// clicks: lesson I to its end, "Zurück", lessons III and IV from the shipped snapshots, and a
// damaged script or snapshot.
#include "frame_shot.h"
#include "game_folder.h"
#include "game_form.h"

#include "app/extras_dialogs.h"
#include "app/game_dialogs.h"
#include "app/menu_dialogs.h"
#include "app/text_filter.h"
#include "app/tutorial.h"
#include "app/tutorial_script.h"
#include "engine/cards/piles.h"
#include "engine/rules/poker_table.h"
#include "engine/services/app_services.h"
#include "engine/services/chip_services.h"
#include "engine/texts/dialog_ids.h"
#include "platform/files.h"
#include "platform/ticks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A fresh engine, and no tutorial left behind.
struct FreshTutorial : FreshEngine {
    ~FreshTutorial() {
        tutsteps.clear();
        tutCurrent = tutSkip = 0;
    }
};

// ---- The script -------------------------------------------------------------------------------

TEST(TutorialScript, CodeFieldsGiveKindAndParameters) {
    struct Case {
        const char* field;
        bool read;
        int kind, param1, param2;
    } cases[] = {
        {"213", true, 2, 1, 3},   {"2", true, 2, 255, 255},  {"\r\n7", true, 7, 255, 255}, {"abc", false, 0, 0, 0},
        {"\r\n", false, 0, 0, 0}, {"70", true, 7, 255, 255}, {"2a3", true, 2, 255, 3},     {"59999", true, 5, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        tTutAbschnitt step;
        ASSERT_EQ(parseTutCode(c.field, step), c.read);
        if (!c.read) continue;
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.param1, c.param1);
        EXPECT_EQ(step.param2, c.param2);
    }
}

TEST(TutorialScript, StepsArePairsOfFieldsAndDamageKeepsTheStepsBefore) {
    const TTutScript whole = parseTutScript("81#Sie#\r\n2#Ein Text\r\nmit Umbruch#\r\n6#");
    ASSERT_EQ(whole.steps.size(), 3u);
    EXPECT_EQ(whole.damage, "");
    EXPECT_EQ(whole.steps[0].kind, 8);
    EXPECT_EQ(whole.steps[0].param1, 1);
    EXPECT_EQ(whole.steps[1].text, "Ein Text\r\nmit Umbruch");
    EXPECT_EQ(whole.steps[2].kind, 6);

    // A line break after the last "#" is a code field without a digit.
    const TTutScript trailing = parseTutScript("2#Text#\r\n6##\r\n");
    EXPECT_EQ(trailing.steps.size(), 2u);
    EXPECT_EQ(trailing.damage, "step 2 has no kind");

    std::string full, over;
    for (int i = 0; i < kTutMaxSteps; ++i) full += "6##";
    EXPECT_EQ(parseTutScript(full).steps.size(), 241u);
    EXPECT_EQ(parseTutScript(full).damage, "");
    const TTutScript longer = parseTutScript(full + "2#one too many#");
    EXPECT_EQ(longer.steps.size(), 241u);
    EXPECT_EQ(longer.damage, "more than 241 steps");
}

TEST(TutorialScript, CardCodesAreSuitAndRankAndStopAtACodeOfNoCard) {
    bool damaged = true;
    auto cards = parseTutCards("10820913", damaged);
    EXPECT_FALSE(damaged);
    ASSERT_EQ(cards.size(), 2u) << "a shorter rest is ignored";
    EXPECT_EQ(cards[0], (TCardTyp{rkAce, suClubs}));
    EXPECT_EQ(cards[1], (TCardTyp{rkTwo, suSpades}));
    for (const char* bad : {"108514", "1081x2", "108014", "100"}) {
        SCOPED_TRACE(bad);
        cards = parseTutCards(bad, damaged);
        EXPECT_TRUE(damaged);
        EXPECT_LE(cards.size(), 1u);
    }
}

// ---- Steps on the built panel ---------------------------------------------------------------

class TutorialSteps : public ::testing::Test {
protected:
    GameFolder folder;
    FreshTutorial engine;
    Tglapp form;
    void SetUp() override {
        form.SetLanguage("deutsch", 1);
        form.LocalizeFrags();
        createGameDialogs(form);
    }
    // The steps given become the script, with the current one at `current`.
    void script(std::vector<tTutAbschnitt> steps, int current) {
        tutsteps = std::move(steps);
        tutCurrent = current;
    }
    const TTLMElement& textLabel() { return form.ElementRecord(tutorialpaneldi, i_tu_text); }
    bool panelShown() { return form.DialogRecord(tutorialpaneldi).visible != 0; }
};

// Every button a text step of the shipped lessons names in quotes is one the player can find:
// the caption of an element of the game's dialogs, in either language's script ("Neues Spiel",
// "Continue" and "Back" named no button).
TEST_F(TutorialSteps, EveryButtonATextNamesIsOnTheScreens) {
    // A caption as drawn: without its leading "!" or arrow glyph and its blanks.
    const auto drawn = [](std::string caption) {
        const std::size_t first = caption.find_first_not_of(std::string("! \x89", 3));
        const std::size_t last = caption.find_last_not_of(' ');
        return first == std::string::npos ? std::string() : caption.substr(first, last - first + 1);
    };
    std::vector<std::string> captions;
    for (int d = 1; d <= form.diags.count; ++d)
        for (int e = 1; e <= form.DialogRecord(d).count; ++e) captions.push_back(drawn(form.GetCaption(d, e)));
    for (const char* language : {"deutsch", "english"}) {
        const auto script = plat::readFile(std::string(KESTROVA_GAME_DATA) + "/help/tutorial_" + language + ".txt");
        ASSERT_TRUE(script.has_value()) << language;
        int named = 0;
        for (const tTutAbschnitt& step : parseTutScript(*script).steps) {
            if (step.kind != 2) continue;
            for (std::size_t open = step.text.find('"'); open != std::string::npos;) {
                const std::size_t close = step.text.find('"', open + 1);
                ASSERT_NE(close, std::string::npos) << step.text;
                const std::string name = step.text.substr(open + 1, close - open - 1);
                EXPECT_NE(std::find(captions.begin(), captions.end(), name), captions.end())
                    << name << " in: " << step.text;
                ++named;
                open = step.text.find('"', close + 1);
            }
        }
        EXPECT_GT(named, 0) << "the lessons name their buttons";
    }
}

// The panel's two buttons stand side by side inside it without touching: a plain button is at
// least 140 units wide.
TEST_F(TutorialSteps, ThePanelsButtonsStandApartInsideIt) {
    const TTLMDialog& panel = form.DialogRecord(tutorialpaneldi);
    const TTLMElement &back = form.ElementRecord(tutorialpaneldi, i_tu_zurueck),
                      &next = form.ElementRecord(tutorialpaneldi, i_tu_weiter);
    EXPECT_LT(back.x + back.width, next.x) << "Zurück ends before Weiter starts";
    EXPECT_GE(back.x, 0);
    EXPECT_LE(next.x + next.width, panel.width);
}

TEST_F(TutorialSteps, ATextStepFillsThePanelLongTextsStartHigherAndASkippedBoxStaysHidden) {
    for (const int length : {240, 241}) {
        SCOPED_TRACE(length);
        form.InvsbDialog(tutorialpaneldi);
        script({{2, 1, 3, std::string(static_cast<std::size_t>(length), 'x')}}, 0);
        tutExecStep(form);
        EXPECT_EQ(textLabel().y, length > 240 ? -4 : 6);
        EXPECT_EQ(form.GetCaption(tutorialpaneldi, i_tu_text).size(), static_cast<std::size_t>(length));
        EXPECT_TRUE(panelShown());
        EXPECT_EQ(gs.tutmark1, 1);
        EXPECT_EQ(gs.tutmark2, 3);
        EXPECT_EQ(form.ElementRecord(tutorialpaneldi, i_tu_weiter).visible, 0) << "the buttons wait for the step";
    }
    form.InvsbDialog(tutorialpaneldi);
    tutSkip = 1;
    script({{2, kTutNoParam, kTutNoParam, "Nicht gezeigt"}}, 0);
    tutExecStep(form);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(form.GetCaption(tutorialpaneldi, i_tu_text), "Nicht gezeigt");
    EXPECT_EQ(tutSkip, 0);
    EXPECT_EQ(gs.tutmark1, 255);
    tutExecStep(form);
    EXPECT_TRUE(panelShown()) << "only one box was skipped";
}

TEST_F(TutorialSteps, PlaceholdersTakeSeatNamesAndPronounsAndAnEmptyNameLeavesThem) {
    gs.spielername[2] = "Anna";
    gs.weiblich[2] = 1;
    gs.spielername[3] = "Max";
    struct Case {
        const char* text;
        int seat;
        const char* filled;
    } cases[] = {
        {"%2 und %3", 0, "Anna und Max"},
        {"%a passt, %b ist raus.", 2, "Anna passt, sie ist raus."},
        {"%a gibt %c und %d Chips.", 2, "Anna gibt ihr und ihr Chips."},
        {"%a: %b, %c, %d", 3, "Max: er, ihm, sein"},
        {"%5 bleibt", 0, "%5 bleibt"},
        {"%a bleibt", 0, "%a bleibt"},
        {"100%", 2, "100%"},
        {"%x %%2", 2, "%x %Anna"},
    };
    for (const Case& c : cases) EXPECT_EQ(tutFillText(form, c.text, c.seat), c.filled) << c.text;
}

TEST_F(TutorialSteps, ScriptedDecisionsPressTheirButtonsWithTheirAmounts) {
    gs.knopfcode[1] = paFold;
    gs.knopfcode[2] = paCall;
    gs.knopfcode[3] = paRaise;
    gs.knopfcode[4] = paAllIn;
    struct Case {
        const char* text;
        int code, amount;
    } cases[] = {{"1", paFold, 0},   {"2", paCall, 0},   {"3", paRaise, 10},
                 {"4", paRaise, 20}, {"5", paRaise, 60}, {"6", paAllIn, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        gs.wartet = 2;
        gs.res_ii = gs.res_i = -1;
        script({{5, kTutNoParam, kTutNoParam, c.text}}, 0);
        tutExecStep(form);
        EXPECT_EQ(gs.wartet, 0);
        EXPECT_EQ(gs.res_ii, c.code);
        EXPECT_EQ(gs.res_i, c.amount);
        EXPECT_EQ(gs.restyp, 2);
    }
    gs.wartet = 2;
    script({{5, kTutNoParam, kTutNoParam, "7"}}, 0);
    tutExecStep(form);
    EXPECT_EQ(gs.wartet, 2) << "no button has that number";
}

TEST_F(TutorialSteps, StackedCardsGoOnTopFirstCardUppermostAndSetCardsFillASeat) {
    TSpieler& pile = spi[13];
    pile.anz = 5;
    for (int s = 1; s <= 5; ++s) pile.slots[s].card = {rkSeven, suHearts, 0};
    tutStackDeck(form, 13, "108209");
    EXPECT_EQ(pile.anz, 5);
    EXPECT_EQ(pile.slots[5].card.card(), (TCardTyp{rkAce, suClubs}));
    EXPECT_EQ(pile.slots[4].card.card(), (TCardTyp{rkTwo, suSpades}));
    EXPECT_EQ(pile.slots[3].card.card(), (TCardTyp{rkSeven, suHearts}));
    EXPECT_EQ(pile.order.anz, 5) << "the order is taken";
    EXPECT_EQ(pile.order.entries[5].rank, rkAce);

    tutSetPile(form, 3, "306407");
    EXPECT_EQ(spi[3].anz, 2);
    EXPECT_EQ(spi[3].slots[1].card.card(), (TCardTyp{rkKing, suHearts}));
    EXPECT_EQ(spi[3].slots[2].card.card(), (TCardTyp{rkTen, suDiamonds}));
    tutSetPile(form, 3, "");
    EXPECT_EQ(spi[3].anz, 0);
}

TEST_F(TutorialSteps, StepOneEightyThreeTurnsOnlyAJackOfClubsThirdOnTheBoardIntoDiamonds) {
    struct Case {
        int step;
        TCardTyp third, after;
    } cases[] = {{183, {rkJack, suClubs}, {rkJack, suDiamonds}},
                 {183, {rkJack, suHearts}, {rkJack, suHearts}},
                 {183, {rkQueen, suClubs}, {rkQueen, suClubs}},
                 {182, {rkJack, suClubs}, {rkJack, suClubs}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        std::vector<tTutAbschnitt> steps(200, tTutAbschnitt{8, 3, kTutNoParam, "Hier"});
        script(steps, c.step);
        tutSetPile(form, spiTisch, "305207" + std::to_string(c.third.suit) + "0" + std::to_string(c.third.rank));
        tutExecStep(form);
        EXPECT_EQ(spi[spiTisch].slots[3].card.card(), c.after);
        EXPECT_EQ(spi[spiTisch].order.entries[3].card(), c.after);
        EXPECT_EQ(gs.tutmarker[3].str(), "Hier") << "the step itself runs";
    }
}

// A lesson game that cannot be loaded (a name that is no safe save name, or no such game) is
// logged and leaves the step.
TEST_F(TutorialSteps, ALessonGameThatCannotBeLoadedIsLoggedAndLeavesTheStep) {
    for (const char* name : {"..\\..\\save\\test", "../../save/test", "tl1"}) {
        SCOPED_TRACE(name);
        fs::remove("errors.txt");
        script({{9, 1, kTutNoParam, name}, {2, kTutNoParam, kTutNoParam, "danach"}}, 0);
        tutExecStep(form);
        EXPECT_EQ(tutCurrent, 0);
        EXPECT_NE(plat::readFile("errors.txt").value_or("").find("cannot be loaded"), std::string::npos);
    }
}

TEST(TutorialPhase, CodesArePhasePartPlusStep) {
    FreshTutorial engine;
    struct Case {
        int phase, schritt, code;
    } cases[] = {{0, 0, 0},     {0, 5, 5},    {1, -1, 999}, {1, 6, 1006}, {2, 3, 2003}, {4, 1, 3001},
                 {4, 99, 3099}, {5, 0, 4000}, {6, 2, 5002}, {9, 1, 8001}, // another phase counts the step twice:
                 {3, 4, 8},     {10, 5, 10},  {3, 0, 0}};                 // its own number is its phase part
    for (const Case& c : cases) {
        gs.phase = static_cast<std::uint8_t>(c.phase);
        gs.schritt = c.schritt;
        EXPECT_EQ(tutPhaseCode(), c.code) << c.phase << "/" << c.schritt;
    }
}

// ---- The real game running the shipped script -------------------------------------------------

constexpr std::uint32_t kLessonFrameMs = 1000;

// The shipped script, and with `snapshots` the shipped snapshots, in the test's help folder.
void linkTutorial(const fs::path& folder, bool snapshots) {
    const fs::path shipped = fs::path(KESTROVA_GAME_DATA) / "help";
    for (const auto& entry : fs::directory_iterator(shipped)) {
        const std::string name = entry.path().filename().string();
        const bool script = name.rfind("tutorial_", 0) == 0;
        const bool snapshot = name.rfind("tut", 0) == 0 && !script;
        if (script || (snapshots && snapshot)) fs::create_symlink(entry.path(), folder / "data" / "help" / name);
    }
}

// The real game on a manual clock: `inFrame` runs in every main frame once the start menu is up.
class TutorialRun : public ::testing::Test {
protected:
    GameFolder folder;
    FreshTutorial engine;
    Tglapp form;
    std::vector<std::string> boxes;
    void SetUp() override {
        plat::useManualClock(1000);
        form.boxanswer = [this](int, int, const std::string& title, const std::string& text) {
            boxes.push_back(title + "|" + text);
            return 1;
        };
    }
    void TearDown() override { plat::useRealClock(); }
    void play(const std::function<bool()>& inFrame, int frameLimit = 3000) {
        TGameRun run;
        run.frameLimit = frameLimit;
        run.inFrame = [&] {
            plat::advanceManualClock(kLessonFrameMs);
            return inFrame();
        };
        runGameForm(form, run);
        ASSERT_LT(run.frames, frameLimit) << "the tutorial stopped at step " << tutCurrent;
    }
    bool offersWeiter() {
        return form.DialogRecord(tutorialpaneldi).visible && form.ElementRecord(tutorialpaneldi, i_tu_weiter).visible;
    }
    std::string panelText() { return form.GetCaption(tutorialpaneldi, i_tu_text); }
    // The text a step shows, as the panel shows it.
    std::string shownText(int step) {
        std::string text;
        filtertext(tutFillText(form, tutsteps[static_cast<std::size_t>(step)].text,
                               tutsteps[static_cast<std::size_t>(step)].param1),
                   text);
        return text;
    }
    // The lesson menu opened from the start menu through the extras, and a lesson chosen.
    void chooseLesson(int lesson) {
        form.CreateClickEvent(startmenuedi, i_sm_extras);
        form.CreateClickEvent(extrasdi, i_ex_tutorial);
        ASSERT_TRUE(form.DialogRecord(tutorialdi).visible);
        form.CreateClickEvent(tutorialdi, lesson);
    }
    std::string errors() { return plat::readFile("errors.txt").value_or(""); }
};

TEST_F(TutorialRun, LessonOnePlaysItsHandToTheEndByWeiterAlone) {
    TablePixelsOff pixelsOff;
    linkTutorial(folder.path(), false);
    bool chosen = false;
    std::vector<int> shownSteps;
    std::vector<std::string> mismatched;
    play([&] {
        if (!chosen) {
            chooseLesson(i_tm_lektion1);
            chosen = true;
            return true;
        }
        if (tutCurrent >= 79 || spielstatus == 0) return false;
        if (offersWeiter()) {
            const int text = tutCurrent - 1;
            shownSteps.push_back(tutCurrent);
            if (text >= 0 && tutsteps[static_cast<std::size_t>(text)].kind == 2 && panelText() != shownText(text))
                mismatched.push_back(std::to_string(text) + ": " + panelText());
            form.CreateClickEvent(tutorialpaneldi, i_tu_weiter);
        }
        return true;
    });
    EXPECT_GE(tutCurrent, 79);
    EXPECT_EQ(spielstatus, 1);
    EXPECT_GT(shownSteps.size(), 30u);
    EXPECT_TRUE(mismatched.empty()) << mismatched.front();
    // The hand went as the texts tell: seat 4's full house of nines took the pot of 134.
    EXPECT_EQ(spi[4].slots[1].card.rank, rkNine);
    EXPECT_EQ(spi[4].slots[2].card.rank, rkNine);
    ASSERT_EQ(spi[spiTisch].anz, 5);
    const TCardTyp board[] = {
        {rkKing, suSpades}, {rkNine, suDiamonds}, {rkFour, suHearts}, {rkTwo, suClubs}, {rkKing, suDiamonds}};
    for (int s = 1; s <= 5; ++s) EXPECT_EQ(spi[spiTisch].slots[s].card.card(), board[s - 1]) << s;
    const int cash[] = {0, 0, 100, 36, 170, 98, 96};
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(chipServices.placeChipValue(s), cash[s]) << "seat " << s;
    // The message closing lesson II was shown with the tutorial's title.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].substr(0, 11), "Tutorial  |");
    EXPECT_TRUE(fs::exists("data/help/tut2.pok")) << "a snapshot of each step moved on from";
    EXPECT_EQ(errors(), "");
}

// "Zurück" at the first text has nothing before it; at the second it shows the first again,
// past the wait for "Weiter", with the table of that step's snapshot.
TEST_F(TutorialRun, ZurueckGoesBackPastTheWaitToTheTextBeforeButNotBeforeTheFirst) {
    TablePixelsOff pixelsOff;
    linkTutorial(folder.path(), false);
    int phase = 0;
    std::string first, second;
    play([&] {
        switch (phase) {
        case 0:
            chooseLesson(i_tm_lektion1);
            ++phase;
            return true;
        case 1: // the first text
            if (!offersWeiter()) return true;
            first = panelText();
            EXPECT_EQ(tutsteps[static_cast<std::size_t>(tutCurrent)].kind, 6);
            form.CreateClickEvent(tutorialpaneldi, i_tu_zurueck);
            EXPECT_EQ(tutCurrent, 3) << "nothing before the first text";
            EXPECT_EQ(panelText(), first);
            form.CreateClickEvent(tutorialpaneldi, i_tu_weiter);
            ++phase;
            return true;
        case 2: // the second text
            if (!offersWeiter()) return true;
            second = panelText();
            EXPECT_NE(second, first);
            form.CreateClickEvent(tutorialpaneldi, i_tu_zurueck);
            EXPECT_EQ(panelText(), first);
            EXPECT_EQ(tutCurrent, 2) << "the first text runs again";
            ++phase;
            return true;
        default: // and it waits for "Weiter" again
            if (!offersWeiter()) return true;
            EXPECT_EQ(tutCurrent, 3);
            EXPECT_EQ(panelText(), first);
            return false;
        }
    });
    EXPECT_EQ(phase, 3);
    EXPECT_EQ(errors(), "");
}

// Lessons III and IV begin from the shipped snapshots: the table as lesson II left it, and the
// lesson's first text waiting for "Weiter".
TEST_F(TutorialRun, LessonsThreeAndFourStartFromTheShippedSnapshots) {
    TablePixelsOff pixelsOff;
    linkTutorial(folder.path(), true);
    for (const auto& [lesson, firstText] : {std::pair{&i_tm_lektion3, 79}, std::pair{&i_tm_lektion4, 162}}) {
        SCOPED_TRACE(firstText);
        resetEngine();
        Tglapp lessonForm;
        int frames = 0;
        std::string shown;
        TGameRun run;
        run.frameLimit = 200;
        run.inFrame = [&] {
            plat::advanceManualClock(kLessonFrameMs);
            if (frames++ == 0) {
                lessonForm.CreateClickEvent(startmenuedi, i_sm_extras);
                lessonForm.CreateClickEvent(extrasdi, i_ex_tutorial);
                lessonForm.CreateClickEvent(tutorialdi, *lesson);
                return true;
            }
            if (!(lessonForm.DialogRecord(tutorialpaneldi).visible &&
                  lessonForm.ElementRecord(tutorialpaneldi, i_tu_weiter).visible))
                return true;
            shown = lessonForm.GetCaption(tutorialpaneldi, i_tu_text);
            return false;
        };
        runGameForm(lessonForm, run);
        ASSERT_LT(run.frames, run.frameLimit);
        EXPECT_EQ(tutCurrent, firstText + 1);
        std::string expected;
        filtertext(tutsteps[static_cast<std::size_t>(firstText)].text, expected);
        EXPECT_EQ(shown, expected);
        if (firstText == 79) EXPECT_EQ(chipServices.placeChipValue(4), 170) << "lesson II's hand is over";
        EXPECT_EQ(errors().find("tut"), std::string::npos) << errors();
    }
}

// A script damaged after its third step runs those three and then ends the tutorial; the
// damage is logged.
TEST_F(TutorialRun, ADamagedScriptIsLoggedAndRunAsFarAsItGoes) {
    TablePixelsOff pixelsOff;
    ASSERT_TRUE(plat::writeFileSafely("data/help/tutorial_deutsch.txt",
                                      "81#Sie#\r\n2#Der einzige Text#\r\n6#\r\n#kaputt#2#nie#"));
    bool chosen = false, shown = false, backAtStartMenu = false;
    play([&] {
        if (!chosen) {
            chooseLesson(i_tm_lektion1);
            chosen = true;
            return true;
        }
        if (spielstatus == 0) {
            backAtStartMenu = form.DialogRecord(startmenuedi).visible;
            return false;
        }
        if (offersWeiter()) {
            EXPECT_EQ(panelText(), "Der einzige Text");
            shown = true;
            form.CreateClickEvent(tutorialpaneldi, i_tu_weiter);
        }
        return true;
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(tutCount(), 3);
    EXPECT_EQ(spielstatus, 0) << "the tutorial ended after its last step";
    EXPECT_TRUE(backAtStartMenu);
    EXPECT_NE(errors().find("step 3 has no kind"), std::string::npos) << errors();
}

// A snapshot that cannot be read leaves "Zurück" where it was, logged; lesson III then begins
// at its own first text.
TEST_F(TutorialRun, ADamagedSnapshotIsLoggedAndTheStepStays) {
    TablePixelsOff pixelsOff;
    linkTutorial(folder.path(), false);
    ASSERT_TRUE(plat::writeFileSafely("data/help/tut78.pok", "kaputt"));
    int phase = 0;
    play([&] {
        if (phase == 0) {
            chooseLesson(i_tm_lektion3);
            ++phase;
            return true;
        }
        if (!offersWeiter()) return true;
        if (phase == 1) {
            EXPECT_EQ(tutCurrent, 80);
            EXPECT_EQ(panelText(), shownText(79));
            form.CreateClickEvent(tutorialpaneldi, i_tu_zurueck);
            EXPECT_EQ(tutCurrent, 80) << "the step stays";
            ++phase;
        }
        return false;
    });
    EXPECT_EQ(phase, 2);
    EXPECT_NE(errors().find("tut78: the tutorial's snapshot cannot be loaded"), std::string::npos) << errors();
}

// A picture of the table at every text step of the lessons, from lesson I to the end, by
// "Weiter" alone, to hold each text against what the table shows; written to the folder
// KESTROVA_SHOTS names (skipped without it) as tutorial_step_<step>.bmp.
TEST_F(TutorialRun, EveryTextStepIsPicturedWithItsTable) {
    if (!std::getenv("KESTROVA_SHOTS")) GTEST_SKIP() << "KESTROVA_SHOTS names no folder";
    linkTutorial(folder.path(), true);
    bool chosen = false;
    int offered = 0, pictured = -1;
    play(
        [&] {
            if (!chosen) {
                chooseLesson(i_tm_lektion1);
                chosen = true;
                return true;
            }
            if (spielstatus == 0) return false;
            if (!offersWeiter()) {
                offered = 0;
                return true;
            }
            if (++offered < 3) return true; // the panel and its buttons faded in
            int text = tutCurrent;          // the text on show: the last text step up to the current one
            while (text > 0 && tutsteps[static_cast<std::size_t>(text)].kind != 2) --text;
            if (text != pictured) {
                form.DialogPaint();
                writeShot(readFrame(), "tutorial_step_" + std::to_string(text));
                pictured = text;
            }
            form.CreateClickEvent(tutorialpaneldi, i_tu_weiter);
            offered = 0;
            return true;
        },
        6000);
    EXPECT_GT(pictured, 162) << "the lessons ended early";
}

// The tutorial panel over the table at 4:3 and at 16:9, with the first text and its buttons:
// the text's rows are drawn in the panel, above its buttons. Written as pictures when
// KESTROVA_SHOTS names a folder.
TEST_F(TutorialRun, ThePanelShowsItsTextAboveItsButtonsAtBothAspects) {
    linkTutorial(folder.path(), false);
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "16:9" : "4:3");
        resetEngine();
        Tglapp shotForm;
        openWindowAt(shotForm, wide);
        int frames = 0, offered = 0;
        plat::Picture frame(1, 1, 3, plat::RowOrder::BottomUp);
        TTLMDialog panel{};
        TGameRun run;
        run.frameLimit = 300;
        run.inFrame = [&] {
            plat::advanceManualClock(kLessonFrameMs);
            if (frames++ == 0) {
                shotForm.CreateClickEvent(startmenuedi, i_sm_extras);
                shotForm.CreateClickEvent(extrasdi, i_ex_tutorial);
                shotForm.CreateClickEvent(tutorialdi, i_tm_lektion1);
                return true;
            }
            const bool shown = shotForm.DialogRecord(tutorialpaneldi).visible &&
                               shotForm.ElementRecord(tutorialpaneldi, i_tu_weiter).visible;
            if (!shown || ++offered < 3) return true; // the buttons faded in
            shotForm.DialogPaint();
            frame = readFrame();
            panel = shotForm.DialogRecord(tutorialpaneldi);
            return false;
        };
        runGameForm(shotForm, run);
        ASSERT_GT(frame.width, 1);
        writeShot(frame, wide ? "tutorial_panel_169" : "tutorial_panel_43");
        EXPECT_EQ(frame.width * 9 == frame.height * 16, wide);
        // Light pixels of the text in the panel's rows above the buttons, by design units.
        const double sx = frame.width / 807.0, sy = frame.height / 607.0;
        int light = 0;
        for (int y = panel.y + 10; y < panel.y + 95; ++y)
            for (int x = panel.x + 20; x < panel.x + panel.width - 20; ++x) {
                const auto* p = frame.at(static_cast<int>(x * sx), static_cast<int>(y * sy));
                light += p[0] + p[1] + p[2] > 600;
            }
        EXPECT_GT(light, 500) << "the text is drawn in the panel";
    }
}

} // namespace
