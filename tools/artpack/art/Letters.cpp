// Letters and digits drawn as strokes: a picture of a number (a round, a
// count, a damage figure) or a word mark. Paths only, so every machine draws
// the same pixels.
#include <algorithm>
#include <cmath>
#include <map>

#include "art/Kinds.h"

namespace zentrove::artpack::art {

namespace {

// Strokes on a 4 x 6 grid (x right, y down); each stroke a polyline.
using Stroke = std::vector<std::pair<double, double>>;
using Glyph = std::vector<Stroke>;

const std::map<char, Glyph>& strokeFont() {
    static const std::map<char, Glyph> font = {
        {'0', {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
        {'1', {{{1, 1}, {2.2, 0}, {2.2, 6}}, {{1, 6}, {3.4, 6}}}},
        {'2', {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {0, 6}, {4, 6}}}},
        {'3',
         {{{0, 0.6}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1.5, 3}},
          {{3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5.4}}}},
        {'4', {{{3, 6}, {3, 0}, {0, 4}, {4, 4}}}},
        {'5', {{{4, 0}, {0.4, 0}, {0, 3}, {3, 2.6}, {4, 3.6}, {4, 5}, {3, 6}, {1, 6}, {0, 5.4}}}},
        {'6',
         {{{3.6, 0.4},
           {3, 0},
           {1, 0},
           {0, 1},
           {0, 5},
           {1, 6},
           {3, 6},
           {4, 5},
           {4, 3.6},
           {3, 2.8},
           {1, 2.8},
           {0, 3.6}}}},
        {'7', {{{0, 0}, {4, 0}, {1.5, 6}}}},
        {'8',
         {{{1, 3},
           {0, 2},
           {0, 1},
           {1, 0},
           {3, 0},
           {4, 1},
           {4, 2},
           {3, 3},
           {1, 3},
           {0, 4},
           {0, 5},
           {1, 6},
           {3, 6},
           {4, 5},
           {4, 4},
           {3, 3}}}},
        {'9',
         {{{0.4, 5.6},
           {1, 6},
           {3, 6},
           {4, 5},
           {4, 1},
           {3, 0},
           {1, 0},
           {0, 1},
           {0, 2.4},
           {1, 3.2},
           {3, 3.2},
           {4, 2.4}}}},
        {'A', {{{0, 6}, {2, 0}, {4, 6}}, {{0.8, 3.8}, {3.2, 3.8}}}},
        {'B', {{{0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}, {{3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}, {0, 0}}}},
        {'C', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}}}},
        {'D', {{{0, 0}, {2.5, 0}, {4, 1.5}, {4, 4.5}, {2.5, 6}, {0, 6}, {0, 0}}}},
        {'E', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
        {'F', {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}}},
        {'G', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3.4}, {2.4, 3.4}}}},
        {'H', {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}}},
        {'I', {{{1, 0}, {3, 0}}, {{2, 0}, {2, 6}}, {{1, 6}, {3, 6}}}},
        {'J', {{{4, 0}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
        {'K', {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.6}}, {{1.4, 2.6}, {4, 6}}}},
        {'L', {{{0, 0}, {0, 6}, {4, 6}}}},
        {'M', {{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}}},
        {'N', {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
        {'O', {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
        {'P', {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2.4}, {3, 3.4}, {0, 3.4}}}},
        {'Q', {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}, {{2.6, 4.4}, {4.2, 6.2}}}},
        {'R', {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2.2}, {3, 3.2}, {0, 3.2}}, {{2, 3.2}, {4, 6}}}},
        {'S', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}}},
        {'T', {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}},
        {'U', {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}}},
        {'V', {{{0, 0}, {2, 6}, {4, 0}}}},
        {'W', {{{0, 0}, {1, 6}, {2, 2.5}, {3, 6}, {4, 0}}}},
        {'X', {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}}},
        {'Y', {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}}},
        {'Z', {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}}},
        {'+', {{{0.5, 3}, {3.5, 3}}, {{2, 1.5}, {2, 4.5}}}},
        {'-', {{{0.5, 3}, {3.5, 3}}}},
        {'x', {{{0.8, 1.8}, {3.2, 4.2}}, {{3.2, 1.8}, {0.8, 4.2}}}},
        {'/', {{{3.5, 0}, {0.5, 6}}}},
        {':', {{{2, 1.8}, {2, 2.0}}, {{2, 4.6}, {2, 4.8}}}},
        {'.', {{{2, 5.8}, {2, 6}}}},
        {',', {{{2.2, 5.4}, {2.2, 6}, {1.4, 7}}}},
        {'(', {{{3, -0.2}, {1.9, 1}, {1.5, 3}, {1.9, 5}, {3, 6.2}}}},
        {')', {{{1, -0.2}, {2.1, 1}, {2.5, 3}, {2.1, 5}, {1, 6.2}}}},
        {'=', {{{0.5, 2.2}, {3.5, 2.2}}, {{0.5, 3.8}, {3.5, 3.8}}}},
        {'%',
         {{{3.8, 0.2}, {0.2, 5.8}},
          {{0.6, 0.6}, {1.2, 0.6}, {1.2, 1.4}, {0.6, 1.4}, {0.6, 0.6}},
          {{2.8, 4.6}, {3.4, 4.6}, {3.4, 5.4}, {2.8, 5.4}, {2.8, 4.6}}}},
        {'!', {{{2, 0}, {2, 4.2}}, {{2, 5.8}, {2, 6}}}},
        {'?', {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {2, 3.4}, {2, 4.2}}, {{2, 5.8}, {2, 6}}}},
        {' ', {}},
    };
    return font;
}

}  // namespace

// The match is exact: of the small letters only x has a glyph, and "|" has none, which leaves it
// free to split paragraphs in page().
bool strokeFontHas(char c) { return strokeFont().count(c) != 0; }

// Adds to the current path without clearing it, so several texts can share one stroke, as the
// lines of page() do. The points are the middle of the pen's line, so ink reaches half the pen's
// width beyond them.
void strokeText(Canvas& c, const std::string& text, double x, double y, double height, double weight) {
    const auto& font = strokeFont();
    const double unit = height / 6.0;
    // The gap is 1.2 weights or 1.2 units, whichever is larger, so heavy strokes do not close up
    // neighbouring letters. At height 60 and weight 10 a unit is 10 and the gap 12, an advance of
    // 52. strokeTextWidth repeats this sum, and the two must change together or centring and
    // wrapping go wrong.
    const double advance = unit * 4 + std::max(weight * 1.2, unit * 1.2);
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
    double at = x;
    for (const char ch : text) {
        auto it = font.find(ch);
        // Skipped without an advance, while strokeTextWidth counts every char; text checked
        // against the font beforehand keeps drawing and measuring in step.
        if (it == font.end()) continue;
        for (const auto& stroke : it->second) {
            if (stroke.empty()) continue;
            cairo_move_to(c.cr(), at + stroke[0].first * unit, y + stroke[0].second * unit);
            for (std::size_t i = 1; i < stroke.size(); ++i)
                cairo_line_to(c.cr(), at + stroke[i].first * unit, y + stroke[i].second * unit);
        }
        at += advance;
    }
}

double strokeTextWidth(const std::string& text, double height, double weight) {
    const double unit = height / 6.0;
    const double advance = unit * 4 + std::max(weight * 1.2, unit * 1.2);
    // The gap after the last letter is taken off: "12" at height 60 and weight 10 gives 2 x 52 -
    // 12 = 92. Empty text has its own case because the formula would give a negative width. The
    // pen's overhang is not counted, so callers add room for it.
    return text.empty() ? 0 : advance * static_cast<double>(text.size()) - (advance - unit * 4);
}

std::string strokeWords(Settings& s, const char* key, bool required) {
    const std::string text = s.text(key, "");
    if (required && text.empty()) s.fail(key, "is the text to write (digits, capitals, + - x = / : . , ( ) % ! ?)");
    for (const char ch : text)
        if (!strokeFontHas(ch)) s.fail(key, std::string("holds \"") + ch + "\", which the stroke font lacks");
    return text;
}

void fitText(Canvas& c, const std::string& text, const TextFit& fit, double x, double y, double w, double h,
             Colour fill, Colour edge) {
    if (text.empty()) return;
    // The height of the box sets the size first; the width can then only shrink it, so short text
    // does not grow to fill a wide box.
    double height = h * fit.heightShare;
    double weight = std::max(fit.minWeight, height * fit.weightShare);
    const double wide = strokeTextWidth(text, height, weight) + weight * fit.room;
    if (wide > w) {
        // Width grows in proportion to height and weight together, so one factor fits both while
        // the weight stays above its floor of 1. With the default fit, "12" in a box 29.6 wide and
        // 30 high starts at height 30, weight 6 and needs 47.2 + 12 = 59.2; k is 0.5, leaving
        // height 15, weight 3 and 3 pixels free on either side.
        const double k = w / wide;
        height *= k;
        weight = std::max(1.0, weight * k);
    }
    const double tw = strokeTextWidth(text, height, weight);
    const double tx = x + (w - tw) / 2, ty = y + (h - height) / 2;
    strokeText(c, text, tx, ty, height, weight);
    c.source(edge);
    c.stroke(std::max(weight + fit.edgeAdd, weight * fit.edgeScale));
    // The path is laid again because the edge's stroke used it up. The face must come second: the
    // edge is a wider line along the same path and would cover it.
    strokeText(c, text, tx, ty, height, weight);
    c.source(fill);
    c.stroke(weight);
}

namespace kinds_of {

// Text set in the stroke font, as big as fits: filled with the colour, edged
// with `outline`, a drop shadow below when `shadow` is on.
void letters(Canvas& c, const Request& r, Settings& s) {
    const std::string text = strokeWords(s, "text", true);
    const Colour outline = s.colour("outline", shade(r.colour, -0.6));
    const bool shadow = s.flag("shadow", true);
    const double w = r.width, h = r.height;
    // The stroke weight scales with the height; the margins keep the outline inside.
    double height = h * 0.72;
    double weight = std::max(1.5, height * 0.16);
    // The outline pen is 2 weights wide and so adds one weight on either side; 2.6 covers that and
    // leaves a little for the shadow, which is shifted to the right.
    const double widthAt = strokeTextWidth(text, height, weight) + weight * 2.6;
    if (widthAt > w * 0.94) {
        const double k = w * 0.94 / widthAt;
        height *= k;
        weight = std::max(1.2, weight * k);
    }
    const double tw = strokeTextWidth(text, height, weight);
    const double x = (w - tw) / 2, y = (h - height) / 2;
    // See-through letters (a watermark) are drawn whole and then laid down
    // at their colour's alpha, so the shadow, edge and face do not pile up
    // into an opaque mark where they overlap.
    const double alpha = r.colour.a / 255.0;
    // The face is made opaque here because the request's alpha is applied once, to the finished
    // group.
    const Colour face = withAlpha(r.colour, 1.0);
    // The group must be popped under this same condition at the end, or the drawing would stay in
    // the group and not reach the canvas.
    if (alpha < 1) cairo_push_group(c.cr());
    if (shadow) {
        strokeText(c, text, x + weight * 0.25, y + weight * 0.45, height, weight);
        c.source({0, 0, 0, 255}, 0.45);
        c.stroke(weight * 2.2);
    }
    strokeText(c, text, x, y, height, weight);
    // Inside the group the edge is opaque whatever alpha `outline` has; for an opaque request
    // colour the outline keeps its own alpha.
    c.source(withAlpha(outline, alpha < 1 ? 1.0 : outline.a / 255.0));
    c.stroke(weight * 2.0);
    strokeText(c, text, x, y, height, weight);
    // The gradient runs over the letters' height, not the canvas's, so its middle stop falls
    // halfway down the text at any size.
    c.linear(0, y, 0, y + height, {{0, shade(face, 0.4)}, {0.5, face}, {1, shade(face, -0.2)}});
    c.stroke(weight);
    if (alpha < 1) {
        cairo_pop_group_to_source(c.cr());
        cairo_paint_with_alpha(c.cr(), alpha);
    }
}

// A sheet of text: a heading over paragraphs (split by "|") wrapped at word
// ends, in the stroke font, `size` pixels tall, in `ink` on the colour.
void page(Canvas& c, const Request& r, Settings& s) {
    const std::string title = strokeWords(s, "title", true);
    const std::string text = s.text("text", "");
    if (text.empty()) s.fail("text", "is the page's text: paragraphs split by |, in the stroke font");
    // strokeWords would refuse the "|" that splits paragraphs, so the same check is made here with
    // that one exception.
    for (const char ch : text)
        if (ch != '|' && !strokeFontHas(ch))
            s.fail("text", std::string("holds \"") + ch + "\", which the stroke font lacks");
    const double size = s.number("size", 14, 6, 64);
    const Colour face = r.colour;
    const Colour ink = s.colour("ink", shade(face, -0.8));
    const Colour rim = s.colour("rim", shade(face, -0.45));
    const double w = r.width, h = r.height;

    c.roundedRect(1, 1, w - 2, h - 2, std::min(12.0, h * 0.05));
    c.linear(0, 0, 0, h, {{0, shade(face, 0.12)}, {1, shade(face, -0.12)}});
    c.fillKeep();
    c.source(rim);
    c.stroke(2.5);

    const double margin = std::max(3.0, std::min(w, h) * 0.05);
    // The heading takes 2.4 text sizes, but at most 18% of the page. On a 400 x 300 page at size
    // 14 the margin is 15, the heading 33.6 high, the rule at 42.1 and the first line's top at
    // 51.9.
    const double headH = std::min(h * 0.18, size * 2.4);
    fitText(c, title, TextFit{0.72, 0.16, 1.4, 2.0, 0.0, 2.1}, margin, margin * 0.5, w - 2 * margin, headH,
            shade(rim, -0.3), shade(face, 0.35));
    const double ruleY = margin * 0.5 + headH + 1;
    cairo_move_to(c.cr(), margin, ruleY);
    cairo_line_to(c.cr(), w - margin, ruleY);
    c.source(rim, 0.8);
    c.stroke(1.5);

    // Wrapped lines; a paragraph ends its line and leaves half a line free.
    const double weight = std::max(1.2, size * 0.14);
    const double room = w - 2 * margin;
    // Each line is kept with its top and drawn only after the whole text is known to fit.
    std::vector<std::pair<std::string, double>> lines;
    double y = ruleY + size * 0.7;
    std::size_t from = 0;
    // The test is <= so that a closing "|" still yields a last, empty paragraph; substr at the
    // very end is valid and returns nothing. Without a further "|", bar becomes text.size() and
    // from passes it, which ends the loop. An empty paragraph adds only the half-size gap.
    while (from <= text.size()) {
        const std::size_t bar = std::min(text.find('|', from), text.size());
        const std::string para = text.substr(from, bar - from);
        from = bar + 1;
        std::string line;
        std::size_t at = 0;
        // Works on the outer `line` and `y` by reference, so the position carries on from one
        // paragraph to the next.
        auto emit = [&] {
            lines.emplace_back(line, y);
            y += size * 1.6;
            line.clear();
        };
        while (at < para.size()) {
            const std::size_t end = std::min(para.find(' ', at), para.size());
            const std::string word = para.substr(at, end - at);
            at = end + 1;
            // Spaces in a row give empty words; dropping them means a run counts as one space and
            // leading spaces vanish.
            if (word.empty()) continue;
            // Wrapping breaks only at spaces, so a word wider than the room could not be placed on
            // any line.
            if (strokeTextWidth(word, size, weight) > room)
                s.fail("text", "holds the word " + word + ", wider than the page at size " + std::to_string(size));
            const std::string joined = line.empty() ? word : line + " " + word;
            // On a 400-wide page at size 14 the room is 370 and the advance about 12.13: 30
            // characters measure 361.2 and stay, 31 measure 373.3 and push the last word to the
            // next line.
            if (strokeTextWidth(joined, size, weight) > room) {
                emit();
                line = word;
            } else {
                line = joined;
            }
        }
        if (!line.empty()) emit();
        y += size * 0.5;
    }
    // Text made only of "|" and spaces gives no lines, so the empty test must come before back().
    // On the 400 x 300 page at size 14, lines are 22.4 apart and must end by 292.5, which allows
    // 11 in a single paragraph.
    if (!lines.empty() && lines.back().second + size > h - margin * 0.5)
        s.fail("text", "does not fit the page at size " + std::to_string(static_cast<int>(size)) +
                           ": a smaller size, a larger page or fewer words");
    // All lines go into one path and are stroked once, so crossing strokes do not darken when the
    // ink is see-through.
    for (const auto& [line, top] : lines) strokeText(c, line, margin, top, size, weight);
    c.source(ink);
    c.stroke(weight);
}

}  // namespace kinds_of

}  // namespace zentrove::artpack::art
