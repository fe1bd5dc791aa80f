#include "scene/shadow_volume_batch.h"

#include "scene/shadow_volume_cover.h"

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

// A point's window position under the projection P and viewport vp; false if it lies too close
// to the eye's plane (or behind the eye) to have one.
bool windowOf(const double p[3], const double* P, const int* vp, double& wx, double& wy) {
    const double w = P[3] * p[0] + P[7] * p[1] + P[11] * p[2] + P[15];
    if (w < 1e-6) return false;
    const double x = (P[0] * p[0] + P[4] * p[1] + P[8] * p[2] + P[12]) / w;
    const double y = (P[1] * p[0] + P[5] * p[1] + P[9] * p[2] + P[13]) / w;
    wx = vp[0] + (x + 1) * vp[2] / 2, wy = vp[1] + (y + 1) * vp[3] / 2;
    return true;
}

// Grows a bound by a point's window position; false if the point has none.
bool takeIn(TBound& b, const double p[3], const double* P, const int* vp) {
    double wx, wy;
    if (!windowOf(p, P, vp, wx, wy)) return false;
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

// Faces that culling would drop. Most of a volume's faces turn the culled side to the eye;
// OpenGL would transform, clip and set them up only to cull them. The strips are cut down to
// their runs of faces that may show before they are drawn. A face is left out only where its
// window area clearly has the culled sign and all its corners lie in front of the eye, so every
// face that could show is drawn.

struct TCulling {
    bool on = false;
    double sign = 0; // window area of a culled face: > 0 culls counter-clockwise faces
    double P[16];    // the projection
    GLint vp[4];     // the viewport
};
TCulling culling;

// Any face smaller than this (square pixels) is kept: the area in float may have either sign.
constexpr double kAreaMargin = 1.0;

struct TWindowPoint {
    double x, y;
    bool sure; // in front of the eye
};

TWindowPoint windowPoint(const float* p) {
    const double q[3] = {p[0], p[1], p[2]};
    TWindowPoint w{0, 0, false};
    w.sure = windowOf(q, culling.P, culling.vp, w.x, w.y);
    return w;
}

bool surelyCulled(const TWindowPoint& a, const TWindowPoint& b, const TWindowPoint& c) {
    if (!a.sure || !b.sure || !c.sure) return false;
    const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y); // twice the area
    return area * culling.sign > 2 * kAreaMargin;
}

// Whether face k of a strip may show: triangle k of a triangle strip (every odd one wound the
// other way), quad k of a quad strip (both ways of splitting it into triangles).
bool mayShow(GLenum primitive, const TWindowPoint* w, int k) {
    if (primitive == GL_TRIANGLE_STRIP)
        return k % 2 == 0 ? !surelyCulled(w[k], w[k + 1], w[k + 2]) : !surelyCulled(w[k + 1], w[k], w[k + 2]);
    const TWindowPoint &a = w[2 * k], &b = w[2 * k + 1], &c = w[2 * k + 3], &d = w[2 * k + 2];
    return !(surelyCulled(a, b, c) && surelyCulled(b, c, d) && surelyCulled(c, d, a) && surelyCulled(d, a, b));
}

std::vector<TWindowPoint> windowPoints; // kept between frames: no allocation in a steady frame
std::vector<GLint> runFirsts;
std::vector<GLsizei> runCounts;
std::vector<char> behindPoints;

void readWindowPoints(const TStrips& s, GLint first, GLsizei count) {
    windowPoints.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        windowPoints[static_cast<std::size_t>(i)] = windowPoint(&s.xyz[3 * static_cast<std::size_t>(first + i)]);
}

// Appends strip `first, count`'s runs of faces that may show, as strips of their own: a run of
// triangles starts on an even vertex so that its faces keep their winding. The triangles that
// `cover` covers do not show either.
void appendShowingRuns(GLenum primitive, const TStrips& s, GLint first, GLsizei count,
                       const TVolumeHull* cover = nullptr) {
    if (!culling.on) {
        runFirsts.push_back(first), runCounts.push_back(count);
        return;
    }
    const bool triangles = primitive == GL_TRIANGLE_STRIP;
    const int faces = triangles ? count - 2 : count / 2 - 1;
    if (faces <= 0) return;
    readWindowPoints(s, first, count);
    const float* xyz = &s.xyz[3 * static_cast<std::size_t>(first)];
    if (!triangles) cover = nullptr;
    if (cover) {
        behindPoints.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) behindPoints[static_cast<std::size_t>(i)] = cover->behind(xyz + 3 * i);
    }
    // Covered by quads (both triangles between two vertex pairs), so that runs keep starting on
    // even vertices.
    auto covered = [&](int k) {
        const int q = k / 2 * 2;
        if (q + 3 >= count) return false;
        const auto b = behindPoints.begin() + q;
        return b[0] && b[1] && b[2] && b[3] &&
               cover->clearOfClosing(xyz + 3 * q, xyz + 3 * (q + 1), xyz + 3 * (q + 2)) &&
               cover->clearOfClosing(xyz + 3 * (q + 1), xyz + 3 * (q + 2), xyz + 3 * (q + 3));
    };
    auto shows = [&](int k) { return mayShow(primitive, windowPoints.data(), k) && !(cover && covered(k)); };
    int k = 0;
    while (k < faces) {
        if (!shows(k)) {
            ++k;
            continue;
        }
        int end = k;
        while (end + 1 < faces && shows(end + 1)) ++end;
        const int from = triangles ? k / 2 * 2 : 2 * k, to = triangles ? end + 2 : 2 * end + 3;
        runFirsts.push_back(first + from), runCounts.push_back(to - from + 1);
        k = end + 1;
    }
}

// Which triangles of a triangle strip are drawn (all of them without culling).
std::vector<bool> drawnTriangles;
void readDrawnTriangles(const TStrips& s, GLint first, GLsizei count) {
    drawnTriangles.assign(static_cast<std::size_t>(std::max(count - 2, 0)), true);
    if (!culling.on) return;
    readWindowPoints(s, first, count);
    for (int k = 0; k + 2 < count; ++k)
        drawnTriangles[static_cast<std::size_t>(k)] = mayShow(GL_TRIANGLE_STRIP, windowPoints.data(), k);
}

void readCulling(bool cullFront) {
    GLint frontFace = GL_CCW;
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    culling.on = glIsEnabled(GL_CULL_FACE);
    // Culling the front faces drops those wound as the front face is; culling the back the others.
    const double frontSign = frontFace == GL_CCW ? 1 : -1;
    culling.sign = cullFront ? frontSign : -frontSign;
    glGetDoublev(GL_PROJECTION_MATRIX, culling.P);
    glGetIntegerv(GL_VIEWPORT, culling.vp);
}

// Draws the runs gathered from the strips of `s`.
void drawRuns(GLenum primitive, const TStrips& s) {
    if (runCounts.empty()) return;
    glVertexPointer(3, GL_FLOAT, 0, s.xyz.data());
    glMultiDrawArrays(primitive, runFirsts.data(), runCounts.data(), static_cast<GLsizei>(runCounts.size()));
}

// Draws strips `firsts, counts` of `s`, each cut down to the faces that may show.
void drawStrips(GLenum primitive, const TStrips& s, const GLint* firsts, const GLsizei* counts, std::size_t n) {
    runFirsts.clear(), runCounts.clear();
    for (std::size_t k = 0; k < n; ++k) appendShowingRuns(primitive, s, firsts[k], counts[k]);
    drawRuns(primitive, s);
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
        readCulling(side == 1);
        for (std::size_t p = 0; p < kPrimitives.size(); ++p)
            take(kPrimitives[p], batch[static_cast<std::size_t>(side)][p]);
    }
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

// Strips cut at a plane by the batch itself: a volume's strip pairs each point near its caster
// with the point far behind it, and OpenGL's clipping of such a strip at a plane that all its
// near points lie above keeps the faces between the near points and the crossings of their
// pairs' edges. So that strip drawn with every far point below the plane moved to its edge's
// crossing covers what the clipped one covers, and needs no clipping.
TStrips cutStrips;
std::vector<std::size_t> cutSources; // the strip each cut strip was cut from
std::vector<GLint> clippedFirsts;    // the strips left to OpenGL's clipping
std::vector<GLsizei> clippedCounts;

// Appends strip `xyz, count` cut at the plane n . X = d to cutStrips; false (nothing appended)
// if a near point does not lie above it.
bool cutAbove(const float* xyz, int count, const double n[3], double d) {
    if (count % 2 != 0) return false;
    std::vector<float>& out = cutStrips.xyz;
    const std::size_t start = out.size();
    auto side = [&](const float* p) { return n[0] * p[0] + n[1] * p[1] + n[2] * p[2] - d; };
    for (int i = 0; i < count; i += 2) {
        const float *p = xyz + 3 * i, *q = p + 3;
        const double sp = side(p), sq = side(q);
        if (sp <= 0) {
            out.resize(start);
            return false;
        }
        out.insert(out.end(), p, p + 3);
        if (sq >= 0) {
            out.insert(out.end(), q, q + 3);
            continue;
        }
        const double t = sp / (sp - sq);
        for (int k = 0; k < 3; ++k) out.push_back(static_cast<float>(p[k] + t * (q[k] - p[k])));
    }
    cutStrips.firsts.push_back(static_cast<GLint>(start / 3));
    cutStrips.counts.push_back(count);
    return true;
}

// The cut strips of `s` (triangle strips: chips), each without the faces that the volume of the
// next strip covers: the next chip up its stack, whose volume lies just above.
TVolumeHull nextHull;
void drawCutStrips(GLenum primitive, const TStrips& s, const double n[3], double d) {
    runFirsts.clear(), runCounts.clear();
    const double nearDistance = culling.P[14] / (culling.P[10] - 1);
    for (std::size_t c = 0; c < cutSources.size(); ++c) {
        const std::size_t next = cutSources[c] + 1;
        const TVolumeHull* cover = nullptr;
        if (primitive == GL_TRIANGLE_STRIP && next < s.counts.size() && s.counts[next] % 2 == 0) {
            readDrawnTriangles(s, s.firsts[next], s.counts[next]);
            const float* xyz = &s.xyz[3 * static_cast<std::size_t>(s.firsts[next])];
            if (nextHull.build(xyz, s.counts[next] / 2, drawnTriangles, n, d, nearDistance)) cover = &nextHull;
        }
        appendShowingRuns(primitive, cutStrips, cutStrips.firsts[c], cutStrips.counts[c], cover);
    }
    drawRuns(primitive, cutStrips);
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

void drawVolumeBatchAbove(const double n[3], double d) {
    drawChosen([&](GLenum primitive, const TStrips& s) {
        cutStrips.clear(), cutSources.clear(), clippedFirsts.clear(), clippedCounts.clear();
        for (std::size_t k = 0; k < s.counts.size(); ++k) {
            const GLint first = s.firsts[k];
            if (cutAbove(&s.xyz[3 * static_cast<std::size_t>(first)], s.counts[k], n, d)) {
                cutSources.push_back(k);
                continue;
            }
            clippedFirsts.push_back(first), clippedCounts.push_back(s.counts[k]);
        }
        glDisable(GL_CLIP_PLANE0);
        drawCutStrips(primitive, s, n, d);
        glEnable(GL_CLIP_PLANE0);
        drawStrips(primitive, s, clippedFirsts.data(), clippedCounts.data(), clippedCounts.size());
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
