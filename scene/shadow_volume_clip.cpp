#include "scene/shadow_volume_clip.h"

#include "scene/frame_passes.h"
#include "scene/shadow_volume_batch.h"
#include "scene/table_models.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The plane lies just below the lowest cloth (the curved table's strips dip 0.025 below z = 0).
constexpr double kPlaneZ = -0.03;
// Depth values at or behind the plane's less this count as behind it (24-bit depth, rounding).
constexpr float kDepthSlack = 1e-4f;
// The pixels behind the plane are gathered in bands of this height; a band's span of such
// pixels becomes a rectangle, merged with the band below when both span alike.
constexpr int kBand = 16;
constexpr int kMaxRects = 8;

struct TVolumeBox {
    int model = -1, detail = -1;
    std::array<double, 16> modelview{}, projection{};
    std::array<GLint, 4> viewport{};
    bool whole = true; // the camera sits below the plane: nothing may be clipped
    int count = 0;     // rectangles (window coordinates) holding every such pixel
    std::array<std::array<GLint, 4>, kMaxRects> rects{};
};
TVolumeBox box;
std::vector<float> depths; // kept between measurements: no allocation in a steady frame

// The plane in eye coordinates: n . X = d, n the table frame's up axis.
struct TEyePlane {
    double n[3], d;
};
TEyePlane eyePlane(const std::array<double, 16>& m) {
    TEyePlane p{{m[8], m[9], m[10]}, 0};
    p.d = kPlaneZ * (m[8] * m[8] + m[9] * m[9] + m[10] * m[10]) + p.n[0] * m[12] + p.n[1] * m[13] + p.n[2] * m[14];
    return p;
}

void measure() {
    const TEyePlane plane = eyePlane(box.modelview);
    box.whole = plane.d >= 0; // the eye (the origin) is not above the plane
    box.count = 0;
    if (box.whole) return;
    const GLint vx = box.viewport[0], vy = box.viewport[1], vw = box.viewport[2], vh = box.viewport[3];
    if (vw <= 0 || vh <= 0) return;
    depths.resize(static_cast<std::size_t>(vw) * static_cast<std::size_t>(vh));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(vx, vy, vw, vh, GL_DEPTH_COMPONENT, GL_FLOAT, depths.data());
    const auto& P = box.projection;
    int bandX0 = vw, bandX1 = -1;
    auto closeBand = [&](int y) { // y: the band's first row
        if (bandX1 < 0) return;
        const int top = std::min(y + kBand, vh);
        auto& last = box.rects[static_cast<std::size_t>(std::max(box.count - 1, 0))];
        if (box.count > 0 && last[0] == vx + bandX0 && last[2] == bandX1 - bandX0 + 1 && last[1] + last[3] == vy + y) {
            last[3] = vy + top - last[1];
        } else if (box.count < kMaxRects) {
            box.rects[static_cast<std::size_t>(box.count++)] = {vx + bandX0, vy + y, bandX1 - bandX0 + 1, top - y};
        } else { // too many: the last rectangle takes in the rest
            const GLint x0 = std::min(last[0], vx + bandX0), x1 = std::max(last[0] + last[2], vx + bandX1 + 1);
            last = {x0, last[1], x1 - x0, vy + top - last[1]};
        }
        bandX0 = vw, bandX1 = -1;
    };
    for (int y = 0; y < vh; ++y) {
        if (y % kBand == 0) closeBand(y - kBand);
        // The eye ray through the pixel's centre is s (ex, ey, -1), s > 0; it meets the plane
        // at 1/s = (n . ray) / d, and the window depth there is affine in 1/s.
        const double ey = ((2.0 * (y + 0.5) / vh - 1) + P[9]) / P[5];
        for (int x = 0; x < vw; ++x) {
            const double ex = ((2.0 * (x + 0.5) / vw - 1) + P[8]) / P[0];
            const double inv = (plane.n[0] * ex + plane.n[1] * ey - plane.n[2]) / plane.d;
            if (inv <= 0) continue; // the ray never reaches below the plane
            const double planeDepth = (-P[10] + P[14] * inv + 1) / 2;
            if (depths[static_cast<std::size_t>(y) * vw + x] < planeDepth - kDepthSlack) continue;
            bandX0 = std::min(bandX0, x), bandX1 = std::max(bandX1, x);
        }
    }
    closeBand((vh - 1) / kBand * kBand);
}

// Keeps the side above the plane (up) or below it.
void setPlane(bool up) {
    glPushMatrix();
    tableBaseTransform(); // the plane is given in the table frame
    const double side = up ? 1 : -1;
    const double keep[4] = {0, 0, side, -side * kPlaneZ};
    glClipPlane(GL_CLIP_PLANE0, keep);
    glEnable(GL_CLIP_PLANE0);
    glPopMatrix();
}

} // namespace

void measureVolumeBox(int tableModel, int detail3d) {
    TVolumeBox now;
    now.model = tableModel, now.detail = detail3d;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    tableBaseTransform();
    glGetDoublev(GL_MODELVIEW_MATRIX, now.modelview.data());
    glPopMatrix();
    glGetDoublev(GL_PROJECTION_MATRIX, now.projection.data());
    glGetIntegerv(GL_VIEWPORT, now.viewport.data());
    if (now.model == box.model && now.detail == box.detail && now.modelview == box.modelview &&
        now.projection == box.projection && now.viewport == box.viewport)
        return;
    box = now;
    measure();
}

void drawClippedVolumes() {
    if (box.model < 0 || box.whole) {
        drawVolumeBatch();
        return;
    }
    const TEyePlane plane = eyePlane(box.modelview);
    setPlane(true);
    drawVolumeBatchAbove(plane.n, plane.d);
    if (box.count > 0) {
        // Each rectangle takes only the volumes whose parts below the plane can reach it.
        boundVolumesBelow(plane.n, plane.d, box.projection.data(), box.viewport.data());
        glPushAttrib(GL_SCISSOR_BIT);
        glEnable(GL_SCISSOR_TEST);
        setPlane(false);
        for (int i = 0; i < box.count; ++i) {
            const auto& r = box.rects[static_cast<std::size_t>(i)];
            glScissor(r[0], r[1], r[2], r[3]);
            drawVolumeBatchMeeting(r.data());
        }
        glPopAttrib();
    }
    glDisable(GL_CLIP_PLANE0);
}
