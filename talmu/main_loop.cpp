// One frame of the whole program, frame statistics, animation angles and the section profiler.
#include "talmu/application.h"

#include "platform/cp1252.h"
#include "platform/display.h"
#include "platform/rounding.h"
#include "platform/ticks.h"
#include "platform/window.h"

#include <GL/gl.h>
#include <cstdio>

// Runs one frame: updates the frame statistics, draws the solid and wireframe passes, shows the
// result, handles messages and polls the mouse. StatisticsStep works out the frame rate from
// framecount, and AdvanceAngles divides by it, so turning does not depend on how fast frames come.
// While the window is inactive, IdlePass handles a message instead of drawing and puts the
// statistics aside; WakeUp brings them back, so a pause does not count as slow frames. Message
// boxes run this loop nested, so state must be settled before one opens.
void TTLMApplication::Mainloop(int nested) {
    std::uint32_t now = plat::ticks();
    ++framecount;
    ++mainLoopPasses;
    ++info.frame;
    globaltick = false;

    if (now - histtick > 1000) {
        if (info.frame > 10000) info.frame = 0;
        // The weights add up to 1: a rate of 60 after 50, 40 and 30 gives 24 + 15 + 8 + 3 = 50.
        // The shift below starts at the oldest slot, so no value is overwritten before it has
        // moved on.
        info.fpsavg = 0.4f * info.fps + 0.3f * info.fpshist[1] + 0.2f * info.fpshist[2] + 0.1f * info.fpshist[3];
        info.fpshist[3] = info.fpshist[2];
        info.fpshist[2] = info.fpshist[1];
        info.fpshist[1] = info.fps;
        histtick = now;
    }
    if (now - stattick > 200) StatisticsStep(now);

    bool activeWindow = plat::windowActive();
    bool keepsRunning =
        appoptions.debug(dsFastMode) || appoptions.debug(dsAutoplayNoBox) || framecount % 50 == 0 || full;
    if (!activeWindow && !keepsRunning) {
        IdlePass();
        return;
    }
    if (activeWindow) WakeUp(now);

    BlendTimersStep();
    // Fast mode paints when framecount is a multiple of 200, which includes the 0 a statistics
    // step leaves. The game hook runs in the unpainted frames too.
    bool skipPaint = appoptions.debug(dsFastMode) && framecount % 200 != 0;
    for (int pass = 1; pass <= 2; ++pass) {
        bool drawn = pass == 1 ? !appoptions.debug(dsNoSolidPass) : appoptions.debug(dsWireframe);
        if (!drawn) continue;
        SetPassState(pass);
        if (!skipPaint) {
            if ((pass == 1 || appoptions.debug(dsNoSolidPass)) && plat::glContextReady()) ClearFrameBuffers();
            DialogBlendCheck();
        }
        // During a pass the flag says which pass is running, not whether wireframe is switched on;
        // the setting is put by here and restored for the test at the top of the loop.
        std::uint8_t wireframe = appoptions.debugflags[dsWireframe];
        appoptions.debugflags[dsWireframe] = pass == 2 ? 1 : 0;
        timestart0(6);
        guarded([&] { CallGameHook(hkFrame, nested ? 0 : hkFrame); });
        timestop(6);
        if (!skipPaint) {
            timestart0(7);
            if (pass == 1 && !kflag) guarded([&] { DialogPaint(); });
            timestop(7);
        }
        appoptions.debugflags[dsWireframe] = wireframe;
    }
    if (!kflag) ShowDisplay();
    kflag = false;

    ProcessMessages();
    SlowOpenGLCheck(plat::ticks());
    if (!skipPaint) {
        timestart0(9);
        PollMouse();
        timestop(9);
    }
}

void TTLMApplication::IdlePass() {
    plat::waitMessage();
    plat::Message m;
    if (plat::takeMessage(m)) guarded([&] { HandleMessage(m); });
    // The first idle pass alone saves the statistics; idlepasses then stays above 0 until WakeUp,
    // which takes it as the sign that there is something to restore.
    if (idlepasses == 0) {
        KeepFrameStatistics();
        if (!beta) info.freeze = 1;
        extrahold = 0;
    }
    if (idlepasses < 100) ++idlepasses;
}

void TTLMApplication::ClearFrameBuffers() { glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT); }

void TTLMApplication::KeepFrameStatistics() {
    info.savedring = info.ring;
    info.savedhist = info.fpshist;
    savedframes = framecount;
    // Ages are kept, not tick stamps: a step begun 120 ms ago is again 120 ms old on waking at
    // tick 50000, when stattick becomes 49880.
    savedstatage = plat::ticks() - stattick;
    savedhistage = plat::ticks() - histtick;
    info.savedfps = info.fps;
    info.savedringindex = info.ringindex;
}

void TTLMApplication::WakeUp(std::uint32_t now) {
    if (idlepasses > 0) {
        info.ring = info.savedring;
        stattick = now - savedstatage;
        histtick = now - savedhistage;
        framecount = savedframes;
        info.fps = info.savedfps;
        info.ringindex = info.savedringindex;
        info.fpshist = info.savedhist;
        wakentick = now;
    }
    if (now - wakentick < 200) {
        // The figure is held for 200 ms after re-activation.
        info.fps = info.savedfps;
        info.fpshist = info.savedhist;
        info.ringindex = info.savedringindex;
        info.ring = info.savedring;
    }
    idlepasses = 0;
    if (beta) return;
    // With extrahold at 0, the freeze ends in a window once more than 200 ms have passed since
    // waking, in full screen after more than 800.
    std::uint32_t awake = now - wakentick;
    if (awake > static_cast<std::uint32_t>(extrahold + 800))
        info.freeze = 0;
    else if (awake > static_cast<std::uint32_t>(extrahold + 200) && !fullscreen)
        info.freeze = 0;
}

void TTLMApplication::SetPassState(int pass) {
    if (!plat::glContextReady()) return;
    if (pass == 2) {
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_LIGHTING);
    } else {
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glDisable(GL_LINE_SMOOTH);
        glEnable(GL_TEXTURE_2D);
        if (appoptions.debug(dsNoLighting))
            glDisable(GL_LIGHTING);
        else
            glEnable(GL_LIGHTING);
    }
    glEnable(GL_COLOR_MATERIAL);
}

void TTLMApplication::StatisticsStep(std::uint32_t now) {
    info.request = 10;
    ++info.ringindex;
    if (info.ringindex > 5 || info.ringindex < 1) info.ringindex = 1;
    // Scales the count to 200 ms, as a step comes somewhat late: 12 frames in 240 ms are 1.2
    // windows and a steprate of 10. Five such slots add up to 50 frames a second.
    float windows = static_cast<float>(now - stattick) / 200.0f;
    steprate = static_cast<float>(framecount) / windows;
    float replaced = info.ring[info.ringindex];
    // An empty slot (the first steps) counts as a jump of the rate.
    stepratio = replaced > 0 ? steprate / replaced : 0;
    // A change of more than 30 % against the replaced slot fills the whole ring, so the sum
    // follows at once: 10 replaced by 6 gives 5 * 6 = 30.
    if (stepratio < 0.7f || stepratio > 1.3f)
        for (auto& slot : info.ring) slot = steprate;
    info.ring[info.ringindex] = steprate;
    float sum = 0;
    for (float slot : info.ring) sum += slot;
    // While block_fps holds a tick stamp, the shown rate stands still for 80 ms, then moves
    // halfway to the new sum at each step; after 500 ms the block ends.
    if (block_fps == 0) {
        info.fps = sum;
    } else if (now - block_fps > 80) {
        info.fps = 0.5f * sum + 0.5f * info.fps;
        if (now - block_fps > 500) block_fps = 0;
    }
    stattick = now;
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.2f", static_cast<double>(info.fps));
    ShowFpsLabels(figure);
    framecount = 0;
    globaltick = true;
}

void TTLMApplication::SlowOpenGLCheck(std::uint32_t now) {
    if (benchrun == 1) {
        benchrun = 2;
        benchstamp = now;
        benchframes = 0;
    } else if (benchrun == 2) {
        if (now - benchstamp < 2000) {
            ++benchframes;
            return;
        }
        // Set before the box opens: msgbox runs nested frames that come back here, and a state
        // still at 2 would open further boxes.
        benchrun = -1;
        SetFolderFieldCaption("second");
        if (benchframes <= 20)
            msgbox(plat::cp("HARDWARE-GRAFIKBESCHLEUNIGUNG FÜR OPENGL MÖGLICHERWEISE NICHT AKTIV.\r"
                            "INSTALLIEREN SIE DEN NEUESTEN GRAFIKKARTENTREIBER.\r\r"
                            "Das Spiel kann nur stark ruckelnd ausgeführt werden.\r"
                            "Hilfe zu dem Problem finden Sie im Startmenü unter \"Technische Probleme\"."),
                   "Achtung!", 0);
    }
}

void TTLMApplication::PollMouse() {
    plat::Point cursor = plat::globalMousePosition();
    const int x = HitTestX(cursor.x - Left());
    const int y = cursor.y - Top();
    bool same = x == lastMouseX && y == lastMouseY;
    Coords(x, y, same);
    lastMouseX = x;
    lastMouseY = y;
}

int TTLMApplication::HitTestX(int clientX) const {
    // The factor is 16/15, from 5:4 to 4:3: a clientX of 600 gives 480 * 4 / 3 = 640.
    return appoptions.is54 ? plat::roundHalfEven(clientX / 1.25 * 4 / 3) : clientX;
}

void TTLMApplication::AdvanceAngles() {
    if (info.fps <= 0) return; // no rate yet in the first frames
    bool debugMode = appoptions.debugCounter() != 0;
    if (debugMode && info.freeze) return;
    for (int i = 1; i <= 11; ++i) {
        // Angles 4 to 11 share turnspeed[2]. Speeds are per second: 90 at 60 frames a second makes
        // a step of 1.5 for each call.
        float speed = static_cast<float>(appoptions.turnspeed[i <= 3 ? i : 2]);
        float step = speed / info.fps;
        if (debugMode) step /= 2;
        float& angle = globalmoves[i];
        angle += step;
        if (angle > 180 || angle < -180) angle = -180;
    }
}

bool TTLMApplication::SetTes(const std::string& text) {
    info.tes = text;
    return true;
}

void TTLMApplication::timeini(int n) {
    profiler.start = plat::ticks();
    profiler.count = n;
    for (int i = 1; i <= n && i <= 20; ++i) profiler.accumulated[i] = 0;
}

void TTLMApplication::timestart0(int i) {
    if (i == 0)
        profiler.start = plat::ticks();
    else
        profiler.sectionstart[i] = plat::ticks();
}

void TTLMApplication::timestart(int i, const std::string& name) {
    timestart0(i);
    profiler.names[i] = name;
}

void TTLMApplication::timestop(int i) {
    std::uint32_t begin = i == 0 ? profiler.start : profiler.sectionstart[i];
    // The unsigned difference stays right when the tick counter wraps. Times add up over repeated
    // runs, as with section 6, which runs in both passes.
    auto elapsed = static_cast<std::int32_t>(plat::ticks() - begin);
    if (elapsed > 0) profiler.accumulated[i] += elapsed;
}

void TTLMApplication::timeshow() {
    auto total = static_cast<std::int32_t>(plat::ticks() - profiler.start);
    std::string text = "Zeit gesamt: " + std::to_string(total) + " ms";
    for (int n = 1; n <= profiler.count && n <= 20; ++n) {
        // 500 ms of a total of 2000 give 25 %. Sections may overlap or leave gaps, so the shares
        // need not add up to 100.
        int percent = total > 0 ? plat::roundHalfEven(100.0 * profiler.accumulated[n] / total) : 0;
        text += "\n\rNr. " + std::to_string(n) + " " + profiler.names[n] + ": " + std::to_string(percent) + " %";
    }
    msgbox(text, "Spielergebnis", 0, "!Weiter");
}
