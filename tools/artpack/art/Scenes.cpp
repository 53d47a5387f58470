// Backdrops and the battle gate: a scene of sky, hills and a castle behind a
// screen, the gate's doors and seal that close over the battle, and the smoke
// of a lost duel. The variations are seeded by the picture's name, so the
// same source draws the same pixels.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "art/Kinds.h"

namespace zentrove::artpack::art::kinds_of {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Colour kWhite{255, 255, 255, 255};
const Colour kBlack{0, 0, 0, 255};

struct Palette {
    Colour skyTop, skyMid, skyLow;
    Colour far, middle, near;
    Colour light;  // sun, moon or the glow at the horizon
    bool stars;
    bool sun;
};

Palette paletteOf(const std::string& scene) {
    if (scene == "day")
        return {{58, 124, 206, 255},
                {120, 178, 232, 255},
                {214, 236, 248, 255},
                {132, 168, 196, 255},
                {82, 146, 92, 255},
                {48, 104, 58, 255},
                {255, 244, 196, 255},
                false,
                true};
    if (scene == "night")
        return {{6, 10, 30, 255},
                {18, 30, 70, 255},
                {44, 62, 112, 255},
                {36, 46, 86, 255},
                {22, 30, 58, 255},
                {12, 16, 34, 255},
                {236, 240, 255, 255},
                true,
                false};
    if (scene == "menu")
        return {{14, 20, 48, 255},
                {34, 48, 96, 255},
                {88, 86, 140, 255},
                {52, 58, 104, 255},
                {32, 38, 72, 255},
                {16, 20, 40, 255},
                {250, 226, 170, 255},
                true,
                false};
    // "login" and "dusk": a sunset behind the hills.
    return {{22, 20, 66, 255},
            {96, 52, 120, 255},
            {244, 150, 88, 255},
            {104, 70, 120, 255},
            {58, 40, 82, 255},
            {20, 14, 34, 255},
            {255, 214, 140, 255},
            true,
            true};
}

// A ridge line across the width: a sum of seeded waves, rough when `jag` > 0.
std::vector<std::pair<double, double>> ridge(double w, double h, double base, double amplitude, double jag,
                                             Dice& dice) {
    const double p1 = dice.between(0, 2 * kPi), p2 = dice.between(0, 2 * kPi), p3 = dice.between(0, 2 * kPi);
    const double f1 = dice.between(1.2, 2.2), f2 = dice.between(3.0, 5.0), f3 = dice.between(8.0, 13.0);
    std::vector<std::pair<double, double>> points;
    // Rough ridges are peaks and saddles: fewer points, each raised or lowered.
    const int steps = jag > 0 ? std::max(6, static_cast<int>(w / 48)) : std::max(8, static_cast<int>(w / 8));
    for (int i = 0; i <= steps; ++i) {
        const double x = w * i / steps, t = x / w * 2 * kPi;
        double y = 0.6 * std::sin(t * f1 + p1) + 0.3 * std::sin(t * f2 + p2) + 0.1 * std::sin(t * f3 + p3);
        if (jag > 0) y += jag * (i % 2 ? dice.between(0.3, 1) : dice.between(-1, -0.2));
        points.emplace_back(x, base - amplitude * y);
    }
    points.emplace_back(w, h);
    points.emplace_back(0, h);
    return points;
}

void skyOf(Canvas& c, const Palette& p, double w, double h, double horizon, Dice& dice) {
    c.linear(0, 0, 0, horizon, {{0, p.skyTop}, {0.6, p.skyMid}, {1, p.skyLow}});
    cairo_rectangle(c.cr(), 0, 0, w, h);
    c.fill();
    if (p.stars) {
        const int count = static_cast<int>(w * horizon / 2600);
        for (int i = 0; i < count; ++i) {
            const double x = dice.between(0, w), y = dice.between(0, horizon * 0.7);
            const double r = dice.between(0.5, 1.6);
            c.circle(x, y, r);
            c.source(kWhite, dice.between(0.35, 0.9) * (1 - y / horizon));
            c.fill();
        }
    }
}

void lightOf(Canvas& c, const Palette& p, double x, double y, double r) {
    c.circle(x, y, r * 3.2);
    c.radial(x, y, r * 3.2,
             {{0, withAlpha(p.light, 0.55)}, {0.35, withAlpha(p.light, 0.18)}, {1, withAlpha(p.light, 0)}});
    c.fill();
    c.circle(x, y, r);
    c.radial(x - r * 0.3, y - r * 0.3, r * 1.3, {{0, shade(p.light, 0.5)}, {1, p.light}});
    c.fill();
    if (!p.sun) {
        // A few darker seas on the moon.
        for (const auto& [dx, dy, rr] : std::vector<std::tuple<double, double, double>>{
                 {-0.3, -0.2, 0.22}, {0.25, 0.1, 0.16}, {-0.05, 0.4, 0.12}}) {
            c.circle(x + dx * r, y + dy * r, rr * r);
            c.source(shade(p.light, -0.15), 0.6);
            c.fill();
        }
    }
}

void cloudOf(Canvas& c, double x, double y, double size, Colour colour, double alpha) {
    for (const auto& [dx, dy, rr] : std::vector<std::tuple<double, double, double>>{
             {0, 0, 0.5}, {0.45, 0.1, 0.38}, {-0.45, 0.12, 0.36}, {0.2, -0.25, 0.36}, {-0.18, -0.2, 0.3}}) {
        c.ellipse(x + dx * size, y + dy * size, rr * size * 1.2, rr * size);
        c.source(colour, alpha);
        c.fill();
    }
}

// A castle on a hill, dark against the sky, with lit windows and pennants.
void castleOf(Canvas& c, double cx, double ground, double scale, Colour body, Colour windows) {
    const double u = scale;
    struct Tower {
        double x, width, height, roof;
    };
    const Tower towers[] = {{-1.9, 0.5, 1.6, 0.55},
                            {-1.0, 0.56, 2.4, 0.75},
                            {0, 0.74, 3.4, 1.05},
                            {1.0, 0.56, 2.4, 0.75},
                            {1.9, 0.5, 1.6, 0.55}};
    // The curtain wall between the towers, with its battlements.
    cairo_rectangle(c.cr(), cx - 2.1 * u, ground - 1.1 * u, 4.2 * u, 1.1 * u + 2);
    c.source(body);
    c.fill();
    for (double x = -2.1; x < 2.1; x += 0.3) {
        cairo_rectangle(c.cr(), cx + x * u, ground - 1.25 * u, 0.16 * u, 0.16 * u);
        c.fill();
    }
    for (const auto& t : towers) {
        const double left = cx + (t.x - t.width / 2) * u, top = ground - t.height * u;
        cairo_rectangle(c.cr(), left, top, t.width * u, t.height * u + 2);
        c.source(body);
        c.fill();
        // A pointed roof and a pennant on its tip.
        c.polygon(
            {{left - 0.08 * u, top}, {left + t.width * u / 2, top - t.roof * u}, {left + (t.width + 0.08) * u, top}});
        c.source(shade(body, 0.08));
        c.fill();
        const double tipX = left + t.width * u / 2, tipY = top - t.roof * u;
        cairo_move_to(c.cr(), tipX, tipY);
        cairo_line_to(c.cr(), tipX, tipY - 0.35 * u);
        c.source(body);
        c.stroke(std::max(1.0, 0.04 * u));
        c.polygon({{tipX, tipY - 0.35 * u}, {tipX + 0.3 * u, tipY - 0.28 * u}, {tipX, tipY - 0.2 * u}});
        c.source({200, 60, 50, 255});
        c.fill();
        // Windows: a lit slit or two on each tower.
        const int rows = std::max(1, static_cast<int>(t.height / 0.9));
        for (int i = 0; i < rows; ++i) {
            const double wy = top + (0.45 + i * 0.8) * u;
            c.roundedRect(left + t.width * u / 2 - 0.07 * u, wy, 0.14 * u, 0.26 * u, 0.07 * u);
            c.source(windows);
            c.fill();
        }
    }
    // The gate in the middle.
    c.roundedRect(cx - 0.22 * u, ground - 0.7 * u, 0.44 * u, 0.8 * u, 0.22 * u);
    c.source(shade(body, -0.5));
    c.fill();
}

}  // namespace

// A backdrop: sky, light, clouds or stars, three ranges of hills and, for the
// login, a castle and the game's mark. The colour tints the far hills.
void scene(Canvas& c, const Request& r, Settings& s) {
    const double w = r.width, h = r.height;
    const std::string kind = s.choice("scene", "day", {"login", "menu", "day", "night", "dusk"});
    const bool castle = s.flag("castle", kind == "login");
    const std::string title = strokeWords(s, "title", false);
    const double horizon = h * s.number("horizon", kind == "login" ? 0.5 : 0.62, 0.2, 0.9);
    Palette p = paletteOf(kind);
    p.far = mix(p.far, r.colour, 0.25);
    Dice dice(seedOf(r.name));

    skyOf(c, p, w, h, horizon, dice);
    const double lightR = std::min(w, h) * (p.sun ? 0.07 : 0.05);
    const double lightX = w * dice.between(0.62, 0.8);
    const double lightY = p.sun && kind != "day" ? horizon * 0.86 : horizon * dice.between(0.22, 0.32);
    lightOf(c, p, lightX, lightY, lightR);
    // Clouds: bright by day, dim streaks at dusk and night.
    const int clouds = kind == "day" ? 5 : 3;
    for (int i = 0; i < clouds; ++i) {
        const double size = std::min(w, h) * dice.between(0.06, 0.11);
        const Colour cc = kind == "day" ? kWhite : shade(p.skyMid, 0.25);
        cloudOf(c, dice.between(0, w), dice.between(horizon * 0.12, horizon * 0.6), size, cc,
                kind == "day" ? 0.85 : 0.35);
    }

    c.polygon(ridge(w, h, horizon - h * 0.06, h * 0.07, 0.5, dice));
    c.linear(0, horizon - h * 0.14, 0, horizon + h * 0.1, {{0, shade(p.far, 0.1)}, {1, mix(p.far, p.skyLow, 0.3)}});
    c.fill();
    // Mist where the far hills meet the sky.
    cairo_rectangle(c.cr(), 0, horizon - h * 0.04, w, h * 0.12);
    c.linear(0, horizon - h * 0.04, 0, horizon + h * 0.08,
             {{0, withAlpha(p.skyLow, 0)}, {0.5, withAlpha(p.skyLow, 0.35)}, {1, withAlpha(p.skyLow, 0)}});
    c.fill();

    if (castle) {
        const double ground = horizon + h * 0.02;
        const double u = std::min(w, h) * 0.055;
        // The hill the castle stands on.
        c.ellipse(w * 0.5, ground + 1.2 * u, 3.6 * u, 1.3 * u);
        c.linear(0, ground - 0.1 * u, 0, ground + 1.5 * u, {{0, shade(p.middle, 0.08)}, {1, p.middle}});
        c.fill();
        castleOf(c, w * 0.5, ground, u, shade(p.middle, -0.35), withAlpha({255, 210, 120, 255}, 0.9));
    }
    c.polygon(ridge(w, h, horizon + h * 0.05, h * 0.04, 0, dice));
    c.linear(0, horizon, 0, h, {{0, p.middle}, {1, shade(p.middle, -0.3)}});
    c.fill();
    // Trees along the middle range.
    const int trees = static_cast<int>(w / 28);
    for (int i = 0; i < trees; ++i) {
        const double x = dice.between(0, w), base = horizon + h * dice.between(0.07, 0.12);
        const double th = h * dice.between(0.025, 0.05);
        if (castle && std::abs(x - w * 0.5) < w * 0.14) continue;
        c.polygon({{x - th * 0.35, base}, {x, base - th}, {x + th * 0.35, base}});
        c.source(shade(p.middle, -0.25));
        c.fill();
    }
    c.polygon(ridge(w, h, horizon + h * 0.16, h * 0.03, 0, dice));
    c.linear(0, horizon + h * 0.1, 0, h, {{0, p.near}, {1, shade(p.near, -0.45)}});
    c.fill();
    // A darker foot, so what the screen places low stays readable.
    cairo_rectangle(c.cr(), 0, h * 0.75, w, h * 0.25);
    c.linear(0, h * 0.75, 0, h, {{0, withAlpha(kBlack, 0)}, {1, withAlpha(kBlack, 0.45)}});
    c.fill();

    if (!title.empty()) {
        const double th = std::min(h * 0.11, w * 0.8 / std::max<size_t>(1, title.size()) / 0.95);
        const double weight = std::max(2.0, th * 0.15);
        const double tw = strokeTextWidth(title, th, weight);
        const double tx = (w - tw) / 2, ty = horizon * 0.18;
        strokeText(c, title, tx + weight * 0.4, ty + weight * 0.6, th, weight);
        c.source(kBlack, 0.5);
        c.stroke(weight * 2.6);
        strokeText(c, title, tx, ty, th, weight);
        c.source({92, 46, 16, 255});
        c.stroke(weight * 2.2);
        strokeText(c, title, tx, ty, th, weight);
        c.linear(0, ty, 0, ty + th, {{0, {255, 246, 190, 255}}, {0.5, {248, 196, 72, 255}}, {1, {198, 120, 36, 255}}});
        c.stroke(weight);
    }
}

// One half of the battle gate, or the seal that joins them. A door is planks
// bound with iron; its inner edge carries half a ring, which the seal covers.
void gate(Canvas& c, const Request& r, Settings& s) {
    const double w = r.width, h = r.height;
    const std::string part = s.choice("part", "left", {"left", "right", "seal"});
    const Colour wood = r.colour;
    const Colour iron{70, 72, 80, 255};
    if (part == "seal") {
        const double cx = w / 2, cy = h / 2, R = std::min(w, h) / 2 - 2;
        c.circle(cx, cy, R);
        c.radial(cx - R * 0.3, cy - R * 0.3, R * 1.4, {{0, shade(wood, 0.5)}, {0.6, wood}, {1, shade(wood, -0.45)}});
        c.fillKeep();
        c.source(shade(wood, -0.6));
        c.stroke(2.5);
        c.circle(cx, cy, R * 0.78);
        c.source(shade(wood, -0.35));
        c.stroke(std::max(1.5, R * 0.05));
        // Two crossed swords under a star.
        for (const double side : {-1.0, 1.0}) {
            c.save();
            cairo_translate(c.cr(), cx, cy);
            cairo_rotate(c.cr(), side * kPi / 4);
            c.roundedRect(-R * 0.06, -R * 0.62, R * 0.12, R * 0.9, R * 0.04);
            c.linear(-R * 0.06, 0, R * 0.06, 0, {{0, {236, 238, 244, 255}}, {1, {150, 156, 170, 255}}});
            c.fillKeep();
            c.source(shade(wood, -0.6));
            c.stroke(1);
            cairo_rectangle(c.cr(), -R * 0.2, R * 0.28, R * 0.4, R * 0.08);
            c.source(shade(wood, -0.5));
            c.fill();
            cairo_rectangle(c.cr(), -R * 0.04, R * 0.36, R * 0.08, R * 0.22);
            c.fill();
            c.restore();
        }
        c.star(cx, cy - R * 0.05, R * 0.3, R * 0.13, 5);
        c.source(shade(wood, 0.6));
        c.fillKeep();
        c.source(shade(wood, -0.5));
        c.stroke(1.2);
        return;
    }
    const bool left = part == "left";
    // Planks from top to bottom.
    const int planks = std::max(3, static_cast<int>(w / 80));
    Dice dice(seedOf(r.name));
    for (int i = 0; i < planks; ++i) {
        const double x0 = w * i / planks, x1 = w * (i + 1) / planks;
        const Colour plank = shade(wood, dice.between(-0.1, 0.08));
        cairo_rectangle(c.cr(), x0, 0, x1 - x0, h);
        c.linear(x0, 0, x1, 0, {{0, shade(plank, -0.12)}, {0.5, plank}, {1, shade(plank, -0.2)}});
        c.fill();
        // Grain.
        for (int g = 0; g < 5; ++g) {
            const double gx = dice.between(x0 + 6, x1 - 6);
            cairo_move_to(c.cr(), gx, 0);
            cairo_curve_to(c.cr(), gx + dice.between(-6, 6), h * 0.3, gx + dice.between(-6, 6), h * 0.7, gx, h);
            c.source(shade(plank, -0.3), 0.45);
            c.stroke(1);
        }
        cairo_move_to(c.cr(), x1, 0);
        cairo_line_to(c.cr(), x1, h);
        c.source(shade(wood, -0.55));
        c.stroke(2);
    }
    // Iron bands with rivets.
    for (const double at : {0.14, 0.5, 0.86}) {
        const double by = h * at - 14;
        cairo_rectangle(c.cr(), 0, by, w, 28);
        c.linear(0, by, 0, by + 28, {{0, shade(iron, 0.35)}, {0.5, iron}, {1, shade(iron, -0.4)}});
        c.fill();
        for (double x = 16; x < w - 8; x += 40) {
            c.circle(x, by + 14, 4);
            c.radial(x - 1, by + 13, 5, {{0, shade(iron, 0.7)}, {1, shade(iron, -0.2)}});
            c.fill();
        }
    }
    // The frame's edge on the outer side and a dark seam on the inner one.
    const double outer = left ? 0 : w - 18;
    cairo_rectangle(c.cr(), outer, 0, 18, h);
    c.linear(outer, 0, outer + 18, 0, {{0, shade(wood, -0.6)}, {0.5, shade(wood, -0.3)}, {1, shade(wood, -0.6)}});
    c.fill();
    const double inner = left ? w - 6 : 0;
    cairo_rectangle(c.cr(), inner, 0, 6, h);
    c.source(shade(wood, -0.7));
    c.fill();
    // Half a ring on the inner edge, round where the seal will sit.
    const double ex = left ? w : 0, ey = h / 2, R = std::min(w, h) * 0.16;
    c.save();
    cairo_rectangle(c.cr(), 0, 0, w, h);
    cairo_clip(c.cr());
    c.circle(ex, ey, R);
    c.radial(ex, ey, R, {{0, shade(iron, 0.2)}, {0.8, iron}, {1, shade(iron, -0.5)}});
    c.fillKeep();
    c.source(shade(iron, -0.6));
    c.stroke(3);
    c.circle(ex, ey, R * 0.82);
    c.source(shade(iron, 0.45));
    c.stroke(2);
    c.restore();
}

// Smoke and ash: dark clouds that fade at the edge, with a few embers.
void smoke(Canvas& c, const Request& r, Settings& s) {
    const double w = r.width, h = r.height;
    const int puffs = s.whole("puffs", 14, 1, 64);
    const bool embers = s.flag("embers", true);
    Dice dice(seedOf(r.name));
    for (int i = 0; i < puffs; ++i) {
        const double x = w * dice.between(0.15, 0.85), y = h * dice.between(0.3, 0.7);
        const double rr = std::min(w, h) * dice.between(0.2, 0.4);
        c.save();
        cairo_translate(c.cr(), x, y);
        cairo_scale(c.cr(), 1.6, 1);
        c.circle(0, 0, rr);
        c.radial(0, 0, rr, {{0, r.colour}, {1, withAlpha(r.colour, 0)}});
        c.fill();
        c.restore();
    }
    if (embers) {
        for (int i = 0; i < puffs * 2; ++i) {
            const double x = w * dice.between(0.1, 0.9), y = h * dice.between(0.15, 0.85);
            c.circle(x, y, dice.between(1, 2.4));
            c.source({255, 140, 60, 255}, dice.between(0.3, 0.7));
            c.fill();
        }
    }
}

}  // namespace zentrove::artpack::art::kinds_of
