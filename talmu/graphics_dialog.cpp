// The graphics and sound dialog (dialog 7): display mode, detail and effects on page 1, volumes
// and music on page 2, and the setters the display code and the first-start test use.
#include "talmu/application.h"

#include "platform/cp1252.h"

#include <cmath>
#include <cstdio>

namespace {

std::string windowSizeEntry(const TDisplayMode& m) {
    double ratio = static_cast<double>(m.width) / m.height;
    const char* format = std::fabs(ratio - 1.6) < 0.01          ? "%d x %d (16:10)"
                         : std::fabs(ratio - 16.0 / 9.0) < 0.01 ? "%d x %d (16:9)"
                                                                : "%d x %d";
    char text[32];
    std::snprintf(text, sizeof text, format, m.width, m.height);
    return text;
}

} // namespace

void TTLMApplication::CreateGraphicsDialog() {
    TTLMOptions& o = appoptions;
    const int d = o.di_tlmgrafik = CreateCapDialog(1, "Grafik/Sound");
    auto label = [&](int x, int y, const std::string& text) { return CreateObject(ekLabel, x, y, text); };
    auto frame = [&](int x, int y, int w, int h, const std::string& caption) {
        return CreateCustomObject(ekFrame, x, y, caption, w, h, 0.0f, 1.0f);
    };

    // The two buttons stay inside the dialog also after the game's final layout pass moves and widens them.
    o.i_g_zurueck = CreateCustomObject(ekButton, 20, 430, plat::cp("Zurück"), 140, 36, 0.0f, 1.0f); // element 2
    // The pages switch by call_tlmgrafik and call_tlmsound; the control itself has no size.
    o.i_g_pages = CreateCustomObject(ekPages, 0, 0, "Grafik/Sound", 0, 0, 0.0f, 1.0f);
    o.i_g_apply = CreateCustomObject(ekButton, 340, 430, plat::cp("Änderungen übernehmen"), 220, 36, 0.0f, 1.0f);
    SetEnabled(d, o.i_g_apply, 0);
    auto onPage = [&](int page, int e) {
        AddPageMember(o.i_g_pages, e, page);
        return e;
    };

    // Page 1. The mode boxes and their lists are on no page: the two call routines show or hide them.
    onPage(1, frame(20, 50, 290, 170, "Bildschirmmodus"));
    o.i_g_radio = CreateObject(ekRadioGroup, 30, 70, "");
    std::vector<std::string> sizes;
    for (const TDisplayMode& m : resolutions) sizes.push_back(windowSizeEntry(m));
    o.i_g_fenster = CreateObject(ekCheckBox, 35, 75, "Fenster");
    AddChild(o.i_g_radio, o.i_g_fenster);
    o.i_g_lbres = CreateChoiceList(60, 105, 200, sizes, 3);
    AddChild(o.i_g_fenster, o.i_g_lbres);
    o.i_g_vollbild = CreateObject(ekCheckBox, 35, 140, "Vollbild");
    AddChild(o.i_g_radio, o.i_g_vollbild);
    o.i_g_lbfull = CreateChoiceList(60, 170, 200, {}, 1);
    AddChild(o.i_g_vollbild, o.i_g_lbfull);

    onPage(1, frame(330, 50, 290, 230, "Grafikdetail"));
    struct Choice {
        const char* caption;
        std::vector<std::string> entries;
        int selected;
        std::int32_t* id;
        std::int32_t* labelId;
    };
    Choice details[] = {
        {"Texturgenauigkeit", {"Niedriges Detail", "Standard", "Hohes Detail"}, 2, &o.i_g_texdetail, nullptr},
        {"3D - Detailstufe",
         {"Sehr niedrig", "Niedrig", "Standard", "Hoch", "Sehr hoch", "Extrem hoch"},
         3,
         &o.i_g_detail3d,
         nullptr},
        {"Effekte (nur 32 Bit)", {"Keine", "Reflektion", "Schatten", "Alle"}, 4, &o.i_g_effects, &o.i_g_effectslabel},
        {"Effekte Detail", {"Niedrig", "Standard", "Hoch"}, 2, &o.i_g_fxdetail, &o.i_g_fxdetaillabel},
    };
    // The two effect lists are hidden for good once the textures are loaded, so they come last,
    // below the frame, and leave no gap above the check boxes.
    int y = 80; // clear of the frame's title glow
    for (const Choice& c : details) {
        if (c.labelId == &o.i_g_effectslabel) {
            o.i_g_shadows = onPage(1, CreateObject(ekCheckBox, 345, y, "Schatteneffekt"));
            o.i_g_mirror = onPage(1, CreateObject(ekCheckBox, 345, y + 35, "Spiegelung"));
            y += 110;
        }
        int l = onPage(1, label(340, y, c.caption));
        if (c.labelId) *c.labelId = l;
        *c.id = onPage(1, CreateChoiceList(345, y + 26, 200, c.entries, c.selected));
        y += 60;
    }
    // Their parent is the page control: without this mark a click would take them for radio
    // items of the page, uncheck the other box and disable the other members' lists.
    for (int box : {o.i_g_shadows, o.i_g_mirror}) SetTi(d, box, -1);

    // Page 2.
    onPage(2, frame(20, 50, 290, 220, plat::cp("Lautstärke")));
    const std::vector<std::string> volume = {"Aus", "Ein (20%)", "Ein (40%)", "Ein (60%)", "Ein (80%)", "Ein (100%)"};
    struct Volume {
        const char* caption;
        std::int32_t* id;
    };
    const Volume volumes[] = {
        {"Sprachausgabe", &o.i_g_speech}, {"Soundeffekte", &o.i_g_effectsvol}, {"Musik", &o.i_g_music}};
    y = 80;
    for (const Volume& v : volumes) {
        onPage(2, label(30, y, v.caption));
        *v.id = onPage(2, CreateChoiceList(35, y + 26, 200, volume, 6));
        y += 60;
    }
    onPage(2, frame(330, 50, 290, 100, "Musik"));
    onPage(2, label(340, 80, "Musiktitel"));
    o.i_g_musictitle =
        onPage(2, CreateChoiceList(345, 106, 230,
                                   {"Gemischt", "1 - Abendrunde", plat::cp("2 - Grüner Filz"), "3 - Blaue Stunde",
                                    "4 - Letzte Karte", "5 - All-in", "6 - Morgengrauen"},
                                   1));

    SetPageIndex(d, o.i_g_pages, 1);
    SetGraphicsWindowed(3);
    SetGraphicsDetail(true, 2, 3, 2);
}

void TTLMApplication::SetGraphicsWindowed(int resEntry) { SetGraphicsMode(false, resEntry); }

void TTLMApplication::SetGraphicsFullscreen(int modeIndex) { SetGraphicsMode(true, modeIndex); }

// One radio item checked with its list enabled, the other unchecked with its list disabled.
void TTLMApplication::SetGraphicsMode(bool full, int entry) {
    const TTLMOptions& o = appoptions;
    const int d = o.di_tlmgrafik;
    const int chosen = full ? o.i_g_vollbild : o.i_g_fenster, other = full ? o.i_g_fenster : o.i_g_vollbild;
    SetBoolean(d, chosen, 1);
    SetBoolean(d, other, 0);
    AbleChilds(d, other, 0);
    AbleChilds(d, chosen, 1);
    SelectChoice(d, full ? o.i_g_lbfull : o.i_g_lbres, entry);
}

void TTLMApplication::SetGraphicsDetail(bool effects, int texdetail, int detail3d, int fxdetail) {
    const TTLMOptions& o = appoptions;
    const int d = o.di_tlmgrafik;
    SetBoolean(d, o.i_g_shadows, effects);
    SetBoolean(d, o.i_g_mirror, effects);
    SelectChoice(d, o.i_g_texdetail, texdetail);
    SelectChoice(d, o.i_g_detail3d, detail3d);
    SelectChoice(d, o.i_g_fxdetail, fxdetail);
}

void TTLMApplication::FillFullscreenList() {
    const TTLMOptions& o = appoptions;
    const int d = o.di_tlmgrafik;
    int before = createin;
    SetCreateIn(d);
    DelStrings(d, o.i_g_lbfull, 0);
    for (int i = 1; i <= fullscr->resolutionscount(); ++i) {
        const TDisplayMode& m = fullscr->mode(i);
        AddString(o.i_g_lbfull,
                  std::to_string(m.width) + " x " + std::to_string(m.height) + ", " + std::to_string(m.bits) + " Bit",
                  0);
    }
    SelectChoice(d, o.i_g_lbfull, ElementRecord(d, o.i_g_lbfull).TopIndex);
    SetCreateIn(before);
}
