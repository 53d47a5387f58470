#pragma once

#include <cairo.h>

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "Pictures.h"

namespace zentrove::artpack::art {

// Colour arithmetic for recipes; every result is opaque unless said.
Colour withAlpha(Colour c, double alpha);
// Towards white (amount > 0) or black (amount < 0), |amount| from 0 to 1.
Colour shade(Colour c, double amount);
Colour mix(Colour a, Colour b, double t);
// 0 (black) to 255 (white), as the eye weighs the channels.
int luminance(Colour c);

// The same number for the same text on every machine (FNV-1a), the seed of
// a recipe's variations.
std::uint32_t seedOf(std::string_view text);
// A small deterministic generator for recipes that scatter things.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : _state(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t next();
    // From lo to hi.
    double between(double lo, double hi);
    int below(int n);

private:
    std::uint32_t _state;
};

// A drawing surface of one picture: a cairo context over premultiplied
// pixels, with the path helpers recipes share. Cairo's own paths only, never
// its text, so the pixels do not hang on the fonts a machine has.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return _cr; }
    int width() const { return _width; }
    int height() const { return _height; }

    void source(Colour c, double alpha = 1.0);
    // A linear gradient from (x0, y0) to (x1, y1) through the stops (offset, colour).
    void linear(double x0, double y0, double x1, double y1, const std::vector<std::pair<double, Colour>>& stops);
    // A radial gradient from the centre outwards to radius r.
    void radial(double cx, double cy, double r, const std::vector<std::pair<double, Colour>>& stops);

    void roundedRect(double x, double y, double w, double h, double radius);
    void ellipse(double cx, double cy, double rx, double ry);
    void circle(double cx, double cy, double r) { ellipse(cx, cy, r, r); }
    // A star of `points` tips, the first pointing up.
    void star(double cx, double cy, double outer, double inner, int points);
    // A closed polygon through the points.
    void polygon(const std::vector<std::pair<double, double>>& points);

    void save() { cairo_save(_cr); }
    void restore() { cairo_restore(_cr); }
    void fill() { cairo_fill(_cr); }
    void fillKeep() { cairo_fill_preserve(_cr); }
    void stroke(double lineWidth) {
        cairo_set_line_width(_cr, lineWidth);
        cairo_stroke(_cr);
    }
    void strokeKeep(double lineWidth) {
        cairo_set_line_width(_cr, lineWidth);
        cairo_stroke_preserve(_cr);
    }

    // The straight-alpha pixels drawn so far.
    Picture picture() const;

private:
    int _width;
    int _height;
    cairo_surface_t* _surface;
    cairo_t* _cr;
};

}  // namespace zentrove::artpack::art
