// The steps of a whole-program run's script: clicks on elements pressed right after the move, lines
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
#include "platform/ticks.h"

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

// The screen pixel of a point of a dialog (design units relative to the dialog).
inline std::string screenPoint(Tglapp& form, int d, double x, double y) {
    const TTLMDialog& g = form.DialogRecord(d);
    return std::to_string(form.Left() + static_cast<int>((g.x + x) / 807 * form.fwidth)) + " " +
           std::to_string(form.Top() + static_cast<int>((g.y + y) / 607 * form.fheight));
}

// The cursor moved to a point of a dialog and the button pressed there at once, with no frame
// between, as a player's quick hand does: injected and posted, or the real pointer moved and
// pressed in one xdotool command.
inline void pressAt(Tglapp& form, int d, double x, double y) {
    cursorAt(form, d, x, y);
    if (realPointer()) return xdotool("mousemove " + screenPoint(form, d, x, y) + " mousedown 1");
    plat::postMessage(plat::mouseButtonAtPointer(true));
}

inline void release() {
    if (realPointer()) return xdotool("mouseup 1");
    plat::postMessage(plat::mouseButtonAtPointer(false));
}

// A click on an element through either way of pointing: once the element can be hit and the
// last click has had three frames to land, the move and the press in one frame, the release in
// the next. No frame sees the hover before the press.
struct TPointerClick {
    static constexpr std::uint32_t kSettleMs = 3 * kFrameMs;
    int phase = 0;
    std::uint32_t releasedAt = 0;
    bool operator()(Tglapp& form, int d, int e) {
        const TTLMElement& el = form.ElementRecord(d, e);
        return step([&] {
            if (!el.enabled || !el.visible) return false;
            pressAt(form, d, el.x + el.width / 2.0, el.y + el.height / 2.0);
            return true;
        });
    }
    // A line of a list: the press on the line, the release in the next frame.
    bool line(Tglapp& form, int d, int e, int n) {
        const TTLMElement& el = form.ElementRecord(d, e);
        return step([&] {
            pressAt(form, d, el.x + el.width / 2.0, el.y + 5 + (n - 1 - el.TopIndex + 0.5) * el.lineheight);
            return true;
        });
    }

private:
    template <class Press>
    bool step(Press press) {
        if (phase == 0) {
            if (plat::ticks() - releasedAt < kSettleMs || !press()) return false;
            phase = 1;
            return false;
        }
        release();
        releasedAt = plat::ticks();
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
