#include "scene/shadow_volume_cover.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using TVec = std::array<double, 3>;
using TPoint2 = std::array<double, 2>;

TVec at(const float* p) { return {p[0], p[1], p[2]}; }
TVec sub(const TVec& a, const TVec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
TVec cross(const TVec& a, const TVec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const TVec& a, const TVec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
double length(const TVec& a) { return std::sqrt(dot(a, a)); }

// The strips' points are floats: a point counts as on a plane within kFlat times its distance
// from the eye (plus one).
constexpr double kFlat = 1e-6;
// An eye ray must leave the volume this part of its way before the point: far more than the
// depth buffer resolves, so the nearer face's depth stays below the covered one's.
constexpr double kRayMargin = 1e-4;
// Apart by this much on the plane z = -1 (about a pixel at 800 x 600).
constexpr double kSeenMargin = 1e-3;

// What the eye sees of a point: its place on the plane z = -1; false behind or beside the eye.
bool seen(const TVec& p, TPoint2& out) {
    if (p[2] > -1e-3) return false;
    out = {p[0] / -p[2], p[1] / -p[2]};
    return true;
}

double turn(const TPoint2& o, const TPoint2& a, const TPoint2& b) {
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

// The convex hull of the points p[0..n) (monotone chain), counter-clockwise into h (room for
// n + 1); its number of points.
std::size_t convexHull(TPoint2* p, std::size_t n, TPoint2* h) {
    std::sort(p, p + n);
    std::size_t k = 0;
    for (std::size_t i = 0; i < n; ++i) {
        while (k >= 2 && turn(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (std::size_t i = n - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    return k > 1 ? k - 1 : k;
}

// Two convex polygons lie apart: along the normal of some edge of either, their extents keep a
// margin between them.
bool apart(const TPoint2* a, std::size_t na, const TPoint2* b, std::size_t nb) {
    auto separates = [&](const TPoint2& p, const TPoint2& q) {
        const double ax = p[1] - q[1], ay = q[0] - p[0];
        const double len = std::sqrt(ax * ax + ay * ay);
        if (len == 0) return false;
        double a0 = std::numeric_limits<double>::infinity(), a1 = -a0, b0 = a0, b1 = -a0;
        for (std::size_t i = 0; i < na; ++i) {
            const double s = ax * a[i][0] + ay * a[i][1];
            a0 = std::min(a0, s), a1 = std::max(a1, s);
        }
        for (std::size_t i = 0; i < nb; ++i) {
            const double s = ax * b[i][0] + ay * b[i][1];
            b0 = std::min(b0, s), b1 = std::max(b1, s);
        }
        return a1 + kSeenMargin * len < b0 || b1 + kSeenMargin * len < a0;
    };
    for (std::size_t i = 0; i < na; ++i)
        if (separates(a[i], a[(i + 1) % na])) return true;
    for (std::size_t i = 0; i < nb; ++i)
        if (separates(b[i], b[(i + 1) % nb])) return true;
    return false;
}

} // namespace

bool TVolumeHull::build(const float* xyz, int pairs, const std::vector<bool>& drawn, const double n[3], double d,
                        double nearDistance) {
    valid = false;
    planes.clear();
    if (pairs < 4 || drawn.size() < static_cast<std::size_t>(2 * pairs - 2)) return false;
    auto nearAt = [xyz](int i) { return at(xyz + 6 * i); };
    auto farAt = [xyz](int i) { return at(xyz + 6 * i + 3); };
    TVec centre{0, 0, 0};
    slack.resize(static_cast<std::size_t>(2 * pairs)); // how far from a plane each point may lie
    for (int i = 0; i < 2 * pairs; ++i) {
        const TVec p = at(xyz + 3 * i);
        for (int k = 0; k < 3; ++k) centre[k] += p[k] / (2 * pairs);
        slack[static_cast<std::size_t>(i)] = kFlat * (1 + length(p));
    }
    // Each plane of the strip turned so that the volume lies inside it.
    auto add = [&](TVec a, double b) {
        const double len = length(a);
        if (len < 1e-12) return false;
        const double side = dot(a, centre) > b ? -1 / len : 1 / len;
        planes.push_back({{side * a[0], side * a[1], side * a[2]}, side * b});
        return true;
    };
    for (int i = 0; i < pairs; ++i) {
        const int j = (i + 1) % pairs;
        const TVec ni = nearAt(i), nj = nearAt(j), fi = farAt(i), fj = farAt(j);
        const bool gap = j == 0;
        // A face's plane is its near triangle's; the gap's rim points nearly meet, so its
        // plane comes from its diagonals.
        const TVec a = gap ? cross(sub(fj, ni), sub(nj, fi)) : cross(sub(fi, ni), sub(nj, ni));
        if (!add(a, dot(a, ni))) return false;
        // A face the eye sees from inside must be drawn.
        if (!gap && planes.back().b > -kFlat && !(drawn[2 * i] && drawn[2 * i + 1])) return false;
    }
    const std::size_t sides = planes.size();
    // The rim and the far rim must be flat: their planes close the volume. The eye must see the
    // near cap (not drawn) from outside, and lie inside the far one.
    for (const bool nearCap : {true, false}) {
        const int first = nearCap ? 0 : 1; // the rim's points are every second one from here
        auto rim = [&](int i) { return at(xyz + 3 * (2 * (i % pairs) + first)); };
        TVec a{0, 0, 0}, mean{0, 0, 0};
        for (int i = 0; i < pairs; ++i) {
            const TVec p = rim(i), c = cross(p, rim(i + 1));
            for (int k = 0; k < 3; ++k) a[k] += c[k], mean[k] += p[k] / pairs;
        }
        if (!add(a, dot(a, mean))) return false;
        const TPlane& cap = planes.back();
        for (int i = 0; i < pairs; ++i)
            if (std::abs(dot({cap.a[0], cap.a[1], cap.a[2]}, rim(i)) - cap.b) >
                slack[static_cast<std::size_t>(2 * i + first)])
                return false;
        if (nearCap ? cap.b > -kFlat : cap.b < kFlat) return false;
    }
    const double up = length({n[0], n[1], n[2]});
    planes.push_back({{-n[0] / up, -n[1] / up, -n[2] / up}, -d / up}); // above the plane
    planes.push_back({{0, 0, 1}, -nearDistance}); // beyond the near clipping plane: the rays enter it there
    for (std::size_t k = 0; k < sides; ++k) {     // convex: every point inside every side
        const TPlane& pl = planes[k];
        for (int i = 0; i < 2 * pairs; ++i) {
            const float* p = xyz + 3 * i;
            if (pl.a[0] * p[0] + pl.a[1] * p[1] + pl.a[2] * p[2] - pl.b > slack[static_cast<std::size_t>(i)])
                return false;
        }
    }
    // The gap with the faces either side of it, as the eye sees it.
    std::array<TPoint2, 8> around;
    std::size_t count = 0;
    for (const int i : {pairs - 2, pairs - 1, 0, 1})
        for (const TVec& p : {nearAt(i), farAt(i)})
            if (!seen(p, around[count++])) return false;
    closingCount = convexHull(around.data(), count, closing.data());
    // What the eye sees of the whole volume: a point seen outside it lies behind nothing.
    seenBox = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
               -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (int i = 0; i < 2 * pairs; ++i) {
        TPoint2 q;
        if (!seen(at(xyz + 3 * i), q)) return false;
        seenBox = {std::min(seenBox[0], q[0]), std::min(seenBox[1], q[1]), std::max(seenBox[2], q[0]),
                   std::max(seenBox[3], q[1])};
    }
    valid = true;
    return true;
}

bool TVolumeHull::behind(const float* p) const {
    if (!valid) return false;
    const TVec x = at(p);
    TPoint2 q;
    if (!seen(x, q) || q[0] < seenBox[0] || q[0] > seenBox[2] || q[1] < seenBox[1] || q[1] > seenBox[3]) return false;
    double tIn = 0, tOut = std::numeric_limits<double>::infinity();
    for (const TPlane& pl : planes) { // the eye ray t x lies inside where t (a . x) <= b
        const double s = pl.a[0] * x[0] + pl.a[1] * x[1] + pl.a[2] * x[2];
        if (s > 0)
            tOut = std::min(tOut, pl.b / s);
        else if (s < 0)
            tIn = std::max(tIn, pl.b / s);
        else if (pl.b < 0)
            return false;
    }
    return tIn < tOut - kRayMargin && tOut < 1 - kRayMargin;
}

bool TVolumeHull::clearOfClosing(const float* a, const float* b, const float* c) const {
    if (!valid) return false;
    std::array<TPoint2, 3> t;
    if (!seen(at(a), t[0]) || !seen(at(b), t[1]) || !seen(at(c), t[2])) return false;
    return apart(t.data(), t.size(), closing.data(), closingCount);
}
