/*
 * Turns the numbered table sets into their pictures and parameter text, and paints the two preview
 * strips. A set number runs from 1 to kTableSets and is not checked; it picks the colours from
 * kLooks and the model from kTableSetList, and the model decides which parts are drawn or written.
 * The preview tiles and the full pictures take the same colours and seeds through the same surface
 * painters, so a change to a look reaches both.
 */
#include "table_set_art.h"

#include "app/table_sets.h"
#include "assets/art/canvas.h"
#include "assets/art/shapes.h"
#include "assets/cards/card_painter.h"
#include "rooms.h"
#include "surfaces.h"

#include <cmath>

namespace art::tables {

namespace {

enum class ClothKind { Wood, Marble, Felt };

// The entries of kLooks stand in set order, set 1 first. A colour left as {} is black, so it suits
// only a part that the set's model does not show.
struct SetLook {
    ClothKind cloth;
    Rgb clothLight, clothDark; // felt and marble take the light one as their colour
    Rgb inset, rail;           // felt of the inset, leather of the rail
    RoomStyle room;
};

// clang-format off
const SetLook kLooks[kTableSets] = {
    {ClothKind::Wood, {0.74f, 0.52f, 0.31f}, {0.40f, 0.23f, 0.11f}, {}, {},
     {WallKind::Damask, {0.62f, 0.58f, 0.44f}, {0.17f, 0.16f, 0.11f}, {0.30f, 0.17f, 0.08f},
      {0.26f, 0.16f, 0.09f}, {1.0f, 0.86f, 0.58f}, 11}},
    {ClothKind::Marble, {0.91f, 0.90f, 0.87f}, {0.42f, 0.42f, 0.46f}, {}, {},
     {WallKind::StoneBlocks, {0.76f, 0.73f, 0.67f}, {0.24f, 0.24f, 0.26f}, {0.30f, 0.30f, 0.33f},
      {0.20f, 0.20f, 0.23f}, {1.0f, 0.95f, 0.85f}, 22}},
    {ClothKind::Felt, {0.11f, 0.40f, 0.19f}, {}, {0.15f, 0.49f, 0.24f}, {0.42f, 0.31f, 0.24f},
     {WallKind::Damask, {0.27f, 0.40f, 0.27f}, {0.05f, 0.10f, 0.06f}, {0.26f, 0.15f, 0.08f},
      {0.32f, 0.08f, 0.08f}, {1.0f, 0.90f, 0.62f}, 33}},
    {ClothKind::Felt, {0.10f, 0.22f, 0.50f}, {}, {}, {0.62f, 0.37f, 0.19f},
     {WallKind::Damask, {0.31f, 0.33f, 0.47f}, {0.05f, 0.06f, 0.12f}, {0.20f, 0.12f, 0.07f},
      {0.12f, 0.10f, 0.20f}, {0.95f, 0.90f, 0.80f}, 44}},
    {ClothKind::Felt, {0.50f, 0.10f, 0.12f}, {}, {}, {0.40f, 0.36f, 0.33f},
     {WallKind::WoodPanels, {0.55f, 0.26f, 0.20f}, {0.12f, 0.04f, 0.04f}, {0.20f, 0.10f, 0.06f},
      {0.15f, 0.05f, 0.05f}, {1.0f, 0.80f, 0.55f}, 55}},
};
// clang-format on

const SetLook& lookOf(int set) { return kLooks[set - 1]; }
// The model is the last decimal digit of the first parameter: 17 means model 7.
int modelOf(int set) { return kTableSetList[static_cast<std::size_t>(set - 1)].param[0] % 10; }
// The wide step keeps the sets' seeds apart: set 1 starts at 7919 and set 2 at 15838, far more
// than the small offsets added here and in the surface painters.
std::uint32_t seedOf(int set) { return static_cast<std::uint32_t>(set) * 7919u; }

plat::Picture cloth(int set, int side) {
    const SetLook& look = lookOf(set);
    switch (look.cloth) {
    case ClothKind::Wood:
        return woodPlanks(side, look.clothLight, look.clothDark, seedOf(set));
    case ClothKind::Marble:
        return marble(side, look.clothLight, look.clothDark, seedOf(set));
    case ClothKind::Felt:
        break;
    }
    // Felt takes its one colour from clothLight; clothDark has no effect on it.
    return felt(side, look.clothLight, seedOf(set));
}

// The colour of a picture that repeats, at (x, y) in its pixels.
Colour sample(const plat::Picture& p, float x, float y) {
    // Floor and the second modulo make negative positions wrap too, since % keeps the sign in C++:
    // with a width of 256, x = -3 gives -3, then 253. A plain cast would round -0.5 to 0 instead
    // of -1.
    const int px = ((static_cast<int>(std::floor(x)) % p.width) + p.width) % p.width;
    const int py = ((static_cast<int>(std::floor(y)) % p.height) + p.height) % p.height;
    const std::uint8_t* c = p.at(px, py);
    return rgb(c[0], c[1], c[2]);
}

Colour shaded(Colour c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

constexpr int kTableTileWidth = 256, kTableTileHeight = 128;
constexpr int kBackTileWidth = 160, kBackTileHeight = 128;

// One table top seen from above in its tile: the shape of its model, its cloth, its rail.
void paintTableTile(Canvas& c, int set) {
    const float x0 = static_cast<float>((set - 1) * kTableTileWidth);
    const Vec centre{x0 + kTableTileWidth / 2.0f, kTableTileHeight / 2.0f};
    const plat::Picture top = cloth(set, surfaceSide(2));
    const int model = modelOf(set);
    const Box box{static_cast<int>(x0), 0, static_cast<int>(x0) + kTableTileWidth, kTableTileHeight};
    // Stepping two texels per pixel shows the cloth at half size, and sample wraps where the tile
    // runs past the texture. The light falls from 1.1 at the centre to about 0.89 at 110 pixels
    // from it.
    const auto clothPaint = [&](float x, float y) {
        const float light = 1.1f - 0.5f * length(Vec{x, y} - centre) / kTableTileWidth;
        return shaded(sample(top, x * 2, y * 2), light);
    };
    // The rectangular table reaches 112 x 50 from its centre, which leaves 16 and 14 pixels free
    // in the tile. It is finished here, with a dark border instead of a rail.
    if (model == 0) {
        const Vec half{112, 50};
        c.fill([=](float x, float y) { return roundedBox({x, y}, centre, half, 4); }, clothPaint, box);
        const SetLook& look = lookOf(set);
        const Colour edge = rgb(static_cast<int>(look.clothDark.r * 255), static_cast<int>(look.clothDark.g * 255),
                                static_cast<int>(look.clothDark.b * 255));
        c.fill([=](float x, float y) { return outline(roundedBox({x, y}, centre, half, 4), 2.5f); }, solid(edge), box);
        return;
    }
    // Racetrack tables (models 1, 3, 6) and the round table (7).
    const float radius = model == 7 ? 56 : 52, straight = model == 7 ? 0 : 58;
    // Distance to the table's edge, negative inside; a negative grow moves the edge inwards. The
    // straight part is taken off first, leaving a circle at each end. With radius 52 and straight
    // 58, a point 100 to the right of the centre has dx = 42 and lies 10 inside.
    const auto track = [=](float x, float y, float grow) {
        const float dx = std::max(std::fabs(x - centre.x) - straight, 0.0f);
        return length(Vec{dx, y - centre.y}) - radius - grow;
    };
    c.fill([=](float x, float y) { return track(x, y, 0); }, clothPaint, box);
    // Model 1 shows bare cloth, so the inset and rail textures are not made for it.
    if (model == 1) return;
    const SetLook& look = lookOf(set);
    // The seed offsets, 1 for the inset and 2 for the rail, match those in tableSetPictures and
    // must change together with them.
    const plat::Picture inset = felt(surfaceSide(2), look.inset, seedOf(set) + 1);
    if (model == 3)
        c.fill([=](float x, float y) { return track(x, y, -20); },
               [&](float x, float y) { return sample(inset, x * 2, y * 2); }, box);
    const plat::Picture rail = leather(surfaceSide(2), look.rail, seedOf(set) + 2);
    c.fill([=](float x, float y) { return outline(track(x, y, -4), 6); },
           [&](float x, float y) {
               const float across = -track(x, y, -10) / 12; // 0 outside .. 1 inside
               return shaded(sample(rail, x * 4, y * 4),
                             0.7f + 0.7f * std::sin(3.14159f * std::clamp(across, 0.0f, 1.0f)));
           },
           box);
}

} // namespace

// Returns file names with their pictures for one set. Cloth, light map and room are there for
// every set; picturesOfModel decides on inset, rail and edge. The level changes the sizes but not
// the seeds.
std::vector<std::pair<std::string, plat::Picture>> tableSetPictures(int set, int level) {
    const SetLook& look = lookOf(set);
    const int side = surfaceSide(level);
    std::vector<std::pair<std::string, plat::Picture>> files;
    files.emplace_back("tisch.jpg", cloth(set, side));
    files.emplace_back("tischlm.jpg", lightMap(side));
    files.emplace_back("out.jpg", paintRoom(look.room, roomSide(level), roomSide(level)));
    const TModelPictures pictures = picturesOfModel(modelOf(set));
    if (pictures.inset) files.emplace_back("tisch2.jpg", felt(side, look.inset, seedOf(set) + 1));
    if (pictures.rail) files.emplace_back("tisch3.jpg", leather(side, look.rail, seedOf(set) + 2));
    // The edge uses the cloth's two colours at 0.8 of their brightness, so it looks like the same
    // wood, a little darker.
    if (pictures.edge)
        files.emplace_back("tischk.jpg", woodEdge(edgeLength(level), edgeHeight(level), scaled(look.clothLight, 0.8f),
                                                  scaled(look.clothDark, 0.8f), seedOf(set) + 3));
    return files;
}

std::string paramText(int set) {
    const TTableSet& t = kTableSetList[static_cast<std::size_t>(set - 1)];
    std::string text = "; " + std::string(t.name) + "\r\n";
    for (std::size_t k = 0; k < kParamKeys.size(); ++k) {
        // Keys and values pair up by index, so kParamKeys must follow the order of param. Values
        // need to be zero or more and get at least two digits: 7 is written as 07, 12 as 12. No
        // separator is added between key and value.
        const std::int32_t v = t.param[k];
        text += std::string(kParamKeys[k]) + (v < 10 ? "0" : "") + std::to_string(v) + "\r\n";
    }
    return text;
}

Strip tableStrip() {
    Canvas c(kTableTileWidth * kTableSets, kTableTileHeight);
    // Set n fills the tile that starts at (n - 1) * 256, so the strip grows with kTableSets.
    for (int set = 1; set <= kTableSets; ++set) paintTableTile(c, set);
    return {c.colourPicture(), c.alphaPicture()};
}

Strip backStrip() {
    Canvas c(kBackTileWidth * 3, kBackTileHeight);
    constexpr int cardWidth = 72;
    for (int design = 1; design <= 3; ++design) {
        const Canvas back = cards::paintBack(design, cardWidth);
        // Centres the back in its tile: one 72 wide starts 44 pixels in, so the second design
        // begins at 204.
        const int ox = (design - 1) * kBackTileWidth + (kBackTileWidth - back.width) / 2;
        const int oy = (kBackTileHeight - back.height) / 2;
        for (int y = 0; y < back.height; ++y)
            for (int x = 0; x < back.width; ++x) {
                const Colour col = back.at(x, y);
                if (col.a <= 0) continue;
                // Copies one pixel: the constant -1 counts as inside the shape, and the box limits
                // the fill to this pixel. Fully transparent pixels are skipped above, which leaves
                // the strip's background as it was.
                c.fill([](float, float) { return -1.0f; }, solid(col), {ox + x, oy + y, ox + x + 1, oy + y + 1});
            }
    }
    return {c.colourPicture(), c.alphaPicture()};
}

} // namespace art::tables
