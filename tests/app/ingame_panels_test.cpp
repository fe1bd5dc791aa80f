// The in-game panels as built: each panel's elements with their numbers, kinds, captions and
// places as created and the writes made right after, the seat panel's elements handed to the
// engine's roles, and the panels during a real hand and a tournament: the plates, labels and turn
// marker of the seats, the blinds, pot and own chips in the top panels, the tournament lines,
// the developer panels with debug byte 13. With KESTROVA_SHOTS naming a folder the frames are
// written there as pictures at 4:3 and 16:9.
#include "frame_shot.h"
#include "game_folder.h"
#include "game_form.h"
#include "game_start.h"
#include "tests/talmu/real_pointer.h"

#include "app/game_dialogs.h"
#include "app/ingame_panels.h"
#include "app/menu_clicks.h"
#include "app/menu_dialogs.h"
#include "engine/rules/seat_rules.h"
#include "engine/texts/dialog_ids.h"
#include "engine/texts/money_text.h"
#include "engine/texts/rules_dialog.h"
#include "platform/cp1252.h"
#include "platform/headless.h"
#include "platform/process.h"
#include "platform/rounding.h"
#include "platform/ticks.h"
#include "platform/window.h"
#include "scene/chip_world.h"
#include "scene/hud_elements.h"
#include "scene/seat_hit_tests.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kDefault = -1; // the kind's default size

class InGamePanels : public ::testing::Test {
protected:
    GameFolder folder;
    std::optional<TablePixelsOff> pixelsOff; // the table is drawn for the pictures alone
    void SetUp() override {
        resetEngine();
        if (!std::getenv("KESTROVA_SHOTS")) pixelsOff.emplace();
    }
    void TearDown() override { resetEngine(); }
};

// A run of elements as the panel tables give them: `count` elements from `first`, every
// `stride`-th, each `dx` to the right of the one before; sizes as passed.
struct TElementRun {
    const char* what;
    const std::int32_t* dialog;
    int first, count, stride;
    std::uint8_t kind;
    std::string caption;
    int x, dx, y, dy;
    int width, height;
    bool visible;
    int special;
    float scale;
};

const std::string kEuro = plat::cp("€").bytes;

std::vector<TElementRun> seatPanelRuns() {
    const std::int32_t* d = &ipanel.dialog;
    return {
        {"picture cells", d, 1, 8, 1, ekSpecial, " ", 16, 0, 470, -60, 60, 60, true, 9, 1.3f},
        {"i_ip_a", d, 9, 2, 1, ekSpecial, " ", 16, 0, 536, 0, 60, 60, true, 9, 1.3f},
        {"i_ip_b", d, 11, 5, 1, ekSpecial, " ", 16, 0, 470, 0, 60, 60, true, 9, 1.3f},
        {"i_ip_c", d, 16, 3, 1, ekSpecial, " ", 16, 0, 470, 0, 60, 60, true, 9, 1.3f},
        {"i_ip_text1", d, 19, 11, 3, ekText, "", 20, 0, 20, 0, kDefault, kDefault, false, 0, 1.0f},
        {"i_ip_text2", d, 20, 11, 3, ekText, "", 20, 0, 20, 0, kDefault, kDefault, false, 0, 1.0f},
        {"i_ip_label", d, 21, 11, 3, ekLabel, "", 20, 0, 20, 0, kDefault, kDefault, false, 0, 1.0f},
        {"i_ip_seat", d, 52, 27, 1, ekButton, "_", 20, 20, 20, 0, 10, 10, true, 9, 1.0f},
        {"i_ip_marker", d, 79, 1, 1, ekButton, "_", 3, 0, 20, 0, 10, 10, true, 9, 1.0f},
        {"i_ip_status", d, 80, 1, 1, ekLabel, "", 5, 0, 550, 0, 10, 10, true, 0, 1.0f},
    };
}

std::vector<TElementRun> panelRuns() {
    const std::int32_t* first = &firstpaneldi;
    const auto one = [](const char* what, const std::int32_t* d, int e, std::uint8_t kind, std::string caption, int x,
                        int y, int w, int h, bool visible = true, int special = 0, float scale = 1.0f) {
        return TElementRun{what, d, e, 1, 1, kind, std::move(caption), x, 0, y, 0, w, h, visible, special, scale};
    };
    return {
        one("close icon", first, 1, ekSpecial, "", 773, 3, 0, 0, false),
        one("i_fp_hilfe", first, 2, ekSpecial, "", 773, 37, 34, 34, false, 0, 1.4f),
        one("i_fp_chat", first, 3, ekSpecial, "", 773, 105, 0, 0, false, 18),
        one("i_fp_anzeige", first, 4, ekSpecial, "", 773, 139, 0, 0, false, 19),
        one("frame rate", &fpspaneldi, 1, ekLabel, "", 6, 6, kDefault, kDefault, true, 0, 2.5f),
        one("i_hp_text", &helppaneldi, 1, ekLabel, "text", 10, 0, 73, 100),
        one("i_hp_close", &helppaneldi, 2, ekSpecial, "", 534, 8, 0, 0, true, 1),
        one("i_tp_text", &textpaneldi, 1, ekLabel, "!Information", 190, -3, 150, 35),
        one("i_bp_weiter", &buttonpaneldi, 1, ekButton, "!Weiter", 0, 0, 150, 35),
        one("pot", &pokerpaneldi, 1, ekLabel, "Pot: 0 " + kEuro, 6, 6, kDefault, kDefault),
        one("stake", &pokerpaneldi, 2, ekLabel, "Einsatz: 0 " + kEuro, 6, 26, kDefault, kDefault),
        one("i_pp_text", &pokerpanel2di, 1, ekLabel, "", 6, 53, kDefault, kDefault, true, 0, 0.9f),
        one("leaders", &pokerpanel2di, 2, ekLabel, "", 22, 8, kDefault, kDefault),
        one("blinds", &toppaneldi, 1, ekLabel, "Blinds: xxx SB, xxx BB", -4, -1, 46, 1, true, 0, 1.1f),
        one("top pot", &toppaneldi, 2, ekLabel, "!Pot: 0 " + kEuro, 326, -1, 46, 1, true, 0, 1.1f),
        one("own chips", &toppanel2di, 1, ekLabel, "", -8, -2, 52, 1, true, 0, 1.19f),
        one("i_so_oben", &sortierdi, 1, ekSpecial, std::string(1, '\x8a'), 785, 538, 22, 22, true, 12),
        one("i_so_unten", &sortierdi, 2, ekSpecial, std::string(1, '\x89'), 785, 560, 22, 22, true, 12),
        one("fps", &infopaneldi, 1, ekLabel, "", 6, 6, kDefault, kDefault),
        one("Selcard", &infopaneldi, 2, ekLabel, "Selcard: 0", 6, 26, kDefault, kDefault),
        one("Getcard", &infopaneldi, 3, ekLabel, "Getcard: 0", 6, 46, kDefault, kDefault),
        one("aStatus", &infopaneldi, 4, ekLabel, "aStatus: 0", 6, 66, kDefault, kDefault),
        one("Info", &infopaneldi, 5, ekLabel, "Info: 0", 6, 86, kDefault, kDefault),
        one("Grafikoptionen", &infopaneldi, 6, ekButton, "Grafikoptionen", 240, 5, 140, 24),
        one("ResetHighscore", &infopaneldi, 7, ekButton, "ResetHighscore", 240, 35, 140, 24),
        one("Konsistenz", &infopaneldi, 8, ekButton, "Konsistenz", 390, 5, 100, 24),
        one("Cheat", &infopaneldi, 9, ekButton, "Cheat", 390, 35, 100, 24),
        one("X", &infopaneldi, 10, ekButton, "X", 240, 65, 140, 24),
        one("Save", &infopaneldi, 11, ekButton, "Save", 390, 65, 100, 24),
        one("+", &infopaneldi, 12, ekButton, "+", 240, 92, 30, 24),
        one("-", &infopaneldi, 13, ekButton, "-", 280, 92, 30, 24),
        one("+", &infopaneldi, 14, ekButton, "+", 340, 92, 30, 24),
        one("-", &infopaneldi, 15, ekButton, "-", 380, 92, 30, 24),
        one("TimerStart", &infopaneldi, 16, ekButton, "TimerStart", 240, 120, 100, 24),
        one("TimerStop", &infopaneldi, 17, ekButton, "TimerStop", 350, 120, 100, 24),
        one("Testfall1", &infopaneldi, 18, ekButton, "Testfall1", 240, 150, 100, 24),
        one("Testfall2", &infopaneldi, 19, ekButton, "Testfall2", 350, 150, 100, 24),
        one("i_cp_status", &clusterpaneldi, 1, ekLabel, "-", 0, 4, kDefault, kDefault),
        one("i_cp_in", &clusterpaneldi, 2, ekLabel, ".in:", 0, 24, kDefault, kDefault),
        one("i_cp_brain", &clusterpaneldi, 3, ekLabel, ".brain:", 50, 24, kDefault, kDefault),
        one("i_cp_on", &clusterpaneldi, 4, ekButton, "!on", 10, 52, 33, 22),
        one("i_cp_off", &clusterpaneldi, 5, ekButton, "!off", 45, 52, 35, 22),
        one("i_cp_reset", &clusterpaneldi, 6, ekButton, "!reset", 100, 52, 47, 22),
        one("i_cp_pon", &clusterpaneldi, 7, ekButton, "!pon", 10, 80, 33, 22),
        one("i_cp_poff", &clusterpaneldi, 8, ekButton, "!poff", 45, 80, 35, 22),
        one("i_cp_save", &clusterpaneldi, 9, ekButton, "!save", 100, 80, 47, 22),
    };
}

// A label's width is passed in characters and kept in the framework's units (Part of its
// creation); every other kind keeps the width as passed. The default sizes are the kinds'.
int createdWidth(const Tglapp& form, std::uint8_t kind, int passed) {
    if (kind != ekLabel && kind != ekText) return passed;
    return plat::roundHalfEven((passed == kDefault ? 58 : passed) / form.fratio);
}

void expectRuns(Tglapp& form, const std::vector<TElementRun>& runs) {
    for (const TElementRun& r : runs)
        for (int k = 0; k < r.count; ++k) {
            const int e = r.first + k * r.stride;
            SCOPED_TRACE(std::string(r.what) + ": element " + std::to_string(e));
            const TTLMElement& el = form.ElementRecord(*r.dialog, e);
            EXPECT_EQ(el.kind, r.kind);
            EXPECT_EQ(el.caption.str(), r.caption);
            EXPECT_EQ(el.x, r.x + k * r.dx);
            EXPECT_EQ(el.y, r.y + k * r.dy);
            if (r.kind != ekSpecial || r.width != 0) EXPECT_EQ(el.width, createdWidth(form, r.kind, r.width));
            if (r.kind == ekLabel || r.kind == ekText)
                EXPECT_EQ(el.height, r.height == kDefault ? 17 : r.height);
            else if (r.height != 0)
                EXPECT_EQ(el.height, r.height);
            EXPECT_EQ(el.visible != 0, r.visible);
            EXPECT_EQ(el.special, r.special);
            EXPECT_FLOAT_EQ(el.scale, r.scale);
        }
}

TEST_F(InGamePanels, TheHeadUpPanelHasItsEightyElementsAsTabled) {
    Tglapp form;
    buildGameDialogs(form);
    ASSERT_EQ(form.DialogRecord(ipanel.dialog).count, kSeatPanelElements);
    expectRuns(form, seatPanelRuns());
    // The cells' first value over 100 is their animation value; the score cells carry texture 0.
    const float cellValues[] = {1.0f, 0.8f, 0.6f, 0.4f, 0.3f, 0.2f, 0.1f, 0.1f};
    for (int e = 1; e <= 8; ++e) EXPECT_FLOAT_EQ(form.ElementRecord(ipanel.dialog, e).weight, cellValues[e - 1]) << e;
    for (int e = 9; e <= 18; ++e) {
        EXPECT_FLOAT_EQ(form.ElementRecord(ipanel.dialog, e).weight, 1.0f) << e;
        EXPECT_EQ(form.ElementRecord(ipanel.dialog, e).ti, 0) << e;
    }
    for (int e = 52; e <= 79; ++e) EXPECT_FLOAT_EQ(form.ElementRecord(ipanel.dialog, e).weight, 0.02f) << e;
    // The per-place arrays by place, the plates by pile.
    for (int p = 0; p <= 10; ++p) {
        EXPECT_EQ(i_ip_text1[p], 19 + 3 * p);
        EXPECT_EQ(i_ip_text2[p], 20 + 3 * p);
        EXPECT_EQ(i_ip_label[p], 21 + 3 * p);
    }
    for (int k = 0; k <= 26; ++k) EXPECT_EQ(i_ip_seat[k], 52 + k);
    EXPECT_EQ(i_ip_a[1], 9);
    EXPECT_EQ(i_ip_b[1], 11);
    EXPECT_EQ(i_ip_c[3], 18);
    EXPECT_EQ(i_ip_marker, 79);
    EXPECT_EQ(i_ip_status, 80);
    EXPECT_FALSE(form.DialogRecord(ipanel.dialog).visible);
}

TEST_F(InGamePanels, EveryOtherPanelHasItsElementsAndDirectWrites) {
    Tglapp form;
    buildGameDialogs(form);
    expectRuns(form, panelRuns());
    EXPECT_EQ(form.ElementRecord(firstpaneldi, 1).ti, form.ti_option);
    EXPECT_TRUE(form.DialogRecord(firstpaneldi).visible);
    EXPECT_FLOAT_EQ(form.DialogRecord(pokerpanel2di).colour[3], 0.5f);
    EXPECT_FALSE(form.DialogRecord(sortierdi).visible);
    const std::pair<const char*, int> ids[] = {
        {"i_fp_hilfe", i_fp_hilfe},   {"i_fp_chat", i_fp_chat},     {"i_fp_anzeige", i_fp_anzeige},
        {"i_hp_text", i_hp_text},     {"i_hp_close", i_hp_close},   {"i_tp_text", i_tp_text},
        {"i_bp_weiter", i_bp_weiter}, {"i_pp_text", i_pp_text},     {"i_so_oben", i_so_oben},
        {"i_so_unten", i_so_unten},   {"i_cp_status", i_cp_status}, {"i_cp_save", i_cp_save}};
    const int numbers[] = {2, 3, 4, 1, 2, 1, 1, 1, 1, 2, 1, 9};
    for (std::size_t k = 0; k < std::size(ids); ++k) EXPECT_EQ(ids[k].second, numbers[k]) << ids[k].first;
    for (const std::int32_t d : {fpspaneldi, ipanel.dialog, helppaneldi, textpaneldi, buttonpaneldi, infopaneldi,
                                 pokerpaneldi, clusterpaneldi, pokerpanel2di, toppaneldi, toppanel2di})
        EXPECT_FALSE(form.DialogRecord(d).visible) << "dialog " << d;
}

// Each role of the engine's seat panel lands on an element of the kind its readers expect.
TEST_F(InGamePanels, TheSeatPanelRolesLieOnTheElementsTheirReadersExpect) {
    Tglapp form;
    buildGameDialogs(form);
    const int d = ipanel.dialog;
    auto kindOf = [&](int e) { return form.ElementRecord(d, e).kind; };
    EXPECT_EQ(ipanel.elementCount, kSeatPanelElements);
    std::set<int> taken;
    for (int k = 1; k <= 26; ++k) { // the plates by pile, found through seatHudElement
        EXPECT_EQ(ipanel.labels[k], i_ip_seat[k]);
        EXPECT_EQ(form.ElementRecord(d, ipanel.labels[k]).special, 9);
        taken.insert(ipanel.labels[k]);
    }
    for (int seat = 1; seat <= 8; ++seat) {
        EXPECT_EQ(labelCarrier(seat), i_ip_seat[10 + seat]); // the scene's fade carriers
        EXPECT_EQ(panelCarrier(seat), i_ip_seat[18 + seat]);
        EXPECT_EQ(kindOf(ipanel.statusLabels[seat]), ekText); // the action label read by caption
        EXPECT_EQ(ipanel.statusLabels[seat], i_ip_text1[seat]);
        EXPECT_EQ(kindOf(ipanel.turnMarkers[seat]), ekLabel); // whose fade lifts the seat's cards
        EXPECT_EQ(ipanel.turnMarkers[seat], i_ip_label[seat]);
        taken.insert({ipanel.statusLabels[seat], ipanel.turnMarkers[seat]});
    }
    // The last element, which the round reset leaves alone in network games, is the status line.
    EXPECT_EQ(ipanel.networkPart, kSeatPanelElements);
    EXPECT_EQ(kindOf(ipanel.networkPart), ekLabel);
    EXPECT_EQ(ipanel.alwaysShown, i_ip_marker); // the deck button the keyboard reaches
    taken.insert({ipanel.networkPart, ipanel.alwaysShown});
    for (int k = 1; k <= 10; ++k) {
        const int e = ipanel.scoreIcons[k];
        EXPECT_TRUE(e >= 9 && e <= 18) << k;
        EXPECT_EQ(ipanel.scoreIconTextures[k], 0);
        EXPECT_TRUE(taken.insert(e).second) << "score icon " << k << " is taken twice";
    }
    EXPECT_EQ(ipanel.scoreIcons[1], i_ip_b[1]); // groups of 5, 3 and 2
    EXPECT_EQ(ipanel.scoreIcons[6], i_ip_c[1]);
    EXPECT_EQ(ipanel.scoreIcons[9], i_ip_a[1]);
    for (int part : ipanel.optionalParts) {
        EXPECT_TRUE(part >= 1 && part <= kSeatPanelElements);
        EXPECT_TRUE(taken.insert(part).second) << "optional part " << part << " has another role";
    }
}

// The frame as the user sees it: the scene of this frame with the dialogs painted over it.
void writeFormShot(Tglapp& form, const std::string& name) {
    if (!std::getenv("KESTROVA_SHOTS")) return;
    form.DialogPaint();
    writeShot(readFrame(), name);
}

// Plays a game started by `start` until the human is to decide, a few frames after the last
// computer seat acted; `atDecision` runs there and returns false to end the game.
void playUntilDecision(bool wide, const std::function<void(Tglapp&)>& start,
                       const std::function<bool(Tglapp&)>& atDecision) {
    resetEngine();
    plat::useManualClock(1000);
    Tglapp form;
    openWindowAt(form, wide);
    bool started = false;
    int waited = 0;
    TGameRun run;
    run.frameLimit = 20000;
    run.atStartup = [&] { chooseRules(form, {{&TRulesDialogIds::players, 5}}); }; // six seats
    run.inFrame = [&] {
        plat::advanceManualClock(kFrameMs);
        if (!started) {
            start(form);
            started = true;
            return true;
        }
        if (form.active == spielstanddi && form.DialogRecord(spielstanddi).visible)
            form.CreateClickEvent(spielstanddi, kStandingsButton); // a hand ended: the next one
        if (gs.wartet != 2 || gs.akspi != 1 || gs.phase < 1) {
            waited = 0;
            return true;
        }
        return ++waited < 20 || atDecision(form); // the labels faded in
    };
    runGameForm(form, run);
    plat::useRealClock();
    EXPECT_LT(run.frames, run.frameLimit) << "the human never came to decide";
}

void startSingleGame(Tglapp& form) { form.FormMouseWheelDown(neuesspieldi[7], 3); } // "Spiel starten"

void startTournament(Tglapp& form) {
    form.FormMouseWheelDown(startmenuedi, i_sm_starten);
    form.FormMouseWheelDown(spielstartendi, i_ss_einzelspiel + 1);
    form.FormMouseWheelDown(turnierdi, i_nt_starten);
}

TEST_F(InGamePanels, AHandShowsThePlatesLabelsTurnMarkerAndTopPanels) {
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "16:9" : "4:3");
        playUntilDecision(wide, startSingleGame, [&](Tglapp& form) {
            const int d = ipanel.dialog;
            int labelled = 0;
            for (int seat = 2; seat <= seatCount; ++seat) labelled += !gs.seats[seat].statustext.str().empty();
            if (labelled == 0) { // nobody has acted yet: call, and look at the next decision
                form.CreateClickEvent(ingamedi, pokerButtons[2]);
                return true;
            }
            EXPECT_TRUE(form.DialogRecord(d).visible);
            for (int seat = 1; seat <= seatCount; ++seat) {
                SCOPED_TRACE("seat " + std::to_string(seat));
                const bool folded = gs.seats[seat].anzeige == sdFolded;
                EXPECT_EQ(form.isVisible(d, ipanel.labels[seat]) != 0, !folded); // the fold takes the plate
                EXPECT_EQ(form.isVisible(d, ipanel.turnMarkers[seat]) != 0, seat == 1);
                const std::string text = gs.seats[seat].statustext.str();
                if (gs.blasen.state[seat] == 3) continue; // a speech bubble stands in the label's place
                EXPECT_EQ(form.isVisible(d, ipanel.statusLabels[seat]) != 0, !text.empty());
                if (!text.empty()) EXPECT_EQ(form.GetCaption(d, ipanel.statusLabels[seat]), text);
            }
            std::string blinds;
            pk_blindsText(gs.bigblind, blinds);
            EXPECT_TRUE(form.DialogRecord(toppaneldi).visible);
            EXPECT_EQ(form.GetCaption(toppaneldi, 1), "Blinds:   " + blinds);
            if (const int pot = chipsOfType(kChipPlacePot, kChipTypeNone); pot > 0)
                EXPECT_EQ(form.GetCaption(toppaneldi, 2), "!Pot:  " + formatMoney(pot));
            EXPECT_TRUE(form.DialogRecord(toppanel2di).visible);
            EXPECT_EQ(form.GetCaption(toppanel2di, 1), formatMoney(chipsOfType(1, kChipTypeNone)));
            writeFormShot(form, std::string("hand_panels") + (wide ? "_169" : "_43"));
            return false;
        });
    }
}

TEST_F(InGamePanels, ATournamentShowsItsStatusLines) {
    for (bool wide : {false, true})
        playUntilDecision(wide, startTournament, [&](Tglapp& form) {
            EXPECT_EQ(gs.turnier, 1);
            EXPECT_TRUE(form.DialogRecord(pokerpanel2di).visible);
            EXPECT_FALSE(form.GetCaption(pokerpanel2di, i_pp_text).empty());
            EXPECT_FALSE(form.GetCaption(pokerpanel2di, 2).empty());
            writeFormShot(form, std::string("tournament_panel") + (wide ? "_169" : "_43"));
            return false;
        });
}

TEST_F(InGamePanels, DebugByteThirteenShowsTheDeveloperPanelsDuringAHand) {
    for (bool wide : {false, true}) {
        int frames = 0;
        playUntilDecision(wide, startSingleGame, [&](Tglapp& form) {
            if (frames++ == 0) {
                form.appoptions.debugflags[dsDevPanels] = 1;
                form.VsbDialog(clusterpaneldi, 1);
            }
            if (frames < 15) return true; // filled by the next frame step, faded in after 350 ms
            EXPECT_TRUE(form.DialogRecord(infopaneldi).visible);
            EXPECT_TRUE(form.GetCaption(infopaneldi, 1).starts_with("FPS: "));
            EXPECT_TRUE(form.GetCaption(clusterpaneldi, i_cp_brain).starts_with(".brain:"));
            writeFormShot(form, std::string("developer_panels") + (wide ? "_169" : "_43"));
            form.appoptions.debugflags[dsDevPanels] = 0;
            return false;
        });
    }
}

} // namespace

// The real pointer, moved through the X test extension: the menus start a single game, and at
// the human's decision the pointer over an opponent's seat shows that seat's name plate (its
// label carrier fades in) and only that one; over the bottom left corner none. Needs a real X11 window and xdotool
// (tests/e2e/ingame_pointer.sh runs it under xvfb-run); skipped elsewhere.
class RealPointerInGame : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = realPointerMissing(); !missing.empty()) GTEST_SKIP() << missing;
        resetEngine();
        plat::setHeadless(false); // the frames read the real pointer, not an injected one
    }
    void TearDown() override {
        plat::setHeadless(true);
        resetEngine();
    }
    static void moveTo(double x, double y) { ASSERT_TRUE(movePointer(x, y)); } // screen pixels
    static void pointAt(Tglapp& form, int d, int e) { ASSERT_TRUE(pointAtElement(form, d, e)); }
    // The screen point of a grid cell where the seat's name label lies.
    static bool pointAtSeat(Tglapp& form, int seat) {
        for (int gy = 0; gy <= 45; ++gy)
            for (int gx = 0; gx <= 64; ++gx) {
                const TSeatGridCell cell{static_cast<std::int16_t>(gx), static_cast<std::int16_t>(gy)};
                if (opponentSeatAt(cell, seatCount) != seat) continue;
                moveTo(form.Left() + gx / 80.0 * 1.25 * form.Width(), form.Top() + gy / 60.0 * 1.33 * form.Height());
                return true;
            }
        return false;
    }
};

TEST_F(RealPointerInGame, TheMenusStartAGameAndTheHoveredSeatShowsItsPlate) {
    GameFolder folder;
    Tglapp form;
    struct TStep { // the ids are read once the dialogs exist
        const std::int32_t *dialog, *element;
    };
    static constexpr std::int32_t kRulesStart = 3; // "Spiel starten" of the rules dialog
    const TStep menus[] = {
        {&startmenuedi, &i_sm_starten}, {&spielstartendi, &i_ss_einzelspiel}, {&neuesspieldi[7], &kRulesStart}};
    std::size_t step = 0;
    int seat = 2, frames = 0;
    std::uint32_t pointedAt = 0;
    std::vector<int> shownBy; // per hovered seat, the seat whose plate showed
    TGameRun run;
    run.frameLimit = 6000;
    run.inFrame = [&] {
        if (step < std::size(menus)) {
            if (form.active != *menus[step].dialog) return true;
            pointAt(form, *menus[step].dialog, *menus[step].element);
            if (++frames < 5) return true; // the hover shows before the click
            plat::runProgram("xdotool", {"click", "1"});
            frames = 0;
            ++step;
            return true;
        }
        if (spielstatus != 1 || gs.wartet != 2 || gs.akspi != 1) return true;
        if (frames == 0 && seat <= seatCount && !pointAtSeat(form, seat)) return false;
        if (frames == 0 && seat > seatCount) pointAt(form, ipanel.dialog, i_ip_status); // no seat there
        if (frames == 0) pointedAt = plat::ticks();
        // The carrier fades in over 350 ms from the frame the pointer's move reaches: the wait is
        // counted in time as well as in frames, however fast the frames come.
        if (++frames < 15 || plat::ticksSince(pointedAt) < 1000) return true;
        int shown = 0;
        for (int s = 1; s <= seatCount; ++s)
            if (shownFade(form, ipanel.dialog, labelCarrier(s)) > 0.9f) shown = shown == 0 ? s : -1;
        shownBy.push_back(shown);
        if (seat == 2) writeFormShot(form, "hovered_plate_seat2");
        frames = 0;
        return ++seat <= seatCount + 1;
    };
    runGameForm(form, run);
    ASSERT_EQ(step, std::size(menus)) << "the menus were not all clicked";
    ASSERT_EQ(static_cast<int>(shownBy.size()), seatCount) << "the human never came to decide";
    for (int k = 0; k + 1 < seatCount; ++k) EXPECT_EQ(shownBy[static_cast<std::size_t>(k)], k + 2);
    EXPECT_EQ(shownBy.back(), 0) << "a plate shows with the pointer over no seat";
}
