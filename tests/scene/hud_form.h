// A framework form without a window that holds the dialogs the scene reads and switches: the
// head-up panel with its 26 pile plates (the fade carriers), the in-game bar with its four raise
// arrows, the message dialog and the standings. The engine starts fresh with null services;
// the cursor is injected and the form covers 800 x 600 pixels at the screen's origin.
#pragma once

#include "engine/cards/piles.h"
#include "engine/game_object.h"
#include "engine/services/net_services.h"
#include "engine/services/null_services.h"
#include "engine/texts/dialog_ids.h"
#include "platform/messages.h"
#include "platform/ticks.h"
#include "scene/chip_world.h"
#include "scene/scene_form.h"
#include "scene/seat_hit_tests.h"
#include "talmu/application.h"

#include <gtest/gtest.h>

class HudForm : public TTLMApplication {
public:
    ~HudForm() override { Destroy(); }
};

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        createGameObject();
        spielstatus = 1;
        installNullServices();
        chipPlaces = {};
        hoveredSeat = 0;
        plat::useManualClock(1000);
        setSceneForm(&form);
        form.SetBounds(0, 0, 800, 600);
        ipanel = TSeatPanelIds{};
        ipanel.dialog = form.CreateCustomDialog(0, 0, 0, 600, 0, "#ipanel", 0, 0, "", 2.0f);
        for (int k = 1; k <= 26; ++k) {
            ipanel.labels[k] = form.CreateObject(ekButton, 20 + 20 * k, 20, "_");
            form.SetVisibleAbsolute(ipanel.dialog, ipanel.labels[k], 0);
        }
        form.VsbDialog(ipanel.dialog, 1);
        ingamedi = form.CreateCustomDialog(290, 560, 0, 0, 1, "#ingamedialog", 0, 10, "", 2.0f);
        for (int k = 1; k <= 4; ++k) raiseButtons[k] = form.CreateSpecialObject(ekSpecial, 0, 0, 20, 20, 16, "");
        meldungdi = form.CreateCustomDialog(100, 420, 600, 190, 1, " ", 0, 10, "", 1.5f);
        spielstanddi = form.CreateCapDialog(1, "Spielstand");
        form.InvsbDialog(meldungdi);
        form.InvsbDialog(spielstanddi);
        seatAll(8);
    }
    void TearDown() override {
        setSceneForm(nullptr);
        plat::useRealClock();
        installNullServices();
    }

    // `seats` seats, all playing.
    void seatAll(int seats) {
        seatCount = seats;
        for (int s = 1; s <= 8; ++s) gs.seats[s].status = s <= seats ? 1 : 0;
    }
    // The cursor over a grid cell of the 800 x 600 form (the cell's centre).
    void pointAt(int gx, int gy) {
        plat::injectMousePosition(static_cast<int>(gx * 12.5), static_cast<int>(gy * 13.3 + 0.5));
    }
    // The framework's fades over `ms` milliseconds of the manual clock.
    void fadeFor(std::uint32_t ms) {
        plat::advanceManualClock(ms);
        form.DialogBlendCheck();
    }

    HudForm form;
};
