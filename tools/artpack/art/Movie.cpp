// The battle movie's actors: soldiers of the races with their arms, the
// heroes on the castles, the castle with its crumbling and its gate, the
// giant warriors of a blast, the ground blast and the result banner. Figures
// are drawn facing right in units of a 70 pixel tall frame, feet on its
// bottom edge, and turned round for the right side.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "art/Ink.h"
#include "art/Kinds.h"

namespace zentrove::artpack::art::kinds_of {

namespace {

constexpr double PI = std::numbers::pi;
const Colour WHITE{255, 255, 255, 255};
const Colour BLACK{0, 0, 0, 255};
const Colour STEEL{176, 184, 196, 255};
const Colour WOOD{122, 84, 48, 255};
const Colour GOLD{228, 186, 64, 255};

double phaseOf(const Request& r) { return r.frames > 1 ? static_cast<double>(r.frame) / r.frames : 0.0; }
double progressOf(const Request& r) { return r.frames > 1 ? static_cast<double>(r.frame) / (r.frames - 1) : 1.0; }

void line(Canvas& c, double x0, double y0, double x1, double y1, Colour colour, double width) {
    moveTo(c, x0, y0);
    lineTo(c, x1, y1);
    c.source(colour);
    c.stroke(width);
}
// A limb in two parts, dark edge under the colour.
void limb(Canvas& c, double x0, double y0, double x1, double y1, double x2, double y2, Colour colour, double width) {
    for (int pass = 0; pass < 2; ++pass) {
        moveTo(c, x0, y0);
        lineTo(c, x1, y1);
        lineTo(c, x2, y2);
        c.source(pass == 0 ? shade(colour, -0.65) : colour);
        c.stroke(pass == 0 ? width + 1.2 : width);
    }
}

// What a race looks like: its skin, its build and the marks that tell it apart.
struct Race {
    Colour skin{236, 196, 160, 255};
    Colour hair{90, 60, 30, 255};
    double tall = 1.0;   // height of the figure
    double broad = 1.0;  // width of the body
    bool helmet = true, horns = false, tusks = false, beard = false, ears = false, fin = false, visor = false;
    bool floating = false;  // no legs: hovers and glows
};

Race raceOf(const std::string& name) {
    Race r;
    if (name == "orc") {
        r.skin = {112, 164, 72, 255};
        r.tall = 1.04, r.broad = 1.2, r.horns = true, r.tusks = true;
    } else if (name == "dwarf") {
        r.skin = {232, 182, 140, 255};
        r.hair = {170, 86, 40, 255};
        r.tall = 0.8, r.broad = 1.25, r.beard = true;
    } else if (name == "gnome") {
        r.skin = {196, 128, 64, 255};  // a plated machine body
        r.tall = 0.9, r.broad = 1.1, r.visor = true;
    } else if (name == "elemental") {
        r.skin = {236, 224, 255, 255};  // a face of light
        r.helmet = false, r.floating = true;
    } else if (name == "merfolk") {
        r.skin = {96, 176, 172, 255};
        r.helmet = false, r.fin = true;
    } else if (name == "elf") {
        r.skin = {246, 216, 182, 255};
        r.hair = {236, 204, 96, 255};
        r.tall = 1.06, r.broad = 0.9, r.helmet = false, r.ears = true;
    }
    return r;
}

// The pose of one frame.
struct Pose {
    double stride = 0;  // leg swing, radians
    double bob = 0;     // body height change, units
    double lean = 0;    // forward lean, units at the shoulder
    double draw = 0;    // 0..1 how far a bow is drawn or an arm wound up
    bool loosed = false;
    double flight = 0;  // 0..1 how far the shot has flown after loosing
};

Pose poseOf(const std::string& action, const Request& r) {
    Pose p;
    const double a = phaseOf(r) * 2 * PI;
    if (action == "stand") {
        p.bob = 0.7 * std::sin(a);
        p.lean = 0.4 * std::sin(a);
    } else if (action == "walk") {
        p.stride = 0.38 * std::sin(a);
        p.bob = -0.8 * std::abs(std::sin(a));
        p.lean = 1;
    } else if (action == "run") {
        p.stride = 0.7 * std::sin(a);
        p.bob = -1.6 * std::abs(std::sin(a));
        p.lean = 3;
    } else {  // shoot: draw over most frames, loose, the shot flies off
        const int loose = std::max(1, r.frames * 7 / 10);
        if (r.frame < loose) {
            p.draw = (r.frame + 1.0) / loose;
        } else {
            p.loosed = true;
            p.flight = (r.frame - loose + 1.0) / std::max(1, r.frames - loose);
        }
    }
    return p;
}

// A head with what its race wears, centred at (x, y).
void head(Canvas& c, const Race& race, Colour team, double x, double y, double radius) {
    const Colour edge = shade(race.skin, -0.6);
    if (race.ears) {
        c.polygon({{x - radius * 0.4, y - radius * 0.1},
                   {x - radius * 1.7, y - radius * 0.9},
                   {x - radius * 0.5, y + radius * 0.4}});
        ink(c, race.skin, edge, 0.8);
    }
    if (race.fin) {
        c.polygon({{x - radius * 0.9, y - radius * 0.6},
                   {x - radius * 0.3, y - radius * 1.9},
                   {x + radius * 0.6, y - radius * 0.95}});
        ink(c, shade(race.skin, 0.25), edge, 0.8);
    }
    if (race.ears) {  // long hair falling behind
        c.roundedRect(x - radius * 1.15, y - radius * 0.9, radius * 1.1, radius * 2.3, radius * 0.5);
        ink(c, race.hair, shade(race.hair, -0.5), 0.7);
    }
    c.circle(x, y, radius);
    ink(c, race.visor ? STEEL : race.skin, race.visor ? shade(STEEL, -0.6) : edge, 1);
    if (race.visor) {  // goggles that glow
        c.roundedRect(x - radius * 0.2, y - radius * 0.45, radius * 1.2, radius * 0.55, radius * 0.2);
        ink(c, {120, 230, 255, 255}, shade(STEEL, -0.7), 0.8);
    } else {
        c.circle(x + radius * 0.45, y - radius * 0.1, std::max(0.7, radius * 0.16));
        c.source(BLACK);
        c.fill();
    }
    if (race.tusks) {
        c.polygon({{x + radius * 0.5, y + radius * 0.45},
                   {x + radius * 0.7, y + radius * 0.05},
                   {x + radius * 0.75, y + radius * 0.5}});
        ink(c, {245, 240, 220, 255}, shade(race.skin, -0.6), 0.5);
    }
    if (race.beard) {
        c.polygon({{x - radius * 0.3, y + radius * 0.1},
                   {x + radius * 1.05, y + radius * 0.1},
                   {x + radius * 0.6, y + radius * 1.9},
                   {x - radius * 0.1, y + radius * 1.3}});
        ink(c, race.hair, shade(race.hair, -0.55), 0.8);
    }
    if (race.helmet) {
        cairo_new_sub_path(c.cr());
        cairo_arc(c.cr(), x, y - radius * 0.1, radius * 1.1, PI, 2 * PI);
        cairo_close_path(c.cr());
        const Colour metal = race.horns ? Colour{110, 100, 96, 255} : race.visor ? shade(team, 0.2) : STEEL;
        c.linear(0, y - radius * 1.2, 0, y, {{0, shade(metal, 0.4)}, {1, shade(metal, -0.3)}});
        c.fillKeep();
        c.source(shade(metal, -0.65));
        c.stroke(0.9);
        if (race.horns) {
            for (const double d : {-1.0, 1.0}) {
                c.polygon({{x + d * radius * 0.7, y - radius * 0.7},
                           {x + d * radius * 1.6, y - radius * 1.9},
                           {x + d * radius * 0.95, y - radius * 0.35}});
                ink(c, {236, 226, 200, 255}, shade(race.skin, -0.7), 0.6);
            }
        } else {  // a plume in the team's colour
            c.ellipse(x - radius * 0.5, y - radius * 1.25, radius * 0.7, radius * 0.3);
            ink(c, team, shade(team, -0.6), 0.6);
        }
    } else if (race.floating) {
        // An elemental's crown of flame in its colour over a head of light.
        c.polygon({{x - radius * 0.9, y - radius * 0.5},
                   {x - radius * 0.7, y - radius * 2.0},
                   {x - radius * 0.2, y - radius * 1.1},
                   {x + radius * 0.2, y - radius * 2.3},
                   {x + radius * 0.5, y - radius * 1.0},
                   {x + radius * 1.0, y - radius * 1.7},
                   {x + radius * 0.95, y - radius * 0.4}});
        c.linear(0, y - radius * 2.3, 0, y - radius * 0.4, {{0, withAlpha(shade(team, 0.6), 0.7)}, {1, team}});
        c.fill();
    }
}

// A standing or running figure with its feet at (0, 0), facing +x, in units.
// `arms` draws the weapons; the hand positions are given to it.
struct Body {
    double hipY, shoulderY, headY, headR, shoulderX;
};

Body figure(Canvas& c, const Race& race, Colour team, const Pose& pose, double phase) {
    const Colour edge = shade(team, -0.7);
    const double t = race.tall;
    Body b{};
    b.hipY = -21 * t + pose.bob;
    b.shoulderY = -38 * t + pose.bob;
    b.headY = -45.5 * t + pose.bob;
    b.headR = 6.5 * (race.tall < 0.9 ? 1.1 : 1.0);
    b.shoulderX = pose.lean;
    const double half = 5.2 * race.broad;
    if (race.floating) {
        // A being of light: a glow about it, a swirl instead of legs rippling with the frame.
        c.circle(0, b.shoulderY + 4, 22);
        c.radial(0, b.shoulderY + 4, 22,
                 {{0, withAlpha(shade(team, 0.6), 0.55)}, {0.6, withAlpha(team, 0.25)}, {1, withAlpha(team, 0)}});
        c.fill();
        const double sway = 2 * std::sin(phase * 2 * PI);
        c.polygon({{-half, b.hipY + 2}, {half, b.hipY + 2}, {2 + sway, -4}, {-1 + sway, -1}});
        c.linear(0, b.hipY, 0, 0, {{0, withAlpha(team, 0.95)}, {1, withAlpha(shade(team, 0.5), 0.05)}});
        c.fill();
        c.ellipse(0, -1, 7, 1.6);
        c.source(shade(team, 0.5), 0.35);
        c.fill();
    } else {
        // Legs: thigh and shin, swinging opposite each other.
        const Colour leg = race.visor ? shade(STEEL, -0.3) : shade(team, -0.45);
        for (const double side : {1.0, -1.0}) {
            const double a = pose.stride * side;
            const double kneeX = std::sin(a) * 11 * t, kneeY = b.hipY + std::cos(a) * 11 * t;
            const double bend = std::max(0.0, -a) * 0.9 + 0.1;
            const double footX = kneeX + std::sin(a - bend) * 10 * t;
            const double footY = std::min(0.0, kneeY + std::cos(a - bend) * 10 * t);
            limb(c, side * 1.6, b.hipY, kneeX + side * 0.8, kneeY, footX + side * 0.8, footY, leg, 3.4 * race.broad);
            c.roundedRect(footX - 1.2, footY - 2, 5, 2.4, 1);
            c.source({70, 48, 30, 255});
            c.fill();
        }
    }
    // Body: a tunic over armour, a belt.
    c.polygon({{-half, b.hipY + 2},
               {half, b.hipY + 2},
               {b.shoulderX + half * 0.95, b.shoulderY},
               {b.shoulderX - half * 0.95, b.shoulderY}});
    c.linear(-half, 0, half, 0, {{0, shade(team, -0.25)}, {0.5, shade(team, 0.25)}, {1, shade(team, -0.1)}});
    c.fillKeep();
    c.source(edge);
    c.stroke(1);
    if (race.visor) {  // rivets of a machine
        for (int i = 0; i < 3; ++i) {
            c.circle(b.shoulderX * 0.5, b.shoulderY + 4 + i * 5, 0.9);
            c.source(GOLD);
            c.fill();
        }
    }
    if (!race.floating) {
        c.roundedRect(-half, b.hipY - 1, half * 2, 2.6, 1);
        c.source({96, 62, 32, 255});
        c.fill();
    }
    head(c, race, team, b.shoulderX * 1.1, b.headY, b.headR);
    return b;
}

// The arm from the shoulder to the hand, in skin or sleeve.
void arm(Canvas& c, const Race& race, Colour team, const Body& b, double hx, double hy) {
    const double sx = b.shoulderX, sy = b.shoulderY + 2;
    const double ex = (sx + hx) / 2 - 1.5, ey = (sy + hy) / 2 + 2.5;
    limb(c, sx, sy, ex, ey, hx, hy, race.visor ? STEEL : shade(team, 0.1), 2.8);
    c.circle(hx, hy, 1.7);
    ink(c, race.skin, shade(race.skin, -0.6), 0.6);
}

void sword(Canvas& c, double hx, double hy, double angle, double length) {
    const double tx = hx + std::cos(angle) * length, ty = hy + std::sin(angle) * length;
    line(c, hx, hy, tx, ty, shade(STEEL, -0.6), 2.8);
    line(c, hx, hy, tx, ty, {228, 234, 242, 255}, 1.6);
    const double px = -std::sin(angle) * 2.6, py = std::cos(angle) * 2.6;
    line(c, hx + px, hy + py, hx - px, hy - py, GOLD, 1.6);
}

void shield(Canvas& c, Colour team, double x, double y, double radius) {
    c.ellipse(x, y, radius * 0.55, radius);
    c.linear(x - radius, 0, x + radius, 0, {{0, shade(team, 0.35)}, {1, shade(team, -0.35)}});
    c.fillKeep();
    c.source(shade(team, -0.7));
    c.stroke(1.1);
    c.circle(x, y, radius * 0.22);
    c.source(GOLD);
    c.fill();
}

// A bow held out ahead, its string pulled back by `draw`; the arrow on it
// until loosed, then flying off ahead.
void bow(Canvas& c, const Body& b, const Pose& p, bool stand) {
    const double bx = b.shoulderX + 11, by = b.shoulderY + 1;
    const double pull = stand ? 0.15 : p.draw;
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), bx - 5, by, 10, -PI * 0.42, PI * 0.42);
    c.source({110, 70, 36, 255});
    c.stroke(2);
    const double topX = bx - 5 + 10 * std::cos(-PI * 0.42), topY = by + 10 * std::sin(-PI * 0.42);
    const double botY = by - (topY - by);
    const double nockX = topX - pull * 9;
    moveTo(c, topX, topY);
    lineTo(c, nockX, by);
    lineTo(c, topX, botY);
    c.source({240, 236, 220, 255});
    c.stroke(0.7);
    if (!p.loosed) {
        line(c, nockX, by, bx + 4, by, WOOD, 1.2);
        c.polygon({{bx + 6.5, by}, {bx + 3.5, by - 1.6}, {bx + 3.5, by + 1.6}});
        c.source(STEEL);
        c.fill();
    } else {
        const double ax = bx + 4 + p.flight * 22;
        line(c, ax - 10, by - p.flight * 4, ax, by - p.flight * 5, WOOD, 1.2);
        // the string still quivering
        line(c, topX + 1.5, topY + 2, topX + 1.5, botY - 2, {255, 255, 255, 255}, 0.6 * (1 - p.flight));
    }
}

// The weapons and arms of a role, for a figure already drawn.
void arms(Canvas& c, const std::string& role, const Race& race, Colour team, const Body& b, const Pose& p,
          const std::string& action, double phase) {
    const double swing = std::sin(phase * 2 * PI);
    if (role == "archer") {
        bow(c, b, p, action != "shoot");
        arm(c, race, team, b, b.shoulderX + 9, b.shoulderY + 1);
        return;
    }
    if (role == "gunner") {  // a long gun: aimed, fired with a flash and smoke
        const double aim = action == "shoot" ? std::min(1.0, p.draw * 1.5 + (p.loosed ? 1 : 0)) : 0;
        const double angle = -0.9 + 0.9 * aim;
        const double gx = b.shoulderX + 3, gy = b.shoulderY + 5;
        const double tx = gx + std::cos(angle) * 20, ty = gy + std::sin(angle) * 20;
        line(c, gx - std::cos(angle) * 5, gy - std::sin(angle) * 5, tx, ty, shade(WOOD, -0.4), 3.2);
        line(c, gx + std::cos(angle) * 4, gy + std::sin(angle) * 4, tx, ty, STEEL, 1.6);
        arm(c, race, team, b, gx + std::cos(angle) * 7, gy + std::sin(angle) * 7);
        if (p.loosed) {
            const double k = p.flight;
            c.star(tx + 3, ty, 6 * (1.2 - k), 2.5 * (1.2 - k), 7);
            c.source({255, 220, 90, 255}, 1 - 0.7 * k);
            c.fill();
            c.circle(tx + 4 + k * 8, ty - k * 6, 2 + 4 * k);
            c.source({210, 210, 210, 255}, 0.7 * (1 - k * 0.6));
            c.fill();
        }
        return;
    }
    if (role == "thrower") {  // a javelin wound back and hurled
        if (action == "shoot" && p.loosed) {
            const double jx = b.shoulderX + 10 + p.flight * 24, jy = b.shoulderY - 6 - p.flight * 4;
            line(c, jx - 16, jy + 3, jx, jy, WOOD, 1.4);
            c.polygon({{jx + 3, jy - 0.6}, {jx - 1, jy - 2.2}, {jx - 0.5, jy + 1.6}});
            c.source(STEEL);
            c.fill();
            arm(c, race, team, b, b.shoulderX + 11, b.shoulderY - 2);
            return;
        }
        const double back = action == "shoot" ? p.draw : 0.2;
        const double hx = b.shoulderX - 2 - back * 8, hy = b.shoulderY - 6 - back * 3;
        line(c, hx - 9, hy + 2, hx + 14, hy - 3, WOOD, 1.4);
        c.polygon({{hx + 17, hy - 3.6}, {hx + 13, hy - 5.2}, {hx + 13.5, hy - 1.6}});
        c.source(STEEL);
        c.fill();
        arm(c, race, team, b, hx, hy);
        return;
    }
    if (role == "caster") {  // an orb of the element gathered in both hands, then thrown
        const double hx = b.shoulderX + 8, hy = b.shoulderY + 4;
        arm(c, race, team, b, hx, hy);
        double ox = hx + 3, oy = hy - 2, radius = 3 + swing * 0.5;
        if (action == "shoot") {
            radius = p.loosed ? 4.5 : 2 + p.draw * 3;
            if (p.loosed) ox += p.flight * 24, oy -= p.flight * 8;
        }
        c.circle(ox, oy, radius * 1.8);
        c.radial(ox, oy, radius * 1.8,
                 {{0, withAlpha(WHITE, 0.9)}, {0.4, withAlpha(shade(team, 0.5), 0.8)}, {1, withAlpha(team, 0)}});
        c.fill();
        return;
    }
    // Infantry: a shield on the near arm, a sword swung as it runs.
    const double angle = action == "run" ? -1.1 + swing * 0.5 : action == "walk" ? -1.2 + swing * 0.2 : -1.3;
    const double hx = b.shoulderX + 7, hy = b.shoulderY + 6;
    sword(c, hx, hy, angle, 15);
    arm(c, race, team, b, hx, hy);
    shield(c, team, b.shoulderX + 5, b.shoulderY + 9, 6);
}

// A mount under a rider: a horse (or a wolf, a stag, a walker of the
// machines), legs galloping through the frames, facing +x, hooves at y 0.
void mount(Canvas& c, const std::string& race, double phase, bool running, double& saddleX, double& saddleY) {
    Colour hide{132, 88, 56, 255};
    if (race == "orc") hide = {96, 92, 90, 255};       // a grey wolf
    if (race == "elf") hide = {214, 196, 150, 255};    // a pale stag
    if (race == "gnome") hide = {150, 156, 166, 255};  // a machine walker
    const Colour edge = shade(hide, -0.65);
    const double a = phase * 2 * PI;
    const double bob = running ? -1.5 * std::abs(std::sin(a)) : 0.5 * std::sin(a);
    const double bodyY = -20 + bob;
    // Legs: fore and hind pairs, each pair's legs half a cycle apart.
    for (const double hind : {1.0, 0.0}) {
        for (const double off : {0.0, 0.5}) {
            const double k = running ? std::sin(a + off * 2 * PI + hind * PI * 0.5) * 0.55 : std::sin(a) * 0.05;
            const double x0 = hind ? -11 : 9, y0 = bodyY + 3;
            const double x1 = x0 + std::sin(k) * 9, y1 = y0 + std::cos(k) * 9;
            const double x2 = x1 + std::sin(k * (hind ? 0.3 : 1.6)) * 8, y2 = std::min(0.0, y1 + 8);
            limb(c, x0, y0, x1, y1, x2, y2, off == 0 ? shade(hide, -0.2) : hide, 2.6);
        }
    }
    c.ellipse(-1, bodyY, 15, 6.5);
    c.linear(0, bodyY - 6, 0, bodyY + 6, {{0, shade(hide, 0.25)}, {1, shade(hide, -0.3)}});
    c.fillKeep();
    c.source(edge);
    c.stroke(1);
    // Neck and head ahead.
    c.polygon({{9, bodyY - 2}, {15, bodyY - 13}, {19, bodyY - 12}, {16, bodyY + 1}});
    ink(c, hide, edge, 1);
    c.ellipse(20.5, bodyY - 12.5 + (running ? std::sin(a) * 0.8 : 0), 5.2, 3.2);
    ink(c, hide, edge, 1);
    c.circle(21, bodyY - 13.5, 0.8);
    c.source(race == "gnome" ? Colour{255, 80, 60, 255} : BLACK);
    c.fill();
    if (race == "elf") {  // antlers
        line(c, 18, bodyY - 15, 15, bodyY - 22, {230, 214, 170, 255}, 1.2);
        line(c, 16, bodyY - 19, 19, bodyY - 23, {230, 214, 170, 255}, 1);
    } else {  // ears or a mane
        c.polygon({{16, bodyY - 15}, {17.5, bodyY - 19}, {18.5, bodyY - 14.5}});
        ink(c, shade(hide, -0.2), edge, 0.6);
    }
    // Tail.
    moveTo(c, -15, bodyY - 2);
    cairo_curve_to(c.cr(), -20, bodyY - 3 + std::sin(a) * 2, -21, bodyY + 4, -19, bodyY + 8);
    c.source(shade(hide, -0.45));
    c.stroke(2);
    saddleX = -2;
    saddleY = bodyY - 5;
}

// Wings beating through the frames: up, level, down and back.
void wings(Canvas& c, Colour feathers, double x, double y, double phase, double span) {
    const double beat = std::sin(phase * 2 * PI);
    for (const double far : {1.0, 0.0}) {
        const double tipY = y - span * (0.2 + 0.8 * beat) + far * 3;
        c.polygon({{x - 4, y},
                   {x - span * 0.6 - far * 3, tipY},
                   {x - span * 0.9, tipY + span * 0.35},
                   {x - span * 0.55, y + span * 0.15},
                   {x + 4, y + 2}});
        ink(c, far ? shade(feathers, -0.3) : feathers, shade(feathers, -0.65), 0.9);
    }
}

// A gyrocopter: a little cabin under a spinning rotor, its pilot's head in it.
void copter(Canvas& c, const Race& race, Colour team, double phase, double x, double y) {
    const double turn = phase * 2 * PI;
    line(c, x, y - 14, x, y - 20, shade(STEEL, -0.5), 1.6);
    const double reach = 20 * std::abs(std::cos(turn));
    line(c, x - reach, y - 20 - std::sin(turn), x + reach, y - 20 + std::sin(turn), shade(STEEL, -0.2), 2);
    c.ellipse(x, y - 20, 20, 2);
    c.source(STEEL, 0.18);
    c.fill();
    // the tail with its little rotor
    line(c, x - 8, y - 4, x - 22, y - 9, shade(team, -0.3), 2.4);
    c.circle(x - 22, y - 9, 3.2 * std::abs(std::sin(turn * 2)) + 0.8);
    c.source(STEEL, 0.6);
    c.fill();
    c.roundedRect(x - 10, y - 14, 22, 14, 6);
    c.linear(0, y - 14, 0, y, {{0, shade(team, 0.3)}, {1, shade(team, -0.35)}});
    c.fillKeep();
    c.source(shade(team, -0.7));
    c.stroke(1);
    head(c, race, team, x + 3, y - 14, 4.6);
    c.roundedRect(x + 4, y - 11, 7, 5, 2);
    c.source({160, 220, 255, 255}, 0.7);
    c.fill();
    // skids
    line(c, x - 8, y + 3, x + 10, y + 3, shade(STEEL, -0.5), 1.4);
    line(c, x - 4, y, x - 5, y + 3, shade(STEEL, -0.5), 1.2);
    line(c, x + 6, y, x + 7, y + 3, shade(STEEL, -0.5), 1.2);
}

// Sets up the frame's units: feet on the bottom edge, facing right or
// left, `size` units tall.
void stage(Canvas& c, const Request& r, bool left, double size, double footRoom = 2) {
    const double u = (r.height - footRoom) / size;
    cairo_translate(c.cr(), r.width / 2.0, r.height - footRoom);
    cairo_scale(c.cr(), left ? -u : u, u);
}

}  // namespace

// A soldier of the movie: `race` and `role` pick its look and arms,
// `facing` the side it fights on, `action` what its frames do (stand
// breathes, walk and run stride, shoot draws and looses, fall topples it
// backwards and fades it out).
void soldier(Canvas& c, const Request& r, Settings& s) {
    const std::string race =
        s.choice("race", "human", {"human", "orc", "dwarf", "gnome", "elemental", "merfolk", "elf"});
    const std::string role = s.choice(
        "role", "infantry", {"infantry", "archer", "gunner", "thrower", "caster", "knight", "flyer", "copter"});
    const std::string facing = s.choice("facing", "right", {"right", "left"});
    const std::string action = s.choice("action", "stand", {"stand", "walk", "run", "shoot", "fall"});
    if (action == "fall" && (role == "knight" || role == "flyer" || role == "copter"))
        s.fail("action", "\"fall\" is drawn for soldiers on foot");
    const Race look = raceOf(race);
    const Pose pose = poseOf(action == "fall" ? "stand" : action, r);
    const double phase = action == "fall" ? 0 : phaseOf(r);
    c.save();
    roundCaps(c);
    stage(c, r, facing == "left", 70);
    if (action == "fall") {
        // Struck: topples backwards about its heels while it fades, its
        // dust rising where it lands.
        const double k = progressOf(r);
        for (int i = 0; i < 3; ++i) {
            c.ellipse(-8 - i * 9 * k, -1, 3 + 6 * k, 1.5 + 2 * k);
            c.source({200, 190, 170, 255}, 0.5 * k);
            c.fill();
        }
        cairo_translate(c.cr(), -3, 0);
        cairo_rotate(c.cr(), -k * k * PI * 0.48);
        cairo_push_group(c.cr());
    }
    // A shadow on the ground.
    c.ellipse(0, 0, role == "knight" ? 17 : 10, 1.8);
    c.source(BLACK, 0.25);
    c.fill();
    if (role == "knight") {
        double sx = 0, sy = 0;
        mount(c, race, phase, action != "stand", sx, sy);
        cairo_translate(c.cr(), sx, sy + 13);
        cairo_scale(c.cr(), 0.8, 0.8);
        Pose seated = pose;
        seated.stride = 0.55;  // legs astride
        seated.lean = action == "stand" ? 0 : 1.5;
        const Body b = figure(c, look, r.colour, seated, phase);
        // a lance couched forward
        const double lift = action == "stand" ? -0.5 : -0.12 + 0.05 * std::sin(phase * 2 * PI);
        const double hx = b.shoulderX + 5, hy = b.shoulderY + 6;
        line(c, hx - 8 * std::cos(lift), hy - 8 * std::sin(lift), hx + 26 * std::cos(lift), hy + 26 * std::sin(lift),
             WOOD, 1.8);
        c.polygon({{hx + 31 * std::cos(lift), hy + 31 * std::sin(lift)},
                   {hx + 25 * std::cos(lift) - 1.8 * std::sin(lift), hy + 25 * std::sin(lift) + 1.8 * std::cos(lift)},
                   {hx + 25 * std::cos(lift) + 1.8 * std::sin(lift), hy + 25 * std::sin(lift) - 1.8 * std::cos(lift)}});
        c.source(STEEL);
        c.fill();
        arm(c, look, r.colour, b, hx, hy);
        shield(c, r.colour, b.shoulderX + 2, b.shoulderY + 9, 5);
        c.restore();
        return;
    }
    if (role == "copter") {
        const double hover = -14 + 1.5 * std::sin(phase * 2 * PI);
        copter(c, look, r.colour, phase, 0, hover);
        c.restore();
        return;
    }
    if (role == "flyer") {
        // A winged mount in the air, its rider on its back; the feet of the
        // frame are the shadow's place.
        const double a = phase * 2 * PI;
        const double y = -30 + 2 * std::sin(a);
        const Colour feathers = race == "elf" ? Colour{240, 240, 236, 255} : Colour{196, 150, 80, 255};
        wings(c, feathers, -2, y - 6, phase, 22);
        c.ellipse(0, y, 14, 6);
        c.linear(0, y - 6, 0, y + 6, {{0, shade(feathers, 0.2)}, {1, shade(feathers, -0.35)}});
        c.fillKeep();
        c.source(shade(feathers, -0.65));
        c.stroke(1);
        // beaked head ahead, talons below
        c.circle(15, y - 5, 4.2);
        ink(c, race == "elf" ? WHITE : Colour{236, 226, 200, 255}, shade(feathers, -0.65), 0.9);
        c.polygon({{18.5, y - 6}, {24, y - 4.2}, {18.5, y - 3}});
        ink(c, GOLD, shade(GOLD, -0.6), 0.6);
        line(c, 4, y + 5, 6, y + 10, shade(GOLD, -0.3), 1.3);
        line(c, -4, y + 5, -3, y + 10, shade(GOLD, -0.3), 1.3);
        cairo_translate(c.cr(), -2, y + 2);
        cairo_scale(c.cr(), 0.62, 0.62);
        Pose seated = pose;
        seated.stride = 0.9;
        seated.lean = 2;
        const Body b = figure(c, look, r.colour, seated, phase);
        const double hx = b.shoulderX + 7, hy = b.shoulderY + 5;
        sword(c, hx, hy, -0.5 + 0.3 * std::sin(a), 16);
        arm(c, look, r.colour, b, hx, hy);
        c.restore();
        return;
    }
    const Body b = figure(c, look, r.colour, pose, phase);
    arms(c, role, look, r.colour, b, pose, action == "fall" ? "stand" : action, phase);
    if (action == "fall") {
        cairo_pop_group_to_source(c.cr());
        cairo_paint_with_alpha(c.cr(), 1 - 0.8 * progressOf(r));
    }
    c.restore();
}

// A hero on the castle's roof: a caped lord in the colour, standing with
// his sword lowered (`action` stand), lifting it to the sky with a flash
// (sword), or struck down, toppling backwards and fading (dead).
void hero(Canvas& c, const Request& r, Settings& s) {
    const std::string race =
        s.choice("race", "human", {"human", "orc", "dwarf", "gnome", "elemental", "merfolk", "elf"});
    const std::string facing = s.choice("facing", "right", {"right", "left"});
    const std::string action = s.choice("action", "stand", {"stand", "sword", "dead"});
    const bool robe = s.flag("robe", false);  // a mage's robe and staff instead of armour
    const Colour cape = s.colour("cape", shade(r.colour, -0.35));
    Race look = raceOf(race);
    look.helmet = look.helmet && !robe;
    const double phase = phaseOf(r), k = progressOf(r);
    c.save();
    roundCaps(c);
    // The figure is 70 units tall in a frame whose width leaves room for the
    // raised sword and the fall.
    stage(c, r, facing == "left", 80);
    Pose pose;
    pose.bob = action == "stand" ? 0.6 * std::sin(phase * 2 * PI) : 0;
    double alpha = 1;
    if (action == "dead") {
        // topples backwards about the heels
        cairo_translate(c.cr(), k * 10, 0);
        cairo_rotate(c.cr(), -k * PI * 0.38);
        alpha = 1 - 0.5 * k;
    }
    cairo_push_group(c.cr());

    // The cape behind.
    const double flutter = std::sin(phase * 2 * PI) * 1.5;
    c.polygon({{-1, -37}, {-6.5, -37}, {-13 + flutter, -4}, {-2, -3}});
    ink(c, cape, shade(cape, -0.6), 1);
    const Body b = figure(c, look, r.colour, pose, phase);
    if (robe) {  // a robe to the ankles
        c.polygon({{-6, b.hipY - 4}, {6, b.hipY - 4}, {8, -1}, {-8, -1}});
        ink(c, r.colour, shade(r.colour, -0.6), 1);
    }
    // The weapon: lowered, lifted over the head over the frames, or dropped.
    double angle = robe ? -1.5 : -1.0, hx = b.shoulderX + 7, hy = b.shoulderY + 7;
    if (action == "sword") {
        const double lift = std::min(1.0, k * 1.4);
        angle = -1.0 - lift * 0.55;
        hx = b.shoulderX + 7 - lift * 5;
        hy = b.shoulderY + 7 - lift * 15;
    } else if (action == "dead") {
        angle = -0.2;
    }
    if (robe) {
        line(c, hx, hy + 14, hx + std::cos(angle) * 22, hy + std::sin(angle) * 22, WOOD, 2);
        const double tx = hx + std::cos(angle) * 24, ty = hy + std::sin(angle) * 24;
        c.circle(tx, ty, 3.2);
        c.source(shade(r.colour, 0.6));
        c.fill();
    } else {
        sword(c, hx, hy, angle, 22);
    }
    arm(c, look, r.colour, b, hx, hy);
    if (action == "sword" && k > 0.55) {  // the blade catches the light of the blast
        const double tx = hx + std::cos(angle) * 22, ty = hy + std::sin(angle) * 22;
        const double glow = (k - 0.55) / 0.45;
        c.star(tx, ty, 4 + 5 * glow, 1.5 + 2 * glow, 8);
        c.source({255, 250, 210, 255}, 0.5 + 0.5 * glow);
        c.fill();
    }
    if (!robe) shield(c, r.colour, b.shoulderX + 4, b.shoulderY + 10, 6.5);
    cairo_pop_group_to_source(c.cr());
    cairo_paint_with_alpha(c.cr(), alpha);
    c.restore();
}

// The castle of a side, 160 x 250 at the movie's scale, its gate facing
// right: `part` full (whole, with the roof its hero stands on at y 50),
// crumble (the same falling apart over the frames into rubble and dust) or
// cover (the gate wall, 110 x 188, that stands in front of the soldiers and
// the hero, its top see-through).
void castle(Canvas& c, const Request& r, Settings& s) {
    const std::string part = s.choice("part", "full", {"full", "crumble", "cover"});
    const double w = r.width, h = r.height;
    // Drawn in units of its design: the castle 160 x 250, its gate wall 110 x 188.
    const double sx = w / (part == "cover" ? 110.0 : 160.0), sy = h / (part == "cover" ? 188.0 : 250.0);
    const Colour stone = r.colour;
    const Colour edge = shade(stone, -0.6);
    const Colour roof{150, 54, 44, 255};
    cairo_t* cr = c.cr();
    c.save();
    cairo_scale(cr, sx, sy);
    const auto blocks = [&](double x, double y, double bw, double bh) {
        // Courses of stones, every other row offset.
        c.save();
        c.roundedRect(x, y, bw, bh, 0.5);
        cairo_clip(cr);
        c.roundedRect(x, y, bw, bh, 0.5);
        c.linear(x, 0, x + bw, 0, {{0, shade(stone, -0.25)}, {0.35, shade(stone, 0.2)}, {1, shade(stone, -0.35)}});
        c.fill();
        for (double yy = y, row = 0; yy < y + bh; yy += 10, ++row) {
            line(c, x, yy, x + bw, yy, shade(stone, -0.35), 0.8);
            for (double xx = x + (static_cast<int>(row) % 2 ? 7 : 0); xx < x + bw; xx += 14)
                line(c, xx, yy, xx, yy + 10, shade(stone, -0.35), 0.8);
        }
        c.restore();
        c.roundedRect(x, y, bw, bh, 0.5);
        c.source(edge);
        c.stroke(1.4);
    };
    const auto merlons = [&](double x, double y, double bw) {
        for (double xx = x; xx + 7 <= x + bw + 0.1; xx += 12) {
            c.roundedRect(xx, y - 9, 8, 10, 1);
            ink(c, shade(stone, 0.1), edge, 1.2);
        }
    };
    const auto keep = [&] {
        // The back tower with its pointed roof, the keep the hero stands on.
        blocks(4, 34, 44, 212);
        c.polygon({{0, 36}, {26, 2}, {52, 36}});
        c.linear(0, 0, 52, 0, {{0, shade(roof, 0.25)}, {1, shade(roof, -0.35)}});
        c.fillKeep();
        c.source(shade(roof, -0.6));
        c.stroke(1.4);
        for (const double y : {70.0, 110.0}) {
            c.roundedRect(20, y, 10, 18, 5);
            c.source({40, 30, 26, 255});
            c.fill();
        }
        blocks(10, 58, 122, 188);
        merlons(10, 58, 122);
        // the walk the hero stands on
        c.roundedRect(10, 48, 122, 4, 1);
        c.source(shade(stone, -0.45));
        c.fill();
        for (const double x : {60.0, 98.0}) {
            c.roundedRect(x, 84, 9, 16, 4.5);
            c.source({40, 30, 26, 255});
            c.fill();
        }
        // a banner of the side hanging from the keep
        c.polygon({{36, 62}, {52, 62}, {52, 92}, {44, 86}, {36, 92}});
        ink(c, shade(stone, -0.1), edge, 0.8);
    };
    const auto gateWall = [&](double ox, double oy) {
        // The low front wall with its arched gate, standing on the ground.
        blocks(ox + 0, oy + 92, 108, 96);
        merlons(ox + 0, oy + 92, 108);
        cairo_new_path(cr);
        cairo_move_to(cr, ox + 38, oy + 188);
        cairo_line_to(cr, ox + 38, oy + 142);
        cairo_arc(cr, ox + 56, oy + 142, 18, PI, 2 * PI);
        cairo_line_to(cr, ox + 74, oy + 188);
        cairo_close_path(cr);
        c.source({58, 40, 26, 255});
        c.fillKeep();
        c.source(edge);
        c.stroke(1.6);
        for (double x = ox + 42; x < ox + 72; x += 6) line(c, x, oy + 128, x, oy + 188, {34, 26, 20, 255}, 1.6);
        line(c, ox + 38, oy + 158, ox + 74, oy + 158, {34, 26, 20, 255}, 1.6);
    };
    if (part == "cover") {
        gateWall(0, 0);
        c.restore();
        return;
    }
    if (part == "full") {
        keep();
        c.restore();
        return;
    }
    // Crumbling: the keep sinks and breaks from the top down, stones fall,
    // dust rises; the last frame is a heap of rubble.
    const double k = progressOf(r);
    const double sink = 196 * k * k;
    c.save();
    c.polygon({{0, 0}, {160, 0}, {160, 246}, {0, 246}});
    cairo_clip(cr);
    cairo_translate(cr, 0, sink);
    if (k > 0) cairo_rotate(cr, k * 0.06);
    keep();
    c.restore();
    Dice dice(seedOf("castle") + static_cast<std::uint32_t>(r.frame) * 7919u);
    const int stones = static_cast<int>(std::ceil(14 * std::min(1.0, k * 3)));
    for (int i = 0; i < stones; ++i) {  // falling stones
        const double x = dice.between(6, 140), y = dice.between(40, 220) * (0.35 + 0.65 * k) + 30 * k;
        const double side = dice.between(4, 9);
        c.save();
        cairo_translate(cr, x, std::min(240.0, y));
        cairo_rotate(cr, dice.between(0, PI));
        c.roundedRect(-side / 2, -side / 2, side, side * 0.8, 1);
        ink(c, shade(stone, dice.between(-0.2, 0.15)), edge, 0.9);
        c.restore();
    }
    // the rubble heap grows at the foot
    const double heap = 4 + 54 * k;
    c.polygon({{0, 246},
               {18, 246 - heap * 0.7},
               {48, 246 - heap},
               {86, 246 - heap * 0.8},
               {128, 246 - heap * 0.5},
               {150, 246}});
    c.linear(0, 246 - heap, 0, 246, {{0, shade(stone, 0.05)}, {1, shade(stone, -0.4)}});
    c.fillKeep();
    c.source(edge);
    c.stroke(1.2);
    for (int i = 0; i < (k > 0 ? 6 : 0); ++i) {  // dust clouds
        const double x = 20 + i * 22 + dice.between(-6, 6), y = 236 - heap * 0.6 - k * 40;
        c.circle(x, y, 10 + 18 * k);
        c.source({206, 196, 176, 255}, 0.55 * std::sin(PI * std::min(1.0, k * 1.1 + 0.05)));
        c.fill();
    }
    c.restore();
}

// A giant warrior of a blast, charging on a horse of fire or light: the
// knight of the soldiers drawn large, with a glow around it; the gallop
// moves through the frames.
void charger(Canvas& c, const Request& r, Settings& s) {
    const std::string style = s.choice("style", "ghost", {"ghost", "flame"});
    const double phase = phaseOf(r);
    c.save();
    roundCaps(c);
    // 64 units tall, so a charger fills a frame wider than it is high.
    const double u = (r.height - 1) / 64.0;
    cairo_translate(c.cr(), r.width * 0.45, r.height - 1);
    cairo_scale(c.cr(), u, u);
    const Colour aura = style == "ghost" ? Colour{120, 200, 255, 255} : Colour{255, 140, 40, 255};
    c.ellipse(0, -28, 46, 30);
    c.radial(0, -28, 46, {{0, withAlpha(aura, 0.5)}, {0.7, withAlpha(aura, 0.2)}, {1, withAlpha(aura, 0)}});
    c.fill();
    // streaks of speed behind
    for (int i = 0; i < 4; ++i) {
        const double y = -40 + i * 10 + 2 * std::sin(phase * 2 * PI + i);
        line(c, -44, y, -24 - (i % 2) * 6, y, withAlpha(aura, 0.6), 1.6);
    }
    double sx = 0, sy = 0;
    mount(c, style == "ghost" ? "human" : "orc", phase, true, sx, sy);
    cairo_translate(c.cr(), sx, sy + 14);
    Pose seated;
    seated.stride = 0.9;
    seated.lean = 2;
    seated.bob = -1.2 * std::abs(std::sin(phase * 2 * PI));
    const Colour armour = style == "ghost" ? Colour{90, 130, 210, 255} : Colour{176, 52, 36, 255};
    const Body b = figure(c, raceOf("human"), armour, seated, phase);
    const double hx = b.shoulderX + 7, hy = b.shoulderY + 4;
    sword(c, hx, hy, -0.9 + 0.35 * std::sin(phase * 2 * PI), 24);
    arm(c, raceOf("human"), armour, b, hx, hy);
    shield(c, armour, b.shoulderX + 2, b.shoulderY + 9, 6);
    c.restore();
}

// A blast out of the ground: earth and fire thrown up from a crater at the
// bottom middle, rising over the frames and falling back as smoke.
void eruption(Canvas& c, const Request& r, Settings& s) {
    const int jets = s.whole("jets", 7, 3, 16);
    const double w = r.width, h = r.height;
    const double k = r.frames > 1 ? (r.frame + 1.0) / r.frames : 1.0;
    const double rise = std::sin(PI * std::min(1.0, k * 1.25)) * 0.9 + 0.1;
    const double fade = k < 0.6 ? 1.0 : 1.0 - (k - 0.6) / 0.4 * 0.85;
    const double cx = w / 2, ground = h - 1;
    Dice dice(seedOf("eruption") ^ static_cast<std::uint32_t>(w * 131 + h));
    // the crater's glow
    c.ellipse(cx, ground - 2, w * 0.42, h * 0.08);
    c.radial(cx, ground - 2, w * 0.42, {{0, withAlpha({255, 240, 180, 255}, fade)}, {1, withAlpha(r.colour, 0)}});
    c.fill();
    for (int i = 0; i < jets; ++i) {
        const double spread = (i - (jets - 1) / 2.0) / jets;
        const double reach = h * dice.between(0.55, 0.95) * rise;
        const double tipX = cx + spread * w * 0.9 * (0.5 + k), tipY = ground - reach;
        const double base = w * 0.06;
        c.polygon({{cx + spread * w * 0.3 - base, ground}, {tipX, tipY}, {cx + spread * w * 0.3 + base, ground}});
        c.linear(0, ground, 0, tipY,
                 {{0, withAlpha({255, 246, 200, 255}, fade)},
                  {0.4, withAlpha(r.colour, fade)},
                  {1, withAlpha(shade(r.colour, -0.5), fade * 0.6)}});
        c.fill();
    }
    // clods of earth thrown out
    for (int i = 0; i < jets + 3; ++i) {
        const double a = dice.between(PI * 1.1, PI * 1.9);
        const double d = h * dice.between(0.3, 0.8) * k;
        const double x = cx + std::cos(a) * d,
                     y = std::min(ground - 2, ground + std::sin(a) * d * rise + k * k * h * 0.3);
        c.circle(x, y, std::max(1.0, w * 0.02));
        c.source({92, 66, 42, 255}, fade);
        c.fill();
    }
    // smoke above, growing as the fire dies
    if (k > 0.35) {
        const double m = (k - 0.35) / 0.65;
        for (int i = 0; i < 4; ++i) {
            c.circle(cx + (i - 1.5) * w * 0.16, ground - h * (0.35 + 0.3 * m) + (i % 2) * 6, w * (0.1 + 0.1 * m));
            c.source({110, 104, 98, 255}, 0.6 * (1 - m * 0.7));
            c.fill();
        }
    }
}

// The banner that ends a movie: a ribbon (see `banner`) with its word
// written large across the middle.
void resultBanner(Canvas& c, const Request& r, Settings& s) {
    const std::string word = strokeWords(s, "word", true);
    banner(c, r, s);
    TextFit fit;
    fit.heightShare = 0.62;
    fit.weightShare = 0.16;
    fitText(c, word, fit, r.width * 0.16, r.height * 0.08, r.width * 0.68, r.height * 0.62, {255, 246, 214, 255},
            shade(r.colour, -0.7));
}

}  // namespace zentrove::artpack::art::kinds_of
