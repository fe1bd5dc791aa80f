// The table sets in a running game: each set's table drawn in its cloth, and the table choice
// of the settings dialog switching the set of a game under way through the game hook. With
// KESTROVA_SHOTS naming a folder, every set is also drawn at each texture level at 4:3 and
// 16:9 and written there as a picture (run under xvfb-run for a real window).
#include "frame_shot.h"
#include "game_folder.h"
#include "game_form.h"

#include "app/game_dialogs.h"
#include "app/menu_clicks.h"
#include "app/menu_dialogs.h"
#include "engine/rules/seat_rules.h"
#include "engine/services/app_services.h"
#include "engine/services/env_param.h"
#include "engine/services/net_services.h"
#include "engine/tournament/poker_simulator.h"
#include "platform/files.h"
#include "platform/image_bmp.h"
#include "platform/ticks.h"
#include "scene/chip_world.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct TableShot {
    int set = 1, level = 2;
    bool wide = false;
};

// The settings dialog's table choice, a list of the test's own while the dialog is not built.
void chooseTableSet(Tglapp& form, int set) {
    if (i_st_tisch == 0) {
        form.SetCreateIn(einstellungendi);
        i_st_tisch = form.CreateCustomObject(ekListBox, 20, 20, "Tisch", 100, 100, 0, 1.0f);
    }
    form.SetTopIndex(einstellungendi, i_st_tisch, set);
}

// The mean colour of the frame's part where the table top lies in front of the human.
std::array<double, 3> tableColour(const plat::Picture& frame) {
    std::array<double, 3> sum{};
    int n = 0;
    for (int y = frame.height * 55 / 100; y < frame.height * 70 / 100; ++y)
        for (int x = frame.width * 30 / 100; x < frame.width * 70 / 100; ++x, ++n)
            for (int c = 0; c < 3; ++c) sum[static_cast<std::size_t>(c)] += frame.at(x, y)[c];
    for (double& v : sum) v /= n;
    return sum;
}

// Plays a single game on the shot's set until the human is to decide, then `atDecision` runs
// in that frame (its scene drawn, the dialogs not yet); false ends the game there.
void playUntilDecision(const TableShot& shot, const std::function<bool(Tglapp&)>& atDecision) {
    resetEngine();
    plat::useManualClock(1000);
    Tglapp form;
    openWindowAt(form, shot.wide);
    const auto game = form.OnMouseWheelDown;
    form.OnMouseWheelDown = [&form, game, shot](int x, int y) {
        if (x == hkPreWindow) { // as the graphics dialog sets it
            const TTLMOptions& o = form.appoptions;
            const int fxdetail = form.ElementRecord(o.di_tlmgrafik, o.i_g_fxdetail).TopIndex;
            form.SetGraphicsDetail(o.mirror != 0 || o.shadows != 0, shot.level, o.detail3d, fxdetail);
        }
        game(x, y);
    };
    bool started = false;
    TGameRun run;
    run.frameLimit = 20000;
    run.atStartup = [&] { chooseTableSet(form, shot.set); };
    run.inFrame = [&] {
        plat::advanceManualClock(kFrameMs);
        if (!started) {
            form.FormMouseWheelDown(neuesspieldi[7], 3); // "Spiel starten"
            started = true;
            return true;
        }
        if (gs.wartet == 2 && gs.akspi == 1 && gs.phase >= 1) return atDecision(form);
        return true;
    };
    runGameForm(form, run);
    plat::useRealClock();
    i_st_tisch = 0;
    EXPECT_LT(run.frames, run.frameLimit) << "the human never came to decide";
}

TEST(TableSetsInGame, EachSetDrawsItsTableInItsCloth) {
    GameFolder folder;
    std::vector<std::array<double, 3>> colours;
    for (int set = 1; set <= 5; ++set) {
        SCOPED_TRACE(testing::Message() << "set " << set);
        playUntilDecision({set, 2, false}, [&](Tglapp& form) {
            EXPECT_EQ(envparam.tableSet, set);
            // The chips' pictures are this form's custom textures, each new form's anew.
            const std::size_t chips = static_cast<std::size_t>(envtex.chipFace - 1001);
            EXPECT_TRUE(chips < form.customnames.size() &&
                        form.customnames[chips].ends_with(gs.chipsatz == 1 ? "_echips.jpg" : "\\chips.jpg"));
            const plat::Picture frame = readFrame();
            colours.push_back(tableColour(frame));
            writeShot(frame, "table_set" + std::to_string(set));
            return false;
        });
    }
    ASSERT_EQ(colours.size(), 5u);
    const auto &wood = colours[0], &marble = colours[1], &green = colours[2], &blue = colours[3], &red = colours[4];
    EXPECT_GT(wood[0], wood[2] + 30) << "wood is brown";
    EXPECT_GT(marble[2], 120) << "marble is light";
    EXPECT_GT(green[1], green[0] + 20) << "Pokertisch 1 is green";
    EXPECT_GT(blue[2], blue[0] + 20) << "Pokertisch 2 is blue";
    EXPECT_GT(red[0], red[1] + 20) << "Pokertisch 3 is red";
}

TEST(TableSetsInGame, TheTableChoiceSwitchesTheSetOfAGameAndTheChipsStay) {
    GameFolder folder;
    playUntilDecision({3, 2, false}, [](Tglapp& form) {
        EXPECT_EQ(envparam.tableModel, 3);
        const TEnvTextures before = envtex;
        std::vector<int> money;
        std::vector<tChipPose> poses;
        for (int p = 1; p <= 10; ++p) {
            money.push_back(placeChipValue(p));
            poses.push_back(chipPlaces[p].pose);
        }
        form.SetTopIndex(einstellungendi, i_st_tisch, 5);
        form.FormMouseWheelDown(einstellungendi, 2); // "Zurück" applies the settings
        EXPECT_EQ(envparam.tableSet, 5);
        EXPECT_EQ(envparam.tableModel, 7);
        EXPECT_NE(envtex.tisch, before.tisch);
        EXPECT_NE(envtex.tisch3, before.tisch3);
        EXPECT_EQ(envtex.tisch2, before.tisch2) << "set 5 has no inset: the old one stays";
        for (int p = 1; p <= 10; ++p) {
            SCOPED_TRACE(testing::Message() << "place " << p);
            EXPECT_EQ(placeChipValue(p), money[static_cast<std::size_t>(p - 1)]);
            EXPECT_FLOAT_EQ(chipPlaces[p].pose.x, poses[static_cast<std::size_t>(p - 1)].x);
            EXPECT_FLOAT_EQ(chipPlaces[p].pose.y, poses[static_cast<std::size_t>(p - 1)].y);
        }
        return false;
    });
}

// The framework's texture reload (hook -4) loads the environment's textures anew; those they
// replace are deleted.
TEST(TableSetsInGame, AFrameworkTextureReloadLoadsTheEnvironmentAnew) {
    GameFolder folder;
    resetEngine();
    Tglapp form;
    TGameRun run;
    run.inFrame = [&] {
        const std::int32_t cloth = envtex.tisch, face = cardtex[2][7], back = backtexs[0];
        EXPECT_TRUE(glIsTexture(static_cast<GLuint>(cloth)));
        form.LoadText(form.appoptions.folder);
        EXPECT_NE(envtex.tisch, cloth);
        EXPECT_NE(cardtex[2][7], face);
        EXPECT_NE(backtexs[0], back);
        EXPECT_TRUE(glIsTexture(static_cast<GLuint>(envtex.tisch)));
        EXPECT_FALSE(glIsTexture(static_cast<GLuint>(cloth)));
        EXPECT_FALSE(glIsTexture(static_cast<GLuint>(face)));
        return false;
    };
    runGameForm(form, run);
}

// A new game names the seats: seat 1 from the dialog's name field, the others at random (in the
// tutorial from the first names of their sex), each with the sex and voice chosen for seat 1; a
// tournament names only seat 1.
TEST(TableSetsInGame, ANewGameNamesTheSeatsWithTheChosenSexAndVoice) {
    GameFolder folder;
    resetEngine();
    Tglapp form;
    TGameRun run;
    run.inFrame = [&] {
        const int rules = neuesspieldi[7];
        form.SetCaption(rules, i_ns_name, "Anna");
        form.SetTopIndex(rules, i_ns_geschlecht, 1);
        for (int s = 1; s <= 8; ++s) gs.spielername[s] = "";
        appServices.loadenv(false, false);
        EXPECT_EQ(gs.spielername[1].str(), "Anna");
        for (int s = 1; s <= 8; ++s) {
            SCOPED_TRACE(s);
            EXPECT_EQ(gs.weiblich[s], 1);
            EXPECT_EQ(gs.stimme[s], 1);
            if (s > 1) EXPECT_FALSE(gs.spielername[s].str().empty());
        }

        form.SetTopIndex(rules, i_ns_geschlecht, 2);
        gs.tutorial = 1;
        appServices.loadenv(false, false);
        for (int s = 2; s <= 8; ++s) {
            SCOPED_TRACE(s);
            EXPECT_EQ(gs.stimme[s], 4);
            const int first = 2 * s + (s % 2 == 1 ? 1 : 30);
            bool fromItsRange = false;
            for (int i = first; i < first + 3; ++i)
                fromItsRange |= poksim.RandomName(i).name == gs.spielername[s].str();
            EXPECT_TRUE(fromItsRange) << gs.spielername[s].str();
        }
        gs.tutorial = 0;

        gs.turnier = 1;
        form.SetTopIndex(turnierdi, i_nt_geschlecht, 1);
        form.SetCaption(turnierdi, i_nt_name, "Berta");
        appServices.loadenv(false, false);
        EXPECT_EQ(gs.spielername[1].str(), "Berta");
        EXPECT_EQ(gs.stimme[1], 1);
        EXPECT_EQ(gs.stimme[2], 4) << "seats 2..8 keep theirs in a tournament";
        gs.turnier = 0;
        return false;
    };
    runGameForm(form, run);
}

// A network game plays at the shipped speed and deals all at once, the tutorial slowly and one
// by one, whatever the settings dialog's lists show.
TEST(TableSetsInGame, NetworkGamesAndTheTutorialTakeTheirOwnSpeeds) {
    GameFolder folder;
    resetEngine();
    Tglapp form;
    TGameRun run;
    run.inFrame = [&] {
        form.SetCreateIn(einstellungendi);
        i_st_tempo = form.CreateCustomObject(ekListBox, 20, 20, "Tempo", 100, 100, 0, 1.0f);
        i_st_austeilen = form.CreateCustomObject(ekListBox, 20, 20, "Austeilen", 100, 100, 0, 1.0f);
        form.SetTopIndex(einstellungendi, i_st_tempo, 6);
        form.SetTopIndex(einstellungendi, i_st_austeilen, 2);
        appServices.loadenv(false, true);
        EXPECT_EQ(envparam.animSpeed, 6) << "the dialog's speed";
        EXPECT_EQ(envparam.dealMode, 2);

        netServices.isHost = [] { return true; };
        i_nl_maxspieler = 0;
        cg.spieleranz = seatCount = 3;
        appServices.loadenv(false, true);
        EXPECT_EQ(cg.spieleranz, 3) << "no player-count list yet: the seats stay";
        form.SetCreateIn(netzlobbydi);
        i_nl_maxspieler = form.CreateCustomObject(ekListBox, 20, 20, "Spieler", 100, 100, 0, 1.0f);
        form.SetTopIndex(netzlobbydi, i_nl_maxspieler, 5);
        appServices.loadenv(false, true);
        EXPECT_EQ(cg.spieleranz, 6);
        EXPECT_EQ(seatCount, 6);
        EXPECT_EQ(envparam.animSpeed, 4);
        EXPECT_EQ(envparam.gameSpeed, 4);
        EXPECT_EQ(envparam.dealMode, 1);
        EXPECT_EQ(envparam.stepDelay, 725);
        netServices.isHost = [] { return false; };

        gs.tutorial = 1;
        appServices.loadenv(false, true);
        EXPECT_EQ(envparam.animSpeed, 2);
        EXPECT_EQ(envparam.gameSpeed, 2);
        EXPECT_EQ(envparam.dealMode, 2);
        EXPECT_EQ(gs.tempo, 1);
        EXPECT_EQ(envparam.stepDelay, 1200);
        gs.tutorial = 0;
        return false;
    };
    runGameForm(form, run);
    i_st_tempo = i_st_austeilen = i_nl_maxspieler = 0;
    installNullServices();
}

// Pictures of every set at every level and both aspects, to look at.
TEST(TableSetsInGame, ShotsOfEverySetLevelAndAspect) {
    if (!std::getenv("KESTROVA_SHOTS")) GTEST_SKIP() << "KESTROVA_SHOTS names no folder";
    GameFolder folder;
    for (int level = 1; level <= 3; ++level)
        for (int set = 1; set <= 5; ++set)
            for (bool wide : {false, true})
                playUntilDecision({set, level, wide}, [&](Tglapp&) {
                    writeShot(readFrame(), "table_set" + std::to_string(set) + "_level" + std::to_string(level) +
                                               (wide ? "_169" : "_43"));
                    return false;
                });
}

} // namespace
