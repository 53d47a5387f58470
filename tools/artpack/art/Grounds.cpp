// Grounds: a landscape under its sky (a battlefield by day or night), and tiled ground.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/Kinds.h"

namespace zentrove::artpack::art::kinds_of {

namespace {

constexpr double PI = std::numbers::pi;
const Colour WHITE{255, 255, 255, 255};

// A ridge of hills from the left edge to the right at about `base`, filled
// down to the bottom.
void hills(Canvas& c, double w, double h, double base, double height, Dice& dice) {
    cairo_t* cr = c.cr();
    const double f1 = dice.between(1.2, 2.2), f2 = dice.between(2.5, 4.5);
    const double p1 = dice.between(0, 2 * PI), p2 = dice.between(0, 2 * PI);
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 48; ++i) {
        const double k = i / 48.0;
        const double y = base - height * (0.6 * (0.5 + 0.5 * std::sin(k * f1 * PI + p1)) +
                                          0.4 * (0.5 + 0.5 * std::sin(k * f2 * PI + p2)));
        cairo_line_to(cr, k * w, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
}

}  // namespace

// A landscape: sky by the `time` of day (day, dusk, night) with a sun or the
// moon and stars, clouds, two ridges of hills and the ground in the colour
// from the `horizon` (a share of the height) down.
void landscape(Canvas& c, const Request& r, Settings& s) {
    const std::string time = s.choice("time", "day", {"day", "dusk", "night"});
    const double horizon = s.number("horizon", 0.6, 0.2, 0.9);
    const int clouds = s.whole("clouds", time == "night" ? 0 : 3, 0, 12);
    const double w = r.width, h = r.height;
    const double hy = h * horizon;
    Dice dice(seedOf(r.name) ^ static_cast<std::uint32_t>(r.width * 31 + r.height));
    cairo_t* cr = c.cr();

    Colour top{64, 132, 214, 255}, low{178, 214, 240, 255}, tint{255, 255, 255, 255};
    if (time == "dusk") top = {58, 52, 112, 255}, low = {244, 156, 96, 255}, tint = {255, 190, 150, 255};
    if (time == "night") top = {8, 12, 36, 255}, low = {36, 48, 92, 255}, tint = {90, 110, 170, 255};
    const Colour land = time == "day" ? r.colour : mix(r.colour, tint, 0.25);
    const Colour landDark = time == "night" ? mix(shade(land, -0.55), top, 0.3) : land;

    c.linear(0, 0, 0, hy, {{0, top}, {1, low}});
    cairo_paint(cr);

    const double side = std::min(w, h);
    if (time == "night") {
        for (int i = 0; i < std::max(12, static_cast<int>(w * hy / 900)); ++i) {
            const double x = dice.between(0, w), y = dice.between(0, hy * 0.85);
            c.circle(x, y, dice.between(0.4, 1.2) * std::max(1.0, side / 200));
            c.source(WHITE, dice.between(0.4, 1.0));
            c.fill();
        }
        const double mx = w * 0.78, my = hy * 0.3, mr = side * 0.08;
        c.circle(mx, my, mr * 2.2);
        c.radial(mx, my, mr * 2.2, {{0, withAlpha({220, 230, 255, 255}, 0.35)}, {1, withAlpha(top, 0)}});
        c.fill();
        // A crescent: the moon with a disc of sky over its right side.
        c.save();
        c.circle(mx, my, mr);
        cairo_clip(cr);
        c.source({240, 240, 220, 255});
        cairo_paint(cr);
        c.circle(mx + mr * 0.45, my - mr * 0.2, mr * 0.85);
        c.source(mix(top, low, 0.3));
        c.fill();
        c.restore();
    } else {
        const double sx = time == "day" ? w * 0.8 : w * 0.3, sy = time == "day" ? hy * 0.28 : hy * 0.92;
        const double sr = side * (time == "day" ? 0.07 : 0.14);
        c.circle(sx, sy, sr * 3);
        c.radial(sx, sy, sr * 3, {{0, withAlpha({255, 245, 200, 255}, 0.6)}, {1, withAlpha(low, 0)}});
        c.fill();
        c.circle(sx, sy, sr);
        c.source(time == "day" ? Colour{255, 244, 190, 255} : Colour{255, 200, 120, 255});
        c.fill();
    }
    for (int i = 0; i < clouds; ++i) {
        const double cx = dice.between(0.05, 0.95) * w, cy = dice.between(0.1, 0.55) * hy;
        const double cw = side * dice.between(0.12, 0.22);
        for (int k = 0; k < 4; ++k) {
            c.ellipse(cx + (k - 1.5) * cw * 0.45, cy - (k == 1 || k == 2 ? cw * 0.18 : 0), cw * 0.42, cw * 0.28);
        }
        c.source(time == "day" ? WHITE : mix(WHITE, tint, 0.6), 0.8);
        c.fill();
    }

    // Far hills fade into the sky; near ones are the land's own colour.
    hills(c, w, h, hy, h * 0.14, dice);
    c.source(mix(landDark, low, 0.55));
    c.fill();
    hills(c, w, h, hy + h * 0.03, h * 0.08, dice);
    c.source(mix(landDark, low, 0.3));
    c.fill();
    c.roundedRect(0, hy + h * 0.02, w, h - hy, 0);
    c.linear(0, hy, 0, h, {{0, shade(landDark, 0.08)}, {1, shade(landDark, -0.4)}});
    c.fill();
    // Tufts and stones on the ground, smaller towards the horizon.
    for (int i = 0; i < std::max(6, static_cast<int>(w / 24)); ++i) {
        const double k = dice.between(0.1, 1.0);
        const double x = dice.between(0, w), y = hy + h * 0.04 + (h - hy) * 0.92 * k;
        const double size = std::max(1.0, side * 0.025 * (0.4 + k));
        if (dice.below(3) == 0) {
            c.ellipse(x, y, size * 1.4, size * 0.8);
            c.source(shade(mix(landDark, {140, 140, 140, 255}, 0.35), -0.05 + 0.1 * k));
        } else {
            c.polygon({{x - size, y},
                       {x - size * 0.3, y - size * 1.6},
                       {x, y - size * 0.4},
                       {x + size * 0.4, y - size * 1.8},
                       {x + size, y}});
            c.source(shade(landDark, -0.25));
        }
        c.fill();
    }
}

// Tiled ground or a wall: `rows` x `columns` stones in the colour, each a
// little lighter or darker, in mortar; every other row offset when `bond`.
void tiles(Canvas& c, const Request& r, Settings& s) {
    const int rows = s.whole("rows", 2, 1, 32);
    const int columns = s.whole("columns", 4, 1, 32);
    const bool bond = s.flag("bond", true);
    const double w = r.width, h = r.height;
    c.source(shade(r.colour, -0.55));
    cairo_paint(c.cr());
    const double th = h / rows, tw = w / columns;
    const double gap = std::max(1.0, std::min(tw, th) * 0.08);
    Dice dice(static_cast<std::uint32_t>(rows * 131 + columns) ^ (r.colour.r << 16) ^ (r.colour.g << 8) ^ r.colour.b);
    for (int row = 0; row < rows; ++row) {
        const double offset = bond && row % 2 == 1 ? -tw / 2 : 0;
        for (int col = 0; col <= columns; ++col) {
            const double x = offset + col * tw, y = row * th;
            if (x >= w) break;
            const Colour stone = shade(r.colour, dice.between(-0.12, 0.12));
            c.roundedRect(x + gap / 2, y + gap / 2, tw - gap, th - gap, gap);
            c.linear(0, y, 0, y + th, {{0, shade(stone, 0.18)}, {1, shade(stone, -0.2)}});
            c.fill();
        }
    }
}

}  // namespace zentrove::artpack::art::kinds_of
