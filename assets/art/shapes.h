// Signed-distance shapes (negative inside, in pixels) for the art generator, and the ways to
// combine them. Exact distances give even one-pixel anti-aliased edges at any size.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace art {

struct Vec {
    float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, float k) { return {a.x * k, a.y * k}; }
inline float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline float length(Vec a) { return std::sqrt(dot(a, a)); }
inline Vec rotated(Vec a, float degrees) {
    const float r = degrees * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}

inline float circle(Vec p, Vec centre, float radius) { return length(p - centre) - radius; }

// A box with rounded corners; half is half its size.
inline float roundedBox(Vec p, Vec centre, Vec half, float radius) {
    const Vec q{std::fabs(p.x - centre.x) - half.x + radius, std::fabs(p.y - centre.y) - half.y + radius};
    const Vec outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A stroke of the given half width from a to b, with round ends.
inline float segment(Vec p, Vec a, Vec b, float halfWidth) {
    const Vec pa = p - a, ba = b - a;
    const float h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0f, 1.0f);
    return length(pa - ba * h) - halfWidth;
}

// A stroke along a polyline.
inline float polyline(Vec p, std::initializer_list<Vec> points, float halfWidth) {
    float d = 1e9f;
    const Vec* prev = nullptr;
    for (const Vec& v : points) {
        if (prev) d = std::min(d, segment(p, *prev, v, halfWidth));
        prev = &v;
    }
    return d;
}

// A closed polygon (any winding).
inline float polygon(Vec p, const std::vector<Vec>& v) {
    float d = dot(p - v[0], p - v[0]);
    float sign = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec e = v[j] - v[i], w = p - v[i];
        const Vec b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
        d = std::min(d, dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// An ellipse (close to exact near its edge, which is all anti-aliasing needs).
inline float ellipse(Vec p, Vec centre, Vec radii) {
    const Vec q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    const float k = length(q);
    const Vec grad{q.x / radii.x, q.y / radii.y};
    return k == 0 ? -std::min(radii.x, radii.y) : (k - 1) * k / std::max(length(grad), 1e-6f);
}

// A heart of height `size` with its point at the bottom, centred on x = centre.x, from top y.
inline float heart(Vec p, Vec topCentre, float size) {
    // Unit heart: point at y = 0, lobes up to about y = 1.1, in y-up coordinates.
    Vec q{std::fabs(p.x - topCentre.x) / size * 1.1f, (topCentre.y + size - p.y) / size * 1.1f};
    float d;
    if (q.y + q.x > 1.0f) {
        d = length(q - Vec{0.25f, 0.75f}) - std::sqrt(2.0f) / 4;
    } else {
        const Vec a = q - Vec{0.0f, 1.0f};
        const Vec b = q - Vec{1.0f, 1.0f} * (0.5f * std::max(q.x + q.y, 0.0f));
        d = std::sqrt(std::min(dot(a, a), dot(b, b))) * (q.x - q.y > 0 ? 1.0f : -1.0f);
    }
    return d * size / 1.1f;
}

inline float unite(float a, float b) { return std::min(a, b); }
inline float intersect(float a, float b) { return std::max(a, b); }
inline float subtract(float a, float b) { return std::max(a, -b); }
inline float outline(float d, float halfWidth) { return std::fabs(d) - halfWidth; }

} // namespace art
