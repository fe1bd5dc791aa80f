// The procedural table under the cards and chips: one of eight models chosen by the
// environment's `rund` (0 flat cloth with a front edge, 1 racetrack with a rounded edge, 2
// curved strips, 3..6 racetrack with inset, border ring and padded rail, 7 round with rail; 8
// and 9 draw no table). Each model walks its geometry into a sink: OpenGL when drawn, a
// recorder in tests.
#pragma once

#include <cstdint>

// What a model sends: primitives with per-vertex texture coordinates and colours, and the few
// state changes it makes between them.
class TTableSink {
public:
    virtual void begin(unsigned primitive) = 0;
    virtual void texCoord(float u, float v) = 0;
    virtual void colour(float r, float g, float b, float a) = 0;
    virtual void vertex(float x, float y, float z) = 0;
    virtual void end() = 0;
    virtual void bindTexture(std::int32_t id) = 0;
    virtual void enableLighting() = 0;
    virtual void enableTexturing() = 0;
    virtual void translate(float x, float y, float z) = 0;
    virtual void rotate(float degrees, float x, float y, float z) = 0;

protected:
    ~TTableSink() = default;
};

// The inputs of one table layer (table-frame units; y grows away from the viewer).
struct TTableModelInput {
    std::int32_t model = 0; // rund mod 10
    std::uint8_t layer = 0; // tTableLayer
    bool mirrored = false;  // the stencil mark of the mirror
    std::int32_t detail3d = 3;
    float x0 = 0, y0 = 0.02f, W = 3.3f, H = -3.625f, z = 0;
    std::int32_t rx = 1, ry = 1;   // repeats of the cloth (1 x 1 in the light-map layer)
    std::int32_t edgeTexture = 0;  // tischk.jpg, 0 in the light-map layer
    std::int32_t clothTexture = 0; // tisch.jpg
    std::int32_t lightMap = 0;     // tischlm.jpg
    std::int32_t insetTexture = 0; // tisch2.jpg
    std::int32_t railTexture = 0;  // tisch3.jpg
    std::int32_t kbreite = 1;      // repeats along the edge of model 0
    std::int32_t transparenz = 0;  // 0..99
    std::int32_t wlight = 0;       // rail lighting variant of models 3..6
    bool noTexCoords() const { return layer == 5 || layer == 6; }
    bool lightMapLayer() const { return layer == 1; }
};

// Points of the outline (N) and rings of rounded edges and rails (N div 16 + 3) by 3D detail.
int tableSegments(int detail3d);
int tableRings(int detail3d);
int curvedTableStrips(int detail3d);

// Draws the model into the sink; the current matrix is the table frame (the models' own
// turns and moves go through the sink). A model number outside 0..7 draws nothing.
void drawTableModel(const TTableModelInput& in, TTableSink& sink);

// The sink that draws with OpenGL immediate mode.
TTableSink& glTableSink();
