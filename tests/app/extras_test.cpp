// The dialogs reached from the options and extras menus, clicked through the framework's click
// path on the built dialogs: the settings applied at once and on "Zurück", the highscore list
// and its reset after a question, the saved-game list and loading, the extras menu.
#include "single_game.h"

#include "app/extras_dialogs.h"
#include "app/game_dialogs.h"
#include "app/menu_dialogs.h"
#include "app/score_and_saves.h"
#include "engine/records/save_name.h"
#include "engine/services/app_services.h"
#include "engine/services/env_param.h"
#include "engine/texts/dialog_ids.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class Extras : public ::testing::Test {
protected:
    GameFolder folder;
    FreshEngine engine;
    TablePixelsOff pixelsOff;
    Tglapp form;
    void SetUp() override {
        form.SetLanguage("deutsch", 1);
        form.LocalizeFrags();
        createGameDialogs(form);
    }
    void click(int d, int e) { form.CreateClickEvent(d, e); }
    bool isOpen(int d) { return form.active == d && form.DialogRecord(d).visible; }
};

// "Einstellungen" shows the speed after folding where "Anzeigedauer" would be, never both;
// a change applies at once and "Zurück" applies the settings to the table.
TEST_F(Extras, SettingsApplyAtOnceAndZurueckReloadsTheTable) {
    std::vector<std::pair<bool, bool>> environments;
    appServices.loadenv = [&](bool force, bool keep) { environments.push_back({force, keep}); };
    backtexs[0] = 11;
    backtexs[1] = 12;
    form.CallDialog(optionendi);
    click(optionendi, i_om_einstellungen);
    ASSERT_TRUE(isOpen(einstellungendi));
    const int d = einstellungendi;
    for (int e = i_st_anzeige - 1; e <= i_st_anzeige + 3; ++e) EXPECT_EQ(form.ElementRecord(d, e).visible, 0) << e;
    for (int e = i_st_passen - 1; e <= i_st_passen + 3; ++e) EXPECT_EQ(form.ElementRecord(d, e).visible, 1) << e;

    form.SetTopIndex(d, i_st_karten, 1);
    click(d, i_st_karten + 2); // its right arrow: "Karten 2"
    EXPECT_EQ(envparam.cardDesign, 2);
    EXPECT_EQ(backtex, 12);
    EXPECT_EQ(envparam.cardFadeMode, 3);
    EXPECT_TRUE(environments.empty());

    click(d, 2);
    EXPECT_EQ(environments, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_TRUE(isOpen(optionendi));
}

// The list and the reset question on the running form, whose message boxes are answered here.
TEST(HighscoreList, ShowsTenPlacesByTheirEntriesAndResetsOnlyAfterYes) {
    GameFolder folder;
    const TablePixelsOff pixelsOff;
    FreshEngine engine;
    Tglapp form;
    std::vector<int> boxes;
    int answer = 7; // "Nein"
    form.boxanswer = [&](int id, int, const std::string&, const std::string&) {
        boxes.push_back(id);
        return answer;
    };
    auto cell = [&](int row, int column) { return form.GetLine(bestenlistedi, i_bl_liste, row * 6 + column); };
    TGameRun run;
    run.inFrame = [&] {
        cg.ResetHighscores();
        cg.hs[1][1][1].name = "Anna";
        cg.hs[1][1][1].text = "1. Platz von 6";
        cg.hs[1][1][1].score = 420;
        cg.hs[1][1][2].name = "Bert";
        cg.hs[1][1][2].score = 99;
        boxes.clear();
        form.CallDialog(extrasdi);
        form.CreateClickEvent(extrasdi, i_ex_bestenliste);
        EXPECT_EQ(form.active, bestenlistedi);
        EXPECT_EQ(form.ElementRecord(bestenlistedi, i_bl_liste).stringcount, 6 * 11 + 5);
        EXPECT_EQ(form.ElementRecord(bestenlistedi, i_bl_liste).columns, 6);
        EXPECT_EQ(cell(0, 2), form.frag("f_platz"));
        EXPECT_EQ(cell(1, 2), "1.");
        EXPECT_EQ(cell(1, 3), "420");
        EXPECT_EQ(cell(1, 4), "Anna");
        EXPECT_EQ(cell(1, 6), "1. Platz von 6");
        EXPECT_EQ(cell(2, 3), ""); // a name without a result shows no score
        EXPECT_EQ(cell(10, 2), "10.");
        EXPECT_EQ(cell(10, 3), ""); // a reset place: no points, the reset name
        EXPECT_EQ(cell(10, 4), form.frag("f_leer"));
        for (const int e : {i_bl_liste1, i_bl_liste2, i_bl_liste3})
            EXPECT_EQ(form.ElementRecord(bestenlistedi, e).visible, 0);

        form.CreateClickEvent(bestenlistedi, i_bl_loeschen);
        EXPECT_EQ(boxes, std::vector<int>{1});
        EXPECT_EQ(cell(1, 3), "420");
        EXPECT_EQ(cg.hs[1][1][1].score, 420);
        answer = 6; // "Ja"
        form.CreateClickEvent(bestenlistedi, i_bl_loeschen);
        EXPECT_EQ(cell(1, 3), "");
        EXPECT_EQ(cell(1, 4), form.frag("f_leer"));
        form.CreateClickEvent(bestenlistedi, 2);
        EXPECT_EQ(form.active, extrasdi);
        return false;
    };
    runGameForm(form, run);
}

TEST_F(Extras, TheLoadListShowsSavedGamesByNameSortedWithoutCompanionsOrUnsafeNames) {
    EXPECT_TRUE(savedGameNames(form.workdir).empty()); // no save folder
    const fs::path save = folder.path() / "save";
    fs::create_directories(save / "folder.pok");
    for (const char* name : {"zed.pok", "abc.pok", "abc._pok", "abc.scc", "Mid.POK", ".hidden.pok", "plain"})
        ASSERT_TRUE(plat::writeFileSafely((save / name).string(), "x"));
    EXPECT_EQ(savedGameNames(form.workdir), (std::vector<std::string>{"abc", "Mid", "zed"}));

    form.CallDialog(startmenuedi);
    click(startmenuedi, i_sm_laden);
    ASSERT_TRUE(isOpen(ladendi));
    EXPECT_EQ(form.ElementRecord(ladendi, i_la_liste).stringcount, 3);
    EXPECT_EQ(form.GetLine(ladendi, i_la_liste, 2), "Mid");
    click(ladendi, i_la_ok); // nothing chosen: nothing happens
    EXPECT_TRUE(isOpen(ladendi));
    form.ElementRecord(ladendi, i_la_liste).SelIndex = 1;
    click(ladendi, i_la_ok); // "abc" is no saved game: the load fails and nothing changes
    EXPECT_TRUE(isOpen(ladendi));
    EXPECT_EQ(spielstatus, 0);
    click(ladendi, 2);
    EXPECT_TRUE(isOpen(startmenuedi));
}

TEST_F(Extras, TheLoadListOffersOkOnlyWithASavedGame) {
    form.CallDialog(startmenuedi);
    click(startmenuedi, i_sm_laden);
    ASSERT_TRUE(isOpen(ladendi));
    EXPECT_FALSE(form.isEnabled(ladendi, i_la_ok)) << "no saved game";
    click(ladendi, 2);
    const fs::path save = folder.path() / "save";
    fs::create_directories(save);
    ASSERT_TRUE(plat::writeFileSafely((save / "abc.pok").string(), "x"));
    click(startmenuedi, i_sm_laden);
    ASSERT_TRUE(isOpen(ladendi));
    EXPECT_TRUE(form.isEnabled(ladendi, i_la_ok)) << "one saved game";
}

TEST_F(Extras, TheExtrasMenuOpensCreditsAndLessonsAndGoesBack) {
    form.CallDialog(startmenuedi);
    click(startmenuedi, i_sm_extras);
    ASSERT_TRUE(isOpen(extrasdi));
    form.ElementRecord(creditsdi, i_mw_liste).scrollpos = 500;
    click(extrasdi, i_ex_mitwirkende);
    EXPECT_TRUE(isOpen(creditsdi));
    EXPECT_FLOAT_EQ(form.ElementRecord(creditsdi, i_mw_liste).scrollpos, -183.0f);
    EXPECT_EQ(form.GetLine(creditsdi, i_mw_liste, 1), "!MITWIRKENDE");
    click(creditsdi, 2);
    EXPECT_TRUE(isOpen(extrasdi));
    click(extrasdi, i_ex_tutorial);
    EXPECT_TRUE(isOpen(tutorialdi));
    EXPECT_FALSE(form.DialogRecord(extrasdi).visible);
    click(tutorialdi, 2);
    EXPECT_FALSE(form.DialogRecord(tutorialdi).visible);
}

// A damaged saved game is refused whole and logged; the game that runs goes on as it was, and
// the other saved games load.
class LoadDialog : public SingleGameTest {
    TablePixelsOff pixelsOff;
};

TEST_F(LoadDialog, ADamagedSavedGameIsLoggedAndChangesNothing) {
    Tglapp form;
    inGame(form, 4, [&] {
        std::string good;
        EXPECT_TRUE(savedGamePath("good", good));
        EXPECT_EQ(cg.SaveGame(good, "good", 1), 0);
        const fs::path save = folder.path() / "save";
        for (const char* part : {".pok", "._pok", ".scc"})
            fs::copy_file(save / ("good" + std::string(part)), save / ("bad" + std::string(part)));
        fs::resize_file(save / "bad.pok", fs::file_size(save / "bad.pok") / 2);
        const int hand = gs.spielnr;
        gs.spielnr = hand + 5; // the running game moved on since the save

        showladen(form);
        EXPECT_EQ(form.GetLine(ladendi, i_la_liste, 1), "bad");
        form.ElementRecord(ladendi, i_la_liste).SelIndex = 1;
        form.CreateClickEvent(ladendi, i_la_ok);
        EXPECT_TRUE(form.DialogRecord(ladendi).visible);
        EXPECT_EQ(gs.spielnr, hand + 5);
        const std::string log = plat::readFile((folder.path() / "errors.txt").string()).value_or("");
        EXPECT_NE(log.find("save\\bad: damaged or incomplete, not loaded"), std::string::npos) << log;

        form.ElementRecord(ladendi, i_la_liste).SelIndex = 2;
        form.CreateClickEvent(ladendi, i_la_ok);
        EXPECT_FALSE(form.DialogRecord(ladendi).visible);
        EXPECT_EQ(gs.spielnr, hand);
    });
}

} // namespace
