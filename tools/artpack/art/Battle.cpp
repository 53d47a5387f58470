// The battle's pictures: card portraits, element and faction emblems, card
// borders and stars, the selection halo, and the hero
// and soldier figures of the strength count.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "art/Ink.h"
#include "art/Kinds.h"

namespace zentrove::artpack::art::kinds_of {

namespace {

// Angles are in radians and cairo's y axis points down, so angles grow clockwise on screen: an arc
// from PI to 2 * PI is the upper half of a circle, and subtracting from cy or foot moves a point
// up.
constexpr double PI = std::numbers::pi;
// Both are opaque. Where a shadow or a fade needs less, the alpha is given at the point of use, as
// in `withAlpha(BLACK, 0.45)` or `source(BLACK, 0.55)`.
const Colour WHITE{255, 255, 255, 255};
const Colour BLACK{0, 0, 0, 255};

// The seven elements by their number in the card table: water, fire,
// thunder, wind, earth, light, dark.
Colour elementColour(int element) {
    // The order of the entries is the numbering: entry 0 is element 1. Reordering them recolours
    // the emblems, because `emblem` finds an element's number from a list kept in the same order.
    static const Colour colours[] = {{47, 127, 216, 255}, {224, 80, 42, 255},  {232, 192, 48, 255},
                                     {63, 191, 143, 255}, {168, 122, 58, 255}, {240, 224, 144, 255},
                                     {122, 62, 160, 255}};
    // The range is checked before the index is used, so 0, 8 or a negative number gives the
    // neutral grey instead of reading outside the table.
    return element >= 1 && element <= 7 ? colours[element - 1] : Colour{140, 140, 150, 255};
}

// The glyph of an element inside a box of side s centred on (cx, cy).
void elementGlyph(Canvas& c, int element, double cx, double cy, double s, Colour colour) {
    // Half the box, so offsets of up to 1.0 * u from the centre stay inside it. Line widths are
    // taken from s instead and have a floor in pixels, so that edges stay visible on very small
    // icons.
    const double u = s / 2;
    const Colour edge = shade(colour, -0.6);
    roundCaps(c);
    switch (element) {
        case 1:  // a drop
            moveTo(c, cx, cy - u * 0.85);
            curveTo(c, cx + u * 0.2, cy - u * 0.4, cx + u * 0.62, cy - u * 0.05, cx + u * 0.62, cy + u * 0.3);
            curveTo(c, cx + u * 0.62, cy + u * 0.66, cx + u * 0.32, cy + u * 0.85, cx, cy + u * 0.85);
            curveTo(c, cx - u * 0.32, cy + u * 0.85, cx - u * 0.62, cy + u * 0.66, cx - u * 0.62, cy + u * 0.3);
            curveTo(c, cx - u * 0.62, cy - u * 0.05, cx - u * 0.2, cy - u * 0.4, cx, cy - u * 0.85);
            close(c);
            ink(c, colour, edge, std::max(1.0, s * 0.06));
            break;
        case 2:  // a flame
            moveTo(c, cx, cy - u * 0.9);
            curveTo(c, cx + u * 0.3, cy - u * 0.4, cx + u * 0.75, cy - u * 0.1, cx + u * 0.6, cy + u * 0.45);
            curveTo(c, cx + u * 0.5, cy + u * 0.8, cx + u * 0.2, cy + u * 0.9, cx, cy + u * 0.9);
            curveTo(c, cx - u * 0.35, cy + u * 0.9, cx - u * 0.65, cy + u * 0.65, cx - u * 0.6, cy + u * 0.3);
            curveTo(c, cx - u * 0.55, cy, cx - u * 0.35, cy - u * 0.1, cx - u * 0.25, cy - u * 0.35);
            curveTo(c, cx - u * 0.15, cy - u * 0.1, cx - u * 0.05, cy - u * 0.05, cx, cy - u * 0.9);
            close(c);
            ink(c, colour, edge, std::max(1.0, s * 0.06));
            // The inner tongue goes on after the flame has been inked, so it covers the flame's
            // middle and gets no dark edge of its own.
            moveTo(c, cx, cy - u * 0.05);
            curveTo(c, cx + u * 0.3, cy + u * 0.25, cx + u * 0.3, cy + u * 0.7, cx, cy + u * 0.7);
            curveTo(c, cx - u * 0.3, cy + u * 0.7, cx - u * 0.3, cy + u * 0.3, cx, cy - u * 0.05);
            c.source(shade(colour, 0.6));
            c.fill();
            break;
        case 3:  // a bolt
            c.polygon({{cx + u * 0.2, cy - u * 0.9},
                       {cx - u * 0.55, cy + u * 0.1},
                       {cx - u * 0.02, cy + u * 0.1},
                       {cx - u * 0.25, cy + u * 0.9},
                       {cx + u * 0.55, cy - u * 0.15},
                       {cx + u * 0.05, cy - u * 0.15}});
            ink(c, colour, edge, std::max(1.0, s * 0.06));
            break;
        case 4: {  // three gusts, edged
            // A stroke uses up its path, so the gusts are built by a lambda and laid down twice: a
            // wide dark pass, then a narrower coloured one. The dark that still shows is the edge,
            // since an open line has no fill to outline. With s = 40 the passes are 8 and 4 wide,
            // leaving 2 pixels of edge on each side.
            const auto gusts = [&] {
                for (int i = 0; i < 3; ++i) {
                    const double y = cy - u * 0.5 + i * u * 0.5;
                    // The middle gust is longer than its neighbours: it runs to 0.75 * u right of
                    // the centre, the other two to 0.55 * u, before each curls back upwards.
                    const double len = i == 1 ? 0.75 : 0.55;
                    moveTo(c, cx - u * 0.75, y);
                    curveTo(c, cx, y, cx + u * len, y, cx + u * len, y - u * 0.22);
                    curveTo(c, cx + u * len, y - u * 0.42, cx + u * (len - 0.3), y - u * 0.42, cx + u * (len - 0.3),
                            y - u * 0.2);
                }
            };
            gusts();
            c.source(edge);
            c.stroke(std::max(2.0, s * 0.2));
            gusts();
            c.source(colour);
            c.stroke(std::max(1.0, s * 0.1));
            break;
        }
        case 5:  // a mountain
            c.polygon({{cx - u * 0.85, cy + u * 0.7},
                       {cx - u * 0.3, cy - u * 0.45},
                       {cx - u * 0.05, cy},
                       {cx + u * 0.25, cy - u * 0.7},
                       {cx + u * 0.85, cy + u * 0.7}});
            ink(c, colour, edge, std::max(1.0, s * 0.06));
            c.polygon({{cx + u * 0.25, cy - u * 0.7}, {cx + u * 0.42, cy - u * 0.35}, {cx + u * 0.08, cy - u * 0.35}});
            c.source(shade(colour, 0.7));
            c.fill();
            break;
        case 6:  // a sun
            // Eight rays 45 degrees apart, each its own open line, drawn in a dark pass and then a
            // thinner coloured one as for the gusts. The disc comes last and covers the inner ends
            // of the dark strokes.
            for (int i = 0; i < 8; ++i) {
                const double a = i * PI / 4;
                moveTo(c, cx + std::cos(a) * u * 0.5, cy + std::sin(a) * u * 0.5);
                lineTo(c, cx + std::cos(a) * u * 0.88, cy + std::sin(a) * u * 0.88);
            }
            c.source(edge);
            c.stroke(std::max(2.0, s * 0.16));
            for (int i = 0; i < 8; ++i) {
                const double a = i * PI / 4;
                moveTo(c, cx + std::cos(a) * u * 0.5, cy + std::sin(a) * u * 0.5);
                lineTo(c, cx + std::cos(a) * u * 0.88, cy + std::sin(a) * u * 0.88);
            }
            c.source(colour);
            c.stroke(std::max(1.0, s * 0.08));
            c.circle(cx, cy, u * 0.42);
            ink(c, colour, edge, std::max(1.0, s * 0.06));
            break;
        case 7:  // a crescent moon
            // Without a new sub-path cairo_arc would first draw a line from any current point to
            // the start of the arc.
            cairo_new_sub_path(c.cr());
            // The crescent is one outline. The large arc runs clockwise round the left side; the
            // smaller circle, shifted right and slightly up, is then followed backwards, which
            // cuts the hollow. Cairo joins the two arcs with a short straight line at the upper
            // horn, and `close` does the same at the lower one.
            cairo_arc(c.cr(), cx, cy, u * 0.75, PI * 0.35, PI * 1.65);
            cairo_arc_negative(c.cr(), cx + u * 0.32, cy - u * 0.08, u * 0.55, PI * 1.5, PI * 0.55);
            close(c);
            ink(c, colour, edge, std::max(1.0, s * 0.06));
            break;
        default:  // the tutorial's neutral mark: a star
            // Number 8, the "guide" glyph of `emblem`, lands here, as would any number outside 1
            // to 7.
            c.star(cx, cy, u * 0.85, u * 0.38, 5);
            ink(c, colour, edge, std::max(1.0, s * 0.06));
            break;
    }
}

// The glyph of a faction inside a shield of side s.
void factionGlyph(Canvas& c, int group, double cx, double cy, double s, Colour colour) {
    const double u = s / 2;
    // The glyph is a light tint of the faction's own colour, so it stands out on the shield that
    // `emblem` fills with darker and lighter shades of the same colour.
    const Colour light = shade(colour, 0.75);
    roundCaps(c);
    switch (group) {
        case 1:  // the temple: a pillared roof
            c.polygon({{cx - u * 0.55, cy - u * 0.15}, {cx, cy - u * 0.55}, {cx + u * 0.55, cy - u * 0.15}});
            c.source(light);
            c.fill();
            // The three pillars and the base bar are gathered into one path and filled together
            // with the source already set for the roof.
            for (int i = -1; i <= 1; ++i) {
                cairo_rectangle(c.cr(), cx + i * u * 0.34 - u * 0.08, cy - u * 0.1, u * 0.16, u * 0.5);
            }
            cairo_rectangle(c.cr(), cx - u * 0.55, cy + u * 0.42, u * 1.1, u * 0.12);
            c.fill();
            break;
        case 2:  // the flame clan
            // The element's drawing is reused at a smaller size, so a change to the flame or the
            // bolt in `elementGlyph` shows on these shields too. The light tint is passed as its
            // colour, and its edge is derived from that.
            elementGlyph(c, 2, cx, cy + u * 0.05, s * 0.75, light);
            break;
        case 3:  // the thunder league: crossed bolts
            elementGlyph(c, 3, cx, cy + u * 0.02, s * 0.8, light);
            break;
        case 4:  // the wilds: a leaf
            moveTo(c, cx - u * 0.45, cy + u * 0.5);
            curveTo(c, cx - u * 0.5, cy - u * 0.2, cx, cy - u * 0.55, cx + u * 0.5, cy - u * 0.55);
            curveTo(c, cx + u * 0.5, cy, cx + u * 0.1, cy + u * 0.5, cx - u * 0.45, cy + u * 0.5);
            close(c);
            c.source(light);
            c.fill();
            // The vein is stroked in the shield's colour over the light leaf, so it looks like a
            // cut through to the shield behind.
            moveTo(c, cx - u * 0.45, cy + u * 0.5);
            lineTo(c, cx + u * 0.25, cy - u * 0.25);
            c.source(colour);
            c.stroke(std::max(1.0, s * 0.06));
            break;
        default:  // the tutorial's plain shield carries a dot
            c.circle(cx, cy, u * 0.2);
            c.source(light);
            c.fill();
            break;
    }
}

// Only builds the outline; the caller paints it. The top rises to a point in the middle and the
// sides curve in to a point at the foot: for a 100 by 100 box at the origin the path runs (0, 12),
// (50, 0), (100, 12), (50, 100) and back.
void shieldPath(Canvas& c, double x, double y, double w, double h) {
    moveTo(c, x, y + h * 0.12);
    lineTo(c, x + w / 2, y);
    lineTo(c, x + w, y + h * 0.12);
    curveTo(c, x + w, y + h * 0.6, x + w * 0.75, y + h * 0.85, x + w / 2, y + h);
    curveTo(c, x + w * 0.25, y + h * 0.85, x, y + h * 0.6, x, y + h * 0.12);
    close(c);
}

// A round coin with a rim, the base of element and marker glyphs.
void coin(Canvas& c, double cx, double cy, double r, Colour colour) {
    c.circle(cx, cy, r);
    // The gradient's centre lies up and to the left of the coin's, which makes the light seem to
    // fall from there.
    c.radial(cx - r * 0.3, cy - r * 0.35, r * 1.4,
             {{0, shade(colour, 0.35)}, {0.6, shade(colour, -0.25)}, {1, shade(colour, -0.55)}});
    // The path is kept so that the rim is stroked on exactly the outline that was filled.
    c.fillKeep();
    c.source(shade(colour, 0.55));
    c.stroke(std::max(1.0, r * 0.12));
}

}  // namespace

// A small glyph: an element, a faction, the restraint marks, the mark of a
// card without a faction partner, and the panel's life and soldier icons.
void emblem(Canvas& c, const Request& r, Settings& s) {
    // `choice` limits the glyph to this list, and the branches below rely on it. A name added here
    // needs a branch of its own, since whatever no branch claims is drawn as the soldier icon at
    // the end.
    const std::string glyph = s.choice(
        "glyph", "water", {"water",  "fire",    "thunder", "wind",  "earth",  "light",    "dark",       "guide",
                           "temple", "flame",   "league",  "wilds", "shield", "restrict", "berestrict", "nogroup",
                           "life",   "soldier", "turn",    "wait",  "banner", "sword"});
    // Glyphs are sized by the shorter side and mostly centred, so a picture that isn't square
    // leaves room at two sides instead of stretching them.
    const double w = r.width, h = r.height, side = std::min(w, h);
    const double cx = w / 2, cy = h / 2;
    // The position in this list plus one is the number given to `elementColour` and
    // `elementGlyph`: "water" is 1 and "dark" is 7. "guide" becomes 8, which has no entry in the
    // colour table and takes the star.
    static const std::vector<std::string> elements = {"water", "fire",  "thunder", "wind",
                                                      "earth", "light", "dark",    "guide"};
    // Numbered like the elements for `factionGlyph`: "temple" is 1, "wilds" is 4, and "shield"
    // becomes 5, which falls to the plain dot.
    static const std::vector<std::string> factions = {"temple", "flame", "league", "wilds", "shield"};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (glyph != elements[i]) continue;
        const int element = static_cast<int>(i) + 1;
        // Elements take their colours from the table and ignore the colour in the description. The
        // coin is a dark shade of the glyph's own colour, for contrast; the guide mark has fixed
        // greys.
        const Colour base = element <= 7 ? shade(elementColour(element), -0.55) : Colour{70, 70, 80, 255};
        coin(c, cx, cy, side / 2 - 1, base);
        elementGlyph(c, element, cx, cy, side * 0.72,
                     element <= 7 ? elementColour(element) : Colour{220, 220, 230, 255});
        return;
    }
    for (std::size_t i = 0; i < factions.size(); ++i) {
        if (glyph != factions[i]) continue;
        // The margin leaves room for the outline, half of which lies outside the path. With side =
        // 100 the margin is 6 and the stroke 7 wide, so 3.5 of it goes outwards and 2.5 pixels
        // stay free.
        const double m = std::max(1.0, side * 0.06);
        shieldPath(c, cx - side / 2 + m, cy - side / 2 + m, side - 2 * m, side - 2 * m);
        c.linear(0, 0, 0, h, {{0, shade(r.colour, 0.2)}, {1, shade(r.colour, -0.35)}});
        c.fillKeep();
        c.source(shade(r.colour, 0.6));
        c.stroke(std::max(1.0, side * 0.07));
        factionGlyph(c, static_cast<int>(i) + 1, cx, cy, side * 0.8, r.colour);
        return;
    }
    if (glyph == "restrict" || glyph == "berestrict") {
        // A badge in the corner of the card: an arrow up (this card is the
        // weaker) or down, over a ring that leaves the portrait seen.
        const bool up = glyph == "restrict";
        const double rr = side * 0.3;
        // Measured from the top left corner, not from the centre. With side = 100 the coin has its
        // centre at (34, 34) and a radius of 30, so it spans 4 to 64 before its rim.
        const double bx = side * 0.34, by = side * 0.34;
        coin(c, bx, by, rr, r.colour);
        roundCaps(c);
        // One arrow serves both marks, as d flips it vertically. With rr = 30 and by = 34,
        // "restrict" (d = -1) has its tip at y = 13 and its tail at 52, while "berestrict" has its
        // tip at 55 and its tail at 16.
        const double d = up ? -1 : 1;
        c.polygon({{bx, by + d * rr * 0.7},
                   {bx - rr * 0.55, by + d * rr * 0.05},
                   {bx - rr * 0.22, by + d * rr * 0.05},
                   {bx - rr * 0.22, by - d * rr * 0.6},
                   {bx + rr * 0.22, by - d * rr * 0.6},
                   {bx + rr * 0.22, by + d * rr * 0.05},
                   {bx + rr * 0.55, by + d * rr * 0.05}});
        ink(c, WHITE, shade(r.colour, -0.6), std::max(1.0, side * 0.025));
        return;
    }
    if (glyph == "nogroup") {
        // A ring with a bar across, drawn around the faction icon it marks.
        const double rr = side / 2 - side * 0.08;
        c.circle(cx, cy, rr);
        c.source(BLACK, 0.55);
        c.stroke(side * 0.16);
        c.circle(cx, cy, rr);
        c.source(r.colour);
        c.stroke(side * 0.09);
        // The bar goes from lower left to upper right. Its ends lie 0.7 * rr out on both axes,
        // about 0.99 * rr from the centre, so they meet the ring.
        moveTo(c, cx - rr * 0.7, cy + rr * 0.7);
        lineTo(c, cx + rr * 0.7, cy - rr * 0.7);
        // The cap is part of cairo's drawing state and not of the path, so it holds for the
        // coloured pass below as well.
        cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
        c.source(BLACK, 0.55);
        c.stroke(side * 0.16);
        moveTo(c, cx - rr * 0.7, cy + rr * 0.7);
        lineTo(c, cx + rr * 0.7, cy - rr * 0.7);
        c.source(r.colour);
        c.stroke(side * 0.09);
        return;
    }
    if (glyph == "turn" || glyph == "wait") {
        // Whose turn it is: a lit coin with a sword for the side that
        // chooses now, a dim one with an hourglass for the side that waits.
        const double rr = side / 2 - 1;
        coin(c, cx, cy, rr, glyph == "turn" ? shade(r.colour, -0.2) : shade(r.colour, -0.3));
        roundCaps(c);
        const Colour mark = glyph == "turn" ? Colour{255, 250, 230, 255} : shade(r.colour, 0.6);
        if (glyph == "turn") {
            moveTo(c, cx - rr * 0.5, cy + rr * 0.5);
            lineTo(c, cx + rr * 0.55, cy - rr * 0.55);
            c.source(mark);
            c.stroke(std::max(1.5, rr * 0.24));
            // The crossguard, stroked with the source still set from the blade.
            moveTo(c, cx - rr * 0.55, cy + rr * 0.05);
            lineTo(c, cx - rr * 0.05, cy + rr * 0.55);
            c.stroke(std::max(1.5, rr * 0.2));
        } else {
            // The outline passes through the centre twice, which pinches it into two triangles. It
            // is stroked and not filled, so the coin shows through the glass.
            c.polygon({{cx - rr * 0.45, cy - rr * 0.55},
                       {cx + rr * 0.45, cy - rr * 0.55},
                       {cx, cy},
                       {cx + rr * 0.45, cy + rr * 0.55},
                       {cx - rr * 0.45, cy + rr * 0.55},
                       {cx, cy}});
            c.source(mark);
            c.stroke(std::max(1.2, rr * 0.14));
        }
        return;
    }
    if (glyph == "banner") {
        // Leadership: a flag on a pole.
        const double u = side / 2 * 0.9;
        moveTo(c, cx - u * 0.55, cy + u * 0.9);
        lineTo(c, cx - u * 0.55, cy - u * 0.9);
        cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
        c.source(shade(r.colour, -0.65));
        c.stroke(std::max(2.0, side * 0.16));
        // The pole again, thinner and in wood colour; what is left of the first stroke becomes its
        // dark edge. The flag follows, so it overlaps the pole.
        moveTo(c, cx - u * 0.55, cy + u * 0.9);
        lineTo(c, cx - u * 0.55, cy - u * 0.9);
        c.source({200, 170, 110, 255});
        c.stroke(std::max(1.0, side * 0.08));
        moveTo(c, cx - u * 0.5, cy - u * 0.8);
        curveTo(c, cx, cy - u * 1.0, cx + u * 0.3, cy - u * 0.5, cx + u * 0.85, cy - u * 0.7);
        // These two lines cut the notch in the flag's free end: in to 0.65 * u and out again to
        // 0.85 * u.
        lineTo(c, cx + u * 0.65, cy - u * 0.25);
        lineTo(c, cx + u * 0.85, cy + u * 0.15);
        curveTo(c, cx + u * 0.3, cy + u * 0.35, cx, cy - u * 0.15, cx - u * 0.5, cy + u * 0.1);
        close(c);
        c.linear(0, cy - u, 0, cy + u * 0.3, {{0, shade(r.colour, 0.35)}, {1, shade(r.colour, -0.2)}});
        c.fillKeep();
        c.source(shade(r.colour, -0.65));
        c.stroke(std::max(1.0, side * 0.06));
        return;
    }
    if (glyph == "sword") {
        // Power: a sword point up.
        const double u = side / 2 * 0.92;
        const Colour steel{225, 230, 240, 255};
        c.polygon({{cx, cy - u},
                   {cx + u * 0.2, cy - u * 0.7},
                   {cx + u * 0.2, cy + u * 0.35},
                   {cx - u * 0.2, cy + u * 0.35},
                   {cx - u * 0.2, cy - u * 0.7}});
        ink(c, steel, shade(r.colour, -0.7), std::max(1.0, side * 0.06));
        // The guard covers the foot of the blade, and the grip below it covers the guard's lower
        // edge, so the three parts must be drawn in this order. Only the guard takes the
        // description's colour.
        cairo_rectangle(c.cr(), cx - u * 0.6, cy + u * 0.32, u * 1.2, u * 0.2);
        ink(c, r.colour, shade(r.colour, -0.7), std::max(1.0, side * 0.05));
        cairo_rectangle(c.cr(), cx - u * 0.12, cy + u * 0.52, u * 0.24, u * 0.42);
        ink(c, {120, 80, 40, 255}, shade(r.colour, -0.7), std::max(1.0, side * 0.05));
        return;
    }
    if (glyph == "life") {
        const double u = side / 2 * 0.9;
        // Starts at the lower tip. One curve climbs the left lobe to the notch above the centre,
        // and the second mirrors it down the right.
        moveTo(c, cx, cy + u * 0.85);
        curveTo(c, cx - u * 1.1, cy + u * 0.1, cx - u * 0.75, cy - u * 0.85, cx, cy - u * 0.35);
        curveTo(c, cx + u * 0.75, cy - u * 0.85, cx + u * 1.1, cy + u * 0.1, cx, cy + u * 0.85);
        close(c);
        c.radial(cx - u * 0.3, cy - u * 0.3, u * 1.5, {{0, shade(r.colour, 0.45)}, {1, shade(r.colour, -0.3)}});
        c.fillKeep();
        c.source(shade(r.colour, -0.6));
        c.stroke(std::max(1.0, side * 0.07));
        return;
    }
    // soldier: two fighters side by side, the troops a player has left
    for (const double dx : {0.28, -0.12}) {
        const double fx = cx + dx * side, u = side / 2 * 0.62;
        const Colour body = dx > 0 ? shade(r.colour, -0.2) : r.colour;
        c.circle(fx, cy - u * 0.55, u * 0.42);
        ink(c, body, shade(r.colour, -0.65), std::max(1.0, side * 0.05));
        moveTo(c, fx - u * 0.75, cy + u * 1.15);
        curveTo(c, fx - u * 0.75, cy, fx - u * 0.4, cy - u * 0.05, fx, cy - u * 0.05);
        curveTo(c, fx + u * 0.4, cy - u * 0.05, fx + u * 0.75, cy, fx + u * 0.75, cy + u * 1.15);
        close(c);
        ink(c, body, shade(r.colour, -0.65), std::max(1.0, side * 0.05));
    }
}

// The border of a card face by rarity: a rim with corner studs and, from
// rarity 3, gems along the top; transparent inside, but for a soft shade
// at the foot where the face writes its figures.
void cardBorder(Canvas& c, const Request& r, Settings& s) {
    const double w = r.width, h = r.height;
    const int rarity = s.whole("rarity", 1, 1, 5);
    // The default follows the card's size and is rounded to whole pixels, which keeps the inner
    // line sharp: a 200 by 300 card gets 200 * 0.035 = 7.
    const double thick = s.number("thickness", std::max(4.0, std::round(std::min(w, h) * 0.035)), 1, 32);
    const double foot = s.number("foot", 0.42, 0, 0.9);
    const double radius = std::min(w, h) * 0.06;
    const Colour rim = r.colour;

    // A foot of 0 leaves out both shades, the one at the top as well. They are painted before the
    // rim so that the rim covers their outer edges. With h = 300, foot = 0.42 and thick = 7 the
    // lower shade runs from y = 174 to 293, where the rim begins.
    if (foot > 0) {
        c.roundedRect(thick, h * (1 - foot), w - 2 * thick, h * foot - thick, radius * 0.5);
        c.linear(0, h * (1 - foot), 0, h - thick,
                 {{0, withAlpha(BLACK, 0)}, {0.3, withAlpha(BLACK, 0.72)}, {1, withAlpha(BLACK, 0.88)}});
        c.fill();
        // A darker band at the top where the faction and element icons sit.
        c.roundedRect(thick, thick, w - 2 * thick, h * 0.2, radius * 0.5);
        c.linear(0, thick, 0, thick + h * 0.2, {{0, withAlpha(BLACK, 0.45)}, {1, withAlpha(BLACK, 0)}});
        c.fill();
    }
    // Outer rim, its light and dark edges, and an inner line.
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    c.roundedRect(0.5, 0.5, w - 1, h - 1, radius);
    // The inner corners are tighter than the outer ones and never go below zero: on a 200 wide
    // card the outer radius is 12, so a thickness of 7 gives 7.8, and a thickness of 32 gives 0.
    c.roundedRect(thick, thick, w - 2 * thick, h - 2 * thick, std::max(0.0, radius - thick * 0.6));
    c.linear(0, 0, w, h, {{0, shade(rim, 0.45)}, {0.5, rim}, {1, shade(rim, -0.45)}});
    c.fill();
    // Back to cairo's default, since the rule would otherwise stay in force for the later fills.
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
    // The half-pixel inset puts a stroke one pixel wide exactly on a row of pixels instead of
    // blurring it over two.
    c.roundedRect(0.5, 0.5, w - 1, h - 1, radius);
    c.source(shade(rim, -0.65));
    c.stroke(1);
    c.roundedRect(thick + 0.5, thick + 0.5, w - 2 * thick - 1, h - 2 * thick - 1, std::max(0.0, radius - thick * 0.6));
    c.source(shade(rim, 0.6), 0.9);
    c.stroke(1);
    // Corner studs.
    const double d = thick * 1.6;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{thick / 2 + 1, thick / 2 + 1},
                                                                     {w - thick / 2 - 1, thick / 2 + 1},
                                                                     {thick / 2 + 1, h - thick / 2 - 1},
                                                                     {w - thick / 2 - 1, h - thick / 2 - 1}}) {
        c.polygon({{x, y - d}, {x + d, y}, {x, y + d}, {x - d, y}});
        ink(c, shade(rim, 0.5), shade(rim, -0.6), 1);
    }
    // Gems by rarity along the top edge (or down both sides, where a face
    // lays its stars over the top): none for the common cards.
    const bool sides = s.choice("gems", "top", {"top", "sides"}) == "sides";
    if (rarity >= 3) {
        // Rarity 3 has one gem, 4 has two and 5 has three. With "sides" that is the number on each
        // side, so twice as many in all.
        const int gems = rarity - 2;
        const double g = thick * 1.25;
        auto gem = [&](double x, double y) {
            c.polygon({{x, y - g}, {x + g, y}, {x, y + g}, {x - g, y}});
            c.radial(x - g * 0.3, y - g * 0.3 - 1, g * 1.6,
                     {{0, WHITE}, {0.35, shade(rim, 0.4)}, {1, shade(rim, -0.3)}});
            c.fillKeep();
            c.source(shade(rim, -0.7));
            c.stroke(1);
        };
        for (int i = 0; i < gems; ++i) {
            // Centres the row on zero. With thick = 8, g is 10 and the gems stand 26 apart: three
            // are placed at -26, 0 and 26, two at -13 and 13. A gem is 2 * g wide, so a gap of 0.6
            // * g remains.
            const double offset = (i - (gems - 1) / 2.0) * g * 2.6;
            if (!sides) {
                gem(w / 2 + offset, thick / 2 + 1);
                continue;
            }
            gem(thick / 2 + 0.5, h / 2 + offset);
            gem(w - thick / 2 - 0.5, h / 2 + offset);
        }
    }
}

// A star of a card's level: lit gold, or an empty socket.
void cardStar(Canvas& c, const Request& r, Settings& s) {
    const bool lit = s.flag("lit", true);
    const double w = r.width, h = r.height, side = std::min(w, h);
    const double outer = side / 2 - 1, inner = outer * 0.45;
    // The outline is built once for both branches. Each fills it with `fillKeep`, so the stroke
    // that follows still has the same path to draw.
    c.star(w / 2, h / 2 + side * 0.03, outer, inner, 5);
    if (lit) {
        c.radial(w / 2 - side * 0.12, h / 2 - side * 0.15, outer * 1.3,
                 {{0, shade(r.colour, 0.7)}, {0.5, r.colour}, {1, shade(r.colour, -0.35)}});
        c.fillKeep();
        c.source(shade(r.colour, -0.6));
        c.stroke(std::max(1.0, side * 0.07));
    } else {
        // The socket is filled slightly transparent, so a little of what lies behind it shows
        // through.
        c.source(shade(r.colour, -0.5), 0.85);
        c.fillKeep();
        c.source(shade(r.colour, 0.25));
        c.stroke(std::max(1.0, side * 0.07));
    }
}

// A soft light around a rounded card: bright at the card's edge, fading
// outwards; the card itself covers the middle.
void halo(Canvas& c, const Request& r, Settings& s) {
    const double w = r.width, h = r.height;
    // The spread is the width of the light on each side, and the card is taken to fill the rest:
    // for a card 200 wide and a spread of 16 the picture should be 232 wide.
    const double spread = s.number("spread", std::min(w, h) * 0.11, 1, 256);
    const double radius = s.number("radius", 14, 0, 256);
    // Rings from the card's edge outwards, each fainter, none inside.
    const int steps = 16;
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    for (int i = 0; i < steps; ++i) {
        // The inner edge of one ring is the outer edge of the next, so the rings don't overlap and
        // their alphas don't add up. With spread = 16 the first ring goes from 16 to 15 pixels
        // outside the card and the last from 1 to 0.
        const double outer = spread * (1 - static_cast<double>(i) / steps);
        const double inner = spread * (1 - static_cast<double>(i + 1) / steps);
        const double t = static_cast<double>(i + 1) / steps;  // 1 at the card's edge
        // The corner radius grows with the distance from the card, which keeps the rings' corners
        // concentric with the card's.
        c.roundedRect(spread - outer, spread - outer, w - 2 * (spread - outer), h - 2 * (spread - outer),
                      radius + outer);
        c.roundedRect(spread - inner, spread - inner, w - 2 * (spread - inner), h - 2 * (spread - inner),
                      radius + inner);
        // Squaring t makes the light fall off quickly: 0.85 at the card, about 0.21 halfway out
        // and almost nothing at the picture's edge.
        c.source(r.colour, 0.85 * t * t);
        c.fill();
    }
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
    // The bright line is 3 wide and its path lies 1.5 outside the card, so it touches the card's
    // edge without running under it.
    c.roundedRect(spread - 1.5, spread - 1.5, w - 2 * spread + 3, h - 2 * spread + 3, radius);
    c.source(shade(r.colour, 0.6));
    c.stroke(3);
}

// A little fighter of the strength count: the hero with a sword and a cape,
// or a soldier with a spear; the colour is the side's. `frame` bobs the
// figure of an animation.
void fighter(Canvas& c, const Request& r, Settings& s) {
    const std::string who = s.choice("who", "soldier", {"hero", "soldier"});
    const double w = r.width, h = r.height;
    const Colour team = r.colour;
    const Colour edge = shade(team, -0.7);
    const Colour skin{236, 196, 160, 255};
    // Takes whichever of width and height is the tighter limit. The hero needs 1.3 times his
    // height in width, for the raised sword, and the soldier 0.65: 130 by 100 and 65 by 100 both
    // give u = 10.
    const double u = std::min(w / (who == "hero" ? 1.3 : 0.65), h) / 10;  // a tenth of the figure's height
    // The hero stands left of the middle to leave room for the sword. Heights below are counted
    // upwards from foot, so the order of drawing runs from back to front: cape or weapon, legs,
    // body, head, shield.
    const double cx = who == "hero" ? w * 0.42 : w / 2, foot = h - 1;
    roundCaps(c);
    if (who == "hero") {
        // Cape behind.
        c.polygon({{cx - u * 1.6, foot - u * 6.2},
                   {cx + u * 1.6, foot - u * 6.2},
                   {cx + u * 2.6, foot - u * 0.5},
                   {cx - u * 2.6, foot - u * 0.5}});
        ink(c, shade(team, -0.3), edge, 1);
        // Sword raised at the right.
        moveTo(c, cx + u * 2.0, foot - u * 4.2);
        lineTo(c, cx + u * 4.4, foot - u * 8.8);
        c.source(edge);
        c.stroke(u * 1.1);
        // The same line again, narrower and in steel; the first stroke remains as a dark edge of
        // 0.25 * u on each side.
        moveTo(c, cx + u * 2.0, foot - u * 4.2);
        lineTo(c, cx + u * 4.4, foot - u * 8.8);
        c.source({225, 230, 240, 255});
        c.stroke(u * 0.6);
        moveTo(c, cx + u * 1.3, foot - u * 4.9);
        lineTo(c, cx + u * 2.7, foot - u * 3.9);
        c.source({200, 160, 60, 255});
        c.stroke(u * 0.55);
    } else {
        // Spear upright at the right.
        moveTo(c, cx + u * 1.9, foot - u * 0.3);
        lineTo(c, cx + u * 1.9, foot - u * 9.6);
        c.source({120, 80, 40, 255});
        c.stroke(u * 0.5);
        c.polygon({{cx + u * 1.9, foot - u * 10}, {cx + u * 2.4, foot - u * 8.8}, {cx + u * 1.4, foot - u * 8.8}});
        ink(c, {220, 225, 235, 255}, edge, 0.8);
    }
    // Legs.
    moveTo(c, cx - u * 0.6, foot - u * 2.6);
    lineTo(c, cx - u * 0.8, foot - u * 0.3);
    moveTo(c, cx + u * 0.6, foot - u * 2.6);
    lineTo(c, cx + u * 0.8, foot - u * 0.3);
    c.source(shade(team, -0.55));
    c.stroke(u * 0.9);
    // Body.
    c.roundedRect(cx - u * 1.4, foot - u * 6.0, u * 2.8, u * 3.8, u * 0.8);
    c.linear(0, foot - u * 6, 0, foot - u * 2.2, {{0, shade(team, 0.3)}, {1, shade(team, -0.25)}});
    c.fillKeep();
    c.source(edge);
    c.stroke(std::max(0.8, u * 0.25));
    // Head and helmet.
    c.circle(cx, foot - u * 7.4, u * 1.45);
    ink(c, skin, shade(skin, -0.6), std::max(0.8, u * 0.2));
    cairo_new_sub_path(c.cr());
    // The upper half circle, closed by a straight brim. It is a little wider than the head, 1.6 *
    // u against 1.45 * u, so no skin shows around it, and the brim at 7.5 * u stays just above the
    // eyes.
    cairo_arc(c.cr(), cx, foot - u * 7.5, u * 1.6, PI, 2 * PI);
    close(c);
    ink(c, who == "hero" ? Colour{230, 190, 70, 255} : Colour{170, 175, 185, 255}, edge, std::max(0.8, u * 0.2));
    c.circle(cx - u * 0.5, foot - u * 7.2, u * 0.22);
    c.circle(cx + u * 0.5, foot - u * 7.2, u * 0.22);
    c.source(BLACK);
    c.fill();
    if (who == "soldier") {
        // A round shield on the left arm.
        c.circle(cx - u * 1.3, foot - u * 4.2, u * 1.3);
        ink(c, shade(team, 0.15), edge, std::max(0.8, u * 0.25));
        c.circle(cx - u * 1.3, foot - u * 4.2, u * 0.35);
        c.source(shade(team, 0.6));
        c.fill();
    }
}

}  // namespace zentrove::artpack::art::kinds_of

namespace zentrove::artpack::art::kinds_of {

// A ladder rank: a medallion of the tier's metal (iron, bronze, silver,
// gold, diamond) with one to three chevrons for the grade within the tier.
void rankBadge(Canvas& c, const Request& r, Settings& s) {
    // The tier changes shapes only: wings from 4, a gem at 5. The metal itself is the
    // description's colour, so tier and colour have to be set to match each other.
    const int tier = s.whole("tier", 1, 1, 5);
    const int chevrons = s.whole("chevrons", 1, 1, 3);
    const double w = r.width, h = r.height, side = std::min(w, h);
    const double cx = w / 2, cy = h / 2;
    const Colour metal = r.colour;
    const Colour edge = shade(metal, -0.65);
    // Cairo's default mitre join would draw out the sharp corners of wings, star and gem into
    // spikes.
    cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
    // Wings for the two highest tiers.
    if (tier >= 4) {
        for (const int sd : {-1, 1}) {
            // The wings are drawn before the plate, which hides their roots: these start 0.2 *
            // side from the centre, while the plate reaches about 0.31. The factor sd mirrors the
            // shape.
            std::vector<std::pair<double, double>> wing{{cx + sd * side * 0.2, cy - side * 0.1}};
            for (int i = 0; i < 4; ++i)
                wing.emplace_back(cx + sd * side * (0.5 - i * 0.03), cy - side * (0.28 - i * 0.13));
            // Closes the wing below its four feather tips, which step inwards from 0.5 to 0.41 *
            // side while going down from 0.28 above the centre to 0.11 below it.
            wing.emplace_back(cx + sd * side * 0.2, cy + side * 0.22);
            c.polygon(wing);
            c.linear(0, cy - side * 0.3, 0, cy + side * 0.2, {{0, shade(metal, 0.5)}, {1, shade(metal, -0.2)}});
            c.fillKeep();
            c.source(edge);
            c.stroke(std::max(1.0, side * 0.025));
        }
    }
    // The medallion: an eight-sided plate with a raised rim.
    std::vector<std::pair<double, double>> plate;
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees puts flat edges, not corners, at the top, bottom and sides.
        const double a = PI / 8 + i * PI / 4;
        plate.emplace_back(cx + std::cos(a) * side * 0.34, cy + std::sin(a) * side * 0.36);
    }
    c.polygon(plate);
    c.radial(cx - side * 0.1, cy - side * 0.15, side * 0.5,
             {{0, shade(metal, 0.55)}, {0.55, metal}, {1, shade(metal, -0.45)}});
    c.fillKeep();
    c.source(edge);
    c.stroke(std::max(1.5, side * 0.035));
    // The list is reused for a smaller plate. It must be emptied first, or the second polygon
    // would run through the outer corners as well. The darker inner plate makes the band left
    // around it look raised.
    plate.clear();
    for (int i = 0; i < 8; ++i) {
        const double a = PI / 8 + i * PI / 4;
        plate.emplace_back(cx + std::cos(a) * side * 0.26, cy + std::sin(a) * side * 0.28);
    }
    c.polygon(plate);
    c.source(shade(metal, -0.3), 0.6);
    c.fill();
    // A gem on the diamond tier, a star on the others.
    if (tier == 5) {
        c.polygon({{cx, cy - side * 0.2},
                   {cx + side * 0.14, cy - side * 0.06},
                   {cx, cy + side * 0.06},
                   {cx - side * 0.14, cy - side * 0.06}});
        // The gem has its own blues and does not depend on the metal's colour.
        c.radial(cx - side * 0.04, cy - side * 0.1, side * 0.2,
                 {{0, WHITE}, {0.4, {150, 230, 255, 255}}, {1, {40, 130, 200, 255}}});
        c.fillKeep();
        c.source({20, 60, 100, 255});
        c.stroke(std::max(1.0, side * 0.02));
    } else {
        c.star(cx, cy - side * 0.07, side * 0.13, side * 0.055, 5);
        c.source(shade(metal, 0.7));
        c.fillKeep();
        c.source(edge);
        c.stroke(std::max(1.0, side * 0.02));
    }
    // Chevrons below: more for a higher grade.
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < chevrons; ++i) {
        // With side = 100 the chevrons start 10, 17.5 and 25 below the centre and each dips 5
        // more. The third one's point is at 30, close to the plate's lower edge at about 33, so
        // there is no room for a fourth.
        const double y = cy + side * (0.1 + i * 0.075);
        cairo_move_to(c.cr(), cx - side * 0.13, y);
        cairo_line_to(c.cr(), cx, y + side * 0.05);
        cairo_line_to(c.cr(), cx + side * 0.13, y);
        c.source(edge);
        c.stroke(std::max(2.0, side * 0.055));
        cairo_move_to(c.cr(), cx - side * 0.13, y);
        cairo_line_to(c.cr(), cx, y + side * 0.05);
        cairo_line_to(c.cr(), cx + side * 0.13, y);
        c.source({240, 70, 60, 255});
        c.stroke(std::max(1.0, side * 0.03));
    }
}

}  // namespace zentrove::artpack::art::kinds_of
