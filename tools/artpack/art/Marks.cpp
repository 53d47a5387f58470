// Marks a screen shows beside a player or a result: ribbons of victory and
// defeat, small lettered tags (VIP, score, first move), rubber stamps and the
// male and female signs (rank badges are the battle's rankBadge). Letters are the stroke font's paths.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/Kinds.h"

namespace zentrove::artpack::art::kinds_of {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Colour kWhite{255, 255, 255, 255};
// A tag's or a stamp's letters: the whole box high, edged at twice their weight.
const TextFit TAG_FIT{};

}  // namespace

// A ribbon banner with folded ends: the heading of a victory or a defeat.
// The middle stays plain for the screen's own word.
void banner(Canvas& c, const Request& r, Settings& s) {
    const double w = r.width, h = r.height;
    const std::string mood = s.choice("mood", "win", {"win", "fail"});
    const Colour face = r.colour;
    const double tail = w * 0.12, fold = h * 0.18;
    // Tails behind the ribbon.
    for (const double side : {0.0, 1.0}) {
        const double x0 = side == 0 ? 0 : w - tail * 1.4;
        const double x1 = x0 + tail * 1.4;
        const double notch = side == 0 ? x0 + tail * 0.45 : x1 - tail * 0.45;
        if (side == 0) c.polygon({{x0, h * 0.28}, {x1, h * 0.28}, {x1, h * 0.98}, {x0, h * 0.98}, {notch, h * 0.63}});
        else c.polygon({{x0, h * 0.28}, {x1, h * 0.28}, {notch, h * 0.63}, {x1, h * 0.98}, {x0, h * 0.98}});
        c.source(shade(face, -0.35));
        c.fillKeep();
        c.source(shade(face, -0.65));
        c.stroke(1.5);
    }
    // The folds that tuck the tails under the face.
    for (const double side : {0.0, 1.0}) {
        const double x = side == 0 ? tail : w - tail;
        const double d = side == 0 ? tail * 0.4 : -tail * 0.4;
        c.polygon({{x, h * 0.8}, {x + d, h * 0.8 + fold * 0.01}, {x + d, h * 0.98}});
        c.source(shade(face, -0.6));
        c.fill();
    }
    // The face, curved a little like cloth.
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, tail, h * 0.06);
    cairo_curve_to(cr, w * 0.35, h * 0.0, w * 0.65, h * 0.0, w - tail, h * 0.06);
    cairo_line_to(cr, w - tail, h * 0.8);
    cairo_curve_to(cr, w * 0.65, h * 0.74, w * 0.35, h * 0.74, tail, h * 0.8);
    cairo_close_path(cr);
    c.linear(0, 0, 0, h * 0.8, {{0, shade(face, 0.35)}, {0.45, face}, {1, shade(face, -0.3)}});
    c.fillKeep();
    c.source(shade(face, -0.6));
    c.stroke(2);
    // A stitched line inside the edge.
    cairo_new_path(cr);
    cairo_move_to(cr, tail + 8, h * 0.12);
    cairo_curve_to(cr, w * 0.35, h * 0.07, w * 0.65, h * 0.07, w - tail - 8, h * 0.12);
    cairo_move_to(cr, tail + 8, h * 0.72);
    cairo_curve_to(cr, w * 0.35, h * 0.67, w * 0.65, h * 0.67, w - tail - 8, h * 0.72);
    const double dash[] = {6, 4};
    cairo_set_dash(cr, dash, 2, 0);
    c.source(mood == "win" ? shade(face, 0.6) : shade(face, 0.3), 0.8);
    c.stroke(1.5);
    cairo_set_dash(cr, nullptr, 0, 0);
    if (mood == "win") {
        // Stars on both sides of the word.
        for (const double x : {tail + w * 0.07, w - tail - w * 0.07}) {
            c.star(x, h * 0.4, h * 0.16, h * 0.07, 5);
            c.source(shade(face, 0.7));
            c.fillKeep();
            c.source(shade(face, -0.55));
            c.stroke(1);
        }
    } else {
        // Cracks across a defeat.
        Dice dice(seedOf(r.name));
        for (const double x0 : {tail + w * 0.06, w - tail - w * 0.1}) {
            double x = x0, y = h * 0.1;
            cairo_move_to(cr, x, y);
            while (y < h * 0.72) {
                x += dice.between(-6, 6);
                y += dice.between(6, 12);
                cairo_line_to(cr, x, std::min(y, h * 0.72));
            }
            c.source(shade(face, -0.65), 0.9);
            c.stroke(1.5);
        }
    }
}

// A small plate with a word or a figure in stroke letters: a VIP level, a
// score or level mark, an escape or first-move note.
void tag(Canvas& c, const Request& r, Settings& s) {
    const double w = r.width, h = r.height;
    const std::string text = strokeWords(s, "text", true);
    const std::string shape = s.choice("shape", "plate", {"plate", "pill", "ribbon"});
    const Colour ink = s.colour("ink", kWhite);
    const Colour face = r.colour;
    const double radius = shape == "pill" ? h / 2 : std::min(h * 0.25, 8.0);
    double left = 1, right = w - 1;
    if (shape == "ribbon") {
        const double notch = h * 0.35;
        c.polygon({{0.5, 0.5}, {w - 0.5, 0.5}, {w - notch, h / 2}, {w - 0.5, h - 0.5}, {0.5, h - 0.5}, {notch, h / 2}});
        left = notch;
        right = w - notch;
    } else {
        c.roundedRect(0.75, 0.75, w - 1.5, h - 1.5, radius);
        if (shape == "pill") {
            left = h * 0.3;
            right = w - h * 0.3;
        }
    }
    c.linear(0, 0, 0, h, {{0, shade(face, 0.35)}, {0.5, face}, {1, shade(face, -0.3)}});
    c.fillKeep();
    c.source(shade(face, -0.6));
    c.stroke(1.5);
    if (h >= 14) {
        c.roundedRect(left + 1.5, 2.5, right - left - 3, h * 0.35, std::max(0.0, radius - 2));
        c.source(kWhite, 0.18);
        c.fill();
    }
    const double pad = std::max(2.0, h * 0.16);
    fitText(c, text, TAG_FIT, left + pad * 0.5, pad, right - left - pad, h - 2 * pad, ink, shade(face, -0.7));
}

// A rubber stamp, tilted: a double border and its word, in the colour.
void stamp(Canvas& c, const Request& r, Settings& s) {
    const double w = r.width, h = r.height;
    const std::string text = strokeWords(s, "text", true);
    const double tilt = s.number("tilt", -8, -30, 30) * kPi / 180;
    const Colour ink = r.colour;
    c.save();
    cairo_translate(c.cr(), w / 2, h / 2);
    cairo_rotate(c.cr(), tilt);
    // Leave room for the corners the rotation swings out.
    const double k = 1 / (std::abs(std::cos(tilt)) + std::abs(std::sin(tilt)) * h / w);
    const double bw = w * k * 0.94, bh = std::min(h * 0.86, h - std::abs(std::sin(tilt)) * bw);
    c.roundedRect(-bw / 2, -bh / 2, bw, bh, bh * 0.18);
    c.source(ink, 0.15);
    c.fillKeep();
    c.source(ink, 0.95);
    c.stroke(std::max(2.0, bh * 0.07));
    c.roundedRect(-bw / 2 + bh * 0.12, -bh / 2 + bh * 0.12, bw - bh * 0.24, bh * 0.76, bh * 0.1);
    c.source(ink, 0.9);
    c.stroke(std::max(1.0, bh * 0.025));
    fitText(c, text, TAG_FIT, -bw / 2 + bh * 0.2, -bh * 0.24, bw - bh * 0.4, bh * 0.48, ink, shade(ink, 0.55));
    c.restore();
}

// The sign of a sex on a round token: "male" a circle with an arrow, "female"
// a circle with a cross.
void gender(Canvas& c, const Request& r, Settings& s) {
    const double w = r.width, h = r.height;
    const std::string sex = s.choice("sex", "male", {"male", "female"});
    const double R = std::min(w, h) / 2 - 1;
    c.circle(w / 2, h / 2, R);
    c.radial(w * 0.4, h * 0.35, R * 1.3, {{0, shade(r.colour, 0.4)}, {0.7, r.colour}, {1, shade(r.colour, -0.35)}});
    c.fillKeep();
    c.source(shade(r.colour, -0.55));
    c.stroke(1.2);
    const double lw = std::max(1.5, R * 0.17);
    const double rr = R * 0.34;
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
    if (sex == "male") {
        const double cx = w / 2 - R * 0.12, cy = h / 2 + R * 0.12;
        c.circle(cx, cy, rr);
        const double d = rr * 0.7071;
        cairo_move_to(c.cr(), cx + d, cy - d);
        cairo_line_to(c.cr(), cx + R * 0.55, cy - R * 0.55);
        cairo_move_to(c.cr(), cx + R * 0.55 - R * 0.28, cy - R * 0.55);
        cairo_line_to(c.cr(), cx + R * 0.55, cy - R * 0.55);
        cairo_line_to(c.cr(), cx + R * 0.55, cy - R * 0.55 + R * 0.28);
    } else {
        const double cx = w / 2, cy = h / 2 - R * 0.18;
        c.circle(cx, cy, rr);
        cairo_move_to(c.cr(), cx, cy + rr);
        cairo_line_to(c.cr(), cx, cy + R * 0.78);
        cairo_move_to(c.cr(), cx - R * 0.22, cy + R * 0.58);
        cairo_line_to(c.cr(), cx + R * 0.22, cy + R * 0.58);
    }
    c.source(kWhite);
    c.stroke(lw);
}

}  // namespace zentrove::artpack::art::kinds_of
