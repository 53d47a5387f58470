// A card's portrait: a figure made from the card's element, role and rarity
// in front of a backdrop of its element. The seed (the picture's name unless
// given) picks the variations, so one card always gets the same portrait and
// two cards of a kind look related but not alike.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "art/Ink.h"
#include "art/Kinds.h"

namespace zentrove::artpack::art::kinds_of {

namespace {

// Turns one request into a finished picture by painting from back to front on a single canvas, so
// whatever is drawn later hides what lies under it. `portrait` reads the settings, fills a `Look`
// with colours, lets `backdrop` cover the canvas, then adds wings or cape, weapon, body, head,
// headgear, sparkles and a vignette. One `Dice` runs through all of it, so adding, removing or
// moving a roll changes everything that is rolled afterwards for the same seed. Sizes hang mostly
// on the figure's scale and the head's radius, which keeps the parts together when the picture's
// size changes.
constexpr double PI = std::numbers::pi;
const Colour WHITE{255, 255, 255, 255};
const Colour BLACK{0, 0, 0, 255};

// The palette of one portrait. `portrait` fills it in before anything is painted, since the glow
// and armour are derived from `element`; `backdrop` reads only `element` and `glow`.
struct Look {
    Colour element;  // the element's colour
    Colour glow;     // its light
    Colour armour;
    Colour trim;
    Colour skin;
    Colour hair;
};

// The clamp keeps the table index within 0 to 6 whatever number comes in: 0 gives the first colour
// and 9 gives the seventh.
Colour elementOf(int element) {
    static const Colour colours[] = {{47, 127, 216, 255}, {224, 80, 42, 255},  {232, 192, 48, 255},
                                     {63, 191, 143, 255}, {168, 122, 58, 255}, {240, 224, 144, 255},
                                     {122, 62, 160, 255}};
    return colours[std::clamp(element, 1, 7) - 1];
}

// The element's backdrop: sky and ground in its colours and its sign.
void backdrop(Canvas& c, int element, const Look& look, Dice& dice) {
    const double w = c.width(), h = c.height();
    cairo_rectangle(c.cr(), 0, 0, w, h);
    c.linear(0, 0, 0, h,
             {{0, shade(look.element, -0.72)}, {0.55, shade(look.element, -0.35)}, {1, shade(look.element, -0.8)}});
    c.fill();
    // The glow is centred at 0.38 of the height, just below the head's centre at 0.36, so the head
    // stands out against the brightest part. Its last stop is fully transparent, so painting it
    // over the whole canvas leaves no rim.
    c.radial(w / 2, h * 0.38, std::max(w, h) * 0.55,
             {{0, withAlpha(look.glow, 0.75)}, {0.5, withAlpha(look.glow, 0.18)}, {1, withAlpha(look.glow, 0)}});
    cairo_paint(c.cr());
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
    const double s = std::min(w, h);
    switch (element) {
        case 1:  // waves
            for (int row = 0; row < 4; ++row) {
                const double y = h * (0.18 + row * 0.17) + dice.between(-4, 4);
                const double amp = s * 0.03, len = s * dice.between(0.18, 0.26);
                moveTo(c, -len, y);
                // Each pass adds one full wave, a crest and then a trough. Starting one length
                // left of the picture and running past its right side keeps both ends out of
                // sight: with a width of 200 and a length of 40 the line runs from -40 to 240.
                for (double x = -len; x < w + len; x += len)
                    curveTo(c, x + len * 0.25, y - amp, x + len * 0.75, y + amp, x + len, y);
                c.source(shade(look.element, 0.45), 0.22);
                c.stroke(std::max(1.5, s * 0.018));
            }
            break;
        case 2:  // rising flames
            for (int i = 0; i < 7; ++i) {
                // Each flame stands in the middle of its own seventh, moved by up to 6 pixels: at
                // a width of 140 the centres are 10, 30 and so on to 130. They are filled one by
                // one, so overlapping flames build up to a stronger colour.
                const double x = w * (i + 0.5) / 7 + dice.between(-6, 6);
                const double top = h * dice.between(0.35, 0.6), bw = s * dice.between(0.08, 0.13);
                moveTo(c, x - bw, h);
                curveTo(c, x - bw, h * 0.8, x + bw * 0.6, top + (h - top) * 0.4, x, top);
                curveTo(c, x + bw * 0.3, top + (h - top) * 0.4, x + bw * 1.2, h * 0.8, x + bw, h);
                cairo_close_path(c.cr());
                c.source(mix(look.element, {255, 200, 60, 255}, dice.between(0, 0.6)), 0.35);
                c.fill();
            }
            break;
        case 3:  // bolts in the sky
            for (int i = 0; i < 3; ++i) {
                double x = w * dice.between(0.08, 0.92), y = 0;
                moveTo(c, x, y);
                // The bolt always moves down, by 0.05 to 0.1 of the shorter side, which is what
                // ends the loop; only the sideways step can go either way. The last step may
                // overshoot 0.55 of the height.
                while (y < h * 0.55) {
                    y += s * dice.between(0.05, 0.1);
                    x += s * dice.between(-0.07, 0.07);
                    lineTo(c, x, y);
                }
                c.source(shade(look.element, 0.5), 0.5);
                c.stroke(std::max(1.5, s * 0.014));
            }
            break;
        case 4:  // swirling gusts
            for (int i = 0; i < 5; ++i) {
                const double cx = w * dice.between(0, 1), cy = h * dice.between(0.1, 0.7),
                             r = s * dice.between(0.08, 0.18);
                // A new sub-path keeps cairo from joining the arc to an earlier point with a
                // straight line. The start angle is at most PI and the end at least 1.3 PI, so a
                // gust sweeps at least 0.3 PI and never shrinks to a dot.
                cairo_new_sub_path(c.cr());
                cairo_arc(c.cr(), cx, cy, r, dice.between(0, PI), dice.between(PI * 1.3, PI * 2.2));
                c.source(shade(look.element, 0.5), 0.3);
                c.stroke(std::max(1.5, s * 0.016));
            }
            break;
        // The braces give `ridge` and `peaks` their own scope; without them the jumps to the later
        // cases would cross their initialisation, which C++ rejects.
        case 5: {  // mountains
            std::vector<std::pair<double, double>> ridge{{0, h}};
            const int peaks = 4;
            // Nine points make four peaks: odd ones are summits, even ones valleys. As y grows
            // downwards, a summit at 0.35 to 0.55 of the height always stands above a valley at
            // 0.6 to 0.7. The bottom corners at both ends of the list close the shape along the
            // ground.
            for (int i = 0; i <= peaks * 2; ++i)
                ridge.emplace_back(w * i / (peaks * 2.0),
                                   h * (i % 2 ? dice.between(0.35, 0.55) : dice.between(0.6, 0.7)));
            ridge.emplace_back(w, h);
            c.polygon(ridge);
            c.source(shade(look.element, -0.45), 0.8);
            c.fill();
            break;
        }
        case 6:  // rays
            for (int i = 0; i < 12; ++i) {
                // Rays are PI / 6, about 0.52, apart and 0.18 wide. Even when two neighbours
                // wobble towards each other by 0.08 each, about 0.18 stays open between them, so
                // they never merge.
                const double a = i * PI / 6 + dice.between(-0.08, 0.08);
                moveTo(c, w / 2, h * 0.38);
                lineTo(c, w / 2 + std::cos(a - 0.09) * s * 1.2, h * 0.38 + std::sin(a - 0.09) * s * 1.2);
                lineTo(c, w / 2 + std::cos(a + 0.09) * s * 1.2, h * 0.38 + std::sin(a + 0.09) * s * 1.2);
                cairo_close_path(c.cr());
            }
            // All twelve rays are filled as one path, so the area where they meet is no whiter
            // than the rest.
            c.source(WHITE, 0.16);
            c.fill();
            break;
        default:  // dark mist
            for (int i = 0; i < 9; ++i) {
                const double cx = w * dice.between(0, 1), cy = h * dice.between(0.4, 1),
                             r = s * dice.between(0.12, 0.25);
                // The gradient reaches full transparency at the circle's own radius, so a puff has
                // no visible edge.
                c.circle(cx, cy, r);
                c.radial(cx, cy, r, {{0, withAlpha(shade(look.element, 0.2), 0.35)}, {1, withAlpha(look.element, 0)}});
                c.fill();
            }
            break;
    }
}

}  // namespace

// The figure of a card, from its element (1 water .. 7 dark), role and
// rarity (1 .. 5); the seed picks the faces, colours and weapons' details.
void portrait(Canvas& c, const Request& r, Settings& s) {
    const int element = s.whole("element", 1, 1, 7);
    const int rarity = s.whole("rarity", 1, 1, 5);
    const std::string role = s.choice("role", "warrior",
                                      {"warrior", "guard", "archer", "ranger", "mage", "priest", "rogue", "rider",
                                       "lord", "giant", "angel", "shade"});
    const std::string seed = s.text("seed", r.name);
    // From here the order of the rolls is part of the result. The backdrop uses a different number
    // of them for each element, so the same seed gives another stance and weapon side when the
    // element changes.
    Dice dice(seedOf(seed));
    const double w = r.width, h = r.height;
    // A picture of 300 by 400 gives min(300, 368) = 300, and a square one of 200 gives 184, so the
    // height limits the figure only when the picture is not clearly taller than wide.
    const double u = std::min(w, h * 0.92);  // the figure's scale

    static const Colour skins[] = {
        {241, 206, 170, 255}, {226, 180, 140, 255}, {196, 144, 104, 255}, {150, 104, 74, 255}, {250, 222, 196, 255}};
    static const Colour hairs[] = {{40, 30, 24, 255},    {110, 70, 36, 255}, {200, 160, 80, 255},
                                   {230, 230, 220, 255}, {160, 50, 30, 255}, {40, 40, 60, 255}};
    Look look;
    look.element = elementOf(element);
    look.glow = shade(look.element, 0.35);
    // The bounds 5 and 6 must match the lengths of `skins` and `hairs`; a colour added to a table
    // is not picked until its bound grows too.
    look.skin = skins[dice.below(5)];
    look.hair = hairs[dice.below(6)];
    look.armour = mix(shade(look.element, -0.15), Colour{120, 124, 136, 255}, dice.between(0.2, 0.55));
    look.trim = rarity >= 4 ? Colour{236, 196, 80, 255}
                            : (rarity == 3 ? Colour{190, 200, 214, 255} : Colour{160, 120, 80, 255});
    // These roles replace the rolled skin instead of skipping the roll, so hair and armour stay
    // the same for one seed whatever the role.
    if (role == "giant") look.skin = mix(look.element, {140, 130, 120, 255}, 0.6);
    if (role == "shade") look.skin = {70, 60, 90, 255};
    if (role == "angel") look.skin = skins[4];

    backdrop(c, element, look, dice);

    const double cx = w / 2 + dice.between(-0.03, 0.03) * w;
    // The head's radius is the unit for most of what follows. At 300 by 400 an ordinary figure has
    // a radius of 45, a head centre at y 144, shoulders at about 209 and a body 204 wide.
    const double headR = u * (role == "giant" ? 0.18 : 0.15);
    const double headY = h * 0.36;
    const double shoulderY = headY + headR * 1.45;
    const double bodyW = u * (role == "giant" ? 0.95 : role == "guard" ? 0.8 : 0.68);
    const Colour edge = shade(look.armour, -0.7);
    const double line = std::max(1.2, u * 0.012);
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);

    // Behind the figure: wings, a cape or a halo.
    if (role == "angel") {
        // The sign mirrors one wing's curves to the other side. The wings start close to the
        // body's middle, where the chest, painted later, covers their roots.
        for (const int side : {-1, 1}) {
            moveTo(c, cx + side * bodyW * 0.15, shoulderY + headR * 0.2);
            curveTo(c, cx + side * u * 0.55, shoulderY - headR * 2.6, cx + side * u * 0.62, shoulderY - headR * 0.5,
                    cx + side * u * 0.5, shoulderY + headR * 2.4);
            curveTo(c, cx + side * u * 0.38, shoulderY + headR * 1.6, cx + side * u * 0.3, shoulderY + headR * 1.8,
                    cx + side * bodyW * 0.2, shoulderY + headR * 1.6);
            cairo_close_path(c.cr());
            ink(c, {248, 246, 236, 255}, {170, 160, 130, 255}, line);
        }
    }
    // From rarity 4 every role has a cape; below that only the lord and the warrior do. At the
    // bottom it reaches 0.66 of the body's width from the centre and the chest only 0.5, so a
    // strip shows on both sides.
    if (rarity >= 4 || role == "lord" || role == "warrior") {
        const Colour cape = rarity >= 4 ? mix(look.element, {150, 20, 30, 255}, 0.5) : shade(look.element, -0.4);
        c.polygon({{cx - bodyW * 0.42, shoulderY},
                   {cx + bodyW * 0.42, shoulderY},
                   {cx + bodyW * 0.66, h},
                   {cx - bodyW * 0.66, h}});
        ink(c, cape, shade(cape, -0.6), line);
    }
    if (role == "priest" || role == "angel") {
        // The ring's lowest point is 0.83 of a head radius above the head's centre, below the top
        // of the head. The head is painted later and hides that part, so the halo seems to pass
        // behind it.
        c.ellipse(cx, headY - headR * 1.15, headR * 1.05, headR * 0.32);
        c.source({255, 236, 150, 255}, 0.95);
        c.stroke(std::max(2.0, u * 0.022));
    }

    // A weapon held behind the shoulder line: bow, staff, spear or blade.
    const double side = dice.below(2) ? 1 : -1;
    const double wx = cx + side * bodyW * 0.48;
    if (role == "archer" || role == "ranger") {
        cairo_new_sub_path(c.cr());
        cairo_arc(c.cr(), wx - side * u * 0.2, shoulderY + headR, u * 0.32, -PI * 0.42, PI * 0.42);
        // For the left side the arc just built is dropped before it is stroked, and its mirror
        // image takes its place: an angle a becomes PI - a, so 0.42 PI turns into 0.58 PI and
        // -0.42 PI into 1.42 PI.
        if (side < 0) {
            cairo_new_path(c.cr());
            cairo_arc(c.cr(), wx - side * u * 0.2, shoulderY + headR, u * 0.32, PI * 0.58, PI * 1.42);
        }
        c.source({110, 70, 36, 255});
        c.stroke(std::max(2.0, u * 0.025));
    } else if (role == "mage" || role == "priest" || role == "shade") {
        moveTo(c, wx, h);
        lineTo(c, wx, headY - headR * 0.6);
        c.source({100, 70, 44, 255});
        c.stroke(std::max(2.0, u * 0.022));
        c.circle(wx, headY - headR * 0.9, u * 0.05);
        // The light fades to nothing at 0.12 of the scale, the radius of the circle filled with
        // it, so no edge shows round it. The small bright orb goes on top afterwards.
        c.radial(wx, headY - headR * 0.9, u * 0.12, {{0, WHITE}, {0.4, look.glow}, {1, withAlpha(look.glow, 0)}});
        cairo_new_path(c.cr());
        c.circle(wx, headY - headR * 0.9, u * 0.12);
        c.fill();
        c.circle(wx, headY - headR * 0.9, u * 0.045);
        c.source(shade(look.glow, 0.4));
        c.fill();
    } else if (role == "rider" || role == "guard") {
        moveTo(c, wx, h);
        // The shaft ends at 2.2 head radii above the head's centre, inside the spearhead that
        // spans 2.1 to 2.9, so no gap opens between them.
        lineTo(c, wx, headY - headR * 2.2);
        c.source({110, 80, 50, 255});
        c.stroke(std::max(2.0, u * 0.02));
        c.polygon(
            {{wx, headY - headR * 2.9}, {wx + u * 0.03, headY - headR * 2.1}, {wx - u * 0.03, headY - headR * 2.1}});
        ink(c, {215, 220, 230, 255}, edge, line);
    } else if (role != "giant") {
        // A blade raised across the backdrop.
        const double tipX = wx + side * u * 0.12, tipY = headY - headR * 1.8;
        // Warrior, rogue, lord and angel end up here. The same line is stroked twice, first dark
        // and wide, then light and narrow; at a scale of 300 the widths are 12 and 6.6, which
        // leaves an outline of 2.7 on each side.
        moveTo(c, wx, shoulderY + headR * 1.2);
        lineTo(c, tipX, tipY);
        c.source(edge);
        c.stroke(std::max(3.0, u * 0.04));
        moveTo(c, wx, shoulderY + headR * 1.2);
        lineTo(c, tipX, tipY);
        c.source({225, 230, 240, 255});
        c.stroke(std::max(1.6, u * 0.022));
    }

    // Shoulders and chest.
    moveTo(c, cx - bodyW / 2, h + 2);
    curveTo(c, cx - bodyW / 2, shoulderY + headR * 0.4, cx - bodyW * 0.35, shoulderY, cx, shoulderY);
    curveTo(c, cx + bodyW * 0.35, shoulderY, cx + bodyW / 2, shoulderY + headR * 0.4, cx + bodyW / 2, h + 2);
    cairo_close_path(c.cr());
    c.linear(cx - bodyW / 2, 0, cx + bodyW / 2, 0,
             {{0, shade(look.armour, -0.3)}, {0.4, shade(look.armour, 0.25)}, {1, shade(look.armour, -0.4)}});
    c.fillKeep();
    c.source(edge);
    c.stroke(line);
    // Pauldrons for the armoured, a robe's collar for the casters.
    const bool robed = role == "mage" || role == "priest" || role == "shade" || role == "angel";
    if (!robed) {
        for (const int sd : {-1, 1}) {
            c.ellipse(cx + sd * bodyW * 0.36, shoulderY + headR * 0.55, bodyW * 0.18, headR * 0.55);
            ink(c, shade(look.armour, 0.15), edge, line);
            c.ellipse(cx + sd * bodyW * 0.36, shoulderY + headR * 0.55, bodyW * 0.18, headR * 0.55);
            c.source(look.trim);
            c.stroke(std::max(1.0, line * 0.9));
        }
    } else {
        c.polygon({{cx - headR * 0.9, shoulderY}, {cx, shoulderY + headR * 1.8}, {cx + headR * 0.9, shoulderY}});
        ink(c, shade(look.element, -0.2), edge, line);
    }
    // The chest's emblem: a gem of the element, grander with rarity.
    const double gem = u * (0.03 + 0.008 * rarity);
    const double gy = shoulderY + headR * 1.6;
    c.polygon({{cx, gy - gem * 1.3}, {cx + gem, gy}, {cx, gy + gem * 1.3}, {cx - gem, gy}});
    c.radial(cx - gem * 0.3, gy - gem * 0.4, gem * 1.6, {{0, WHITE}, {0.4, look.glow}, {1, shade(look.element, -0.3)}});
    c.fillKeep();
    c.source(look.trim);
    c.stroke(std::max(1.0, line));

    // Neck and head.
    c.roundedRect(cx - headR * 0.38, headY + headR * 0.6, headR * 0.76, headR * 0.9, headR * 0.2);
    ink(c, shade(look.skin, -0.15), shade(look.skin, -0.6), line * 0.8);
    c.ellipse(cx, headY, headR * 0.88, headR);
    c.radial(cx - headR * 0.3, headY - headR * 0.35, headR * 1.5,
             {{0, shade(look.skin, 0.25)}, {0.7, look.skin}, {1, shade(look.skin, -0.3)}});
    c.fillKeep();
    c.source(shade(look.skin, -0.6));
    c.stroke(line);

    // Eyes: glowing for the giant and the shade, else plain.
    const double eyeY = headY - headR * 0.05, eyeDx = headR * 0.36;
    const bool glowing = role == "giant" || role == "shade";
    for (const int sd : {-1, 1}) {
        c.ellipse(cx + sd * eyeDx, eyeY, headR * 0.13, headR * (glowing ? 0.09 : 0.15));
        c.source(glowing ? shade(look.glow, 0.5) : Colour{30, 24, 20, 255});
        c.fill();
        if (!glowing) {
            moveTo(c, cx + sd * eyeDx - headR * 0.18, eyeY - headR * 0.28);
            // Each brow rolls for itself: its right end lies either lower (0.22) or higher (0.32)
            // than its left end (0.28), so the two can differ. Glowing eyes have no brows and use
            // no rolls, which shifts the later ones.
            lineTo(c, cx + sd * eyeDx + headR * 0.16, eyeY - headR * (dice.below(2) ? 0.22 : 0.32));
            c.source(shade(look.hair, -0.3));
            c.stroke(std::max(1.0, headR * 0.09));
        }
    }
    if (role != "rogue" && role != "shade") {
        moveTo(c, cx - headR * 0.22, headY + headR * 0.48);
        // The control points lie 0.5 to 0.62 of a head radius below the centre and the corners at
        // 0.48, so the mouth always curves into a smile, however slight.
        curveTo(c, cx - headR * 0.1, headY + headR * (0.5 + dice.between(0, 0.12)), cx + headR * 0.1,
                headY + headR * (0.5 + dice.between(0, 0.12)), cx + headR * 0.22, headY + headR * 0.48);
        c.source(shade(look.skin, -0.55));
        c.stroke(std::max(1.0, headR * 0.07));
    }

    // Headgear by role.
    const double top = headY - headR;
    if (role == "warrior" || role == "rider" || role == "guard") {
        // A helmet over the brow, with a crest or a plume.
        cairo_new_sub_path(c.cr());
        // With y growing downwards, angles between PI and 2 PI trace the upper half, so this is a
        // dome closed by a straight lower edge. That edge lies about 0.21 of a head radius above
        // the head's centre, inside the trim band (0.22 to 0.06) that covers it. The dome also
        // hides the brows drawn before.
        cairo_arc(c.cr(), cx, headY - headR * 0.15, headR * 1.02, PI * 1.02, PI * 1.98);
        cairo_close_path(c.cr());
        c.linear(0, top, 0, headY, {{0, shade(look.armour, 0.45)}, {1, shade(look.armour, -0.1)}});
        c.fillKeep();
        c.source(edge);
        c.stroke(line);
        cairo_rectangle(c.cr(), cx - headR * 1.02, headY - headR * 0.22, headR * 2.04, headR * 0.16);
        c.source(look.trim);
        c.fill();
        if (role == "guard") {
            cairo_rectangle(c.cr(), cx - headR * 0.08, headY - headR * 0.2, headR * 0.16, headR * 0.7);
            c.source(shade(look.armour, 0.2));
            c.fill();
        }
        if (role == "rider") {
            moveTo(c, cx, top - headR * 0.05);
            curveTo(c, cx + headR * 0.6, top - headR * 0.9, cx + headR * 1.4, top - headR * 0.4, cx + headR * 1.6,
                    top + headR * 0.4);
            c.source(mix(look.element, {200, 40, 40, 255}, 0.5));
            c.stroke(headR * 0.35);
        } else {
            // The crest's base sits below the top of the dome, so it looks rooted in the helmet
            // while its tip stands about 0.38 of a head radius clear.
            c.polygon({{cx - headR * 0.14, top + headR * 0.05},
                       {cx, top - headR * 0.55},
                       {cx + headR * 0.14, top + headR * 0.05}});
            ink(c, look.trim, edge, line * 0.8);
        }
    } else if (role == "lord") {
        // Hair and a crown.
        cairo_new_sub_path(c.cr());
        cairo_arc(c.cr(), cx, headY - headR * 0.1, headR * 0.98, PI * 1.05, PI * 1.95);
        cairo_close_path(c.cr());
        c.source(look.hair);
        c.fill();
        // The zigzag gives three points, the middle one highest. It is painted after the hair, so
        // the crown sits on it.
        c.polygon({{cx - headR * 0.8, top + headR * 0.15},
                   {cx - headR * 0.85, top - headR * 0.5},
                   {cx - headR * 0.4, top - headR * 0.1},
                   {cx, top - headR * 0.65},
                   {cx + headR * 0.4, top - headR * 0.1},
                   {cx + headR * 0.85, top - headR * 0.5},
                   {cx + headR * 0.8, top + headR * 0.15}});
        ink(c, {240, 200, 70, 255}, {120, 80, 20, 255}, line);
        c.circle(cx, top - headR * 0.05, headR * 0.12);
        c.source(look.glow);
        c.fill();
    } else if (role == "mage") {
        // A pointed hat with a brim.
        c.polygon({{cx - headR * 0.85, top + headR * 0.3},
                   {cx + headR * 0.3 * side, top - headR * 1.9},
                   {cx + headR * 0.85, top + headR * 0.3}});
        ink(c, shade(look.element, -0.3), shade(look.element, -0.75), line);
        // The brim is centred on the line of the cone's base and painted after it, so it hides the
        // seam.
        c.ellipse(cx, top + headR * 0.3, headR * 1.35, headR * 0.25);
        ink(c, shade(look.element, -0.4), shade(look.element, -0.75), line);
    } else if (role == "archer" || role == "ranger" || role == "rogue" || role == "priest" || role == "shade") {
        // A hood around the face.
        const Colour hood = role == "shade"    ? Colour{40, 30, 55, 255}
                            : role == "priest" ? Colour{236, 232, 220, 255}
                                               : shade(mix(look.element, {70, 100, 60, 255}, 0.5), -0.2);
        cairo_new_sub_path(c.cr());
        cairo_arc(c.cr(), cx, headY, headR * 1.22, PI * 0.85, PI * 2.15);
        // The second arc runs back the other way, so the closed path is a band with the face left
        // open and a gap at the bottom. Its centre is 0.1 lower and its radius smaller, which
        // makes the hood thickest at the crown, 0.4 of a head radius, and thinner at the sides.
        cairo_arc_negative(c.cr(), cx, headY + headR * 0.1, headR * 0.92, PI * 2.1, PI * 0.9);
        cairo_close_path(c.cr());
        ink(c, hood, shade(hood, -0.6), line);
        if (role == "rogue") {
            // A mask over the lower face.
            cairo_rectangle(c.cr(), cx - headR * 0.85, headY + headR * 0.2, headR * 1.7, headR * 0.6);
            c.source(shade(hood, -0.35));
            c.fill();
        }
    } else if (role == "angel") {
        cairo_new_sub_path(c.cr());
        cairo_arc(c.cr(), cx, headY - headR * 0.1, headR * 0.98, PI * 1.0, PI * 2.0);
        cairo_close_path(c.cr());
        c.source({250, 226, 140, 255});
        c.fill();
    } else if (role == "giant") {
        // Cracks of stone over the brow.
        moveTo(c, cx - headR * 0.6, top + headR * 0.3);
        lineTo(c, cx - headR * 0.2, top + headR * 0.55);
        lineTo(c, cx + headR * 0.1, top + headR * 0.35);
        c.source(shade(look.skin, -0.5));
        c.stroke(std::max(1.0, line));
    }

    // Rarity: sparkles from three stars on, a golden rim glow at the top.
    if (rarity >= 3) {
        // Tries 3, 6 or 9 sparkles for rarity 3, 4 or 5. Those that land near the head are dropped
        // and not rolled again, so fewer may show.
        for (int i = 0; i < (rarity - 2) * 3; ++i) {
            const double x = w * dice.between(0.05, 0.95), y = h * dice.between(0.05, 0.55);
            // All three rolls come before the test for the face, so a dropped sparkle does not
            // move the ones after it.
            const double sz = u * dice.between(0.015, 0.03);
            // Never over the face.
            if (std::hypot(x - cx, y - headY) < headR * 1.6) continue;
            c.star(x, y, sz * 2, sz * 0.5, 4);
            c.source(rarity == 5 ? Colour{255, 236, 160, 255} : shade(look.glow, 0.5), 0.9);
            c.fill();
        }
    }
    // A vignette keeps the eye on the figure.
    cairo_rectangle(c.cr(), 0, 0, w, h);
    // Painted last so that it darkens figure and backdrop alike. At 300 by 400 the radius is 300:
    // nothing changes within 195 of the centre, and a bottom corner, about 266 away, is covered
    // with black at roughly 0.37.
    c.radial(w / 2, h * 0.45, std::max(w, h) * 0.75,
             {{0, withAlpha(BLACK, 0)}, {0.65, withAlpha(BLACK, 0)}, {1, withAlpha(BLACK, 0.55)}});
    c.fill();
}

}  // namespace zentrove::artpack::art::kinds_of
