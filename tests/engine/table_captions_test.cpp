/*
 * Checks what the table's labels and panels read after a refresh, by replacing the user interface
 * hooks with lambdas that write into maps. A test sets up gs, chips and the card piles, calls
 * pk_updateCaptions or a related function, and then reads the recorded captions, visibility and
 * open dialogs. The recorders keep their contents between refreshes, so a test that wants to see
 * what one refresh wrote clears captions first. Expected texts are converted from UTF-8 because
 * captions hold single-byte cp1252 text.
 */
#include "card_text.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/standings.h"
#include "engine/texts/table_captions.h"
#include "platform/cp1252.h"
#include "recording_services.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace {

constexpr int kSeatPanel = 10, kPokerPanel = 20, kStatusPanel = 21, kStandings = 30, kHelp = 31, kMenu = 32;

// Gives 101 to 108 for seats 1 to 8, clear of the low element numbers 1 and 2 used for the pot and
// the stake.
int statusLabel(int seat) { return 100 + seat; }

// The dialogs as the framework would show them.
class TableCaptionTest : public EngineTest {
protected:
    // Keyed by (dialog, element). A missing key means that nothing was written, which is different
    // from an empty text that was written.
    std::map<std::pair<int, int>, std::string> captions;
    std::map<std::pair<int, int>, bool> visible;
    std::set<int> dialogsShown;
    bool messageBox = false;

    void SetUp() override {
        EngineTest::SetUp();
        pokerCardOrder();
        ipanel = TSeatPanelIds{};
        ipanel.dialog = kSeatPanel;
        for (int seat = 1; seat <= 8; ++seat) ipanel.statusLabels[seat] = statusLabel(seat);
        pokerpaneldi = kPokerPanel;
        pokerpanel2di = kStatusPanel;
        spielstanddi = kStandings;
        hilfedi = kHelp;
        spielmenuedi = kMenu;
        uiServices.setCaption = [this](int d, int e, const std::string& text) { captions[{d, e}] = text; };
        uiServices.setVisible = [this](int d, int e, bool v) { visible[{d, e}] = v; };
        uiServices.setDialogVisible = [this](int d, bool v) {
            // The casts to void give both branches one type. insert and erase return different
            // types, and the conditional operator would not compile without them.
            v ? (void)dialogsShown.insert(d) : (void)dialogsShown.erase(d);
        };
        uiServices.isDialogVisible = [this](int d) { return dialogsShown.count(d) > 0; };
        uiServices.messageBoxVisible = [this] { return messageBox; };
        // The key comes back in angle brackets, so a test can see which text was asked for without
        // loading any language data.
        uiServices.frag = [](const std::string& key) { return "<" + key + ">"; };

        seatCount = 3;
        gs.chipsatz = 2; // euros
        gs.deutsch = 1;
        gs.bigblind = 4;
        for (int seat = 1; seat <= 3; ++seat) {
            gs.seats[seat].status = ssPlaying;
            gs.seats[seat].anzeige = sdNoAction;
            chips[seat] = 100;
        }
    }
    // operator[] adds an empty entry for an unknown key, so after caption() or label()
    // hasCaption() is true for that element. Ask hasCaption() first when both matter.
    std::string caption(int d, int e) { return captions[{d, e}]; }
    bool hasCaption(int d, int e) { return captions.count({d, e}) > 0; }
    std::string label(int seat) { return caption(kSeatPanel, statusLabel(seat)); }
    // A label whose visibility was never set counts as hidden, since operator[] creates the entry
    // as false.
    bool shown(int seat) { return visible[{kSeatPanel, statusLabel(seat)}]; }
    // Seat 2's label after one refresh with the given state.
    std::string seat2Label(std::uint8_t display, int stake, int amount, const char* announcement = "") {
        TPokerSeat& s = gs.seats[2];
        s.anzeige = display;
        s.impot = stake;
        s.betrag = amount;
        s.ansage = announcement;
        // Only the captions are cleared. Visibility carries over, so if the refresh leaves the
        // label alone, the result depends on what was set before the call.
        captions.clear();
        pk_updateCaptions(0);
        return shown(2) ? label(2) : "(hidden)";
    }
};

} // namespace

TEST_F(TableCaptionTest, PotAndStake) {
    gs.pot = 100;
    gs.einsatz = 4;
    pk_updateCaptions(0);
    // In this chip set one unit of chips is worth ten euros, so a pot of 100 reads 1000 and a
    // stake of 4 reads 40.
    EXPECT_EQ(caption(kPokerPanel, 1), plat::fromUtf8("Pot: 1000 €"));
    EXPECT_EQ(caption(kPokerPanel, 2), plat::fromUtf8("Einsatz: 40 €"));
    EXPECT_TRUE(dialogsShown.count(kSeatPanel));
}

TEST_F(TableCaptionTest, LabelsShowTheLastActionWithItsAmount) {
    struct Case {
        bool german;
        std::uint8_t display;
        int stake, amount;
        const char* announcement;
        const char* label; // UTF-8
    };
    // The amount comes from betrag, not from impot: with 8 staked and 4 raised the label says 40
    // €. With impot at 0 the amount is left off, and the blank after "um" stays. A fold shows only
    // while its announcement is still there.
    const Case table[] = {
        {true, sdRaised, 8, 4, "seErhoehen", "Erhöht um 40 €"},
        {true, sdRaised, 0, 4, "seErhoehen", "Erhöht um "},
        {true, sdBet, 2, 2, "seSetzen", "Setzt 20 €"},
        {false, sdBet, 2, 2, "seSetzen", "Bet 20 €"},
        {true, sdCalled, 4, 4, "seMitgehen", "Geht mit"},
        {false, sdChecked, 0, 0, "seHalten", "Check"},
        {true, sdAllIn, 100, 96, "seAllIn", "Alles gesetzt"},
        {true, sdFolded, 0, 0, "sePassen", "Passt"},
        {true, sdFolded, 0, 0, "leer", "(hidden)"}, // the fold's announcement was cleared
        {true, sdFolded, 0, 0, "", "(hidden)"},
        {true, sdShown, 0, 0, "", "(hidden)"},
        {true, sdNoAction, 0, 0, "", "(hidden)"},
    };
    for (const Case& c : table) {
        gs.deutsch = c.german;
        // "(hidden)" is the helper's own marker and not a caption, so it is compared as it stands.
        // The other texts go through the cp1252 conversion.
        const std::string expected = c.label[0] == '(' ? c.label : plat::fromUtf8(c.label);
        EXPECT_EQ(seat2Label(c.display, c.stake, c.amount, c.announcement), expected) << int(c.display);
        // A hidden label also empties statustext, so the stored text and the screen agree.
        EXPECT_EQ(gs.seats[2].statustext.str(), expected == "(hidden)" ? "" : expected);
    }
}

TEST_F(TableCaptionTest, ABlindThatTookEveryChipShowsAllInFromTheSecondRefresh) {
    chips[2] = 0;
    // The first refresh finds a paid blind and no chips left. It only switches anzeige to sdAllIn
    // and shows nothing yet; the next refresh words the new state, even though the announcement is
    // empty.
    EXPECT_EQ(seat2Label(sdBlindPaid, 4, 4), "(hidden)");
    EXPECT_EQ(gs.seats[2].anzeige, sdAllIn);
    captions.clear();
    pk_updateCaptions(0);
    EXPECT_EQ(label(2), "Alles gesetzt");
}

TEST_F(TableCaptionTest, TheLastSeatPlayingWins) {
    // With seats 1 and 3 folded, seat 2 is the only one still playing. The refresh then overwrites
    // its sdCalled with sdLastInHand.
    gs.seats[1].status = ssFolded;
    gs.seats[3].status = ssFolded;
    gs.seats[2].anzeige = sdCalled;
    pk_updateCaptions(0);
    EXPECT_EQ(label(2), "<f_gewinnt2>");
    EXPECT_EQ(gs.seats[2].anzeige, sdLastInHand);
    EXPECT_FALSE(shown(1)); // folded, no announcement
}

TEST_F(TableCaptionTest, ShowdownNamesTheShownHandsAndMarksThoseWhoAreOut) {
    gs.handnamenmodus = 3;
    gs.schritt = 9;
    // Puts the cards into slots 1 to anz of a pile. Piles 1 to 3 are the seats' hands and spiTisch
    // holds the five shared cards.
    auto give = [](int pile, const char* cards) {
        TCardList list = cardsFromText(cards);
        spi[pile].anz = list.anz;
        for (int s = 1; s <= list.anz; ++s) spi[pile].slots[s].card = list.entries[s];
    };
    give(spiTisch, "Kc Kd 7h 2s 3c");
    give(1, "As Ad");
    give(2, "7c 7d");
    give(3, "Qh Jh");
    for (int seat = 1; seat <= 3; ++seat) {
        gs.seats[seat].anzeige = sdCompared;
        gs.seats[seat].imspiel = 1;
    }
    gs.seats[2].gewinner = 1;
    chips[2] = 2; // below the big blind, but the winner
    chips[3] = 0; // out
    pk_updateCaptions(0);
    // Seat 1 joins its aces to the table's two kings. Seat 2 makes three sevens with the 7h and
    // fills up with the kings. Seat 3's cards are not named, since a player without chips is
    // marked as out instead.
    EXPECT_EQ(label(1), plat::fromUtf8("?Zwei Paare (Asse,Könige)"));
    EXPECT_EQ(label(2), plat::fromUtf8("?Full House (7er,Könige)"));
    EXPECT_EQ(label(3), "<f_ausgeschieden2>");
}

TEST_F(TableCaptionTest, ASpeechBubbleKeepsThePlaceOfTheLabelWhileTheTextGoesOn) {
    gs.blasen.state[2] = 3;
    // Set by hand so that the check below sees a value the refresh did not touch. hasCaption then
    // confirms that no text was written either.
    visible[{kSeatPanel, statusLabel(2)}] = false;
    EXPECT_EQ(seat2Label(sdCalled, 4, 4), "(hidden)");
    EXPECT_FALSE(hasCaption(kSeatPanel, statusLabel(2)));
    EXPECT_EQ(gs.seats[2].statustext.str(), "Geht mit");
    // A second refresh with another action moves the former text into vorigertext, so the history
    // goes on under the bubble.
    seat2Label(sdChecked, 4, 4);
    EXPECT_EQ(gs.seats[2].vorigertext.str(), "Geht mit");
}

// Before the result box only the acting seat's speech bubble stays; the labels of seats without
// a bubble are left as they are.
TEST_F(TableCaptionTest, TheResultBoxHidesTheBubblesOfAllButTheActingSeat) {
    gs.turnier = 1;
    seatCount = 4;
    gs.akspi = 2;
    for (int seat = 1; seat <= 4; ++seat) visible[{kSeatPanel, statusLabel(seat)}] = true;
    for (int seat = 1; seat <= 3; ++seat) {
        // The bubbles of seats 1 to 3 are given the label elements as their own, so shown() tells
        // whether a bubble is visible. Seat 4 has none and serves as the control.
        gs.blasen.state[seat] = 3;
        gs.blasen.bubble[seat].dialog = kSeatPanel;
        gs.blasen.bubble[seat].element = statusLabel(seat);
    }
    hideOtherBubbles();
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(2));
    EXPECT_FALSE(shown(3));
    EXPECT_TRUE(shown(4));
    EXPECT_TRUE(dialogsShown.count(kStatusPanel)) << "the tournament captions are refreshed";
}

TEST_F(TableCaptionTest, NetworkMarks) {
    netServices.isHost = [] { return true; };
    // The hook gets the text by reference and appends its mark, so the mark follows whatever word
    // is already there.
    netServices.seatStatusMark = [](std::string& text, int seat) {
        if (seat == 3) text += "*";
    };
    netServices.isHumanSeat = [](int seat) { return seat == 2; };
    gs.seats[2].status = ssEmpty; // a human at the table who is not seated
    gs.seats[3].anzeige = sdCalled;
    pk_updateCaptions(0);
    EXPECT_EQ(label(3), "Geht mit*");
    EXPECT_EQ(label(2), "\x84");
    EXPECT_TRUE(shown(2));

    // Cleared so that only what the marks refresh writes is seen. In this mode the text starts
    // empty, which leaves the bare "*" without the action word.
    captions.clear();
    pk_updateCaptions(kCaptionsNetworkMarks);
    EXPECT_EQ(label(3), "*");
    EXPECT_FALSE(hasCaption(kPokerPanel, 1)); // nothing else is refreshed
}

// A lost player's label keeps what the loss wrote (the lost mark, or hidden when the player was
// out already) through every refresh of a later hand and of the network marks.
TEST_F(TableCaptionTest, ALostSeatKeepsTheLabelItsLossGaveIt) {
    netServices.isHost = [] { return true; };
    // Seats 2 and 3 are both lost, but start from different labels: one visible with the lost
    // mark, the other hidden with no caption at all.
    netServices.isDisconnectedSeat = [](int seat, bool) { return seat == 2 || seat == 3; };
    netServices.isHumanSeat = [](int seat) { return seat == 2 || seat == 3; };
    const std::string lost = "\x8d ";
    captions[{kSeatPanel, statusLabel(2)}] = lost;
    visible[{kSeatPanel, statusLabel(2)}] = true;
    visible[{kSeatPanel, statusLabel(3)}] = false;
    gs.seats[2].anzeige = sdFolded;
    gs.seats[2].ansage = "sePassen";
    // The full refresh runs again after the one for the marks, so a change that only shows up in a
    // later refresh is caught too.
    for (const int mode : {0, kCaptionsNetworkMarks, 0}) {
        pk_updateCaptions(mode);
        EXPECT_EQ(label(2), lost) << mode;
        EXPECT_TRUE(shown(2)) << mode;
        EXPECT_FALSE(shown(3)) << mode;
        EXPECT_FALSE(hasCaption(kSeatPanel, statusLabel(3))) << mode;
    }
}

TEST_F(TableCaptionTest, TournamentStatusPanelGivesWayToDialogsOverTheTable) {
    gs.turnier = 1;
    pk_updateCaptions(0);
    EXPECT_TRUE(dialogsShown.count(kStatusPanel));
    // The covering dialog is opened behind the captions' back, so pk_tournamentCaptions has to ask
    // isDialogVisible anew on every call.
    for (int covering : {kStandings, kHelp, kMenu}) {
        dialogsShown.insert(covering);
        pk_tournamentCaptions();
        EXPECT_FALSE(dialogsShown.count(kStatusPanel)) << covering;
        dialogsShown.erase(covering);
    }
    messageBox = true;
    pk_tournamentCaptions();
    EXPECT_FALSE(dialogsShown.count(kStatusPanel));

    gs.turnier = 0;
    dialogsShown.insert(kHelp);
    dialogsShown.insert(kStatusPanel);
    pk_tournamentCaptions();
    EXPECT_TRUE(dialogsShown.count(kStatusPanel)); // outside tournaments nothing changes
}
