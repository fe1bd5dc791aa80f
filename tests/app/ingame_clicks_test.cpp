// The in-game bar, the standings and the message dialog as built, and their clicks as the
// framework's click path delivers them over a running single game: every bar button submits
// the code of its position in its row, the raise arrows move the offered raise within their
// bounds without submitting, and the standings button acts by the end of its caption, at a
// local table and, against a recording network session, at a network table.
#include "single_game.h"

#include "app/game_dialogs.h"
#include "app/ingame_clicks.h"
#include "engine/game_object.h"
#include "engine/records/highscore.h"
#include "engine/rules/poker_table.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/app_services.h"
#include "engine/services/net_services.h"
#include "engine/services/sound_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/money_text.h"
#include "net/net_wiring.h"
#include "platform/cp1252.h"
#include "platform/rounding.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// One element as created: its number, kind, caption, place and size as the framework holds them.
struct TElementRow {
    const char* name;
    const std::int32_t* global; // nullptr: an element no code names
    int number;
    std::uint8_t kind;
    std::string caption;
    // A negative width or height means the size is not compared; the info text of the bar uses -1
    // for both.
    int x, y, width, height;
};

// Looks each element up by its expected number, not through its global, so a global with the wrong
// number and an element with the wrong contents fail as separate checks. The trace puts the row's
// name on each failure.
void expectElements(Tglapp& form, int d, const std::vector<TElementRow>& rows) {
    for (const TElementRow& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.global) EXPECT_EQ(*r.global, r.number);
        const TTLMElement& el = form.ElementRecord(d, r.number);
        EXPECT_EQ(el.kind, r.kind);
        EXPECT_EQ(form.GetCaption(d, r.number), r.caption);
        EXPECT_EQ(el.x, r.x);
        EXPECT_EQ(el.y, r.y);
        if (r.width >= 0) EXPECT_EQ(el.width, r.width);
        if (r.height >= 0) EXPECT_EQ(el.height, r.height);
    }
}

TEST(InGameDialogs, TheBarTheStandingsAndTheMessageDialogAsCreated) {
    GameFolder folder;
    resetEngine();
    Tglapp form;
    buildGameDialogs(form);

    const std::uint8_t b = ekButton, s = ekSpecial, l = ekLabel;
    // The rows share the same strip of the bar: "Ja" and the second trump button both stand at x
    // 20. That works because the rows in between start hidden and a game shows just those it
    // needs, so equal places here are no clash.
    std::vector<TElementRow> bar = {
        {"weiter", &i_ig_weiter, 1, b, "!Weiter", 65, 0, 160, 35},
        {"ja", &i_ig_ja, 2, b, "Ja", 20, 0, 120, 35},
        {"nein", &i_ig_nein, 3, b, "Nein", 160, 0, 120, 35},
        {"wahl1", &i_ig_wahl[1], 4, b, "1", -50, 0, 120, 35},
        {"wahl2", &i_ig_wahl[2], 5, b, "2", 80, 0, 120, 35},
        {"wahl3", &i_ig_wahl[3], 6, b, "3", 210, 0, 120, 35},
        {"kreuz", &i_ig_kreuz, 7, b, "Kreuz", 0, 0, 75, 35},
        {"pik", &i_ig_pik, 8, b, "Pik", 80, 0, 75, 35},
        {"herz", &i_ig_herz, 9, b, "Herz", 160, 0, 75, 35},
        {"karo", &i_ig_karo, 10, b, "Karo", 240, 0, 75, 35},
        {"frage", &i_ig_frage, 11, b, "?", -250, 0, 85, 35},
        {"keinspiel", &i_ig_keinspiel, 12, b, "Kein Spiel", -160, 0, 87, 35},
        {"trumpf1", &i_ig_trumpf[1], 13, b, "Kreuz", -70, 0, 87, 35},
        {"trumpf2", &i_ig_trumpf[2], 14, b, "Pik", 20, 0, 87, 35},
        {"trumpf3", &i_ig_trumpf[3], 15, b, "Herz", 110, 0, 87, 35},
        {"trumpf4", &i_ig_trumpf[4], 16, b, "Karo", 200, 0, 87, 35},
        {"grand", &i_ig_grand, 17, b, "Grand", 290, 0, 87, 35},
        {"null", &i_ig_null, 18, b, "Null", 380, 0, 87, 35},
    };
    // Numbers 19 to 23 at x -110, 0, 110, 220 and 330: the pitch of 110 leaves a gap of 5 beside a
    // width of 105.
    for (int k = 1; k <= 5; ++k)
        bar.push_back({"zahl", &i_ig_zahl[k], 18 + k, b, std::to_string(k), -110 + 110 * (k - 1), 0, 105, 35});
    // Numbers 24 to 29 with the same pitch, starting further left at -180 and ending at 370.
    for (int k = 1; k <= 6; ++k)
        bar.push_back({"reihe", &i_ig_reihe[k], 23 + k, b, std::to_string(k), -180 + 110 * (k - 1), 0, 105, 35});
    // The arrows are passed at x 40 and 64 and 12 x 12: the special tail places them at 0 and 24,
    // and they are set to 20 x 20.
    bar.push_back({"pfeil1", &i_ig_pfeil[1], 30, s, "", 0, 93, 20, 20});
    // Arrows 1 and 2 form the left column, 3 and 4 the right one. In the raise test below the left
    // pair moves the raise by the small step and the right pair by the big step, with the odd
    // number above for up and the even one beneath for down.
    bar.push_back({"pfeil2", &i_ig_pfeil[2], 31, s, "", 0, 117, 20, 20});
    bar.push_back({"pfeil3", &i_ig_pfeil[3], 32, s, "", 24, 93, 20, 20});
    bar.push_back({"pfeil4", &i_ig_pfeil[4], 33, s, "", 24, 117, 20, 20});
    bar.push_back({"text", &i_ig_text, 34, l, "text", -210, 0, -1, -1});
    expectElements(form, ingamedi, bar);
    // 18 named buttons, 5 and 6 numbered ones, 4 arrows and the text make 34, so an element added
    // to the bar without a row in this table fails here.
    EXPECT_EQ(form.DialogRecord(ingamedi).count, 34);
    const std::uint8_t arrowTypes[] = {26, 27, 16, 17};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(form.ElementRecord(ingamedi, i_ig_pfeil[k]).special, arrowTypes[k - 1]);
        EXPECT_FLOAT_EQ(form.ElementRecord(ingamedi, i_ig_pfeil[k]).weight, 0.008f);
    }
    EXPECT_FLOAT_EQ(form.ElementRecord(ingamedi, i_ig_pik).weight, 0.02f);
    // Poker shows only the rows of one and of four: the other games' rows stay hidden.
    for (int e = i_ig_ja; e <= i_ig_reihe[6]; ++e) {
        // The range test relies on the four suit buttons having consecutive numbers, 7 to 10. The
        // continue button, the arrows and the text lie outside the loop and are not judged here.
        const bool poker = e >= i_ig_kreuz && e <= i_ig_karo;
        EXPECT_EQ(form.ElementRecord(ingamedi, e).visible, poker ? 1 : 0) << "element " << e;
    }
    EXPECT_EQ(form.ElementRecord(ingamedi, i_ig_text).ti, 123);
    // The engine's view of the bar: the poker row, the continue button, the arrows, the text.
    EXPECT_EQ(ingameSingleButton, i_ig_weiter);
    // The engine's poker row counts from 1 and follows the suit order, so pokerButtons[3] would be
    // the "Herz" button, the one whose caption shows the offered raise.
    EXPECT_EQ(pokerButtons[1], i_ig_kreuz);
    EXPECT_EQ(pokerButtons[4], i_ig_karo);
    EXPECT_EQ(raiseButtons[3], i_ig_pfeil[3]);
    EXPECT_EQ(ingameInfoText, i_ig_text);

    const std::int32_t* none = nullptr;
    // A label's width is passed in design units of the 4:3 screen.
    auto label = [&](int width) { return plat::roundHalfEven(width / form.fratio); };
    // The two lists and the info label are found through globals, while the button has a fixed
    // number. Just these four of the dialog's eleven elements are compared.
    expectElements(form, spielstanddi,
                   {
                       {"Weiter", none, kStandingsButton, b, "Weiter", 270 - 55, 440, 140, 38},
                       {"stand", &i_sd_stand, 3, ekBigList, "Spielstand", 30, 63, 400, 114},
                       {"runde", &i_sd_runde, 7, ekBigList, "Spielstand", 20, 325, 580, 52},
                       {"info", &i_sd_info, 11, l, "info", 111, 12, label(600), 28},
                   });
    EXPECT_EQ(form.DialogRecord(spielstanddi).count, 11);
    EXPECT_EQ(form.DialogRecord(spielstanddi).staysopen, 1);
    EXPECT_EQ(form.ElementRecord(spielstanddi, i_sd_stand).columns, 8);
    EXPECT_EQ(form.ElementRecord(spielstanddi, i_sd_runde).columns, 8);
    // The standings hold 80 numbered lines before any game.
    for (int line = 1; line <= 80; ++line)
        EXPECT_EQ(form.GetLine(spielstanddi, i_sd_stand, line), "Nr. " + std::to_string(line));

    // Element 1 carries a single blank as its caption and lies above the dialog's upper edge, at y
    // -12. It still takes a number, which is why the text starts at 2.
    EXPECT_EQ(form.GetCaption(meldungdi, 1), " ");
    EXPECT_EQ(form.ElementRecord(meldungdi, 1).x, 270);
    EXPECT_EQ(form.ElementRecord(meldungdi, 1).y, -12);
    expectElements(form, meldungdi,
                   {
                       {"text", &i_me_text, 2, l, "Messagetext", 10, 23, label(48), 2},
                       {"Weiter", none, kResultBoxButton, b, "Weiter", 150 - 55, 131, 140, 38},
                   });
    EXPECT_EQ(form.DialogRecord(meldungdi).count, 3);
    resetEngine();
}

// A single game dealt by a form of its own; `check` runs once in a later frame and may run
// frames of its own.
class InGameClicks : public SingleGameTest {
protected:
    // The checks read dialog and game state and no pixels, so the table need not be drawn while
    // the fixture lives.
    TablePixelsOff pixelsOff;
    // The form lives only for this call, so `check` must not keep a reference to it. Each call
    // therefore deals a fresh game on a fresh form.
    void inGame(const std::function<void(Tglapp&)>& check) {
        Tglapp form;
        // Set before the game starts, so a box raised at any point of the run is recorded as "id
        // first | second" and answered at once: kind 4 with 7, any other kind with 1. The log
        // belongs to the fixture and so outlives the form.
        form.boxanswer = [this](int id, int kind, const std::string& a, const std::string& b) {
            boxes.push_back(std::to_string(id) + " " + a + " | " + b);
            return kind == 4 ? 7 : 1;
        };
        // The class name is needed: the one-argument inGame above hides the base class's function
        // of the same name.
        SingleGameTest::inGame(form, 5, [&] { check(form); });
    }
    std::vector<std::string> boxes;
};

// Visible alone would not do, because a dialog can stay visible behind the active one, as the
// standings do behind the menu further down.
bool isOpen(Tglapp& form, int d) { return form.active == d && form.DialogRecord(d).visible; }

TEST_F(InGameClicks, EveryBarButtonSubmitsTheCodeOfItsPositionInItsRow) {
    struct TCase {
        const char* name;
        // A pointer, because this table is filled before the form exists; the number is read at
        // the click, once the dialogs are built.
        const std::int32_t* button;
        // Index into gs.knopfcode, counted from 1 within the button's own row, so buttons of
        // different rows share a code.
        int q;
    };
    // The position is not always the place on screen. In the longest row "Kein Spiel" is 1, the
    // trumps are 2 to 5, Grand 6 and Null 7, while "?" is 8 although it stands furthest left, at x
    // -250.
    const TCase cases[] = {
        {"weiter", &i_ig_weiter, 1},       {"ja", &i_ig_ja, 1},
        {"nein", &i_ig_nein, 2},           {"wahl1", &i_ig_wahl[1], 1},
        {"wahl2", &i_ig_wahl[2], 2},       {"wahl3", &i_ig_wahl[3], 3},
        {"kreuz", &i_ig_kreuz, 1},         {"pik", &i_ig_pik, 2},
        {"herz", &i_ig_herz, 3},           {"karo", &i_ig_karo, 4},
        {"zahl1", &i_ig_zahl[1], 1},       {"zahl3", &i_ig_zahl[3], 3},
        {"zahl5", &i_ig_zahl[5], 5},       {"reihe1", &i_ig_reihe[1], 1},
        {"reihe4", &i_ig_reihe[4], 4},     {"reihe6", &i_ig_reihe[6], 6},
        {"keinspiel", &i_ig_keinspiel, 1}, {"trumpf1", &i_ig_trumpf[1], 2},
        {"trumpf4", &i_ig_trumpf[4], 5},   {"grand", &i_ig_grand, 6},
        {"null", &i_ig_null, 7},           {"frage", &i_ig_frage, 8},
    };
    inGame([&](Tglapp& form) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.name);
            // Eight different codes, 201 to 208, show which slot was read: "Herz" with q 3 must
            // give 203. The result fields below start at values no case expects, so leftovers of
            // the previous case cannot pass.
            for (int k = 1; k <= 8; ++k) gs.knopfcode[k] = static_cast<std::int16_t>(200 + k);
            gs.letzteerhoehung = 12;
            gs.wartet = 2;
            gs.res_ii = 0;
            gs.restyp = 9;
            // A submitted decision hides the bar, so it has to be shown again for every case.
            form.VsbDialog(ingamedi, 1);
            form.CreateClickEvent(ingamedi, *c.button);
            EXPECT_EQ(gs.restyp, 2) << "a button's decision";
            EXPECT_EQ(gs.res_ii, 200 + c.q);
            // The raise travels with every button's decision, not just with that of the raise
            // button.
            EXPECT_EQ(gs.res_i, 12) << "with the offered raise";
            EXPECT_EQ(gs.wartet, 0);
            EXPECT_FALSE(form.DialogRecord(ingamedi).visible);
        }
        // The info line and the arrows submit nothing.
        for (const int e : {i_ig_text, i_ig_pfeil[1]}) {
            gs.wartet = 2;
            gs.restyp = 9;
            form.CreateClickEvent(ingamedi, e);
            EXPECT_EQ(gs.restyp, 9);
            EXPECT_EQ(gs.wartet, 2);
        }
    });
}

TEST_F(InGameClicks, TheRaiseArrowsMoveTheRaiseWithinItsBoundsAndSubmitNothing) {
    struct TCase {
        const char* name;
        // toCall is no field of the game; it is turned into the seat's stake below. The chips that
        // can still be raised are cash less toCall.
        int bigBlind, raise, maxBet, minRaise, cash, toCall;
        // Index into i_ig_pfeil: 1 small up, 2 small down, 3 big up, 4 big down.
        int arrow;
        int want;
    };
    // The big step is twice the big blind, the small one half of it in whole numbers, so 5 / 2
    // gives 2. The minimum raise applies before the chips bound, which has the last word: from 20,
    // a step down by 8 gives 12, the minimum lifts it to 30, and 40 chips less a call of 20 cut it
    // to 20.
    const TCase cases[] = {
        {"big up by two big blinds", 4, 20, 1000, 4, 500, 0, 3, 28},
        {"big down by two big blinds", 4, 20, 1000, 4, 500, 0, 4, 12},
        {"small up by half a big blind", 4, 20, 1000, 4, 500, 0, 1, 22},
        {"small down by half a big blind", 4, 20, 1000, 4, 500, 0, 2, 18},
        {"big blind 5: the small step is 2", 5, 20, 1000, 5, 500, 0, 1, 22},
        {"big blind 5: down by 2", 5, 20, 1000, 5, 500, 0, 2, 18},
        {"big blind 5: the big step is 10", 5, 20, 1000, 5, 500, 0, 3, 30},
        {"not above the maximum bet", 4, 20, 24, 4, 500, 0, 3, 24},
        {"the small arrow passes the maximum bet", 4, 24, 24, 4, 500, 0, 1, 26},
        {"not below the minimum raise", 4, 10, 1000, 8, 500, 0, 4, 8},
        {"not above the chips left after the call", 4, 20, 1000, 4, 60, 35, 3, 25},
        {"a short stack sets less than the minimum raise", 4, 20, 1000, 30, 40, 20, 4, 20},
        {"the chips bound wins over the minimum", 4, 20, 1000, 30, 40, 20, 1, 20},
    };
    inGame([&](Tglapp& form) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.name);
            // Makes seat 1 the acting seat, the one whose cash and stake are set here to bound the
            // raise.
            gs.akspi = 1;
            gs.bigblind = c.bigBlind;
            gs.letzteerhoehung = c.raise;
            gs.maxeinsatz = c.maxBet;
            gs.minerhoehung = c.minRaise;
            gs.seats[1].cash = c.cash;
            gs.einsatz = 50;
            // With a table stake of 50 and 35 to call the seat has put in 15; its 60 chips then
            // leave 25 for the raise.
            gs.seats[1].impot = 50 - c.toCall;
            gs.wartet = 2;
            gs.restyp = 9;
            form.VsbDialog(ingamedi, 1);
            form.CreateClickEvent(ingamedi, i_ig_pfeil[c.arrow]);
            EXPECT_EQ(gs.letzteerhoehung, c.want);
            // The third poker button carries the offered raise in its caption, so an arrow has to
            // rewrite it along with the value.
            EXPECT_EQ(form.GetCaption(ingamedi, i_ig_herz), "!" + formatMoney(c.want));
            EXPECT_EQ(gs.wartet, 2) << "nothing submitted";
            EXPECT_EQ(gs.restyp, 9);
            EXPECT_TRUE(form.DialogRecord(ingamedi).visible);
        }
    });
}

// The standings button by the end of its caption at a local table.
TEST_F(InGameClicks, TheStandingsButtonGoesBackOnToTheNextHandOrEndsTheGame) {
    inGame([&](Tglapp& form) {
        // Puts up the standings as at the end of a hand. The phase is set last, so any later
        // change of it comes from the click.
        auto showStandings = [&](const std::string& caption) {
            form.SetCaption(spielstanddi, kStandingsButton, caption);
            form.CallDialog(spielstanddi);
            gs.phase = kPhaseHandOver;
            gs.wartet = 2;
        };
        // Only the end of the caption decides, so the leading arrow byte does not matter. The
        // German word is converted to the code page the captions use. The blank after \x89 also
        // ends the escape; without it the B of "Back" would be read as another hex digit.
        for (const std::string& back : {"\x89 " + plat::cp("Zurück").str(), std::string("\x89 Back")}) {
            SCOPED_TRACE(back);
            // Opened before the standings, the menu becomes their caller, the dialog the back
            // button must return to.
            form.CallDialog(spielmenuedi);
            spielstatus = 2;
            showStandings(back);
            form.CreateClickEvent(spielstanddi, kStandingsButton);
            EXPECT_FALSE(form.DialogRecord(spielstanddi).visible);
            EXPECT_TRUE(isOpen(form, spielmenuedi)) << "back to the caller";
            EXPECT_EQ(spielstatus, 2);
            EXPECT_EQ(gs.phase, kPhaseHandOver) << "no hand started";
            form.HideDialog(spielmenuedi);
        }
        for (const char* next : {"Weiter", "Continue"}) {
            SCOPED_TRACE(next);
            spielstatus = 1;
            // Both the game and the copy get 3. The click puts the phase back to 0 but leaves the
            // count of hands as it was.
            const int hands = gs.spielnr = 3;
            showStandings(next);
            form.CreateClickEvent(spielstanddi, kStandingsButton);
            EXPECT_FALSE(form.DialogRecord(spielstanddi).visible);
            EXPECT_EQ(spielstatus, 1);
            EXPECT_EQ(gs.phase, 0) << "the next hand begins";
            EXPECT_EQ(gs.spielnr, hands) << "the game goes on";
        }
        // Not open and not paused: the click is ignored.
        spielstatus = 1;
        showStandings("Weiter");
        // The menu takes over as the active dialog while the standings stay visible behind it,
        // which is the state both of the next clicks start from.
        form.CallDialog(spielmenuedi);
        form.CreateClickEvent(spielstanddi, kStandingsButton);
        EXPECT_TRUE(form.DialogRecord(spielstanddi).visible);
        EXPECT_EQ(gs.phase, kPhaseHandOver);
        // Paused, the standings behind the menu count.
        spielstatus = 2;
        // The same click on the same dialogs; only spielstatus differs. It also resumes the game,
        // taking the status from 2 back to 1.
        form.CreateClickEvent(spielstanddi, kStandingsButton);
        EXPECT_FALSE(form.DialogRecord(spielstanddi).visible);
        EXPECT_EQ(gs.phase, 0);
        EXPECT_EQ(spielstatus, 1);
    });
}

// A game-over caption: the highscore entry with its box and sound, and back to the start menu.
TEST_F(InGameClicks, TheGameOverButtonEntersTheHighscoreWithTheSoundOfItsPlace) {
    struct TCase {
        // The expected place is one more than this: with 2 entries above, the human comes third.
        // The cases sit on both sides of the change of sound, which falls between third and fourth
        // place.
        int scoreAbove; // entries of the list scoring above the human's points
        int place, effect;
    };
    const TCase cases[] = {{0, 1, 18}, {2, 3, 18}, {3, 4, 17}, {8, 9, 17}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.place);
        boxes.clear();
        // The click ends the game, so each case needs a new one.
        inGame([&](Tglapp& form) {
            std::vector<int> effects;
            // Replaced only once the game is running, so sounds of the deal are not in the list
            // and the click must add exactly one.
            soundServices.playEffect = [&](int effect, int, int) { effects.push_back(effect); };
            auto& list = cg.hs[1][1];
            // The first entries get 999, 998 and so on, the rest 0. The human's 500 falls between
            // the two groups, so scoreAbove alone fixes the place.
            for (int i = 1; i <= 10; ++i) list[i].score = i <= c.scoreAbove ? 1000 - i : 0;
            gs.punkte[1] = 500;
            // Sets the flag for every seat, so that finding 0 after the click proves it was
            // cleared.
            for (int p = 1; p <= seatCount; ++p) gs.seats[p].handkarten[3] = 1;
            form.SetCaption(spielstanddi, kStandingsButton, "Spielende");
            form.CallDialog(spielstanddi);
            form.CreateClickEvent(spielstanddi, kStandingsButton);
            EXPECT_EQ(highscorePlace, c.place);
            EXPECT_EQ(effects, std::vector<int>{c.effect});
            // Has to stop the check here, since back() on an empty vector is undefined.
            ASSERT_FALSE(boxes.empty());
            EXPECT_NE(boxes.back().find(form.frag("f_gutgemacht")), std::string::npos) << boxes.back();
            EXPECT_NE(boxes.back().find("Platz " + std::to_string(c.place)), std::string::npos) << boxes.back();
            EXPECT_EQ(spielstatus, 0);
            EXPECT_TRUE(isOpen(form, startmenuedi));
            EXPECT_FALSE(form.DialogRecord(spielstanddi).visible);
            for (int p = 1; p <= seatCount; ++p) EXPECT_EQ(gs.seats[p].handkarten[3], 0) << "best-hand flags cleared";
        });
    }
}

// A network session that records what the standings ask of it, each call with whether the
// session's turn timer still ran then.
struct RecordingSession {
    std::vector<std::string> calls;
    // Copied before the constructor's body replaces the services, because members are initialised
    // first; the destructor puts this copy back.
    TNetServices saved = netServices;
    explicit RecordingSession() {
        netServices.isHost = [] { return true; };
        netServices.isClient = [] { return false; };
        // Only records the call and leaves the flag alone, so a cleared turnTimerOn comes from the
        // code under test. The lambdas hold this object's address, so it must stay in place until
        // the destructor has removed them.
        netServices.stopTurnTimer = [this] { record("turn timer off"); };
        netServices.closeHost = [this](bool) { record("closeHost"); };
        // Without a running timer the order could not be seen: each record notes whether this flag
        // is still set.
        netz->play.turnTimerOn = true;
    }
    ~RecordingSession() { netServices = saved; }
    // Closing the table too early would read "closeHost (timer runs)", in the right order just
    // "closeHost". The call that stops the timer is marked the same way, so the flag must already
    // be cleared when it is made.
    void record(const std::string& call) { calls.push_back(call + (netz->play.turnTimerOn ? " (timer runs)" : "")); }
};

// The game-over button at a network table (its continue button is the network layer's).
TEST_F(InGameClicks, AtANetworkTableTheGameOverButtonLeavesTheTableWithoutAHighscore) {
    inGame([&](Tglapp& form) {
        {
            // The inner block ends the session before the check returns, so whatever the run still
            // does afterwards uses the restored services.
            RecordingSession session;
            // No place is ever -1, so finding it unchanged shows that no entry was attempted.
            highscorePlace = -1;
            boxes.clear();
            form.SetCaption(spielstanddi, kStandingsButton, "Spielende");
            form.CallDialog(spielstanddi);
            form.CreateClickEvent(spielstanddi, kStandingsButton);
            EXPECT_FALSE(netz->play.turnTimerOn);
            for (const std::string& call : session.calls)
                EXPECT_EQ(call.find("timer runs"), std::string::npos) << call << ": the turn timer stops first";
            EXPECT_EQ(spielstatus, 0);
            EXPECT_TRUE(isOpen(form, startmenuedi));
            EXPECT_EQ(highscorePlace, -1) << "no highscore from a network game";
            for (const std::string& box : boxes) EXPECT_EQ(box.find(form.frag("f_gutgemacht")), std::string::npos);
        }
    });
}

} // namespace
