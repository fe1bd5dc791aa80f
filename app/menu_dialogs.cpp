/*
 * Describes each menu as a table of rows (kind, address for the element's id, caption, position
 * and size), which buildMenuElements picks by dialog id and hands to buildRows. The table lives
 * for that call; what lasts are the elements and the ids kept in the globals, with nullptr where
 * no id is wanted. The order of the rows sets the element numbers, which other code counts on, so
 * it matters even where it differs from the order on the screen. The positions are not final:
 * ziehrunter in menu_layout.cpp shifts and widens the elements after creation.
 */
#include "app/menu_dialogs.h"

#include "app/element_rows.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "app/seats_dialog.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/rules_dialog.h"
#include "platform/cp1252.h"

#include <string>
#include <vector>

namespace {

// endis finds the notice by comparing its width with a constant of its own in menu_layout.cpp, so
// the two values have to change together.
constexpr int kNoticeWidth = 777; // marks the seats dialog's notice for endis
constexpr int kRowPitch = 35;     // the rules dialogs' layout cursor
constexpr int kLabelX = 135, kListX = 280;

const std::vector<std::string>& skills() {
    // Built at the first call and shared afterwards; listRow takes its lines by value, so each
    // dialog moves from a copy and this list stays whole.
    static const std::vector<std::string> lines = {text(plat::cp("Anfänger")), "Normal", "Profi"};
    return lines;
}
const std::vector<std::string>& limits() {
    static const std::vector<std::string> lines = {"Split Limit", "Pot Limit", "No Limit"};
    return lines;
}
const std::vector<std::string>& chipSets() {
    static const std::vector<std::string> lines = {text(plat::cp("Geldmünzen €")), text(plat::cp("Pokerchips €")),
                                                   text(plat::cp("Pokerchips $"))};
    return lines;
}
// The gender choice draws the font's female and male cells.
const std::vector<std::string> kGenders = {"\x86", "\x82"};

// The rules dialogs' layout cursor: a group frame and the rows below it, labels at x 135 and
// choice lists at x 280, 35 apart.
class TRulesCursor {
public:
    // Keeps a reference, so the table has to outlive the cursor; rows pushed directly in between
    // are fine, since no pointer to a single row is held.
    explicit TRulesCursor(TRows& rows) : rows_(rows) {}
    // Has to come before the first row of a group, because it sets the height from which the rows
    // count: a frame at 55 puts its rows at 90, 125 and 160.
    void frame(const char* caption, int y) {
        rows_.push_back({TKind::frame, nullptr, caption, 130, y, 400, 150});
        y_ = y + kRowPitch;
    }
    void nameRow(std::int32_t* name, std::int32_t* gender) {
        rows_.push_back(label("Name", kLabelX, y_));
        rows_.push_back({TKind::edit, name, "Spieler 1", 290, y_ + 5, 180});
        // The gender choice shares the line with the name field, so the cursor moves down once for
        // the two.
        rows_.push_back(choice(gender, "HorList3", 441, y_ + 6, 56, kGenders));
        y_ += kRowPitch;
    }
    void listRow(std::string caption, std::int32_t* list, std::vector<std::string> lines) {
        rows_.push_back(label(std::move(caption), kLabelX, y_));
        rows_.push_back(choice(list, "HorList2", kListX, y_ + 5, 190, std::move(lines)));
        y_ += kRowPitch;
    }

private:
    TRows& rows_;
    int y_ = 0;
};

// The title stands between "Extras" and "Beenden" in the table although it is drawn at the top;
// moving it would renumber "Beenden".
TRows startMenu() {
    return {menuButton(&i_sm_starten, "Spiel starten", 79, 100), menuButton(&i_sm_laden, "Laden", 79, 150),
            menuButton(&i_sm_optionen, "Optionen", 79, 200),     menuButton(&i_sm_extras, "Extras", 79, 250),
            {TKind::title, &i_sm_titel, " ", 74, 22, 200, 67},   menuButton(&i_sm_beenden, "Beenden", 79, 300)};
}

TRows mainMenu() {
    return {back(90, 290, 140, &i_hm_zurueck), menuButton(&i_hm_starten, "Spiel starten", 80, 110),
            menuButton(&i_hm_laden, "Spielstand laden", 80, 140, 150), menuButton(&i_hm_optionen, "Optionen", 80, 190),
            menuButton(&i_hm_extras, "Extras", 80, 230)};
}

// One id is kept for the four game types: the other three are reached as i_ss_einzelspiel + 1 to +
// 3, so these buttons must stay adjacent and in this order.
TRows gameTypes() {
    return {back(90, 290, 100), menuButton(&i_ss_einzelspiel, "Einzelspiel", 79, 90),
            menuButton(nullptr, "Turnier", 79, 140), menuButton(nullptr, "Netzwerkspiel", 79, 190),
            menuButton(nullptr, "Internetspiel", 79, 240)};
}

TRows singleGameMenu() {
    return {back(90, 290), menuButton(&i_es_starten, "Spiel starten", 80, 100),
            menuButton(&i_es_regeln, "Regeln", 80, 140), menuButton(&i_es_spieler, "Spieler", 80, 180)};
}

// Same order as singleGameMenu (back, start, rules, players), but without ids, so code that
// handles these buttons has to go by their place in the table.
TRows tournamentMenu() {
    return {back(90, 290), menuButton(nullptr, "Turnier starten", 80, 100),
            menuButton(nullptr, "Turnierregeln", 80, 140), menuButton(nullptr, "Spieler", 80, 180)};
}

// endis leaves this dialog's elements from number 14 on alone, counted from the "Schwierigkeit"
// label. A row added or removed above that label shifts the count, and kFirstRulesSetting in
// menu_layout.cpp must follow.
TRows rulesDialogRows() {
    TRows rows = {back(150, 440), menuButton(nullptr, "Spiel starten", 335, 440)};
    TRulesCursor at(rows);
    at.frame("Allgemein", 55);
    at.nameRow(&i_ns_name, &i_ns_geschlecht);
    std::vector<std::string> seats;
    // The first line means 2 players and the seventh 8, so a line's number is one less than the
    // number of players.
    for (int n = 2; n <= 8; ++n) seats.push_back(std::to_string(n) + " Spieler");
    at.listRow("Spieleranzahl", &i_ns_anzahl, seats);
    at.listRow("Schwierigkeit", &i_ns_staerke, skills());
    at.frame("Regeln", 205);
    at.listRow("Einsatz", &i_ns_einsatz,
               {text(plat::cp("1000 €")), text(plat::cp("2000 €")), text(plat::cp("5000 €"))});
    std::vector<std::string> blinds(3);
    // One value for each stake above, in the same order and the same ratio: 2, 4 and 10 belong to
    // 1000, 2000 and 5000. The lines serve as a start, as start_regelmenue fills the money lines
    // again before opening the dialog.
    const int bigBlinds[] = {2, 4, 10};
    for (int i = 0; i < 3; ++i) pk_blindsText(bigBlinds[i], blinds[i]);
    at.listRow("Blinds", &i_ns_blinds, blinds);
    at.listRow("Blinds steigen", &i_ns_steigen,
               {"Nie", "Jede 7. Runde", "Jede 10. Runde", "Jede 15. Runde", "Jede 20. Runde", "Jede 25. Runde",
                "Jede 30. Runde"});
    at.listRow("Spielvariante", &i_ns_variante, limits());
    at.listRow(text(plat::cp("Spielwährung")), &i_ns_waehrung, chipSets());
    return rows;
}

// Unlike in the single game's dialog the start button's id is kept, because doEnglishConversions
// moves and widens that button.
TRows tournamentDialogRows() {
    TRows rows = {back(150, 440), menuButton(&i_nt_starten, "Turnier starten", 335, 440)};
    TRulesCursor at(rows);
    at.frame("Allgemein", 75);
    at.nameRow(&i_nt_name, &i_nt_geschlecht);
    at.listRow("Spieleranzahl", &i_nt_anzahl, {"30 Spieler", "48 Spieler", "80 Spieler", "160 Spieler"});
    at.listRow("Schwierigkeit", &i_nt_staerke, skills());
    at.frame("Regeln", 235);
    at.listRow("Spielvariante", &i_nt_variante, limits());
    at.listRow(text(plat::cp("Währung")), &i_nt_waehrung, chipSets());
    return rows;
}

TRows seatsDialogRows() {
    TRows rows = {back(270, 440),
                  {TKind::label, nullptr,
                   text(plat::cp("Deaktiviert während des Spiels. Spiel beenden, um diese Einstellungen zu ändern")),
                   28, 50, kNoticeWidth, 28}};
    for (int i = 1; i <= 8; ++i) {
        // Seat 1 lies at y 110 and seat 8 at 390; the label sits 5 higher than the fields of its
        // row.
        const int y = 110 + 40 * (i - 1);
        const std::string who = i == 1 ? " (Mensch):" : " (Computer):";
        rows.push_back(label("Spieler " + std::to_string(i) + who, 25, y - 5));
        rows.push_back({TKind::edit, &i_sp_name[i], "Name", 200, y, 125});
        // Skill is created before voice although it stands to the right of it, so within a seat
        // the skill elements have the lower numbers.
        rows.push_back(choice(&i_sp_staerke[i], "HorList2", 440, y, 115, skills()));
        rows.push_back(
            choice(&i_sp_stimme[i], "HorList2", 326, y, 75, {"1 (w)", "2 (w)", "3 (w)", "4 (m)", "5 (m)", "6 (m)"}));
    }
    rows.push_back(label("Name", 180, 75));
    rows.push_back(label("Stimme", 314, 75));
    rows.push_back(label(text(plat::cp("Spielstärke")), 434, 75));
    return rows;
}

TRows inGameMenu() {
    return {back(90, 290),
            menuButton(&i_gm_beenden, "Spiel beenden", 80, 40),
            menuButton(&i_gm_speichern, "Speichern", 80, 90),
            menuButton(&i_gm_optionen, "Optionen", 80, 140),
            menuButton(&i_gm_hilfe, "Hilfe", 80, 240),
            menuButton(&i_gm_spielstand, "Spielstand", 80, 190)};
}

// "Einstellungen" is the top button by position but the last by number.
TRows optionsMenu() {
    return {back(90, 290, 100), menuButton(&i_om_grafik, "Grafik", 80, 150), menuButton(&i_om_sound, "Sound", 80, 200),
            menuButton(&i_om_einstellungen, "Einstellungen", 80, 100)};
}

TRows extrasMenu() {
    return {back(90, 290, 100), menuButton(&i_ex_tutorial, "Tutorial", 80, 90),
            menuButton(&i_ex_hilfe, "Hilfe", 80, 140), menuButton(&i_ex_bestenliste, "Bestenliste", 80, 190),
            menuButton(&i_ex_mitwirkende, "Mitwirkende", 80, 240)};
}

} // namespace

void buildMenuElements(Tglapp& form, int d) {
    if (d == startmenuedi) buildRows(form, d, startMenu());
    if (d == hauptmenuedi) buildRows(form, d, mainMenu());
    if (d == spielstartendi) buildRows(form, d, gameTypes());
    if (d == einzelspieldi) buildRows(form, d, singleGameMenu());
    if (d == turniermenuedi) buildRows(form, d, tournamentMenu());
    if (d == neuesspieldi[7]) buildRows(form, d, rulesDialogRows());
    if (d == turnierdi) buildRows(form, d, tournamentDialogRows());
    if (d == spielmenuedi) buildRows(form, d, inGameMenu());
    if (d == optionendi) buildRows(form, d, optionsMenu());
    if (d == extrasdi) buildRows(form, d, extrasMenu());
    if (d == spielerdi) {
        buildRows(form, d, seatsDialogRows());
        // Has to follow buildRows, which creates the seats' choices and gives them their ids.
        hideHumanChoices(form);
    }
}
