// Marks of the hub's panels and buttons: a raised badge with a glyph (and a
// word under it), and a ribbon with a word written across it.
#include <algorithm>
#include <cmath>

#include "art/Kinds.h"

namespace zentrove::artpack::art {

namespace {

const Colour INK{40, 28, 36, 255};
// A word of a plate or a caption: 0.7 of the box high, light with a dark edge.
const TextFit WORD_FIT{0.7, 0.17, 1.2, 2.4, 2.0, 1.9};

}  // namespace

namespace kinds_of {

// A button's face with its glyph: round, rounded or bare (the glyph over a
// soft light); `word` writes a short caption on a band along its bottom.
void badge(Canvas& c, const Request& r, Settings& s) {
    const auto names = iconGlyphs();
    const std::string glyph = s.choice("glyph", "", names);
    if (glyph.empty()) s.fail("glyph", "is missing: the icon's glyph");
    const std::string shape = s.choice("shape", "round", {"round", "rounded", "bare"});
    const Colour ink = s.colour("ink", {255, 255, 255, 255});
    const Colour accent = s.colour("accent", shade(ink, -0.2));
    const std::string word = strokeWords(s, "word", false);
    const Colour band = s.colour("band", shade(r.colour, -0.45));
    const double w = r.width, h = r.height;
    const double side = std::min(w, h);
    const double lw = std::max(1.2, side * 0.03);
    const double cx = w / 2;
    const double wordH = word.empty() ? 0 : std::max(10.0, h * 0.26);
    const double faceH = h - wordH * 0.55;
    const double face = std::min(w, faceH) - lw * 2;
    const double fy = (faceH - face) / 2;
    if (shape == "bare") {
        c.ellipse(cx, fy + face / 2, face / 2, face / 2);
        c.radial(cx, fy + face / 2, face / 2,
                 {{0, withAlpha(r.colour, 0.8)}, {0.6, withAlpha(r.colour, 0.35)}, {1, withAlpha(r.colour, 0)}});
        c.fill();
    } else {
        const auto outline = [&](double inset) {
            if (shape == "round") c.circle(cx, fy + face / 2, face / 2 - inset);
            else c.roundedRect(cx - face / 2 + inset, fy + inset, face - 2 * inset, face - 2 * inset, face * 0.22);
        };
        // A darker rim under the face, so it stands up.
        outline(0);
        c.source(shade(r.colour, -0.55));
        c.fillKeep();
        c.source(INK);
        c.stroke(lw);
        outline(face * 0.06);
        c.linear(0, fy, 0, fy + face, {{0, shade(r.colour, 0.35)}, {0.55, r.colour}, {1, shade(r.colour, -0.2)}});
        c.fill();
        // Gloss over the top.
        c.ellipse(cx, fy + face * 0.28, face * 0.32, face * 0.16);
        c.source({255, 255, 255, 255}, 0.22);
        c.fill();
    }
    const double g = face * (shape == "bare" ? 0.86 : 0.64);
    paintIcon(c, glyph, ink, cx - g / 2, fy + (face - g) / 2, g, accent);
    if (!word.empty()) {
        const double by = h - wordH - 1, bw = std::min(w - 2, std::max(face * 0.9, word.size() * wordH * 0.75));
        c.roundedRect(cx - bw / 2, by, bw, wordH, wordH * 0.3);
        c.source(band);
        c.fillKeep();
        c.source(INK);
        c.stroke(std::max(1.0, lw * 0.7));
        fitText(c, word, WORD_FIT, cx - bw / 2 + 2, by, bw - 4, wordH, {255, 255, 255, 255}, INK);
    }
}

// A ribbon with folded ends and a word across it: a building's plate, a tag.
void ribbon(Canvas& c, const Request& r, Settings& s) {
    const std::string word = strokeWords(s, "word", false);
    const Colour ink = s.colour("ink", {255, 255, 255, 255});
    const bool tails = s.flag("tails", true);
    const double w = r.width, h = r.height;
    const double lw = std::max(1.0, h * 0.06);
    if (!tails) {
        // A plain tag: the band over the whole picture.
        c.roundedRect(lw / 2, lw / 2, w - lw, h - lw, h * 0.3);
        c.linear(0, 0, 0, h, {{0, shade(r.colour, 0.3)}, {0.5, r.colour}, {1, shade(r.colour, -0.2)}});
        c.fillKeep();
        c.source(INK);
        c.stroke(lw);
        if (!word.empty()) fitText(c, word, WORD_FIT, lw + 1, lw, w - 2 * lw - 2, h - 2 * lw, ink, INK);
        return;
    }
    const double tail = std::min(w * 0.14, h * 0.6);
    // The folded ends behind the band.
    for (const int side : {-1, 1}) {
        const double x0 = side < 0 ? lw : w - lw;
        const double x1 = side < 0 ? tail + lw : w - tail - lw;
        c.polygon({{x0, h * 0.3}, {x1, h * 0.3}, {x1, h - lw}, {x0, h - lw}, {x0 + side * -tail * 0.4, h * 0.65}});
        c.source(shade(r.colour, -0.4));
        c.fillKeep();
        c.source(INK);
        c.stroke(lw);
    }
    c.roundedRect(tail * 0.6, lw, w - tail * 1.2, h * 0.8 - lw, h * 0.12);
    c.linear(0, 0, 0, h * 0.8, {{0, shade(r.colour, 0.3)}, {0.5, r.colour}, {1, shade(r.colour, -0.2)}});
    c.fillKeep();
    c.source(INK);
    c.stroke(lw);
    if (!word.empty()) fitText(c, word, WORD_FIT, tail * 0.6 + lw, lw, w - tail * 1.2 - 2 * lw, h * 0.8 - lw, ink, INK);
}

}  // namespace kinds_of

}  // namespace zentrove::artpack::art
