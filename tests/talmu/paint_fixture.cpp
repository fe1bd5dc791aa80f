/*
 * Reads painted pixels back from the GL back buffer so that tests can check what the form really
 * drew. The point probes turn design units into GL coordinates, project() turns those into window
 * pixels with the current projection and viewport, and readPixel() fetches the colour, so the
 * form's window must be open first. Dialog scenes add a manual clock, and overlappingElements()
 * builds on it: it paints elements one at a time, records which pixels each one changes, and
 * compares the records in pairs.
 */
#include "paint_fixture.h"

#include "platform/files.h"
#include "platform/image_bmp.h"
#include "platform/ticks.h"

#include <GL/glu.h>
#include <algorithm>
#include <cstdlib>

void PaintTest::SetUp() {
    freshProgram();
    form = std::make_unique<RecordingForm>();
    form->appoptions.debugflags[dsFastMode] = 1; // no swap: the probes read the back buffer
    form->framecount = 1;
    // The window opens at the size the display options choose (800 x 600), so the drawable
    // and the viewport agree: an offscreen surface keeps the size it was opened with.
    form->InitWindow(800, 600);
    ASSERT_FALSE(form->glfailed);
    for (int i = 1; i <= 8; ++i) form->appoptions.colours[i] = {{1, 1, 1, 1}};
}

void PaintTest::TearDown() { form.reset(); }

void PaintTest::clear() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Without the depth test, what is painted later covers what came before, whatever its z.
    glDisable(GL_DEPTH_TEST);
}

namespace {

// The modelview is a fixed identity, so a matrix left behind by a painter doesn't shift the
// probes. Results are window coordinates with y counted from the bottom, as glReadPixels expects.
std::array<double, 2> project(double x, double y, double z = -1.5) {
    GLdouble mv[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, proj[16];
    GLint vp[4];
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, vp);
    GLdouble wx, wy, wz;
    gluProject(x, y, z, mv, proj, vp, &wx, &wy, &wz);
    return {wx, wy};
}

TPixel readPixel(int x, int y) {
    unsigned char p[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

} // namespace

TPixel PaintTest::atGL(float glx, float gly) {
    auto w = project(glx, gly);
    return readPixel(static_cast<int>(w[0]), static_cast<int>(w[1]));
}

// Design y grows downwards and GL y upwards, hence the minus. Design (0, 0) is GL (-0.635, 0.476),
// and x = 404.5 lands at about 0.
TPixel PaintTest::at(float x, float y) { return atGL(-0.635f + x / 637, 0.476f - y / 637); }

// This plane lies deeper, so its divisor is smaller: 637 / 502 and 1.9 / 1.5 are both about 1.27,
// which keeps a design unit nearly the same size on screen as in at().
TPixel PaintTest::atBackground(float x, float y) {
    auto w = project(-0.803 + x / 502, 0.605 - y / 502, -1.9);
    return readPixel(static_cast<int>(w[0]), static_cast<int>(w[1]));
}

TPixel PaintTest::brightestNear(float x, float y, int r) {
    auto w = project(-0.635 + x / 637, 0.476 - y / 637);
    TPixel best{};
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            TPixel p = readPixel(static_cast<int>(w[0]) + dx, static_cast<int>(w[1]) + dy);
            // Strictly greater, so the first pixel found wins a tie and an all-black neighbourhood
            // gives black.
            if (p[0] + p[1] + p[2] > best[0] + best[1] + best[2]) best = p;
        }
    return best;
}

// The row counts from the bottom of the window, so it can go straight into litColumns().
int PaintTest::rowOf(float y) { return static_cast<int>(project(0, 0.476 - y / 637)[1]); }
int PaintTest::columnOf(float x) { return columnOfGL(-0.635f + x / 637); }
int PaintTest::columnOfGL(float glx) { return static_cast<int>(project(glx, 0)[0]); }

std::vector<int> PaintTest::litColumns(int row) {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    std::vector<unsigned char> line(4 * static_cast<std::size_t>(vp[2]));
    glReadBuffer(GL_BACK);
    glReadPixels(0, row, vp[2], 1, GL_RGBA, GL_UNSIGNED_BYTE, line.data());
    std::vector<int> lit;
    for (int x = 0; x < vp[2]; ++x)
        if (line[4 * x] > 150) lit.push_back(x);
    return lit;
}

std::array<int, 2> PaintTest::litSpan() {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    std::vector<unsigned char> pixels(4 * static_cast<std::size_t>(vp[2]) * static_cast<std::size_t>(vp[3]));
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, vp[2], vp[3], GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::array<int, 2> span{-1, -1};
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        if (pixels[i] <= 100) continue;
        // i / 4 is the pixel's index and the remainder its column: in a window 800 wide, byte 6404
        // is pixel 1601, column 1.
        const int x = static_cast<int>(i / 4 % static_cast<std::size_t>(vp[2]));
        if (span[0] < 0 || x < span[0]) span[0] = x;
        span[1] = std::max(span[1], x);
    }
    return span;
}

void PaintTest::writeShot(const std::string& name) {
    const char* folder = std::getenv("KESTROVA_SHOTS");
    if (!folder) return;
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    const int w = form->fwidth > 0 ? form->fwidth : vp[2], h = form->fheight > 0 ? form->fheight : vp[3];
    plat::Picture picture(w, h, 3, plat::RowOrder::BottomUp);
    // RGB rows are 3 * w bytes, and GL's default alignment of 4 would pad them whenever that isn't
    // a multiple of 4: 801 pixels would take 2404 bytes instead of 2403.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, picture.bytes.data());
    EXPECT_TRUE(plat::writeFileSafely(std::string(folder) + "/" + name + ".bmp", plat::encodeBmp(picture)));
}

void DialogScene::SetUp() {
    PaintTest::SetUp();
    plat::useManualClock(50000);
    // Must follow the base SetUp, which creates the form. Dialog records count from 1.
    for (int i = 1; i <= form->diags.count; ++i) form->DialogRecord(i).visible = 0;
    form->isWindow = false;
}

void DialogScene::TearDown() {
    plat::useRealClock();
    PaintTest::TearDown();
}

void DialogScene::paintDialogs() {
    form->DialogBlendCheck();
    form->PaintDialogs();
}

void DialogScene::showFully() {
    clear();
    paintDialogs();
    // The pass before this step lets fades begin at the old time; the pass after it shows them 400
    // ticks on. The second clear() removes the first pass, which would otherwise show through.
    plat::advanceManualClock(400);
    clear();
    paintDialogs();
}

namespace {

// The pixels that one element adds to its dialog's empty background, with their bounding box.
struct Footprint {
    int element = 0;
    std::vector<std::uint8_t> on; // one byte a pixel, rows bottom-up as read
    // The box starts inside out, so the first pixel sets all four sides; right stays -1 if there
    // was none.
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
    bool empty() const { return right < 0; }
};

std::vector<std::uint8_t> readFrame(int w, int h) {
    std::vector<std::uint8_t> rgb(3 * static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// The pixels of two footprints closer than two pixels: touching counts as overlapping.
int touchingPixels(const Footprint& a, const Footprint& b, int w, int h) {
    // Only a's pixels within two of b's box can count, so the scan covers just that intersection.
    const int x0 = std::max(a.left, b.left - 2), x1 = std::min(a.right, b.right + 2);
    const int y0 = std::max(a.bottom, b.bottom - 2), y1 = std::min(a.top, b.top + 2);
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (!a.on[static_cast<std::size_t>(y) * w + x]) continue;
            bool near = false;
            for (int dy = -2; dy <= 2 && !near; ++dy)
                for (int dx = -2; dx <= 2 && !near; ++dx) {
                    const int bx = x + dx, by = y + dy;
                    // Neighbours may fall outside the window, so the bounds are tested before b.on
                    // is indexed. With a pixel of a at x = 10, one of b at 12 in the same row
                    // counts and one at 13 doesn't.
                    near = bx >= 0 && by >= 0 && bx < w && by < h && b.on[static_cast<std::size_t>(by) * w + bx];
                }
            n += near;
        }
    return n;
}

} // namespace

std::vector<std::string> DialogScene::overlappingElements(int d, const std::vector<std::pair<int, int>>& meant) {
    for (int i = 1; i <= form->diags.count; ++i) form->DialogRecord(i).visible = i == d;
    form->ShowDialog(d);
    TTLMDialog& dialog = form->DialogRecord(d);
    // One extra entry, because elements are numbered from 1. The copy is needed since paintOnly()
    // overwrites the visible flags.
    std::vector<std::uint8_t> shown(static_cast<std::size_t>(dialog.count) + 1);
    for (int e = 1; e <= dialog.count; ++e) shown[e] = dialog.elements[e].visible;
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    const int w = vp[2], h = vp[3];
    auto paintOnly = [&](int only) {
        for (int e = 1; e <= dialog.count; ++e) dialog.elements[e].visible = e == only ? shown[e] : 0;
        showFully();
        return readFrame(w, h);
    };
    // No element has number 0, so this hides them all and leaves the bare dialog to compare
    // against.
    const std::vector<std::uint8_t> background = paintOnly(0);
    std::vector<Footprint> prints;
    for (int e = 1; e <= dialog.count; ++e) {
        if (!shown[e]) continue;
        const std::vector<std::uint8_t> frame = paintOnly(e);
        Footprint f;
        f.element = e;
        f.on.assign(static_cast<std::size_t>(w) * h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * w + x;
                int diff = 0;
                for (int c = 0; c < 3; ++c) diff += std::abs(frame[3 * i + c] - background[3 * i + c]);
                // Differences are summed over the three channels: 10 + 10 + 10 is still ignored,
                // 11 + 10 + 10 counts as painted.
                if (diff <= 30) continue;
                f.on[i] = 1;
                f.left = std::min(f.left, x), f.right = std::max(f.right, x);
                f.bottom = std::min(f.bottom, y), f.top = std::max(f.top, y);
            }
        if (!f.empty()) prints.push_back(std::move(f));
    }
    // Puts back the elements' own visibility; dialog d stays the only one shown.
    for (int e = 1; e <= dialog.count; ++e) dialog.elements[e].visible = shown[e];

    auto related = [&](int a, int b) {
        const bool listed = std::find(meant.begin(), meant.end(), std::pair(a, b)) != meant.end() ||
                            std::find(meant.begin(), meant.end(), std::pair(b, a)) != meant.end();
        return listed || dialog.elements[a].parent == b || dialog.elements[b].parent == a;
    };
    auto name = [&](int e) { return "'" + form->GetCaption(d, e) + "' (" + std::to_string(e) + ")"; };
    std::vector<std::string> overlaps;
    for (std::size_t i = 0; i < prints.size(); ++i)
        for (std::size_t j = i + 1; j < prints.size(); ++j) {
            const Footprint &a = prints[i], &b = prints[j];
            if (related(a.element, b.element)) continue;
            // Cheap rejection by bounding box, with the same reach of two pixels as
            // touchingPixels(): a.right = 10 and b.left = 13 are skipped, 10 and 12 go on to the
            // pixel count.
            if (a.right + 2 < b.left || b.right + 2 < a.left || a.top + 2 < b.bottom || b.top + 2 < a.bottom) continue;
            if (int n = touchingPixels(a, b, w, h))
                overlaps.push_back(name(a.element) + " and " + name(b.element) + ": " + std::to_string(n) + " pixels");
        }
    return overlaps;
}
