// The in-game menu over a running single game, opened through the close button of
// "#firstpanel" as the click path delivers it: the pause, the rows for a normal game and the
// tutorial, "Spielstand" only after the first hand, "Speichern" never enabled, the caption of
// "Spiel beenden", and the menu's Zurück, Hilfe, Spielstand and Spiel beenden.
#include "frame_shot.h"
#include "single_game.h"

#include "app/game_dialogs.h"
#include "app/help_viewer.h"
#include "app/menu_dialogs.h"
#include "engine/rules/poker_table.h"
#include "engine/services/net_services.h"
#include "engine/texts/dialog_ids.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kBack = 2;

class InGameMenu : public SingleGameTest {
protected:
    TablePixelsOff pixelsOff;
    // A single game is dealt by a form of its own, then `check` runs once in a later frame.
    void inGame(const std::function<void()>& check) {
        resetEngine();
        Tglapp game;
        form_ = &game;
        SingleGameTest::inGame(game, 5, check);
        form_ = nullptr;
    }
    int y(int d, int e) { return form_->ElementRecord(d, e).y; }
    bool isOpen(int d) { return form_->active == d && form_->DialogRecord(d).visible; }
    Tglapp* form_ = nullptr;
};

struct MenuCase {
    const char* name;
    int handsPlayed;
    bool tutorial;
    bool standingsEnabled;
    int menuY, menuHeight, beenden, speichern, optionen, spielstand, hilfe, back;
    int einstellungen, grafik, sound, optionsBack;
    const char* beendenFragment;
};

TEST_F(InGameMenu, TheCloseButtonPausesTheGameAndLaysTheMenuOutForItsKind) {
    const MenuCase cases[] = {
        {"before the first hand", 0, false, false, 188, 355, 50, 100, 150, 200, 250, 300, 100, 150, 200, 290,
         "f_spielende"},
        {"after a hand", 1, false, true, 188, 355, 50, 100, 150, 200, 250, 300, 100, 150, 200, 290, "f_spielende"},
        {"tutorial", 3, true, false, 248, 295, 50, 50, 100, 150, 200, 250, 95, 145, 195, 245, "f_tutende"},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        inGame([&] {
            Tglapp& form = *form_;
            gs.spielnr = c.handsPlayed;
            gs.tutorial = c.tutorial ? 1 : 0;
            form.CreateClickEvent(firstpaneldi, 1);
            EXPECT_EQ(spielstatus, 2) << "paused";
            EXPECT_TRUE(isOpen(spielmenuedi));
            EXPECT_EQ(form.isEnabled(spielmenuedi, i_gm_spielstand), c.standingsEnabled);
            EXPECT_FALSE(form.isEnabled(spielmenuedi, i_gm_speichern));
            EXPECT_EQ(form.GetCaption(spielmenuedi, i_gm_beenden), form.frag(c.beendenFragment));
            const TTLMDialog& menu = form.DialogRecord(spielmenuedi);
            EXPECT_EQ(menu.y, c.menuY);
            EXPECT_EQ(menu.height, c.menuHeight);
            EXPECT_EQ(y(spielmenuedi, i_gm_beenden), c.beenden);
            EXPECT_EQ(y(spielmenuedi, i_gm_speichern), c.speichern);
            EXPECT_EQ(y(spielmenuedi, i_gm_optionen), c.optionen);
            EXPECT_EQ(y(spielmenuedi, i_gm_spielstand), c.spielstand);
            EXPECT_EQ(y(spielmenuedi, i_gm_hilfe), c.hilfe);
            EXPECT_EQ(y(spielmenuedi, kBack), c.back);
            EXPECT_EQ(y(optionendi, i_om_einstellungen), c.einstellungen);
            EXPECT_EQ(y(optionendi, i_om_grafik), c.grafik);
            EXPECT_EQ(y(optionendi, i_om_sound), c.sound);
            EXPECT_EQ(y(optionendi, kBack), c.optionsBack);
            EXPECT_EQ(form.DialogRecord(optionendi).y, c.menuY);
            gs.tutorial = 0;
        });
    }
}

// At a network table the game is never paused, the menu has the short rows without "Speichern",
// and "Spielstand" needs seat 1 seated.
TEST_F(InGameMenu, AtANetworkTableTheMenuPausesNothingAndNeedsSeatOneForTheStandings) {
    inGame([&] {
        Tglapp& form = *form_;
        const TNetServices saved = netServices;
        netServices.isHost = [] { return true; };
        gs.spielnr = 2;
        for (const bool seated : {true, false}) {
            SCOPED_TRACE(seated ? "seat 1 seated" : "seat 1 gone");
            const std::uint8_t status = gs.seats[1].status;
            if (!seated) gs.seats[1].status = ssEmpty;
            spielstatus = 1;
            form.CreateClickEvent(firstpaneldi, 1);
            EXPECT_EQ(spielstatus, 1) << "not paused";
            EXPECT_TRUE(isOpen(spielmenuedi));
            EXPECT_EQ(form.isEnabled(spielmenuedi, i_gm_spielstand), seated);
            EXPECT_FALSE(form.isEnabled(spielmenuedi, i_gm_speichern));
            EXPECT_EQ(form.ElementRecord(spielmenuedi, i_gm_speichern).visible, 0);
            EXPECT_EQ(form.DialogRecord(spielmenuedi).y, 248);
            EXPECT_EQ(form.DialogRecord(spielmenuedi).height, 295);
            EXPECT_EQ(y(spielmenuedi, i_gm_hilfe), 200);
            EXPECT_EQ(y(spielmenuedi, kBack), 250);
            EXPECT_EQ(y(optionendi, kBack), 245);
            form.HideDialog(spielmenuedi);
            gs.seats[1].status = status;
        }
        netServices = saved;
    });
}

TEST_F(InGameMenu, ZurueckResumesAndSpielstandShowsTheStandingsWithABackButton) {
    inGame([&] {
        Tglapp& form = *form_;
        gs.spielnr = 1;
        form.CreateClickEvent(firstpaneldi, 1);
        ASSERT_EQ(spielstatus, 2);
        form.CreateClickEvent(spielmenuedi, i_gm_spielstand);
        if (gs.phase != 5) {
            EXPECT_TRUE(isOpen(spielstanddi));
            EXPECT_EQ(form.GetCaption(spielstanddi, kStandingsButton), "\x89 " + form.frag("f_zurueck"));
            form.CreateClickEvent(spielstanddi, kStandingsButton);
            EXPECT_TRUE(isOpen(spielmenuedi)) << "back to the menu";
        }
        // Hilfe builds the help of the game and opens it over the menu.
        hc.reset();
        form.CreateClickEvent(spielmenuedi, i_gm_hilfe);
        EXPECT_TRUE(isOpen(hilfedi));
        ASSERT_TRUE(hc);
        EXPECT_EQ(hc->topic, "poker");
        EXPECT_GT(hc->chapters.size(), 1u);
        form.HideDialog(hilfedi);
        form.CreateClickEvent(spielmenuedi, kBack);
        EXPECT_EQ(spielstatus, 1) << "resumed";
        EXPECT_FALSE(form.DialogRecord(spielmenuedi).visible);
    });
}

TEST_F(InGameMenu, SpielBeendenLeavesTheGameForTheStartMenu) {
    inGame([&] {
        Tglapp& form = *form_;
        form.CreateClickEvent(firstpaneldi, 1);
        form.CreateClickEvent(spielmenuedi, i_gm_beenden);
        EXPECT_EQ(spielstatus, 0);
        EXPECT_TRUE(isOpen(startmenuedi));
        EXPECT_FALSE(form.DialogRecord(spielmenuedi).visible);
    });
}

// The right-hand menus and their buttons end inside the window, on a 16:9 screen as on a 4:3
// one: the in-game menu and its options menu, the start menu and the menus opened from it.
TEST_F(InGameMenu, TheRightHandMenusButtonsEndInsideTheWindowAtBothAspects) {
    constexpr int kRightEdge = 800; // design units
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "16:9" : "4:3");
        resetEngine();
        Tglapp game;
        openWindowAt(game, wide);
        SingleGameTest::inGame(game, 5, [&] {
            game.CreateClickEvent(firstpaneldi, 1);
            ASSERT_EQ(game.appoptions.is169, wide);
            for (const int d : {spielmenuedi, optionendi, startmenuedi, einzelspieldi, spielstartendi, extrasdi}) {
                const TTLMDialog& menu = game.DialogRecord(d);
                EXPECT_LE(menu.x + menu.width, kRightEdge) << d << ": a right-hand menu";
                for (int e = 2; e <= menu.count; ++e) {
                    const TTLMElement& el = menu.elements[e];
                    if (el.kind == ekButton && el.visible)
                        EXPECT_LE(menu.x + el.x + el.width, kRightEdge)
                            << "dialog " << d << " button " << e << " '" << game.GetCaption(d, e) << "'";
                }
            }
        });
    }
}

} // namespace
