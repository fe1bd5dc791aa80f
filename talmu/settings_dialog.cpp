// The framework settings dialog (dialog 6): font and border colours on two pages, the framework
// folder, frame-rate and window information, and the OpenGL switches.
#include "talmu/application.h"

#include "platform/cp1252.h"

namespace {

// Input modes of edit fields: any text, digits only, text with the German keyboard's symbols.
constexpr int kText = 0, kDigits = 1, kPath = 3;

} // namespace

void TTLMApplication::CreateSettingsDialog() {
    TTLMOptions& o = appoptions;
    const int d = o.di_tlmopt = CreateCustomDialog(50, 50, 700, 500, 1, "Talmu - Einstellungen", 1, 0, "", 1.0f);
    auto label = [&](int x, int y, const std::string& text) { return CreateObject(ekLabel, x, y, text); };
    auto edit = [&](int x, int y, int width, const std::string& text, int length, int mode) {
        return CreateCustomObject(ekEdit, x, y, text, width, mode, static_cast<float>(length), 1.0f);
    };
    auto frame = [&](int x, int y, int w, int h, const std::string& caption) {
        return CreateCustomObject(ekFrame, x, y, caption, w, h, 0.0f, 1.0f);
    };

    // Two pages; the tab row is 200 wide, so each tab button sits on a 100-unit tab.
    o.i_o_pages = CreateCustomObject(ekPages, 10, 80, "Schrift/Border", 330, 370, 200.0f, 1.0f);
    o.i_o_schrift = CreateCustomObject(ekButton, 15, 50, "Schrift", 90, 28, 0.0f, 0.9f);
    o.i_o_border = CreateCustomObject(ekButton, 115, 50, "Border", 90, 28, 0.0f, 0.9f);
    auto onPage = [&](int page, int e) {
        AddPageMember(o.i_o_pages, e, page);
        return e;
    };
    struct Row {
        const char* caption;
        const char* value;
    };
    const Row fontColours[] = {{"Schrift (normal) RGBA:", "99999999"},
                               {"Schrift (fokus) RGBA:", "99999999"},
                               {"Schrift (disabled) RGBA:", "99999999"}};
    const Row borderColours[] = {{"Border 1 (oben) RGBA:", "00354570"},
                                 {"Border 2 (def) RGBA:", "00003380"},
                                 {"Border 3 (unten) RGBA:", "00354570"},
                                 {"Border 4 (weg) RGBA:", "00003380"},
                                 {"Elem-Backgr. RGBA:", "00003380"}};

    onPage(1, label(20, 100, "Font (Charwidth):"));
    o.i_o_font = onPage(1, edit(175, 96, 150, "Arial", 128, kText));
    int colour = 0, y = 140;
    for (const Row& r : fontColours) {
        onPage(1, label(20, y, r.caption));
        o.i_o_colour[++colour] = onPage(1, edit(235, y - 4, 90, r.value, 8, kDigits));
        y += 40;
    }
    onPage(1, label(20, 260, "Schriftabstand %:"));
    o.i_o_spacing = onPage(1, edit(235, 256, 50, "100", 3, kDigits));

    y = 100;
    for (const Row& r : borderColours) {
        onPage(2, label(20, y, r.caption));
        o.i_o_colour[++colour] = onPage(2, edit(235, y - 4, 90, r.value, 8, kDigits));
        y += 40;
    }
    onPage(2, label(20, 300, "Windowstyle:"));
    o.i_o_windowstyle = onPage(2, CreateChoiceList(140, 298, 150, {"Default", "Rounded", "Gebogen"}, 1));
    onPage(2, label(20, 335, "Highlight:"));
    o.i_o_highlight =
        onPage(2, CreateChoiceList(140, 333, 150, {"Shining", "Shining+Turning", "Spiegel", "Schatten"}, 1));
    onPage(2, label(20, 370, "Drehgeschw."));
    const char* speeds[] = {"550", "200", "50"};
    for (int i = 1; i <= 3; ++i) o.i_o_turnspeed[i] = onPage(2, edit(80 + 60 * i, 366, 50, speeds[i - 1], 3, kDigits));

    // On both pages.
    label(20, 410, "Talmu-Ordner:");
    o.i_o_folder = edit(160, 406, 170, "data\\talmu\\", 128, kPath);
    SetPageIndex(d, o.i_o_pages, 1);

    frame(355, 50, 160, 100, "Infos");
    label(365, 70, "FPS:");
    o.i_o_fps = label(455, 70, "0");
    label(365, 92, plat::cp("Auflösung:"));
    o.i_o_width = label(455, 92, "640");
    o.i_o_height = label(490, 92, "480");
    label(365, 114, "Position:");
    o.i_o_left = label(455, 114, "0");
    o.i_o_top = label(490, 114, "0");

    frame(355, 158, 160, 190, "Einstellungen");
    auto button = [&](int y, const std::string& caption) {
        return CreateCustomObject(ekButton, 365, y, caption, 140, 36, 0.0f, 1.0f);
    };
    // Clear of the frame's title glow, 38 units apart.
    o.i_o_aktualisieren = button(190, "Aktualisieren");
    o.i_o_grafik = button(228, "Grafikoptionen");
    o.i_o_glinfo = button(266, "GLInfo");
    o.i_o_zurueck = button(304, plat::cp("Zurück"));

    frame(355, 356, 160, 110, "Sonstige");
    label(365, 382, "Version 4.0");
    label(365, 402, "Talmu: Dialoge,");
    label(365, 422, "Schrift, Fenster");
    label(365, 442, "in OpenGL");

    // Each switch of the OpenGL context: a label above its list. The defaults are the context's
    // own default state: culling, depth test, blending and stencil on, colour material diffuse.
    frame(525, 50, 165, 416, "OpenGL");
    const std::vector<std::string> onOff = {"Enabled", "Disabled"};
    const std::vector<std::string> materials = {"Disabled",   "GL_EMISSION", "GL_AMBIENT",
                                                "GL_DIFFUSE", "GL_SPECULAR", "GL_AMBIENT&D."};
    std::vector<std::string> materialsAll = materials;
    materialsAll.insert(materialsAll.end(), {"GL_SHININESS", "GL_COLOR_INDEXES"});
    struct Switch {
        const char* caption;
        const std::vector<std::string>* entries;
        int selected;
        std::int32_t* id;
    };
    const Switch switches[] = {{"GL_CULL_FACE:", &onOff, 1, &o.i_o_glcullface},
                               {"GL_DEPTH_TEST:", &onOff, 1, &o.i_o_gldepthtest},
                               {"GL_COL.MATERIAL:", &materials, 4, &o.i_o_glcolmaterial},
                               {"GL_BLEND:", &onOff, 1, &o.i_o_glblend},
                               {"GL_MATERIAL:", &materialsAll, 1, &o.i_o_glmaterial},
                               {"Stenciltest:", &onOff, 1, &o.i_o_stenciltest},
                               {"16 Bit Test:", &onOff, 1, &o.i_o_bit16test}};
    // The column is narrow for these names: captions and entries at a smaller scale keep them
    // inside the frame and clear of the lists' arrows.
    y = 80;
    for (const Switch& s : switches) {
        ElementRecord(d, label(535, y, s.caption)).scale = 0.9f;
        *s.id = CreateChoiceList(530, y + 26, 130, *s.entries, s.selected);
        TTLMElement& list = ElementRecord(d, *s.id);
        ElementRecord(d, list.children[list.childcount - 1]).scale = 0.85f; // the entry's text cell
        y += 54;
    }
}
