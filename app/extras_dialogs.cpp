/*
 * Builds the elements of eight dialogs from tables of rows. buildExtrasElements picks the builder
 * by dialog id, and the builder hands its rows to buildRows, which leaves an element's id in the
 * variable its row points to, if there is one. Whatever needs those ids, such as child links,
 * picture strips, credit lines and textures, therefore comes after that call. Row order counts
 * too: the click handlers know the back button only as element 2, and some labels are reached as a
 * neighbour's id plus or minus one.
 */
#include "app/extras_dialogs.h"

#include "app/element_rows.h"
#include "app/field_prompts.h"
#include "app/game_dialogs.h"
#include "app/glapp.h"
#include "engine/texts/dialog_ids.h"
#include "platform/cp1252.h"

#include <string>
#include <vector>

namespace {

constexpr float kHelpAnimation = 0.05f; // hover-animation speed of the help buttons

// Changes its own copy of the row, so it can wrap label() or menuButton() inside a table. Both
// sizes are overwritten, so a width already given to the helper has to be repeated, like the 80 of
// the tutorial buttons.
TElementRow sized(TElementRow row, int width, int height) {
    row.width = width;
    row.height = height;
    return row;
}

// A choice list that shows a picture strip of its entries: `size` and `factor` are the
// painter's picture height and width share; a negative texture tints the choice instead.
void pictureStrip(Tglapp& form, int d, int e, int texture, int size, float factor) {
    TTLMElement& el = form.ElementRecord(d, e);
    // The id is narrowed to 16 bits but keeps its sign, which selects the tinting: a tidetail of
    // 12, passed negated for the speed list, is stored as -12.
    el.ti = static_cast<std::int16_t>(texture);
    el.extent = size;
    el.weight = factor;
}

// The display time and the speed after folding share nearly the same place (labels at y 147 and
// 144), so optionsMenuClick hides the display time before it opens the dialog. It reaches that
// label as i_st_anzeige - 1, so the label's row must stay directly before its list.
void buildSettings(Tglapp& form, int d) {
    buildRows(
        form, d,
        {
            back(270, 440),
            sized(label("", 40, 64), 230, 150),
            choice(&i_st_tisch, "HorList2", 385, 295, 180,
                   {"Holztisch", "Marmortisch", "Pokertisch 1", "Pokertisch 2", "Pokertisch 3"}),
            sized(label("", 40, 54), 230, 150),
            choice(&i_st_karten, "HorList2", 385, 150, 180, {"Karten 1", "Karten 2", "Karten 3"}),
            {TKind::frame, nullptr, "Sprachausgabe", 370, 334, 230, 150},
            {TKind::frame, nullptr, "Spezial", 40, 262, 285, 150},
            {TKind::checkBox, &i_st_englisch, "Englische Pokerbegriffe", 52, 305},
            {TKind::checkBox, &i_st_kurz, text(plat::cp("Abkürzungen (z.B. D statt Dame)")), 52, 340},
            {TKind::checkBox, &i_st_chipanim, "Chips mit Bank tauschen animieren", 52, 375},
            {TKind::frame, nullptr, "Spielablauf", 50, 74, 315, 150},
            label("Geschwindigkeit", 32, 110),
            choice(&i_st_tempo, "HorList2", 185, 115, 151,
                   {"Sehr langsam", "Langsam", "Normal", "Schnell", "Sehr schnell", "Blitzschnell"}),
            label("Anzeigedauer", 32, 147),
            choice(&i_st_anzeige, "HorList2", 185, 152, 151,
                   {"Sehr lange", "Lange", "Normal", "Kurz", "Sehr kurz", "Minimal"}),
            label("Geschwindigkeit \n\rnach dem Passen", 32, 144),
            choice(&i_st_passen, "HorList2", 185, 159, 151, {"Normal", "Doppelt", "Dreifach"}),
            label("Karten austeilen", 32, 197),
            choice(&i_st_austeilen, "HorList2", 185, 202, 151, {"Gleichzeitig", "Einzeln"}),
            label("", 42, 215),
            choice(&i_st_sprache, "HorList2", 370, 375, 180, {"Ausgeschaltet", "Nur Kommentare", "Eingeschaltet"}),
        });
    // These are plain copies of ids that buildRows has just assigned; copied any earlier they
    // would hold stale values.
    i_st_englisch2 = i_st_englisch;
    i_st_kurz2 = i_st_kurz;
    i_st_passen2 = i_st_passen;
    pictureStrip(form, d, i_st_tisch, ti_hltische, 100, 1.0f);
    pictureStrip(form, d, i_st_karten, ti_hlkarten, 80, 0.5f);
    pictureStrip(form, d, i_st_tempo, -form.tidetail, 16, 0.65f);
    form.ElementRecord(d, i_st_tempo).height = 25;
}

void buildHelp(Tglapp& form, int d) {
    // A row stores its id through a 32-bit pointer while i_hi_kopf1 and i_hi_kopf2 are 16-bit, so
    // the two ids land here first and are narrowed afterwards.
    std::int32_t head1 = 0, head2 = 0;
    buildRows(form, d,
              {
                  back(330, 514), // its bottom inside the dialog after the final layout pass
                  label("Hilfethemen", 74, 48, &head1),
                  label("Hilfe durchsuchen", 424, 48, &head2),
                  {TKind::listBox, &i_hi_inhalt, "Contentliste", 90, 90, 280, 125},
                  {TKind::edit, &i_hi_suchbegriff, kSearchPrompt, 440, 130, 210, -1, {}, 28},
                  {TKind::button, &i_hi_suchen, "Suche starten", 440, 175, 125, 28, {}, kHelpAnimation},
                  {TKind::button, &i_hi_neuesuche, "Neue Suche", 575, 90, 100, 28, {}, kHelpAnimation},
                  label("Suchbegriff:", 422, 95),
                  label("Ergebnisse:", 422, 90),
                  {TKind::listBox, &i_hi_treffer, "Searchliste", 440, 125, 220, 90},
                  {TKind::pages, &i_hi_seiten1, "Inhalt/Suche", 75, 80, 330, 140, {}, 275},
                  {TKind::pages, &i_hi_seiten2, "Inhalt/Suche", 425, 80, 280, 140, {}, 375},
                  {TKind::bigList, &i_hi_text, "highlight", 70, 268, 615, 250, {}, 1},
              });
    i_hi_kopf1 = static_cast<std::int16_t>(head1);
    i_hi_kopf2 = static_cast<std::int16_t>(head2);
    form.ElementRecord(d, i_hi_seiten2).span = 0; // no tabs of its own
    // The two labels store no id and are found by counting on from i_hi_neuesuche, so their rows
    // must directly follow that button: if it is element 9, "Suchbegriff:" is 10 and "Ergebnisse:"
    // is 11.
    const int searchTerm = i_hi_suchbegriff, searchLabel = i_hi_neuesuche + 1, hitsLabel = i_hi_neuesuche + 2;
    struct TMember {
        int element, page;
    };
    // Page 1 is the search form, page 2 the results with the button for a new search. helpClick
    // turns to page 2 only when the result list's stringcount is above 1, and i_hi_neuesuche leads
    // back to page 1.
    const TMember members[] = {{i_hi_treffer, 2},   {searchTerm, 1},  {i_hi_suchen, 1},
                               {i_hi_neuesuche, 2}, {searchLabel, 1}, {hitsLabel, 2}};
    for (const TMember& m : members) {
        form.AddChild(i_hi_seiten2, m.element);
        // On a member this sets the page it belongs to; helpClick calls the same method on the
        // container to choose the page shown.
        form.SetPageIndex(d, m.element, m.page);
    }
    form.SetHighlight(d, i_hi_text, "de");
}

// The back button passes nullptr for its id because highscoresClick tests for element 2, while the
// delete button is recognised through i_bl_loeschen.
void buildHighscores(Tglapp& form, int d) {
    buildRows(form, d,
              {
                  menuButton(nullptr, "\x89" + plat::cp(" Zurück ").str(), 250, 440, 80),
                  {TKind::label, &i_bl_titel, "Liste x", 304, 52, -1, -1, {}, -1, 1.2f},
                  {TKind::bigList, &i_bl_liste, "Bestenliste", 50, 120, 580, 258, {}, 4},
                  menuButton(&i_bl_liste1, "Liste 1", 80, 385),
                  menuButton(&i_bl_liste2, "Liste 2", 270, 385),
                  menuButton(&i_bl_liste3, "Liste 3", 460, 385),
                  menuButton(&i_bl_loeschen, text(plat::cp("Löschen")), 405, 440, 100),
              });
}

// Back and OK stand where the load dialog has them, but the list is shorter to make room for the
// name field: it ends at 65 + 163 = 228, above the field at 239.
void buildSave(Tglapp& form, int d) {
    buildRows(form, d,
              {
                  back(38, 280, 130),
                  {TKind::listBox, &i_sp_liste, "Dateiname", 40, 65, 240, 163},
                  sized(label("Datei", 20, 234), 185, -1),
                  {TKind::edit, &i_sp_datei, "Spiel", 105, 239, 200},
                  menuButton(&i_sp_ok, "OK", 227, 280, 35),
              });
}

// loadDialogClick reads the chosen line through i_la_liste and loads only on i_la_ok, so a click
// on a list line alone starts nothing.
void buildLoad(Tglapp& form, int d) {
    buildRows(form, d,
              {
                  back(38, 280, 130),
                  {TKind::listBox, &i_la_liste, "Dateiname", 40, 70, 240, 190},
                  menuButton(&i_la_ok, "OK", 227, 280, 35),
              });
}

void buildTutorialPanel(Tglapp& form, int d) {
    buildRows(form, d,
              {
                  // Lines of at most 64 characters: wider ones would leave the panel at 4:3.
                  sized(label("Tutorial Text.", 17, 6, &i_tu_text), 64, 6),
                  // Plain buttons are at least 140 wide: the two stand 185 apart, centred.
                  sized(menuButton(&i_tu_weiter, "Weiter", 365, 103, 80), 80, 38),
                  sized(menuButton(&i_tu_zurueck, text(plat::cp("Zurück")), 180, 103, 80), 80, 38),
              });
}

// lessonMenuClick compares the clicked element with these four ids, so a further lesson needs a
// row here and an entry in its table.
void buildLessonMenu(Tglapp& form, int d) {
    buildRows(form, d,
              {
                  back(90, 290, 100),
                  menuButton(&i_tm_lektion1, text(plat::cp("I. Einführung")), 65, 90, 160),
                  menuButton(&i_tm_lektion2, "II. Spielablauf", 65, 140, 160),
                  menuButton(&i_tm_lektion3, "III. Kombinationen", 65, 190, 160),
                  menuButton(&i_tm_lektion4, "IV. Besonderheiten", 65, 240, 160),
              });
}

// The credits text; a leading "!" is not drawn, an empty text gives an empty line.
std::vector<std::string> creditLines() {
    std::vector<std::string> lines = {"MITWIRKENDE", ""};
    const std::vector<std::vector<std::string>> sections = {
        {"- PRODUKTION -", "Das Kestrova-Team"},
        {"- MUSIK -", "Das Kestrova-Team", "kestrova.example"},
        {"- GRAFIK -", "Das Kestrova-Team", "Bildgeneratoren des Projekts"},
        {"- PROGRAMMIERUNG -", "Das Kestrova-Team"},
        {"- BETATEST -", "Das Kestrova-Team", "Die Testsuite des Projekts"},
    };
    // Each section is closed by one empty line; the extra one after the loop sets the closing
    // words apart by two.
    for (const auto& section : sections) {
        lines.insert(lines.end(), section.begin(), section.end());
        lines.push_back("");
    }
    lines.push_back("");
    for (const char* closing : {"Kestrova", "Texas Hold'em", "Ein freies Projekt", "Viel Spass am Tisch!"})
        lines.push_back(closing);
    // Empty lines after the last words lengthen the scrolled text: 25 lines come before them,
    // which makes 56 in all.
    lines.insert(lines.end(), 31, "");
    return lines;
}

void buildCredits(Tglapp& form, int d) {
    buildRows(form, d,
              {
                  {TKind::title, &i_mw_titel, " ", 80, 22, 200, 67},
                  back(90, 200),
                  // After the final layout pass the text's top edge, where its lines fade out, lies at
                  // y 150 under the menu background's title picture: no line scrolls over it.
                  {TKind::scrollText, &i_mw_liste, "Credits", -390, -123, 320, 600, {}, 5, 1.4f},
              });
    // The list must exist by now, since AddString finds it by i_mw_liste. With the prefix an empty
    // line is passed as "!" and not as an empty string.
    for (const std::string& line : creditLines()) form.AddString(i_mw_liste, "!" + line, 0);
    buildRows(form, d,
              {
                  {TKind::picture, &i_mw_logo1, " ", 140, 108, 72, 59},
                  {TKind::picture, &i_mw_logo2, " ", 53, 110, 72, 54},
                  {TKind::picture, &i_mw_logo3, " ", 224, 116, 66, 51},
              });
    // The textures of the second and third picture are crossed. Ordered by x (53, 140, 224) the
    // row shows ti_logo3, ti_logo1, ti_logo2.
    form.SetTi(d, i_mw_logo1, ti_logo1);
    form.SetTi(d, i_mw_logo2, ti_logo3);
    form.SetTi(d, i_mw_logo3, ti_logo2);
}

} // namespace

// The dialog ids are variables, so they are compared one after another here; a switch would need
// constants.
void buildExtrasElements(Tglapp& form, int d) {
    if (d == einstellungendi) buildSettings(form, d);
    if (d == hilfedi) buildHelp(form, d);
    if (d == bestenlistedi) buildHighscores(form, d);
    if (d == speicherndi) buildSave(form, d);
    if (d == ladendi) buildLoad(form, d);
    if (d == tutorialpaneldi) buildTutorialPanel(form, d);
    if (d == tutorialdi) buildLessonMenu(form, d);
    if (d == creditsdi) buildCredits(form, d);
}
