// The seat labels' texts: the chat bubble's wrap, the action label's two lines, what the plate
// step of a place shows, and the top panels.
#include "hud_form.h"

#include "engine/services/net_services.h"
#include "engine/texts/money_text.h"
#include "scene/frame_pass_entries.h"
#include "scene/seat_labels.h"

#include <string>

namespace {

// Every glyph one unit wide; a line break none.
float unitWidth(char c) { return c == '\r' ? 0.0f : 1.0f; }

// With unitWidth a line's width is its number of characters, so the limits in the cases can be
// counted off by hand.
TBubbleText wrap(const std::string& text, int seats = 6) { return wrapBubbleText(text, seats, unitWidth); }

} // namespace

TEST(BubbleWrap, LinesBreakAtBlanksBeyondTheWidthAndLongWordsInside) {
    struct Case {
        std::string text;
        int seats;
        std::string wrapped;
        float lines, widest;
    };
    // A blank beyond a first limit ends the line: at six seats the blank after "hello world" makes
    // 12, past 11. A character beyond a second, larger limit sends the break back to the last
    // blank, or puts it inside the word if the line has none: the 17th letter passes 16.5, so 16
    // stay. The widest value includes the character that went over, which is why it can exceed
    // every finished line. An empty text still counts as one line of width 1.
    const Case cases[] = {
        {"hello world foo bar", 6, "hello world\rfoo bar", 2, 12},     // the blank past 11 breaks
        {"hello worldwide", 8, "hello\rworldwide", 2, 14},             // past 13.5 at eight seats
        {"abcde fghij klmnopqrs", 7, "abcde fghij\rklmnopqrs", 2, 12}, // 10 at seven seats
        {"abcde fghijk lmnop", 8, "abcde fghijk\rlmnop", 2, 13},       // 9 at eight
        {"abcdefghijklmnopqrst", 6, "abcdefghijklmnop\rqrst", 2, 17},  // past 16.5 inside the word
        {"ab cdefghijklmnopq", 6, "ab\rcdefghijklmnopq", 2, 17},       // back to the last blank
        {"hi\r\x8B\r", 6, "hi\r\x8B\r", 3, 2},
        {"", 6, "", 1, 1},
    };
    for (const Case& c : cases) {
        const TBubbleText t = wrap(c.text, c.seats);
        EXPECT_EQ(t.text, c.wrapped) << c.text;
        EXPECT_FLOAT_EQ(t.lines, c.lines) << c.text;
        EXPECT_FLOAT_EQ(t.widest, c.widest) << c.text;
    }
}

TEST(BubbleWrap, MoreThanSevenLinesAreCutAtTheLastWholeLine) {
    // Ten lines are cut to seven whole ones, and the line count becomes 8 - 1.4 = 6.6 instead of
    // 7.
    const TBubbleText t = wrap("a\rb\rc\rd\re\rf\rg\rh\ri\rj");
    EXPECT_EQ(t.text, "a\rb\rc\rd\re\rf\rg");
    EXPECT_FLOAT_EQ(t.lines, 8 - 1.4f);
    // The cut leaves the blank-line glyph as the seventh line; it is then stripped together with
    // the break before it, so six lines remain.
    const TBubbleText blanks = wrap("a\rb\rc\rd\re\rf\r\x8B\r\rh");
    EXPECT_EQ(blanks.text, "a\rb\rc\rd\re\rf") << "trailing breaks and blank-line glyphs go";
    const TBubbleText breaks = wrap(std::string(10, '\r'));
    EXPECT_EQ(breaks.text, "") << "a chat of line breaks only";
    // Nothing but strippable characters is left here, so the stripping has to stop at an empty
    // text.
    std::string marks;
    for (int i = 0; i < 12; ++i) marks += "\r\x8B";
    EXPECT_EQ(wrap(marks).text, "") << "a chat of line breaks and blank-line glyphs only";
}

TEST(BubbleWrap, ALineBreakEndsTheBlanksOfItsLine) {
    // A long word after the session's break, blank line glyph and break: it breaks inside,
    // the first line keeps its blank.
    const TBubbleText t = wrap("hi there\r\x8B\rsupercalifragilistic");
    EXPECT_EQ(t.text, "hi there\r\x8B\rsupercalifragili\rstic");
    EXPECT_FLOAT_EQ(t.lines, 4);
}

// The scale is 0.6 times a factor that shrinks with the text's length, 1.3 for a short one, 1.2 at
// 20 characters and 1.12 at 30, times a factor for the seat: 0.55 at the own place and 1.05 at the
// far half.
TEST(BubbleWrap, TheScaleFollowsTheLengthAndTheSeat) {
    EXPECT_FLOAT_EQ(bubbleScale("short", 3, 6), 0.6f * 1.3f);
    EXPECT_FLOAT_EQ(bubbleScale(std::string(20, 'x'), 2, 6), 0.6f * 1.2f);
    EXPECT_FLOAT_EQ(bubbleScale(std::string(30, 'x'), 2, 6), 0.6f * 1.12f);
    EXPECT_FLOAT_EQ(bubbleScale("short", 1, 6), 0.6f * 1.3f * 0.55f);
    EXPECT_FLOAT_EQ(bubbleScale("short", 4, 6), 0.6f * 1.3f * 1.05f) << "the far half of the table";
    // With a seat count of 0 there is no far half, so seat 3 keeps the plain 0.6 * 1.3.
    EXPECT_FLOAT_EQ(bubbleScale("short", 3, 0), 0.6f * 1.3f);
}

TEST(ActionLabel, SplitsLongLabelsAtABlankThatNoNoBreakGlyphFollows) {
    struct Case {
        std::string text;
        int place, seats;
        bool shown;
        std::string first, second;
        float size;
    };
    const float seat = 0.73f * 1.18f, own = 0.43f * 0.9f * 1.18f;
    // The second line starts after the last blank within the limit. "Raises to 1000 chips" has
    // blanks at 7, 10 and 15: a limit of 12 takes the one at 10, a limit of 17 the one at 15, and
    // 22 needs no split. A leading question mark is dropped, and a label that is then empty is not
    // shown. A long label without a usable blank stays on one line in the smaller size 0.67 *
    // 1.18. The literals with \x80 are split because a, b and c would otherwise be read as hex
    // digits of the escape.
    const Case cases[] = {
        {"Check", 1, 6, true, "Check", "", own},
        {"?", 3, 6, false, "", "", 0},
        {"", 3, 6, false, "", "", 0},
        {"?Raise", 3, 6, true, "Raise", "", seat},
        {"Raises to 1000 chips", 3, 8, true, "Raises to", "1000 chips", seat},      // 12 at eight seats
        {"Raises to 1000 chips", 3, 6, true, "Raises to 1000", "chips", seat},      // 17 at six
        {"Raises to 1000 chips", 3, 4, true, "Raises to 1000 chips", "", seat},     // 22 elsewhere
        {"Full house: aces, kings", 1, 8, true, "Full house: aces,", "kings", own}, // 20 at the own seat
        {"Three of a kind: sixx", 1, 2, true, "Three of a kind:", "sixx", own},
        {"Win 1000000 \x80"
         "abc",
         3, 8, true, "Win",
         "1000000 \x80"
         "abc",
         seat}, // not before 0x80
        {"abcdefghijklmnopqrstuvwxyz", 3, 8, true, "abcdefghijklmnopqrstuvwxyz", "", 0.67f * 1.18f},
        {"\x84", 3, 6, true, "\x84", "", seat},
    };
    for (const Case& c : cases) {
        const TActionLabel l = splitActionLabel(c.text, c.place, c.seats);
        EXPECT_EQ(l.shown, c.shown) << c.text;
        // For a label that is not shown the other fields are left unchecked.
        if (!c.shown) continue;
        EXPECT_EQ(l.first, c.first) << c.text;
        EXPECT_EQ(l.second, c.second) << c.text;
        EXPECT_EQ(l.lines, c.second.empty() ? 1 : 2) << c.text;
        EXPECT_FLOAT_EQ(l.size, c.size) << c.text;
    }
    // The blank exists, but it comes after 200 characters and so is of no use for the split.
    const TActionLabel longest = splitActionLabel(std::string(200, 'x') + " " + std::string(10, 'y'), 4, 8);
    EXPECT_EQ(longest.lines, 1) << "no blank within the first line's length";
    EXPECT_FLOAT_EQ(longest.size, 0.67f * 1.18f);
    // The icon form needs the glyph to stand alone; any text after it makes an ordinary label.
    EXPECT_TRUE(splitActionLabel("\x84", 3, 6).icon);
    EXPECT_FALSE(splitActionLabel("\x84 Tom", 3, 6).icon);
}

class SeatPlates : public HudTest {
protected:
    // The base has to be set up first, as the seats, phase and names here are laid over its state.
    // Phase 4 is a running hand, in which plates can be shown.
    void SetUp() override {
        HudTest::SetUp();
        seatAll(6);
        gs.phase = 4;
        gs.chipsatz = 2; // euros
        for (int s = 1; s <= 6; ++s) gs.spielername[s] = "Spieler" + std::to_string(s);
    }
    // Asks the program for the displayed name, so that the expected texts follow its formatting
    // and not the raw spielername.
    static std::string name(int place) {
        std::string n;
        cg.PlayerDisplayName(place, true, n, "");
        return n;
    }
    // Makes the label's carrier visible and runs its whole fade of 350 milliseconds, so that the
    // plate's alpha is 1 afterwards.
    void showLabel(int seat) {
        form.SetVisible(ipanel.dialog, ipanel.labels[10 + seat], 1);
        fadeFor(0);
        fadeFor(350);
    }
};

TEST_F(SeatPlates, WhatEachPlaceShows) {
    // The second argument is the stack and the third the number of chips. The sums give the
    // values: 4 in stack 2 make 40, 2 in stack 3 make 50 and 1 in stack 4 makes 100.
    addChips(3, 2, 4, -1);  // 40 units
    addChips(10, 3, 2, -1); // 50 units
    addChips(1, 4, 1, -1);  // 100 units
    // The chips are already there, so it is the hidden label alone that keeps the plate away.
    EXPECT_EQ(seatPlate(3).kind, TSeatPlate::none) << "a hidden label shows no plate";
    showLabel(3);
    TSeatPlate p = seatPlate(3);
    EXPECT_EQ(p.kind, TSeatPlate::plate);
    EXPECT_EQ(p.text, "!" + name(3) + ": " + formatMoney(40));
    EXPECT_FLOAT_EQ(p.alpha, 1);
    // The captions of the pot and of the own chips do not depend on a label carrier; showLabel was
    // called for seat 3 alone.
    p = seatPlate(10);
    EXPECT_EQ(p.kind, TSeatPlate::potCaption);
    EXPECT_EQ(p.text, "!Pot:  " + formatMoney(50));
    p = seatPlate(1);
    EXPECT_EQ(p.kind, TSeatPlate::ownChipsCaption);
    EXPECT_EQ(p.text, formatMoney(100));
    EXPECT_EQ(seatPlate(kChipPlaceBank).kind, TSeatPlate::none);

    // With no own chips the kind is none during phase 4, which leaves the old caption standing. In
    // phase 5 a caption for 0 is produced instead.
    chipPlaces[1].stacks[4].count = 0;
    EXPECT_EQ(seatPlate(1).kind, TSeatPlate::none) << "the own chips keep their last caption during the hand";
    gs.phase = 5;
    EXPECT_EQ(seatPlate(1).text, formatMoney(0)) << "and show nothing left once it is over";
    chipPlaces[10].stacks[3].count = 0;
    EXPECT_EQ(seatPlate(10).kind, TSeatPlate::none) << "an empty pot leaves its caption";
}

TEST_F(SeatPlates, TheTutorialsMarkersAndTheStandingsNames) {
    gs.tutorial = 1;
    gs.offenekarten = 1;
    gs.tutmarker[2] = "Hier";
    TSeatPlate p = seatPlate(2);
    EXPECT_EQ(p.kind, TSeatPlate::tutorialMarker);
    EXPECT_EQ(p.text, "!Hier");
    // The marker text and offenekarten are still set, so the end of the tutorial alone has to
    // remove the marker.
    gs.tutorial = 0;
    EXPECT_EQ(seatPlate(2).kind, TSeatPlate::none);
    form.VsbDialog(spielstanddi, 1);
    // The name plates take their alpha from the standings dialog's fade, so a value set there
    // directly must come back in the plate.
    form.DialogRecord(spielstanddi).fade.alpha = 0.4f;
    p = seatPlate(4);
    EXPECT_EQ(p.kind, TSeatPlate::plate);
    EXPECT_EQ(p.text, "!" + name(4));
    EXPECT_FLOAT_EQ(p.alpha, 0.4f);
    EXPECT_EQ(seatPlate(7).kind, TSeatPlate::none) << "no seat 7 at a table of six";
}

TEST_F(SeatPlates, NetworkTablesByTheLabelMode) {
    netServices.isHost = [] { return true; };
    addChips(4, 1, 3, -1); // 15 units
    struct Case {
        int mode, phase;
        std::string text;
        float alpha;
    };
    // Mode 2 gives the amount alone and mode 3 the name with it. No label has been switched on, so
    // these modes show the plate without one. In phase 2 the text stays the same and just the
    // alpha goes to 0.
    const Case cases[] = {
        {2, 4, "!" + formatMoney(15), 1}, // amounts only, shown while waiting
        {2, 2, "!" + formatMoney(15), 0}, // the start capital goes out
        {3, 4, "!" + name(4) + ": " + formatMoney(15), 1},
    };
    for (const Case& c : cases) {
        seatLabelMode = c.mode;
        gs.phase = static_cast<std::uint8_t>(c.phase);
        const TSeatPlate p = seatPlate(4);
        EXPECT_EQ(p.text, c.text) << "mode " << c.mode;
        EXPECT_FLOAT_EQ(p.alpha, c.alpha) << "mode " << c.mode << " phase " << c.phase;
    }
    // Mode 0 goes back to plates that follow their label, so the label of seat 5 has to be shown
    // before its texts can be checked.
    seatLabelMode = 0;
    showLabel(5);
    netServices.isDisconnectedSeat = [](int seat, bool) { return seat == 5; };
    EXPECT_EQ(seatPlate(5).text, "!\x8D  " + name(5));
    // The seat must no longer count as disconnected, or the \x8D mark could stand in place of the
    // one for an empty seat.
    netServices.isDisconnectedSeat = [](int, bool) { return false; };
    gs.seats[5].status = 0;
    netServices.isHumanSeat = [](int seat) { return seat == 5; };
    EXPECT_EQ(seatPlate(5).text, "!\x84  " + name(5)) << "a human player's empty seat";
}

TEST_F(SeatPlates, TheTopPanelsFollowTheGameAndTheOwnChips) {
    // The dialogs are built by hand with their labels in this order, since the blinds caption is
    // later read back as element 1.
    toppaneldi = form.CreateCustomDialog(190, 0, 420, 32, 0, "#toppanel", 0, 10, "", 2.0f);
    form.CreateObject(ekLabel, -4, -1, "Blinds: xxx SB, xxx BB");
    form.CreateObject(ekLabel, 326, -1, "!Pot: 0");
    toppanel2di = form.CreateCustomDialog(15, 574, 80, 55, 0, "#toppanel", 0, 10, "", 2.0f);
    form.CreateObject(ekLabel, -8, -2, "");
    gs.bigblind = 10;
    addChips(1, 0, 5, -1);
    // The own chips lie on the table throughout this loop, so both panels depend on the game
    // status alone: hidden at 0, shown at 1 and 2.
    for (int status : {0, 1, 2}) {
        spielstatus = static_cast<std::uint8_t>(status);
        drawBlindsCaption();
        EXPECT_EQ(form.DialogRecord(toppaneldi).visible != 0, status != 0);
        EXPECT_EQ(form.DialogRecord(toppanel2di).visible != 0, status != 0);
    }
    // rfind with position 0 can match at the very start only, so this tests the prefix and leaves
    // the amounts open.
    EXPECT_EQ(form.GetCaption(toppaneldi, 1).rfind("Blinds:   ", 0), 0u);
    // The status is still 2 from the loop, so the first panel stays; the second goes because no
    // own chips are left in phase 5.
    chipPlaces[1].stacks[0].count = 0;
    gs.phase = 5;
    drawBlindsCaption();
    EXPECT_TRUE(form.DialogRecord(toppaneldi).visible);
    EXPECT_FALSE(form.DialogRecord(toppanel2di).visible) << "no own chips once the hand is over";
}
