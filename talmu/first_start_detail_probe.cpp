// The first-start graphics test: frames per second of the game's scene in a few display modes
// preset the graphics options.
#include "talmu/application.h"

#include "platform/message_box.h"
#include "platform/ticks.h"
#include "platform/window.h"

#include <string>

// Picks the first graphics settings from the card's video memory or, when that gives no answer,
// from frames counted in real display modes. The memory figure is sorted into a class, and if the
// display offers one of that class's modes, a preset count replaces the measurement. Otherwise up
// to four timed runs fill the counts. Either way the counts are then graded, and the grade is
// turned into a display mode, with a window as the last resort.
int videoMemoryClass(int m) {
    auto in = [m](int lo, int hi) { return m >= lo && m <= hi; };
    bool big = in(253, 262) || in(508, 520) || in(1016, 1040);
    if (big) return 256;
    if (in(126, 131)) return 128;
    if (in(62, 66)) return 64;
    return 0;
}

// The first match wins, so j decides from 50 up, k only below that and i only when k is under 80.
// With j = 120 the second line applies and both of its inner tests against 130 fail, giving 3, 3
// and 1. The count l has no say here; it acts earlier by raising j.
TBenchResult classifyBenchmark(const TBenchCounts& c) {
    if (c.j >= 150) return {true, true, 4, c.j >= 180 ? 5 : 4, 2};
    if (c.j >= 100) return {true, true, 3, c.j >= 130 ? 4 : 3, c.j >= 130 ? 2 : 1};
    if (c.j >= 50) return {true, true, 2, 2, 1};
    if (c.k >= 160) return {true, false, 3, 4, 1};
    if (c.k >= 80) return {true, false, 2, 3, 1};
    if (c.i >= 90) return {false, false, 2, 4, 1};
    if (c.i >= 30) return {false, false, 1, 2, 1};
    return {false, false, 1, 1, 1};
}

void TTLMApplication::MeasureBenchRun(int parameter, int& counter) {
    std::uint32_t begin = plat::ticks();
    // The unsigned difference stays right when the tick counter wraps. Frames are added to
    // counter, so it must come in as 0.
    while (plat::ticks() - begin <= 1000 && !closing()) {
        CallGameHook(hkBenchFrame, parameter);
        plat::swapBuffers();
        ++counter;
    }
}

void TTLMApplication::SettleBenchMode(int width, int height) {
    ResizeViewport(width, height);
    LoadBenchLoadingScreen();
    std::uint32_t begin = plat::ticks();
    CallGameHook(hkBenchBegin, hkBenchBegin);
    while (plat::ticks() - begin <= 200 && !closing()) {
        ProcessMessages();
        plat::waitMessage(10);
    }
}

void TTLMApplication::RunFirstStartTest() {
    TBenchCounts n;
    CallGameHook(hkBenchBegin, hkBenchBegin);
    plat::openWindow(title, Width(), Height());
    SetupGL(Width(), Height());
    if (!glfailed) LoadBenchLoadingScreen();
    // Read before DoneOGL, while the window's GL setup still stands.
    std::uint64_t memory = glfailed ? 0 : plat::videoMemoryBytes();
    DoneOGL();
    CallGameHook(hkBenchBegin, hkBenchBegin);

    if (!glfailed) {
        vidmem = static_cast<std::int32_t>(memory / 1000000u);
        struct Candidate {
            int cls;
            TDisplayMode modes[5];
            int count;
            int j;
        };
        const Candidate candidates[] = {
            {256, {{1280, 1024, 32}, {1024, 768, 32}, {800, 600, 32}, {800, 600, 16}, {640, 480, 16}}, 5, 200},
            {128, {{1024, 768, 32}, {800, 600, 32}, {800, 600, 16}, {640, 480, 16}}, 4, 120},
            {64, {{800, 600, 32}, {800, 600, 16}, {640, 480, 16}}, 3, 60},
        };
        bool measured = false;
        int memoryClass = videoMemoryClass(vidmem);
        for (const auto& cand : candidates) {
            if (memoryClass < cand.cls) continue;
            for (int m = 0; m < cand.count && !measured; ++m)
                if (fullscr->IndexOf(cand.modes[m].width, cand.modes[m].height, cand.modes[m].bits) != 0) {
                    n.j = cand.j;
                    measured = true;
                }
            // Only the card's own class is tried: a 256 card offering none of its five modes goes
            // on to the measurement, not to the 128 list.
            break;
        }
        if (!measured) {
            if (int mode = fullscr->IndexOf(640, 480, 16)) {
                fulls(mode, false);
                SettleBenchMode(640, 480);
                MeasureBenchRun(1, n.i);
                norms();
            }
            if (int mode = fullscr->IndexOf(800, 600, 32)) {
                fulls(mode, false);
                SettleBenchMode(800, 600);
                MeasureBenchRun(2, n.j);
                MeasureBenchRun(1, n.k);
                if (n.j > 1) MeasureBenchRun(3, n.l);
            }
        }
        // From 40 frames in run 3 on, j counts as 200 and gets the top grade.
        if (n.l >= 40) n.j = 200;
        // Makes up for a 640x480 run that was not possible or counted at most one frame: i = 0, j
        // = 20, k = 45 and l = 10 give i = 75, which the i >= 30 line then grades.
        if (n.i <= 1 && n.j > 1 && n.k > 1) n.i = n.j + n.k + n.l;
    }

    CallGameHook(hkBenchEnd, hkBenchEnd);
    ForgetBenchLoadingScreen();
    if (glfailed) return;
    norms();
    DoneOGL();
    // A test cut short by the close measured nothing: the next start tests again.
    if (closing()) return;
    if (paramChar(1) == '9') {
        std::string counts = "640x480x16:" + std::to_string(n.i) + "\n\r800x600x32(shadow):" + std::to_string(n.j) +
                             "\n\r800x600x32:" + std::to_string(n.k) +
                             "\n\r800x600x32(shadowHIGH):" + std::to_string(n.l) +
                             "\n\rVideoMemory:" + std::to_string(memory) + "(" + std::to_string(vidmem) + ")";
        plat::messageBox(counts, exename);
    }

    TBenchResult r = classifyBenchmark(n);
    bench32 = r.bits32;
    benchfx = r.effects;
    benchres = r.sizeclass;
    bench3d = r.detail3d;
    benchfxdetail = r.fxdetail;
    benchtex = 2;

    int mode = BenchDisplayMode(r);
    if (mode != 0) {
        SetGraphicsFullscreen(mode);
        SetGraphicsDetail(r.effects, benchtex, r.detail3d, r.fxdetail);
    } else {
        SetGraphicsWindowed(appoptions.resindex);
    }
    TLMOptionFromDialog(true);
}

int TTLMApplication::BenchDisplayMode(const TBenchResult& r) const {
    int w = 640, h = 480;
    switch (r.sizeclass) {
    case 4:
        w = plat::screenSize().x;
        h = plat::screenSize().y;
        break;
    case 3:
        w = 1024;
        h = 768;
        break;
    case 2:
        w = 800;
        h = 600;
        break;
    default:
        break;
    }
    int bits = r.bits32 ? 32 : 16;
    int index = fullscr->IndexOf(w, h, bits);
    // Size gives way before colour depth. From 1024x768 in 32 bits the search goes to 800x600 in
    // 32, 800x600 in 16 and last 640x480 in 16; a result of 0 means none was found, and the caller
    // falls back to a window.
    if (index == 0 && w > 1024) {
        w = 1024;
        h = 768;
        index = fullscr->IndexOf(w, h, bits);
    }
    if (index == 0 && w > 800) {
        w = 800;
        h = 600;
        index = fullscr->IndexOf(w, h, bits);
    }
    if (index == 0 && bits == 32) index = fullscr->IndexOf(w, h, 16);
    if (index == 0) index = fullscr->IndexOf(640, 480, 16);
    return index;
}
