/*
 * Saves the state of a dialog, changes it and loads it again, to show what comes back, what is
 * left alone and what is refused. Text states go through SaveToFile and LoadFromFile, or through
 * saveall and loadall for many dialogs at once; ParseDco is also fed directly. Whole records are
 * written and read as raw bytes, and a damaged one is refused before it touches the dialog. The
 * usual order is save, keep a copy, scramble, load, compare. Failures are looked up in errors.txt
 * in the current folder.
 */
#include "recording_form.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "talmu/dco_format.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// What a .dco file keeps of an element.
struct Kept {
    // The defaulted comparison covers all fields, so a single EXPECT_EQ checks a whole element.
    int enabled, visible, checked, sel, top;
    std::string caption;
    std::vector<std::string> lines;
    bool operator==(const Kept&) const = default;
};

} // namespace

// A game dialog with one element of each kind the state files treat differently.
class DialogStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        freshProgram();
        // The first dialog after the seven of the framework gets id 8, hence di_8.dco in the
        // tests. Its title is element 1, so the edit field is 2, the box 3, the list 4 with its
        // parts 5 to 7, and the choice list 8.
        d = form.CreateCustomDialog(0, 0, 400, 300, 1, "Einstellungen", 1, 0, "", 1.0f);
        edit = form.CreateObject(ekEdit, 10, 40, "Spieler");
        box = form.CreateObject(ekCheckBox, 10, 80, "!Ton");
        list = form.CreateObject(ekListBox, 10, 120, "Liste");
        choice = form.CreateObject(ekHorList, 10, 260, "HorList2");
        for (const char* entry : {"Langsam", "Normal", "Schnell"}) form.AddString(choice, entry, 0);
        for (const char* line : {"eins", "zwei"}) form.AddString(list, line, 0);
    }
    Kept kept(int e) {
        const TTLMElement& x = form.ElementRecord(d, e);
        Kept k{x.enabled, x.visible, x.checked, x.SelIndex, x.TopIndex, form.GetCaption(d, e), {}};
        for (int n = 1; n <= x.stringcount; ++n) k.lines.push_back(form.GetLine(d, e, n));
        return k;
    }
    // Element ids start at 1 and the vector at 0, so element e is found at all[e - 1].
    std::vector<Kept> keptAll() {
        std::vector<Kept> all;
        for (int e = 1; e <= form.diags.items[d].count; ++e) all.push_back(kept(e));
        return all;
    }
    // Changes every value a state file keeps, in every element.
    void scramble() {
        for (int e = 1; e <= form.diags.items[d].count; ++e) {
            TTLMElement& x = form.ElementRecord(d, e);
            // XOR makes the flag differ from the saved one whatever it was, so a load that does
            // nothing cannot pass.
            x.enabled ^= 1;
            x.checked ^= 1;
            x.SelIndex = static_cast<std::int16_t>(x.SelIndex + 7);
            x.TopIndex = 2;
        }
        form.SetCaption(d, edit, "anders");
        // Normal is entry 2, in step with the TopIndex set above.
        form.SetCaption(d, choice, "Normal");
        form.WriteElementLine("drei", d, list, 1);
    }

    RecordingForm form;
    int d = 0, edit = 0, box = 0, list = 0, choice = 0;
};

TEST_F(DialogStateTest, ElementLineFormat) {
    form.SetBoolean(d, box, 1);
    std::string text = form.DialogStateText(d);
    EXPECT_EQ(text.substr(0, 5), "*|8|>");
    // The fields are element number, enabled, visible, caption, checked, a further flag, SelIndex,
    // TopIndex, the number of lines and the lines, each ended by a <. The box has 0 lines, so
    // nothing stands between its last two bars.
    EXPECT_NE(text.find(">|3|1|1|!Ton|1|0|0|0|0||"), std::string::npos) << text;
    EXPECT_NE(text.find(">|4|1|1|Liste|0|0|0|0|2|eins<zwei<|"), std::string::npos) << text;
}

TEST_F(DialogStateTest, SavedStatesComeBack) {
    form.SetSelIndex(d, list, 2);
    // Entry 3 is Schnell, which the choice list must show after the load, though scramble has set
    // its caption to Normal.
    form.SetTopIndex(d, choice, 3);
    form.SetVisible(d, box, 0);
    form.ElementRecord(d, list).inputactive = 1;
    form.SaveToFile(d, "di_8.dco");
    std::vector<Kept> saved = keptAll();
    scramble();
    form.LoadFromFile(d, "di_8.dco", 0);
    std::vector<Kept> loaded = keptAll();
    // Every value is back; the caption only of the edit field, and a choice list shows its entry.
    EXPECT_EQ(loaded[edit - 1], saved[edit - 1]);
    EXPECT_EQ(loaded[box - 1], saved[box - 1]);
    EXPECT_EQ(loaded[list - 1], saved[list - 1]);
    EXPECT_EQ(form.GetCaption(d, choice), "Schnell");
    EXPECT_EQ(form.GetCaption(d, 1), "Einstellungen");
}

TEST_F(DialogStateTest, MissingFileLeavesTheDialog) {
    std::vector<Kept> before = keptAll();
    form.LoadFromFile(d, "nirgends.dco", 0);
    EXPECT_EQ(keptAll(), before);
}

TEST_F(DialogStateTest, PageFilterTakesOnlyThatPage) {
    // Of the elements checked below, only box is on page 2. edit is on page 1 and list is given no
    // page here, so both must keep their scrambled values.
    form.SetPageIndex(d, box, 2);
    form.SetPageIndex(d, edit, 1);
    form.SaveToFile(d, "di_8.dco");
    std::vector<Kept> saved = keptAll();
    scramble();
    std::vector<Kept> scrambled = keptAll();
    form.LoadFromFile(d, "di_8.dco", 2);
    EXPECT_EQ(kept(box), saved[box - 1]);
    EXPECT_EQ(kept(edit), scrambled[edit - 1]);
    EXPECT_EQ(kept(list), scrambled[list - 1]);
}

TEST_F(DialogStateTest, OlderFileOfFewerElementsLeavesTheNewOnes) {
    form.SaveToFile(d, "di_8.dco");
    // Created after the save, so the file has no entry for it and its checked state must survive
    // the load.
    int added = form.CreateObject(ekCheckBox, 0, 0, "Neu");
    form.SetBoolean(d, added, 1);
    form.SetBoolean(d, box, 1);
    form.LoadFromFile(d, "di_8.dco", 0);
    EXPECT_FALSE(form.isChecked(d, box));
    EXPECT_TRUE(form.isChecked(d, added));

    std::string longer = form.DialogStateText(d); // one element more than the next dialog has
    int small = form.CreateCustomDialog(0, 0, 100, 100, 1, "", 0, 0, "", 1.0f);
    form.CreateObject(ekButton, 0, 0, "a");
    EXPECT_NO_THROW(form.LoadDialogState(small, longer, 0, "x"));
    EXPECT_EQ(form.diags.items[small].count, 1);
}

TEST_F(DialogStateTest, ABadNumberSkipsTheRestAndIsLoggedOnce) {
    form.SaveToFile(d, "di_8.dco");
    std::string text = plat::readFile("di_8.dco").value();
    std::size_t third = text.find(">|3|");
    // The x stands where the SelIndex of element 3 belongs. Everything from element 4 on is copied
    // undamaged, yet the load stops at element 3 and leaves 4 and later as they are.
    std::string damaged = text.substr(0, third) + ">|3|1|1|!Ton|1|0|x|0|0||" + text.substr(text.find(">|4|"));
    ASSERT_TRUE(plat::writeFileSafely("di_8.dco", damaged));
    scramble();
    std::vector<Kept> scrambled = keptAll();
    EXPECT_NO_THROW(form.LoadFromFile(d, "di_8.dco", 0));
    EXPECT_EQ(form.GetCaption(d, edit), "Spieler"); // before the damage: restored
    EXPECT_EQ(kept(box), scrambled[box - 1]);       // the damaged element and all after it stay
    EXPECT_EQ(kept(list), scrambled[list - 1]);
    std::string log = plat::readFile("errors.txt").value_or("");
    // An entry starts with a line break, so one at 0 and none from position 2 on means a single
    // entry.
    EXPECT_EQ(log.substr(0, 2), "\r\n");
    EXPECT_EQ(log.find("\r\n", 2), std::string::npos); // one entry
    EXPECT_NE(log.find("di_8.dco"), std::string::npos);
}

TEST_F(DialogStateTest, SeparatorsInTextsCannotShiftLaterValues) {
    form.SetCaption(d, edit, "a|b<c");
    form.WriteElementLine("x<y|z", d, list, 1);
    form.SetSelIndex(d, list, 2);
    form.SaveToFile(d, "di_8.dco");
    scramble();
    form.LoadFromFile(d, "di_8.dco", 0);
    // On the way through the file | becomes / and < becomes (. Left in, the | of a|b<c would end
    // the caption early and push the later values one field on.
    EXPECT_EQ(form.GetCaption(d, edit), "a/b(c");
    EXPECT_EQ(form.GetLine(d, list, 1), "x(y/z");
    EXPECT_EQ(form.GetLine(d, list, 2), "zwei");
    EXPECT_EQ(form.ElementRecord(d, list).SelIndex, 2);
}

TEST_F(DialogStateTest, LongEditTextsKeepEveryCharacter) {
    std::string path = "data\\talmu\\eine\\recht\\lange\\ordnerangabe\\";
    form.SetCaption(d, edit, path);
    form.SaveToFile(d, "di_8.dco");
    form.SetCaption(d, edit, "kurz");
    form.LoadFromFile(d, "di_8.dco", 0);
    EXPECT_EQ(form.GetCaption(d, edit), path);
}

TEST_F(DialogStateTest, IndexListOfSavedFiles) {
    std::filesystem::create_directories("data/settings");
    int second = form.CreateCustomDialog(0, 0, 10, 10, 0, "#panel", 0, 0, "", 1.0f);
    form.SaveToFile(d, "erste.dco");
    EXPECT_EQ(plat::readFile("data/settings/indexes.txt").value(), "erste.dco <= Einstellungen\r\n");
    form.saveall(); // starts the list anew with every game dialog
    std::string base = form.workdir + "\\data\\settings\\di_";
    EXPECT_EQ(plat::readFile("data/settings/indexes.txt").value(),
              base + "8.dco <= Einstellungen\r\n" + base + std::to_string(second) + ".dco <= #panel\r\n");
    EXPECT_TRUE(plat::fileExists("data/settings/di_9.dco"));
}

TEST_F(DialogStateTest, LoadallLeavesPanelsAndTheLobbyAlone) {
    std::filesystem::create_directories("data/settings");
    int panel = form.CreateCustomDialog(0, 0, 10, 10, 0, "#panel", 0, 0, "", 1.0f);
    int panelBox = form.CreateObject(ekCheckBox, 0, 0, "p");
    while (form.diags.count < 44) form.CreateCustomDialog(0, 0, 10, 10, 0, "Lobby", 0, 0, "", 1.0f);
    // The loop has just created dialog 44, so this box lands in it.
    int lobbyBox = form.CreateObject(ekCheckBox, 0, 0, "l");
    form.saveall();
    // The states on disk hold all three boxes unchecked. After loadall a checked box therefore
    // means that its dialog was not loaded.
    form.SetBoolean(d, box, 1);
    form.SetBoolean(panel, panelBox, 1);
    form.SetBoolean(44, lobbyBox, 1);
    form.loadall();
    EXPECT_FALSE(form.isChecked(d, box));
    EXPECT_TRUE(form.isChecked(panel, panelBox));
    EXPECT_TRUE(form.isChecked(44, lobbyBox));
}

// A state that cannot be written (a folder in its place) is one line in the log; the states
// after it are written all the same.
TEST_F(DialogStateTest, AStateThatCannotBeWrittenKeepsNoOtherFromDisk) {
    std::filesystem::create_directories("data/settings");
    while (form.diags.count < 12) form.CreateCustomDialog(0, 0, 10, 10, 0, "Mehr", 0, 0, "", 1.0f);
    // Dialog 9 exists and a folder now bears its file name, so writing that one state fails while
    // 10 to 12 come after it.
    std::filesystem::create_directories("data/settings/di_9.dco");
    form.saveall();
    for (int id : {8, 10, 11, 12})
        EXPECT_TRUE(plat::fileExists("data/settings/di_" + std::to_string(id) + ".dco")) << id;
    const std::string log = plat::readFile("errors.txt").value_or("");
    EXPECT_EQ(log, "\r\nCannot write " + form.workdir + "\\data\\settings\\di_9.dco");
}

// A state or option file that cannot be read is logged with its reason, the dialog keeps its
// values, and the file is not written over at the end of the run.
TEST_F(DialogStateTest, AStateThatCannotBeReadIsLoggedAndKept) {
    std::filesystem::create_directories("data/settings");
    const std::string path = form.workdir + "\\data\\settings\\di_8.dco";
    form.SaveToFile(d, path);
    const std::string onDisk = plat::readFile(path).value();
    form.SetBoolean(d, box, 1);
    // The fault function gets a path and returns an errno value, 0 for no fault; here only
    // di_8.dco fails.
    plat::injectReadFaults([](const std::string& p) { return p.ends_with("di_8.dco") ? EACCES : 0; });
    form.LoadFromFile(d, path, 0);
    EXPECT_TRUE(form.isChecked(d, box)) << "the dialog kept its values";
    form.saveall();
    // The fault must be lifted first, or the comparison's own readFile would fail as well.
    plat::injectReadFaults({});
    EXPECT_EQ(plat::readFile(path).value(), onDisk);
    const std::string log = plat::readFile("errors.txt").value_or("");
    EXPECT_NE(log.find("di_8.dco cannot be read (Permission denied); the dialog keeps its defaults"), std::string::npos)
        << log;
}

TEST(DcoFormat, ReaderIsPositionalAndStopsAtTheEnd) {
    // Five elements are asked for and the text has two; the numbers 9 and 1 play no part in
    // placing them.
    TDcoState s = ParseDco("*|5|>|9|1|0|Text|1|1|-3|4|2|a<b<|>|1|0|1||0|0|0|0|0||", 5);
    ASSERT_EQ(s.elements.size(), 2u); // element numbers are read past; the file ends after two
    EXPECT_TRUE(s.damage.empty());
    const TDcoElement& first = s.elements[0];
    EXPECT_EQ(std::tie(first.enabled, first.visible, first.checked, first.selIndex, first.topIndex),
              std::make_tuple(true, false, true, -3, 4));
    EXPECT_EQ(first.lines, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ParseDco("*|5|>|1|1|1|x|0|0|70000|0|0||", 1).damage.empty(), false); // no 16-bit value
    // The count claims 99999999 lines but no text follows, so no line is made.
    EXPECT_EQ(ParseDco("*|5|>|1|1|1|x|0|0|0|0|99999999|", 1).elements[0].lines.size(), 0u);
    EXPECT_EQ(ParseDco("", 3).elements.size(), 0u);
}

class RawDialogTest : public DialogStateTest {
protected:
    std::string image() {
        const TTLMDialog& g = form.diags.items[d];
        return std::string(reinterpret_cast<const char*>(&g), sizeof g);
    }
};

TEST_F(RawDialogTest, RecordRoundTripByteForByte) {
    form.SaveExactlyToFile(d, "panel._pok");
    std::string saved = image();
    EXPECT_EQ(plat::readFile("panel._pok").value(), saved);
    EXPECT_EQ(saved.size(), 38200u);
    scramble();
    EXPECT_TRUE(form.LoadExactlyFromFile(d, "panel._pok"));
    EXPECT_EQ(image(), saved);
    EXPECT_FALSE(form.LoadExactlyFromFile(d, "missing._pok"));
}

TEST_F(RawDialogTest, DamagedRecordsAreRefusedWhole) {
    const std::string good = image();
    // The record starts with 32 bytes, then come 132 elements of 288 bytes, counted from 1: at(2,
    // 0) is 320. They end at 32 + 132 x 288 = 38048, where the element count lies.
    auto at = [](int element, std::size_t offset) { return 32 + (element - 1) * 288 + offset; };
    auto put16 = [](std::string& s, std::size_t off, std::int16_t v) { std::memcpy(&s[off], &v, 2); };
    auto put32 = [](std::string& s, std::size_t off, std::int32_t v) { std::memcpy(&s[off], &v, 4); };
    // A case damages one thing in a copy of a good record. Element 4 is the list, whose first
    // child id lies at offset 138; the dialog has 11 elements, so ids such as 50, 99 and 120 lead
    // nowhere.
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
    } cases[] = {
        {"short", [](std::string& s) { s.pop_back(); }},
        {"long", [](std::string& s) { s.push_back(0); }},
        {"kind 20", [&](std::string& s) { s[at(2, 0)] = 20; }},
        {"133 elements", [&](std::string& s) { put16(s, 38048, 133); }},
        {"negative count", [&](std::string& s) { put16(s, 38048, -1); }},
        {"81 children", [&](std::string& s) { s[at(4, 218)] = 81; }},
        {"child 0", [&](std::string& s) { s[at(4, 138)] = 0; }},
        {"child beyond the count", [&](std::string& s) { s[at(4, 138)] = 120; }},
        {"parent beyond the count", [&](std::string& s) { put16(s, at(5, 136), 99); }},
        {"slot base beyond the container", [&](std::string& s) { put32(s, at(2, 220), 1 << 30); }},
        {"offsets below slot 0", [&](std::string& s) { put32(s, at(4, 220), 3); }},
        {"edit element beyond the count", [&](std::string& s) { put16(s, 38050, 50); }},
        {"caller beyond the dialogs", [&](std::string& s) { put16(s, 38058, 900); }},
        {"scale not a number",
         [&](std::string& s) {
             float nan = std::nanf("");
             std::memcpy(&s[at(2, 132)], &nan, 4);
         }},
    };
    // The dialog differs from good from here on, so a refused record that was taken over even in
    // part would show in the image.
    scramble();
    const std::string before = image();
    for (const auto& c : cases) {
        std::string bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(form.LoadDialogRecord(d, bytes)) << c.what;
        EXPECT_EQ(image(), before) << c.what;
    }
    std::string withPointer = good;
    // The record is accepted, but the changed byte does not arrive: the image afterwards equals
    // good.
    withPointer[at(2, 250)] = 0x55; // a code pointer from another program
    EXPECT_TRUE(form.LoadDialogRecord(d, withPointer));
    EXPECT_EQ(image(), good);
}
