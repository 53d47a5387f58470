// Buildings of the hub's planet: little houses drawn with paths, standing on
// the picture's bottom edge. {"kind": "building", "building": NAME, "time":
// "day" | "night"}: the colour is the building's own (roof, banners); by night
// the walls are dimmer and the windows lit.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "art/Kinds.h"

namespace zentrove::artpack::art {

namespace {

constexpr double PI = std::numbers::pi;

// The pen of one building: its colours, the outline and the scale.
struct Mason {
    Canvas& c;
    double w, h;
    Colour main;    // roof, banners: the picture's colour
    Colour wall;    // plaster or stone
    Colour wood;    // beams, doors, posts
    Colour window;  // a window's pane
    Colour edge;    // outlines
    bool night;
    double lw;  // outline width

    cairo_t* cr() const { return c.cr(); }

    // The shape filled with a top-lit gradient of the colour, then outlined.
    void solid(const std::function<void()>& shape, Colour colour, double top = 0, double bottom = -1) const {
        if (bottom < 0) bottom = h;
        cairo_new_path(cr());
        shape();
        c.linear(0, top, 0, bottom, {{0, shade(colour, 0.22)}, {1, shade(colour, -0.22)}});
        c.fillKeep();
        c.source(edge);
        c.stroke(lw);
    }
    void flat(const std::function<void()>& shape, Colour colour) const {
        cairo_new_path(cr());
        shape();
        c.source(colour);
        c.fillKeep();
        c.source(edge);
        c.stroke(lw);
    }
    void line(const std::function<void()>& shape, double width, Colour colour, double alpha = 1) const {
        cairo_set_line_cap(cr(), CAIRO_LINE_CAP_ROUND);
        cairo_new_path(cr());
        shape();
        c.source(colour, alpha);
        c.stroke(width);
    }

    void rect(double x, double y, double rw, double rh) const { cairo_rectangle(cr(), x, y, rw, rh); }
    void move(double x, double y) const { cairo_move_to(cr(), x, y); }
    void to(double x, double y) const { cairo_line_to(cr(), x, y); }

    // A window: a pane lit by night, with a cross bar.
    void windowAt(double x, double y, double ww, double wh, bool round = false) const {
        const auto shape = [&] {
            if (round) {
                c.roundedRect(x, y, ww, wh, ww / 2);
            } else {
                rect(x, y, ww, wh);
            }
        };
        if (night) {
            // A soft glow around a lit window.
            c.radial(x + ww / 2, y + wh / 2, std::max(ww, wh) * 1.1,
                     {{0, withAlpha({255, 220, 120, 255}, 0.45)}, {1, withAlpha({255, 220, 120, 255}, 0)}});
            cairo_rectangle(cr(), x - ww, y - wh, ww * 3, wh * 3);
            cairo_fill(cr());
        }
        flat(shape, window);
        if (ww >= 6 && wh >= 6)
            line(
                [&] {
                    move(x + ww / 2, y + 1);
                    to(x + ww / 2, y + wh - 1);
                    move(x + 1, y + wh * 0.5);
                    to(x + ww - 1, y + wh * 0.5);
                },
                std::max(1.0, lw * 0.6), edge, 0.7);
    }

    // An arched door.
    void doorAt(double x, double y, double dw, double dh) const {
        flat(
            [&] {
                move(x, y + dh);
                to(x, y + dw / 2);
                cairo_arc(cr(), x + dw / 2, y + dw / 2, dw / 2, PI, 2 * PI);
                to(x + dw, y + dh);
                cairo_close_path(cr());
            },
            shade(wood, -0.25));
        if (night) {
            c.radial(x + dw / 2, y + dh * 0.7, dw * 0.6,
                     {{0, withAlpha({255, 200, 100, 255}, 0.6)}, {1, withAlpha({255, 200, 100, 255}, 0)}});
            cairo_rectangle(cr(), x + 1, y + 1, dw - 2, dh - 1);
            cairo_fill(cr());
        }
    }

    // A pennant on a pole from (x, bottom) up to (x, top).
    void flag(double x, double bottom, double top, double size, Colour colour) const {
        line(
            [&] {
                move(x, bottom);
                to(x, top);
            },
            std::max(1.2, lw), edge);
        flat(
            [&] {
                move(x, top + 0.5);
                to(x + size * 1.3, top + size * 0.45);
                to(x, top + size * 0.9);
                cairo_close_path(cr());
            },
            colour);
    }

    // A patch of ground the building stands on.
    void ground(double y, double inset) const {
        c.ellipse(w / 2, y, w / 2 - inset, std::max(2.0, h * 0.05));
        c.source(night ? Colour{30, 40, 70, 255} : Colour{70, 120, 50, 255}, 0.7);
        cairo_fill(cr());
    }

    // A sign with a glyph on it.
    void sign(double cx, double cy, double side, const std::string& glyph, Colour colour) const {
        c.roundedRect(cx - side * 0.62, cy - side * 0.62, side * 1.24, side * 1.24, side * 0.2);
        c.source(shade(wood, 0.25));
        c.fillKeep();
        c.source(edge);
        c.stroke(lw);
        paintIcon(c, glyph, colour, cx - side / 2, cy - side / 2, side, shade(colour, 0.6));
    }
};

// The story building: a castle gate with two towers, the way into the world.
void castle(const Mason& m) {
    const double w = m.w, h = m.h;
    const double base = h * 0.96;
    m.ground(base, w * 0.04);
    const double tw = w * 0.24;  // tower width
    // Keep between the towers, with battlements.
    const double kx = w * 0.2, ky = h * 0.4, kw = w * 0.6;
    m.solid(
        [&] {
            m.move(kx, base);
            m.to(kx, ky);
            const int teeth = 5;
            const double step = kw / (teeth * 2 - 1);
            for (int i = 0; i < teeth * 2 - 1; ++i) {
                const double x0 = kx + i * step;
                const double up = i % 2 == 0 ? ky - h * 0.06 : ky;
                m.to(x0, up);
                m.to(x0 + step, up);
            }
            m.to(kx + kw, ky);
            m.to(kx + kw, base);
            cairo_close_path(m.cr());
        },
        m.wall, ky, base);
    // Stone courses.
    for (double y = ky + h * 0.1; y < base - 2; y += h * 0.1)
        m.line(
            [&] {
                m.move(kx + 2, y);
                m.to(kx + kw - 2, y);
            },
            std::max(1.0, m.lw * 0.5), m.edge, 0.25);
    // Towers with cone roofs.
    for (const double tx : {w * 0.06, w * 0.94 - tw}) {
        const double ty = h * 0.3;
        m.solid([&] { m.rect(tx, ty, tw, base - ty); }, shade(m.wall, -0.06), ty, base);
        m.solid(
            [&] {
                m.move(tx - w * 0.03, ty + 1);
                m.to(tx + tw / 2, h * 0.1);
                m.to(tx + tw + w * 0.03, ty + 1);
                cairo_close_path(m.cr());
            },
            m.main, h * 0.1, ty);
        m.windowAt(tx + tw * 0.32, ty + h * 0.12, tw * 0.36, h * 0.12, true);
        m.flag(tx + tw / 2, h * 0.1, h * 0.01, h * 0.08, shade(m.main, 0.35));
    }
    // The great gate and a banner over it.
    m.doorAt(w * 0.38, h * 0.6, w * 0.24, base - h * 0.6);
    m.line(
        [&] {
            for (double x = w * 0.42; x < w * 0.6; x += w * 0.05) {
                m.move(x, h * 0.66);
                m.to(x, base - 1);
            }
        },
        std::max(1.0, m.lw * 0.7), m.edge, 0.6);
    m.flat(
        [&] {
            m.move(w * 0.4, h * 0.4);
            m.to(w * 0.6, h * 0.4);
            m.to(w * 0.6, h * 0.55);
            m.to(w * 0.5, h * 0.5);
            m.to(w * 0.4, h * 0.55);
            cairo_close_path(m.cr());
        },
        m.main);
    paintIcon(m.c, "star", {255, 214, 80, 255}, w * 0.45, h * 0.405, w * 0.1, {255, 255, 255, 255});
}

// The story decoration: a camp with a tent and a signpost.
void camp(const Mason& m) {
    const double w = m.w, h = m.h;
    const double base = h * 0.94;
    m.ground(base, w * 0.02);
    // Tent.
    m.solid(
        [&] {
            m.move(w * 0.04, base);
            m.to(w * 0.34, h * 0.16);
            m.to(w * 0.66, base);
            cairo_close_path(m.cr());
        },
        m.main, h * 0.16, base);
    m.line(
        [&] {
            m.move(w * 0.34, h * 0.16);
            m.to(w * 0.22, base);
            m.move(w * 0.34, h * 0.16);
            m.to(w * 0.46, base);
        },
        std::max(1.0, m.lw * 0.8), shade(m.main, 0.4));
    m.flat(
        [&] {
            m.move(w * 0.27, base);
            m.to(w * 0.34, h * 0.5);
            m.to(w * 0.41, base);
            cairo_close_path(m.cr());
        },
        m.night ? Colour{255, 200, 110, 255} : shade(m.main, -0.5));
    m.flag(w * 0.34, h * 0.17, h * 0.02, h * 0.12, shade(m.main, 0.4));
    // Signpost pointing onwards.
    m.solid([&] { m.rect(w * 0.8, h * 0.3, w * 0.05, base - h * 0.3); }, m.wood);
    m.solid(
        [&] {
            m.move(w * 0.66, h * 0.28);
            m.to(w * 0.9, h * 0.28);
            m.to(w * 0.98, h * 0.37);
            m.to(w * 0.9, h * 0.46);
            m.to(w * 0.66, h * 0.46);
            cairo_close_path(m.cr());
        },
        shade(m.wood, 0.25));
}

// The hero hall: a temple with columns and a helmet in its gable.
void hall(const Mason& m) {
    const double w = m.w, h = m.h;
    const double base = h * 0.96;
    m.ground(base, w * 0.02);
    // Steps.
    m.solid([&] { m.rect(w * 0.06, base - h * 0.08, w * 0.88, h * 0.08); }, shade(m.wall, -0.1));
    m.solid([&] { m.rect(w * 0.12, base - h * 0.14, w * 0.76, h * 0.06); }, m.wall);
    // Wall behind the columns and the door.
    m.solid([&] { m.rect(w * 0.16, h * 0.44, w * 0.68, base - h * 0.58); }, shade(m.wall, -0.25));
    m.doorAt(w * 0.4, h * 0.58, w * 0.2, base - h * 0.14 - h * 0.58);
    // Columns.
    for (int i = 0; i < 4; ++i) {
        const double x = w * (0.14 + i * 0.22);
        m.solid([&] { m.rect(x, h * 0.44, w * 0.08, base - h * 0.58); }, m.wall);
        m.line(
            [&] {
                m.move(x + w * 0.04, h * 0.46);
                m.to(x + w * 0.04, base - h * 0.16);
            },
            std::max(1.0, m.lw * 0.5), m.edge, 0.3);
    }
    // Architrave and the gable with the hero's helmet.
    m.solid([&] { m.rect(w * 0.08, h * 0.36, w * 0.84, h * 0.08); }, m.wall);
    m.solid(
        [&] {
            m.move(w * 0.04, h * 0.36);
            m.to(w * 0.5, h * 0.06);
            m.to(w * 0.96, h * 0.36);
            cairo_close_path(m.cr());
        },
        m.main, h * 0.06, h * 0.36);
    paintIcon(m.c, "hero", shade(m.wall, 0.1), w * 0.37, h * 0.12, w * 0.26, {255, 90, 80, 255});
}

// The shop: a market stall under a striped awning, a bag on its sign.
void market(const Mason& m) {
    const double w = m.w, h = m.h;
    const double base = h * 0.96;
    m.ground(base, w * 0.02);
    // Back wall and the two posts.
    m.solid([&] { m.rect(w * 0.1, h * 0.38, w * 0.8, base - h * 0.38); }, m.wall, h * 0.38, base);
    m.windowAt(w * 0.18, h * 0.48, w * 0.18, h * 0.16);
    m.doorAt(w * 0.64, h * 0.48, w * 0.16, base - h * 0.48);
    // The counter with goods on it.
    m.solid([&] { m.rect(w * 0.06, h * 0.7, w * 0.54, base - h * 0.7); }, m.wood, h * 0.7, base);
    for (int i = 0; i < 3; ++i)
        paintIcon(m.c, i == 1 ? "diamond" : "coin", i == 1 ? Colour{90, 200, 255, 255} : Colour{240, 196, 60, 255},
                  w * (0.1 + i * 0.15), h * 0.6, std::min(w * 0.14, h * 0.14), {255, 255, 255, 255});
    // Awning: stripes of the colour and white, a scalloped edge.
    const double ay = h * 0.2, ab = h * 0.38;
    const int stripes = 6;
    for (int i = 0; i < stripes; ++i) {
        const double x0 = w * 0.02 + i * w * 0.96 / stripes, x1 = x0 + w * 0.96 / stripes;
        const Colour col = i % 2 == 0 ? m.main : Colour{250, 246, 236, 255};
        m.flat(
            [&] {
                m.move(x0, ay);
                m.to(x1, ay);
                m.to(x1, ab);
                cairo_arc(m.cr(), (x0 + x1) / 2, ab, (x1 - x0) / 2, 0, PI);
                cairo_close_path(m.cr());
            },
            m.night ? shade(col, -0.3) : col);
    }
    // A sign with a bag on the roof.
    m.sign(w * 0.5, h * 0.11, std::min(w, h) * 0.16, "shop", {240, 140, 60, 255});
}

// The bounty board: a wooden tower with wanted notices pinned to it.
void board(const Mason& m) {
    const double w = m.w, h = m.h;
    const double base = h * 0.97;
    m.ground(base, w * 0.04);
    // Legs and the board.
    for (const double x : {w * 0.14, w * 0.78}) m.solid([&] { m.rect(x, h * 0.3, w * 0.08, base - h * 0.3); }, m.wood);
    m.solid([&] { m.rect(w * 0.08, h * 0.34, w * 0.84, h * 0.44); }, shade(m.wood, 0.3), h * 0.34, h * 0.78);
    // Notices.
    const Colour paper = m.night ? Colour{200, 190, 160, 255} : Colour{250, 240, 210, 255};
    const std::pair<double, double> at[] = {{0.14, 0.38}, {0.42, 0.4}, {0.68, 0.37}, {0.22, 0.58}, {0.54, 0.6}};
    for (const auto& [x, y] : at) {
        m.flat([&] { m.rect(w * x, h * y, w * 0.2, h * 0.15); }, paper);
        m.line(
            [&] {
                m.move(w * (x + 0.04), h * (y + 0.05));
                m.to(w * (x + 0.16), h * (y + 0.05));
                m.move(w * (x + 0.04), h * (y + 0.1));
                m.to(w * (x + 0.12), h * (y + 0.1));
            },
            std::max(1.0, m.lw * 0.6), m.edge, 0.6);
        m.c.circle(w * (x + 0.1), h * (y + 0.015), std::max(1.2, w * 0.015));
        m.c.source({220, 50, 40, 255});
        cairo_fill(m.cr());
    }
    // A roof over the board.
    m.solid(
        [&] {
            m.move(w * 0.02, h * 0.34);
            m.to(w * 0.5, h * 0.12);
            m.to(w * 0.98, h * 0.34);
            cairo_close_path(m.cr());
        },
        m.main, h * 0.12, h * 0.34);
    m.sign(w * 0.5, h * 0.87, std::min(w, h) * 0.14, "task", shade(m.main, 0.1));
    m.flag(w * 0.5, h * 0.13, h * 0.01, h * 0.07, {230, 60, 50, 255});
}

// The fragment workshop: a forge with a chimney and a crystal glowing over it.
void workshop(const Mason& m) {
    const double w = m.w, h = m.h;
    const double base = h * 0.96;
    m.ground(base, w * 0.02);
    // Chimney with smoke.
    m.solid([&] { m.rect(w * 0.66, h * 0.2, w * 0.14, h * 0.3); }, shade(m.wall, -0.15));
    for (int i = 0; i < 3; ++i) {
        m.c.circle(w * (0.74 + i * 0.06), h * (0.15 - i * 0.05), w * (0.05 + i * 0.015));
        m.c.source(m.night ? Colour{150, 160, 190, 255} : Colour{235, 235, 240, 255}, 0.7 - i * 0.15);
        cairo_fill(m.cr());
    }
    // House.
    m.solid([&] { m.rect(w * 0.1, h * 0.5, w * 0.8, base - h * 0.5); }, m.wall, h * 0.5, base);
    m.solid(
        [&] {
            m.move(w * 0.02, h * 0.52);
            m.to(w * 0.3, h * 0.3);
            m.to(w * 0.7, h * 0.3);
            m.to(w * 0.98, h * 0.52);
            cairo_close_path(m.cr());
        },
        m.main, h * 0.3, h * 0.52);
    // The forge's glowing mouth and an anvil.
    m.flat(
        [&] {
            m.move(w * 0.16, base);
            m.to(w * 0.16, h * 0.66);
            cairo_arc(m.cr(), w * 0.3, h * 0.66, w * 0.14, PI, 2 * PI);
            m.to(w * 0.44, base);
            cairo_close_path(m.cr());
        },
        {255, 150, 50, 255});
    m.flat(
        [&] {
            m.move(w * 0.22, base);
            m.to(w * 0.26, h * 0.74);
            m.to(w * 0.3, h * 0.82);
            m.to(w * 0.34, h * 0.7);
            m.to(w * 0.38, base);
            cairo_close_path(m.cr());
        },
        {255, 230, 120, 255});
    m.windowAt(w * 0.58, h * 0.62, w * 0.2, h * 0.16);
    // A crystal shard hovering over the roof: what the workshop makes.
    const double cx = w * 0.44, cy = h * 0.16;
    m.c.radial(cx, cy, w * 0.2, {{0, withAlpha({180, 240, 255, 255}, 0.7)}, {1, withAlpha({180, 240, 255, 255}, 0)}});
    cairo_rectangle(m.cr(), cx - w * 0.2, cy - w * 0.2, w * 0.4, w * 0.4);
    cairo_fill(m.cr());
    m.solid(
        [&] {
            m.move(cx, cy - h * 0.13);
            m.to(cx + w * 0.08, cy);
            m.to(cx, cy + h * 0.11);
            m.to(cx - w * 0.08, cy);
            cairo_close_path(m.cr());
        },
        {120, 220, 255, 255}, cy - h * 0.13, cy + h * 0.11);
}

// The fight hall: an arena of two tiers of arches with crossed swords on its banner.
void arena(const Mason& m) {
    const double w = m.w, h = m.h;
    const double base = h * 0.95;
    m.ground(base, w * 0.01);
    const double top = h * 0.3;
    // The round wall, seen from the side: a wide band with a curved top.
    m.solid(
        [&] {
            m.move(w * 0.04, base);
            m.to(w * 0.04, top + h * 0.08);
            cairo_curve_to(m.cr(), w * 0.3, top - h * 0.04, w * 0.7, top - h * 0.04, w * 0.96, top + h * 0.08);
            m.to(w * 0.96, base);
            cairo_close_path(m.cr());
        },
        m.wall, top, base);
    // Two tiers of arches.
    const int n = 7;
    for (int tier = 0; tier < 2; ++tier) {
        const double y = tier == 0 ? h * 0.42 : h * 0.64;
        const double ah = tier == 0 ? h * 0.16 : h * 0.22;
        for (int i = 0; i < n; ++i) {
            const double aw = w * 0.8 / n * 0.62;
            const double x = w * 0.1 + i * w * 0.8 / n + (w * 0.8 / n - aw) / 2;
            m.flat(
                [&] {
                    m.move(x, y + ah);
                    m.to(x, y + aw / 2);
                    cairo_arc(m.cr(), x + aw / 2, y + aw / 2, aw / 2, PI, 2 * PI);
                    m.to(x + aw, y + ah);
                    cairo_close_path(m.cr());
                },
                m.night ? Colour{255, 196, 110, 255} : shade(m.wall, -0.55));
        }
    }
    m.line(
        [&] {
            m.move(w * 0.04, h * 0.61);
            m.to(w * 0.96, h * 0.61);
        },
        std::max(1.0, m.lw), m.edge, 0.6);
    // Pennants along the top and the banner with crossed swords.
    for (const double x : {0.12, 0.88}) m.flag(w * x, top + h * 0.06, h * 0.04, h * 0.1, m.main);
    m.flat(
        [&] {
            m.move(w * 0.38, h * 0.04);
            m.to(w * 0.62, h * 0.04);
            m.to(w * 0.62, h * 0.36);
            m.to(w * 0.5, h * 0.3);
            m.to(w * 0.38, h * 0.36);
            cairo_close_path(m.cr());
        },
        m.main);
    const double side = std::min(w * 0.2, h * 0.26);
    paintIcon(m.c, "sword", {230, 236, 244, 255}, w * 0.5 - side / 2, h * 0.05, side, {240, 190, 60, 255});
    cairo_save(m.cr());
    cairo_translate(m.cr(), w, 0);
    cairo_scale(m.cr(), -1, 1);
    paintIcon(m.c, "sword", {230, 236, 244, 255}, w * 0.5 - side / 2, h * 0.05, side, {240, 190, 60, 255});
    cairo_restore(m.cr());
}

// The friends' house: a cottage with a round window and two figures on its sign.
void house(const Mason& m) {
    const double w = m.w, h = m.h;
    const double base = h * 0.96;
    m.ground(base, w * 0.02);
    m.solid([&] { m.rect(w * 0.66, h * 0.12, w * 0.1, h * 0.26); }, shade(m.wall, -0.2));
    m.solid([&] { m.rect(w * 0.12, h * 0.44, w * 0.76, base - h * 0.44); }, m.wall, h * 0.44, base);
    // Beams of the timber frame.
    m.line(
        [&] {
            m.move(w * 0.12, h * 0.62);
            m.to(w * 0.88, h * 0.62);
            m.move(w * 0.5, h * 0.44);
            m.to(w * 0.5, base);
        },
        std::max(1.5, m.lw * 1.2), m.wood);
    m.solid(
        [&] {
            m.move(w * 0.04, h * 0.48);
            m.to(w * 0.5, h * 0.1);
            m.to(w * 0.96, h * 0.48);
            cairo_close_path(m.cr());
        },
        m.main, h * 0.1, h * 0.48);
    m.windowAt(w * 0.43, h * 0.24, w * 0.14, h * 0.14, true);
    m.doorAt(w * 0.58, h * 0.66, w * 0.18, base - h * 0.66);
    m.windowAt(w * 0.2, h * 0.68, w * 0.2, h * 0.16);
    // A heart over the door: friends live here.
    m.sign(w * 0.3, h * 0.53, std::min(w, h) * 0.14, "friend", {90, 176, 232, 255});
}

// The event decoration: a festival tent with pennants and balloons.
void fair(const Mason& m) {
    const double w = m.w, h = m.h;
    const double base = h * 0.95;
    m.ground(base, w * 0.02);
    // Balloons on strings.
    const std::pair<double, Colour> balloons[] = {{0.12, {240, 80, 80, 255}}, {0.88, {90, 190, 240, 255}}};
    for (const auto& [x, col] : balloons) {
        m.line(
            [&] {
                m.move(w * x, h * 0.34);
                m.to(w * x, h * 0.72);
            },
            std::max(1.0, m.lw * 0.6), m.edge, 0.7);
        m.solid([&] { m.c.ellipse(w * x, h * 0.22, w * 0.08, h * 0.13); }, col, h * 0.09, h * 0.35);
    }
    // The tent: striped walls under a peaked roof.
    m.solid([&] { m.rect(w * 0.22, h * 0.5, w * 0.56, base - h * 0.5); }, {250, 244, 230, 255}, h * 0.5, base);
    for (int i = 0; i < 4; ++i)
        m.flat([&] { m.rect(w * (0.22 + i * 0.14), h * 0.5, w * 0.07, base - h * 0.5); },
               m.night ? shade(m.main, -0.2) : m.main);
    m.doorAt(w * 0.42, h * 0.66, w * 0.16, base - h * 0.66);
    m.solid(
        [&] {
            m.move(w * 0.16, h * 0.52);
            m.to(w * 0.5, h * 0.1);
            m.to(w * 0.84, h * 0.52);
            cairo_close_path(m.cr());
        },
        m.main, h * 0.1, h * 0.52);
    m.flag(w * 0.5, h * 0.11, h * 0.0, h * 0.1, {255, 214, 80, 255});
    // Bunting from the peak to the balloons' strings.
    const Colour bunting[] = {{255, 214, 80, 255}, {90, 190, 240, 255}, {240, 80, 80, 255}};
    for (int i = 0; i < 3; ++i) {
        for (const int side : {-1, 1}) {
            const double x = w * (0.5 + side * (0.12 + i * 0.1)), y = h * (0.26 + i * 0.06);
            m.flat(
                [&] {
                    m.move(x - w * 0.035, y);
                    m.to(x + w * 0.035, y);
                    m.to(x, y + h * 0.09);
                    cairo_close_path(m.cr());
                },
                bunting[i]);
        }
    }
}

using Plan = void (*)(const Mason&);

const std::vector<std::pair<std::string, Plan>>& plans() {
    static const std::vector<std::pair<std::string, Plan>> all = {
        {"arena", arena}, {"board", board}, {"camp", camp},     {"castle", castle},     {"fair", fair},
        {"hall", hall},   {"house", house}, {"market", market}, {"workshop", workshop},
    };
    return all;
}

}  // namespace

namespace kinds_of {

// A building of the planet, standing on the picture's bottom edge.
void building(Canvas& c, const Request& r, Settings& s) {
    std::vector<std::string> names;
    for (const auto& [name, plan] : plans()) names.push_back(name);
    const std::string which = s.choice("building", "", names);
    if (which.empty())
        s.fail("building", "is missing: arena, board, camp, castle, fair, hall, house, market or workshop");
    const bool night = s.choice("time", "day", {"day", "night"}) == "night";
    const Colour stone = night ? Colour{150, 156, 184, 255} : Colour{236, 224, 200, 255};
    const Colour wall = s.colour("wall", stone);
    const Colour wood = night ? Colour{96, 70, 62, 255} : Colour{150, 98, 58, 255};
    const Colour pane = night ? Colour{255, 214, 110, 255} : Colour{120, 180, 220, 255};
    const double lw = std::max(1.2, std::min(r.width, r.height) * 0.018);
    const Mason m{c, double(r.width), double(r.height), r.colour, wall, wood, pane, {40, 30, 40, 255}, night, lw};
    cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
    for (const auto& [name, plan] : plans())
        if (name == which) plan(m);
}

}  // namespace kinds_of

}  // namespace zentrove::artpack::art
