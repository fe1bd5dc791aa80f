#include "rooms.h"

#include "assets/art/noise.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace art::tables {

namespace {

constexpr float kQuadWidth = 1088, kQuadHeight = 828; // design units
constexpr float kDadoTop = 0.6f, kDadoBottom = 0.625f, kFloorTop = 0.8f;
constexpr std::array<float, 4> kLampsX{0.1f, 0.34f, 0.66f, 0.9f};
constexpr float kLampY = 0.3f;

// The wall's covering at (x, y) in design units: 1 plain, below 1 where it is recessed.
float wallRelief(WallKind kind, float x, float y, std::uint32_t seed) {
    switch (kind) {
    case WallKind::WoodPanels: {
        // Panels of 136 x 250 with bevelled frames.
        const float px = std::fmod(x, 136.0f), py = std::fmod(y + 40, 250.0f);
        const float inset = std::min({px, 136 - px, py, 250 - py});
        const float frame = inset < 12 ? 1.0f : inset < 16 ? 0.82f : inset < 18 ? 1.12f : 0.94f;
        const float grain = tiledFbm(x / 400, y / 30, 64, 3, seed);
        return frame * (0.9f + 0.2f * grain);
    }
    case WallKind::StoneBlocks: {
        const int row = static_cast<int>(std::floor(y / 90));
        const float shift = row % 2 == 0 ? 0 : 90;
        const float bx = std::fmod(x + shift, 180.0f), by = std::fmod(y, 90.0f);
        const float joint = std::min({bx, 180 - bx, by, 90 - by});
        const float stone = 0.9f + 0.16f * tiledFbm(x / 60, y / 60, 64, 4, seed + row);
        return joint < 2.5f ? 0.7f : stone;
    }
    case WallKind::Damask: {
        // A repeating ornament of lozenges and stripes, faintly printed on fabric.
        const float cx = std::fmod(x, 68.0f) - 34, cy = std::fmod(y, 96.0f) - 48;
        const float lozenge = std::fabs(cx) / 30 + std::fabs(cy) / 42;
        const float ornament = lozenge < 1 && lozenge > 0.7f ? 1.08f : lozenge < 0.35f ? 1.06f : 1.0f;
        const float fibre = tiledFbm(x / 6, y / 6, 256, 2, seed);
        return ornament * (0.94f + 0.1f * fibre);
    }
    }
    return 1;
}

// The lamps' light at (x, y) in design units: 0 far away, above 1 at a lamp's shade.
float lampLight(float x, float y) {
    float light = 0;
    for (float lampX : kLampsX) {
        const float dx = (x - lampX * kQuadWidth) / 150, dy = (y - kLampY * kQuadHeight) / 210;
        light += std::exp(-(dx * dx + dy * dy));
        // A halo around the shade, and the shade: a small trapezoid, brightest at its rim.
        const float hx = (x - lampX * kQuadWidth) / 34, hy = (y - kLampY * kQuadHeight + 10) / 30;
        light += 0.5f * std::exp(-(hx * hx + hy * hy));
        const float sx = (x - lampX * kQuadWidth) / 18, sy = (y - kLampY * kQuadHeight + 14) / 16;
        // Coverage with an edge about a design unit wide, so the shade's outline is smooth.
        const float inside = std::clamp((1 - std::fabs(sy)) * 16, 0.0f, 1.0f) *
                             std::clamp((1 + 0.35f * sy - std::fabs(sx)) * 18, 0.0f, 1.0f);
        light += inside * (1.3f + 0.5f * (sy + 1) / 2);
        // The bracket that holds it, a thin dark stem below the shade.
        const float stemX = std::fabs(x - lampX * kQuadWidth), stemY = y - kLampY * kQuadHeight;
        if (stemX < 1.5f && stemY > 2 && stemY < 20) light -= 3;
    }
    return light;
}

} // namespace

plat::Picture paintRoom(const RoomStyle& s, int width, int height) {
    return render(width, height, [&](float u, float v) {
        const float x = u * kQuadWidth, y = v * kQuadHeight;
        const float light = lampLight(x, y);
        Rgb c;
        if (v < kDadoTop) {
            const Rgb wall = mixRgb(s.wallDark, s.wallLight, std::min(light, 1.0f));
            c = scaled(wall, wallRelief(s.wall, x, y, s.seed));
            // The ceiling's shadow at the top of the wall.
            c = scaled(c, 0.55f + 0.45f * std::clamp(v / 0.12f, 0.0f, 1.0f));
        } else if (v < kDadoBottom) {
            const float t = (v - kDadoTop) / (kDadoBottom - kDadoTop);
            c = scaled(s.wainscot, 1.25f - 0.5f * t);
        } else if (v < kFloorTop) {
            const float panel = std::fmod(x, 68.0f) < 3 ? 0.7f : 1.0f;
            c = scaled(s.wainscot, panel * (0.75f + 0.15f * tiledFbm(x / 200, y / 20, 64, 3, s.seed + 3)));
        } else {
            const float depth = (v - kFloorTop) / (1 - kFloorTop);
            c = scaled(s.floor, (0.6f + 0.5f * depth) * (0.9f + 0.2f * tiledFbm(x / 40, y / 40, 64, 3, s.seed + 5)));
        }
        if (v >= kDadoTop) c = scaled(c, 0.8f + 0.3f * std::min(light, 1.0f));
        if (light < -1)
            c = scaled(s.wainscot, 0.6f); // the bracket
        else if (light > 1.2f && v < kDadoTop)
            c = mixRgb(c, s.lamp, std::min(light - 1.2f, 1.0f));
        // Darker towards the screen's corners.
        const float dx = u - 0.5f, dy = v - 0.45f;
        return scaled(c, 1.05f - 0.9f * (dx * dx + dy * dy));
    });
}

} // namespace art::tables
