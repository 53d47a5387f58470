// Plain shapes: flat fills, frames, panels, bars, buttons, glows and dots.
#include <algorithm>
#include <cmath>

#include "art/Kinds.h"

namespace zentrove::artpack::art::kinds_of {

namespace {

double defaultRadius(const Request& r, double share, double cap) {
    return std::min(cap, std::min(r.width, r.height) * share);
}

}  // namespace

// The colour all over: a size holder, or a flat backdrop.
void fill(Canvas& c, const Request& r, Settings&) {
    c.source(r.colour);
    cairo_paint(c.cr());
}

// A border and nothing inside it: what frames a picture or a head.
void frame(Canvas& c, const Request& r, Settings& s) {
    const double w = r.width, h = r.height;
    const double thick = s.number("thickness", std::max(2.0, std::round(std::min(w, h) * 0.06)), 1, 64);
    const double radius = s.number("radius", defaultRadius(r, 0.12, 14), 0, 512);
    const Colour inner = s.colour("inner", shade(r.colour, 0.45));
    const bool corners = s.flag("corners", std::min(w, h) >= 48);

    c.roundedRect(thick / 2, thick / 2, w - thick, h - thick, radius);
    c.linear(0, 0, 0, h, {{0, shade(r.colour, 0.25)}, {0.5, r.colour}, {1, shade(r.colour, -0.35)}});
    c.stroke(thick);
    // A thin light line inside the border gives it an edge.
    const double in = thick + 0.5;
    c.roundedRect(in, in, w - 2 * in, h - 2 * in, std::max(0.0, radius - thick));
    c.source(inner, 0.7);
    c.stroke(1);
    if (corners) {
        const double d = std::max(3.0, thick * 1.4);
        for (const auto& [x, y] : std::vector<std::pair<double, double>>{
                 {thick, thick}, {w - thick, thick}, {thick, h - thick}, {w - thick, h - thick}}) {
            c.polygon({{x, y - d}, {x + d, y}, {x, y + d}, {x - d, y}});
            c.source(shade(r.colour, 0.4));
            c.fillKeep();
            c.source(shade(r.colour, -0.5));
            c.stroke(1);
        }
    }
}

// A rounded, shaded panel with a rim: what text and figures sit on.
void panel(Canvas& c, const Request& r, Settings& s) {
    const double w = r.width, h = r.height;
    const double radius = s.number("radius", defaultRadius(r, 0.12, 16), 0, 512);
    const Colour rim = s.colour("rim", shade(r.colour, 0.4));
    const double rimWidth = s.number("rimWidth", std::min(w, h) >= 40 ? 2 : 1, 0, 32);
    const bool gloss = s.flag("gloss", true);

    const double inset = rimWidth / 2;
    c.roundedRect(inset, inset, w - rimWidth, h - rimWidth, radius);
    c.linear(0, 0, 0, h, {{0, shade(r.colour, 0.14)}, {0.55, r.colour}, {1, shade(r.colour, -0.25)}});
    c.fillKeep();
    if (rimWidth > 0) {
        c.linear(0, 0, 0, h, {{0, rim}, {1, shade(rim, -0.35)}});
        c.stroke(rimWidth);
    } else {
        cairo_new_path(c.cr());
    }
    if (gloss && h >= 12) {
        // A faint light band along the top edge.
        const double g = rimWidth + 1;
        c.roundedRect(g, g, w - 2 * g, std::min(h * 0.35, 40.0), std::max(0.0, radius - g));
        c.linear(0, g, 0, g + std::min(h * 0.35, 40.0),
                 {{0, withAlpha({255, 255, 255, 255}, 0.14)}, {1, withAlpha({255, 255, 255, 255}, 0.0)}});
        c.fill();
    }
}

// A bar: the track it runs in, or the fill that grows along it.
void bar(Canvas& c, const Request& r, Settings& s) {
    const double w = r.width, h = r.height;
    const std::string part = s.choice("part", "fill", {"fill", "track"});
    const double radius = s.number("radius", h / 2, 0, 512);
    if (part == "track") {
        c.roundedRect(0.5, 0.5, w - 1, h - 1, radius);
        c.linear(0, 0, 0, h, {{0, shade(r.colour, -0.3)}, {0.4, r.colour}, {1, shade(r.colour, 0.12)}});
        c.fillKeep();
        c.source(shade(r.colour, 0.35), 0.9);
        c.stroke(1);
        return;
    }
    c.roundedRect(0, 0, w, h, radius);
    c.linear(0, 0, 0, h, {{0, shade(r.colour, 0.35)}, {0.45, r.colour}, {1, shade(r.colour, -0.3)}});
    c.fill();
    if (h >= 6) {
        c.roundedRect(std::min(radius, w / 4), h * 0.15, std::max(0.0, w - 2 * std::min(radius, w / 4)), h * 0.25,
                      h * 0.12);
        c.source({255, 255, 255, 255}, 0.35);
        c.fill();
    }
}

// A raised button with room for its label: a face over a darker base, so it
// looks pressable. No label: the screen writes its own.
void button(Canvas& c, const Request& r, Settings& s) {
    const double w = r.width, h = r.height;
    const std::string shape = s.choice("shape", "rounded", {"rounded", "pill", "round"});
    const double depth = s.number("depth", std::max(2.0, std::round(h * 0.08)), 0, 32);
    const Colour rim = s.colour("rim", shade(r.colour, -0.45));
    double radius = s.number("radius", defaultRadius(r, 0.2, 14), 0, 512);
    if (shape == "pill") radius = h / 2;

    const auto outline = [&](double x, double y, double bw, double bh) {
        if (shape == "round") c.ellipse(x + bw / 2, y + bh / 2, bw / 2, bh / 2);
        else c.roundedRect(x, y, bw, bh, radius);
    };
    // Base: the button's side, seen below its face.
    outline(1, 1 + depth, w - 2, h - 2 - depth);
    c.source(shade(r.colour, -0.5));
    c.fillKeep();
    c.source(rim);
    c.stroke(1.5);
    // Face.
    const double fh = h - 2 - depth;
    outline(1, 1, w - 2, fh);
    c.linear(0, 1, 0, 1 + fh, {{0, shade(r.colour, 0.3)}, {0.5, r.colour}, {1, shade(r.colour, -0.15)}});
    c.fillKeep();
    c.source(rim);
    c.stroke(1.5);
    // Gloss over the upper half of the face.
    if (fh >= 12) {
        const double gx = shape == "round" ? w * 0.2 : std::max(3.0, radius * 0.5);
        c.save();
        outline(gx, 3, w - 2 * gx, fh * 0.42);
        c.linear(0, 3, 0, 3 + fh * 0.42,
                 {{0, withAlpha({255, 255, 255, 255}, 0.4)}, {1, withAlpha({255, 255, 255, 255}, 0.05)}});
        c.fill();
        c.restore();
    }
}

// A soft light: bright in the middle, fading to nothing at the picture's edge.
void glow(Canvas& c, const Request& r, Settings& s) {
    const double w = r.width, h = r.height;
    const int rays = s.whole("rays", 0, 0, 64);
    cairo_save(c.cr());
    cairo_translate(c.cr(), w / 2, h / 2);
    cairo_scale(c.cr(), w / 2, h / 2);
    if (rays > 0) {
        for (int i = 0; i < rays; ++i) {
            const double a = i * 2 * 3.14159265358979323846 / rays;
            const double half = 3.14159265358979323846 / rays * 0.45;
            cairo_move_to(c.cr(), 0, 0);
            cairo_arc(c.cr(), 0, 0, 1, a - half, a + half);
            cairo_close_path(c.cr());
        }
        c.radial(0, 0, 1, {{0, withAlpha(r.colour, r.colour.a / 255.0 * 0.8)}, {1, withAlpha(r.colour, 0)}});
        c.fill();
    }
    cairo_arc(c.cr(), 0, 0, 1, 0, 2 * 3.14159265358979323846);
    c.radial(0, 0, 1,
             {{0, r.colour}, {0.35, withAlpha(r.colour, r.colour.a / 255.0 * 0.6)}, {1, withAlpha(r.colour, 0)}});
    c.fill();
    cairo_restore(c.cr());
}

// A round spot with a light centre: a particle, a star in the sky, a red dot.
void dot(Canvas& c, const Request& r, Settings& s) {
    const double w = r.width, h = r.height;
    const bool ring = s.flag("ring", std::min(w, h) >= 14);
    const double rx = w / 2 - (ring ? 1 : 0), ry = h / 2 - (ring ? 1 : 0);
    c.ellipse(w / 2, h / 2, rx, ry);
    c.radial(w * 0.42, h * 0.38, std::max(rx, ry) * 1.1,
             {{0, shade(r.colour, 0.45)}, {0.6, r.colour}, {1, shade(r.colour, -0.25)}});
    c.fillKeep();
    if (ring) {
        c.source(shade(r.colour, 0.7));
        c.stroke(1.5);
    } else {
        cairo_new_path(c.cr());
    }
}

}  // namespace zentrove::artpack::art::kinds_of
