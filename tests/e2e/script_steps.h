// The steps of a whole-program run's script: clicks on elements (once they show the hover, or
// pressed right after the move), lines of lists, waits, typed keys and answered boxes, each
// either posted as input messages or, with KESTROVA_E2E_POINTER=x11 under an X server, through
// the real pointer (xdotool and the X test extension). A script runs its steps in order, one per frame until each says
// it is done. The game's own steps: a single game started by mouse, and whether the human decides.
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
#include <utility>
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

// The screen pixel of a point of a dialog (design units relative to the dialog).
inline std::pair<int, int> screenPoint(Tglapp& form, int d, double x, double y) {
    const TTLMDialog& g = form.DialogRecord(d);
    return {form.Left() + static_cast<int>((g.x + x) / 807 * form.fwidth),
            form.Top() + static_cast<int>((g.y + y) / 607 * form.fheight)};
}

// The cursor over a point of a dialog: injected, or the real pointer moved there.
inline void pointAt(Tglapp& form, int d, double x, double y) {
    cursorAt(form, d, x, y);
    if (!realPointer()) return;
    const auto [sx, sy] = screenPoint(form, d, x, y);
    xdotool("mousemove " + std::to_string(sx) + " " + std::to_string(sy));
}

// The cursor moved to a point of a dialog and the button pressed there at once, no frame
// between: injected and posted in one frame, or the real pointer moved and pressed in one
// xdotool command.
inline void pressAt(Tglapp& form, int d, double x, double y) {
    cursorAt(form, d, x, y);
    if (!realPointer()) return plat::postMessage(plat::mouseButtonAtPointer(true));
    const auto [sx, sy] = screenPoint(form, d, x, y);
    xdotool("mousemove " + std::to_string(sx) + " " + std::to_string(sy) + " mousedown 1");
}

// A click on an element through either way of pointing. By default the pointer rests on the
// element until it shows the hover and presses in a later frame, as TClick. With
// `pressOnArrival` it moves and presses at once, as a quick hand does, so no frame sees the
// hover before the press: once the element can be hit and has stood still on the screen for
// two frames (menus slide in). The release follows once the press has reached the element;
// a press that did not reach it within a few frames is released and made again.
struct TPointerClick {
    static constexpr int kStillFrames = 2, kPressFrames = 10;
    int phase = 0;
    bool pressOnArrival = false;
    int presses = 0, pressesOffTheHover = 0; // quick presses made, and those on an element not hovered
    bool operator()(Tglapp& form, int d, int e) {
        const TTLMElement& el = form.ElementRecord(d, e);
        const double x = el.x + el.width / 2.0, y = el.y + el.height / 2.0;
        if (pressOnArrival) return quickClick(form, d, e, x, y);
        if (phase == 0 || (phase == 1 && el.mousestate != 1)) {
            pointAt(form, d, x, y);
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
        const double x = el.x + el.width / 2.0, y = el.y + 5 + (n - 1 - el.TopIndex + 0.5) * el.lineheight;
        if (pressOnArrival) return quickClick(form, d, e, x, y);
        if (phase == 0) pointAt(form, d, x, y);
        if (++phase < 3) return false;
        press(phase == 3);
        if (phase < 4) return false;
        phase = 0;
        return true;
    }

private:
    std::pair<int, int> seenAt{-1, -1};
    int stillFrames = 0, pressFrames = 0;
    bool quickClick(Tglapp& form, int d, int e, double x, double y) {
        const TTLMElement& el = form.ElementRecord(d, e);
        if (phase == 0) {
            const std::pair<int, int> at = screenPoint(form, d, x, y);
            stillFrames = at == seenAt ? stillFrames + 1 : 0;
            seenAt = at;
            if (stillFrames < kStillFrames || !el.visible || !el.enabled) return false;
            ++presses;
            if (el.mousestate == 0) ++pressesOffTheHover;
            pressAt(form, d, x, y);
            phase = 1;
            pressFrames = 0;
            return false;
        }
        const bool reached = el.mousestate == 2;
        if (!reached && ++pressFrames < kPressFrames) return false;
        press(false);
        phase = 0;
        stillFrames = 0;
        return reached;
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
    // A step that is not done, and saw no box open, for stepFrames frames (4000: 200 s of the
    // game's clock) ends the run. A box is progress: a step that plays a whole game sees one per
    // hand, and the frames of a hand vary with the speed of the machine (120 to 350 at the
    // fastest speeds), so a whole game may pass any fixed count.
    explicit Script(std::vector<TStep> steps, int stepFrames = 4000)
        : steps_(std::move(steps)), stepFrames_(stepFrames) {}
    // What the line of a stuck step tells besides the dialog, for the reader of a failed run.
    std::function<std::string(Tglapp&)> describe;
    void operator()(Tglapp& form, int progress) {
        if (at_ >= steps_.size()) return;
        // Each box is reported once, when it opens: its click may take several frames before the
        // press (a quick click waits for its button to stand still).
        const bool box = isOpen(form, form.diMsgBox);
        if (box && form.BoxesShown() != boxReported_) {
            say(progress, "box " + form.GetCaption(form.diMsgBox, form.tMsgBox));
            boxReported_ = form.BoxesShown();
            frames_ = 0;
        }
        // A box no step waits for is closed with its OK.
        if (box && !steps_[at_].answersBox) {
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
    std::int32_t boxReported_ = 0; // the serial of the last box reported
};

inline constexpr int kVkBackspace = 8, kVkEnd = 35;

inline void append(std::vector<TStep>& to, std::vector<TStep> steps) {
    to.insert(to.end(), steps.begin(), steps.end());
}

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
    return {[yes](Tglapp& form, int) {
                return isOpen(form, form.diMsgBox) &&
                       pointer(form, form.diMsgBox, yes ? form.bMsgBoxYes : form.bMsgBox);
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
