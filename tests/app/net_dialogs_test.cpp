// The network dialogs as built: the element numbers the hook, the session and the tests address,
// the kinds and limits of their fields, the lobby's hidden buttons and the set-up's first choices.
#include "game_folder.h"
#include "game_form.h"

#include "app/game_dialogs.h"
#include "app/net_dialogs.h"
#include "engine/texts/dialog_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the dialogs into a form that never runs its main loop, then compares the finished element
// records with fixed expectations. Each test gets a fresh fixture: SetUp resets the engine and
// builds the dialogs, which gives the global dialog and element ids the values the tests then
// read. The ids are shared state, so a test may use them only after SetUp, and TearDown resets the
// engine again for whatever runs next in the process.
class NetDialogs : public ::testing::Test {
protected:
    // Declared before the form, so the folder exists before the form is constructed and outlives
    // it.
    GameFolder folder;
    Tglapp form;
    void SetUp() override {
        resetEngine();
        buildGameDialogs(form);
    }
    void TearDown() override { resetEngine(); }
    // ReadTopIndex hands the position back through its third argument; starting from 0 makes a
    // call that leaves it untouched differ from the positions expected here, which count from 1.
    int top(int d, int e) {
        int i = 0;
        form.ReadTopIndex(d, e, i);
        return i;
    }
};

// Pairs an id's name, printed when a comparison fails, with a pointer to the global itself and the
// number it must hold.
struct TNumber {
    std::string global;
    const std::int32_t* id;
    int number;
};

TEST_F(NetDialogs, ElementsHaveTheNumbersTheHookAddresses) {
    std::vector<TNumber> cases = {
        {"i_nm_einleiten", &i_nm_einleiten, 3},
        {"i_nm_teilnehmen", &i_nm_teilnehmen, 4},
        {"i_nl_abbruch", &i_nl_abbruch, 2},
        {"i_nl_start", &i_nl_start, 3},
        {"i_nl_einsatz", &i_nl_einsatz, 8},
        {"i_nl_blinds", &i_nl_blinds, 13},
        {"i_nl_steigen", &i_nl_steigen, 18},
        {"i_nl_variante", &i_nl_variante, 23},
        {"i_nl_maxspieler", &i_nl_maxspieler, 28},
        {"i_nl_waehrung", &i_nl_waehrung, 33},
        {"i_nl_zeit", &i_nl_zeit, 38},
        {"i_nl_chat", &i_nl_chat, 106},
        {"i_nl_nachricht", &i_nl_nachricht, 110},
        {"i_nl_senden", &i_nl_senden, 111},
        {"i_nl_spielername", &i_nl_spielername, 113},
        {"i_nl_geschlecht", &i_nl_geschlecht, 114},
        {"i_nl_bereit", &i_nl_bereit, 116},
        {"i_nl_ip", &i_nl_ip, 117},
        {"i_nl_info", &i_nl_info, 118},
        {"i_te_host", &i_te_host, 4},
        {"i_te_verbinden", &i_te_verbinden, 5},
        {"i_te_info", &i_te_info, 6},
        {"i_ch_eingabe", &i_ch_eingabe, 2},
        {"i_ch_senden", &i_ch_senden, 3},
        {"i_ch_close", &i_ch_close, 4},
        {"i_nw_liste", &i_nw_liste, 2},
        {"i_nw_abbruch", &i_nw_abbruch, 7},
        {"i_nw_teilnehmen", &i_nw_teilnehmen, 8},
        {"i_in_info", &i_in_info, 2},
        {"i_il_zurueck", &i_il_zurueck, 2},
        {"i_il_text", &i_il_text, 3},
        {"i_il_liste", &i_il_liste, 4},
        {"i_il_knopf1", &i_il_knopf1, 8},
        {"i_il_knopf3", &i_il_knopf3, 10},
        {"i_el_name", &i_el_name, 4},
        {"i_el_zurueck", &i_el_zurueck, 5},
        {"i_el_ok", &i_el_ok, 6},
        {"i_el_geschlecht", &i_el_geschlecht, 7},
    };
    // The seat rows take 42 to 97, seven elements each; the removal icons follow.
    for (int i = 1; i <= 8; ++i) {
        const std::string n = "[" + std::to_string(i) + "]";
        // Row 1 starts at 42 and each row adds seven, so row 8 starts at 42 + 49 = 91 and its
        // name, six further on, is 97.
        cases.push_back({"i_nl_platz" + n, &i_nl_platz[i], 42 + 7 * (i - 1)});
        cases.push_back({"i_nl_staerke" + n, &i_nl_staerke[i], 44 + 7 * (i - 1)});
        cases.push_back({"i_nl_name" + n, &i_nl_name[i], 48 + 7 * (i - 1)});
        // The icons lie outside the rows, one per seat from 98 to 105, directly before the chat
        // list at 106. An element inserted into a row shifts all of these.
        cases.push_back({"i_nl_entfernen" + n, &i_nl_entfernen[i], 97 + i});
    }
    for (const TNumber& c : cases) EXPECT_EQ(*c.id, c.number) << c.global;
    for (int i = 1; i <= 8; ++i) {
        const TTLMElement& icon = form.ElementRecord(netzlobbydi, i_nl_entfernen[i]);
        EXPECT_EQ(icon.kind, ekSpecial);
        EXPECT_EQ(icon.special, 2);
        EXPECT_EQ(form.GetHint(netzlobbydi, i_nl_entfernen[i]), "Entfernen");
        EXPECT_EQ(form.ElementRecord(netzlobbydi, i_nl_name[i]).kind, ekLabel);
    }
}

TEST_F(NetDialogs, FieldsTakeTheirLengthAndFreeTextWhereNamesAndLinesAreTyped) {
    struct TField {
        int d;
        const std::int32_t* e;
        int length, mode;
    };
    const TField fields[] = {{netzlobbydi, &i_nl_nachricht, 64, 3},
                             {netzlobbydi, &i_nl_spielername, 20, 0},
                             {teilnehmendi, &i_te_host, 28, 3},
                             {chatpaneldi, &i_ch_eingabe, 64, 3},
                             {einleitendi, &i_el_name, 28, 3}};
    for (const TField& f : fields) {
        const TTLMElement& el = form.ElementRecord(f.d, *f.e);
        EXPECT_EQ(el.kind, ekEdit);
        // For an edit field span is its length; for a list box such as the chat it is the number
        // of lines in view.
        EXPECT_EQ(el.span, f.length) << f.d << "/" << *f.e;
        EXPECT_EQ(el.ti, f.mode) << f.d << "/" << *f.e;
    }
    EXPECT_EQ(form.ElementRecord(netzlobbydi, i_nl_chat).kind, ekListBox);
    EXPECT_FLOAT_EQ(form.ElementRecord(netzlobbydi, i_nl_chat).scale, 0.87f);
    EXPECT_EQ(form.ElementRecord(internetlobbydi, i_il_liste).columns, 3);
    EXPECT_EQ(form.GetLine(netzlobbydi, i_nl_zeit, 4), "30 Sek. pro Zug");
    EXPECT_EQ(form.GetLine(netzlobbydi, i_nl_maxspieler, 7), "8 Spieler");
}

TEST_F(NetDialogs, TheLobbyButtonsStayHiddenUntilTheLobbyShowsThem) {
    for (const std::int32_t e : {i_il_knopf1, i_il_knopf2, i_il_knopf3})
        EXPECT_EQ(form.ElementRecord(internetlobbydi, e).visible, 0) << e;
    // The counterpart to the loop: without it the test would also pass if the whole dialog were
    // built hidden.
    EXPECT_NE(form.ElementRecord(internetlobbydi, i_il_zurueck).visible, 0);
}

// A list without a saved state would stand at 0, which no rules string takes: the set-up starts
// at the fixed rules, free seats of normal skill and the first voice.
TEST_F(NetDialogs, TheSetupStartsAtTheFixedRulesWithFreeSeats) {
    // The first seven positions are also the ones the strictest lobby class forces in the set-up
    // tests, so a changed default has to be changed there too.
    const std::pair<std::int32_t, int> starts[] = {{i_nl_variante, 2}, {i_nl_zeit, 4},      {i_nl_einsatz, 1},
                                                   {i_nl_blinds, 1},   {i_nl_steigen, 3},   {i_nl_maxspieler, 5},
                                                   {i_nl_waehrung, 2}, {i_nl_geschlecht, 1}};
    for (const auto& [e, position] : starts) EXPECT_EQ(top(netzlobbydi, e), position) << e;
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(top(netzlobbydi, i_nl_platz[i]), 1);
        EXPECT_EQ(top(netzlobbydi, i_nl_staerke[i]), 2);
    }
    // The hosting dialog has its own voice list, which must start at the same entry as the
    // lobby's.
    EXPECT_EQ(top(einleitendi, i_el_geschlecht), 1);
}

} // namespace
