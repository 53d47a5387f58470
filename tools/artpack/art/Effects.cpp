// Effects: things that spin, blasts that grow, fireballs, bombs, soldiers
// falling and flags in the wind. Each moves with the frame of its animation.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/Kinds.h"

namespace zentrove::artpack::art::kinds_of {

namespace {

constexpr double PI = std::numbers::pi;
const Colour WHITE{255, 255, 255, 255};
const Colour BLACK{0, 0, 0, 255};

// How far an animation has run: 0 at its first frame, 1 at its last.
double progress(const Request& r) { return r.frames > 1 ? static_cast<double>(r.frame) / (r.frames - 1) : 1.0; }
// Where a frame lies in a cycle: the frame after the last would be the first.
double phase(const Request& r) { return r.frames > 1 ? static_cast<double>(r.frame) / r.frames : 0.0; }

// A seed of the picture's look that all frames of one animation share (its
// frames' names differ, so the name would make each frame a new scatter).
std::uint32_t lookSeed(const Request& r) {
    return static_cast<std::uint32_t>(r.width * 7919 + r.height * 104729) ^ (r.colour.r << 16) ^ (r.colour.g << 8) ^
           r.colour.b;
}

std::pair<double, double> polar(double cx, double cy, double radius, double angle) {
    return {cx + radius * std::cos(angle), cy + radius * std::sin(angle)};
}

}  // namespace

// A spinning blade wheel; over the frames it turns by one blade, so the loop
// has no seam.
void spin(Canvas& c, const Request& r, Settings& s) {
    const int blades = s.whole("blades", 4, 2, 12);
    const double w = r.width, h = r.height;
    const double R = std::min(w, h) / 2 - 1;
    cairo_t* cr = c.cr();
    c.save();
    cairo_translate(cr, w / 2, h / 2);
    // A faint ring: the blur of the blades' tips.
    c.circle(0, 0, R * 0.86);
    c.source(r.colour, 0.22);
    c.stroke(std::max(1.0, R * 0.14));
    cairo_rotate(cr, phase(r) * 2 * PI / blades);
    const double span = PI / blades;
    for (int i = 0; i < blades; ++i) {
        const double a = i * 2 * PI / blades;
        const auto tip = polar(0, 0, R, a);
        const auto lead = polar(0, 0, R * 0.42, a + span * 0.55);
        const auto trail = polar(0, 0, R * 0.5, a - span * 0.9);
        // Each blade in two halves: the lit leading side and the shaded trailing one.
        c.polygon({{0, 0}, lead, tip});
        c.source(shade(r.colour, 0.35));
        c.fill();
        c.polygon({{0, 0}, tip, trail});
        c.source(shade(r.colour, -0.3));
        c.fill();
        c.polygon({{0, 0}, lead, tip, trail});
        c.source(shade(r.colour, -0.6));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        c.stroke(std::max(1.0, R * 0.05));
    }
    c.circle(0, 0, R * 0.2);
    c.radial(-R * 0.05, -R * 0.05, R * 0.2, {{0, shade(r.colour, 0.7)}, {1, shade(r.colour, -0.2)}});
    c.fillKeep();
    c.source(shade(r.colour, -0.6));
    c.stroke(std::max(1.0, R * 0.05));
    c.restore();
}

// A blast: a star of fire from a white core that grows over the frames and
// fades as it spreads, smoke gathering at its edge.
void burst(Canvas& c, const Request& r, Settings& s) {
    const int rays = s.whole("rays", 10, 3, 32);
    const double w = r.width, h = r.height;
    const double cx = w / 2, cy = h / 2;
    const double R = std::min(w, h) / 2 - 1;
    const double t = r.frames > 1 ? (r.frame + 1.0) / r.frames : 1.0;
    const double radius = R * (0.3 + 0.7 * t);
    const double strength = 1.0 - 0.55 * t * t;
    Dice dice(lookSeed(r));
    const double turn = dice.between(0, 2 * PI / rays);

    // The fire: a ragged star whose tips reach `radius`.
    std::vector<std::pair<double, double>> star;
    for (int i = 0; i < rays * 2; ++i) {
        const double a = turn + i * PI / rays;
        const double reach = i % 2 == 0 ? radius * dice.between(0.85, 1.0) : radius * dice.between(0.45, 0.6);
        star.push_back(polar(cx, cy, reach, a));
    }
    c.polygon(star);
    c.radial(cx, cy, radius,
             {{0, withAlpha(WHITE, strength)},
              {0.3, withAlpha(shade(r.colour, 0.55), strength)},
              {0.75, withAlpha(r.colour, strength * 0.9)},
              {1, withAlpha(shade(r.colour, -0.4), strength * 0.5)}});
    c.fill();
    // Smoke at the edge, thicker as the blast ages.
    if (t > 0.4) {
        const Colour smoke = mix(shade(r.colour, -0.6), {90, 90, 90, 255}, 0.5);
        const double a = std::min(1.0, (t - 0.4) * 1.1);
        c.circle(cx, cy, std::min(R, radius * 1.05));
        c.radial(cx, cy, std::min(R, radius * 1.05),
                 {{0, withAlpha(smoke, 0)},
                  {0.7, withAlpha(smoke, 0)},
                  {0.88, withAlpha(smoke, a * 0.6)},
                  {1, withAlpha(smoke, 0)}});
        c.fill();
    }
    // The core shrinks as the heat spreads.
    c.circle(cx, cy, radius * (0.42 - 0.22 * t));
    c.radial(cx, cy, radius * 0.42, {{0, WHITE}, {1, withAlpha(shade(r.colour, 0.7), 0.0)}});
    c.fill();
    // Sparks thrown out ahead of the fire.
    for (int i = 0; i < rays; ++i) {
        const double a = turn + (i + 0.5) * 2 * PI / rays;
        const auto [x, y] = polar(cx, cy, std::min(R - 1.5, radius * (1.02 + 0.1 * t)), a);
        c.circle(x, y, std::max(0.8, R * 0.05 * (1.2 - t)));
        c.source(shade(r.colour, 0.6), strength);
        c.fill();
    }
}

// A fireball flying to its `facing` side, trailing flame that flickers from
// frame to frame.
void fireball(Canvas& c, const Request& r, Settings& s) {
    const std::string facing = s.choice("facing", "right", {"right", "left", "up", "down"});
    const double w = r.width, h = r.height;
    cairo_t* cr = c.cr();
    c.save();
    // Drawn heading right in a square of the shorter side, then turned.
    const double side = std::min(w, h);
    cairo_translate(cr, w / 2, h / 2);
    const double angle = facing == "right" ? 0 : facing == "left" ? PI : facing == "up" ? -PI / 2 : PI / 2;
    cairo_rotate(cr, angle);
    const double ballR = side * 0.17;
    const double bx = side * 0.28;
    Dice dice(lookSeed(r) + static_cast<std::uint32_t>(r.frame) * 2654435761u);
    // A teardrop of flame: round at the front, drawn out to a tip behind.
    const auto drop = [&](double x, double y, double radius, double length, double tipY) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, radius, -PI / 2, PI / 2);
        cairo_curve_to(cr, x - length * 0.35, y + radius, x - length * 0.75, tipY + radius * 0.35, x - length, tipY);
        cairo_curve_to(cr, x - length * 0.75, tipY - radius * 0.35, x - length * 0.35, y - radius, x, y - radius);
        cairo_close_path(cr);
    };
    const double reach = bx + side * 0.5 - 1;
    const double sway = side * 0.06;
    // Loose licks of flame behind the ball, a new scatter each frame.
    for (int i = 0; i < 3; ++i) {
        const double x = bx - reach * dice.between(0.35, 0.7), y = dice.between(-1, 1) * ballR * 0.8;
        drop(x, y, ballR * dice.between(0.18, 0.3), reach * dice.between(0.15, 0.28), y + dice.between(-sway, sway));
        c.source(shade(r.colour, 0.2), 0.7);
        c.fill();
    }
    drop(bx, 0, ballR * 1.35, reach, dice.between(-sway, sway));
    c.linear(bx - reach, 0, bx + ballR, 0,
             {{0, withAlpha(shade(r.colour, -0.35), 0)}, {0.5, shade(r.colour, -0.2)}, {1, shade(r.colour, -0.1)}});
    c.fill();
    drop(bx, 0, ballR * 1.05, reach * 0.72, dice.between(-sway, sway));
    c.linear(bx - reach * 0.72, 0, bx + ballR, 0,
             {{0, withAlpha(r.colour, 0.2)}, {0.6, r.colour}, {1, shade(r.colour, 0.2)}});
    c.fill();
    drop(bx, 0, ballR * 0.7, reach * 0.42, dice.between(-sway, sway) * 0.5);
    c.source(mix(r.colour, {255, 236, 140, 255}, 0.7));
    c.fill();
    // The ball itself: white hot in the middle.
    c.circle(bx, 0, ballR);
    c.radial(
        bx + ballR * 0.25, -ballR * 0.2, ballR * 1.05,
        {{0, WHITE}, {0.35, {255, 244, 190, 255}}, {0.8, mix(r.colour, {255, 220, 120, 255}, 0.5)}, {1, r.colour}});
    c.fill();
    // Sparks shed off the trail.
    for (int i = 0; i < 3; ++i) {
        const double x = bx - reach * dice.between(0.5, 0.95), y = dice.between(-1.3, 1.3) * ballR;
        c.circle(x, y, std::max(0.7, side * 0.018));
        c.source(mix(r.colour, {255, 236, 140, 255}, 0.6), 0.9);
        c.fill();
    }
    c.restore();
}

// A round bomb with a lit fuse: the fuse burns down over the frames, the
// spark flickers, and the shell swells and glows as it is about to go.
void bomb(Canvas& c, const Request& r, Settings& s) {
    const Colour body = s.colour("body", {48, 52, 64, 255});
    const double w = r.width, h = r.height;
    const double p = progress(r);
    const double side = std::min(w, h);
    const double R = side * 0.31 * (1 + 0.07 * p * p);
    const double cx = w * 0.45, cy = h * 0.58;
    // Red hot as it is about to go.
    const Colour shell = mix(body, Colour{200, 50, 30, 255}, 0.6 * p * p * p);
    // Shadow on the ground.
    c.ellipse(cx, std::min(h - 2.0, cy + R * 0.98), R * 0.8, R * 0.14);
    c.source(BLACK, 0.25);
    c.fill();
    // The shell.
    c.circle(cx, cy, R);
    c.radial(cx - R * 0.35, cy - R * 0.4, R * 1.5, {{0, shade(shell, 0.45)}, {0.35, shell}, {1, shade(shell, -0.6)}});
    c.fillKeep();
    c.source(shade(body, -0.7));
    c.stroke(std::max(1.0, side * 0.025));
    c.ellipse(cx - R * 0.38, cy - R * 0.42, R * 0.22, R * 0.13);
    c.source(WHITE, 0.45);
    c.fill();
    // The cap the fuse comes out of, on the shell's upper right.
    const auto [capX, capY] = polar(cx, cy, R * 0.92, -PI / 4);
    c.save();
    cairo_translate(c.cr(), capX, capY);
    cairo_rotate(c.cr(), PI / 4);
    c.roundedRect(-R * 0.22, -R * 0.16, R * 0.44, R * 0.3, R * 0.05);
    c.linear(-R * 0.22, 0, R * 0.22, 0, {{0, shade(body, 0.2)}, {0.5, shade(body, 0.5)}, {1, shade(body, -0.3)}});
    c.fill();
    c.restore();
    // The fuse: a curve from the cap towards the top right, shorter each frame.
    const double x0 = capX + R * 0.08, y0 = capY - R * 0.08;
    const double x3 = w * 0.9, y3 = h * 0.1;
    const double x1 = x0 + (x3 - x0) * 0.1, y1 = y3 + (y0 - y3) * 0.2;
    const double x2 = x3 - (x3 - x0) * 0.45, y2 = y3 + (y0 - y3) * 0.7;
    const double left = 1.0 - 0.8 * p;
    const auto bez = [&](double t) {
        const double u = 1 - t;
        return std::pair<double, double>{u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3,
                                         u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3};
    };
    cairo_move_to(c.cr(), x0, y0);
    for (int i = 1; i <= 20; ++i) {
        const auto [x, y] = bez(left * i / 20.0);
        cairo_line_to(c.cr(), x, y);
    }
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
    c.source({150, 120, 80, 255});
    c.stroke(std::max(1.5, side * 0.045));
    // The spark at the fuse's end.
    const auto [sx, sy] = bez(left);
    Dice dice(lookSeed(r) + static_cast<std::uint32_t>(r.frame) * 40503u);
    const double sparkR = side * dice.between(0.1, 0.15);
    c.star(sx, sy, sparkR, sparkR * 0.4, 8);
    c.radial(sx, sy, sparkR, {{0, WHITE}, {0.4, shade(r.colour, 0.5)}, {1, withAlpha(r.colour, 0.3)}});
    c.fill();
    c.circle(sx, sy, sparkR * 0.3);
    c.source(WHITE);
    c.fill();
}

// A soldier's death: a small helmeted figure in its colour that topples
// (`style` fall) or sinks away into smoke (fade) over the frames.
void death(Canvas& c, const Request& r, Settings& s) {
    const std::string style = s.choice("style", "fall", {"fall", "fade"});
    const double w = r.width, h = r.height;
    const double p = progress(r);
    const double u = std::min(w, h) / 48.0;  // drawn on a 48 pixel figure
    const double ground = h - 3 * u;
    const double footX = w / 2;
    cairo_t* cr = c.cr();
    const Colour steel{170, 178, 190, 255};
    const Colour skin{234, 192, 150, 255};
    const Colour ink = shade(r.colour, -0.65);

    // Dust where it falls, or smoke where it fades.
    if (style == "fall" && p > 0.3) {
        const double k = (p - 0.3) / 0.7;
        for (int i = 0; i < 3; ++i) {
            c.ellipse(footX + (i - 0.3) * 10 * u * (0.6 + k), ground - 1 * u, (4 + 5 * k) * u, (2 + 2 * k) * u);
            c.source({200, 190, 170, 255}, 0.55 * (1 - 0.6 * k));
            c.fill();
        }
    }
    c.save();
    const double alpha = style == "fall" ? 1.0 - 0.35 * p : 1.0 - 0.85 * p;
    if (style == "fall") {
        cairo_translate(cr, footX, ground);
        cairo_rotate(cr, p * p * PI * 0.47);
        cairo_translate(cr, -footX, -ground);
    } else {
        cairo_translate(cr, 0, p * 12 * u);
    }
    cairo_push_group(cr);
    const double x = footX;
    // Legs, body, arms, head with a helmet, and a spear.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x - 3 * u, ground);
    cairo_line_to(cr, x - 1.5 * u, ground - 11 * u);
    cairo_move_to(cr, x + 3 * u, ground);
    cairo_line_to(cr, x + 1.5 * u, ground - 11 * u);
    c.source(ink);
    c.stroke(3 * u);
    c.roundedRect(x - 5 * u, ground - 25 * u, 10 * u, 15 * u, 3 * u);
    c.linear(x - 5 * u, 0, x + 5 * u, 0, {{0, shade(r.colour, 0.25)}, {1, shade(r.colour, -0.3)}});
    c.fillKeep();
    c.source(ink);
    c.stroke(1.2 * u);
    c.roundedRect(x - 5 * u, ground - 14 * u, 10 * u, 2.5 * u, 1 * u);
    c.source({120, 80, 40, 255});
    c.fill();
    cairo_move_to(cr, x + 9 * u, ground - 2 * u);
    cairo_line_to(cr, x + 9 * u, ground - 36 * u);
    c.source({130, 95, 60, 255});
    c.stroke(1.6 * u);
    c.polygon({{x + 9 * u, ground - 41 * u}, {x + 11 * u, ground - 35 * u}, {x + 7 * u, ground - 35 * u}});
    c.source(steel);
    c.fill();
    cairo_move_to(cr, x + 3 * u, ground - 22 * u);
    cairo_line_to(cr, x + 9 * u, ground - 18 * u);
    c.source(skin);
    c.stroke(2.6 * u);
    c.circle(x, ground - 30 * u, 5 * u);
    c.source(skin);
    c.fillKeep();
    c.source(ink);
    c.stroke(1.2 * u);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, ground - 31 * u, 5.6 * u, PI, 2 * PI);
    cairo_close_path(cr);
    c.linear(0, ground - 37 * u, 0, ground - 31 * u, {{0, shade(steel, 0.4)}, {1, shade(steel, -0.3)}});
    c.fillKeep();
    c.source(ink);
    c.stroke(1.2 * u);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    c.restore();
    if (style == "fade") {
        for (int i = 0; i < 4; ++i) {
            const double k = std::clamp(p * 1.3 - i * 0.12, 0.0, 1.0);
            if (k <= 0) continue;
            const double px = footX + (i % 2 == 0 ? -1 : 1) * (3 + i * 2) * u;
            const double py = ground - (6 + i * 7) * u - k * 10 * u;
            c.circle(px, py, (3 + 4 * k) * u);
            c.source({215, 215, 220, 255}, 0.7 * k * (1.1 - k * 0.5));
            c.fill();
        }
    }
}

// A flag in the wind: a pennant on its pole (`shape` pennant) or a banner
// hanging from a bar (banner); its cloth waves through one cycle over the frames.
void flag(Canvas& c, const Request& r, Settings& s) {
    const std::string shape = s.choice("shape", "pennant", {"pennant", "banner"});
    const Colour emblem = s.colour("emblem", {244, 208, 63, 255});
    const double w = r.width, h = r.height;
    const double wave = phase(r) * 2 * PI;
    cairo_t* cr = c.cr();
    const Colour wood{120, 84, 50, 255};
    if (shape == "pennant") {
        const double poleW = std::max(3.0, w * 0.08);
        const double poleX = w * 0.16;
        c.roundedRect(poleX - poleW / 2, h * 0.05, poleW, h * 0.95 - 1, poleW / 2);
        c.linear(poleX - poleW / 2, 0, poleX + poleW / 2, 0, {{0, shade(wood, 0.3)}, {1, shade(wood, -0.4)}});
        c.fill();
        c.circle(poleX, h * 0.05, poleW * 0.9);
        c.source({230, 190, 60, 255});
        c.fill();
        const double top = h * 0.08, depth = std::min(h * 0.3, (w - poleX) * 0.75);
        const double len = w - poleX - poleW - 2;
        const double amp = depth * 0.2;
        const auto yAt = [&](double k, double base) { return base + amp * k * std::sin(k * 2.2 * PI - wave); };
        std::vector<std::pair<double, double>> cloth;
        const int steps = 24;
        for (int i = 0; i <= steps; ++i) {
            const double k = static_cast<double>(i) / steps;
            cloth.push_back({poleX + poleW / 2 + k * len, yAt(k, top + k * depth * 0.22)});
        }
        for (int i = steps; i >= 0; --i) {
            const double k = static_cast<double>(i) / steps;
            cloth.push_back({poleX + poleW / 2 + k * len, yAt(k, top + depth - k * depth * 0.22)});
        }
        c.polygon(cloth);
        // Folds: light where the cloth faces up, dark where it turns away.
        std::vector<std::pair<double, Colour>> stops;
        for (int i = 0; i <= 8; ++i) {
            const double k = i / 8.0;
            stops.push_back({k, shade(r.colour, 0.25 * std::cos(k * 2.2 * PI - wave))});
        }
        c.linear(poleX, 0, poleX + len, 0, stops);
        c.fillKeep();
        c.source(shade(r.colour, -0.55));
        c.stroke(std::max(1.0, w * 0.02));
        const double ek = 0.4;
        c.star(poleX + poleW / 2 + ek * len, yAt(ek, top + depth / 2), depth * 0.22, depth * 0.09, 5);
        c.source(emblem);
        c.fill();
        return;
    }
    // A banner: a bar across the top, the cloth hanging with a notched foot,
    // swaying a little from side to side.
    const double barH = std::max(3.0, h * 0.06);
    c.roundedRect(1, 1, w - 2, barH, barH / 2);
    c.linear(0, 1, 0, 1 + barH, {{0, shade(wood, 0.3)}, {1, shade(wood, -0.35)}});
    c.fill();
    const double left = w * 0.14, right = w * 0.86, top = 1 + barH;
    const double sway = w * 0.05;
    const auto xShift = [&](double k) { return sway * k * std::sin(wave + k * PI); };
    std::vector<std::pair<double, double>> cloth;
    const int steps = 16;
    for (int i = 0; i <= steps; ++i) {
        const double k = static_cast<double>(i) / steps;
        cloth.push_back({right + xShift(k), top + k * (h - top - 2)});
    }
    cloth.push_back({(left + right) / 2 + xShift(0.8), top + (h - top - 2) * 0.8});
    for (int i = steps; i >= 0; --i) {
        const double k = static_cast<double>(i) / steps;
        cloth.push_back({left + xShift(k), top + k * (h - top - 2)});
    }
    c.polygon(cloth);
    c.linear(
        left, 0, right, 0,
        {{0, shade(r.colour, -0.3)}, {0.4 + 0.2 * std::sin(wave), shade(r.colour, 0.2)}, {1, shade(r.colour, -0.4)}});
    c.fillKeep();
    c.source(shade(r.colour, -0.55));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    c.stroke(std::max(1.0, w * 0.025));
    const double ey = top + (h - top) * 0.38;
    const double ex = (left + right) / 2 + xShift(0.38);
    c.star(ex, ey, (right - left) * 0.26, (right - left) * 0.11, 5);
    c.source(emblem);
    c.fill();
}

}  // namespace zentrove::artpack::art::kinds_of
