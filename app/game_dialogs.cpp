#include "app/game_dialogs.h"

#include "app/extras_dialogs.h"
#include "app/glapp.h"
#include "app/ingame_panels.h"
#include "app/menu_dialogs.h"
#include "app/menu_layout.h"
#include "app/net_dialogs.h"
#include "app/table_environment.h"
#include "app/trace_panel.h"
#include "engine/services/env_param.h"
#include "engine/texts/dialog_ids.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/window.h"

#include <string>
#include <vector>

namespace {

constexpr float kAnimation = 0.02f;       // hover-animation speed of buttons and labels
constexpr int kKept = -1000;              // a big dialog's value that stays as the framework made it
constexpr std::int32_t kWideColumns = -7; // the big list painter's wide column style
constexpr auto kGameMenuCaption = plat::cp("Spielmenü");
constexpr auto kSortMenuCaption = plat::cp("#sortiermenü_romme");

// How a dialog is made: a custom dialog as given, or the big captioned dialog restyled.
enum class TMade { custom, big };

struct TDialogRow {
    std::int32_t* id;
    const char* caption;
    TMade made;
    int x, y, width, height; // custom dialogs; big ones: the geometry set after creation, or kKept
    std::uint8_t onlyActive;
    std::uint8_t style;
    int frame;
    float titleScale;
    bool restyled; // SetNewDialog (frame 10, "menu2.jpg", title 1.8, style 0) right after creation
};

// The creation order is the id order 8..50.
std::vector<TDialogRow> dialogRows() {
    const TMade c = TMade::custom, b = TMade::big;
    return {
        {&optionen0di, "Optionen", c, 280, 75, 260, 450, 1, 0, 10, 2.0f, false},
        {&fpspaneldi, "#fpspanel", c, 200, 20, 0, 0, 0, 0, 10, 1.0f, false},
        {&ipanel.dialog, "#ipanel", c, 0, 0, 0, 600, 0, 0, 0, 2.0f, false},
        {&helppaneldi, "#helppanel", c, 122, 20, 556, 120, 0, 0, 10, 1.8f, true},
        {&hauptmenuedi, "Poker", c, 280, 75, 260, 40, 1, 0, 10, 2.0f, false},
        {&bestenlistedi, "Bestenliste", b, 50, kKept, 700, kKept, 1, 0, 10, 1.8f, true},
        {&hilfedi, "Hilfe", b, 10, -2, 780, 582, 1, 0, 10, 1.8f, true},
        {&einstellungendi, "Einstellungen", b, kKept, kKept, kKept, kKept, 1, 0, 10, 1.8f, true},
        {&spielerdi, "Spieler", b, kKept, kKept, kKept, kKept, 1, 0, 10, 1.8f, true},
        {&optionendi, "Optionen", c, 280, 75, 260, 450, 1, 0, 10, 2.0f, false},
        {&spielmenuedi, kGameMenuCaption.bytes, c, 280, 75, 260, 450, 1, 0, 10, 2.0f, false},
        {&startmenuedi, "", c, 280, 75, 260, 450, 1, 0, 10, 2.0f, false},
        {&ingamedi, "#ingamedialog", c, 290, 560, 0, 0, 1, 0, 10, 2.0f, false},
        {&textpaneldi, "#textpanel", c, 200, 25, 400, 32, 0, 0, 50, 2.0f, false},
        {&buttonpaneldi, "#buttonpanel", c, 370, 560, 0, 0, 1, 0, 10, 2.0f, false},
        {&infopaneldi, "#infopanel", c, 10, 10, 500, 200, 0, 0, 10, 2.0f, false},
        {&turnierdi, "Neues Turnier", b, kKept, kKept, kKept, kKept, 1, 0, 10, 1.8f, true},
        {&einzelspieldi, "Einzelspiel", c, 280, 75, 260, 450, 1, 0, 10, 1.8f, false},
        {&turniermenuedi, "Turnier", c, 280, 75, 260, 450, 1, 0, 10, 1.8f, false},
        {&netzmenuedi, "Netzwerkspiel", c, 280, 75, 260, 450, 1, 0, 10, 1.8f, false},
        {&speicherndi, "Speichern", c, 280, 75, 260, 450, 1, 0, 10, 1.8f, false},
        {&ladendi, "Laden", c, 280, 75, 260, 450, 1, 0, 10, 2.0f, false},
        {&spielstanddi, "Spielstand", b, kKept, kKept, kKept, kKept, 1, 0, 10, 1.8f, true},
        {&spielstartendi, "Spiel starten", c, 280, 75, 260, 450, 1, 0, 10, 2.0f, false},
        {&neuesspieldi[7], "Neues Einzelspiel", b, kKept, kKept, kKept, kKept, 1, 0, 10, 1.8f, true},
        {&creditsdi, "", c, 280, 75, 260, 450, 1, 0, 10, 1.8f, true},
        {&pokerpaneldi, "#pokerpanel", c, 15, 520, 140, 60, 0, 0, 10, 2.0f, false},
        {&sortierdi, kSortMenuCaption.bytes, c, 0, 0, 0, 0, 0, 1, 0, 1.0f, false},
        {&clusterpaneldi, "#clusterpanel", c, 5, 470, 255, 100, 0, 0, 10, 2.0f, false},
        {&pokerpanel2di, "#pokerpanel", c, 594, 440, 305, 238, 0, 0, 10, 2.0f, false},
        {&netzlobbydi, "Netzwerkspiel", b, 30, 20, 740, 540, 1, 0, 10, 1.8f, true},
        {&teilnehmendi, "Netzwerkspiel teilnehmen", b, 150, 170, 500, 260, 1, 0, 10, 1.8f, true},
        {&chatpaneldi, "#chatpanel", c, 185, 230, 430, 85, 0, 0, 10, 2.0f, false},
        {&meldungdi, " ", c, 100, 420, 600, 190, 1, 0, 10, 1.5f, false},
        {&netzspieledi, "Spiele im Netzwerk", b, 120, 120, 580, 360, 1, 0, 10, 1.8f, true},
        {&internetdi, "Internetspiel", c, 100, 240, 600, 120, 1, 0, 10, 1.5f, false},
        {&internetlobbydi, "Internetspiel", b, kKept, 30, kKept, 540, 1, 0, 10, 1.8f, true},
        {&einleitendi, "Netzwerkspiel einleiten", b, 150, 170, 500, 260, 1, 0, 10, 1.8f, true},
        {&tutorialpaneldi, "#TutorialPanel", c, 100, 452, 600, 141, 0, 1, 0, 1.8f, true},
        {&tutorialdi, "Tutorial", c, 280, 75, 260, 450, 1, 0, 10, 2.0f, false},
        {&toppaneldi, "#toppanel", c, 190, 0, 420, 32, 0, 0, 10, 2.0f, false},
        {&toppanel2di, "#toppanel", c, 15, 574, 80, 55, 0, 0, 10, 2.0f, false},
        {&extrasdi, "Extras", c, 280, 75, 260, 450, 1, 0, 10, 1.8f, true},
    };
}

int createDialog(Tglapp& form, const TDialogRow& r) {
    const int d = r.made == TMade::big ? form.CreateCapDialog(1, r.caption)
                                       : form.CreateCustomDialog(r.x, r.y, r.width, r.height, r.onlyActive, r.caption,
                                                                 r.style, r.frame, "", r.titleScale);
    if (r.restyled) form.SetNewDialog(d, 10, "menu2.jpg", 1.8f, 0);
    if (r.made == TMade::big) {
        TTLMDialog& g = form.DialogRecord(d);
        if (r.x != kKept) g.x = static_cast<std::int16_t>(r.x);
        if (r.y != kKept) g.y = static_cast<std::int16_t>(r.y);
        if (r.width != kKept) g.width = static_cast<std::int16_t>(r.width);
        if (r.height != kKept) g.height = static_cast<std::int16_t>(r.height);
    }
    return d;
}

void moveTitle(Tglapp& form, int d, int x, int y) {
    TTLMElement& title = form.ElementRecord(d, 1);
    if (x >= 0) title.x = static_cast<std::int16_t>(x);
    title.y = static_cast<std::int16_t>(y);
}

int pushButton(Tglapp& form, int x, const std::string& caption, int width) {
    return form.CreateCustomObject(ekButton, x, 0, caption, width, 35, kAnimation, 1.0f);
}

// The game's menu button: a push button whose width follows its caption.
int menuButton(Tglapp& form, int x, int y, const std::string& caption, int width) {
    return form.CreateCustomSpecialObject(ekSpecial, x, y, width, 40, 8, caption, "", 45, 40, 20, 5, 1.3f);
}

// "#ingamedialog": the button rows of every button count (poker shows the row of one and the
// row of four), the four raise arrows and the info line.
void buildInGameBar(Tglapp& form) {
    i_ig_weiter = pushButton(form, 65, "!Weiter", 160);
    i_ig_ja = pushButton(form, 20, "Ja", 120);
    i_ig_nein = pushButton(form, 160, "Nein", 120);
    for (int k = 1; k <= 3; ++k) i_ig_wahl[k] = pushButton(form, -50 + 130 * (k - 1), std::to_string(k), 120);
    i_ig_kreuz = pushButton(form, 0, "Kreuz", 75);
    i_ig_pik = pushButton(form, 80, "Pik", 75);
    i_ig_herz = pushButton(form, 160, "Herz", 75);
    i_ig_karo = pushButton(form, 240, "Karo", 75);
    i_ig_frage = pushButton(form, -250, "?", 85);
    i_ig_keinspiel = pushButton(form, -160, "Kein Spiel", 87);
    const char* trumps[] = {"Kreuz", "Pik", "Herz", "Karo"};
    for (int k = 1; k <= 4; ++k) i_ig_trumpf[k] = pushButton(form, -160 + 90 * k, trumps[k - 1], 87);
    i_ig_grand = pushButton(form, 290, "Grand", 87);
    i_ig_null = pushButton(form, 380, "Null", 87);
    for (int k = 1; k <= 5; ++k) i_ig_zahl[k] = pushButton(form, -110 + 110 * (k - 1), std::to_string(k), 105);
    for (int k = 1; k <= 6; ++k) i_ig_reihe[k] = pushButton(form, -180 + 110 * (k - 1), std::to_string(k), 105);
    // The rows of the other card games: poker never shows them.
    for (const int e : {i_ig_ja, i_ig_nein, i_ig_frage, i_ig_keinspiel, i_ig_grand, i_ig_null})
        form.SetVisibleAbsolute(ingamedi, e, 0);
    for (const int e : i_ig_wahl) form.SetVisibleAbsolute(ingamedi, e, 0);
    for (const int e : i_ig_trumpf) form.SetVisibleAbsolute(ingamedi, e, 0);
    for (const int e : i_ig_zahl) form.SetVisibleAbsolute(ingamedi, e, 0);
    for (const int e : i_ig_reihe) form.SetVisibleAbsolute(ingamedi, e, 0);
    struct TArrow {
        int x, y;
        std::uint8_t subtype;
    };
    const TArrow arrows[] = {{40, 93, 26}, {40, 117, 27}, {64, 93, 16}, {64, 117, 17}};
    for (int k = 1; k <= 4; ++k) {
        const TArrow& a = arrows[k - 1];
        i_ig_pfeil[k] =
            form.CreateCustomSpecialObject(ekSpecial, a.x, a.y, 12, 12, a.subtype, "", "", 45, 40, 20, 5, 1.3f);
        TTLMElement& el = form.ElementRecord(ingamedi, i_ig_pfeil[k]);
        el.width = 20;
        el.height = 20;
        el.weight = 0.008f;
    }
    i_ig_text = form.CreateCustomObject(ekLabel, -210, 0, "text", -1, -1, kAnimation, 1.0f);
    form.SetTi(ingamedi, i_ig_text, 123);

    ingameSingleButton = i_ig_weiter;
    pokerButtons = {{i_ig_kreuz, i_ig_pik, i_ig_herz, i_ig_karo}};
    raiseButtons = i_ig_pfeil;
    ingameInfoText = i_ig_text;
}

// "#helppanel": the in-game help text and the icon that closes the panel.
void buildHelpPanel(Tglapp& form) {
    i_hp_text = form.CreateCustomObject(ekLabel, 10, 0, "text", 73, 100, kAnimation, 1.0f);
    i_hp_close = form.CreateSpecialObject(ekSpecial, 534, 8, 0, 0, 1, "");
}

// "Spielstand": the continue button, the standings list with 80 numbered lines, the list of
// the hand's result and the headline.
void buildStandings(Tglapp& form) {
    // The title stands just inside the dialog's top edge (the final layout pass lowers it by 18
    // to 0), above the headline, whose second line (the blinds going up) ran into it lower down.
    moveTitle(form, spielstanddi, -1, -18);
    menuButton(form, 270, 440, "Weiter", 140); // element 2
    i_sd_stand = form.CreateCustomObject(ekBigList, 30, 63, "Spielstand", 400, 114, 8, 1.0f);
    for (int n = 1; n <= 80; ++n) form.AddString(i_sd_stand, "Nr. " + std::to_string(n), 0);
    // The painter's wide columns, whose row highlight the engine's standings feed (the human's
    // row, the players out): in the narrow columns a long name ran into the hand's result.
    form.ElementRecord(spielstanddi, i_sd_stand).ti = kWideColumns;
    i_sd_runde = form.CreateCustomObject(ekBigList, 20, 325, "Spielstand", 580, 52, 8, 1.0f);
    i_sd_info = form.CreateCustomObject(ekLabel, 111, 12, "info", 600, 28, kAnimation, 1.0f);
    form.DialogRecord(spielstanddi).staysopen = 1;
}

// The message dialog: the result box of network games (text element 2, button element 3).
void buildMessageDialog(Tglapp& form) {
    moveTitle(form, meldungdi, 270, -12);
    i_me_text = form.CreateCustomObject(ekLabel, 10, 23, "Messagetext", 48, 2, kAnimation, 1.0f);
    menuButton(form, 150, 131, "Weiter", 100); // inside the box after the final layout pass
}

// The few direct writes of the table that concern dialogs without elements yet.
void finishDialog(Tglapp& form, int d) {
    if (d == bestenlistedi) form.DialogRecord(d).x = 50;
    if (d == hilfedi) moveTitle(form, d, -1, -10);
    if (d == internetdi) moveTitle(form, d, -1, -8);
    if (d == extrasdi) moveTitle(form, d, -1, 20);
    if (d == pokerpanel2di) form.DialogRecord(d).colour[3] = 0.5f;
    if (d == sortierdi) form.InvsbDialog(d);
}

// A picture registered with the framework; a missing one gets no texture, and what shows it
// draws nothing. Dialogs built without a GL context (by tools and tests) load no pictures.
std::int32_t customTexture(Tglapp& form, const std::string& path) {
    const std::string name = form.workdir + path;
    return plat::fileExists(name) && plat::glContextReady() ? form.ctexLoad(name, form.filter) : 0;
}

void loadCustomTextures(Tglapp& form) {
    ti_logo2 = customTexture(form, "\\data\\bilder\\logo2.jpg");
    ti_logo3 = customTexture(form, "\\data\\bilder\\logo3.bmp");
    ti_logo1 = customTexture(form, "\\data\\bilder\\logo1.jpg");
    ti_eye = customTexture(form, "\\data\\bilder\\eye.bmp");
    ti_hltische = customTexture(form, "\\data\\bilder\\hl_tische.bmp");
    ti_hlkarten = customTexture(form, "\\data\\bilder\\hl_karten.bmp");
    const std::string level = "\\data\\bilder\\" + std::to_string(form.appoptions.texdetail) + "\\";
    ti_chips2 = customTexture(form, level + "chips2.jpg");
    ti_chipk2 = customTexture(form, level + "chipk2.jpg");
    pk_loadchips2(form.workdir, form.appoptions.texdetail);
}

// "#firstpanel": the close icon (its element 1, shown by the frame step), the help, chat and
// seat-label buttons, all hidden at first.
void buildFirstPanel(Tglapp& form) {
    const int caller = form.createin;
    firstpaneldi = form.appoptions.di_firstpanel;
    form.SetCreateIn(firstpaneldi);
    const int close = form.CreateSpecialObject(ekSpecial, 773, 3, 0, 0, 0, "");
    form.SetVisibleAbsolute(firstpaneldi, close, 0);
    i_fp_hilfe = form.CreateCustomSpecialObject(ekSpecial, 773, 37, 34, 34, 0, "", "", 0, 0, 0, 0, 1.4f);
    i_fp_chat = form.CreateSpecialObject(ekSpecial, 773, 105, 0, 0, 18, "");
    i_fp_anzeige = form.CreateSpecialObject(ekSpecial, 773, 139, 0, 0, 19, "");
    for (const int e : {i_fp_hilfe, i_fp_chat, i_fp_anzeige}) form.SetVisibleAbsolute(firstpaneldi, e, 0);
    form.SetTi(firstpaneldi, 1, form.ti_option);
    form.ShowDialog(firstpaneldi);
    form.SetCreateIn(caller);
}

// The framework's graphics dialog in the game's style, and the game's "#firstpanel".
void restyleFrameworkDialogs(Tglapp& form) {
    form.SetNewDialog(form.appoptions.di_tlmgrafik, 10, "menu2.jpg", 1.8f, 0);
    buildFirstPanel(form);
}

// The engine reads the rules, the tournament and the settings through these ids.
void publishEngineIds() {
    rulesDialog = {neuesspieldi[7], i_ns_anzahl,   i_ns_waehrung, i_ns_einsatz,
                   i_ns_blinds,     i_ns_variante, i_ns_steigen,  i_ns_staerke};
    tournamentDialog = {turnierdi, i_nt_variante, i_nt_anzahl, i_nt_waehrung, i_nt_staerke};
    settingsDialog = {einstellungendi, i_st_passen2, i_st_englisch2, i_st_kurz2, i_st_chipanim, i_st_karten};
}

} // namespace

void buildGameDialogs(Tglapp& form) {
    for (const TDialogRow& row : dialogRows()) {
        const int d = createDialog(form, row);
        *row.id = d;
        if (d == optionen0di) restyleFrameworkDialogs(form);
        buildInGamePanel(form, d);
        if (d == ipanel.dialog) loadCustomTextures(form);
        if (d == helppaneldi) buildHelpPanel(form);
        if (d == ingamedi) buildInGameBar(form);
        if (d == spielstanddi) buildStandings(form);
        if (d == meldungdi) buildMessageDialog(form);
        buildMenuElements(form, d);
        buildExtrasElements(form, d);
        buildNetElements(form, d);
        if (d == startmenuedi) form.CallDialog(d);
        finishDialog(form, d);
    }
    buildTracePanel(form);
    publishEngineIds();
}

void createGameDialogs(Tglapp& form) {
    buildGameDialogs(form);
    ziehrunter(form);
}
