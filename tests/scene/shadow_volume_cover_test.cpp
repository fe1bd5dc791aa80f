// The convex volume of a chip's shadow strip: which points lie behind it seen from the eye, and
// which triangles the eye sees clear of the rim's closing gap, against a brute-force walk along
// the eye rays; the strips it refuses.
#include "scene/shadow_volume_cover.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

using TVec = std::array<double, 3>;

constexpr int kRim = 12; // rim points; the strip closes from the last to the first
constexpr TVec kLight = {3, 2, 4};
constexpr double kUp[3] = {0, 1, 0};
constexpr double kPlane = -1.6; // the volume counts above y = kPlane
constexpr double kNear = 1;

// A chip's rim at the centre c (horizontal, radius 0.1), going round as the chip body's strip
// does, and each point's far point 11 times as far from the light.
struct TTube {
    TVec centre;
    std::vector<float> xyz;
    explicit TTube(TVec c) : centre(c) {
        for (int j = kRim - 1; j >= 0; --j) {
            const double a = 2 * 3.1406 * j / (kRim - 1) - 2.7;
            const TVec p = {c[0] + 0.1 * std::cos(a), c[1], c[2] + 0.1 * std::sin(a)};
            for (double v : p) xyz.push_back(static_cast<float>(v));
            for (int k = 0; k < 3; ++k) xyz.push_back(static_cast<float>(kLight[k] + 11 * (p[k] - kLight[k])));
        }
    }
    // Brute force: x lies in the volume if the light's ray through it crosses the rim polygon's
    // plane inside the polygon, at most a tenth of the way from the light.
    bool inside(const TVec& x) const {
        if (x[1] <= kPlane || x[2] > -kNear) return false;
        const double s = (centre[1] - kLight[1]) / (x[1] - kLight[1]);
        if (s <= 1.0 / 11 || s >= 1) return false;
        const double px = kLight[0] + s * (x[0] - kLight[0]), pz = kLight[2] + s * (x[2] - kLight[2]);
        int side = 0;
        for (int i = 0; i < kRim; ++i) {
            const float *a = &xyz[6 * i], *b = &xyz[6 * ((i + 1) % kRim)];
            const int turn = (b[0] - a[0]) * (pz - a[2]) - (b[2] - a[2]) * (px - a[0]) > 0 ? 1 : -1;
            if (side != 0 && turn != side) return false;
            side = turn;
        }
        return true;
    }
    // Brute force: the eye ray to x passes through the volume and has left it before x.
    bool behind(const TVec& x) const {
        constexpr int kSteps = 4000;
        int last = -1;
        for (int i = 0; i <= kSteps; ++i) {
            const double t = static_cast<double>(i) / kSteps;
            if (inside({t * x[0], t * x[1], t * x[2]})) last = i;
        }
        return last >= 0 && last < kSteps;
    }
};

const std::vector<bool> kAllDrawn(2 * kRim - 2, true);

TVolumeHull hullOf(const TTube& t, const std::vector<bool>& drawn = kAllDrawn) {
    TVolumeHull h;
    EXPECT_TRUE(h.build(t.xyz.data(), kRim, drawn, kUp, kPlane, kNear));
    return h;
}

std::array<float, 3> point(const TVec& p) {
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

// Points on a grid through the volume and around it: the hull never calls a point behind that
// the walk finds is not, and finds most of those that are.
TEST(ShadowVolumeCover, PointsBehindTheVolumeAsTheEyeRaysShowThem) {
    const TTube tube({0.2, -1, -5});
    const TVolumeHull hull = hullOf(tube);
    int behind = 0, found = 0;
    for (int i = -10; i <= 10; ++i)
        for (int j = 0; j <= 8; ++j)
            for (int k = 0; k <= 10; ++k) {
                const TVec x = {0.2 + 0.06 * i, -1.6 + 0.1 * j, -4.5 - 0.5 * k};
                const auto p = point(x);
                const bool sure = hull.behind(p.data());
                if (sure) EXPECT_TRUE(tube.behind(x)) << x[0] << " " << x[1] << " " << x[2];
                if (tube.behind(x)) ++behind, found += sure;
            }
    EXPECT_GT(behind, 50);
    EXPECT_GT(found, behind * 3 / 5);
}

TEST(ShadowVolumeCover, NothingLiesBehindAVolumeItWasNotBuiltFor) {
    const std::vector<float> open(6 * kRim, 0.0f); // every point at the eye
    TVolumeHull h;
    EXPECT_FALSE(h.build(open.data(), kRim, kAllDrawn, kUp, kPlane, kNear));
    const auto p = point({0.2, -1.2, -9});
    EXPECT_FALSE(h.behind(p.data()));
}

// The hull takes a strip only where every face through which an eye ray leaves it is drawn and
// the rim (not drawn) faces the eye.
TEST(ShadowVolumeCover, StripsTheHullRefuses) {
    const TTube tube({0.2, -1, -5});
    TVolumeHull h;
    EXPECT_FALSE(h.build(tube.xyz.data(), kRim, std::vector<bool>(2 * kRim - 2, false), kUp, kPlane, kNear))
        << "no face drawn";
    EXPECT_FALSE(h.build(tube.xyz.data(), 3, kAllDrawn, kUp, kPlane, kNear)) << "too few points";
    const TTube above({0.2, 0.5, -5}); // the eye lies below its rim's plane, inside its volume's cap side
    EXPECT_FALSE(h.build(above.xyz.data(), kRim, kAllDrawn, kUp, kPlane, kNear)) << "rim seen from inside";
    // One rim point moved along its light ray: the sides stay as they are, the rim bends.
    std::vector<float> bent = tube.xyz;
    for (int k = 0; k < 3; ++k) {
        const double moved = kLight[k] + 1.03 * (bent[6 * 4 + k] - kLight[k]);
        bent[6 * 4 + k] = static_cast<float>(moved);
        bent[6 * 4 + 3 + k] = static_cast<float>(kLight[k] + 11 * (moved - kLight[k]));
    }
    EXPECT_FALSE(h.build(bent.data(), kRim, kAllDrawn, kUp, kPlane, kNear)) << "not flat";
}

// A triangle is clear of the gap only where none of its eye rays passes through the gap: the
// gap's direction from the eye is that of the first rim point and its far point.
TEST(ShadowVolumeCover, TrianglesClearOfTheClosingGap) {
    const TTube tube({0.2, -1, -5});
    const TVolumeHull hull = hullOf(tube);
    auto along = [&](int pair, double t) { // on the segment from a rim point to its far point
        const float* p = &tube.xyz[6 * static_cast<std::size_t>(pair)];
        return TVec{p[0] + t * (p[3] - p[0]), p[1] + t * (p[4] - p[1]), p[2] + t * (p[5] - p[2])};
    };
    auto scaled = [](TVec p, double s) { return TVec{s * p[0], s * p[1], s * p[2]}; };
    struct TCase {
        const char* name;
        TVec a, b, c;
        bool clear;
    };
    const TCase cases[] = {
        {"across the gap, behind it", scaled(along(0, 0.02), 1.05), scaled(along(kRim - 1, 0.02), 1.05),
         scaled(along(0, 0.04), 1.05), false},
        {"over the gap from the other side of the rim", scaled(along(kRim / 2, 0.02), 1.05),
         scaled(along(0, 0.02), 1.3), scaled(along(kRim / 2, 0.04), 1.05), false},
        {"the rim's opposite side alone", scaled(along(kRim / 2, 0.02), 1.05), scaled(along(kRim / 2 + 1, 0.02), 1.05),
         scaled(along(kRim / 2, 0.04), 1.05), true},
    };
    for (const TCase& c : cases) {
        const auto a = point(c.a), b = point(c.b), d = point(c.c);
        EXPECT_EQ(hull.clearOfClosing(a.data(), b.data(), d.data()), c.clear) << c.name;
    }
}

} // namespace
