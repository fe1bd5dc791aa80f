// What the element painters put on the offscreen context and what they write back into the
// elements; and the framework's own dialogs painted whole, with the mouse over a button.
#include "paint_fixture.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/rounding.h"
#include "platform/ticks.h"

namespace {

// One dialog of the test at (100, 100), drawn over black without background or frame.
class ElementPaint : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        plat::useManualClock(50000);
        for (int i = 1; i <= form->diags.count; ++i) form->DialogRecord(i).visible = 0;
        form->isWindow = false;
        form->appoptions.colours[5] = {{0, 0, 0, 0}};
        form->appoptions.colours[8] = {{0, 0, 0, 0}}; // list panels invisible
        form->globalmoves[2] = 0;                     // the glow's pulse at 0.8
        d = form->CreateCustomDialog(100, 100, 600, 400, 0, "", 0, 0, "", 1);
        form->ShowDialog(d);
        paint();
        plat::advanceManualClock(400); // the dialog has faded in
    }
    void TearDown() override {
        plat::useRealClock();
        PaintTest::TearDown();
    }
    void paint() {
        clear();
        form->DialogBlendCheck();
        form->PaintDialogs();
    }
    TTLMElement& el(int e) { return form->ElementRecord(d, e); }
    int d = 0;
};

TEST_F(ElementPaint, CheckBoxShowsItsCellAtItsPlaceAndFollowsItsCaptionWidth) {
    int box = form->CreateObject(ekCheckBox, 50, 50, "Spiegelung");
    el(box).width = 5;
    // Gold columns of the box's row through the tick's lower part: its rim, and the tick when checked.
    auto goldInTheBox = [&] {
        paint();
        int n = 0;
        for (int x : litColumns(rowOf(165))) n += x > columnOf(150) && x < columnOf(175);
        return n;
    };
    const int off = goldInTheBox();
    EXPECT_EQ(at(140, 162), (TPixel{0, 0, 0})); // left of the box
    EXPECT_NE(at(162, 162), (TPixel{0, 0, 0}));
    EXPECT_EQ(el(box).width, plat::roundHalfEven(form->charwidth("Spiegelung") * 11.5 + 42));
    form->SetBoolean(d, box, 1);
    EXPECT_GT(goldInTheBox(), off + 2);
}

// The hover glow is white at 0.64 x pulse - 0.08 over the button's own picture; keyboard focus
// looks the same; a disabled button is drawn at 0.4.
TEST_F(ElementPaint, HoverGlowFocusAndDisabledButton) {
    int b = form->CreateObject(ekButton, 50, 100, "Los");
    auto probe = [&] {
        paint();
        return at(160, 230);
    };
    const TPixel plain = probe();
    ASSERT_GT(plain[0] + plain[1] + plain[2], 0);
    el(b).mousestate = 1;
    const TPixel hovered = probe();
    const double glow = 0.64 * 0.8 - 0.08;
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(hovered[c], plain[c] + (255 - plain[c]) * glow, 4) << c;

    el(b).mousestate = 0;
    form->kcon = true;
    form->kcDIndex = d;
    form->kcEIndex = b;
    EXPECT_EQ(probe(), hovered);
    EXPECT_EQ(el(b).mousestate, 1); // the focus keeps it

    form->kcon = false;
    el(b).mousestate = 0;
    form->SetEnabled(d, b, 0);
    const TPixel disabled = probe();
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(disabled[c], plain[c] * 0.4, 3) << c;
}

// A push button given an icon cell (the in-game bar's action buttons) shows that cell in a square
// of its height at its left, over its own picture; special 0 shows none.
TEST_F(ElementPaint, APushButtonShowsTheIconCellItsSpecialNames) {
    auto iconSquare = [&](int special) {
        const int b = form->CreateObject(ekButton, 50, 100, "!");
        el(b).height = 45;
        el(b).width = 140;
        el(b).special = static_cast<std::uint8_t>(special);
        paint();
        std::vector<TPixel> square, beyond;
        for (int x = 155; x < 190; x += 3)
            for (int y = 205; y < 240; y += 3) square.push_back(at(static_cast<float>(x), static_cast<float>(y)));
        for (int x = 215; x < 270; x += 5) beyond.push_back(at(static_cast<float>(x), 222));
        form->SetVisibleAbsolute(d, b, 0);
        return std::make_pair(square, beyond);
    };
    const auto plain = iconSquare(0), fold = iconSquare(25), allIn = iconSquare(24);
    EXPECT_NE(fold.first, plain.first);
    EXPECT_NE(fold.first, allIn.first) << "each cell its own icon";
    EXPECT_EQ(fold.second, plain.second) << "right of the icon the button's own picture";
}

TEST_F(ElementPaint, LabelsWrapAtSpacesAndStoreTheirLineCount) {
    struct Case {
        const char* caption;
        int lines;
    } cases[] = {
        {"aaaa bbbb cccc", 3},  // each of the first two lines ends with its space
        {"aaaa $bbbb cccc", 2}, // "$" after a space keeps the words on one line
        {"!aaaa bbbb cccc", 1}, // centred and never wrapped
        {"kurz", 1},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        int l = form->CreateCustomObject(ekLabel, 20, 20, c.caption, 10, -1, 0, 1);
        paint();
        EXPECT_EQ(el(l).height, c.lines);
        form->SetVisibleAbsolute(d, l, 0);
    }
}

TEST_F(ElementPaint, EditFieldKeepsItsFirstShownCharacterWithinTheText) {
    int e = form->CreateCustomObject(ekEdit, 20, 20, "abcdefghij", 200, 0, 20, 1);
    el(e).visiblechars = 5;
    el(e).TopIndex = 3;
    paint();
    EXPECT_EQ(el(e).TopIndex, 3);
    form->SetCaption(d, e, "ab");
    paint();
    EXPECT_EQ(el(e).TopIndex, 2);
}

TEST_F(ElementPaint, ScrollTextMovesSeventyUnitsASecondWrapsAndStopsWhilePressed) {
    int t = form->CreateObject(ekScrollText, 20, 20, "");
    for (const char* line : {"eins", "zwei", "drei"}) form->AddString(t, line, 0);
    form->info.fps = 70; // one unit a frame
    el(t).scrollpos = 10;
    paint();
    EXPECT_FLOAT_EQ(el(t).scrollpos, 11);
    el(t).mousestate = 2;
    paint();
    EXPECT_FLOAT_EQ(el(t).scrollpos, 11);
    el(t).mousestate = 0;
    el(t).scrollpos = 71.5f; // the 3 lines are 72 units long
    paint();
    EXPECT_FLOAT_EQ(el(t).scrollpos, 0);
}

// The knob of a choice list needs two lines to slide between; a picture list needs lines to
// cut its strip into. Without them nothing is drawn.
TEST_F(ElementPaint, ChoiceListsWithoutEnoughLinesDrawNoKnobOrStrip) {
    int list = form->CreateCustomObject(ekHorList, 50, 200, "", 200, 25, 0, 1);
    form->AddString(list, "eins", 0);
    form->SetTopIndex(d, list, 1);
    const int knob = el(list).children[2];
    ASSERT_EQ(el(knob).kind, ekHSlider);
    // Gold columns along the knob's track.
    auto knobColumns = [&] {
        paint();
        const float left = 100 + el(knob).x + 4, right = left + el(knob).width - 4;
        int n = 0;
        for (int x : litColumns(rowOf(100 + el(knob).y + el(knob).height / 2.0f)))
            n += x > columnOf(left) && x < columnOf(right);
        return n;
    };
    EXPECT_EQ(knobColumns(), 0);
    form->SetCreateIn(d);
    form->AddString(list, "zwei", 0);
    EXPECT_GT(knobColumns(), 20);
    EXPECT_EQ(el(knob).extent, el(knob).width / 2);

    int pictures = form->CreateObject(ekHorList, 50, 300, "");
    el(pictures).ti = static_cast<std::int16_t>(-form->tielem);
    el(pictures).extent = 40;
    el(pictures).weight = 1;
    paint();
    EXPECT_EQ(form->GetCaption(d, pictures), "#HL_Image");
    EXPECT_EQ(at(250, 420), (TPixel{0, 0, 0}));
}

TEST_F(ElementPaint, ScrollThumbTakesItsLengthFromTheShownShareOfTheLines) {
    int list = form->CreateObject(ekListBox, 50, 50, "");
    for (int i = 1; i <= 10; ++i) form->AddString(list, "Zeile " + std::to_string(i), 0);
    el(list).span = 5;
    const int thumb = el(list).children[2];
    paint();
    EXPECT_EQ(el(thumb).extent, plat::roundHalfEven((el(list).height - 58) * 5.0 / 10));
    EXPECT_TRUE(el(thumb).enabled);
    el(list).span = 10; // everything shows: nothing to scroll
    paint();
    EXPECT_FALSE(el(thumb).enabled);
}

// A big list of highlight kind (ti -7) with the highlight "35": row 3 is highlighted, the rows
// from the 5th on are drawn at 0.35; rows beyond the visible ones are not drawn.
TEST_F(ElementPaint, BigListFadesTheRowsFromItsSecondHighlightDigitOn) {
    int list = form->CreateCustomObject(ekBigList, 20, 20, "", 400, 200, 1, 1);
    for (int i = 0; i <= 9; ++i) form->AddString(list, "WWWW", 0); // the header and 9 rows
    el(list).ti = -7;
    form->SetHighlight(d, list, "35");
    paint();
    // The brightest red channel along the middle of row r's text.
    auto rowInk = [&](int r) {
        const float y = 100 + 20 + (r - 1) * 24 + 5 + 7 + 8;
        int most = 0;
        for (float x = 115; x < 200; x += 1) most = std::max(most, at(x, y)[0]);
        return most;
    };
    EXPECT_GT(rowInk(1), 200);
    EXPECT_NEAR(rowInk(5), 0.35 * rowInk(1), 25);
    EXPECT_EQ(rowInk(el(list).span + 1), 0);
}

// The settings dialog and the graphics dialog painted with the mouse over one of their
// buttons. The button glows; with KESTROVA_SHOTS set each picture is written there.
TEST_F(PaintTest, FrameworkDialogsWithTheMouseOverAButton) {
    plat::useManualClock(50000);
    form->appoptions.colours[1] = {{1, 1, 1, 1}};
    form->appoptions.colours[2] = {{1, 0.9f, 0.5f, 1}};
    form->appoptions.colours[3] = {{0.6f, 0.6f, 0.6f, 1}};
    form->appoptions.colours[4] = {{0.1f, 0.35f, 0.2f, 0.9f}};
    form->appoptions.colours[5] = {{0.05f, 0.25f, 0.12f, 0.85f}};
    form->info.fps = 60;
    const TTLMOptions& o = form->appoptions;
    struct Shot {
        int dialog, button, page;
        const char* name;
    } shots[] = {{o.di_tlmopt, o.i_o_grafik, 0, "settings"},
                 {o.di_tlmgrafik, o.i_g_zurueck, 1, "graphics"},
                 {o.di_tlmgrafik, o.i_g_zurueck, 2, "sound"}};
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        if (s.page == 1) form->call_tlmgrafik();
        if (s.page == 2) form->call_tlmsound();
        form->CallDialog(s.dialog);
        const TTLMDialog& g = form->DialogRecord(s.dialog);
        const TTLMElement& b = form->ElementRecord(s.dialog, s.button);
        // The mouse in window pixels over the button's left part, away from its caption.
        const float mx = g.x + b.x + 12.0f, my = g.y + b.y + b.height / 2.0f;
        auto frame = [&](float x, float y) {
            const int px = static_cast<int>(x / 807 * form->fwidth), py = static_cast<int>(y / 607 * form->fheight);
            form->SetPolledMouse(px, py);
            form->Coords(px, py, false);
            clear();
            form->DialogBlendCheck();
            form->PaintDialogs();
            plat::advanceManualClock(50);
        };
        for (int i = 0; i < 10; ++i) frame(5, 5);
        const TPixel away = at(mx, my);
        for (int i = 0; i < 3; ++i) frame(mx, my);
        EXPECT_EQ(b.mousestate, 1);
        const TPixel over = at(mx, my);
        EXPECT_GT(over[0] + over[1] + over[2], away[0] + away[1] + away[2] + 60);
        writeShot(std::string(s.name) + "-hover");
        form->HideDialog(s.dialog);
    }
    plat::useRealClock();
}

// A Yes/No message box over a game dialog with its edit field, the mouse over "Ja"; the box
// waits in nested frames until the test answers it with "Nein" through the click path.
TEST_F(PaintTest, YesNoMessageOverADialog) {
    auto& c = form->appoptions.colours;
    c[2] = {{1, 0.85f, 0.45f, 1}};
    c[4] = {{0, 35 / 99.0f, 45 / 99.0f, 70 / 99.0f}};
    c[5] = {{0, 0, 33 / 99.0f, 80 / 99.0f}};
    c[8] = c[5];
    form->appoptions.debugflags[dsFastMode] = 0;
    form->boxanswer = nullptr;
    for (auto [name, text] : {std::pair{"f_ja", "Ja"}, std::pair{"f_nein", "Nein"}}) {
        TTLMFragment& f = form->frags[form->fragcount++];
        f.name = name;
        f.text = text;
    }
    form->CreateMessageBoxButtons();
    const int d = form->CreateCustomDialog(60, 40, 680, 520, 0, "Spiel speichern", 1, 0, "", 1.5f);
    form->CreateObject(ekLabel, 60, 120, "Name des Spielstands:");
    form->CreateCustomObject(ekEdit, 300, 118, "Turnier 3", 240, 3, 28, 1.0f);
    form->ShowDialog(d);
    const int box = form->diMsgBox, yes = form->bMsgBoxYes;
    int frames = 0, hovered = -1;
    form->on[hkFrame] = [&](int nested) {
        if (nested != 0) return;
        const TTLMDialog& g = form->DialogRecord(box);
        const TTLMElement& b = form->ElementRecord(box, yes);
        plat::injectMousePosition(form->Left() + (g.x + b.x + 14) * form->fwidth / 807,
                                  form->Top() + (g.y + b.y + b.height / 2) * form->fheight / 607);
        if (++frames < 40) return;
        hovered = b.mousestate;
        clear();
        form->DialogBlendCheck();
        form->PaintDialogs();
        writeShot("msgbox-over-dialog");
        form->CreateClickEvent(box, form->bMsgBoxNo);
    };
    const int answer =
        form->msgbox(plat::cp("Der Spielstand \"Turnier 3\" besteht schon. Überschreiben?"), "Spiel speichern", 4);
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(hovered, 1);
}

} // namespace
