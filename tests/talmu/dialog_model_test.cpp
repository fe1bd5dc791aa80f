/*
 * Drives the dialog model through the form's calls and checks the records behind it: the sizes,
 * slots and children an element gets when created, the limits of the records, and which dialog is
 * active after showing, calling and hiding. New elements go into the dialog created last, so a
 * test makes its dialog first and then adds elements, whose ids count up from 1. Values beyond a
 * record's range are expected to throw ERangeError, and during a run such an error ends in the log
 * with the form closing.
 */
#include "recording_form.h"

#include "platform/cp1252.h"
#include "platform/files.h"

#include <gtest/gtest.h>

// A form and one empty dialog of its own (no title), the create-in dialog.
class DialogModelTest : public ::testing::Test {
protected:
    void SetUp() override { freshProgram(); }
    int newDialog(const std::string& caption = "", std::uint8_t onlyactive = 1) {
        return form.CreateCustomDialog(10, 10, 400, 300, onlyactive, caption, 1, 0, "", 1.0f);
    }
    TTLMElement& el(int d, int e) { return form.ElementRecord(d, e); }

    RecordingForm form;
};

TEST_F(DialogModelTest, FrameworkDialogsComeFirst) {
    // Index 0 is an unused record, so count is also the highest id: 7 dialogs exist and the next
    // one is 8.
    EXPECT_EQ(form.diags.count, 7);
    EXPECT_EQ(form.diags.items[0].used, 0);
    EXPECT_EQ(form.CreateCapDialog(0, "Spiel"), 8);
    EXPECT_EQ(form.createin, 8);
}

TEST_F(DialogModelTest, EveryKindGetsItsDefaultSizeSlotsAndChildren) {
    struct Case {
        std::uint8_t kind;
        int width, height, slots, children;
    } cases[] = {
        {ekButton, 140, 36, 1, 0},        {ekLabel, 51, 17, 2, 0},
        {ekText, 51, 17, 4, 0},           {3, 0, 0, 1, 0},
        {ekCheckBox, 42, 26, 1, 0},       {ekRadioGroup, 0, 0, 1, 0},
        {ekCustom, 0, 0, 1, 0},           {ekArrow, 25, 25, 1, 0},
        {ekVScroll, 25, -1, 1, 0},        {ekHSlider, -1, -1, 1, 0},
        {ekSpecial, 0, -1, 1, 0},         {11, 0, 0, 1, 0},
        {ekEdit, 200, 26, 1, 0},          {ekListBox, 200, 128, 200, 3},
        {ekScrollText, 200, 128, 200, 0}, {ekBigList, 200, 128, 2000, 3},
        {ekBigList2, 0, 0, 2000, 0},      {ekHorList, 200, 128, 200, 4},
        {ekFrame, 100, 100, 1, 0},        {ekPages, 100, 100, 1, 0},
    };
    int d = newDialog();
    for (const auto& c : cases) {
        // Taken before the creation, since the element claims its own slots first, ahead of its
        // children: with 10 slots used, a text of 4 slots gets base 14.
        int slotsBefore = form.scon.slotcount;
        int e = form.CreateObject(c.kind, 10, 20, "Eins");
        const TTLMElement& x = el(d, e);
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(x.kind, c.kind);
        EXPECT_EQ(x.width, c.width);
        EXPECT_EQ(x.height, c.height);
        EXPECT_EQ(x.sconsize, c.slots);
        EXPECT_EQ(x.sconbase, slotsBefore + c.slots); // the highest of its new slots
        EXPECT_EQ(x.childcount, c.children);
        // Children take the ids right after their parent. A list box created as 20 with 3 children
        // leaves the count at 23.
        EXPECT_EQ(form.diags.items[d].count, e + c.children);
        for (int i = 0; i < x.childcount; ++i) EXPECT_EQ(el(d, x.children[i]).parent, e);
        EXPECT_EQ(x.enabled, 1);
        EXPECT_EQ(x.fade.current, 1); // shown at once
        EXPECT_FLOAT_EQ(x.fade.alpha, 1.0f);
    }
}

TEST_F(DialogModelTest, ListChildrenSitAroundTheirList) {
    int d = newDialog();
    int list = form.CreateCustomObject(ekListBox, 10, 20, "Liste", 200, 128, 0.0f, 1.0f);
    const TTLMElement& l = el(d, list);
    EXPECT_EQ(l.span, 5); // line height 24 at scale 1
    // The children's ids follow the list's id in the order up arrow, down arrow, thumb. Both
    // arrows sit at the list's right edge, 10 + 200 = 210, and checked tells their direction.
    const TTLMElement &up = el(d, list + 1), &down = el(d, list + 2), &thumb = el(d, list + 3);
    EXPECT_EQ(std::tie(up.x, up.y, up.checked), std::make_tuple(210, 22, 0));
    EXPECT_EQ(std::tie(down.x, down.y, down.checked), std::make_tuple(210, 121, 1));
    EXPECT_EQ(std::tie(thumb.x, thumb.y, thumb.width, thumb.height), std::make_tuple(212, 48, 25, 70));
    EXPECT_EQ(up.caption.str() + down.caption.str() + thumb.caption.str(), "UpDownUpDown");

    int small = form.CreateCustomObject(ekListBox, 0, 0, "", 200, 95, 0.0f, 0.8f);
    // 24 x 0.8 = 19.2 is rounded to 19 before the division: 95 / 19 gives 5 lines, where 95 / 19.2
    // would give only 4.
    EXPECT_EQ(el(d, small).lineheight, 19);
    EXPECT_EQ(el(d, small).span, 5);

    // The caption chooses the parts of a horizontal list: HorList2 gets three children ending in
    // the text cell, HorList3 the cell alone, and another caption such as Wahl a slider as well,
    // which moves the cell to fourth place.
    int two = form.CreateCustomObject(ekHorList, 100, 50, "HorList2", 150, 20, 0.0f, 1.0f);
    EXPECT_EQ(el(d, two).childcount, 3);
    EXPECT_EQ(std::tie(el(d, two + 1).x, el(d, two + 1).y), std::make_tuple(106, 50));
    EXPECT_EQ(el(d, two + 2).x, 256);
    const TTLMElement& cell = el(d, two + 3);
    EXPECT_EQ(cell.caption.str(), "ListText");
    // The cell ends where the second child begins: 135 + 121 = 256.
    EXPECT_EQ(std::tie(cell.kind, cell.x, cell.width, cell.height, cell.ti),
              std::make_tuple(ekSpecial, 135, 121, 25, -1));

    int three = form.CreateCustomObject(ekHorList, 100, 50, "HorList3", 150, 20, 0.0f, 1.0f);
    EXPECT_EQ(el(d, three).childcount, 1);
    EXPECT_EQ(el(d, three + 1).caption.str(), "ListText");

    int full = form.CreateCustomObject(ekHorList, 100, 50, "Wahl", 150, 20, 0.0f, 1.0f);
    const TTLMElement& slider = el(d, full + 3);
    EXPECT_EQ(std::tie(slider.kind, slider.x, slider.y, slider.width, slider.height),
              std::make_tuple(ekHSlider, 134, 78, 120, 24));
    EXPECT_EQ(el(d, full + 4).x, 136);

    EXPECT_EQ(el(d, form.CreateObject(ekBigList, 0, 0, "highlight")).twocolumn, 1);
    EXPECT_EQ(el(d, form.CreateObject(ekBigList, 0, 0, "Highlight")).twocolumn, 0);
}

TEST_F(DialogModelTest, KindRulesForLabelsEditsAndCheckBoxes) {
    // Where the seventh argument ends up depends on the kind: TopIndex for a label, span for an
    // edit field, ti for pages, and weight for a button, where -1 gives 0.
    int d = newDialog();
    EXPECT_EQ(el(d, form.CreateCustomObject(ekLabel, 0, 0, "a", 114, -1, 0.0f, 1.0f)).width, 100);
    EXPECT_EQ(el(d, form.CreateCustomObject(ekLabel, 0, 0, "a", -1, -1, 1.0f, 1.0f)).TopIndex, 1);
    int edit = form.CreateCustomObject(ekEdit, 0, 0, "", 130, 3, 0.0f, 1.0f);
    EXPECT_EQ(std::tie(el(d, edit).height, el(d, edit).ti, el(d, edit).anchor, el(d, edit).span),
              std::make_tuple(26, 3, 10, 20));
    EXPECT_EQ(el(d, form.CreateCustomObject(ekEdit, 0, 0, "", -1, 0, 128.0f, 1.0f)).span, 128);

    form.appoptions.charwidths['W'] = 100; // "WW" is 2 x 1.14 glyph units wide
    int box = form.CreateCustomObject(ekCheckBox, 0, 0, "WW", 500, -1, 0.0f, 1.0f);
    EXPECT_EQ(el(d, box).width, 68); // round(2.28 x 11.5 + 42), whatever width was given
    EXPECT_EQ(el(d, form.CreateCustomObject(ekPages, 0, 0, "", -1, -1, 200.0f, 1.0f)).ti, 200);
    EXPECT_FLOAT_EQ(el(d, form.CreateCustomObject(ekButton, 0, 0, "", -1, -1, -1.0f, 1.0f)).weight, 0.0f);
}

TEST_F(DialogModelTest, TitleElementOnlyForRealCaptions) {
    for (std::string caption : {"", "h", "#firstpanel"}) {
        // These three captions make no title element, so the button is element 1; with a title, as
        // in the dialogs below, the title takes id 1.
        newDialog(caption);
        EXPECT_EQ(form.CreateObject(ekButton, 0, 0, "x"), 1) << caption;
    }
    int d = form.CreateCapDialog(1, "Grafik/Sound");
    const TTLMDialog& g = form.diags.items[d];
    EXPECT_EQ(std::tie(g.x, g.y, g.width, g.height, g.onlyactive, g.framed, g.rounding, g.caller),
              std::make_tuple(80, 50, 640, 500, 1, 1, 0, -1));
    const TTLMElement& title = el(d, 1);
    EXPECT_EQ(std::tie(title.kind, title.x, title.y, title.width, title.height, title.TopIndex),
              std::make_tuple(ekLabel, 0, 0, 640, 32, 1));
    EXPECT_FLOAT_EQ(title.scale, 0.95f);
    int small = form.CreateCapDialog(0, "Klein");
    EXPECT_EQ(std::tie(form.diags.items[small].x, form.diags.items[small].width), std::make_tuple(300, 220));

    int big = form.CreateCustomDialog(0, 0, 300, 200, 1, "Titel", 1, 0, "", 1.5f);
    EXPECT_EQ(el(big, 1).y, 10);
    int other = form.CreateObject(ekButton, 20, 40, "b");
    form.SetNewDialog(big, 2, "", 1.5f, 0);
    EXPECT_EQ(std::tie(form.diags.items[big].rounding, el(big, 1).y), std::make_tuple(2, 10));
    // With "back" the content moves down: the title by 9, from 10 to 19, and the button by 6, from
    // 40 to 46. The call before, with an empty name, left the title at 10.
    form.SetNewDialog(big, 3, "back", 1.5f, 0);
    EXPECT_EQ(std::tie(el(big, 1).y, el(big, other).y), std::make_tuple(19, 46));
    EXPECT_EQ(form.diags.items[big].framed, 0);
}

TEST_F(DialogModelTest, PlainButtonOfTheMenus) {
    int d = newDialog();
    // Special 8 turns into a plain button: the kind changes and special goes back to 0. The
    // numbers 45, 40, 20 and 5 land in anchor, span, SelIndex and TopIndex, x becomes 45 instead
    // of 100, and the scale grows by 1.08, from 1.3 to 1.404.
    int e = form.CreateCustomSpecialObject(ekSpecial, 100, 0, 140, 40, 8, "Los", "5", 45, 40, 20, 5, 1.3f);
    const TTLMElement& b = el(d, e);
    EXPECT_EQ(std::tie(b.kind, b.x, b.height, b.width, b.anchor, b.span, b.SelIndex, b.TopIndex, b.special),
              std::make_tuple(ekButton, 45, 38, 140, 45, 40, 20, 5, 0));
    EXPECT_FLOAT_EQ(b.scale, 1.404f);
    EXPECT_FLOAT_EQ(b.weight, 0.04f);

    // Each W counts 1000 x 0.0114 = 11.4 units, three of them 34.2, and the button widens past the
    // given 140 to hold them.
    form.appoptions.charwidths['W'] = 1000; // "WWW": 34.2 glyph units
    int wide = form.CreateCustomSpecialObject(ekSpecial, 100, 0, 140, 40, 8, "WWW", "5", 45, 40, 20, 5, 1.3f);
    EXPECT_EQ(el(d, wide).width, 635); // round(34.2 x 11.5 x 1.404 + 83)

    int glow = form.CreateCustomSpecialObject(ekSpecial, 100, 0, 34, 34, 9, "", "", 30, 0, 0, 0, 1.0f);
    EXPECT_FLOAT_EQ(el(d, glow).weight, 0.3f);

    EXPECT_EQ(el(d, form.CreateSpecialObject(ekSpecial, 0, 0, 60, 60, 12, "")).width, 22);
    EXPECT_EQ(el(d, form.CreateSpecialObject(ekSpecial, 0, 0, 60, 60, 3, "")).width, 34);
    EXPECT_EQ(el(d, form.CreateSpecialObject(ekSpecial, 0, 0, 60, 50, 2, "")).height, 50);
    EXPECT_EQ(el(d, form.CreateSpecialObject(ekSpecial, 0, 0, 60, 50, 3, "")).fade.current, 0); // fades in
}

TEST_F(DialogModelTest, RangeErrorsOfTheRecordLimits) {
    int d = newDialog();
    // The dialog has no title, so ids 1 to 132 fill it; the next creation raises the count to 133
    // before it throws.
    for (int i = 1; i <= 132; ++i) form.CreateObject(ekLabel, 0, 0, "");
    EXPECT_THROW(form.CreateObject(ekLabel, 0, 0, ""), plat::ERangeError);
    EXPECT_EQ(form.diags.items[d].count, 133); // the count has grown already
    // Ids 2 to 81 are exactly 80 children, the most an element takes.
    for (int c = 2; c <= 81; ++c) form.AddChild(1, c);
    EXPECT_THROW(form.AddChild(1, 82), plat::ERangeError);  // an 81st child
    EXPECT_THROW(form.AddChild(2, 128), plat::ERangeError); // a child id beyond a signed byte
    EXPECT_EQ(el(d, 2).childcount, 0);
    EXPECT_NO_THROW(form.AddChild(2, 127));

    // These values are kept in 16 bits: 32768 and -32769 are the first ones outside, while -32768
    // still passes below.
    EXPECT_THROW(form.SetTopIndex(d, 1, 40000), plat::ERangeError);
    EXPECT_THROW(form.SetSelIndex(d, 1, -32769), plat::ERangeError);
    EXPECT_THROW(form.SetTi(d, 1, 32768), plat::ERangeError);
    EXPECT_THROW(form.SetPageIndex(d, 1, 70000), plat::ERangeError);
    EXPECT_NO_THROW(form.SetTopIndex(d, 1, -32768));
    EXPECT_THROW(form.SetCaption(d, 0, "x"), plat::ERangeError);
    EXPECT_THROW(form.isChecked(d, 133), plat::ERangeError);
    EXPECT_EQ(form.GetCaption(0, 1, 1), "0"); // dialog 0 reads as an empty record
}

TEST_F(DialogModelTest, RangeErrorInTheGameReachesTheHandler) {
    int d = newDialog();
    int e = form.CreateObject(ekHorList, 0, 0, "HorList2");
    // Throws inside the frame handler, that is, within Run; Run still returns, with the form
    // closing and the error in errors.txt.
    form.on[hkFrame] = [&](int) { form.SetTopIndex(d, e, 40000); };
    form.Run();
    EXPECT_TRUE(form.closing());
    EXPECT_NE(plat::readFile("errors.txt").value_or("").find("Range check error"), std::string::npos);
}

class CallerChainTest : public DialogModelTest {
protected:
    void SetUp() override {
        // The base must run first, as it starts a fresh program. Showing a and then calling b and
        // c links them by caller, c to b and b to a, with c active.
        DialogModelTest::SetUp();
        a = newDialog("A");
        b = newDialog("B");
        c = newDialog("C");
        form.ShowDialog(a);
        form.CallDialog(b);
        form.CallDialog(c);
    }
    const TTLMDialog& dlg(int d) { return form.diags.items[d]; }
    int a = 0, b = 0, c = 0;
};

TEST_F(CallerChainTest, CallingAnOpenDialogClosesWhatLiesAbove) {
    EXPECT_EQ(std::tie(dlg(b).caller, dlg(c).caller, form.active), std::make_tuple(a, b, c));
    // c and b are hidden on the way back; a was shown, not called, so its caller is -1.
    form.CallDialog(a);
    EXPECT_EQ(form.active, a);
    EXPECT_EQ(std::tie(dlg(b).visible, dlg(c).visible, dlg(a).caller), std::make_tuple(0, 0, -1));
}

TEST_F(CallerChainTest, AStaysOpenDialogStopsTheUnwinding) {
    // The unwinding hides c and stops at b, which stays visible; a is then called from b and has
    // it as its caller.
    form.diags.items[b].staysopen = 1;
    form.CallDialog(a);
    EXPECT_EQ(std::tie(form.active, dlg(a).caller, dlg(b).visible, dlg(c).visible), std::make_tuple(a, b, 1, 0));
}

TEST_F(CallerChainTest, HidingReturnsToAnOnlyActiveCaller) {
    form.HideDialog(c);
    EXPECT_EQ(std::tie(form.active, form.diags.dindex, dlg(c).caller), std::make_tuple(b, b, -1));
    form.diags.items[a].onlyactive = 0;
    form.HideDialog(b);
    EXPECT_EQ(form.active, 0); // the caller is always shown: no dialog is active
}

TEST_F(CallerChainTest, CallingAPanelBelowEndsWithThePanelOnTop) {
    int panel = newDialog("P", 0);
    form.ShowDialog(panel);
    int menu = newDialog("M");
    form.CallDialog(menu);
    form.CallDialog(panel); // hiding the menu leaves no dialog active: the panel is shown anew
    EXPECT_EQ(form.active, panel);
    EXPECT_EQ(std::tie(dlg(menu).visible, dlg(panel).visible), std::make_tuple(0, 1));
}

TEST_F(DialogModelTest, ShowDialogPutsTheKeyboardFocusOnTheFirstFocusableElement) {
    int d = newDialog("Menu");
    int skipped = form.CreateCustomSpecialObject(ekSpecial, 0, 0, 34, 34, 9, "", "", 0, 0, 0, 0, 1.0f);
    int edit = form.CreateObject(ekEdit, 0, 40, "");
    form.ShowDialog(d);
    EXPECT_EQ(form.kcEIndex, 0); // keyboard control is off
    // With both switches set before the dialog is shown again, the focus passes over the title and
    // the special element and lands on the edit field.
    form.kbcboth = 1;
    form.kcon = true;
    form.ShowDialog(d);
    EXPECT_NE(skipped, edit);
    EXPECT_EQ(std::tie(form.kcDIndex, form.kcEIndex, form.diags.items[d].focuselement), std::make_tuple(d, edit, edit));
}

TEST_F(DialogModelTest, RadioItemsPassEnablingAndVisibilityToTheirLists) {
    int d = newDialog();
    int group = form.CreateObject(ekRadioGroup, 0, 0, "");
    int on = form.CreateObject(ekCheckBox, 0, 0, "An");
    int list = form.CreateObject(ekHorList, 0, 30, "HorList2");
    form.AddChild(group, on);
    form.AddChild(on, list);
    // AbleChilds goes down from the group to the check box, the list and the list's own parts.
    // While the box is unchecked the list stays disabled; once it is checked, the list and its
    // parts are enabled.
    form.AbleChilds(d, group, 1);
    EXPECT_EQ(std::tie(el(d, on).enabled, el(d, list).enabled, el(d, list + 1).enabled), std::make_tuple(1, 0, 0));
    form.SetBoolean(d, on, 1);
    form.AbleChilds(d, group, 1);
    EXPECT_EQ(std::tie(el(d, list).enabled, el(d, list + 3).enabled), std::make_tuple(1, 1));

    form.VsbChilds(d, group, 1);
    EXPECT_EQ(std::tie(el(d, on).visible, el(d, list).visible), std::make_tuple(1, 0));
}
