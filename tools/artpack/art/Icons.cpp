// Icons: one simple glyph filling the picture, in the picture's colour with a
// dark outline, drawn on a unit square so it reads the same from 16 to 64
// pixels. {"kind": "icon", "glyph": NAME}.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

#include "art/Kinds.h"

namespace zentrove::artpack::art {

namespace {

// Draws a named glyph into a square of a canvas, from vector shapes in unit coordinates. A picture
// request, or a caller with its own square, gives a name; paintIcon finds it in one table of plain
// functions, moves and scales the cairo context so the square becomes 0..1 both ways, and hands
// the function a Pen with the colours and outline width. The glyph passes small path-building
// lambdas to the Pen, which fills and strokes them. Later shapes cover earlier ones, so the order
// of calls inside a glyph is part of its picture. Caps, joins and other context settings that a
// glyph leaves changed end with the save and restore around it in paintIcon.
constexpr double PI = std::numbers::pi;
const Colour WHITE{255, 255, 255, 255};

// The pen of one glyph: the canvas scaled to a unit square (0..1 both ways),
// the glyph's colour, its outline and the outline's width in units.
struct Pen {
    // Held by reference, so the const methods below can still draw on it; a Pen must not outlive
    // its canvas.
    Canvas& c;
    Colour body;
    Colour edge;
    Colour accent;
    double lw;  // outline width, in units

    cairo_t* cr() const { return c.cr(); }

    // Fills the shape with the colour, lighter at the top, and edges it.
    void solid(const std::function<void()>& shape, Colour colour) const {
        // Drops any path left over from earlier drawing, which would otherwise be filled and edged
        // together with this shape.
        cairo_new_path(cr());
        shape();
        // The gradient has fixed ends in the current coordinates, not in the shape's own box, so a
        // small shape shows just the part of the range it lies in, and parts of one glyph look lit
        // together.
        c.linear(0, 0.05, 0, 0.95, {{0, shade(colour, 0.35)}, {0.5, colour}, {1, shade(colour, -0.25)}});
        // The path has to survive the fill, since the stroke below edges the same path.
        c.fillKeep();
        c.source(edge);
        // The stroke is centred on the path, so half of `lw` falls outside the shape. A circle of
        // radius 0.42 with lw 0.05 reaches 0.445, which is why glyphs keep a margin to the edge of
        // the unit square.
        c.stroke(lw);
    }
    void solid(const std::function<void()>& shape) const { solid(shape, body); }

    // One flat colour, edged.
    void flat(const std::function<void()>& shape, Colour colour) const {
        cairo_new_path(cr());
        shape();
        c.source(colour);
        c.fillKeep();
        c.source(edge);
        c.stroke(lw);
    }

    // A line `width` units wide in the colour, with the outline around it.
    void line(const std::function<void()>& shape, double width, Colour colour) const {
        // Cap and join stay set after this call, so edges drawn later in the same glyph get round
        // corners too.
        cairo_set_line_cap(cr(), CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr(), CAIRO_LINE_JOIN_ROUND);
        cairo_new_path(cr());
        shape();
        c.source(edge);
        // The wide dark stroke goes first and the coloured one on top, leaving `lw` of dark on
        // either side: width 0.1 with lw 0.05 gives 0.2 of edge under 0.1 of colour.
        c.stroke(width + 2 * lw);
        // Stroking used up the path, so the shape is built a second time; the lambda must
        // therefore give the same path on each call and have no side effects.
        shape();
        c.source(colour);
        c.stroke(width);
    }

    // A thin mark without its own outline: a facet, a seam, a fold.
    void mark(const std::function<void()>& shape, double width, Colour colour, double alpha = 1.0) const {
        cairo_set_line_cap(cr(), CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr(), CAIRO_LINE_JOIN_ROUND);
        cairo_new_path(cr());
        shape();
        c.source(colour, alpha);
        c.stroke(width);
    }

    // Capitals of the stroke font, centred on (cx, cy), `height` units tall,
    // light letters with the outline.
    void word(const std::string& text, double cx, double cy, double height, Colour colour) const {
        // The stroke weight grows with the letters: a height of 0.24 gives 0.048, and with lw 0.05
        // the dark pass below is 0.148 wide.
        const double weight = height * 0.2;
        const double w = strokeTextWidth(text, height, weight);
        const double x = cx - w / 2, y = cy - height / 2;
        cairo_new_path(cr());
        // The text is laid out twice for the same reason as in line(): the first stroke consumes
        // the path. Both passes must use the same position, height and weight, or the colour would
        // not sit in the middle of its edge.
        strokeText(c, text, x, y, height, weight);
        c.source(edge);
        c.stroke(weight + 2 * lw);
        strokeText(c, text, x, y, height, weight);
        c.source(colour);
        c.stroke(weight);
    }

    void move(double x, double y) const { cairo_move_to(cr(), x, y); }
    void to(double x, double y) const { cairo_line_to(cr(), x, y); }
    void curve(double x1, double y1, double x2, double y2, double x, double y) const {
        cairo_curve_to(cr(), x1, y1, x2, y2, x, y);
    }
    void close() const { cairo_close_path(cr()); }
};

using Glyph = void (*)(const Pen&);

// The ring at radius 0.31 is 0.05 wide, so it covers 0.285 to 0.335 and stays clear of both the
// rim and the middle shape, whose corners lie 0.18 from the centre.
void coin(const Pen& p) {
    p.solid([&] { p.c.circle(0.5, 0.5, 0.42); });
    p.mark([&] { p.c.circle(0.5, 0.5, 0.31); }, 0.05, shade(p.body, -0.35));
    // An embossed square hole, light on its upper edge.
    p.flat([&] { p.c.polygon({{0.5, 0.32}, {0.68, 0.5}, {0.5, 0.68}, {0.32, 0.5}}); }, shade(p.body, 0.45));
}

void diamond(const Pen& p) {
    const auto gem = [&] { p.c.polygon({{0.08, 0.36}, {0.28, 0.12}, {0.72, 0.12}, {0.92, 0.36}, {0.5, 0.9}}); };
    p.solid(gem);
    // The lines form two strokes: the wide one across at y 0.36, and one that runs down from the
    // top to the point at (0.5, 0.9) and up again.
    p.mark(
        [&] {
            p.move(0.08, 0.36);
            p.to(0.92, 0.36);
            p.move(0.36, 0.12);
            p.to(0.3, 0.36);
            p.to(0.5, 0.9);
            p.to(0.7, 0.36);
            p.to(0.64, 0.12);
        },
        0.035, shade(p.body, -0.4));
    // Painted after the lines, so it hides their upper middle part and puts its own dark edge
    // there; the two lines down to the point stay visible.
    p.flat([&] { p.c.polygon({{0.3, 0.36}, {0.36, 0.12}, {0.64, 0.12}, {0.7, 0.36}}); }, shade(p.body, 0.55));
}

void energy(const Pen& p) {
    p.solid([&] {
        p.c.polygon({{0.62, 0.04}, {0.16, 0.56}, {0.44, 0.56}, {0.34, 0.96}, {0.84, 0.4}, {0.56, 0.4}, {0.7, 0.04}});
    });
}

void vip(const Pen& p) {
    p.solid([&] {
        p.c.polygon({{0.1, 0.3}, {0.32, 0.52}, {0.5, 0.18}, {0.68, 0.52}, {0.9, 0.3}, {0.82, 0.74}, {0.18, 0.74}});
    });
    // The band starts at 0.74, exactly where the crown's polygon ends, and covers the lower half
    // of that edge.
    p.solid([&] { p.c.roundedRect(0.16, 0.74, 0.68, 0.14, 0.04); });
    // Each ball is centred 0.02 above its tip (0.28 over 0.3, 0.16 over 0.18) and is painted after
    // the crown, so it hides the sharp corner.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0.1, 0.28}, {0.5, 0.16}, {0.9, 0.28}})
        p.flat([&] { p.c.circle(x, y, 0.07); }, shade(p.body, 0.5));
    p.flat([&] { p.c.circle(0.5, 0.6, 0.07); }, p.accent);
}

void ticket(const Pen& p) {
    cairo_save(p.cr());
    // Moving the centre to the origin, turning and moving back rotates about (0.5, 0.5); a bare
    // rotation would swing the ticket around the square's top left corner.
    cairo_translate(p.cr(), 0.5, 0.5);
    cairo_rotate(p.cr(), -PI / 12);
    cairo_translate(p.cr(), -0.5, -0.5);
    // With the even-odd rule the halves of the end circles that overlap the body are covered twice
    // and stay empty, while their outer halves are covered once and are filled. The restore at the
    // end brings the former rule back.
    cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    p.solid([&] {
        p.c.roundedRect(0.06, 0.26, 0.88, 0.48, 0.06);
        p.c.circle(0.06, 0.5, 0.09);
        p.c.circle(0.94, 0.5, 0.09);
    });
    // Cairo copies the dash array, so the temporary vector may go at the end of this statement.
    // The dash is set after the body is drawn, because otherwise the ticket's outline would be
    // broken up too.
    cairo_set_dash(p.cr(), std::vector<double>{0.06, 0.05}.data(), 2, 0);
    p.mark(
        [&] {
            p.move(0.68, 0.3);
            p.to(0.68, 0.7);
        },
        0.04, shade(p.body, -0.45));
    cairo_set_dash(p.cr(), nullptr, 0, 0);
    p.c.star(0.38, 0.5, 0.14, 0.06, 5);
    p.c.source(shade(p.body, 0.55));
    p.c.fill();
    cairo_restore(p.cr());
}

void star(const Pen& p) {
    // These tips are sharp: with outer radius 0.46, inner 0.2 and lw 0.05, a mitred join would
    // stick out about 0.07 past each tip, a round one just 0.025.
    cairo_set_line_join(p.cr(), CAIRO_LINE_JOIN_ROUND);
    p.solid([&] { p.c.star(0.5, 0.54, 0.46, 0.2, 5); });
    p.flat([&] { p.c.star(0.44, 0.46, 0.12, 0.05, 4); }, shade(p.body, 0.7));
}

void starEmpty(const Pen& p) {
    // A dim hollow star: the place of a star not won.
    cairo_set_line_join(p.cr(), CAIRO_LINE_JOIN_ROUND);
    // Only the fill is see-through, the edge keeps its own alpha. The centre and radii are the
    // same as in star(), so won and empty stars line up in a row.
    p.flat([&] { p.c.star(0.5, 0.54, 0.46, 0.2, 5); }, withAlpha(shade(p.body, -0.7), 0.55));
    p.mark([&] { p.c.star(0.5, 0.54, 0.38, 0.16, 5); }, 0.05, shade(p.body, -0.2));
}

void plus(const Pen& p) {
    p.solid([&] {
        p.c.roundedRect(0.38, 0.1, 0.24, 0.8, 0.06);
        p.c.roundedRect(0.1, 0.38, 0.8, 0.24, 0.06);
    });
    // The outline of the two bars crosses in the middle: paint the middle over.
    p.c.roundedRect(0.38 + p.lw / 2, 0.38 + p.lw / 2, 0.24 - p.lw, 0.24 - p.lw, 0);
    p.c.source(p.body);
    p.c.fill();
}

// Splits `height` into a bar over the first 0.62 and a dot centred at 0.88. For top 0.2 and height
// 0.6 the bar is 0.132 wide and ends at 0.572, and the dot has its centre at 0.728 and ends at
// about 0.81.
void exclamation(const Pen& p, double cx, double top, double height, Colour colour) {
    const double w = height * 0.22;
    p.flat([&] { p.c.roundedRect(cx - w / 2, top, w, height * 0.62, w / 2); }, colour);
    p.flat([&] { p.c.circle(cx, top + height * 0.88, w * 0.62); }, colour);
}

void reddot(const Pen& p) {
    p.solid([&] { p.c.circle(0.5, 0.5, 0.44); });
    exclamation(p, 0.5, 0.2, 0.6, WHITE);
}

void newTag(const Pen& p) {
    p.solid([&] { p.c.polygon({{0.04, 0.5}, {0.2, 0.24}, {0.96, 0.24}, {0.96, 0.76}, {0.2, 0.76}}); });
    // The eyelet is a dark disc painted on the tag, not a hole, so the background does not show
    // through.
    p.flat([&] { p.c.circle(0.17, 0.5, 0.04); }, shade(p.body, -0.5));
    // Centred at 0.6 instead of 0.5 to leave the pointed end and the eyelet free.
    p.word("NEW", 0.6, 0.5, 0.24, WHITE);
}

void gift(const Pen& p) {
    p.solid([&] { p.c.roundedRect(0.14, 0.46, 0.72, 0.46, 0.04); });
    // The lid overlaps the top 0.02 of the box and comes after it, so no gap can open between the
    // two.
    p.solid([&] { p.c.roundedRect(0.08, 0.3, 0.84, 0.18, 0.04); });
    // One strip from the lid's top to the box's bottom, painted after both so that it runs across
    // the seam.
    p.flat([&] { cairo_rectangle(p.cr(), 0.43, 0.3, 0.14, 0.62); }, p.accent);
    // The bow: two loops over the lid.
    p.flat(
        [&] {
            p.move(0.5, 0.3);
            p.curve(0.3, 0.04, 0.12, 0.18, 0.28, 0.3);
            p.close();
            p.move(0.5, 0.3);
            p.curve(0.7, 0.04, 0.88, 0.18, 0.72, 0.3);
            p.close();
        },
        p.accent);
}

void notice(const Pen& p) {
    // A bell.
    p.solid([&] {
        p.move(0.5, 0.1);
        p.curve(0.74, 0.1, 0.76, 0.3, 0.76, 0.5);
        p.curve(0.76, 0.64, 0.82, 0.7, 0.9, 0.76);
        p.to(0.1, 0.76);
        p.curve(0.18, 0.7, 0.24, 0.64, 0.24, 0.5);
        p.curve(0.24, 0.3, 0.26, 0.1, 0.5, 0.1);
        p.close();
    });
    // The clapper's top (0.75) lies just above the bell's lower edge (0.76), so the two join.
    p.solid([&] { p.c.circle(0.5, 0.84, 0.09); }, shade(p.body, -0.15));
    p.flat([&] { p.c.circle(0.5, 0.08, 0.05); }, p.body);
    p.mark(
        [&] {
            p.move(0.36, 0.28);
            p.curve(0.34, 0.36, 0.34, 0.44, 0.34, 0.52);
        },
        0.05, WHITE, 0.6);
}

void mail(const Pen& p) {
    p.solid([&] { p.c.roundedRect(0.08, 0.22, 0.84, 0.56, 0.05); });
    p.line(
        [&] {
            p.move(0.12, 0.27);
            p.to(0.5, 0.56);
            p.to(0.88, 0.27);
        },
        0.05, shade(p.body, 0.55));
}

void chest(const Pen& p) {
    p.solid([&] { p.c.roundedRect(0.08, 0.46, 0.84, 0.44, 0.04); });
    p.solid([&] {
        p.move(0.08, 0.46);
        p.to(0.08, 0.34);
        p.curve(0.08, 0.12, 0.92, 0.12, 0.92, 0.34);
        p.to(0.92, 0.46);
        p.close();
    });
    // Metal bands and the lock plate.
    for (const double x : {0.22, 0.78}) p.flat([&] { cairo_rectangle(p.cr(), x - 0.05, 0.2, 0.1, 0.7); }, p.accent);
    // The plate reaches from 0.38 to 0.6 and so straddles the seam between lid and box at 0.46; it
    // has to come after both.
    p.flat([&] { p.c.roundedRect(0.4, 0.38, 0.2, 0.22, 0.03); }, p.accent);
    p.flat([&] { p.c.circle(0.5, 0.48, 0.035); }, shade(p.body, -0.6));
}

void card(const Pen& p) {
    // Just the rear card is turned, about the middle of the square; the restore comes before the
    // front card so that this one stays upright.
    cairo_save(p.cr());
    cairo_translate(p.cr(), 0.5, 0.5);
    cairo_rotate(p.cr(), -PI / 14);
    cairo_translate(p.cr(), -0.5, -0.5);
    p.solid([&] { p.c.roundedRect(0.16, 0.12, 0.5, 0.72, 0.06); }, shade(p.body, -0.3));
    cairo_restore(p.cr());
    p.solid([&] { p.c.roundedRect(0.34, 0.14, 0.52, 0.76, 0.06); });
    p.flat([&] { p.c.roundedRect(0.41, 0.22, 0.38, 0.42, 0.03); }, shade(p.body, 0.5));
    p.c.star(0.6, 0.43, 0.13, 0.055, 5);
    p.c.source(p.accent);
    p.c.fill();
    p.mark(
        [&] {
            p.move(0.44, 0.74);
            p.to(0.76, 0.74);
            p.move(0.44, 0.81);
            p.to(0.68, 0.81);
        },
        0.04, shade(p.body, -0.45));
}

void exp(const Pen& p) {
    // A round badge marked XP.
    p.solid([&] { p.c.circle(0.5, 0.5, 0.44); });
    p.mark([&] { p.c.circle(0.5, 0.5, 0.36); }, 0.04, shade(p.body, 0.5));
    p.word("XP", 0.5, 0.5, 0.34, WHITE);
}

// The plume comes first and starts inside the helmet's outline, so the helmet painted next covers
// its root.
void hero(const Pen& p) {
    // A knight's helmet with a plume.
    p.flat(
        [&] {
            p.move(0.5, 0.16);
            p.curve(0.6, 0.02, 0.82, 0.02, 0.9, 0.12);
            p.curve(0.78, 0.1, 0.66, 0.14, 0.56, 0.22);
            p.close();
        },
        p.accent);
    p.solid([&] {
        p.move(0.16, 0.9);
        p.to(0.16, 0.5);
        p.curve(0.16, 0.24, 0.3, 0.14, 0.5, 0.14);
        p.curve(0.7, 0.14, 0.84, 0.24, 0.84, 0.5);
        p.to(0.84, 0.9);
        p.close();
    });
    p.flat([&] { p.c.roundedRect(0.24, 0.44, 0.52, 0.1, 0.04); }, shade(p.body, -0.75));
    p.mark(
        [&] {
            p.move(0.5, 0.58);
            p.to(0.5, 0.86);
        },
        0.06, shade(p.body, -0.5));
    p.mark(
        [&] {
            p.move(0.3, 0.24);
            p.curve(0.26, 0.3, 0.24, 0.36, 0.24, 0.4);
        },
        0.04, WHITE, 0.6);
}

void figure(const Pen& p, double cx, double scale, Colour colour) {
    p.solid(
        [&] {
            p.move(cx - 0.3 * scale, 0.92);
            p.curve(cx - 0.3 * scale, 0.6, cx - 0.18 * scale, 0.52, cx, 0.52);
            p.curve(cx + 0.18 * scale, 0.52, cx + 0.3 * scale, 0.6, cx + 0.3 * scale, 0.92);
            p.close();
        },
        colour);
    p.solid([&] { p.c.circle(cx, 0.52 - 0.2 * scale, 0.16 * scale); }, colour);
}

void friendGlyph(const Pen& p) {
    // The darker, smaller figure is drawn first, so the front one overlaps it.
    figure(p, 0.64, 0.9, shade(p.body, -0.25));
    figure(p, 0.38, 1.05, p.body);
}

void shop(const Pen& p) {
    // The handle's ends reach down to 0.38, below the bag's top at 0.32; the bag is painted over
    // them, so the handle seems to come out from behind.
    p.line(
        [&] {
            p.move(0.34, 0.38);
            p.to(0.34, 0.26);
            p.curve(0.34, 0.1, 0.66, 0.1, 0.66, 0.26);
            p.to(0.66, 0.38);
        },
        0.06, shade(p.body, -0.2));
    p.solid([&] {
        p.move(0.18, 0.32);
        p.to(0.82, 0.32);
        p.to(0.9, 0.9);
        p.to(0.1, 0.9);
        p.close();
    });
    p.c.star(0.5, 0.62, 0.14, 0.06, 5);
    p.c.source(p.accent);
    p.c.fill();
}

void task(const Pen& p) {
    // A clipboard with a list of ticks.
    p.solid([&] { p.c.roundedRect(0.16, 0.12, 0.68, 0.82, 0.06); }, shade(p.body, -0.2));
    p.flat([&] { cairo_rectangle(p.cr(), 0.24, 0.22, 0.52, 0.64); }, WHITE);
    p.flat([&] { p.c.roundedRect(0.36, 0.06, 0.28, 0.12, 0.03); }, p.accent);
    // Each row is placed by its middle height alone, 0.18 apart; the tick spans 0.04 above and
    // below that height, so a new row needs just another number here.
    for (const double y : {0.34, 0.52, 0.7}) {
        p.mark(
            [&] {
                p.move(0.29, y);
                p.to(0.33, y + 0.04);
                p.to(0.4, y - 0.04);
            },
            0.045, p.body);
        p.mark(
            [&] {
                p.move(0.48, y);
                p.to(0.7, y);
            },
            0.045, shade(p.body, -0.55));
    }
}

void checkin(const Pen& p) {
    // A calendar page with a tick.
    p.flat([&] { p.c.roundedRect(0.1, 0.16, 0.8, 0.76, 0.06); }, WHITE);
    // Drawn by hand because only the upper corners are round, to follow the page's corner of 0.06;
    // the lower edge at 0.4 has to run straight across the page.
    p.solid([&] {
        p.move(0.1, 0.4);
        p.to(0.1, 0.22);
        p.curve(0.1, 0.18, 0.12, 0.16, 0.16, 0.16);
        p.to(0.84, 0.16);
        p.curve(0.88, 0.16, 0.9, 0.18, 0.9, 0.22);
        p.to(0.9, 0.4);
        p.close();
    });
    for (const double x : {0.3, 0.7}) p.line([&] { p.move(x, 0.08), p.to(x, 0.24); }, 0.06, shade(p.body, 0.5));
    p.line(
        [&] {
            p.move(0.32, 0.64);
            p.to(0.46, 0.78);
            p.to(0.7, 0.52);
        },
        0.08, p.body);
}

void rank(const Pen& p) {
    // A trophy cup.
    p.line(
        [&] {
            p.move(0.26, 0.22);
            p.curve(0.04, 0.22, 0.06, 0.5, 0.3, 0.5);
            p.move(0.74, 0.22);
            p.curve(0.96, 0.22, 0.94, 0.5, 0.7, 0.5);
        },
        0.05, p.body);
    p.solid([&] {
        p.move(0.22, 0.12);
        p.to(0.78, 0.12);
        p.curve(0.78, 0.46, 0.66, 0.6, 0.5, 0.6);
        p.curve(0.34, 0.6, 0.22, 0.46, 0.22, 0.12);
        p.close();
    });
    p.solid([&] { cairo_rectangle(p.cr(), 0.44, 0.6, 0.12, 0.16); });
    p.solid([&] { p.c.roundedRect(0.26, 0.76, 0.48, 0.14, 0.03); }, shade(p.body, -0.25));
    p.c.star(0.5, 0.33, 0.12, 0.05, 5);
    p.c.source(shade(p.body, 0.6));
    p.c.fill();
}

void settings(const Pen& p) {
    // The hub circle lies inside the wheel, so even-odd counts it twice and leaves a real hole,
    // whichever way round the two paths run.
    cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    p.solid([&] {
        const int teeth = 8;
        // Clears the current point, so the first p.to() below starts the outline instead of
        // drawing a line from somewhere else.
        cairo_new_sub_path(p.cr());
        for (int i = 0; i < teeth; ++i) {
            const double a = i * 2 * PI / teeth;
            // Half of a tooth's share of the turn: with 8 teeth, 22.5 degrees. The tooth's top
            // spans 0.55 of that, about 12.4 degrees to either side, and its foot the full 22.5,
            // so one tooth ends where the next begins.
            const double half = PI / teeth;
            const auto at = [&](double r, double ang) { p.to(0.5 + r * std::cos(ang), 0.5 + r * std::sin(ang)); };
            at(0.32, a - half);
            at(0.44, a - half * 0.55);
            at(0.44, a + half * 0.55);
            at(0.32, a + half);
        }
        p.close();
        p.c.circle(0.5, 0.5, 0.14);
    });
    cairo_set_fill_rule(p.cr(), CAIRO_FILL_RULE_WINDING);
}

void rule(const Pen& p) {
    // A closed book: cover, spine and the page edge.
    p.flat([&] { p.c.roundedRect(0.24, 0.14, 0.6, 0.78, 0.04); }, WHITE);
    p.solid([&] { p.c.roundedRect(0.16, 0.08, 0.6, 0.78, 0.05); });
    p.flat([&] { cairo_rectangle(p.cr(), 0.16, 0.08, 0.1, 0.78); }, shade(p.body, -0.35));
    p.flat([&] { p.c.roundedRect(0.34, 0.22, 0.32, 0.14, 0.02); }, shade(p.body, 0.55));
    p.mark(
        [&] {
            p.move(0.3, 0.9);
            p.to(0.82, 0.9);
        },
        0.03, shade(p.body, -0.5));
}

void chat(const Pen& p) {
    p.solid([&] {
        p.move(0.2, 0.14);
        p.to(0.8, 0.14);
        p.curve(0.88, 0.14, 0.92, 0.2, 0.92, 0.28);
        p.to(0.92, 0.58);
        p.curve(0.92, 0.66, 0.88, 0.72, 0.8, 0.72);
        p.to(0.44, 0.72);
        // The tail is part of the one outline, so no edge is drawn between it and the bubble.
        p.to(0.22, 0.9);
        p.to(0.26, 0.72);
        p.to(0.2, 0.72);
        p.curve(0.12, 0.72, 0.08, 0.66, 0.08, 0.58);
        p.to(0.08, 0.28);
        p.curve(0.08, 0.2, 0.12, 0.14, 0.2, 0.14);
        p.close();
    });
    for (const double x : {0.3, 0.5, 0.7}) p.flat([&] { p.c.circle(x, 0.43, 0.06); }, WHITE);
}

void back(const Pen& p) {
    p.solid([&] {
        p.c.polygon({{0.06, 0.5}, {0.46, 0.12}, {0.46, 0.34}, {0.92, 0.34}, {0.92, 0.66}, {0.46, 0.66}, {0.46, 0.88}});
    });
}

void close(const Pen& p) {
    cairo_save(p.cr());
    // The origin stays at the centre here, with no move back, so the points below are given around
    // (0, 0).
    cairo_translate(p.cr(), 0.5, 0.5);
    cairo_rotate(p.cr(), PI / 4);
    p.solid([&] {
        // Half the length and half the width of an arm. After the turn by 45 degrees the outermost
        // corners lie (0.56 + 0.12) / sqrt(2), about 0.48, from the centre along each axis, so
        // arms longer than half the square still fit before the outline is added.
        const double a = 0.56, b = 0.12;
        p.c.polygon({{-b, -a},
                     {b, -a},
                     {b, -b},
                     {a, -b},
                     {a, b},
                     {b, b},
                     {b, a},
                     {-b, a},
                     {-b, b},
                     {-a, b},
                     {-a, -b},
                     {-b, -b}});
    });
    cairo_restore(p.cr());
}

void hand(const Pen& p) {
    // A hand pointing up with its index finger: where to tap.
    const Colour skin = p.body;
    p.solid(
        [&] {
            p.move(0.36, 0.5);
            p.to(0.36, 0.12);
            p.curve(0.36, 0.02, 0.52, 0.02, 0.52, 0.12);
            p.to(0.52, 0.42);
            // The three folded fingers are one hump each, meeting at x 0.66 and 0.8; the two short
            // marks further down start from these places, so move them together.
            p.curve(0.52, 0.36, 0.66, 0.36, 0.66, 0.44);
            p.curve(0.66, 0.4, 0.8, 0.4, 0.8, 0.5);
            p.curve(0.8, 0.46, 0.92, 0.46, 0.92, 0.56);
            p.to(0.92, 0.7);
            p.curve(0.92, 0.86, 0.82, 0.96, 0.64, 0.96);
            p.to(0.5, 0.96);
            p.curve(0.38, 0.96, 0.32, 0.9, 0.26, 0.82);
            p.to(0.1, 0.6);
            p.curve(0.06, 0.52, 0.16, 0.44, 0.24, 0.52);
            p.close();
        },
        skin);
    p.mark(
        [&] {
            p.move(0.66, 0.46);
            p.to(0.66, 0.6);
            p.move(0.8, 0.52);
            p.to(0.8, 0.64);
        },
        0.035, shade(skin, -0.5));
}

void male(const Pen& p) {
    // Ring and arrow share one path, so the dark pass is finished before any colour goes on and no
    // edge cuts through where they meet. The shaft starts at (0.58, 0.42), on the ring's rim at 45
    // degrees.
    p.line(
        [&] {
            p.c.circle(0.4, 0.6, 0.25);
            p.move(0.58, 0.42);
            p.to(0.86, 0.14);
            p.move(0.6, 0.14);
            p.to(0.86, 0.14);
            p.to(0.86, 0.4);
        },
        0.1, p.body);
}

void female(const Pen& p) {
    p.line(
        [&] {
            // The ring ends at 0.34 + 0.24 = 0.58, which is where the stem begins.
            p.c.circle(0.5, 0.34, 0.24);
            p.move(0.5, 0.58);
            p.to(0.5, 0.92);
            p.move(0.34, 0.78);
            p.to(0.66, 0.78);
        },
        0.1, p.body);
}

void level(const Pen& p) {
    p.solid([&] { p.c.roundedRect(0.04, 0.24, 0.92, 0.52, 0.14); });
    p.word("LV", 0.5, 0.5, 0.32, WHITE);
}

void lock(const Pen& p) {
    // The shackle's ends at 0.48 lie under the body, which begins at 0.44 and is painted next.
    p.line(
        [&] {
            p.move(0.3, 0.48);
            p.to(0.3, 0.34);
            p.curve(0.3, 0.08, 0.7, 0.08, 0.7, 0.34);
            p.to(0.7, 0.48);
        },
        0.09, shade(p.body, 0.3));
    p.solid([&] { p.c.roundedRect(0.16, 0.44, 0.68, 0.5, 0.08); });
    p.flat([&] { p.c.circle(0.5, 0.64, 0.07); }, shade(p.body, -0.7));
    p.flat([&] { cairo_rectangle(p.cr(), 0.47, 0.66, 0.06, 0.14); }, shade(p.body, -0.7));
}

void sword(const Pen& p) {
    cairo_save(p.cr());
    cairo_translate(p.cr(), 0.5, 0.5);
    // The sword is described upright around (0, 0) and turned clockwise by 45 degrees: the tip at
    // (0, -0.58) lands at about (0.91, 0.09), in the upper right. An upright blade of this length
    // would leave the square.
    cairo_rotate(p.cr(), PI / 4);
    p.solid(
        [&] {
            p.c.polygon({{-0.07, 0.14}, {-0.07, -0.46}, {0, -0.58}, {0.07, -0.46}, {0.07, 0.14}});
        },
        shade(p.body, 0.2));
    p.mark(
        [&] {
            p.move(0, -0.48);
            p.to(0, 0.12);
        },
        0.025, shade(p.body, -0.3));
    // Guard, grip and pommel follow the blade in this order, each covering the end of the part
    // before it: the guard starts at 0.13 over the blade's end at 0.14, the pommel at 0.395 over
    // the grip's end at 0.41.
    p.solid([&] { p.c.roundedRect(-0.22, 0.13, 0.44, 0.08, 0.03); }, p.accent);
    p.solid([&] { cairo_rectangle(p.cr(), -0.045, 0.21, 0.09, 0.2); }, shade(p.accent, -0.4));
    p.solid([&] { p.c.circle(0, 0.46, 0.065); }, p.accent);
    cairo_restore(p.cr());
}

void shield(const Pen& p) {
    // `in` pulls the whole outline inwards, so the edge and the inner line come from one set of
    // curves. The bottom point moves by 1.4 times as much, since it is sharper: at 0.08 it goes
    // from 0.94 to 0.828.
    const auto outline = [&](double in) {
        p.move(0.5, 0.06 + in);
        p.curve(0.64, 0.14 + in, 0.76, 0.16 + in, 0.88 - in, 0.16 + in);
        p.curve(0.88 - in, 0.5, 0.8 - in, 0.78 - in, 0.5, 0.94 - in * 1.4);
        p.curve(0.2 + in, 0.78 - in, 0.12 + in, 0.5, 0.12 + in, 0.16 + in);
        p.curve(0.24, 0.16 + in, 0.36, 0.14 + in, 0.5, 0.06 + in);
        p.close();
    };
    p.solid([&] { outline(0); });
    p.mark([&] { outline(0.08); }, 0.04, shade(p.body, 0.5));
    p.flat(
        [&] {
            cairo_rectangle(p.cr(), 0.45, 0.2, 0.1, 0.6);
            cairo_rectangle(p.cr(), 0.24, 0.38, 0.52, 0.1);
        },
        p.accent);
}

// The one list of names, built on first use. Some keys differ from their function, as `new` and
// `friend` are C++ keywords. A glyph added here becomes valid for icon() and badge() at once,
// since both take their choices from iconGlyphs().
const std::map<std::string, Glyph>& glyphs() {
    static const std::map<std::string, Glyph> all = {
        {"back", back},       {"card", card},         {"chat", chat},
        {"checkin", checkin}, {"chest", chest},       {"close", close},
        {"coin", coin},       {"diamond", diamond},   {"energy", energy},
        {"exp", exp},         {"female", female},     {"friend", friendGlyph},
        {"gift", gift},       {"hand", hand},         {"hero", hero},
        {"level", level},     {"lock", lock},         {"mail", mail},
        {"male", male},       {"new", newTag},        {"notice", notice},
        {"plus", plus},       {"rank", rank},         {"reddot", reddot},
        {"rule", rule},       {"settings", settings}, {"shield", shield},
        {"shop", shop},       {"star", star},         {"star-empty", starEmpty},
        {"sword", sword},     {"task", task},         {"ticket", ticket},
        {"vip", vip},
    };
    return all;
}

}  // namespace

// The names come out in alphabetical order because the map is sorted; icon() shows them in that
// order in its message.
std::vector<std::string> iconGlyphs() {
    std::vector<std::string> names;
    for (const auto& [name, glyph] : glyphs()) names.push_back(name);
    return names;
}

void paintIcon(Canvas& c, const std::string& glyph, Colour colour, double x, double y, double side, Colour accent) {
    auto it = glyphs().find(glyph);
    // An unknown name or an empty square draws nothing and reports nothing, so callers check the
    // name first. A side of 0 must not get further: it would divide by zero in the outline's width
    // and give cairo a scale it cannot invert.
    if (it == glyphs().end() || side <= 0) return;
    cairo_save(c.cr());
    // The move comes before the scaling, so x and y are in the caller's units and not in multiples
    // of `side`.
    cairo_translate(c.cr(), x, y);
    cairo_scale(c.cr(), side, side);
    // At least about a pixel of outline on the smallest icons.
    const double lw = std::max(1.1 / side, 0.05);
    // The edge is always a dark shade of the glyph's own colour; callers cannot choose it.
    const Pen pen{c, colour, shade(colour, -0.7), accent, lw};
    it->second(pen);
    cairo_restore(c.cr());
}

namespace kinds_of {

// A glyph filling the picture (the square of its shorter side, centred):
// a coin, a crown, a bell, a gear ...; `accent` colours its second part
// (a ribbon, a jewel, a hilt).
void icon(Canvas& c, const Request& r, Settings& s) {
    const auto names = iconGlyphs();
    // The empty default stands for a setting that was not given, and is turned into an error below
    // that lists the valid names.
    const std::string glyph = s.choice("glyph", "", names);
    if (glyph.empty()) {
        std::string list;
        for (const auto& n : names) list.append(list.empty() ? "" : ", ").append(n);
        s.fail("glyph", "is missing; it is one of " + list);
    }
    // The default depends on the glyph, so the glyph has to be read first: gold for the sword's
    // hilt and the chest's metal, red for the crown's jewel, otherwise a lighter shade of the
    // picture's colour.
    const Colour accent = s.colour("accent", glyph == "sword" || glyph == "chest" ? Colour{224, 180, 60, 255}
                                             : glyph == "vip"                     ? Colour{220, 60, 60, 255}
                                                                                  : shade(r.colour, 0.6));
    // Kept as a double so that the centring below does not round: a picture of 41 x 24 gives side
    // 24 and a left margin of 8.5.
    const double side = std::min(r.width, r.height);
    paintIcon(c, glyph, r.colour, (r.width - side) / 2, (r.height - side) / 2, side, accent);
}

}  // namespace kinds_of

}  // namespace zentrove::artpack::art
