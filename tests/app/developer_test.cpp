// The developer's tools on the running form: the test save of the "/" key and the info panel,
// the brain panel's switches, the info panel's buttons, and the network trace panel with its
// memo, its folding and its load test. Clicks go through the game hook as the framework's click
// event delivers them.
#include "frame_shot.h"
#include "single_game.h"

#include "app/developer_panels.h"
#include "app/game_dialogs.h"
#include "app/trace_panel.h"
#include "engine/cards/piles.h"
#include "engine/records/saved_game_files.h"
#include "engine/services/net_services.h"
#include "engine/services/ui_services.h"
#include "net/net_session.h"
#include "net/net_wiring.h"
#include "platform/clipboard.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/picture.h"
#include "platform/random.h"
#include "platform/tcp.h"
#include "platform/ticks.h"
#include "players/brain.h"
#include "scene/chip_world.h"
#include "tests/net/free_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kSlash = 191;

// The network layer's own log instead of the null services' stand-in.
void useTheSessions() { netServices.log = nullptr; }

class Developer : public SingleGameTest {
protected:
    std::vector<std::string> boxes;
    // `check` runs in a frame of a single game dealt by a form of its own; the form's message
    // boxes are answered at once and their texts kept.
    void inGame(const std::function<void(Tglapp&)>& check) {
        Tglapp form;
        form.boxanswer = [&](int, int, const std::string&, const std::string& text) {
            boxes.push_back(text);
            return 1;
        };
        SingleGameTest::inGame(form, 4, [&] { check(form); });
    }
    fs::path save(const std::string& file) const { return folder.path() / "save" / file; }
    std::string read(const std::string& file) const { return plat::readFile(save(file).string()).value_or("-"); }
    void writeSaves(int seats) const {
        fs::create_directories(folder.path() / "save");
        for (int n = 1; n <= seats; ++n)
            for (const char* part : {".pok", "._pok", ".scc"})
                ASSERT_TRUE(plat::writeFileSafely(save("autosave" + std::to_string(n) + part).string(),
                                                  "seat " + std::to_string(n) + part));
    }
};

// "/" in developer mode keeps the automatic save of the seat two places before the one on turn
// as "test" (seat 1 and 2 reach back to the last seat) and saves the game as the automatic save
// of the seat on turn; the box names test.pok only after a save that worked.
TEST_F(Developer, TheTestSaveKeepsTheEarlierSeatsAutosaveAndSavesTheSeatOnTurn) {
    struct Case {
        int akspi, kept;
    };
    for (const Case c : {Case{1, 6}, Case{2, 6}, Case{5, 3}}) {
        SCOPED_TRACE("akspi " + std::to_string(c.akspi));
        boxes.clear();
        inGame([&](Tglapp& form) {
            seatCount = 6;
            writeSaves(6);
            gs.akspi = c.akspi;
            form.CallGameHook(hkKey, kSlash); // not in developer mode: nothing
            EXPECT_EQ(read("test.pok"), "-");
            form.beta = true;
            form.CallGameHook(hkKey, kSlash);
            const std::string kept = "seat " + std::to_string(c.kept);
            EXPECT_EQ(read("test.pok"), kept + ".pok");
            EXPECT_EQ(read("test._pok"), kept + "._pok");
            EXPECT_EQ(read("test.scc"), kept + ".scc");
            EXPECT_FALSE(fs::exists(save("autosave" + std::to_string(c.kept) + ".pok")));
            EXPECT_EQ(fs::file_size(save("autosave" + std::to_string(c.akspi) + ".pok")), sizeof(TSpielstand));
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], "Spiel gespeichert in " + form.workdir + "\\save\\test.pok");
        });
        fs::remove_all(folder.path() / "save");
    }
}

TEST_F(Developer, ATestSaveThatCannotBeWrittenSaysSoAndKeepsTheOldFiles) {
    inGame([&](Tglapp& form) {
        seatCount = 6;
        writeSaves(6);
        fs::create_directories(save("autosave5.pok.new") / "in the way");
        gs.akspi = 5;
        form.beta = true;
        form.CallGameHook(hkKey, kSlash);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "Spiel nicht gespeichert: " + form.workdir + "\\save\\autosave5.pok");
        EXPECT_EQ(read("autosave5.pok"), "seat 5.pok");
        EXPECT_EQ(read("autosave5._pok"), "seat 5._pok");
        EXPECT_EQ(read("test.pok"), "seat 3.pok");
    });
}

// "!on" steps the learning mode 1, 2, 3, 4 and back to 1; "!off" ends learning at mode 0.
TEST_F(Developer, TheBrainPanelSwitchesLearningItsModesAndPruning) {
    inGame([&](Tglapp& form) {
        ASSERT_TRUE(clusterer);
        tClusterer& brain = *clusterer;
        std::vector<int> modes;
        for (int k = 0; k < 5; ++k) {
            form.CallGameHook(clusterpaneldi, 4);
            modes.push_back(brain.mode);
            EXPECT_TRUE(brain.learning);
        }
        EXPECT_EQ(modes, (std::vector<int>{1, 2, 3, 4, 1}));
        form.CallGameHook(clusterpaneldi, 5);
        EXPECT_FALSE(brain.learning);
        EXPECT_EQ(brain.mode, 0);
        form.CallGameHook(clusterpaneldi, 7);
        EXPECT_TRUE(brain.prune);
        form.CallGameHook(clusterpaneldi, 8);
        EXPECT_FALSE(brain.prune);

        const fs::path file = folder.path() / "data" / "brain.txt";
        fs::remove(file);
        form.CallGameHook(clusterpaneldi, 9);
        EXPECT_TRUE(fs::exists(file));
        form.CallGameHook(clusterpaneldi, 6);
        EXPECT_EQ(brain.count(), 0);
    });
}

// A full deck over the seats and the table piles is consistent; a missing Kreuz 4 (a rank the
// 32-card count would never look at) and a doubled As are both reported.
TEST_F(Developer, TheConsistencyCheckCountsAllThirteenRanksOfEverySuit) {
    inGame([&](Tglapp& form) {
        seatCount = 4;
        const int piles[] = {1, 2, 3, 4, 11, 12, 13, 15};
        for (const int p : piles) spi[p].anz = 0;
        int k = 0;
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank) {
                TSpieler& pile = spi[piles[k++ % 8]];
                pile.slots[++pile.anz].card = {static_cast<std::uint8_t>(rank), static_cast<std::uint8_t>(suit), 0};
            }
        EXPECT_EQ(cardConsistencyReport(), "konsistent. Summe 52");
        for (const int p : piles)
            for (int s = 1; s <= spi[p].anz; ++s)
                if (spi[p].slots[s].card.suit == 1 && spi[p].slots[s].card.rank == 11) spi[p].slots[s].card.rank = 8;
        form.CallGameHook(infopaneldi, 8);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], "INKONSISTENT: \r Kreuz As : 2x Kreuz 4 : 0x\r\rSumme 52");
    });
}

// The info panel's buttons by element number; the others change nothing.
TEST_F(Developer, TheInfoPanelButtonsChangeChipsHighscoresAndTheProfiler) {
    inGame([&](Tglapp& form) {
        auto count = [](int place, int type) { return chipPlaces[place].stacks[type].count; };
        auto chips = [&] {
            std::vector<int> all;
            for (int place = 1; place <= kChipPlaceCount; ++place)
                for (int type = 0; type <= 4; ++type) all.push_back(count(place, type));
            return all;
        };
        const std::vector<int> before = chips();
        for (const int e : {6, 10, 12, 13, 14, 15}) form.CallGameHook(infopaneldi, e);
        EXPECT_EQ(chips(), before);
        EXPECT_TRUE(boxes.empty());

        addChips(kChipPlacePot, 0, 3, -1);
        addChips(kChipPlacePot, 3, 2, -1);
        form.CallGameHook(infopaneldi, 9); // Cheat
        EXPECT_EQ(count(kChipPlacePot, 0), 0);
        EXPECT_EQ(count(kChipPlacePot, 2), 15);
        EXPECT_EQ(count(kChipPlacePot, 3), 2);

        std::vector<int> places{kChipPlacePot};
        for (int seat = 1; seat <= seatCount; ++seat) places.push_back(seat);
        std::vector<int> fours;
        for (const int p : places) fours.push_back(count(p, 4));
        form.CallGameHook(infopaneldi, 18); // Testfall1
        for (std::size_t i = 0; i < places.size(); ++i) EXPECT_EQ(count(places[i], 4), fours[i] + 10);

        plat::randomize(7);
        const std::vector<int> beforeCase2 = chips();
        form.CallGameHook(infopaneldi, 19); // Testfall2: ten chips of one of the types 0..3 each
        const std::vector<int> afterCase2 = chips();
        for (const int p : places) {
            int added = 0;
            for (int type = 0; type <= 4; ++type) {
                const int d = afterCase2[(p - 1) * 5 + type] - beforeCase2[(p - 1) * 5 + type];
                EXPECT_TRUE(d == 0 || (d == 10 && type < 4)) << "place " << p << " type " << type;
                added += d;
            }
            EXPECT_EQ(added, 10) << "place " << p;
        }

        cg.hs[1][1][1].name = "Anna";
        form.CallGameHook(infopaneldi, 7); // ResetHighscore, without a question
        EXPECT_EQ(cg.hs[1][1][1].name.str(), form.frag("f_leer"));

        boxes.clear();
        form.CallGameHook(infopaneldi, 16);
        form.CallGameHook(infopaneldi, 17);
        EXPECT_EQ(boxes.size(), 1u) << "the profiler's report";
    });
}

// The trace panel: "prot" shows it as created (folded at 17), "_" folds it to 16 and then opens
// it to 400 with its memo; the memo follows the session's log, "mass" writes 100000 lines through
// the log, which never holds more than 50001, and "COPY2Clpbrd" copies the whole log.
TEST_F(Developer, TheTracePanelFoldsShowsTheLogAndSurvivesTheLoadTest) {
    const bool wasHeadless = plat::headless();
    plat::setHeadless(true); // the clipboard of the process
    useTheSessions();
    inGame([&](Tglapp& form) {
        const int d = tracepaneldi;
        EXPECT_FALSE(form.DialogRecord(d).visible);
        showTracePanel(form);
        EXPECT_TRUE(form.DialogRecord(d).visible);
        EXPECT_EQ(form.DialogRecord(d).height, 17);
        EXPECT_TRUE(form.ElementRecord(d, i_tp_fold).visible) << "its top row shows";
        EXPECT_FALSE(form.ElementRecord(d, i_tp_getip).visible);
        EXPECT_FALSE(form.ElementRecord(d, i_tp_memo).visible);
        std::vector<int> heights;
        for (int k = 0; k < 3; ++k) {
            form.CreateClickEvent(d, i_tp_fold);
            heights.push_back(form.DialogRecord(d).height);
            if (k != 1) EXPECT_FALSE(form.ElementRecord(d, i_tp_getip).visible);
            if (k == 1)
                EXPECT_TRUE(form.ElementRecord(d, i_tp_memo).visible && form.ElementRecord(d, i_tp_getip).visible);
        }
        EXPECT_EQ(heights, (std::vector<int>{16, 400, 16}));
        form.CreateClickEvent(d, i_tp_fold);

        ASSERT_TRUE(netz);
        netz->log.clear();
        sessionLog("first line");
        sessionLog("second line");
        refreshTracePanel(form);
        EXPECT_EQ(form.ElementRecord(d, i_tp_memo).stringcount, 2);
        EXPECT_EQ(form.GetLine(d, i_tp_memo, 2), "second line");

        // From an empty log: the 50002nd line finds 50001 and empties it first.
        const auto massLine = [](int n) {
            return std::to_string(n) +
                   std::string(plat::cp("..test very, very long enty hähä hoffentlich endlich mal Absturz!").view());
        };
        netz->log.clear();
        form.CreateClickEvent(d, i_tp_mass);
        ASSERT_EQ(netz->log.size(), 50000u);
        EXPECT_EQ(netz->log.front(), "cleared.");
        EXPECT_EQ(netz->log[1], massLine(50002));
        EXPECT_EQ(netz->log.back(), massLine(100000));
        for (int k = 0; k < 40; ++k) sessionLog("line " + std::to_string(k));
        refreshTracePanel(form);
        const TTLMElement& memo = form.ElementRecord(d, i_tp_memo);
        EXPECT_EQ(memo.stringcount, static_cast<int>(netz->log.size()));
        EXPECT_EQ(form.GetLine(d, i_tp_memo, memo.stringcount), "line 39");
        EXPECT_EQ(memo.TopIndex, memo.stringcount - memo.span) << "the memo shows its last lines";

        form.CreateClickEvent(d, i_tp_copy);
        const std::string copied = plat::clipboardText();
        EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), static_cast<long>(netz->log.size()));
        EXPECT_TRUE(copied.ends_with(netz->log.back() + "\r\n"));

        form.CreateClickEvent(d, i_tp_close);
        EXPECT_FALSE(form.DialogRecord(d).visible);
    });
    plat::setHeadless(wasHeadless);
}

// "CreateHost" makes the virtual session a host on seat 1 once; "ShowIp" names both ends of a
// connection of the session, four lines in one box.
TEST_F(Developer, TheTracePanelsNetworkButtonsUseTheSessions) {
    const std::string port = freeLoopbackPort();
    ::setenv("KESTROVA_NET_PORT", port.c_str(), 1);
    useTheSessions();
    inGame([&](Tglapp& form) {
        std::vector<std::string> shown;
        uiServices.showMessage = [&](const std::string& text) { shown.push_back(text); };
        form.CreateClickEvent(tracepaneldi, i_tp_showip);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], "LocalHost: \rLocalAddr: \rRemoteHost: \rRemoteAddr: ") << "no connection yet";

        ASSERT_TRUE(vnetz && netz);
        form.CreateClickEvent(tracepaneldi, i_tp_createhost);
        EXPECT_TRUE(vnetz->isHost);
        EXPECT_EQ(vnetz->ownSeat, 1);
        EXPECT_FALSE(createVirtualHost()) << "a second CreateHost does nothing";

        // The session joins the virtual host over loopback.
        ASSERT_TRUE(netz->c_create("127.0.0.1"));
        for (int k = 0; k < 200 && !netz->connected; ++k) form.Mainloop(1);
        ASSERT_TRUE(netz->connected);
        form.CreateClickEvent(tracepaneldi, i_tp_showip);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1], "LocalHost: " + plat::ownHostName() + "\rLocalAddr: 127.0.0.1\rRemoteHost: 127.0.0.1" +
                                "\rRemoteAddr: 127.0.0.1");
        netz->CloseClient();
        vnetz->CloseHost();
    });
    ::unsetenv("KESTROVA_NET_PORT");
}

// The share of pixels in a part of the frame (fractions of its size) that differ between two frames.
double changed(const plat::Picture& a, const plat::Picture& b, double x0, double y0, double x1, double y1) {
    int n = 0, differ = 0;
    for (int y = static_cast<int>(a.height * y0); y < static_cast<int>(a.height * y1); ++y)
        for (int x = static_cast<int>(a.width * x0); x < static_cast<int>(a.width * x1); ++x, ++n) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(a.at(x, y)[c] - b.at(x, y)[c]);
            differ += d > 30;
        }
    return n ? static_cast<double>(differ) / n : 0;
}

// The trace panel unfolded over the table at its top left and the info and brain panels with
// the developer panels' switch, at 4:3 and 16:9; written as pictures with KESTROVA_SHOTS.
TEST_F(Developer, TheDeveloperPanelsArePaintedOverTheTableAtBothAspects) {
    useTheSessions();
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "16:9" : "4:3");
        Tglapp form;
        openWindowAt(form, wide);
        plat::Picture plain, panels;
        playGame(form, [&](int frame) {
            if (frame < 30) return true;
            if (frame == 30) {
                form.PaintDialogs();
                plain = readFrame();
                for (int n = 1; n <= 40; ++n) sessionLog("send_msg " + std::to_string(n) + " trace line");
                showTracePanel(form);
                form.CreateClickEvent(tracepaneldi, i_tp_fold);
                form.CreateClickEvent(tracepaneldi, i_tp_fold);
                form.appoptions.debugflags[dsDevPanels] = 1;
                form.VsbDialog(clusterpaneldi, 1);
                return true;
            }
            if (frame < 60) return true;
            form.PaintDialogs();
            panels = readFrame();
            return false;
        });
        ASSERT_GT(panels.width, 0);
        writeShot(panels, wide ? "developer_panels_169" : "developer_panels_43");
        EXPECT_EQ(panels.width * 3 == panels.height * 4, !wide);
        // Rows counted from the bottom: the panels lie in the frame's upper left part.
        EXPECT_GT(changed(plain, panels, 0.0, 0.4, 0.4, 0.95), 0.05) << "the trace panel's memo and buttons";
        EXPECT_LT(changed(plain, panels, 0.7, 0.0, 1.0, 0.3), 0.05) << "the table's far corner stays";
    }
}

} // namespace
