/*
 * Turns colours, paths and gradients into the pixels of one picture through cairo. The path
 * helpers only append to the context's current path; the caller sets a source and then fills or
 * strokes, and the source stays set until it is replaced. Drawing gathers in premultiplied form on
 * the surface until picture() copies it out as straight-alpha RGBA. The colour, hash and dice
 * functions stand apart from the canvas and use fixed arithmetic, so equal input gives equal
 * results.
 */
#include "art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace zentrove::artpack::art {

namespace {

// Rounds before clamping, so 114.75 becomes 115 and overshoot stops at 0 or 255 instead of
// wrapping.
std::uint8_t clampByte(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

Colour withAlpha(Colour c, double alpha) {
    c.a = clampByte(alpha * 255.0);
    return c;
}

// Moves each channel the given share of its way to 255 or 0 and keeps alpha: 100 becomes 134 at
// 0.22 and 78 at -0.22.
Colour shade(Colour c, double amount) {
    const double t = std::clamp(std::abs(amount), 0.0, 1.0);
    const double to = amount >= 0 ? 255.0 : 0.0;
    return {clampByte(c.r + (to - c.r) * t), clampByte(c.g + (to - c.g) * t), clampByte(c.b + (to - c.b) * t), c.a};
}

Colour mix(Colour a, Colour b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {clampByte(a.r + (b.r - a.r) * t), clampByte(a.g + (b.g - a.g) * t), clampByte(a.b + (b.b - a.b) * t),
            clampByte(a.a + (b.a - a.a) * t)};
}

// The weights add up to 1000, so white gives exactly 255.
int luminance(Colour c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

std::uint32_t seedOf(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (const char ch : text) {
        // Through unsigned char, because a signed char above 127 would sign-extend and change the
        // hash between platforms.
        h ^= static_cast<unsigned char>(ch);
        h *= 16777619u;
    }
    return h;
}

// A zero state would stay zero for ever, which is why the constructor replaces a zero seed.
// Changing a shift or their order changes every sequence.
std::uint32_t Dice::next() {
    // xorshift32: plain integer steps, the same on every machine.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state;
}

double Dice::between(double lo, double hi) { return lo + (hi - lo) * (next() / 4294967295.0); }

// Gives 0 to n - 1; for n of zero or less it returns 0 without advancing the state.
int Dice::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

Canvas::Canvas(int width, int height)
    : _width(width),
      _height(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      _cr(cairo_create(_surface)) {
    cairo_set_antialias(_cr, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

void Canvas::source(Colour c, double alpha) {
    cairo_set_source_rgba(_cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0 * alpha);
}

namespace {

void addStops(cairo_pattern_t* p, const std::vector<std::pair<double, Colour>>& stops) {
    for (const auto& [offset, c] : stops)
        cairo_pattern_add_color_stop_rgba(p, offset, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

}  // namespace

void Canvas::linear(double x0, double y0, double x1, double y1, const std::vector<std::pair<double, Colour>>& stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStops(p, stops);
    cairo_set_source(_cr, p);
    // cairo_set_source took its own reference, so this drops just ours.
    cairo_pattern_destroy(p);
}

void Canvas::radial(double cx, double cy, double r, const std::vector<std::pair<double, Colour>>& stops) {
    // The minimum keeps the two circles distinct at radius zero. Beyond r the last stop's colour
    // carries on, so a glow must end in alpha 0.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(r, 0.001));
    addStops(p, stops);
    cairo_set_source(_cr, p);
    cairo_pattern_destroy(p);
}

void Canvas::roundedRect(double x, double y, double w, double h, double radius) {
    // At most half the shorter side, or opposite corners would overlap.
    const double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
    cairo_new_sub_path(_cr);
    if (r <= 0) {
        cairo_rectangle(_cr, x, y, w, h);
        return;
    }
    constexpr double PI = std::numbers::pi;
    cairo_arc(_cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(_cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(_cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(_cr, x + r, y + r, r, PI, 3 * PI / 2);
    cairo_close_path(_cr);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return;
    cairo_new_sub_path(_cr);
    cairo_save(_cr);
    cairo_translate(_cr, cx, cy);
    cairo_scale(_cr, rx, ry);
    cairo_arc(_cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    // Restoring keeps the path but drops the scale, so a later stroke has an even width.
    cairo_restore(_cr);
    cairo_close_path(_cr);
}

void Canvas::star(double cx, double cy, double outer, double inner, int points) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at half steps: five points give ten vertices, 36 degrees
        // apart.
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const double r = i % 2 == 0 ? outer : inner;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    polygon(pts);
}

void Canvas::polygon(const std::vector<std::pair<double, double>>& points) {
    if (points.empty()) return;
    cairo_new_sub_path(_cr);
    cairo_move_to(_cr, points[0].first, points[0].second);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(_cr, points[i].first, points[i].second);
    cairo_close_path(_cr);
}

Picture Canvas::picture() const {
    // Cairo may hold pending drawing; flush before reading the pixels directly.
    cairo_surface_flush(_surface);
    Picture p;
    p.width = _width;
    p.height = _height;
    p.rgba.resize(static_cast<std::size_t>(_width) * _height * 4);
    const unsigned char* data = cairo_image_surface_get_data(_surface);
    const int stride = cairo_image_surface_get_stride(_surface);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            std::uint32_t px;
            std::memcpy(&px, data + static_cast<std::size_t>(y) * stride + x * 4, 4);
            const std::uint32_t a = px >> 24;
            std::uint8_t* out = &p.rgba[(static_cast<std::size_t>(y) * _width + x) * 4];
            // Leaves early, as un() divides by alpha.
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            // Cairo keeps premultiplied native-endian ARGB.
            const auto un = [a](std::uint32_t v) {
                // Adding a / 2 rounds to nearest: v 64 at alpha 128 gives 128.
                return static_cast<std::uint8_t>(std::min(255u, (v * 255 + a / 2) / a));
            };
            out[0] = un((px >> 16) & 0xff);
            out[1] = un((px >> 8) & 0xff);
            out[2] = un(px & 0xff);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    return p;
}

}  // namespace zentrove::artpack::art
