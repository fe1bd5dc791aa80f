// The framework's settings dialog and its graphics and sound dialog operated as a player does:
// by mouse positions, presses and releases and by keys, with the game hook recording.
#include "input_fixture.h"

#include <algorithm>

namespace {

using TCall = std::pair<int, int>;

// Whether the calls hold the wanted ones in this order (others may come between).
bool inOrder(const std::vector<TCall>& calls, const std::vector<TCall>& wanted) {
    auto at = calls.begin();
    for (const TCall& w : wanted) {
        at = std::find(at, calls.end(), w);
        if (at == calls.end()) return false;
        ++at;
    }
    return true;
}

class FrameworkDialogInput : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        form.kbcboth = 1; // as the game sets it: the focus also follows the mouse
    }
    const TTLMOptions& o = form.appoptions;
    TTLMElement& element(int g, int e) { return form.ElementRecord(g, e); }
    // The text cell and the arrows of a choice list ("HorList2": Left, Right, ListText).
    int cellOf(int g, int list) { return element(g, list).children[2]; }
    int rightOf(int g, int list) { return element(g, list).children[1]; }
};

TEST_F(FrameworkDialogInput, GraphicsDialogByMouse) {
    const int g = o.di_tlmgrafik;
    form.call_tlmgrafik();
    ASSERT_EQ(form.active, g);
    form.calls.clear();

    // A check box toggles; over, press, down and click reach the hook with their codes.
    const int mirror = o.i_g_mirror;
    ASSERT_TRUE(form.isChecked(g, mirror));
    clickOn(g, mirror);
    EXPECT_FALSE(form.isChecked(g, mirror));
    EXPECT_TRUE(
        inOrder(form.calls,
                {{hkElementOver, g * 100 + mirror}, {hkMouseDown, hkMouseDown}, {hkElementDown, mirror}, {g, mirror}}));
    clickOn(g, mirror);
    EXPECT_TRUE(form.isChecked(g, mirror));
    EXPECT_TRUE(form.isChecked(g, o.i_g_shadows)); // no radio item of its page
    EXPECT_TRUE(form.isEnabled(g, cellOf(g, o.i_g_texdetail)));

    // A choice list's text cell cycles through its lines; its right arrow stops at the last.
    const int tex = o.i_g_texdetail;
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        clickOn(g, cellOf(g, tex));
        seen.push_back(element(g, tex).TopIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(form.GetCaption(g, tex), "Standard");
    for (int i = 0; i < 3; ++i) clickOn(g, rightOf(g, tex));
    EXPECT_EQ(element(g, tex).TopIndex, 3);
    EXPECT_EQ(form.GetCaption(g, tex), "Hohes Detail");
    EXPECT_GE(form.count(g, cellOf(g, tex)), 3);

    // The radio items: full screen checked, the window-size list off.
    clickOn(g, o.i_g_vollbild);
    EXPECT_TRUE(form.isChecked(g, o.i_g_vollbild));
    EXPECT_FALSE(form.isChecked(g, o.i_g_fenster));
    EXPECT_FALSE(form.isEnabled(g, o.i_g_lbres));
    clickOn(g, o.i_g_fenster);
    EXPECT_TRUE(form.isEnabled(g, o.i_g_lbres));

    // "Zurück" closes the dialog and tells the game the options are applied.
    form.calls.clear();
    clickOn(g, o.i_g_zurueck);
    EXPECT_EQ(form.DialogRecord(g).visible, 0);
    EXPECT_TRUE(inOrder(form.calls, {{hkOptionsApplied, hkOptionsApplied}, {g, o.i_g_zurueck}}));
}

// Tab and the arrow keys walk the settings dialog's elements that can take the focus, by rows
// from the top and within a row from the left; Enter presses the focused button.
TEST_F(FrameworkDialogInput, SettingsDialogByKeys) {
    const int s = o.di_tlmopt;
    form.DialogRecord(o.di_fps).visible = 0; // only the settings dialog takes the focus
    form.CallDialog(s);
    const std::vector<int> reading = {
        o.i_o_schrift,                  // y 50
        o.i_o_border,                   // y 50
        o.i_o_pages,                    // y 80
        o.i_o_font,                     // y 96
        cellOf(s, o.i_o_glcullface),    // y 106
        o.i_o_colour[1],                // y 136
        cellOf(s, o.i_o_gldepthtest),   // y 160
        o.i_o_colour[2],                // y 176
        o.i_o_aktualisieren,            // y 190
        cellOf(s, o.i_o_glcolmaterial), // y 214
        o.i_o_colour[3],                // y 216
        o.i_o_grafik,                   // y 228
        o.i_o_spacing,                  // y 256
        o.i_o_glinfo,                   // y 266
        cellOf(s, o.i_o_glblend),       // y 268
        o.i_o_zurueck,                  // y 304
        cellOf(s, o.i_o_glmaterial),    // y 322
        cellOf(s, o.i_o_stenciltest),   // y 376
        o.i_o_folder,                   // y 406
        cellOf(s, o.i_o_bit16test),     // y 430
    };
    std::vector<int> tabbed;
    for (std::size_t i = 0; i <= reading.size(); ++i) {
        key(9);
        tabbed.push_back(form.kcEIndex);
        EXPECT_EQ(form.kcDIndex, s);
    }
    std::vector<int> expected = reading;
    expected.push_back(reading.front()); // round again
    EXPECT_EQ(tabbed, expected);
    key(38); // Up: back to the last
    EXPECT_EQ(form.kcEIndex, reading.back());
    key(37); // Left: one further back
    EXPECT_EQ(form.kcEIndex, o.i_o_folder);
    key(40); // Down: forward again
    EXPECT_EQ(form.kcEIndex, reading.back());

    // Enter on "Grafikoptionen" opens the graphics dialog through its down and click events.
    while (form.kcEIndex != o.i_o_grafik) key(9);
    form.calls.clear();
    key(13);
    EXPECT_EQ(form.active, o.di_tlmgrafik);
    EXPECT_TRUE(inOrder(form.calls, {{hkElementDown, o.i_o_grafik}, {s, o.i_o_grafik}}));
}

TEST_F(FrameworkDialogInput, SettingsEditFieldTakesTypedTextWithHomeEndDeleteAndBackspace) {
    const int s = o.di_tlmopt, font = o.i_o_font;
    form.CallDialog(s);
    clickOn(s, font); // text input begins with the click
    ASSERT_EQ(element(s, font).inputactive, 1);
    key(35); // End
    for (int i = 0; i < 5; ++i) key(8);
    EXPECT_EQ(form.GetCaption(s, font), "");
    key('A', true);
    type("RIAL");
    EXPECT_EQ(form.GetCaption(s, font), "Arial");
    key(36); // Home
    key(46); // Delete
    EXPECT_EQ(form.GetCaption(s, font), "rial");
    key('T', true);
    EXPECT_EQ(form.GetCaption(s, font), "Trial");
    EXPECT_EQ(element(s, font).SelIndex, 1);
    key(35);
    key(8);
    EXPECT_EQ(form.GetCaption(s, font), "Tria");
    EXPECT_EQ(element(s, font).SelIndex, 4);
    key(9); // Tab ends the text input and moves on
    EXPECT_EQ(element(s, font).inputactive, 0);
    EXPECT_NE(form.kcEIndex, font);
}

// The wheel over a choice list's text cell steps the list without refreshing its caption; over
// a list box's arrow it moves the list's thumb.
TEST_F(FrameworkDialogInput, WheelStepsTheChoiceListUnderTheMouse) {
    const int s = o.di_tlmopt, list = o.i_o_glmaterial;
    form.CallDialog(s);
    auto [x, y] = middleOf(s, cellOf(s, list));
    poll(x, y);
    const std::string caption = form.GetCaption(s, list);
    for (int i = 0; i < 3; ++i) post(plat::MessageKind::MouseWheel, 0, false, 120);
    EXPECT_EQ(element(s, list).TopIndex, 4);
    EXPECT_EQ(form.GetCaption(s, list), caption);
    for (int i = 0; i < 9; ++i) post(plat::MessageKind::MouseWheel, 0, false, -120);
    EXPECT_EQ(element(s, list).TopIndex, 1);      // held at the first line
    EXPECT_EQ(form.count(s, cellOf(s, list)), 0); // a wheel turn is no click
}

// Two clicks in quick succession are two clicks: the framework has no double-click event.
TEST_F(FrameworkDialogInput, AQuickSecondClickIsAClickOfItsOwn) {
    const int g = o.di_tlmgrafik;
    form.call_tlmgrafik();
    auto [x, y] = middleOf(g, o.i_g_shadows);
    poll(x, y);
    for (int i = 0; i < 2; ++i) {
        press();
        release();
    }
    EXPECT_TRUE(form.isChecked(g, o.i_g_shadows));
    EXPECT_EQ(form.count(g, o.i_g_shadows), 2);
}

// The window-button panel by mouse: the move button drags the window by the mouse's way and
// snaps it to the screen's edge on release; the minimise button enters the idle state once.
TEST_F(FrameworkDialogInput, WindowButtonsByMouse) {
    const int f = o.di_fps;
    form.SetBounds(100, 80, 640, 480);
    auto [x, y] = middleOf(f, o.i_f_move);
    poll(x, y);
    press();
    poll(x + 30, y + 20);
    EXPECT_EQ(form.Left(), 130);
    EXPECT_EQ(form.Top(), 100);
    poll(x - 125, y - 95); // within the grabbed button's margin: to (5, 5)
    EXPECT_EQ(form.Left(), 5);
    release(); // released away from the button: no click, no snap
    EXPECT_EQ(form.Left(), 5);
    poll(x, y);
    press();
    release(); // a click: 5 from the edges snaps to 0
    EXPECT_EQ(form.Left(), 0);
    EXPECT_EQ(form.Top(), 0);
    EXPECT_EQ(form.GetCaption(o.di_tlmopt, o.i_o_left), "0");

    auto [mx, my] = middleOf(f, o.i_f_minimise);
    clickAt(mx, my);
    EXPECT_EQ(form.idlepasses, 1);
    EXPECT_EQ(form.extrahold, 500);
    EXPECT_EQ(form.info.freeze, 1);
    form.extrahold = 0;
    clickAt(mx, my); // already idle: nothing more
    EXPECT_EQ(form.extrahold, 0);
}

} // namespace
