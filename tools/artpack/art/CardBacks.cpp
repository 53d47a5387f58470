// Card pictures that are no card's own: the back a card shows while its
// picture loads.
#include <algorithm>
#include <cmath>

#include "art/Kinds.h"

namespace zentrove::artpack::art::kinds_of {

// A card's back: a gold-trimmed border round a field of the colour with a
// diamond lattice, and an emblem (`emblem` star or sun) in a medallion.
void cardback(Canvas& c, const Request& r, Settings& s) {
    const Colour trim = s.colour("trim", {214, 176, 84, 255});
    const std::string emblem = s.choice("emblem", "star", {"star", "sun"});
    const double w = r.width, h = r.height;
    const double side = std::min(w, h);
    cairo_t* cr = c.cr();

    // Behind the rounded corners the card is dark, not see-through (a JPEG
    // keeps no alpha anyway).
    c.source(shade(r.colour, -0.75));
    cairo_paint(cr);
    const double radius = side * 0.06;
    c.roundedRect(0.5, 0.5, w - 1, h - 1, radius);
    c.linear(0, 0, w, h, {{0, shade(trim, 0.35)}, {0.5, trim}, {1, shade(trim, -0.4)}});
    c.fill();

    // The field.
    const double b = std::max(3.0, std::round(side * 0.06));
    c.roundedRect(b, b, w - 2 * b, h - 2 * b, std::max(0.0, radius - b / 2));
    c.radial(w / 2, h / 2, std::hypot(w, h) / 2,
             {{0, shade(r.colour, 0.25)}, {0.6, r.colour}, {1, shade(r.colour, -0.45)}});
    c.fillKeep();
    c.save();
    cairo_clip(cr);
    const double step = std::max(6.0, side * 0.12);
    for (double d = -h; d < w + h; d += step) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + h, h);
        cairo_move_to(cr, d + h, 0);
        cairo_line_to(cr, d, h);
    }
    c.source(shade(r.colour, 0.3), 0.35);
    c.stroke(std::max(1.0, side * 0.012));
    c.restore();

    // A thin trim line inside the field with a diamond at each corner.
    const double in = b + std::max(3.0, side * 0.05);
    c.roundedRect(in, in, w - 2 * in, h - 2 * in, std::max(0.0, radius - in / 2));
    c.source(trim, 0.85);
    c.stroke(std::max(1.0, side * 0.015));
    const double d = std::max(2.5, side * 0.04);
    for (const auto& [x, y] :
         std::vector<std::pair<double, double>>{{in, in}, {w - in, in}, {in, h - in}, {w - in, h - in}}) {
        c.polygon({{x, y - d}, {x + d, y}, {x, y + d}, {x - d, y}});
        c.source(shade(trim, 0.3));
        c.fill();
    }

    // The medallion and its emblem.
    const double mr = side * 0.27;
    c.circle(w / 2, h / 2, mr);
    c.radial(w / 2, h / 2 - mr * 0.3, mr * 1.3, {{0, shade(r.colour, -0.1)}, {1, shade(r.colour, -0.6)}});
    c.fillKeep();
    c.linear(0, h / 2 - mr, 0, h / 2 + mr, {{0, shade(trim, 0.4)}, {1, shade(trim, -0.35)}});
    c.stroke(std::max(1.5, side * 0.03));
    if (emblem == "sun") {
        c.star(w / 2, h / 2, mr * 0.8, mr * 0.5, 12);
    } else {
        c.star(w / 2, h / 2 + mr * 0.05, mr * 0.72, mr * 0.3, 5);
    }
    c.linear(0, h / 2 - mr * 0.8, 0, h / 2 + mr * 0.8, {{0, shade(trim, 0.5)}, {0.5, trim}, {1, shade(trim, -0.3)}});
    c.fillKeep();
    c.source(shade(trim, -0.55));
    c.stroke(std::max(1.0, side * 0.01));
    if (emblem == "sun") {
        c.circle(w / 2, h / 2, mr * 0.36);
        c.source(shade(trim, 0.55));
        c.fill();
    }
}

}  // namespace zentrove::artpack::art::kinds_of
