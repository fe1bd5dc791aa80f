// Mouse and keyboard input through the form's real handlers: the main loop's poll (Coords),
// posted button, wheel and key messages, and the framework's simulated click.
#include "input_fixture.h"

#include "platform/rounding.h"

#include <algorithm>

// The over hook packs dialog and element into one number, d * 100 + b, while the click at the end
// reports them as a pair, (d, b). In between, the press is announced twice: first for the mouse as
// a whole, then for the element it hit.
TEST_F(InputTest, OverPressAndReleaseReachTheHookWithTheirCodes) {
    // The dialog stands at (10, 10), so the button's corner is at (110, 110) in client pixels and
    // the poll at (150, 120) falls inside it.
    int b = form.CreateObject(ekButton, 100, 100, "Los");
    poll(150, 120);
    press();
    release();
    const std::vector<std::pair<int, int>> expected = {
        {hkElementOver, d * 100 + b}, {hkMouseDown, hkMouseDown}, {hkElementDown, b}, {d, b}};
    EXPECT_EQ(events(), expected);
}

// A press and a release are hit-tested where they are made, whatever the last poll saw: the
// pointer can move and press between two frames.
TEST_F(InputTest, PressAndReleaseActWhereTheyAreMade) {
    // Both buttons share the same top, so one y serves every press and release, and x alone
    // decides what is hit. An x of 50 lies left of both, since the first begins at 110.
    const int first = form.CreateObject(ekButton, 100, 100, "Los");
    const int second = form.CreateObject(ekButton, 300, 100, "Nein");
    const auto [firstX, y] = middleOf(d, first);
    const int secondX = middleOf(d, second).first, outsideX = 50;
    struct Case {
        const char* name;
        int pollX, pressX, releaseX; // no poll between the press and the release
        int firstClicks, secondClicks;
    } cases[] = {
        {"over throughout", firstX, firstX, firstX, 1, 0},
        {"one hovered, the other pressed", firstX, secondX, secondX, 0, 1},
        {"pressed where no poll saw the pointer", outsideX, secondX, secondX, 0, 1},
        {"hovered, pressed outside", firstX, outsideX, outsideX, 0, 0},
        {"released over the other", firstX, firstX, secondX, 0, 0},
        {"released outside", firstX, firstX, outsideX, 0, 0},
    };
    // A click counts when press and release hit the same button. The hovered button must not stand
    // in for either: with the first hovered and the second pressed and released, the counts are 0
    // and 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.calls.clear();
        poll(c.pollX, y);
        buttonAt(plat::MessageKind::MouseDown, c.pressX, y);
        buttonAt(plat::MessageKind::MouseUp, c.releaseX, y);
        EXPECT_EQ(form.count(d, first), c.firstClicks);
        EXPECT_EQ(form.count(d, second), c.secondClicks);
        // Takes the pointer off both buttons, so that the next case starts without a hover or
        // press left from this one. The calls it causes are dropped by the clear at the top of the
        // loop.
        poll(outsideX, outsideX);
    }
}

TEST_F(InputTest, NothingUnderTheMouseSendsOutToEveryElement) {
    form.CreateObject(ekButton, 100, 100, "Los");
    form.CreateObject(ekFrame, 0, 0, "");
    // Cleared after the elements are made, so that the count below holds the out calls of a single
    // poll.
    form.calls.clear();
    poll(5, 5);
    int outs = form.count(hkElementOut, hkElementOut);
    int elements = 0;
    // The framework's own dialogs take part too, so the expected number is counted from the
    // records instead of being written down. Dialog and element ids both start at 1.
    for (int i = 1; i <= form.diags.count; ++i) {
        const TTLMDialog& g = form.DialogRecord(i);
        // A dialog marked onlyactive is passed over while another one is active, just like a
        // hidden or unused one.
        if (!g.used || !g.visible || (i != form.active && g.onlyactive)) continue;
        for (int e = 1; e <= g.count; ++e) {
            // Frames, radio groups and page sets get no out call. The frame made above would raise
            // the count by one if it were treated like a button.
            std::uint8_t k = g.elements[e].kind;
            elements += k != ekFrame && k != ekRadioGroup && k != ekPages;
        }
    }
    EXPECT_EQ(outs, elements);
}

TEST_F(InputTest, SimulatedClicksRunTheBuiltInBehaviour) {
    int box = form.CreateObject(ekCheckBox, 10, 10, "Ja");
    // The simulated click needs neither a poll nor a posted message, yet it toggles the box and
    // still reaches the hook, once for each call.
    form.CreateClickEvent(d, box);
    EXPECT_EQ(el(box).checked, 1);
    form.CreateClickEvent(d, box);
    EXPECT_EQ(el(box).checked, 0);
    EXPECT_EQ(form.count(d, box), 2);
}

TEST_F(InputTest, HorizontalListCellCyclesAndArrowsStopAtTheEnds) {
    int list = form.CreateObject(ekHorList, 10, 200, "");
    for (const char* line : {"eins", "zwei", "drei"}) form.AddString(list, line, 0);
    form.SetTopIndex(d, list, 1);
    // Element ids start at 1, so 0 can stand for "not found".
    int cell = 0, left = 0, right = 0;
    for (int i = 0; i < el(list).childcount; ++i) {
        int c = el(list).children[i];
        if (el(c).kind == ekSpecial) cell = c;
        // The two arrows have the same kind; the checked flag tells the right one from the left.
        if (el(c).kind == ekArrow) (el(c).checked ? right : left) = c;
    }
    ASSERT_GT(cell, 0);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        form.CreateClickEvent(d, cell);
        seen.push_back(el(list).TopIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2}));
    EXPECT_EQ(form.GetCaption(d, list), "zwei");
    form.CreateClickEvent(d, right);
    form.CreateClickEvent(d, right);
    EXPECT_EQ(el(list).TopIndex, 3);
    for (int i = 0; i < 4; ++i) form.CreateClickEvent(d, left);
    EXPECT_EQ(el(list).TopIndex, 1);
}

TEST_F(InputTest, RadioItemStaysCheckedAndDisablesTheOthersChildren) {
    const TTLMOptions& o = form.appoptions;
    const int g = o.di_tlmgrafik;
    // Clicked twice because a check box would be off again after the second click, while a radio
    // item must stay on.
    for (int twice = 0; twice < 2; ++twice) form.CreateClickEvent(g, o.i_g_vollbild);
    EXPECT_TRUE(form.isChecked(g, o.i_g_vollbild));
    EXPECT_FALSE(form.isChecked(g, o.i_g_fenster));
    EXPECT_FALSE(form.isEnabled(g, o.i_g_lbres));
    EXPECT_TRUE(form.isEnabled(g, o.i_g_lbfull));
}

// A list box of 10 lines showing 5, with its thumb (third child).
class ListInputTest : public InputTest {
protected:
    void SetUp() override {
        // The base set-up comes first: it creates the dialog d that the list is put into.
        InputTest::SetUp();
        list = form.CreateObject(ekListBox, 100, 100, "");
        for (int i = 1; i <= 10; ++i) form.AddString(list, "Zeile " + std::to_string(i), 0);
        el(list).span = 5;
        // The first two children are the arrows.
        thumb = el(list).children[2];
        // One step down and back sizes and places the thumb as the arrows do.
        for (int i = 0; i < 2; ++i) {
            int arrow = el(list).children[i];
            form.CreateClickEvent(d, arrow);
        }
        // Steps back with the arrow whose checked flag is 0, so the tests start with the list at
        // its top and the thumb at offset 0.
        for (int i = 0; i < 2; ++i)
            if (!el(el(list).children[i]).checked) form.CreateClickEvent(d, el(list).children[i]);
        // The arrow clicks above were reported as well; without this they would show up in the
        // tests' counts.
        form.calls.clear();
    }
    int list = 0, thumb = 0;
};

TEST_F(ListInputTest, WheelOverTheListMovesTheThumbAndScrollsTheList) {
    ASSERT_EQ(el(list).rows, 10);
    poll(150, 150);
    post(plat::MessageKind::MouseWheel, 0, false, -120);
    EXPECT_EQ(el(thumb).TopIndex, 10);
    // The thumb's TopIndex is its offset in units, not a line number. It can run from 0 to its
    // height less the extent of the grip.
    const int track = el(thumb).height - el(thumb).extent;
    // The 5 is the number of lines that can be scrolled away, 10 rows less the 5 shown. Rounding
    // has to match at halves: on a track of 100, 10 / 100 * 5 is 0.5, which goes to 0 and not to
    // 1.
    EXPECT_EQ(el(list).TopIndex, plat::roundHalfEven(10.0 / track * 5));
    EXPECT_EQ(form.count(d, list), 0); // a wheel turn is no click
}

TEST_F(ListInputTest, DraggedThumbFollowsTheMouseAndKeepsItWithinItsMargin) {
    const TTLMDialog& g = form.DialogRecord(d);
    // The grab point is 3 units below the grip's upper edge. The drag must keep that distance, so
    // moving the mouse by 20 moves the grip by 20 and does not make it jump.
    const int x = g.x + el(thumb).x + 5, y = g.y + el(thumb).y + el(thumb).TopIndex + 3;
    poll(x, y);
    press();
    // A poll drags by the position the previous call stored: the thumb follows one poll later.
    for (int i = 0; i < 2; ++i) poll(x, y + 20);
    EXPECT_EQ(el(thumb).TopIndex, 20);
    // This is 25 units past the thumb's right edge. A grabbed element keeps following the mouse
    // there, where an ungrabbed one would no longer be hit.
    for (int i = 0; i < 2; ++i) poll(x + el(thumb).width + 20, y + 30); // outside, within the margin
    EXPECT_EQ(el(thumb).TopIndex, 30);
    EXPECT_GT(el(list).TopIndex, 0);
    release();
    // Letting go ends the drag without reporting a click on the thumb.
    EXPECT_EQ(form.count(d, thumb), 0);
    EXPECT_EQ(el(thumb).mousestate, 0);
}

TEST_F(ListInputTest, MouseClickSelectsTheLineUnderIt) {
    const TTLMDialog& g = form.DialogRecord(d);
    // Going 5 units in, past two whole lines and 3 units further lands in the third line. SelIndex
    // counts from 1, so that line is 3.
    clickAt(g.x + el(list).x + 20, g.y + el(list).y + 5 + 2 * el(list).lineheight + 3);
    EXPECT_EQ(el(list).SelIndex, 3);
    EXPECT_EQ(form.GetCaption(d, list), "Zeile 3");
}

TEST_F(InputTest, WheelOverAScrollTextMovesItFiveUnitsANotch) {
    int text = form.CreateObject(ekScrollText, 100, 100, "");
    const float start = el(text).scrollpos;
    poll(150, 150);
    // Two notches one way and one back leave a single notch: start - 5 - 5 + 5.
    for (int delta : {120, 120, -120}) post(plat::MessageKind::MouseWheel, 0, false, delta);
    EXPECT_FLOAT_EQ(el(text).scrollpos, start - 5);
}

TEST_F(InputTest, DraggedSliderKnobChoosesTheLineOfItsList) {
    int list = form.CreateCustomObject(ekHorList, 100, 100, "", 200, 25, 0, 1.0f);
    for (const char* line : {"eins", "zwei", "drei", "vier"}) form.AddString(list, line, 0);
    int knob = 0;
    for (int i = 0; i < el(list).childcount; ++i)
        if (el(el(list).children[i]).kind == ekHSlider) knob = el(list).children[i];
    // The knob is looked up by kind, and the rest of the test has nothing to drag when the list
    // was built without one.
    if (knob == 0) GTEST_SKIP() << "this list has no knob";
    const TTLMDialog& g = form.DialogRecord(d);
    // Two units past the knob's left edge, whose offset in the track is its TopIndex.
    const int x = g.x + el(knob).x + el(knob).TopIndex + 2, y = g.y + el(knob).y + el(knob).height / 2;
    poll(x, y);
    press();
    const int beyond = g.x + el(knob).x + el(knob).width + 10; // within the grabbed knob's margin
    // Two polls, because a drag acts on the position stored by the poll before it.
    for (int i = 0; i < 2; ++i) poll(beyond, y);
    release();
    // The knob stops with its right edge at the end of the track although the mouse is 10 units
    // beyond, and that end stands for the last of the four lines.
    EXPECT_EQ(el(knob).TopIndex, el(knob).width - el(knob).extent);
    EXPECT_EQ(el(list).TopIndex, 4);
    EXPECT_EQ(form.GetCaption(d, list), "vier");
}

TEST_F(InputTest, PictureListChoosesTheCellUnderTheMouseAndAGoBackOnTheSameSpot) {
    int list = form.CreateObject(ekHorList, 50, 100, "");
    for (const char* line : {"a", "b", "c", "d"}) form.AddString(list, line, 0);
    el(list).ti = -1;
    form.SetTopIndex(d, list, 1);
    const TTLMDialog& g = form.DialogRecord(d);
    // The share is 130 / 200 * 5 = 3.25, well inside a slot and not on its border.
    const int x = g.x + el(list).x + 130, y = g.y + el(list).y + 10; // 130 / 200 of 5 slots: cell 3
    poll(x, y);
    std::vector<int> seen;
    // The mouse is not polled again between the clicks. The second one finds the list as the first
    // left it, so the same spot now chooses 2 instead of 3.
    for (int i = 0; i < 2; ++i) {
        press();
        release();
        seen.push_back(el(list).TopIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 2}));
}

TEST_F(InputTest, WindowButtons) {
    // The number after the size selects what the special button does: 5 resizes here, 4 moves and
    // 6 minimises further down.
    int resize = form.CreateSpecialObject(ekSpecial, 300, 300, 20, 20, 5, "");
    form.SetBounds(100, 100, 640, 480);
    const TTLMDialog& g = form.DialogRecord(d);
    const int x = g.x + 305, y = g.y + 305;
    poll(x, y);
    press();
    // Dragging 300 up and left from 640 by 480 would leave 340 by 180; the window stops at 400 by
    // 300.
    poll(x - 300, y - 300); // within the grabbed button's margin
    EXPECT_EQ(form.Width(), 400);
    EXPECT_EQ(form.Height(), 300);
    // Ends the grab before the next button is tried.
    release();

    int move = form.CreateSpecialObject(ekSpecial, 350, 300, 20, 20, 4, "");
    // A left edge of 10 is close enough to the screen's border to be pulled to 0 by the click, and
    // the settings dialog's field must show the new value.
    form.SetBounds(10, 500, 400, 300);
    form.CreateClickEvent(d, move);
    EXPECT_EQ(form.Left(), 0);
    EXPECT_EQ(form.GetCaption(form.appoptions.di_tlmopt, form.appoptions.i_o_left), "0");

    int minimise = form.CreateSpecialObject(ekSpecial, 400, 300, 20, 20, 6, "");
    form.CreateClickEvent(d, minimise);
    EXPECT_EQ(form.idlepasses, 1);
    EXPECT_EQ(form.extrahold, 500);
    EXPECT_EQ(form.info.freeze, 1);
    (void)resize;
}

TEST_F(InputTest, FrameworkDialogButtons) {
    const TTLMOptions& o = form.appoptions;
    const int g = o.di_tlmgrafik, s = o.di_tlmopt;
    form.CallDialog(s);
    form.CreateClickEvent(s, o.i_o_grafik);
    // Opening the graphics dialog from the settings also makes it the active one.
    EXPECT_EQ(form.active, g);
    form.CreateClickEvent(g, o.i_g_apply); // nothing changed: the options are applied as they are
    EXPECT_EQ(form.count(hkOptionsApplied, hkOptionsApplied), 1);
    EXPECT_EQ(form.count(hkModeApplied, hkModeApplied), 0);
    form.CreateClickEvent(s, o.i_o_zurueck);
    EXPECT_EQ(form.DialogRecord(s).visible, 0);

    int close = form.CreateSpecialObject(ekSpecial, 450, 10, 20, 20, 3, "");
    form.CreateClickEvent(d, close);
    EXPECT_TRUE(form.closing());
}

TEST_F(InputTest, MouseOverShowsTheHintAndMouseOutHidesIt) {
    // Set here so that the test does not depend on the option's starting value.
    form.appoptions.hints = 1;
    int b = form.CreateObject(ekButton, 100, 100, "Los");
    form.SetHint(d, b, "Startet das Spiel");
    poll(150, 120);
    EXPECT_EQ(form.DialogRecord(form.appoptions.di_hint).visible, 1);
    EXPECT_EQ(form.GetCaption(form.appoptions.di_hint, form.eHintText), "Startet das Spiel");
    poll(5, 5);
    EXPECT_EQ(form.DialogRecord(form.appoptions.di_hint).visible, 0);
}

// Keys as the game sets the framework up: the focus also follows the mouse.
class KeyboardTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // With this set, hovering and clicking move the keyboard focus too, which the tests below
        // rely on.
        form.kbcboth = 1;
        // Hides the framework's dialogs, leaving d as the one shown, so that focus moves and polls
        // meet just the elements a test creates.
        for (int i = 1; i <= form.diags.count; ++i)
            if (i != d) form.DialogRecord(i).visible = 0;
    }
    // The focus after each of the keys, one after the other.
    std::vector<int> focusAfter(const std::vector<int>& keys) {
        std::vector<int> out;
        for (int k : keys) {
            key(k);
            // Read after both key down and key up, so each entry is the settled focus.
            out.push_back(form.kcEIndex);
        }
        return out;
    }
    int edit(int mode, int maxLength = 20, int y = 300) {
        int e = form.CreateCustomObject(ekEdit, 10, y, "", 200, mode, static_cast<float>(maxLength), 1.0f);
        const TTLMDialog& g = form.DialogRecord(d);
        // The field starts at x = 10 in the dialog, so this lands 5 units inside it in both
        // directions. Clicking a new field also ends the input in an earlier one.
        clickAt(g.x + 15, g.y + y + 5); // text input begins with a click
        return e;
    }
};

TEST_F(KeyboardTest, TabAndArrowsMoveTheFocusInReadingOrder) {
    int c = form.CreateObject(ekButton, 10, 50, "c");
    int lbl = form.CreateObject(ekLabel, 100, 45, "nicht fokussierbar");
    int b = form.CreateObject(ekButton, 200, 50, "b");
    int a = form.CreateObject(ekButton, 10, 40, "a");
    (void)lbl;
    // Reading order goes by y, then by x, not by creation: a at 40, then c and b at 50. The label
    // at 45 lies between them and is skipped. The fourth Tab wraps to a.
    EXPECT_EQ(focusAfter({9, 9, 9, 9}), (std::vector<int>{a, c, b, a}));
    // Up, Left, Down and Right, starting on a: Up wraps back to b, Left goes to c, Down to b, and
    // Right wraps forward to a.
    EXPECT_EQ(focusAfter({38, 37, 40, 39}), (std::vector<int>{b, c, b, a}));
}

// A focus left on no element of its dialog (reset to 0, or an id of another dialog) enters the
// dialog at its first element in reading order, by Tab as by Up: neither jumps to the last.
TEST_F(KeyboardTest, AFocusOnNoElementEntersItsDialogAtTheStart) {
    // Created before the upper button, so that creation order and reading order disagree and the
    // test can tell them apart.
    int last = form.CreateObject(ekButton, 10, 90, "zuletzt");
    int first = form.CreateObject(ekButton, 10, 40, "zuerst");
    for (const int nowhere : {0, last + 20}) {
        SCOPED_TRACE(nowhere);
        form.kcon = true;
        for (const int k : {9, 38}) {
            // Set again for each key, because the key before it has moved the focus onto a real
            // element.
            form.kcDIndex = d;
            form.kcEIndex = nowhere;
            key(k);
            EXPECT_EQ(form.kcEIndex, first) << k;
        }
    }
}

TEST_F(KeyboardTest, FocusMoveStopsWhenNothingCanTakeTheFocus) {
    form.CreateObject(ekLabel, 10, 10, "nur Text");
    // Tab, Up and Down: the search has to end in both directions after finding just a label.
    for (int k : {9, 38, 40}) key(k); // returns instead of looping forever
    EXPECT_TRUE(form.kcon);
}

TEST_F(KeyboardTest, HeldEnterPressesTheFocusOnceUntilTheKeyIsReleased) {
    int b = form.CreateObject(ekButton, 10, 10, "Los");
    key(9);
    ASSERT_EQ(form.kcEIndex, b);
    form.calls.clear();
    // Two key downs without a key up are what a held key sends. The click is already reported on
    // the first, before the key is let go.
    post(plat::MessageKind::KeyDown, 13);
    post(plat::MessageKind::KeyDown, 13);
    EXPECT_EQ(form.count(hkElementDown, b), 1);
    EXPECT_EQ(form.count(d, b), 1);
    post(plat::MessageKind::KeyUp, 13);
    key(13);
    EXPECT_EQ(form.count(d, b), 2);

    // The focus may still rest on a disabled button, but Enter no longer presses it.
    form.SetEnabled(d, b, 0);
    key(13);
    EXPECT_EQ(form.count(d, b), 2);
}

TEST_F(KeyboardTest, TheGameSeesEachKeyFirstAndMayConsumeIt) {
    int b1 = form.CreateObject(ekButton, 10, 10, "eins");
    form.CreateObject(ekButton, 10, 60, "zwei");
    key(9);
    ASSERT_EQ(form.kcEIndex, b1);
    // Marks Tab as handled, so the framework leaves the focus where it is; otherwise it would move
    // on to the second button.
    form.on[hkKey] = [&](int vk) { form.kchandled = vk == 9; };
    form.calls.clear();
    key(9);
    EXPECT_EQ(form.calls.front(), std::make_pair(static_cast<int>(hkKey), 9));
    EXPECT_EQ(form.kcEIndex, b1);
}

TEST_F(KeyboardTest, EditFieldTakesTypedTextWithItsCursorKeys) {
    int e = edit(0);
    // Letter keys carry the code of the capital; without Shift the field receives small letters.
    type("ABC");
    EXPECT_EQ(form.GetCaption(d, e), "abc");
    key(36); // Home
    key(46); // Delete
    EXPECT_EQ(form.GetCaption(d, e), "bc");
    key(35); // End
    key(8);  // Backspace
    key('X', true);
    EXPECT_EQ(form.GetCaption(d, e), "bX");
    // SelIndex is the cursor's place, here behind both characters.
    EXPECT_EQ(el(e).SelIndex, 2);
}

TEST_F(KeyboardTest, TypedCharactersFollowTheInputMode) {
    struct Case {
        const char* name;
        int mode, maxLength;
        std::vector<std::pair<int, bool>> keys; // key code, Shift
        std::string text;
    } cases[] = {
        {"text: Shift with a digit types its sign", 0, 20, {{'1', true}, {'7', true}, {'0', true}}, "!/="},
        {"text: umlaut keys", 0, 20, {{222, false}, {192, true}, {186, false}}, "\xE4\xD6\xFC"},
        {"signs: sharp s and plus", 3, 20, {{219, false}, {187, false}, {187, true}}, "\xDF+*"},
        {"number: letters are refused", 1, 20, {{'A', false}, {'4', false}, {'2', false}}, "42"},
        {"maximum length", 0, 3, {{'A', false}, {'B', false}, {'C', false}, {'D', false}}, "abc"},
        {"keypad digit", 2, 20, {{97, false}}, "1"},
    };
    int y = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each field sits 40 units below the last, from 60 to 260, so the click that starts its
        // input cannot hit an earlier one.
        int e = edit(c.mode, c.maxLength, y += 40);
        for (auto [vk, shift] : c.keys) key(vk, shift);
        EXPECT_EQ(form.GetCaption(d, e), c.text);
    }
}

TEST_F(KeyboardTest, EmptiedPositiveNumberBecomesOneWhenInputEnds) {
    int other = form.CreateObject(ekButton, 300, 10, "anders");
    int e = edit(1);
    type("12");
    key(8);
    // An empty number is allowed while typing goes on; the 1 is filled in when the input ends.
    key(8);
    EXPECT_EQ(form.GetCaption(d, e), "");
    const TTLMDialog& g = form.DialogRecord(d);
    clickAt(g.x + el(other).x + 5, g.y + el(other).y + 5);
    EXPECT_EQ(form.GetCaption(d, e), "1");
}

TEST_F(KeyboardTest, TypingFpsTogglesTheFrameRate) {
    // Compared with the old value and not with a fixed one, since typing the word toggles it.
    const std::uint8_t before = form.appoptions.showfps;
    type("FPS");
    EXPECT_NE(form.appoptions.showfps, before);
}

// A dialog closed by a click hands the focus back to its caller while the mouse rests over
// another button of it: the button under the mouse takes the focus, and only it looks lit.
TEST_F(KeyboardTest, AButtonThatComesUnderTheRestingMouseTakesTheFocus) {
    const int opener = form.CreateObject(ekButton, 100, 100, "Optionen");
    const int under = form.CreateObject(ekButton, 100, 200, "Beenden");
    // Keeps d out of the hit-testing while the menu is active, as the two dialogs lie on top of
    // each other.
    form.DialogRecord(d).onlyactive = 1;
    const int menu = form.CreateCustomDialog(10, 10, 500, 400, 1, "", 1, 0, "", 1.0f);
    // New elements go into the dialog created last, so this one belongs to the menu. It has the
    // same place as the button "under" in d, which therefore appears beneath the mouse once the
    // menu closes.
    const int back = form.CreateObject(ekButton, 100, 200, "Zurück");
    form.on[d] = [&](int e) {
        if (e == opener) form.CallDialog(menu);
    };
    form.on[menu] = [&](int e) {
        if (e == back) form.HideDialog(menu);
    };
    clickOn(d, opener);
    ASSERT_EQ(form.active, menu);
    clickOn(menu, back);
    ASSERT_EQ(form.active, d);
    const auto [x, y] = middleOf(menu, back);
    form.Coords(x, y, true); // the next frame's poll: the mouse has not moved
    // A button can look lit in two ways, by the mouse or by the keyboard focus. Checking one alone
    // would miss the opener still holding the focus while the other button is hovered.
    const auto lit = [&](int e) {
        return form.ElementRecord(d, e).mousestate == 1 || (form.kcon && form.kcDIndex == d && form.kcEIndex == e);
    };
    EXPECT_FALSE(lit(opener));
    EXPECT_TRUE(lit(under));
}
