// Faces of one shadow volume that another volume covers. The shadow pass counts a pixel where
// any face it draws lies in front of the depth buffer, and the faces it draws are those the eye
// sees from inside their volume (each volume's far side). So a face of one volume that lies
// wholly behind another volume, seen from the eye, adds no pixel: along the eye ray through each
// of its pixels the other volume's far side lies nearer. The volumes of stacked chips cover each
// other that way over most of their length.
#pragma once

#include <array>
#include <vector>

// The convex volume of a triangle strip of rim points and their far points (vertex pairs, the
// rim closing from its last pair to its first with no face drawn there), above the eye-space
// plane n . X = d, in eye coordinates (the eye at the origin, looking down -z).
class TVolumeHull {
public:
    // False, and the hull covers nothing, unless the strip bounds a convex volume whose near cap
    // faces the eye and whose faces seen from inside are all drawn (drawn[k]: triangle k).
    // `nearDistance`: the projection's near clipping plane lies at z = -nearDistance.
    bool build(const float* xyz, int pairs, const std::vector<bool>& drawn, const double n[3], double d,
               double nearDistance);

    // The eye ray to p passes through the volume and leaves it, clear of its edges, before p.
    bool behind(const float* p) const;
    // No eye ray through the triangle meets the rim's closing gap (nothing is drawn there).
    bool clearOfClosing(const float* a, const float* b, const float* c) const;

private:
    struct TPlane {
        double a[3], b; // inside: a . X <= b, |a| = 1
    };
    std::vector<TPlane> planes;
    std::vector<double> slack;                    // kept between builds: no allocation in a steady frame
    std::array<std::array<double, 2>, 9> closing; // the closing gap's surroundings seen from the eye, convex
    std::size_t closingCount = 0;
    std::array<double, 4> seenBox{}; // x0, y0, x1, y1 of the volume seen from the eye
    bool valid = false;
};
