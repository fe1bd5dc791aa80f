// Drawing surfaces of the art generator: coverage masks and an RGBA canvas that shapes and
// masks are painted onto with anti-aliased edges. Coordinates are pixels, y downward, pixel
// centres at +0.5.
#pragma once

#include "platform/picture.h"

#include <functional>
#include <vector>

namespace art {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};
Colour mix(Colour from, Colour to, float t);
inline Colour withAlpha(Colour c, float a) { return {c.r, c.g, c.b, a}; }
Colour rgb(int r, int g, int b); // from 0..255

// Signed distance to a shape's edge in pixels, negative inside.
using Shape = std::function<float(float x, float y)>;
// The colour to paint at a point.
using Paint = std::function<Colour(float x, float y)>;
inline Paint solid(Colour c) {
    return [c](float, float) { return c; };
}
// A vertical gradient from `top` at y0 to `bottom` at y1.
Paint vertical(Colour top, Colour bottom, float y0, float y1);

struct Box {
    int x0, y0, x1, y1; // half-open
};

// Coverage 0..1 of each pixel.
class Mask {
public:
    Mask() = default;
    Mask(int w, int h) : width(w), height(h), values(static_cast<std::size_t>(w) * h, 0.0f) {}
    // The coverage of a shape with a one-pixel soft edge.
    static Mask of(int w, int h, const Shape& shape);

    float get(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : values[static_cast<std::size_t>(y) * width + x];
    }
    float& at(int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; }
    // Approximately Gaussian blur of the given radius (three box passes each way).
    void blur(int radius);
    void multiply(float factor);                         // coverage times factor, at most 1
    void cut(const Mask& other, int ox = 0, int oy = 0); // removes other's coverage (placed at ox, oy)
    void add(const Mask& other, int ox = 0, int oy = 0); // the union of both

    int width = 0, height = 0;
    std::vector<float> values;
};

// The smallest box holding the mask's ink (coverage above 0.02); empty: {width, height, 0, 0}.
Box inkBox(const Mask& m);

// Premultiplied RGBA, top row first.
class Canvas {
public:
    Canvas(int w, int h) : width(w), height(h), px(static_cast<std::size_t>(w) * h * 4, 0.0f) {}

    // Paints where the shape covers, within the box, over what is there.
    void fill(const Shape& shape, const Paint& paint, Box within);
    // Paints with a mask placed at (ox, oy); strength scales its coverage.
    void fill(const Mask& mask, int ox, int oy, const Paint& paint, float strength = 1.0f);

    Colour at(int x, int y) const; // straight colour
    // The colour part, with colours spread into transparent pixels so filtering adds no dark
    // fringes; and the coverage as a grey picture (the alpha picture).
    plat::Picture colourPicture() const;
    plat::Picture alphaPicture() const;

    int width, height;

private:
    void over(int x, int y, Colour c, float coverage);
    std::vector<float> px;
};

} // namespace art
