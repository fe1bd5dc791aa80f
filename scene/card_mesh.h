// The card mesh: one surface of a card as a rectangle with rounded corners, bent by a parabola,
// subdivided by the 3D detail level, with texture coordinates, per-vertex brightness in the
// normal pass and per-vertex transparency in the reflection pass. drawCard sets up the
// transform and the working values; the mesh walks its two corner polygons and its strip into
// a sink: OpenGL in the normal and reflection passes, the silhouette lists in the shadow pass.
#pragma once

#include <cstdint>

inline constexpr float kMeshUnit = 497; // picture pixels per mesh unit

// Render pass kinds the card drawing tells apart (the values of renderPassKind).
inline constexpr std::uint8_t kCardNormalPass = 0, kCardShadowPass = 2, kCardReflectionPass = 3;

// What the mesh reads of the settings, the environment and the game, copied by drawCard.
struct TCardMeshSettings {
    std::uint8_t pass = kCardNormalPass;
    std::int32_t detail3d = 3;   // 1..5
    bool inGame = true;          // spielstatus <> 0
    bool reducedMesh = false;    // reducedCardMesh of the pass
    bool lowEffects = false;     // effect detail low
    bool reducedEffects = false; // effect detail medium or low
    bool highDetail = true;      // the card-detail switch
    bool plainShade = false;     // developer switch 3: brightness by height only
    bool fullBright = false;     // developer switch 4: brightness 1
    std::int32_t gray = 50;      // param.txt values
    std::int32_t blight = 0;
    std::int32_t reflection = 0;
    std::int32_t cardFadeMode = 0;
    std::int32_t seatCount = 2;
    std::int32_t schritt = 0; // the hand's step
};

// The working values of one drawCard call.
struct TCardWork {
    float W = 0, H = 0; // adjusted width and height, picture pixels (the mesh divides by 497)
    float corner = 6;   // corner size in hundredths of H
    float bend = 0, taper = 0;
    float Q = 0;             // fold progress 0..1
    float A = 1;             // card alpha
    float L = 1;             // light factor of the normal pass
    float E1 = 1, E2 = 1;    // reflection alphas of the two ends
    bool surface = false;    // the back surface (already inverted in the reflection pass)
    bool faceSurface = true; // the surface passed to drawCard was the face (the shadow lists take only it)
    bool textureFlip = false;
    bool bendAcross = false;
    std::int32_t pile = 0, slot = 0;
    bool flying = false;
    std::uint8_t flightState = 0;
    bool deckBelowTop = false; // a deck card under the top card
    float slotZ = 0;           // the slot's laid-out z (the deck's side walls)
    TCardMeshSettings settings;
};

// One vertex as the sinks take it: position in mesh units, texture coordinate, colour.
struct TMeshVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};
// Which silhouette list a vertex belongs to in the shadow pass.
enum class TSilhouetteList : std::uint8_t { A, B };

class TCardMeshSink {
public:
    virtual void begin(unsigned primitive) = 0; // GL_POLYGON or GL_QUAD_STRIP
    virtual void vertex(const TMeshVertex& v, TSilhouetteList list) = 0;
    virtual void end() = 0;

protected:
    ~TCardMeshSink() = default;
};

// Points n of each corner curve (n + 1 points) and segments k of the strip (k + 1 pairs).
int cardCornerPoints(const TCardWork& w);
int cardStripSegments(const TCardWork& w);

// The bend displacement at (X, Y): kind 1 in x, 2 in y, 3 in depth (mesh units).
float cardBendOffset(const TCardWork& w, int kind, float bend, float Y, float X);
// Brightness of a vertex in the normal pass as an RGBA colour.
void cardShade(const TCardWork& w, int count, int tilt, float a, float s, float rgba[4]);
// Colour and transparency of a vertex in the reflection pass.
void cardMirrorColour(const TCardWork& w, float s, float rgba[4]);

// The whole surface: bottom (or left) corners, the strip, top (or right) corners.
void drawCardMesh(const TCardWork& w, TCardMeshSink& sink);
