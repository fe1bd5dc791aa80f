/*
 * Builds the elements of the network dialogs. Small functions describe a dialog as a table of
 * rows, buildRows turns the table into elements and fills in the ids the rows point to, and
 * buildNetElements picks the table for the dialog it is given. Ids follow the order of creation,
 * and the set-up code reaches labels and arrows by counting from a stored id, so moving or
 * inserting a row can shift what that code touches. Start positions are set after the rows,
 * because the ids are not known before.
 */
#include "app/net_dialogs.h"

#include "app/field_prompts.h"

#include "app/element_rows.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/rules_dialog.h"
#include "platform/cp1252.h"

#include <string>
#include <vector>

namespace {

constexpr int kFreeText = 3;        // edit input mode of host names and chat lines
constexpr std::uint8_t kRemove = 2; // special sub-type of the removal icon
constexpr std::uint8_t kClose = 1;  // special sub-type of the close icon
constexpr int kSeatPitch = 32;      // the seat rows' distance

// The gender choice draws the font's female and male cells.
const std::vector<std::string> kGenders = {"\x86", "\x82"};

TElementRow button(std::int32_t* id, std::string caption, int x, int y, int w, int h, float scale = 1.0f) {
    return {TKind::button, id, std::move(caption), x, y, w, h, {}, -1, scale};
}
// An edit field of the given length; free text takes every typed character.
TElementRow edit(std::int32_t* id, std::string caption, int x, int y, int w, int length, bool freeText) {
    // The height slot carries the input mode here, 3 for free text and 0 otherwise, and the slot
    // where a button passes -1 carries the length.
    return {TKind::edit, id, std::move(caption), x, y, w, freeText ? kFreeText : 0, {}, static_cast<float>(length)};
}

TRows netMenu() {
    return {back(90, 290), menuButton(&i_nm_einleiten, "Einleiten", 80, 90),
            menuButton(&i_nm_teilnehmen, "Teilnehmen", 80, 140)};
}

// Elements 2 to 41: the buttons, the three frames and the rules column, labels at y 94 + 33k and
// their choice lists 5 below.
TRows setupRules() {
    // The frames have no id but still take element numbers: these five rows are elements 2 to 6,
    // so the label "Einsatz" is 7 and its choice starts at 8.
    TRows rows = {button(&i_nl_abbruch, "Abbruch", 175, 482, 91, 43, 1.3f),
                  button(&i_nl_start, "Start", 80, 482, 78, 43, 1.3f),
                  {TKind::frame, nullptr, "Spieler", 20, 60, 260, 150},
                  {TKind::frame, nullptr, "Regeln", 290, 60, 330, 150},
                  {TKind::frame, nullptr, "Chat", 290, 335, 330, 150}};
    std::vector<std::string> blinds(3);
    const int bigBlinds[] = {2, 4, 10};
    for (int i = 0; i < 3; ++i) pk_blindsText(bigBlinds[i], blinds[i]);
    std::vector<std::string> seats;
    // Positions count from 1, so a line's position is the player count less one: position 5 is "6
    // Spieler". refreshSeatDialog adds the 1 back to get the highest open seat.
    for (int n = 2; n <= 8; ++n) seats.push_back(std::to_string(n) + " Spieler");
    struct TRule {
        std::string caption;
        std::int32_t* id;
        std::vector<std::string> lines;
    };
    // "Einsatz" must stay first and "Zeitbegrenzung" last, since applyRuleLocks enables or
    // disables the whole column from i_nl_einsatz - 1 to i_nl_zeit + 3. refreshSeatDialog later
    // refills the stake and blinds lists in the chosen currency, with three lines each, and keeps
    // the chosen positions.
    const std::vector<TRule> rules = {
        {"Einsatz", &i_nl_einsatz, {text(plat::cp("1000 €")), text(plat::cp("2000 €")), text(plat::cp("5000 €"))}},
        {"Blinds", &i_nl_blinds, blinds},
        {"Blinds steigen",
         &i_nl_steigen,
         {"Nie", "Jede 7. Runde", "Jede 10. Runde", "Jede 15. Runde", "Jede 20. Runde", "Jede 25. Runde",
          "Jede 30. Runde"}},
        {"Spielvariante", &i_nl_variante, {"Split Limit", "Pot Limit", "No Limit"}},
        {"Max. Spielerzahl", &i_nl_maxspieler, seats},
        {text(plat::cp("Spielwährung")),
         &i_nl_waehrung,
         {text(plat::cp("Geldmünzen €")), text(plat::cp("Pokerchips €")), text(plat::cp("Pokerchips $"))}},
        {"Zeitbegrenzung",
         &i_nl_zeit,
         {"Keine Begrenzung", "15 Sek. pro Zug", "20 Sek. pro Zug", "30 Sek. pro Zug", "45 Sek. pro Zug",
          "1 Min. pro Zug", "2 Min. pro Zug"}},
    };
    int y = 94;
    for (const TRule& r : rules) {
        // The label goes in just before its choice: i_nl_einsatz - 1 has to be the label
        // "Einsatz", whose x also limits how wide a seat's name may run. With its arrows and text
        // cell a "HorList2" choice takes four elements, so each rule adds five.
        rows.push_back(label(r.caption, 285, y));
        rows.push_back(choice(r.id, "HorList2", 430, y + 5, 185, r.lines));
        y += 33;
    }
    return rows;
}

// Elements 42 to 97: per seat the kind choice, the skill choice and the name label.
TRows seatRows(const std::string& empty) {
    TRows rows;
    for (int i = 1; i <= 8; ++i) {
        const int y = 65 + kSeatPitch * i;
        // Position 1 is free and 2 is computer, the same numbers chefSeats reads back as kKindFree
        // and kKindComputer. This choice takes two elements, the skill choice four and the name
        // one, so eight seats fill 56 elements.
        rows.push_back(choice(&i_nl_platz[i], "HorList3", 0, y, 118, {"Frei", "Computer"}));
        rows.push_back(
            choice(&i_nl_staerke[i], "HorList2", 130, y, 118, {text(plat::cp("Anfänger")), "Normal", "Profi"}));
        // The name lies over the skill choice. They do not show together, because showSeatRow
        // shows the skill for a computer seat only and rowText gives a name only for a host or
        // client.
        rows.push_back(label(empty, 125, y - 2, &i_nl_name[i]));
    }
    return rows;
}

// Elements 106 to 118: the chat, its input and the local player's row.
TRows setupChatAndPlayer() {
    // The label "Name", the name edit and the voice choice must stay neighbours:
    // showStartCountdown switches them from i_nl_spielername - 1 to i_nl_geschlecht + 1.
    return {{TKind::listBox, &i_nl_chat, "ChatLB", 294, 368, 290, 118, {}, -1, 0.87f},
            edit(&i_nl_nachricht, kChatPrompt, 298, 492, 190, 64, true),
            button(&i_nl_senden, "Senden", 500, 490, 70, 31),
            label("Name", 15, 372),
            edit(&i_nl_spielername, "Spieler 1", 87, 377, 152, 20, false),
            choice(&i_nl_geschlecht, "HorList3", 210, 378, 56, kGenders),
            {TKind::checkBox, &i_nl_bereit, "Bereit zum Start", 34, 415},
            button(&i_nl_ip, " IP", 216, 415, 46, 30),
            label("Info", 20, 445, &i_nl_info)};
}

void buildSetupDialog(Tglapp& form, int d) {
    // These steps fix the numbering: rules 2 to 41, seat rows 42 to 97, removal icons 98 to 105,
    // then chat and player from 106.
    buildRows(form, d, setupRules());
    buildRows(form, d, seatRows(form.frag("f_leer")));
    for (int i = 1; i <= 8; ++i) {
        // Each icon sits 6 below the top of its seat's choices: seat 1 has its row at y 97 and its
        // icon at 103. showSeatRow decides when it is visible.
        i_nl_entfernen[i] = form.CreateSpecialObject(ekSpecial, 15, 71 + kSeatPitch * i, 18, 18, kRemove, "");
        form.SetHint(d, i_nl_entfernen[i], "Entfernen");
    }
    buildRows(form, d, setupChatAndPlayer());
    // The choices a fresh set-up starts with: the fixed rules of the strictest lobby class, free
    // seats of normal skill and the first voice (a saved state overrides them).
    const std::pair<std::int32_t, int> starts[] = {{i_nl_variante, 2}, {i_nl_zeit, 4},      {i_nl_einsatz, 1},
                                                   {i_nl_blinds, 1},   {i_nl_steigen, 3},   {i_nl_maxspieler, 5},
                                                   {i_nl_waehrung, 2}, {i_nl_geschlecht, 1}};
    // Positions count from 1, so 4 for the time limit is "30 Sek. pro Zug" and 3 for the rising
    // blinds is "Jede 10. Runde". The seven rules use the same positions as kLocks in
    // net_setup.cpp; change both together.
    for (const auto& [e, position] : starts) setChoice(form, d, e, position);
    for (int i = 1; i <= 8; ++i) {
        setChoice(form, d, i_nl_platz[i], 1);
        setChoice(form, d, i_nl_staerke[i], 2);
    }
}

// The label "Host/IP" must directly precede the edit, as setJoinBusy and showJoinError switch it
// as i_te_host - 1. They also write the status into i_te_info, which starts empty.
TRows joinDialog() {
    return {back(190, 200),
            label("Host/IP", 35, 85),
            edit(&i_te_host, "", 130, 90, 180, 28, true),
            button(&i_te_verbinden, "Verbinden", 330, 87, 85, 32),
            {TKind::label, &i_te_info, "", 35, 125, 67, 1}};
}

void buildChatPanel(Tglapp& form, int d) {
    buildRows(form, d,
              {{TKind::label, nullptr, "Chat-Nachricht:", -4, 8, 26, 1},
               edit(&i_ch_eingabe, "", 16, 40, 324, 64, true),
               button(&i_ch_senden, "Senden", 352, 38, 79, 32)});
    i_ch_close = form.CreateSpecialObject(ekSpecial, 402, -1, 0, 0, kClose, "");
}

TRows lanGames() {
    return {{TKind::listBox, &i_nw_liste, "GameLB", 28, 70, 504, 180},
            label(text(plat::cp("Bitte Spiel wählen")), 25, 260),
            // The buttons' bottom stays inside the dialog after the final layout pass.
            button(&i_nw_abbruch, "!Abbruch", 145, 295, 125, 43, 1.4f),
            button(&i_nw_teilnehmen, "!Teilnehmen", 300, 295, 125, 43, 1.4f)};
}

void buildInternetLobby(Tglapp& form, int d) {
    buildRows(form, d,
              {back(270, 472, 140, &i_il_zurueck), // inside the dialog after the final layout pass
               label("InternetTEXT", 30, 80, &i_il_text),
               {TKind::listBox, &i_il_liste, "InternetLB", 38, 120, 544, 268},
               menuButton(&i_il_knopf1, "Button1", 80, 400, 120),
               menuButton(&i_il_knopf2, "Button2", 275, 400, 100),
               menuButton(&i_il_knopf3, "Button3", 450, 400, 110)});
    // Needs the list's id, so it comes after buildRows. The three buttons start hidden.
    form.ElementRecord(d, i_il_liste).columns = 3;
    for (const std::int32_t e : {i_il_knopf1, i_il_knopf2, i_il_knopf3}) form.SetVisibleAbsolute(d, e, 0);
}

TRows hostingDialog() {
    return {label("Spielname:", 25, 135),
            label(text(plat::cp("Bitte geben Sie einen Namen für das Spiel ein.")), 25, 65),
            edit(&i_el_name, "Spiel", 140, 140, 220, 28, true),
            menuButton(&i_el_zurueck, text(plat::cp("Zurück")), 105, 195, 140),
            menuButton(&i_el_ok, "OK", 290, 195, 80),
            choice(&i_el_geschlecht, "HorList3", 289, 140, 56, kGenders)};
}

} // namespace

void buildNetElements(Tglapp& form, int d) {
    // 0 stands for a dialog that does not exist. Without this return it would match any dialog id
    // that is still 0.
    if (d == 0) return;
    if (d == netzmenuedi) buildRows(form, d, netMenu());
    if (d == netzlobbydi) buildSetupDialog(form, d);
    if (d == teilnehmendi) buildRows(form, d, joinDialog());
    if (d == chatpaneldi) buildChatPanel(form, d);
    if (d == netzspieledi) buildRows(form, d, lanGames());
    if (d == internetdi) buildRows(form, d, {label("Info", 60, 40, &i_in_info)});
    if (d == internetlobbydi) buildInternetLobby(form, d);
    if (d == einleitendi) {
        buildRows(form, d, hostingDialog());
        setChoice(form, d, i_el_geschlecht, 1);
    }
}
