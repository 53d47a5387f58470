// The boxes of messages, questions and rewards: a dark face in a gilded rim
// with studded corners, and the ribbon a reward's heading sits on.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Kinds.h"

namespace zentrove::artpack::art::kinds_of {

namespace {

const Colour kWhite{255, 255, 255, 255};

}  // namespace

// A dialog box: the colour is its face; a rim of `rim` around it, an inner
// line, corner studs and, with `header`, a lighter band that tall at the top.
void dialog(Canvas& c, const Request& r, Settings& s) {
    const double w = r.width, h = r.height;
    const Colour rim = s.colour("rim", {216, 176, 96, 255});
    const double rimWidth = s.number("rimWidth", std::clamp(std::round(std::min(w, h) * 0.022), 3.0, 8.0), 1, 32);
    const double radius = s.number("radius", std::min(16.0, std::min(w, h) * 0.1), 0, 256);
    const double header = s.number("header", 0, 0, 2048);
    const bool corners = s.flag("corners", std::min(w, h) >= 60);
    const Colour face = r.colour;

    // A soft shadow under the box.
    c.roundedRect(2, 4, w - 4, h - 4, radius);
    c.source({0, 0, 0, 255}, 0.35);
    c.fill();
    // The rim, shaded like metal.
    const double in = 1;
    c.roundedRect(in, in, w - 2 * in - 1, h - 2 * in - 2, radius);
    c.linear(0, 0, 0, h, {{0, shade(rim, 0.35)}, {0.5, rim}, {1, shade(rim, -0.4)}});
    c.fillKeep();
    c.source(shade(rim, -0.6));
    c.stroke(1.5);
    // The face inside the rim.
    const double fx = in + rimWidth, fy = in + rimWidth, fw = w - 2 * fx - 1, fh = h - 2 * fy - 2;
    const double fr = std::max(0.0, radius - rimWidth);
    c.roundedRect(fx, fy, fw, fh, fr);
    c.linear(0, fy, 0, fy + fh, {{0, shade(face, 0.12)}, {0.5, face}, {1, shade(face, -0.3)}});
    c.fillKeep();
    c.source(shade(rim, -0.55));
    c.stroke(1.5);
    if (header > 0) {
        const double hh = std::min(header, fh);
        c.save();
        c.roundedRect(fx, fy, fw, fh, fr);
        cairo_clip(c.cr());
        cairo_rectangle(c.cr(), fx, fy, fw, hh);
        c.linear(0, fy, 0, fy + hh, {{0, shade(face, 0.3)}, {1, shade(face, 0.1)}});
        c.fill();
        cairo_move_to(c.cr(), fx, fy + hh);
        cairo_line_to(c.cr(), fx + fw, fy + hh);
        c.source(rim, 0.8);
        c.stroke(2);
        c.restore();
    }
    // A thin light line inside the face, a little off the rim.
    const double li = fx + 5;
    c.roundedRect(li, fy + 5, w - 2 * li - 1, fh - 10, std::max(0.0, fr - 4));
    c.source(rim, 0.35);
    c.stroke(1);
    // A faint light over the top of the face.
    c.roundedRect(fx + 2, fy + 2, fw - 4, std::min(fh * 0.3, 60.0), std::max(0.0, fr - 2));
    c.linear(0, fy, 0, fy + std::min(fh * 0.3, 60.0), {{0, withAlpha(kWhite, 0.1)}, {1, withAlpha(kWhite, 0)}});
    c.fill();
    if (corners) {
        const double d = rimWidth * 1.6 + 3;
        for (const auto& [x, y] : std::vector<std::pair<double, double>>{
                 {fx + 1, fy + 1}, {w - fx - 2, fy + 1}, {fx + 1, h - fy - 3}, {w - fx - 2, h - fy - 3}}) {
            c.polygon({{x, y - d}, {x + d, y}, {x, y + d}, {x - d, y}});
            c.linear(x, y - d, x, y + d, {{0, shade(rim, 0.5)}, {1, shade(rim, -0.3)}});
            c.fillKeep();
            c.source(shade(rim, -0.6));
            c.stroke(1);
            c.circle(x, y, d * 0.3);
            c.source(shade(rim, 0.7));
            c.fill();
        }
    }
}

// A ribbon a heading sits on: a band of the colour with notched ends.
void band(Canvas& c, const Request& r, Settings& s) {
    const double w = r.width, h = r.height;
    const double notch = s.number("notch", h * 0.45, 0, 512);
    const Colour face = r.colour;
    c.polygon({{1, 1}, {w - 1, 1}, {w - 1 - notch, h / 2}, {w - 1, h - 1}, {1, h - 1}, {1 + notch, h / 2}});
    c.linear(0, 0, 0, h, {{0, shade(face, 0.3)}, {0.5, face}, {1, shade(face, -0.35)}});
    c.fillKeep();
    c.source(shade(face, -0.6));
    c.stroke(1.5);
    cairo_move_to(c.cr(), notch + 4, 4);
    cairo_line_to(c.cr(), w - notch - 4, 4);
    cairo_move_to(c.cr(), notch + 4, h - 4);
    cairo_line_to(c.cr(), w - notch - 4, h - 4);
    c.source(shade(face, 0.5), 0.6);
    c.stroke(1);
}

}  // namespace zentrove::artpack::art::kinds_of
