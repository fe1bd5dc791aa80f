// Every dialog and panel of the game lies inside its window and no two of the buttons on the
// screen overlap, at 4:3 and 16:9, in a small and a large window: the menus opened by the
// clicks that open them and the panels as the game shows them.
#include "frame_shot.h"
#include "single_game.h"

#include "app/extras_dialogs.h"
#include "app/game_dialogs.h"
#include "app/menu_dialogs.h"
#include "app/net_dialogs.h"
#include "app/score_and_saves.h"
#include "engine/game_object.h"
#include "engine/texts/dialog_ids.h"
#include "platform/cp1252.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRight = 807, kBottom = 607; // the window's edges in design units (the mouse's mapping)

struct TWindow {
    const char* name;
    int width, height;
};
const TWindow kWindows[] = {
    {"800 x 600", 800, 600}, {"1280 x 1024", 1280, 1024}, {"1067 x 600", 1067, 600}, {"1820 x 1024", 1820, 1024}};

struct TBox {
    int x0, y0, x1, y1;
    bool overlaps(const TBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool inside() const { return x0 >= 0 && y0 >= 0 && x1 <= kRight && y1 <= kBottom; }
    std::string text() const {
        return "(" + std::to_string(x0) + ", " + std::to_string(y0) + ") - (" + std::to_string(x1) + ", " +
               std::to_string(y1) + ")";
    }
};

// A scrolling text (the credits) fades its lines out toward the screen height its height names,
// so nothing of it shows below that.
TBox boxOf(Tglapp& form, int d, int e) {
    const TTLMDialog& g = form.DialogRecord(d);
    const TTLMElement& el = form.ElementRecord(d, e);
    const int bottom = g.y + el.y + el.height;
    return {g.x + el.x, g.y + el.y, g.x + el.x + el.width,
            el.kind == ekScrollText ? std::min(bottom, el.height) : bottom};
}

// An element the player sees with the box it is drawn in. A label's box is no extent of its
// text (its width counts characters), and the window's close button is parked outside the window
// while windowed, disabled.
bool seen(Tglapp& form, int d, int e) {
    const TTLMElement& el = form.ElementRecord(d, e);
    if (!el.visible || el.width <= 0 || el.height <= 0 || el.kind == ekLabel || el.kind == ekText) return false;
    const TBox box = boxOf(form, d, e);
    return el.enabled || box.x0 < kRight;
}

// A button the mouse presses: push buttons and hit-tested icons, not the cells of choice lists.
bool pressable(Tglapp& form, int d, int e) {
    const TTLMElement& el = form.ElementRecord(d, e);
    if (!el.visible || el.width <= 0 || el.height <= 0) return false;
    if (el.kind == ekButton) return el.special != 9 && el.special != 7;
    if (el.kind != ekSpecial || el.special == 9 || el.special == 7) return false;
    return el.parent == 0 || form.ElementRecord(d, el.parent).kind != ekHorList;
}

std::string nameOf(Tglapp& form, int d, int e) {
    return "dialog " + std::to_string(d) + " \"" + form.DialogRecord(d).caption.str() + "\" element " +
           std::to_string(e) + " \"" + form.GetCaption(d, e) + "\"";
}

// What lies outside the window or overlaps, one line each, over the dialogs shown now.
std::vector<std::string> misfits(Tglapp& form) {
    std::vector<std::string> found;
    struct TButton {
        int d, e;
        TBox box;
    };
    std::vector<TButton> buttons;
    std::vector<std::pair<int, TBox>> frames;
    const TTLMOptions& o = form.appoptions;
    const int buttonColumn = form.DialogRecord(o.di_fps).x + form.ElementRecord(o.di_fps, o.i_f_move).x;
    for (int d = 1; d <= form.diags.count; ++d) {
        const TTLMDialog& g = form.DialogRecord(d);
        // A dialog shown only while active is neither drawn nor pressed behind the active one.
        if (!g.used || !g.visible || (g.onlyactive && d != form.active)) continue;
        const TBox frame{g.x, g.y, g.x + g.width, g.y + g.height};
        if (g.width > 0 && g.height > 0) frames.emplace_back(d, frame);
        if (g.width > 0 && g.height > 0 && !frame.inside())
            found.push_back("dialog " + std::to_string(d) + " \"" + g.caption.str() + "\" at " + frame.text());
        if (g.width > 0 && g.height > 0 && frame.x1 > buttonColumn)
            found.push_back("dialog " + std::to_string(d) + " \"" + g.caption.str() +
                            "\" reaches into the window buttons' column at " + std::to_string(buttonColumn));
        // A title stands inside its dialog's frame, not across its top edge.
        const bool titled =
            g.count >= 1 && form.ElementRecord(d, 1).kind == ekLabel && g.caption.str().rfind('#', 0) != 0;
        if (titled && g.width > 0 && g.height > 0 && form.ElementRecord(d, 1).visible && form.ElementRecord(d, 1).y < 0)
            found.push_back(nameOf(form, d, 1) + " stands across the dialog's top edge at y " +
                            std::to_string(form.ElementRecord(d, 1).y));
        for (int e = 1; e <= g.count; ++e) {
            if (seen(form, d, e) && !boxOf(form, d, e).inside())
                found.push_back(nameOf(form, d, e) + " at " + boxOf(form, d, e).text());
            if (pressable(form, d, e)) buttons.push_back({d, e, boxOf(form, d, e)});
        }
    }
    for (std::size_t a = 0; a < buttons.size(); ++a)
        for (std::size_t b = a + 1; b < buttons.size(); ++b)
            if (buttons[a].box.overlaps(buttons[b].box))
                found.push_back(nameOf(form, buttons[a].d, buttons[a].e) + " overlaps " +
                                nameOf(form, buttons[b].d, buttons[b].e));
    // A dialog drawn later lies over the buttons of the dialogs before it.
    for (const TButton& button : buttons)
        for (const auto& [d, frame] : frames)
            if (d > button.d && frame.overlaps(button.box))
                found.push_back("dialog " + std::to_string(d) + " \"" + form.DialogRecord(d).caption.str() +
                                "\" covers " + nameOf(form, button.d, button.e));
    return found;
}

struct TScene {
    const char* name;
    std::function<void(Tglapp&)> show;
};

void click(Tglapp& form, int d, int e) { form.CreateClickEvent(d, e); }

// The menus as their clicks open them from the start menu, and the panels as the game shows them.
std::vector<TScene> menuScenes() {
    const auto clicks = [](std::vector<std::pair<const std::int32_t*, const std::int32_t*>> path) {
        return [path](Tglapp& form) {
            for (const auto& [d, e] : path) click(form, *d, *e);
        };
    };
    const auto shown = [](const std::int32_t& d) { return [&d](Tglapp& form) { form.CallDialog(d); }; };
    static const std::int32_t kSingle = 3, kTournament = 4, kNetwork = 5;
    return {
        {"start menu", [](Tglapp&) {}},
        {"game types", clicks({{&startmenuedi, &i_sm_starten}})},
        {"rules", clicks({{&startmenuedi, &i_sm_starten}, {&spielstartendi, &kSingle}})},
        {"tournament", clicks({{&startmenuedi, &i_sm_starten}, {&spielstartendi, &kTournament}})},
        {"network menu", clicks({{&startmenuedi, &i_sm_starten}, {&spielstartendi, &kNetwork}})},
        {"load", clicks({{&startmenuedi, &i_sm_laden}})},
        {"options", clicks({{&startmenuedi, &i_sm_optionen}})},
        {"graphics", clicks({{&startmenuedi, &i_sm_optionen}, {&optionendi, &i_om_grafik}})},
        {"sound", clicks({{&startmenuedi, &i_sm_optionen}, {&optionendi, &i_om_sound}})},
        {"settings", clicks({{&startmenuedi, &i_sm_optionen}, {&optionendi, &i_om_einstellungen}})},
        {"extras", clicks({{&startmenuedi, &i_sm_extras}})},
        {"lessons", clicks({{&startmenuedi, &i_sm_extras}, {&extrasdi, &i_ex_tutorial}})},
        {"help", clicks({{&startmenuedi, &i_sm_extras}, {&extrasdi, &i_ex_hilfe}})},
        {"highscores", clicks({{&startmenuedi, &i_sm_extras}, {&extrasdi, &i_ex_bestenliste}})},
        {"credits", clicks({{&startmenuedi, &i_sm_extras}, {&extrasdi, &i_ex_mitwirkende}})},
        {"join", shown(teilnehmendi)},
        {"host", shown(einleitendi)},
        {"network set-up", shown(netzlobbydi)},
        {"network games", shown(netzspieledi)},
        {"internet note", shown(internetdi)},
        {"internet lobby", shown(internetlobbydi)},
        {"chat", shown(chatpaneldi)},
        {"tutorial panel", shown(tutorialpaneldi)},
        {"developer panels",
         [](Tglapp& form) {
             for (const int d : {infopaneldi, clusterpaneldi, helppaneldi, textpaneldi, buttonpaneldi})
                 form.ShowDialog(d);
         }},
    };
}

// Back to the start menu alone.
void closeScene(Tglapp& form) {
    for (int d = optionen0di; d <= form.diags.count; ++d)
        if (d != startmenuedi && form.DialogRecord(d).visible && form.DialogRecord(d).caption.str().rfind('#', 0) != 0)
            form.InvsbDialog(d);
    for (const int d : {infopaneldi, clusterpaneldi, helppaneldi, textpaneldi, buttonpaneldi, chatpaneldi,
                        tutorialpaneldi, form.appoptions.di_tlmgrafik})
        form.InvsbDialog(d);
    form.CallDialog(startmenuedi);
}

class DialogsFit : public SingleGameTest {
protected:
    // Each window in turn, with `check` run in it.
    void inEachWindow(Tglapp& form, const std::function<void(const TWindow&)>& check) {
        for (const TWindow& w : kWindows) {
            form.SetBounds(0, 0, w.width, w.height);
            SCOPED_TRACE(std::string(w.name) + (form.appoptions.is169 ? ", 16:9" : ", 4:3"));
            check(w);
        }
    }
    void expectFit(Tglapp& form, const std::string& scene) {
        for (const std::string& misfit : misfits(form)) ADD_FAILURE() << scene << ": " << misfit;
    }
};

TEST_F(DialogsFit, EveryMenuAndPanel) {
    Tglapp form;
    int frame = 0;
    TGameRun run;
    run.inFrame = [&] {
        plat::advanceManualClock(50);
        if (++frame < 3) return true;
        inEachWindow(form, [&](const TWindow&) {
            for (const TScene& scene : menuScenes()) {
                scene.show(form);
                expectFit(form, scene.name);
                closeScene(form);
            }
        });
        return false;
    };
    runGameForm(form, run);
}

// The table as a single game deals it, with what the game opens over it.
std::vector<TScene> gameScenes() {
    return {
        {"table", [](Tglapp&) {}},
        {"standings",
         [](Tglapp& form) {
             cg.ShowStandings(1);
             form.CallDialog(spielstanddi);
         }},
        {"in-game menu", [](Tglapp& form) { form.CallDialog(spielmenuedi); }},
        {"tournament panel", [](Tglapp& form) { form.ShowDialog(pokerpanel2di); }},
        {"result box",
         [](Tglapp& form) { form.custommsgbox(meldungdi, i_me_text, plat::cp("Spieler 2 gewinnt 400 €.").str()); }},
    };
}

void closeGameScene(Tglapp& form) {
    for (const int d : {spielstanddi, spielmenuedi, meldungdi, pokerpanel2di}) form.InvsbDialog(d);
    form.CallDialog(ingamedi);
}

// When the human first decides, the action bar shown.
TEST_F(DialogsFit, TheTableAndWhatOpensOverIt) {
    Tglapp form;
    bool checked = false;
    playGame(form, [&](int frame) {
        const bool decides = form.DialogRecord(ingamedi).visible && gs.wartet == 2 && gs.akspi == 1;
        if (!decides) return frame < 2000;
        inEachWindow(form, [&](const TWindow&) {
            for (const TScene& scene : gameScenes()) {
                scene.show(form);
                expectFit(form, scene.name);
                closeGameScene(form);
            }
        });
        checked = true;
        spielstatus = 0;
        return false;
    });
    EXPECT_TRUE(checked) << "the human came to decide";
}

// Pictures of every menu scene at 4:3 and 16:9, written to the folder KESTROVA_SHOTS names, to be
// looked at.
TEST_F(DialogsFit, PicturesOfTheMenus) {
    if (!std::getenv("KESTROVA_SHOTS")) GTEST_SKIP() << "KESTROVA_SHOTS names no folder";
    constexpr int kShotKey = 255, kSettleFrames = 30;
    for (const bool wide : {false, true}) {
        resetEngine();
        Tglapp form;
        openWindowAt(form, wide);
        std::string shot;
        const auto game = form.OnMouseWheelDown;
        form.OnMouseWheelDown = [&shot, game](int x, int y) {
            if (x == hkKey && y == kShotKey) return writeShot(readFrame(), shot);
            game(x, y);
        };
        const std::vector<TScene> scenes = menuScenes();
        std::size_t scene = 0;
        int frame = 0;
        TGameRun run;
        run.inFrame = [&] {
            plat::advanceManualClock(50);
            if (++frame < kSettleFrames) return true;
            if (frame == kSettleFrames) {
                if (scene == scenes.size()) return false;
                scenes[scene].show(form);
                return true;
            }
            if (frame == 2 * kSettleFrames) {
                shot = std::string(wide ? "169_" : "43_") + scenes[scene].name;
                std::replace(shot.begin(), shot.end(), ' ', '_');
                plat::Message key;
                key.kind = plat::MessageKind::KeyDown;
                key.key = kShotKey;
                plat::postMessage(key);
                return true;
            }
            if (frame > 2 * kSettleFrames) {
                closeScene(form);
                ++scene;
                frame = kSettleFrames - 1;
            }
            return true;
        };
        runGameForm(form, run);
    }
}

} // namespace
