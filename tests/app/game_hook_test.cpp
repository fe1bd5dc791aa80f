// The main form's life and its hook: the singletons made and freed in their order, start-up
// without the optional data files, the graphics test's panel and default name, the keys
// (the code word, Esc in each state) as posted key messages, the close button without a game
// and the Internet lobby's double click.
#include "frame_shot.h"
#include "game_folder.h"
#include "game_form.h"

#include "app/game_dialogs.h"
#include "app/graphics_test_panel.h"
#include "app/hook_keys.h"
#include "app/lobby_wiring.h"
#include "app/menu_dialogs.h"
#include "engine/services/sound_services.h"
#include "engine/texts/dialog_ids.h"
#include "engine/tournament/poker_counter.h"
#include "net/lobby_client.h"
#include "net/net_wiring.h"
#include "platform/cp1252.h"
#include "platform/files.h"
#include "platform/image_bmp.h"
#include "platform/installer_values.h"
#include "platform/messages.h"
#include "platform/ticks.h"
#include "platform/window.h"
#include "sound/phrase_table.h"
#include "sound/sound_container.h"
#include "talmu/fullscreen.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool exists(const GameFolder& folder, const char* file) { return fs::exists(folder.path() / file); }

TEST(MainFormLife, SingletonsAreMadeAndFreedInTheirOrderAndEverythingIsSavedBeforeTheFrees) {
    GameFolder folder;
    resetEngine();
    std::vector<std::string> calls;
    // The sessions are seen from the sound subsystem's frees: `scode` and `snd` are freed after
    // the lobby is told (which ends a start countdown) and everything is saved, before the sessions.
    auto sessions = [] { return std::string(netz ? "netz " : "") + (vnetz ? "vnetz " : ""); };
    {
        Tglapp form;
        EXPECT_TRUE(scode && snd) << "the sound's singletons made";
        EXPECT_EQ(sessions(), "netz vnetz ");
        EXPECT_EQ(cg.spielart, kPokerKind);
        EXPECT_EQ(pokc.matches, 1) << "the counter's series begun";
        EXPECT_FALSE(form.beta);
        EXPECT_EQ(form.kbcboth, 1);
        const auto freeSound = soundServices.freeSoundContainer;
        soundServices.freeSoundContainer = [&] {
            calls.push_back(sessions() + (netz->play.countdownOn ? "counting down" : "lobby told") + " free snd");
            EXPECT_TRUE(exists(folder, "data/settings/di_8.dco")) << "dialog states saved before the frees";
            EXPECT_TRUE(exists(folder, "data/settings/di_50.dco"));
            EXPECT_TRUE(exists(folder, "data/settings/hs.dat")) << "highscores saved before the frees";
            EXPECT_FALSE(exists(folder, "data/brain.txt")) << "the brain is saved last";
            freeSound();
        };
        const auto freePhrases = soundServices.freePhraseReader;
        soundServices.freePhraseReader = [&] {
            calls.push_back(sessions() + "free scode");
            freePhrases();
        };
        netz->play.countdownOn = true;
        TGameRun run;
        run.inFrame = [] { return false; };
        runGameForm(form, run);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"netz vnetz lobby told free snd", "netz vnetz free scode"}));
    EXPECT_EQ(sessions(), "") << "the sessions freed with the form";
    EXPECT_FALSE(scode || snd);
    EXPECT_TRUE(exists(folder, "data/brain.txt"));
    resetEngine();
}

TEST(MainFormLife, StartsWithoutThePreflopTableHistogramsAndBrain) {
    GameFolder folder;
    fs::remove(folder.path() / "data" / "pfp.txt");
    ASSERT_FALSE(exists(folder, "data/sim.txt"));
    ASSERT_FALSE(exists(folder, "data/brain.txt"));
    resetEngine();
    Tglapp form;
    bool atStartMenu = false;
    TGameRun run;
    run.inFrame = [&] {
        atStartMenu = form.active == startmenuedi && form.DialogRecord(startmenuedi).visible;
        return false;
    };
    runGameForm(form, run);
    EXPECT_TRUE(atStartMenu);
    EXPECT_FALSE(fs::exists(folder.path() / "errors.txt"));
    resetEngine();
}

TEST(GraphicsTest, ThePanelGainsADotAtEveryBeginAndTheNameIsReadAnew) {
    GameFolder folder;
    resetEngine();
    Tglapp form;
    panini = {};
    plat::setInstallerValues([](std::string_view name) -> std::string {
        return name == "Username" ? "Dr.Who" : name == "Computername" ? "Hanna" : "";
    });
    for (int k = 1; k <= 4; ++k) {
        form.FormMouseWheelDown(hkBenchBegin, hkBenchBegin);
        EXPECT_EQ(panini.caption, "Grafik einstellen" + std::string(k, '.'));
    }
    EXPECT_TRUE(panini.visible);
    EXPECT_EQ(panini.width, 120);
    EXPECT_EQ(panini.height, 20);
    EXPECT_EQ(defaultname.text, "Hanna") << "the user name has a full stop, so the host name is taken";
    EXPECT_TRUE(defaultname.female);
    plat::setInstallerValues([](std::string_view) { return std::string(); });
    form.FormMouseWheelDown(hkBenchBegin, hkBenchBegin);
    EXPECT_EQ(defaultname.text, "");
    EXPECT_FALSE(defaultname.female);
    form.FormMouseWheelDown(hkBenchEnd, hkBenchEnd);
    EXPECT_FALSE(panini.visible);
    plat::setInstallerValues({});
    form.Destroy();
    resetEngine();
}

// The panel over a test frame: a black box with the caption in white, 100 pixels above the
// bottom and centred; written as a picture when KESTROVA_SHOTS names a folder.
TEST(GraphicsTest, ThePanelIsABlackBoxWithItsWhiteCaptionOverTheTestFrame) {
    GameFolder folder;
    resetEngine();
    Tglapp form;
    bool drawn = false;
    TGameRun run;
    run.inFrame = [&] {
        panini = {};
        panini.caption = "Grafik einstellen...";
        panini.visible = true;
        panini.left = form.fwidth / 2 - 60;
        panini.top = form.fheight - 100;
        form.FormMouseWheelDown(hkBenchFrame, 1);
        const plat::Picture frame = readFrame();
        writeShot(frame, "graphics_test_panel");
        // Rows counted from the bottom: the box spans 80..100 pixels above it.
        auto pixel = [&](int x, int yFromTop) {
            const std::size_t at = (static_cast<std::size_t>(frame.height - 1 - yFromTop) * frame.width + x) * 3;
            return frame.bytes[at] + frame.bytes[at + 1] + frame.bytes[at + 2];
        };
        int white = 0, black = 0;
        for (int y = panini.top + 1; y < panini.top + panini.height - 1; ++y)
            for (int x = panini.left + 1; x < panini.left + panini.width - 1; ++x) {
                white += pixel(x, y) > 600;
                black += pixel(x, y) < 30;
            }
        EXPECT_GT(black, 120 * 20 / 2) << "the box is mostly black";
        EXPECT_GT(white, 20) << "its caption is white";
        drawn = true;
        return false;
    };
    runGameForm(form, run);
    EXPECT_TRUE(drawn);
    resetEngine();
}

// A first start shows the loading screen from its first picture on: through the graphics test
// (the scene it measures stays behind it) and the loading of the textures, up to the start menu,
// no picture is mostly black.
TEST(GraphicsTest, AFirstStartShowsTheLoadingScreenFromItsFirstPictureToTheMenu) {
    GameFolder folder;
    resetEngine();
    plat::useManualClock(1000);
    Tglapp form;
    form.SetFolderFieldCaption("first");
    form.fullscr = std::make_unique<tFullScreen>(std::vector<TDisplayMode>{{800, 600, 32}, {640, 480, 16}});
    const auto game = form.OnMouseWheelDown;
    int benchFrames = 0;
    form.OnMouseWheelDown = [&](int x, int y) {
        if (x == hkBenchBegin) plat::advanceManualClock(300); // each mode settles at once
        benchFrames += x == hkBenchFrame;
        game(x, y);
    };
    bool menu = false;
    std::vector<std::string> black; // the pictures shown before the menu that are mostly black
    int shown = 0;
    plat::setSwapObserver([&] {
        plat::advanceManualClock(100);
        if (menu) return;
        const plat::Picture frame = readFrame();
        int dark = 0, samples = 0;
        for (int y = 0; y < frame.height; y += 7)
            for (int x = 0; x < frame.width; x += 7, ++samples) {
                const auto* p = frame.at(x, y);
                dark += p[0] + p[1] + p[2] < 30;
            }
        if (dark * 5 > samples)
            black.push_back(std::to_string(shown) + " (" + std::to_string(benchFrames) + " test frames)");
        ++shown;
    });
    TGameRun run;
    run.inFrame = [&] {
        menu = true;
        return false;
    };
    runGameForm(form, run);
    plat::setSwapObserver({});
    plat::useRealClock();
    resetEngine();
    EXPECT_GT(benchFrames, 0) << "the graphics test ran";
    EXPECT_GT(shown, benchFrames);
    EXPECT_TRUE(black.empty()) << black.size() << " black pictures, the first: " << black.front();
}

TEST(GraphicsTest, TestFramesAreOnePlainOneWithEffectsOrFivePairs) {
    EXPECT_EQ(benchFrameModes(1), std::vector<int>{0});
    EXPECT_EQ(benchFrameModes(2), std::vector<int>{4});
    EXPECT_EQ(benchFrameModes(3), (std::vector<int>{4, 0, 4, 0, 4, 0, 4, 0, 4, 0}));
    EXPECT_TRUE(benchFrameModes(0).empty());
    EXPECT_TRUE(benchFrameModes(4).empty());
}

// Keys typed as messages while the form runs, one per frame; `then` runs after the last.
struct TTyping {
    std::vector<int> keys;
    std::function<void()> then;
};

void typeKeys(Tglapp& form, TTyping typing, int extraFrames = 3) {
    std::size_t next = 0;
    int after = 0;
    TGameRun run;
    run.inFrame = [&] {
        if (next < typing.keys.size()) {
            plat::Message m;
            m.kind = plat::MessageKind::KeyDown;
            m.key = typing.keys[next++];
            plat::postMessage(m);
            return true;
        }
        if (after++ < extraFrames) return true;
        if (typing.then) typing.then();
        return false;
    };
    runGameForm(form, run);
}

std::vector<int> keysOf(const std::string& text) { return {text.begin(), text.end()}; }

struct CodeWordCase {
    const char* name;
    std::optional<std::string> file; // developer.txt; none: no file
    std::string typed;
    bool developer;
};

TEST(HookKeys, TheCodeWordTogglesDeveloperMode) {
    const std::string noise(40, 'Q');
    const CodeWordCase cases[] = {
        {"shipped word once", "KOPMU\n", "KOPMU", true},
        {"twice", "KOPMU\n", "KOPMUKOPMU", false},
        {"after 40 other keys", "KOPMU\r\n", noise + "KOPMU", true},
        {"no file", std::nullopt, "KOPMU", true},
        {"changed word", "zebra\n", "KOPMU", false},
        {"changed word typed", "zebra\n", "ZEBRA", true},
        {"empty line", "\nKOPMU", "KOPMU", false},
        {"damaged file", std::string("\xff\0\x01", 3), "KOPMU", false},
    };
    for (const CodeWordCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        if (c.file) ASSERT_TRUE(plat::writeFileSafely("data/settings/developer.txt", *c.file));
        resetEngine();
        keyBuffer.clear();
        Tglapp form;
        int effects = 0;
        soundServices.playEffect = [&](int effect, int, int) { effects += effect == seDown; };
        bool developer = false;
        typeKeys(form, {keysOf(c.typed), [&] { developer = form.beta; }});
        EXPECT_EQ(developer, c.developer);
        EXPECT_LE(keyBuffer.size(), 33u);
        resetEngine();
    }
}

// The state a form is in while Esc is handled, and what Esc must do then.
struct EscCase {
    const char* name;
    bool gameRuns;
    std::function<void(Tglapp&)> prepare;
    bool closes;
    bool opensInGameMenu; // the hook gets the close button's click
    bool hidesChat;
};

TEST(HookKeys, EscapeOpensTheInGameMenuInAGameAndClosesOnlyOnTheStartMenu) {
    const EscCase cases[] = {
        {"start menu", false, [](Tglapp&) {}, true, false, false},
        {"game types menu", false, [](Tglapp& f) { f.CallDialog(spielstartendi); }, false, false, false},
        {"running game", true, [](Tglapp& f) { f.InvsbDialog(startmenuedi); }, false, true, false},
        {"running game with the chat open", true, [](Tglapp& f) { f.VsbDialog(chatpaneldi, 1); }, false, false, true},
    };
    for (const EscCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        resetEngine();
        Tglapp form;
        int asked = 0;
        bool closeClicked = false;
        const auto game = form.OnMouseWheelDown;
        // The game runs exactly while the key is handled, so no hand is dealt.
        form.OnMouseWheelDown = [&](int x, int y) {
            if (x == firstpaneldi && y == 1) closeClicked = true;
            if (x == hkKey && c.gameRuns) spielstatus = 1;
            game(x, y);
            if (x == hkKey) spielstatus = 0;
        };
        bool ranOn = false, chatShownAtEsc = false, chatShownAfter = false;
        int frame = 0;
        TGameRun run;
        run.inFrame = [&] {
            if (frame == 0) {
                c.prepare(form);
                chatShownAtEsc = form.DialogRecord(chatpaneldi).visible != 0;
                form.onCanClose = [&] { return ++asked, true; };
                plat::Message m;
                m.kind = plat::MessageKind::KeyDown;
                m.key = 27;
                plat::postMessage(m);
            }
            if (++frame < 4) return true;
            chatShownAfter = form.DialogRecord(chatpaneldi).visible != 0;
            ranOn = true;
            form.onCanClose = nullptr;
            return false;
        };
        runGameForm(form, run);
        EXPECT_EQ(!ranOn, c.closes);
        EXPECT_EQ(asked, 0) << "Esc never asks the close question";
        EXPECT_EQ(closeClicked, c.opensInGameMenu);
        EXPECT_EQ(chatShownAtEsc, c.hidesChat) << "only that case opened the chat";
        EXPECT_FALSE(chatShownAfter);
        resetEngine();
    }
}

TEST(HookClicks, TheCloseButtonWithoutAGameAsksAsBeendenDoes) {
    GameFolder folder;
    resetEngine();
    Tglapp form;
    int asked = 0;
    bool closing = false;
    TGameRun run;
    run.inFrame = [&] {
        form.onCanClose = [&] { return ++asked, true; };
        form.CreateClickEvent(firstpaneldi, 1);
        closing = form.closing();
        form.onCanClose = nullptr;
        return false;
    };
    runGameForm(form, run);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(closing);
    resetEngine();
}

// A lobby client at its rooms level: a double click on the list enters the selected room.
TEST(HookClicks, TwoClicksOnTheLobbyListWithin300MsSelectItsLine) {
    struct Case {
        bool firstOnTheList; // else on the button beside it
        std::uint32_t gap;   // ms between the clicks
        int room;            // the room entered, 0 none
    };
    constexpr int kRoomOfLine2 = 12;
    constexpr std::uint32_t kNestedFrameMs = 50;
    for (const Case c : {Case{true, 300, kRoomOfLine2}, Case{true, 301, 0}, Case{false, 100, 0}}) {
        SCOPED_TRACE(std::to_string(c.firstOnTheList) + " " + std::to_string(c.gap));
        GameFolder folder;
        resetEngine();
        plat::useManualClock(5000);
        Tglapp form;
        TGameRun run;
        // The room's game list is asked for in nested frames (this machine has no lobby address).
        run.inNested = [] { plat::advanceManualClock(kNestedFrameMs); };
        run.inFrame = [&] {
            // Made as the first choice of network play makes it, on the built dialogs.
            createLobbyClient(form);
            THTTPServer& lobby = *lobbyClient();
            lobby.state = TLobbyState::Connected;
            lobby.roomList.count = 2;
            lobby.roomList.entries[0].num1 = kRoomOfLine2 - 1;
            lobby.roomList.entries[1].num1 = kRoomOfLine2;
            lobby.roomList.valid = true;
            form.SetCreateIn(internetlobbydi);
            i_il_liste = form.CreateCustomObject(ekListBox, 20, 60, "Liste", 300, 200, 0, 1.0f);
            const int button = form.CreateCustomObject(ekButton, 20, 280, "Knopf", 100, 20, 0, 1.0f);
            form.AddString(i_il_liste, "Tisch 1", 0);
            form.AddString(i_il_liste, "Tisch 2", 0);
            form.SetSelIndex(internetlobbydi, i_il_liste, 2);
            gs.internetspiel = 1;
            form.FormMouseWheelDown(internetlobbydi, c.firstOnTheList ? i_il_liste : button);
            plat::advanceManualClock(c.gap);
            form.FormMouseWheelDown(internetlobbydi, i_il_liste);
            EXPECT_EQ(lobby.roomId, c.room);
            EXPECT_EQ(lobby.state, c.room ? TLobbyState::InRoom : TLobbyState::Connected);
            return false;
        };
        runGameForm(form, run);
        i_il_liste = 0;
        plat::useRealClock();
        resetEngine();
    }
}

} // namespace
