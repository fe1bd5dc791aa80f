// The steps of a whole-program run's script: clicks on elements once they show the hover, lines
// of lists, waits, typed keys and answered boxes, each either posted as input messages or, with
// KESTROVA_E2E_POINTER=x11 under an X server, through the real pointer (xdotool and the X test
// extension). A script runs its steps in order, one per frame until each says it is done. The
// game's own steps: a single game started by mouse, and whether the human decides.
#pragma once

#include "program_run.h"

#include "app/game_dialogs.h"
#include "app/menu_dialogs.h"
#include "engine/game_object.h"
#include "engine/texts/dialog_ids.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace e2e {

inline bool realPointer() {
    const char* mode = std::getenv("KESTROVA_E2E_POINTER");
    return mode && std::string(mode) == "x11";
}

// Runs an xdotool command line; a failed one ends the run.
inline void xdotool(const std::string& arguments) {
    if (std::system(("xdotool " + arguments).c_str()) != 0) _exit(5);
}

// A press or release at the cursor's place: posted, or through the X server's pointer.
inline void press(bool down) {
    if (!realPointer()) return plat::postMessage(plat::mouseButtonAtPointer(down));
    xdotool(down ? "mousedown 1" : "mouseup 1");
}

// The cursor over a point of a dialog: injected, or the real pointer moved there.
inline void pointAt(Tglapp& form, int d, double x, double y) {
    cursorAt(form, d, x, y);
    if (!realPointer()) return;
    const TTLMDialog& g = form.DialogRecord(d);
    const int sx = form.Left() + static_cast<int>((g.x + x) / 807 * form.fwidth);
    const int sy = form.Top() + static_cast<int>((g.y + y) / 607 * form.fheight);
    xdotool("mousemove " + std::to_string(sx) + " " + std::to_string(sy));
}

// A click on an element once it shows the hover, as TClick, through either way of pointing.
struct TPointerClick {
    int phase = 0;
    bool operator()(Tglapp& form, int d, int e) {
        const TTLMElement& el = form.ElementRecord(d, e);
        if (phase == 0 || (phase == 1 && el.mousestate != 1)) {
            pointAt(form, d, el.x + el.width / 2.0, el.y + el.height / 2.0);
            phase = 1;
            return false;
        }
        if (phase == 1) {
            press(true);
            phase = 2;
            return false;
        }
        press(false);
        phase = 0;
        return true;
    }
    // A line of a list: the cursor on the line, two frames later the press and the release.
    bool line(Tglapp& form, int d, int e, int n) {
        const TTLMElement& el = form.ElementRecord(d, e);
        if (phase == 0) pointAt(form, d, el.x + el.width / 2.0, el.y + 5 + (n - 1 - el.TopIndex + 0.5) * el.lineheight);
        if (++phase < 3) return false;
        press(phase == 3);
        if (phase < 4) return false;
        phase = 0;
        return true;
    }
};

inline TPointerClick pointer;

// One step of a start: it runs once per frame until it says it is done. A step that answers a
// message box says so; any other box is closed with its OK before the steps go on.
struct TStep {
    template <class F>
    TStep(F f, bool box = false) : run(std::move(f)), answersBox(box) {}
    std::function<bool(Tglapp&, int progress)> run;
    bool answersBox;
};

class Script {
public:
    // A step that is not done after stepFrames frames (4000: 200 s of the game's clock) ends the run.
    explicit Script(std::vector<TStep> steps, int stepFrames = 4000)
        : steps_(std::move(steps)), stepFrames_(stepFrames) {}
    // What the line of a stuck step tells besides the dialog, for the reader of a failed run.
    std::function<std::string(Tglapp&)> describe;
    void operator()(Tglapp& form, int progress) {
        if (at_ >= steps_.size()) return;
        // A box no step waits for is reported and closed with its OK.
        if (isOpen(form, form.diMsgBox) && !steps_[at_].answersBox) {
            if (pointer.phase == 0) say(progress, "box " + form.GetCaption(form.diMsgBox, form.tMsgBox));
            pointer(form, form.diMsgBox, form.bMsgBox);
            return;
        }
        if (steps_[at_].run(form, progress)) {
            ++at_;
            frames_ = 0;
        } else if (++frames_ > stepFrames_) {
            say(progress, "stuck at step " + std::to_string(at_) + " in dialog " + std::to_string(form.active) + " " +
                              form.DialogRecord(form.active).caption.str() + ", pointer phase " +
                              std::to_string(pointer.phase) + (describe ? ", " + describe(form) : ""));
            _exit(6);
        }
    }

private:
    std::vector<TStep> steps_;
    int stepFrames_;
    std::size_t at_ = 0;
    int frames_ = 0;
};

inline TStep click(const std::int32_t& d, const std::int32_t& e) {
    return [&d, &e](Tglapp& form, int) { return isOpen(form, d) && pointer(form, d, e); };
}
inline TStep clickLine(const std::int32_t& d, const std::int32_t& e, int n) {
    return [&d, &e, n](Tglapp& form, int) { return isOpen(form, d) && pointer.line(form, d, e, n); };
}
inline TStep waitFor(std::function<bool(Tglapp&)> ready, std::function<std::string(Tglapp&)> report) {
    return [ready, report](Tglapp& form, int progress) {
        if (!ready(form)) return false;
        say(progress, report(form));
        return true;
    };
}
inline TStep typeKeys(std::string keys) {
    return [keys](Tglapp&, int) {
        for (const char c : keys) type(static_cast<unsigned char>(c));
        return true;
    };
}
// The virtual key of a character typed on the German keyboard: letters and digits are their
// upper-case ASCII, the blank 32, the full stop 190.
inline int keyOf(char c) {
    if (c == '.') return 190;
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : static_cast<unsigned char>(c);
}

// Text typed into the focused field: key messages posted, or through the real keyboard of the X
// test extension (letters, digits, blanks and full stops).
inline TStep typeText(std::string text) {
    return [text](Tglapp&, int) {
        if (realPointer()) {
            xdotool("type --delay 80 '" + text + "'");
            return true;
        }
        for (const char c : text) type(keyOf(c));
        return true;
    };
}
// Keys pressed one after another: posted, or through the real keyboard by their X names (the
// editing keys the scripts use).
inline void pressKeys(const std::vector<int>& keys) {
    if (!realPointer()) {
        for (const int k : keys) type(k);
        return;
    }
    static const std::map<int, std::string> names = {
        {8, "BackSpace"}, {9, "Tab"}, {13, "Return"}, {27, "Escape"}, {35, "End"}};
    std::string command = "key --delay 40";
    for (const int k : keys) {
        const auto name = names.find(k);
        if (name == names.end()) _exit(5);
        command += " " + name->second;
    }
    xdotool(command);
}
// Answers the open message box with its button (Yes, or OK).
inline TStep answerBox(bool yes) {
    return {[yes](Tglapp& form, int progress) {
                if (!isOpen(form, form.diMsgBox)) return false;
                if (pointer.phase == 0) say(progress, "box " + form.GetCaption(form.diMsgBox, form.tMsgBox));
                return pointer(form, form.diMsgBox, yes ? form.bMsgBoxYes : form.bMsgBox);
            },
            true};
}

inline bool humanDecides(Tglapp& form) { return isOpen(form, ingamedi) && gs.wartet == 2 && gs.akspi == 1; }

inline constexpr int kRulesStartButton = 3; // "Spiel starten" of the rules dialog

// "Spiel starten", "Einzelspiel" and the rules' "Spiel starten" by mouse.
inline std::vector<TStep> startSingleGame() {
    return {click(startmenuedi, i_sm_starten), click(spielstartendi, i_ss_einzelspiel),
            click(neuesspieldi[7], kRulesStartButton),
            waitFor([](Tglapp&) { return spielstatus == 1; }, [](Tglapp&) { return "game started"; })};
}

// Each progress line as it comes, so that a run that stops shows where.
inline void echoProgress(pid_t, FILE* progress) {
    char line[256];
    while (std::fgets(line, sizeof line, progress)) {
        said.emplace_back(line);
        std::fprintf(stderr, "  %s", line);
    }
}

} // namespace e2e
