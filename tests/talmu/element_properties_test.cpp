/*
 * Checks how elements keep their captions, hints, list lines, indices, visibility and callbacks,
 * partly in the element record and partly in a string container of numbered slots. The fixture
 * creates one dialog, and CreateObject and AddString then work in it without naming it. Captions
 * and hints too long for the record are cut into 255-character chunks and share the slot scheme
 * used by list lines. The last test drives that container directly, up to its limits.
 */
#include "recording_form.h"

#include <gtest/gtest.h>

class ElementTest : public ::testing::Test {
protected:
    void SetUp() override {
        freshProgram();
        d = form.CreateCustomDialog(0, 0, 400, 300, 0, "", 0, 0, "", 1.0f);
    }
    TTLMElement& el(int e) { return form.ElementRecord(d, e); }
    // Lines count from one, so the loop runs from 1 to n inclusive.
    std::vector<std::string> lines(int e, int n) {
        std::vector<std::string> out;
        for (int i = 1; i <= n; ++i) out.push_back(form.GetLine(d, e, i));
        return out;
    }

    // As a member, the form is constructed before SetUp runs, and each test gets its own.
    RecordingForm form;
    int d = 0;
};

TEST_F(ElementTest, ShortCaptionsStayInTheRecordLongOnesInTheContainer) {
    int e = form.CreateObject(ekButton, 0, 0, "");
    EXPECT_EQ(form.GetCaption(d, e), "");
    // The extra argument 1 turns an empty result into "0", which suits callers that go on to read
    // a number.
    EXPECT_EQ(form.GetCaption(d, e, 1), "0");
    std::string text25(25, 'a'), text26(26, 'b');
    form.SetCaption(d, e, text25);
    EXPECT_EQ(el(e).caption.str(), text25);
    form.SetCaption(d, e, text26);
    // The record holds up to 25 characters. From 26 on it keeps just the marker "@scon", and
    // GetCaption fetches the text from the container.
    EXPECT_EQ(el(e).caption.str(), "@scon");
    EXPECT_EQ(el(e).sconsize, 4); // the button got room for four chunks and the end mark
    EXPECT_EQ(form.GetCaption(d, e), text26);
}

TEST_F(ElementTest, LongCaptionsFitInFourChunks) {
    std::string text(1020, 'x');
    // Letters that change along the text make a swapped or repeated chunk visible, which a run of
    // equal characters would hide.
    for (std::size_t i = 0; i < text.size(); i += 7) text[i] = static_cast<char>('a' + i % 26);
    int e = form.CreateObject(ekButton, 0, 0, "");
    int stringsBefore = form.scon.stringcount;
    form.SetCaption(d, e, text);
    EXPECT_EQ(form.GetCaption(d, e), text);
    EXPECT_EQ(form.scon.stringcount, stringsBefore + 5); // four chunks and the end mark

    // 1021 characters need 255 x 4 + 1, so the fifth slot holds text and reading has to stop at
    // the last slot without an end mark.
    form.SetCaption(d, e, text + "!"); // a fifth chunk: the end mark no longer fits
    EXPECT_EQ(form.GetCaption(d, e), text + "!");
    // Back to a caption that fits the record: the old chunks must no longer be read.
    form.SetCaption(d, e, "kurz");
    EXPECT_EQ(form.GetCaption(d, e), "kurz");
}

TEST_F(ElementTest, ACaptionLongerThanItsSlotsIsCutWithoutTheOverflowBox) {
    int e = form.CreateObject(ekLabel, 0, 0, "");
    form.SetCaption(d, e, std::string(2000, 'y'));
    // Five slots of 255 hold 1275 characters; the remaining 725 are dropped. Unlike AddString on a
    // full list, this opens no box.
    EXPECT_EQ(form.GetCaption(d, e), std::string(5 * 255, 'y'));
    EXPECT_FALSE(form.DialogRecord(form.diInfoBox).visible) << "no overflow box";
}

TEST_F(ElementTest, HintsAndHighlightsUseLinesFromOne) {
    int e = form.CreateObject(ekListBox, 0, 0, "");
    std::string hint(300, 'h');
    form.SetHint(d, e, hint);
    EXPECT_EQ(el(e).hint.str(), "@scon");
    EXPECT_EQ(form.GetHint(d, e), hint); // lines 3.. were never written and read empty
    EXPECT_EQ(form.GetLine(d, e, 2), std::string(45, 'h'));
    form.SetHighlight(d, e, "35");
    EXPECT_EQ(form.GetHighlight(d, e), "35");
    int label = form.CreateObject(ekLabel, 0, 0, "");
    EXPECT_EQ(form.GetHighlight(d, label, 1), "0");
}

TEST_F(ElementTest, AddStringInEveryPosition) {
    int e = form.CreateObject(ekListBox, 0, 0, "");
    // The last argument selects the place: 0 appends, -1 inserts at the top, -2 overwrites the
    // last line, and a positive n writes the second column of line n.
    form.AddString(e, "A", 0);
    form.AddString(e, "B", 0);
    form.AddString(e, "X", -1); // insert at the top
    EXPECT_EQ(lines(e, 3), (std::vector<std::string>{"X", "A", "B"}));
    EXPECT_EQ(std::tie(el(e).stringcount, el(e).rows), std::make_tuple(3, 3));
    form.AddString(e, "Z", -2); // overwrite the last line
    EXPECT_EQ(form.GetLine(d, e, 3), "Z");
    form.AddString(e, "zwei", 1); // the second column of line 1 is line 2's slot without two columns
    // Adding 1000 to the dialog number asks GetLine for the second column.
    EXPECT_EQ(form.GetLine(d + 1000, e, 1), "zwei");
    EXPECT_EQ(form.GetLine(d, e, 2), "zwei");

    int two = form.CreateObject(ekListBox, 0, 0, "highlight");
    form.AddString(two, "eins", 0);
    form.AddString(two, "##", 1);
    EXPECT_EQ(form.GetLine(d, two, 1), "eins");
    EXPECT_EQ(form.GetLine(d + 1000, two, 1), "##");
    EXPECT_EQ(form.GetLine(d, two, 2), "");

    int big = form.CreateCustomObject(ekBigList, 0, 0, "", -1, -1, 4.0f, 1.0f);
    for (int i = 0; i < 40; ++i) form.AddString(big, "c", 0);
    EXPECT_EQ(el(big).rows, 8); // 40 div 4 - 2
    int none = form.CreateObject(ekBigList, 0, 0, "");
    EXPECT_THROW(form.AddString(none, "c", 0), std::domain_error); // no columns to divide by
}

TEST_F(ElementTest, AFullListCountsTheLineItCannotHold) {
    int e = form.CreateObject(ekListBox, 0, 0, "");
    for (int i = 1; i <= 200; ++i) form.AddString(e, "L" + std::to_string(i), 0);
    EXPECT_EQ(form.GetLine(d, e, 200), "L200");
    form.AddString(e, "L201", 0); // the overflow box; nothing stored
    // The count runs ahead of what is stored, so a loop up to stringcount can meet a line that
    // does not exist. GetLine answers it with an empty string, ReadElementLine with an error text.
    EXPECT_EQ(el(e).stringcount, 201);
    EXPECT_EQ(form.GetLine(d, e, 201), "");
    EXPECT_EQ(form.ReadElementLine(d, e, 201), "_tlm-stringcontainer error: invalid conpointer");
    EXPECT_EQ(form.GetLine(d, e, 200), "L200");
}

TEST_F(ElementTest, DelStringsResetsIndicesOnlyWhenAsked) {
    int e = form.CreateObject(ekListBox, 0, 0, "");
    form.AddString(e, "A", 0);
    form.SetSelIndex(d, e, 1);
    form.SetTopIndex(d, e, 1);
    // A list creates its parts right after itself, which puts the thumb at e + 3.
    el(e + 3).TopIndex = 9; // the thumb
    form.DelStrings(d, e, 0);
    EXPECT_EQ(std::tie(el(e).stringcount, el(e).rows, el(e).SelIndex, el(e).TopIndex), std::make_tuple(0, 0, 1, 1));
    form.DelStrings(d, e, 1);
    EXPECT_EQ(std::tie(el(e).SelIndex, el(e).TopIndex, el(e + 3).TopIndex), std::make_tuple(0, 0, 0));
    // Emptying a list resets its counts, so stringcount, not the slot contents, tells how many
    // lines are valid.
    EXPECT_EQ(form.GetLine(d, e, 1), "A"); // the texts stay in the container
}

TEST_F(ElementTest, IndicesFlagsAndTheCurrentEntry) {
    int e = form.CreateObject(ekHorList, 0, 0, "HorList2");
    form.AddString(e, "Erster", 0);
    form.AddString(e, "Zweiter", 0);
    // A HorList's current entry is its TopIndex; at 0 there is none, and the extra argument 1
    // yields "0".
    form.SetTopIndex(d, e, 2);
    EXPECT_EQ(form.GetText(d, e), "Zweiter");
    form.SetTopIndex(d, e, 0);
    EXPECT_EQ(form.GetText(d, e, 1), "0");
    int i = 0;
    // The index is stored as given, without clamping to the two entries.
    form.SetSelIndex(d, e, -7);
    form.ReadSelIndex(d, e, i);
    EXPECT_EQ(i, -7);
    form.SetBoolean(d, e, 1);
    std::uint8_t flag = 0;
    form.ReadBoolean(d, e, flag);
    EXPECT_TRUE(flag && form.isChecked(d, e));
    form.SetEnabled(d, e, 0);
    EXPECT_FALSE(form.isEnabled(d, e));
}

TEST_F(ElementTest, HiddenElementsStayVisibleWhileFadingOut) {
    int e = form.CreateObject(ekButton, 0, 0, "");
    form.SetVisible(d, e, 0);
    EXPECT_TRUE(form.isVisible(d, e)); // until the painter's fade-out ends
    form.SetVisibleAbsolute(d, e, 0);
    EXPECT_FALSE(form.isVisible(d, e));
    // isVisible still reports true during a fade-out, so hiding at once must also end a fade that
    // is under way.
    el(e).fade.mode = 2; // a fade-out running when the element is hidden at once
    form.SetVisibleAbsolute(d, e, 0);
    EXPECT_FALSE(form.isVisible(d, e));
    form.SetVisibleAbsolute(d, e, 1);
    EXPECT_FLOAT_EQ(el(e).fade.alpha, 1.0f);
}

TEST_F(ElementTest, PageControlShowsOneMemberPageWithItsChildren) {
    int pages = form.CreateObject(ekPages, 0, 0, "");
    int first = form.CreateObject(ekHorList, 0, 0, "HorList2");
    int second = form.CreateObject(ekHorList, 0, 40, "HorList2");
    int always = form.CreateObject(ekLabel, 0, 80, "");
    int grandchild = form.CreateObject(ekLabel, 0, 90, "");
    form.AddChild(first + 3, grandchild);
    for (int member : {first, second, always}) form.AddChild(pages, member);
    // SetPageIndex has two uses: on a member it assigns the page the member belongs to, on the
    // page control it selects the page to show.
    form.SetPageIndex(d, first, 1);
    form.SetPageIndex(d, second, 2);
    form.SetVisible(d, always, 0);
    form.SetPageIndex(d, pages, 2);
    EXPECT_EQ(el(pages).pageindex, 2);
    EXPECT_EQ(std::tie(el(first).visible, el(first + 1).visible, el(first + 3).visible), std::make_tuple(0, 0, 0));
    EXPECT_EQ(std::tie(el(second).visible, el(second + 1).visible, el(second + 3).visible), std::make_tuple(1, 1, 1));
    EXPECT_EQ(el(always).visible, 0); // on no page: untouched
    form.SetPageIndex(d, pages, 1);
    // Showing a page reaches the members' direct children but not the level below: first + 3
    // returns, its own child stays hidden.
    EXPECT_EQ(std::tie(el(first + 3).visible, el(grandchild).visible), std::make_tuple(1, 0));
}

TEST_F(ElementTest, PaintCallbacksLiveBesideTheRecord) {
    int e = form.CreateObject(ekCustom, 0, 0, "");
    EXPECT_EQ(form.PaintCall(d, e), nullptr);
    int painted = 0;
    // The lambda refers to a local variable while the form outlives the test body, so it may be
    // called only from within this body.
    form.SetPaintCall(d, e, [&](int, int, int, int) { ++painted; });
    (*form.PaintCall(d, e))(d, e, 0, 0);
    EXPECT_EQ(painted, 1);
    // The record's paintcall bytes stay zero even with a callback set; PaintCall finds it
    // elsewhere.
    for (std::uint8_t b : el(e).paintcall) EXPECT_EQ(b, 0);
}

TEST(NthBarField, FieldsOfABarText) {
    // Numbers past the last field give the last field, numbers below one the whole text, and a
    // text without bars is its own single field.
    struct Case {
        int n;
        const char* field;
    } cases[] = {{1, "a"}, {2, "b"}, {3, "c"}, {5, "c"}, {0, "a|b|c"}, {-1, "a|b|c"}};
    for (const auto& c : cases) EXPECT_EQ(NthBarField("a|b|c", c.n), c.field) << c.n;
    EXPECT_EQ(NthBarField("ohne", 2), "ohne");
}

TEST(StringContainer, SlotsAreReservedDownwardAndFilledOnFirstWrite) {
    TTLMStringContainer s;
    // Asking for 2 reserves one slot more and returns the highest, 3.
    EXPECT_EQ(s.StrConAlloc(2), 3); // slots 1..3
    EXPECT_EQ(s.StrConGet(2), "");
    s.StrConPut("zwei", 2);
    s.StrConPut("zwei!", 2);
    EXPECT_EQ(s.StrConGet(2), "zwei!");
    // Rewriting a filled slot reuses its string, so two writes count once.
    EXPECT_EQ(s.stringcount, 1);
    s.StrConPut(std::string(300, 'x'), 3);
    EXPECT_EQ(s.StrConGet(3).size(), 255u);
    EXPECT_EQ(s.StrConGet(4), ""); // not reserved
    EXPECT_THROW(s.StrConPut("x", 4), plat::ERangeError);

    s.StrConAlloc(70000);
    // Slots 4 to 65536 add 65,533 strings to those in slots 2 and 3; empty ones count too. Slot
    // 65537 is reserved, yet filling it would exceed the 65,535 limit, so it throws and leaves the
    // earlier strings intact.
    for (int slot = 4; slot <= 65536; ++slot) s.StrConPut("", slot); // 65,535 strings in all
    EXPECT_EQ(s.stringcount, 65535);
    EXPECT_THROW(s.StrConPut("", 65537), plat::ERangeError);
    EXPECT_EQ(s.StrConGet(65537), "");
    EXPECT_EQ(s.StrConGet(2), "zwei!");
}
