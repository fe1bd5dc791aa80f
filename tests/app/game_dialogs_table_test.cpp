// The game dialogs as built: the ids 8 to 50 with their names, geometry and element counts, the
// element numbers the id globals keep, the final layout pass and the enabling of elements.
#include "game_folder.h"
#include "game_form.h"

#include "app/extras_dialogs.h"
#include "app/game_dialogs.h"
#include "app/menu_dialogs.h"
#include "app/menu_layout.h"
#include "app/trace_panel.h"
#include "engine/texts/dialog_ids.h"
#include "platform/cp1252.h"
#include "platform/rounding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs a test on freshly built dialogs. The Tglapp is a local of the test body, so it is made
// after SetUp and gone before TearDown; the tests thus share no form, while the id globals they
// read are filled anew by buildGameDialogs.
class BuiltDialogs : public ::testing::Test {
protected:
    // Changes the working directory to a temporary folder when constructed. As a member it exists
    // before SetUp and is destroyed after TearDown, so relative paths used by the form or by
    // either reset point into that folder and not into the source tree.
    GameFolder folder;
    // The engine's globals and service tables outlive a test in the same process. They are reset
    // on both sides, so a test neither inherits values from an earlier one nor leaves its own
    // behind.
    void SetUp() override { resetEngine(); }
    void TearDown() override { resetEngine(); }
};

// One expected dialog. Rows hold the address of the id global instead of its value: the table is a
// static built once, while the globals get their numbers from buildGameDialogs and have to be read
// at the moment of comparison.
struct TDialogCase {
    int id;
    const std::int32_t* global;
    // The caption as the record stores it, byte for byte. Names with umlauts go through plat::cp
    // because the record holds single-byte cp1252 text and the source literal does not.
    std::string name;
    int x, y, width, height;
    int count; // elements built so far
};

// Every game dialog in creation order, geometry as created.
const std::vector<TDialogCase>& dialogCases() {
    // The rows start at id 8, since the lower ids are taken before the game's own dialogs are
    // made. Captions are not unique ("Optionen" stands at 8 and 17, "#toppanel" at 48 and 49), so
    // a dialog is identified by its id and not by its name. Inserting a dialog in the middle
    // shifts the ids of those behind it, and the rows have to move along.
    static const std::vector<TDialogCase> cases = {
        {8, &optionen0di, "Optionen", 280, 75, 260, 450, 1},
        {9, &fpspaneldi, "#fpspanel", 200, 20, 0, 0, 1},
        {10, &ipanel.dialog, "#ipanel", 0, 0, 0, 600, 80},
        {11, &helppaneldi, "#helppanel", 122, 20, 556, 120, 2},
        {12, &hauptmenuedi, "Poker", 280, 75, 260, 40, 6},
        {13, &bestenlistedi, "Bestenliste", 50, 50, 700, 500, 11},
        {14, &hilfedi, "Hilfe", 10, -2, 780, 582, 23},
        {15, &einstellungendi, "Einstellungen", 80, 50, 640, 500, 43},
        {16, &spielerdi, "Spieler", 80, 50, 640, 500, 86},
        {17, &optionendi, "Optionen", 280, 75, 260, 450, 5},
        {18, &spielmenuedi, plat::cp("Spielmenü"), 280, 75, 260, 450, 7},
        {19, &startmenuedi, "", 280, 75, 260, 450, 6},
        {20, &ingamedi, "#ingamedialog", 290, 560, 0, 0, 34},
        {21, &textpaneldi, "#textpanel", 200, 25, 400, 32, 1},
        {22, &buttonpaneldi, "#buttonpanel", 370, 560, 0, 0, 1},
        {23, &infopaneldi, "#infopanel", 10, 10, 500, 200, 19},
        {24, &turnierdi, "Neues Turnier", 80, 50, 640, 500, 29},
        {25, &einzelspieldi, "Einzelspiel", 280, 75, 260, 450, 5},
        {26, &turniermenuedi, "Turnier", 280, 75, 260, 450, 5},
        {27, &netzmenuedi, "Netzwerkspiel", 280, 75, 260, 450, 4},
        {28, &speicherndi, "Speichern", 280, 75, 260, 450, 9},
        {29, &ladendi, "Laden", 280, 75, 260, 450, 7},
        {30, &spielstanddi, "Spielstand", 80, 50, 640, 500, 11},
        {31, &spielstartendi, "Spiel starten", 280, 75, 260, 450, 6},
        {32, &neuesspieldi[7], "Neues Einzelspiel", 80, 50, 640, 500, 44},
        {33, &creditsdi, "", 280, 75, 260, 450, 6},
        {34, &pokerpaneldi, "#pokerpanel", 15, 520, 140, 60, 2},
        {35, &sortierdi, plat::cp("#sortiermenü_romme"), 0, 0, 0, 0, 2},
        {36, &clusterpaneldi, "#clusterpanel", 5, 470, 255, 100, 9},
        {37, &pokerpanel2di, "#pokerpanel", 594, 440, 305, 238, 2},
        {38, &netzlobbydi, "Netzwerkspiel", 30, 20, 740, 540, 118},
        {39, &teilnehmendi, "Netzwerkspiel teilnehmen", 150, 170, 500, 260, 6},
        {40, &chatpaneldi, "#chatpanel", 185, 230, 430, 85, 4},
        {41, &meldungdi, " ", 100, 420, 600, 190, 3},
        {42, &netzspieledi, "Spiele im Netzwerk", 120, 120, 580, 360, 8},
        {43, &internetdi, "Internetspiel", 100, 240, 600, 120, 2},
        {44, &internetlobbydi, "Internetspiel", 80, 30, 640, 540, 10},
        {45, &einleitendi, "Netzwerkspiel einleiten", 150, 170, 500, 260, 8},
        {46, &tutorialpaneldi, "#TutorialPanel", 100, 452, 600, 141, 3},
        {47, &tutorialdi, "Tutorial", 280, 75, 260, 450, 6},
        {48, &toppaneldi, "#toppanel", 190, 0, 420, 32, 2},
        {49, &toppanel2di, "#toppanel", 15, 574, 80, 55, 1},
        {50, &extrasdi, "Extras", 280, 75, 260, 450, 6},
        {51, &tracepaneldi, "#tracepanel", 0, 0, 353, 17, 11}, // seven buttons, the memo and its scroll bar
    };
    return cases;
}

// One expected element number. The global's name is kept as text beside its address so that a
// failure can say which global is wrong; the number alone would not tell, as numbering starts
// again at 1 in each dialog.
struct TElementCase {
    const char* global;
    const std::int32_t* id;
    int number;
};

// The element numbers as tabled, automatic children of the lists included.
const std::vector<TElementCase>& elementCases() {
    // Gaps between neighbouring numbers are elements without a global here. In the rules dialog
    // i_ns_anzahl is 10, its automatic parts take 11 to 13, the label of the next list is 14, and
    // i_ns_staerke follows at 15. In the seats dialog the rows for seats 1 and 8 fit ten elements
    // per seat: the name is 5 for seat 1 and 5 + 7 * 10 = 75 for seat 8. Pairs such as i_st_kurz
    // and i_st_kurz2 share one number.
    static const std::vector<TElementCase> cases = {
        {"i_sm_starten", &i_sm_starten, 1},
        {"i_sm_laden", &i_sm_laden, 2},
        {"i_sm_optionen", &i_sm_optionen, 3},
        {"i_sm_extras", &i_sm_extras, 4},
        {"i_sm_titel", &i_sm_titel, 5},
        {"i_sm_beenden", &i_sm_beenden, 6},
        {"i_hm_zurueck", &i_hm_zurueck, 2},
        {"i_hm_starten", &i_hm_starten, 3},
        {"i_hm_laden", &i_hm_laden, 4},
        {"i_hm_optionen", &i_hm_optionen, 5},
        {"i_hm_extras", &i_hm_extras, 6},
        {"i_ss_einzelspiel", &i_ss_einzelspiel, 3},
        {"i_es_starten", &i_es_starten, 3},
        {"i_es_regeln", &i_es_regeln, 4},
        {"i_es_spieler", &i_es_spieler, 5},
        {"i_ns_name", &i_ns_name, 6},
        {"i_ns_geschlecht", &i_ns_geschlecht, 7},
        {"i_ns_anzahl", &i_ns_anzahl, 10},
        {"i_ns_staerke", &i_ns_staerke, 15},
        {"i_ns_einsatz", &i_ns_einsatz, 21},
        {"i_ns_blinds", &i_ns_blinds, 26},
        {"i_ns_steigen", &i_ns_steigen, 31},
        {"i_ns_variante", &i_ns_variante, 36},
        {"i_ns_waehrung", &i_ns_waehrung, 41},
        {"i_nt_starten", &i_nt_starten, 3},
        {"i_nt_name", &i_nt_name, 6},
        {"i_nt_geschlecht", &i_nt_geschlecht, 7},
        {"i_nt_anzahl", &i_nt_anzahl, 10},
        {"i_nt_staerke", &i_nt_staerke, 15},
        {"i_nt_variante", &i_nt_variante, 21},
        {"i_nt_waehrung", &i_nt_waehrung, 26},
        {"i_sp_name[1]", &i_sp_name[1], 5},
        {"i_sp_staerke[1]", &i_sp_staerke[1], 6},
        {"i_sp_stimme[1]", &i_sp_stimme[1], 10},
        {"i_sp_name[8]", &i_sp_name[8], 75},
        {"i_sp_staerke[8]", &i_sp_staerke[8], 76},
        {"i_sp_stimme[8]", &i_sp_stimme[8], 80},
        {"i_gm_beenden", &i_gm_beenden, 3},
        {"i_gm_speichern", &i_gm_speichern, 4},
        {"i_gm_optionen", &i_gm_optionen, 5},
        {"i_gm_hilfe", &i_gm_hilfe, 6},
        {"i_gm_spielstand", &i_gm_spielstand, 7},
        {"i_om_grafik", &i_om_grafik, 3},
        {"i_om_sound", &i_om_sound, 4},
        {"i_om_einstellungen", &i_om_einstellungen, 5},
        {"i_ex_tutorial", &i_ex_tutorial, 3},
        {"i_ex_hilfe", &i_ex_hilfe, 4},
        {"i_ex_bestenliste", &i_ex_bestenliste, 5},
        {"i_ex_mitwirkende", &i_ex_mitwirkende, 6},
        {"i_st_tisch", &i_st_tisch, 4},
        {"i_st_karten", &i_st_karten, 9},
        {"i_st_englisch", &i_st_englisch, 15},
        {"i_st_englisch2", &i_st_englisch2, 15},
        {"i_st_kurz", &i_st_kurz, 16},
        {"i_st_kurz2", &i_st_kurz2, 16},
        {"i_st_chipanim", &i_st_chipanim, 17},
        {"i_st_tempo", &i_st_tempo, 20},
        {"i_st_anzeige", &i_st_anzeige, 25},
        {"i_st_passen", &i_st_passen, 30},
        {"i_st_passen2", &i_st_passen2, 30},
        {"i_st_austeilen", &i_st_austeilen, 35},
        {"i_st_sprache", &i_st_sprache, 40},
        {"i_hi_inhalt", &i_hi_inhalt, 5},
        {"i_hi_suchbegriff", &i_hi_suchbegriff, 9},
        {"i_hi_suchen", &i_hi_suchen, 10},
        {"i_hi_neuesuche", &i_hi_neuesuche, 11},
        {"i_hi_treffer", &i_hi_treffer, 14},
        {"i_hi_seiten1", &i_hi_seiten1, 18},
        {"i_hi_seiten2", &i_hi_seiten2, 19},
        {"i_hi_text", &i_hi_text, 20},
        {"i_bl_titel", &i_bl_titel, 3},
        {"i_bl_liste", &i_bl_liste, 4},
        {"i_bl_liste1", &i_bl_liste1, 8},
        {"i_bl_liste2", &i_bl_liste2, 9},
        {"i_bl_liste3", &i_bl_liste3, 10},
        {"i_bl_loeschen", &i_bl_loeschen, 11},
        {"i_sp_liste", &i_sp_liste, 3},
        {"i_sp_datei", &i_sp_datei, 8},
        {"i_sp_ok", &i_sp_ok, 9},
        {"i_la_liste", &i_la_liste, 3},
        {"i_la_ok", &i_la_ok, 7},
        {"i_tu_text", &i_tu_text, 1},
        {"i_tu_weiter", &i_tu_weiter, 2},
        {"i_tu_zurueck", &i_tu_zurueck, 3},
        {"i_tm_lektion1", &i_tm_lektion1, 3},
        {"i_tm_lektion4", &i_tm_lektion4, 6},
        {"i_mw_titel", &i_mw_titel, 1},
        {"i_mw_liste", &i_mw_liste, 3},
        {"i_mw_logo1", &i_mw_logo1, 4},
        {"i_mw_logo3", &i_mw_logo3, 6},
    };
    return cases;
}

TEST_F(BuiltDialogs, TheDialogsComeInTheirOrderWithNameGeometryAndElements) {
    Tglapp form;
    buildGameDialogs(form);
    // The count equals the highest id because ids are handed out from 1 without gaps.
    EXPECT_EQ(form.diags.count, 51); // the game dialogs and the trace panel after them
    for (const TDialogCase& c : dialogCases()) {
        SCOPED_TRACE("dialog " + std::to_string(c.id));
        EXPECT_EQ(*c.global, c.id);
        // The record is fetched by the tabled id, not through the global, so a wrong global fails
        // the line above without also making the geometry checks look at another dialog.
        const TTLMDialog& g = form.DialogRecord(c.id);
        EXPECT_EQ(g.caption.str(), c.name);
        EXPECT_EQ(g.x, c.x);
        EXPECT_EQ(g.y, c.y);
        EXPECT_EQ(g.width, c.width);
        EXPECT_EQ(g.height, c.height);
        EXPECT_EQ(g.count, c.count);
    }
    // Checked after the build and before any layout pass. An element added early in a dialog
    // renumbers those after it, and this loop shows which globals that touched.
    for (const TElementCase& c : elementCases()) EXPECT_EQ(*c.id, c.number) << c.global;
    EXPECT_EQ(i_hi_kopf1, 3);
    EXPECT_EQ(i_hi_kopf2, 4);
}

// The help dialog's search elements are members of the right page control, on its two pages.
TEST_F(BuiltDialogs, TheHelpSearchLiesOnThePagesOfTheRightPageControl) {
    Tglapp form;
    buildGameDialogs(form);
    const TTLMElement& pages = form.ElementRecord(hilfedi, i_hi_seiten2);
    // ASSERT, because the loop below reads six entries of the children array and has no meaning
    // with another count.
    ASSERT_EQ(pages.childcount, 6);
    // The order in which the members were attached, which is not the numeric order: by number it
    // reads 14, 9, 10, 11, 12, 13. The array counts from 0, the element numbers in it from 1.
    const int order[] = {i_hi_treffer, i_hi_suchbegriff, i_hi_suchen, i_hi_neuesuche, 12, 13};
    // Runs parallel to `order`, with pages counted from 1. Page 1 holds the search word, the
    // search button and element 12; page 2 holds the hits, the new search button and element 13.
    const int page[] = {2, 1, 1, 2, 1, 2};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(pages.children[i], order[i]);
        // Looked up through the expected number, so a wrong member order is reported once and does
        // not upset the page check as well.
        EXPECT_EQ(form.ElementRecord(hilfedi, order[i]).pageindex, page[i]) << order[i];
    }
    EXPECT_EQ(form.ElementRecord(hilfedi, i_hi_seiten1).childcount, 0);
}

// The engine reads the rules dialogs through its id records.
TEST_F(BuiltDialogs, TheEngineNamesTheRulesListsByTheirGlobals) {
    Tglapp form;
    buildGameDialogs(form);
    // The id records must be compared after the build, when the globals have their numbers. The
    // two sides use different words, so the pairing is spelled out: `limit` is the variante list
    // (36) and `blindRise` the steigen list (31). Swapping two of them would make the engine read
    // another list's choice without any error.
    EXPECT_EQ(rulesDialog.dialog, 32);
    EXPECT_EQ(rulesDialog.players, i_ns_anzahl);
    EXPECT_EQ(rulesDialog.chipSet, i_ns_waehrung);
    EXPECT_EQ(rulesDialog.startCapital, i_ns_einsatz);
    EXPECT_EQ(rulesDialog.bigBlind, i_ns_blinds);
    EXPECT_EQ(rulesDialog.limit, i_ns_variante);
    EXPECT_EQ(rulesDialog.blindRise, i_ns_steigen);
    EXPECT_EQ(rulesDialog.difficulty, i_ns_staerke);
    EXPECT_EQ(tournamentDialog.dialog, 24);
    EXPECT_EQ(tournamentDialog.limit, i_nt_variante);
    // What the rules record calls `players` is `fieldSize` here; both take the anzahl list of
    // their own dialog, and both happen to be element 10.
    EXPECT_EQ(tournamentDialog.fieldSize, i_nt_anzahl);
    EXPECT_EQ(tournamentDialog.chipSet, i_nt_waehrung);
    EXPECT_EQ(tournamentDialog.difficulty, i_nt_staerke);
}

// The lists' entries and the seats dialog's hidden human choices.
TEST_F(BuiltDialogs, ListsHoldTheirEntriesAndTheHumanHasNoSkillOrVoice) {
    Tglapp form;
    buildGameDialogs(form);
    const int rules = neuesspieldi[7];
    EXPECT_EQ(form.GetLine(rules, i_ns_anzahl, 1), "2 Spieler");
    EXPECT_EQ(form.GetLine(rules, i_ns_anzahl, 7), "8 Spieler");
    EXPECT_EQ(form.GetLine(rules, i_ns_steigen, 3), "Jede 10. Runde");
    EXPECT_EQ(form.GetLine(rules, i_ns_waehrung, 2), plat::cp("Pokerchips €").view());
    EXPECT_EQ(form.GetLine(rules, i_ns_geschlecht, 2), "\x82");
    EXPECT_EQ(form.GetLine(turnierdi, i_nt_anzahl, 4), "160 Spieler");
    // Filling a list must not scroll it: the first entry stays at the top.
    EXPECT_EQ(form.ElementRecord(rules, i_ns_anzahl).TopIndex, 0);
    EXPECT_EQ(form.GetCaption(rules, i_ns_name), "Spieler 1");
    // A list's automatic parts are elements of their own, so hiding the list alone would leave
    // them on screen. For seat 1 this looks at 6, 10 and the voice list's last part, 10 + 3 = 13.
    for (int e : {i_sp_staerke[1], i_sp_stimme[1], i_sp_stimme[1] + 3})
        EXPECT_EQ(form.ElementRecord(spielerdi, e).visible, 0) << e;
    // The counter-check with seat 2: the hiding is limited to the human's seat.
    EXPECT_EQ(form.ElementRecord(spielerdi, i_sp_stimme[2]).visible, 1);
    EXPECT_EQ(form.ElementRecord(spielerdi, 3).width, 777);
}

// A menu button lies 55 left of the x passed, 38 high, as wide as its caption needs (at least 140).
TEST_F(BuiltDialogs, MenuButtonsTakeTheFrameworksPlaceAndWidth) {
    Tglapp form;
    buildGameDialogs(form);
    const TTLMElement& start = form.ElementRecord(startmenuedi, i_sm_starten);
    EXPECT_EQ(start.kind, ekButton);
    EXPECT_EQ(start.x, 79 - 55);
    EXPECT_EQ(start.height, 38);
    // Creation calls put their element into the dialog chosen here, so this has to come before the
    // probe is made.
    form.SetCreateIn(startmenuedi);
    // The needed width depends on the font, so no number is written down. A second button with the
    // same caption and scale is made instead, and the two must come out equally wide.
    const int probe =
        form.CreateCustomSpecialObject(ekSpecial, 79, 100, 140, 40, 8, "Spiel starten", "", 45, 40, 20, 5, 1.3f);
    EXPECT_EQ(start.width, form.ElementRecord(startmenuedi, probe).width);
}

// A copy of a position and size. The layout pass changes the records in place, so a reference kept
// from before it would show the new values and the comparison would prove nothing.
struct TPlace {
    int x, y, width, height;
};

TPlace dialogPlace(Tglapp& form, int d) {
    const TTLMDialog& g = form.DialogRecord(d);
    return {g.x, g.y, g.width, g.height};
}
// Element coordinates are relative to the dialog's corner, so moving a dialog alone leaves these
// values as they are.
TPlace elementPlace(Tglapp& form, int d, int e) {
    const TTLMElement& el = form.ElementRecord(d, e);
    return {el.x, el.y, el.width, el.height};
}

TEST_F(BuiltDialogs, TheFinalLayoutMovesMenusAndTheirButtons) {
    Tglapp form;
    buildGameDialogs(form);
    const std::string back = plat::cp("Zurück");
    // Back buttons the later screens bring: in "Laden", and one already in its arrow form.
    form.SetCreateIn(ladendi);
    // The creating call already shifts and widens the button, so its place is read back from the
    // record below and not taken from these arguments.
    const int loadBack = form.CreateCustomSpecialObject(ekSpecial, 90, 290, 100, 40, 8, back, "", 45, 40, 20, 5, 1.3f);
    form.SetCreateIn(bestenlistedi);
    // The arrow byte is added after the conversion: \x89 alone is not valid UTF-8 and is already
    // in the form the caption is stored in.
    const std::string arrowBack = "\x89" + plat::cp(" Zurück ").str();
    const int listBack =
        form.CreateCustomSpecialObject(ekSpecial, 300, 440, 140, 40, 8, arrowBack, "", 45, 40, 20, 5, 1.3f);

    // All snapshots are taken before ziehrunter, because most expected places below are offsets
    // from the created ones. Running the pass first would add each offset twice.
    const TPlace rulesBack = elementPlace(form, neuesspieldi[7], 2);
    const TPlace loadBefore = elementPlace(form, ladendi, loadBack);
    const TPlace listBefore = elementPlace(form, bestenlistedi, listBack);
    const TPlace single = elementPlace(form, spielstartendi, i_ss_einzelspiel);
    // In the dialog at y -2 the title goes down 26 instead of the usual 18, and the dialog itself
    // moves from -2 to 0, so on screen the title ends 28 lower.
    const TPlace helpTitle = elementPlace(form, hilfedi, 1);
    const TPlace lobbyTitle = elementPlace(form, netzlobbydi, 1);
    const TPlace arrow = elementPlace(form, ingamedi, i_ig_pfeil[1]);
    const TPlace rulesList = elementPlace(form, neuesspieldi[7], i_ns_anzahl);
    ziehrunter(form);

    // Button widths grow with the form's ratio, while offsets and the height of 38 do not. The
    // products use half-to-even rounding, where 172.5 becomes 172 and std::round would give 173;
    // the wrong rounding can fail by one pixel at some ratios.
    const float r = form.fratio;
    struct TCase {
        const char* what;
        TPlace got, want;
    };
    // The three moved dialogs end at the same right edge: 402 + 370, 480 + 292 and 10 + 762 are
    // all 772. The big dialog ends at 80 + 640 = 720, inside that edge, and keeps its place. A
    // back button gets a fixed base width, 180 in a menu and 115 in "Laden" or a big dialog,
    // whereas other buttons scale the width they had.
    const TCase cases[] = {
        {"a menu, inside the window's frame", dialogPlace(form, startmenuedi), {402, 165, 370, 380}},
        {"the credits, narrowed to end at the frame", dialogPlace(form, creditsdi), {480, 255, 292, 290}},
        {"a dialog at y -2, clear of the window buttons", dialogPlace(form, hilfedi), {10, 0, 762, 582}},
        {"a big dialog stays", dialogPlace(form, neuesspieldi[7]), {80, 50, 640, 500}},
        {"back in a menu", elementPlace(form, spielstartendi, 2), {55, 308, plat::roundHalfEven(180 * r), 38}},
        {"back in Laden",
         elementPlace(form, ladendi, loadBack),
         {loadBefore.x + 60, loadBefore.y + 18, plat::roundHalfEven(115 * r), 38}},
        {"back in a big dialog",
         elementPlace(form, neuesspieldi[7], 2),
         {rulesBack.x + 30, rulesBack.y + 18, plat::roundHalfEven(115 * r), 38}},
        {"an arrow back button is a plain button",
         elementPlace(form, bestenlistedi, listBack),
         {listBefore.x, listBefore.y + 18, plat::roundHalfEven(listBefore.width * r), 38}},
        {"a menu button",
         elementPlace(form, spielstartendi, i_ss_einzelspiel),
         {single.x + 30, single.y + 18, plat::roundHalfEven(single.width * r), 38}},
        {"a list of a big dialog",
         elementPlace(form, neuesspieldi[7], i_ns_anzahl),
         {rulesList.x, rulesList.y + 18, rulesList.width, rulesList.height}},
        {"a dialog at y -2", elementPlace(form, hilfedi, 1), {helpTitle.x, helpTitle.y + 26, helpTitle.width, 32}},
        {"dialog 38", elementPlace(form, netzlobbydi, 1), {lobbyTitle.x + 42, lobbyTitle.y + 14, lobbyTitle.width, 32}},
        {"a panel", elementPlace(form, ingamedi, i_ig_pfeil[1]), arrow},
    };
    // Compared field by field, as TPlace has no equality operator and a failure then names the
    // coordinate that is off.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got.x, c.want.x);
        EXPECT_EQ(c.got.y, c.want.y);
        EXPECT_EQ(c.got.width, c.want.width);
        EXPECT_EQ(c.got.height, c.want.height);
    }
    // The menu's back button ends up with the arrow byte and two trailing spaces. The one that
    // already had the arrow keeps its single trailing space, which shows that the pass did not
    // rewrite it.
    EXPECT_EQ(form.GetCaption(spielstartendi, 2), "\x89" + plat::cp(" Zurück  ").str());
    EXPECT_EQ(form.GetCaption(bestenlistedi, listBack), arrowBack);
    EXPECT_FLOAT_EQ(form.ElementRecord(spielstartendi, 1).scale, 1.8f);
}

// After the final layout pass every push button of a captioned dialog, the framework's graphics
// dialog among them, lies wholly inside its dialog's frame.
TEST_F(BuiltDialogs, AfterTheFinalLayoutEveryButtonLiesInsideItsDialog) {
    Tglapp form;
    buildGameDialogs(form);
    ziehrunter(form);
    // Dialog and element numbers count from 1, so both loops include their upper bound. Starting
    // at di_tlmgrafik brings in a framework dialog that the tables above leave out.
    for (int d = form.appoptions.di_tlmgrafik; d <= form.diags.count; ++d) {
        const TTLMDialog& g = form.DialogRecord(d);
        // Panels, marked by a leading "#", are often created with size 0 by 0 and could not
        // contain a button. A dialog with an empty caption, such as the start menu, is still
        // checked.
        if (g.caption.str().starts_with("#") || g.width < 80 || g.height < 80) continue;
        for (int e = 1; e <= g.count; ++e) {
            const TTLMElement& el = form.ElementRecord(d, e);
            // Buttons made as ekSpecial are covered too, since their record's kind is ekButton.
            if (el.kind != ekButton) continue;
            // Touching the edge is allowed, as x + width is the first column past the button. A
            // menu's back button at x 55 in a dialog 370 wide fits while its scaled width is at
            // most 315, that is 180 times a ratio of 1.75; a larger ratio or a longer caption is
            // what makes this fail.
            EXPECT_TRUE(el.x >= 0 && el.y >= 0 && el.x + el.width <= g.width && el.y + el.height <= g.height)
                << "dialog " << d << " element " << e << " at " << el.x << ", " << el.y << ", " << el.width << " x "
                << el.height << " in " << g.width << " x " << g.height;
        }
    }
}

// Enabled and visible are separate expectations because endis switches settings off without hiding
// them.
struct TEnableCase {
    const char* what;
    int dialog;
    int element;
    bool enabled, visible; // after endis(false)
};

TEST_F(BuiltDialogs, EndisLeavesTheTitleBackButtonsAndTheRulesSettings) {
    Tglapp form;
    buildGameDialogs(form);
    const int rules = neuesspieldi[7];
    // Element 3 of the seats dialog, a text that appears while the settings are locked.
    const int notice = 3;
    for (int d : {spielerdi, rules}) endis(form, d, false);
    // Title, back button and labels stay enabled so the dialog can still be read and left. A list
    // has to be disabled together with its parts, hence the row for i_ns_anzahl + 3 = 13, while 14
    // is already the next list's label. The currency list is the exception among the settings and
    // stays usable.
    const TEnableCase disabled[] = {
        {"the title", spielerdi, 1, true, true},
        {"Zurück", spielerdi, 2, true, true},
        {"the notice", spielerdi, notice, true, true},
        {"a name", spielerdi, i_sp_name[2], false, true},
        {"the name of the rules", rules, i_ns_name, false, true},
        {"the seat count", rules, i_ns_anzahl, false, true},
        {"the last part of the seat count", rules, i_ns_anzahl + 3, false, true},
        {"the difficulty label", rules, 14, true, true},
        {"the currency", rules, i_ns_waehrung, true, true},
    };
    for (const TEnableCase& c : disabled) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(form.isEnabled(c.dialog, c.element), c.enabled);
        EXPECT_EQ(form.ElementRecord(c.dialog, c.element).visible != 0, c.visible);
    }
    // Enabling again must undo the lock completely: the name field works and the notice, shown by
    // the call with false, disappears.
    endis(form, spielerdi, true);
    EXPECT_TRUE(form.isEnabled(spielerdi, i_sp_name[2]));
    EXPECT_EQ(form.ElementRecord(spielerdi, notice).visible, 0);
}

} // namespace
