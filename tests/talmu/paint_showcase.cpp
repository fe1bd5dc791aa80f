// The framework's look in a few scenes, written as pictures to be looked at: the loading screen,
// dialogs with their frames in the three window styles, the framework dialogs, fades, name plates
// and bubbles, text in every colour state and highlight style. Not part of the suite (what the
// scenes show is checked by the paint tests): run talmu_showcase with KESTROVA_SHOTS naming a
// folder, and under xvfb-run with SDL_VIDEODRIVER=x11 for a real window; each scene becomes
// <scene>.bmp there.
#include "paint_fixture.h"
#include "platform/cp1252.h"
#include "platform/ticks.h"

#include <GL/gl.h>

namespace {

class Showcase : public DialogScene {
protected:
    void SetUp() override {
        DialogScene::SetUp();
        form->fwidth = 800, form->fheight = 600;
        form->SetPolledMouse(-100, -100);
        form->globalmoves[2] = 20, form->globalmoves[3] = 20; // a fixed phase of the glow's pulse
        // The shipped option defaults: white text, dark blue borders; focus and disabled text
        // get colours of their own here so that the states can be told apart.
        auto& c = form->appoptions.colours;
        c[1] = {{1, 1, 1, 1}};
        c[2] = {{1, 0.85f, 0.45f, 1}};
        c[3] = {{0.65f, 0.75f, 0.7f, 1}};
        c[4] = {{0, 35 / 99.0f, 45 / 99.0f, 70 / 99.0f}};
        c[5] = {{0, 0, 33 / 99.0f, 80 / 99.0f}};
        c[6] = c[4];
        c[7] = c[5];
        c[8] = c[5];
        form->appoptions.detail3d = 5;
    }
    // The table's stand-in behind the dialogs: the framework's full-screen background.
    void backdrop() {
        clear();
        form->paintquadcustom(form->tiback, 0, 0, 808, 608, 0, 0, 0, 0, 0, 1, 1);
    }
    void text(const std::string& t, int state, float x, float y, std::uint8_t style = 2, float scale = 1.2f,
              int clip = 0, const std::string& mask = "") {
        std::string out;
        form->bprintit(t, state, scale, x, y, 1, style, 0, 1, clip, false, mask, out);
    }
    void shot(const std::string& name) {
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << name;
        writeShot(name);
    }
    int dialog(int x, int y, int w, int h, const std::string& caption, std::uint8_t onlyactive = 0) {
        const int d = form->CreateCustomDialog(x, y, w, h, onlyactive, caption, 1, 1, "", 1);
        form->ShowDialog(d);
        return d;
    }
    // A dialog's elements: what the element painters make of a button, a check box, a list
    // and labels.
    void elements(int d) {
        form->SetCreateIn(d);
        form->CreateObject(ekLabel, 30, 60, "Spielername:");
        form->CreateCustomObject(ekEdit, 160, 56, "Kestrel", 200, -1, 12, 1);
        const int check = form->CreateObject(ekCheckBox, 30, 100, "Spiegelung");
        form->SetBoolean(d, check, 1);
        form->CreateObject(ekCheckBox, 30, 130, "Schatteneffekt");
        form->CreateObject(ekButton, 30, 170, plat::cp("Übernehmen"));
        form->CreateObject(ekButton, 220, 170, plat::cp("Zurück"));
    }
};

TEST_F(Showcase, LoadingScreen) {
    form->SetPos(60, true);
    shot("loading-60");
    form->SetPos(100, false);
    shot("loading-100-without-title");
}

TEST_F(Showcase, DialogsInTheThreeWindowStyles) {
    const int main = dialog(60, 50, 440, 300, "Spieloptionen");
    elements(main);
    dialog(540, 50, 220, 200, "Tisch");
    dialog(60, 420, 700, 140, "#status");
    for (int style : {1, 2, 3}) {
        form->appoptions.windowstyle = style;
        backdrop();
        paintDialogs();
        plat::advanceManualClock(400);
        backdrop();
        paintDialogs();
        text("Pot: 1.250 \x80", 0, 80, 450);
        text("\x98 Kreuz  \x99 Pik  \x9A Herz  \x9B Karo", 0, 80, 480);
        text("Kestrel setzt 40 \x80 \xE1\xAF", 0, 80, 510, 5);
        text("Blinds 20/40", 0, 560, 100);
        text("Spieler: 6  \x8E \x8F  \x84 \x8D", 0, 560, 130);
        shot("dialogs-style" + std::to_string(style));
    }
    // A tall bent window spans the screen height.
    form->DialogRecord(main).height = 420;
    backdrop();
    paintDialogs();
    shot("dialogs-style3-tall");
}

// The framework's settings and graphics dialogs as the program builds them.
TEST_F(Showcase, FrameworkDialogsInTheThreeWindowStyles) {
    for (int style : {1, 2, 3}) {
        form->appoptions.windowstyle = style;
        for (int d : {form->appoptions.di_tlmopt, form->appoptions.di_tlmgrafik}) {
            form->ShowDialog(d);
            backdrop();
            paintDialogs();
            plat::advanceManualClock(400);
            backdrop();
            paintDialogs();
            shot("dialog" + std::to_string(d) + "-style" + std::to_string(style));
            form->DialogRecord(d).visible = 0;
            paintDialogs();
            plat::advanceManualClock(400);
            paintDialogs();
        }
    }
}

TEST_F(Showcase, FadesInAndOut) {
    form->appoptions.windowstyle = 2;
    const int d = dialog(150, 120, 500, 300, "Spiel speichern");
    elements(d);
    // Elements are created shown; hidden with their dialog they fade out, and come back with it.
    form->HideDialog(d);
    paintDialogs();
    plat::advanceManualClock(400);
    paintDialogs();
    form->ShowDialog(d);
    const std::pair<int, const char*> steps[] = {{0, "fade-in-0"}, {175, "fade-in-50"}, {175, "fade-in-100"}};
    for (auto [advance, name] : steps) {
        plat::advanceManualClock(advance);
        backdrop();
        paintDialogs();
        shot(name);
    }
    form->HideDialog(d);
    backdrop();
    paintDialogs();
    plat::advanceManualClock(175);
    backdrop();
    paintDialogs();
    shot("fade-out-50");
}

// The table scene's shapes: name plates (radius 20 and 50, full and compact) and speech
// bubbles with their tail, at full detail and at detail 1 (body only).
TEST_F(Showcase, NamePlatesAndBubbles) {
    auto at = [](int x, int y) {
        glLoadIdentity();
        glTranslatef(-0.803f, 0.605f, -1.9f);
        glTranslatef(x / 502.0f, -y / 502.0f, 0);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    };
    backdrop();
    for (int detail : {5, 1}) {
        form->appoptions.detail3d = detail;
        const int y = detail == 5 ? 60 : 330;
        at(60, y), form->paintcustomround(0, 0, 0, 200, 53, 20, 1, false);
        at(60, y + 90), form->paintcustomround(0, 0, 0, 200, 53, 50, 1, true);
        at(320, y), form->paintcustomround(0, 0, 0, 160, 120, 20, 1, false);
        at(540, y + 20), form->paintcustomroundC(0, 0, 0, 200, 30, 20, 1, 0);
        at(540, y + 120), form->paintcustomroundC(0, 0, 0, 160, 60, 20, 1, 0);
        text("Kestrel", 0, 110, y + 15);
        text("Pik-Dame", 0, 100, y + 105);
        text(plat::cp("Ich erhöhe!"), 0, 560, y + 24, 2, 1);
    }
    shot("plates-and-bubbles");
}

// Rows of text: the four states in plain and lifting text, then each highlight style with
// its two variants, a shortened caption with "..", an underlined key and a progress pie.
TEST_F(Showcase, TextInEveryStateAndHighlightStyle) {
    form->appoptions.windowstyle = 1;
    dialog(30, 20, 740, 570, "Text");
    backdrop();
    paintDialogs();
    plat::advanceManualClock(400);
    for (int highlight : {1, 2, 3, 4}) {
        form->appoptions.highlightstyle = highlight;
        backdrop();
        paintDialogs();
        const std::string states[] = {"Normal", "Maus darauf", plat::cp("Gedrückt"), "Gesperrt"};
        for (int state = 0; state < 4; ++state) {
            text(states[state], state, 60 + 175 * state, 70, 2);
            text(states[state], state, 60 + 175 * state, 110, 1);
        }
        const char* names[] = {"", "Shining", "Shining+Turning", "Spiegel", "Schatten"};
        text(std::string("Highlight: ") + names[highlight], 0, 60, 170, 2, 1.4f);
        // As the element painters use them: the highlight under the plain text (5), or over
        // it for titles (8); and the highlight alone.
        text("Hervorgehoben (5)", 0, 60, 230, 5, 1.6f);
        text("Hervorgehoben (5)", 0, 60, 230, 2, 1.6f);
        text("Titel (8)", 0, 420, 230, 6, 1.6f);
        text("Titel (8)", 0, 420, 230, 8, 1.6f);
        text("Gewinner: Kestrel", 0, 60, 320, 5, 2.2f);
        text(plat::cp("Ein sehr langer Eintrag, der gekürzt wird"), 0, 60, 420, 2, 1.2f, 250);
        text("Speichern", 0, 420, 420, 2, 1.2f, 0, "#");
        text("Laden \xE1\x7D 25%  \xE1\x96 50%  \xE1\xC8 100%", 0, 60, 470);
        text(plat::cp("ÄÖÜ äöü ß é € & / ^ _ - 0123456789"), 0, 60, 520);
        shot("text-highlight" + std::to_string(highlight));
    }
}

// Small text as the frame-rate label draws it (scale 0.7) and around it: digits and letters that
// look alike at this size.
TEST_F(Showcase, SmallText) {
    form->appoptions.windowstyle = 1;
    backdrop();
    int y = 40;
    for (float scale : {0.6f, 0.7f, 0.8f, 1.0f}) {
        text("FPS: 58.88  0123456789  B8B8 S5S5 O0O0 Il1", 0, 40, static_cast<float>(y), 0, scale);
        y += 30;
    }
    shot("small-text");
}

} // namespace
