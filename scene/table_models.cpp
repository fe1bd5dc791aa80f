// The eight table models. Literal constants such as 6.2812 and 3.141 are the models' own
// values (the outline falls 0.002 radians short of a full turn before it closes on point 0).
#include "scene/table_models.h"

#include "scene/frame_passes.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

namespace {

struct TPoint {
    float x, y;
};

// Unit outline point j of N: a circle (round table) or a racetrack of two half circles.
TPoint outlinePoint(int j, int n, bool circle) {
    // The last point reuses the first one exactly; computed from its own angle it would leave a
    // gap of 0.002 radians.
    if (j == n) j = 0;
    const float a = 6.2812f * static_cast<float>(j) / static_cast<float>(n) - 1.4f;
    if (circle) return {0.8f * std::cos(a), 0.8f * std::sin(a)};
    // The first half of the indices circles x = 0.4 and the second half x = -0.4, so x reaches
    // about 1.2 either way. The straight sides are the jumps between the halves: with N = 60,
    // point 29 has x of about 0.35 and point 30 about -0.54.
    const float shift = static_cast<float>(j) / static_cast<float>(n) < 0.5f ? 0.5f : -0.5f;
    return {0.8f * (std::cos(a) + shift), 0.8f * std::sin(a)};
}

// The outline indices j = 0..N that a model draws.
bool skipPoint(int model, int j, int n) {
    // Even points are always kept, and as every N from tableSegments is even, the closing point N
    // is too. Dropping odd ones halves the detail over part of the outline: with N = 60, model 1
    // loses 21, 23 and so on, and model 7 loses 13 to 47.
    if (j % 2 == 0) return false;
    if (model == 1) return j > n / 3.0;
    if (model == 7) return j > 0.2 * n && j < 0.8 * n;
    return false;
}

struct TModelFrame {
    float S, cx, cy;
    TPoint place(TPoint p) const { return {p.x * S + cx, p.y * S + cy}; }
};

// Texture coordinate along one axis of the racetrack models for a unit point value p.
float trackCoord(int repeats, float p, float scale, bool lightMap) {
    // The light map is scaled about its middle, so p = 0 gives 0.48 * repeats at every scale. The
    // other textures are scaled from p = -1: one repeat at scale 0.86 puts p = 0 at about 0.41.
    return lightMap ? repeats * 0.96f * (1 / scale + p) / 2 * scale : repeats * 0.96f * (p + 1) / 2 * scale;
}

// The shading term of rounded edges and rails along the outline.
float edgeShade(float jn, float b, float nearFactor) {
    // b runs across the edge. In the first half of the outline the term is 0 at b = 0.55 and b = 1
    // and peaks at 0.405 for b = 0.85. In the second half it peaks at b = 0.15, where a nearFactor
    // of 30 gives the same 0.405 and 15 gives half of it.
    if (jn < 0.5f && b > 0.55f) return 30 * (1 - b) * (b - 0.55f) * (b - 0.55f);
    if (jn > 0.5f && b < 0.45f) return nearFactor * (0.45f - b) * (0.45f - b) * b;
    return 0;
}

// Sends one model to the sink. Each method first sends its turns and moves and does not undo them,
// so a caller that needs its matrix again must save it. Input and sink are held by reference and
// must outlive the walk.
class TModelWalk {
public:
    TModelWalk(const TTableModelInput& in, TTableSink& sink) : in(in), s(sink) {}

    void flat();
    void racetrack();
    void curved();
    void railed();

private:
    void texCoord(float u, float v) {
        if (!in.noTexCoords()) s.texCoord(u, v);
    }
    // The points of the outline this model draws, placed in the table frame (p unit, q placed).
    template <class F>
    void forOutline(bool circle, F&& f) const {
        // Skipped points keep their numbers, so j / n remains the true position along the outline
        // for the shading.
        const int n = tableSegments(in.detail3d);
        for (int j = 0; j <= n; ++j)
            if (!skipPoint(in.model, j, n)) f(j, n, outlinePoint(j, n, circle));
    }

    const TTableModelInput& in;
    TTableSink& s;
};

void TModelWalk::flat() {
    // H is negative by default, so y0 + H is the side towards the viewer: with the defaults y runs
    // from -0.14 down to about -3.53.
    const float W = 1.065f * in.W, H = 0.935f * in.H, x0 = in.x0, y0 = in.y0 - 0.16f, z = in.z;
    s.rotate(3, 0, 0, 1);
    s.translate(-0.2f, -0.2f, 0);
    const float rx = static_cast<float>(in.rx), ry = static_cast<float>(in.ry);
    s.begin(GL_TRIANGLE_FAN);
    texCoord(rx / 2, ry / 2);
    s.vertex(x0 + W / 2, y0 + H / 2, z);
    const TPoint corners[5] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const TPoint& c : corners) {
        texCoord(c.x * rx, c.y * ry);
        s.vertex(x0 + c.x * W, y0 + c.y * H, z);
    }
    s.end();
    // The front edge hangs 0.2 below the top at y0 + H. The mirror's mark and a layer without an
    // edge texture get the top alone.
    if (in.edgeTexture == 0 || in.mirrored) return;
    if (!in.noTexCoords()) s.bindTexture(in.edgeTexture);
    const float yn = y0 + H, k = static_cast<float>(in.kbreite);
    s.begin(GL_QUADS);
    texCoord(0, 1), s.vertex(x0, yn, z);
    texCoord(0, 0), s.vertex(x0, yn, z - 0.2f);
    texCoord(k, 0), s.vertex(x0 + W, yn, z - 0.2f);
    texCoord(k, 1), s.vertex(x0 + W, yn, z);
    s.end();
}

void TModelWalk::racetrack() {
    // Turns the table by -28 degrees about its middle and lets that middle land at 0.59 H instead
    // of 0.5 H, about 0.33 nearer the viewer for the default H.
    s.translate(in.W / 2, 0.59f * in.H, 0);
    s.rotate(-28, 0, 0, 1);
    s.translate(-in.W / 2, -in.H / 2, 0);
    s.translate(-0.256651f, 0.547731f, 0);
    const TModelFrame frame{2.925f, 1.68f, -2.1f};
    const bool lm = in.lightMapLayer(), clear = in.transparenz > 0;
    const float tr = static_cast<float>(in.transparenz) / 99;
    const float t = 0.86f;

    s.begin(GL_TRIANGLE_FAN);
    if (clear) s.colour(1, 1, 1, 0.1f + (1 - tr));
    texCoord(trackCoord(in.rx, 0, t, lm), trackCoord(in.ry, 0, t, lm));
    s.vertex(frame.cx, frame.cy, in.z);
    forOutline(false, [&](int, int, TPoint p) {
        // The opacity varies with p.y: at transparenz 99 it is 0.25 where p.y = 0.8 and falls
        // below 0, which GL clamps, where p.y = -0.8.
        if (clear) s.colour(1, 1, 1, 0.1f + (1 - tr * (1.05f - p.y / 4)));
        texCoord(trackCoord(in.rx, p.x, t, lm), trackCoord(in.ry, p.y, t, lm));
        const TPoint q = frame.place(p);
        s.vertex(q.x, q.y, in.z);
    });
    s.end();

    // The rounded edge bends down to -0.1 around the top.
    s.bindTexture(lm ? in.lightMap : in.clothTexture);
    const float edgeScale = lm ? 0.84f : 1;
    s.enableLighting();
    const int R = tableRings(in.detail3d);
    for (int k = 0; k < R; ++k) {
        s.begin(GL_QUAD_STRIP);
        forOutline(false, [&](int j, int n, TPoint p) {
            const float jn = static_cast<float>(j) / static_cast<float>(n);
            for (int side = 0; side < 2; ++side) {
                const float kk = static_cast<float>(k + side) / static_cast<float>(R);
                const float u = 0.12f * kk;
                const float h = 0.1f * (std::cos(3.141f * kk / 2) - 1);
                const float b = 0.1f + 0.9f * kk;
                // Without the extra term the brightness falls from 1.04 at the top to about 0.64
                // at the lower rim.
                const float v = 8 * (0.13f + h / 2) + edgeShade(jn, b, 15);
                s.colour(v, v, v, clear ? 0.2f + (1 - tr) : 1);
                const TPoint e{(1 + u) * p.x, (1 + 1.4f * u) * p.y};
                texCoord(trackCoord(in.rx, e.x, edgeScale, lm), trackCoord(in.ry, e.y, edgeScale, lm));
                const TPoint q = frame.place(e);
                s.vertex(q.x, q.y, in.z + h);
            }
        });
        s.end();
    }
    s.enableTexturing();
}

void TModelWalk::curved() {
    s.rotate(7, 0, 0, 1);
    s.translate(-0.35f, -0.12f, 0);
    const int M = curvedTableStrips(in.detail3d);
    const float W = in.W, H = in.H;
    const float rx = static_cast<float>(in.rx), ry = static_cast<float>(in.ry);
    // The two lambdas give the strip's ends for t from 0 to 1 across the table. In the middle they
    // lie at 0.06 H and 1.11 H, at both sides at 0.39 H and 0.78 H (plus y0), so the table narrows
    // towards its sides.
    auto nearY = [&](float t, float y0) {
        const float sn = std::sin((0.5f * t + 0.25f) * 3.14159f);
        const float e = t < 0.3f ? 0.3f - t : t > 0.7f ? t - 0.7f : 0;
        return 0.3f * H * (1.2f - sn * sn) + 0.6f * H * e + y0;
    };
    auto farY = [&](float t, float y0) {
        const float sn = std::sin((0.5f * t + 0.25f) * 3.14159f);
        const float e = t < 0.3f ? 1 - (0.3f - t) : t > 0.7f ? 1 - (t - 0.7f) : 1;
        return 0.27f * H + 0.3f * H * (sn * sn - 0.2f) + 0.6f * H * e + y0;
    };
    // A slight swell: the surface is 0.0125 below z at x = 0 and touches z near x = 1.57.
    auto height = [&](float x) { return in.z - (0.0125f - std::sin(x) / 80); };
    for (int i = 0; i < M; ++i) {
        const float t0 = static_cast<float>(i) / M, t1 = static_cast<float>(i + 1) / M;
        const float x0 = 1.06f * t0 * W, x1 = 1.06f * t1 * W;
        const float y0 = i == 0 ? -0.2f : -0.15f;
        const float n0 = nearY(t0, y0), n1 = nearY(t1, y0), f0 = farY(t0, y0), f1 = farY(t1, y0);
        const float xc = (x0 + x1) / 2, yc = (n0 + n1 + f0 + f1) / 4;
        s.begin(GL_TRIANGLE_FAN);
        // Coordinates follow t, so neighbouring strips share them along their common line and the
        // cloth runs on without a seam.
        texCoord(rx * (t0 + t1) / 2, ry / 2);
        s.vertex(xc, yc, height(xc));
        texCoord(rx * t0, 0), s.vertex(x0, n0, height(x0));
        texCoord(rx * t0, ry), s.vertex(x0, f0, height(x0));
        texCoord(rx * t1, ry), s.vertex(x1, f1, height(x1));
        texCoord(rx * t1, 0), s.vertex(x1, n1, height(x1));
        texCoord(rx * t0, 0), s.vertex(x0, n0, height(x0));
        s.end();
    }
}

void TModelWalk::railed() {
    const int model = in.model;
    // In layer 5 only part of a model is sent: the inset for model 4, the border ring for models 3
    // and 5, and no geometry for models 6 and 7.
    const bool round = model == 7, lm = in.lightMapLayer(), mark = in.layer == 5;
    const float tr = static_cast<float>(in.transparenz) / 99;
    s.translate(in.W / 2, in.H / 2, 0);
    s.rotate(-18, 0, 0, 1);
    s.translate(-in.W / 2, -in.H / 2, 0);
    s.translate(-0.256651f, round ? 0 : 0.234742f, 0);
    const TModelFrame frame = round ? TModelFrame{2.16f, 1.97f, -2.1f} : TModelFrame{2.772f, 1.68f, -2.1f};

    // The top: the bound texture, or the inset picture squashed into the border ring.
    if (!mark || model == 4) {
        const bool plain = lm || model == 6 || round;
        float t = 0.88f, ax = 1, ay = 1;
        if (!plain) {
            if (model == 5) s.colour(1, 1, 1, 1);
            s.bindTexture(in.insetTexture);
            t = model == 4 ? 0.2f : model == 3 ? 1.0f : 2.4f;
            // The inset is drawn at 0.65 * 1.19 = 0.7735 in x and 0.65 in y. The ring's inner line
            // uses the same two factors, so change them together or a gap or overlap appears.
            ax = 0.65f, ay = 1.19f;
        }
        s.begin(GL_TRIANGLE_FAN);
        texCoord(trackCoord(in.rx, 0, t, lm), trackCoord(in.ry, 0, t, lm));
        s.vertex(frame.cx, frame.cy, in.z);
        forOutline(round, [&](int, int, TPoint p) {
            texCoord(trackCoord(in.rx, p.x, t, lm), trackCoord(in.ry, p.y, t, lm));
            const TPoint q = frame.place({ax * ay * p.x, ax * p.y});
            s.vertex(q.x, q.y, in.z);
        });
        s.end();
    }

    // The border ring between the inset and the rail.
    if (!lm && model != 6 && !round && (!mark || model == 3 || model == 5)) {
        float scale = 1;
        if (model == 4) s.colour(1, 1, 1, 1);
        // Model 5's ring fades with transparenz: opaque at 0, invisible at 99.
        if (model == 5) s.colour(1, 1, 1, 1 - tr), scale = 0.2f;
        s.bindTexture(in.clothTexture);
        s.begin(GL_QUAD_STRIP);
        forOutline(round, [&](int, int, TPoint p) {
            const TPoint inner{0.7735f * p.x, 0.65f * p.y};
            for (const TPoint& e : {inner, p}) {
                texCoord(in.rx * 0.96f * (e.x + 1) / 2 * scale, in.ry * 0.96f * (e.y + 1) / 2 * scale);
                const TPoint q = frame.place(e);
                s.vertex(q.x, q.y, in.z);
            }
        });
        s.end();
    }

    // Leaving here also keeps the mark pass from switching lighting on.
    if (mark) return;
    // The padded rail around everything.
    s.bindTexture(in.railTexture);
    s.enableLighting();
    const int R = tableRings(in.detail3d);
    for (int k = 0; k < R; ++k) {
        s.begin(GL_QUAD_STRIP);
        forOutline(round, [&](int j, int n, TPoint p) {
            const float jn = static_cast<float>(j) / static_cast<float>(n);
            for (int side = 0; side < 2; ++side) {
                const float kk = static_cast<float>(k + side) / static_cast<float>(R);
                const float u = 0.15f * kk;
                float h = 0.1f * std::sin(3.141f * kk);
                // Flattens the crown of the rail: the sine's peak of 0.1 becomes 0.07 + 0.3 * 0.03
                // = 0.079. Both rims stay practically at table height.
                if (h > 0.07f) h = 0.07f + 0.3f * (h - 0.07f);
                float v = 8 * h + edgeShade(jn, kk, 30);
                if (!round) {
                    v = 0.1f + 0.9f * v;
                    // Variants 2 and 3 reverse the shading, so raised parts come out darker. At
                    // the crown h = 0.079 gives v = 0.632, then 0.669 after the line above, and
                    // finally about 0.50 for variant 2 or 0.65 for variant 3.
                    if (in.wlight == 2) v = std::min(0.9f - 0.6f * v, 1.0f);
                    // With 4 to 9 rings, 0.05 * R stays below 1, so the fixed 0.3 applies to the
                    // innermost line alone.
                    if (in.wlight == 3) v = k + side < 0.05f * R ? 0.3f : std::min(0.95f - 0.45f * v, 1.0f);
                }
                s.colour(v, v, v, 1);
                const TPoint e{(1 + u) * p.x, (1 + 1.4f * u) * p.y};
                texCoord(in.rx * 0.96f * (e.x + 1) / 2 * 6, in.ry * 0.96f * (e.y + 1) / 2 * 6);
                const TPoint q = frame.place(e);
                s.vertex(q.x, q.y, in.z + h);
            }
        });
        s.end();
    }
    s.enableTexturing();
}

class TGLTableSink final : public TTableSink {
public:
    void begin(unsigned primitive) override { glBegin(primitive); }
    void texCoord(float u, float v) override { glTexCoord2f(u, v); }
    void colour(float r, float g, float b, float a) override { glColor4f(r, g, b, a); }
    void vertex(float x, float y, float z) override { glVertex3f(x, y, z); }
    void end() override { glEnd(); }
    void bindTexture(std::int32_t id) override { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(id)); }
    void enableLighting() override;
    void enableTexturing() override { glEnable(GL_TEXTURE_2D); }
    void translate(float x, float y, float z) override { glTranslatef(x, y, z); }
    void rotate(float degrees, float x, float y, float z) override { glRotatef(degrees, x, y, z); }
};

// Goes through the switch-aware enable, so the no-lighting debug option also holds for the table.
void TGLTableSink::enableLighting() { glEnableIfAllowed(GL_LIGHTING); }

} // namespace

TTableSink& glTableSink() {
    // One stateless sink serves every caller; it must not be deleted.
    static TGLTableSink sink;
    return sink;
}

int tableSegments(int detail3d) {
    static const int counts[] = {30, 44, 60, 80, 104};
    // Outside 1 to 5 the count is 48, whereas curvedTableStrips clamps to the nearest level.
    return detail3d >= 1 && detail3d <= 5 ? counts[detail3d - 1] : 48;
}

// Integer division: 60 points give 6 rings, 104 give 9.
int tableRings(int detail3d) { return tableSegments(detail3d) / 16 + 3; }

int curvedTableStrips(int detail3d) {
    static const int counts[] = {10, 16, 22, 30, 40};
    return counts[std::clamp(detail3d, 1, 5) - 1];
}

void drawTableModel(const TTableModelInput& in, TTableSink& sink) {
    TModelWalk walk(in, sink);
    switch (in.model) {
    case 0:
        walk.flat();
        break;
    case 1:
        walk.racetrack();
        break;
    case 2:
        walk.curved();
        break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        walk.railed();
        break;
    default:
        break;
    }
}
