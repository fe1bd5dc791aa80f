#include "scene/shadow_volume_batch.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The strips of one culled side and one primitive. The vectors keep their room between frames:
// no allocation in a steady frame.
struct TBound {
    double x0, y0, x1, y1; // window coordinates; x0 > x1: empty
};
struct TStrips {
    std::vector<float> xyz;
    std::vector<GLint> firsts;
    std::vector<GLsizei> counts;
    std::vector<TBound> below;
    void clear() { xyz.clear(), firsts.clear(), counts.clear(), below.clear(); }
};

constexpr std::array<GLenum, 2> kPrimitives = {GL_TRIANGLE_STRIP, GL_QUAD_STRIP};
std::array<std::array<TStrips, kPrimitives.size()>, 2> batch; // [cull front][primitive]

TStrips* open = nullptr;
double frame[16];
std::vector<GLint> someFirsts; // the strips drawn into one rectangle
std::vector<GLsizei> someCounts;

// Grows a bound by a point's window position; false if the point lies too close to the eye's
// plane to bound.
bool takeIn(TBound& b, const double p[3], const double* P, const int* vp) {
    const double w = P[3] * p[0] + P[7] * p[1] + P[11] * p[2] + P[15];
    if (w < 1e-6) return false;
    const double x = (P[0] * p[0] + P[4] * p[1] + P[8] * p[2] + P[12]) / w;
    const double y = (P[1] * p[0] + P[5] * p[1] + P[9] * p[2] + P[13]) / w;
    const double wx = vp[0] + (x + 1) * vp[2] / 2, wy = vp[1] + (y + 1) * vp[3] / 2;
    b.x0 = std::min(b.x0, wx), b.x1 = std::max(b.x1, wx);
    b.y0 = std::min(b.y0, wy), b.y1 = std::max(b.y1, wy);
    return true;
}

// The bound of a strip's part below the plane: its vertices below it and the points where
// the segments between near vertices cross it (every edge of the strip's triangles and quads
// joins vertices at most three apart).
TBound boundBelow(const float* xyz, int count, const double n[3], double d, const double* P, const int* vp) {
    constexpr double kUnbounded = 1e9;
    TBound b{kUnbounded, kUnbounded, -kUnbounded, -kUnbounded};
    auto at = [xyz](int i, double p[3]) {
        for (int k = 0; k < 3; ++k) p[k] = xyz[3 * i + k];
    };
    auto side = [&](const double p[3]) { return n[0] * p[0] + n[1] * p[1] + n[2] * p[2] - d; };
    for (int i = 0; i < count; ++i) {
        double p[3], q[3];
        at(i, p);
        const double sp = side(p);
        if (sp < 0 && !takeIn(b, p, P, vp)) return {-kUnbounded, -kUnbounded, kUnbounded, kUnbounded};
        for (int j = i + 1; j <= std::min(i + 3, count - 1); ++j) {
            at(j, q);
            const double sq = side(q);
            if ((sp < 0) == (sq < 0)) continue;
            const double t = sp / (sp - sq);
            const double c[3] = {p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]), p[2] + t * (q[2] - p[2])};
            if (!takeIn(b, c, P, vp)) return {-kUnbounded, -kUnbounded, kUnbounded, kUnbounded};
        }
    }
    return b;
}

void drawStrips(GLenum primitive, const TStrips& s, const GLint* firsts, const GLsizei* counts, std::size_t n) {
    if (n == 0) return;
    glVertexPointer(3, GL_FLOAT, 0, s.xyz.data());
    glMultiDrawArrays(primitive, firsts, counts, static_cast<GLsizei>(n));
}

// Draws the strips that `take` chooses, each side with its culled face, with no state left.
template <class F>
void drawChosen(F&& take) {
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glDisable(GL_LIGHTING); // the volumes write the stencil alone
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    for (int side = 0; side < 2; ++side) {
        glCullFace(side == 1 ? GL_FRONT : GL_BACK);
        for (std::size_t p = 0; p < kPrimitives.size(); ++p)
            take(kPrimitives[p], batch[static_cast<std::size_t>(side)][p]);
    }
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

} // namespace

void clearVolumeBatch() {
    for (auto& side : batch)
        for (TStrips& s : side) s.clear();
    open = nullptr;
}

void beginVolumeStrip(unsigned primitive, const double m[16], bool cullFront) {
    auto& side = batch[cullFront ? 1 : 0];
    open = &side[primitive == GL_QUAD_STRIP ? 1 : 0];
    for (int i = 0; i < 16; ++i) frame[i] = m[i];
    open->firsts.push_back(static_cast<GLint>(open->xyz.size() / 3));
    open->counts.push_back(0);
}

void volumeVertex(double x, double y, double z) {
    const double* m = frame;
    open->xyz.push_back(static_cast<float>(m[0] * x + m[4] * y + m[8] * z + m[12]));
    open->xyz.push_back(static_cast<float>(m[1] * x + m[5] * y + m[9] * z + m[13]));
    open->xyz.push_back(static_cast<float>(m[2] * x + m[6] * y + m[10] * z + m[14]));
    ++open->counts.back();
}

void endVolumeStrip() { open = nullptr; }

void drawVolumeBatch() {
    drawChosen([](GLenum primitive, const TStrips& s) {
        drawStrips(primitive, s, s.firsts.data(), s.counts.data(), s.counts.size());
    });
}

void boundVolumesBelow(const double n[3], double d, const double projection[16], const int viewport[4]) {
    for (auto& side : batch)
        for (TStrips& s : side) {
            s.below.clear();
            for (std::size_t k = 0; k < s.counts.size(); ++k)
                s.below.push_back(boundBelow(&s.xyz[3 * static_cast<std::size_t>(s.firsts[k])], s.counts[k], n, d,
                                             projection, viewport));
        }
}

void drawVolumeBatchMeeting(const int rect[4]) {
    // A pixel is covered where its centre lies inside: one pixel of margin either side.
    const double x0 = rect[0] - 1, y0 = rect[1] - 1, x1 = rect[0] + rect[2] + 1, y1 = rect[1] + rect[3] + 1;
    drawChosen([&](GLenum primitive, const TStrips& s) {
        someFirsts.clear(), someCounts.clear();
        for (std::size_t k = 0; k < s.below.size(); ++k) {
            const TBound& b = s.below[k];
            if (b.x1 < x0 || b.x0 > x1 || b.y1 < y0 || b.y0 > y1) continue;
            someFirsts.push_back(s.firsts[k]), someCounts.push_back(s.counts[k]);
        }
        drawStrips(primitive, s, someFirsts.data(), someCounts.data(), someCounts.size());
    });
}
