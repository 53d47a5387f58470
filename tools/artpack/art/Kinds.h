#pragma once

#include "art/Art.h"
#include "art/Canvas.h"

namespace zentrove::artpack::art {
// The stroke font of Letters.cpp, for any kind that writes a figure: text
// `height` pixels tall from its top left (x, y), as a path to stroke at
// `weight` pixels.
bool strokeFontHas(char c);
void strokeText(Canvas& c, const std::string& text, double x, double y, double height, double weight);
double strokeTextWidth(const std::string& text, double height, double weight);

// A text setting the stroke font can write (empty when left out, refused
// when `required`), so a picture never silently drops a letter.
std::string strokeWords(Settings& s, const char* key, bool required);

// How text fills a box: its height as a share of the box's, the stroke weight
// as a share of that height (at least `minWeight` pixels), the room kept on
// either side in weights, and the edge's width: the larger of weight +
// `edgeAdd` and weight x `edgeScale`.
struct TextFit {
    double heightShare = 1.0;
    double weightShare = 0.2;
    double minWeight = 1.4;
    double room = 2.0;
    double edgeAdd = 0.0;
    double edgeScale = 2.1;
};
// Text in the stroke font, as large as fits the box (x, y, w, h) and centred
// in it, filled with `fill` over an `edge` so it reads on any face.
void fitText(Canvas& c, const std::string& text, const TextFit& fit, double x, double y, double w, double h,
             Colour fill, Colour edge);

// The glyphs of Icons.cpp, for any kind that shows one (a button's mark):
// `glyph` drawn in the square of `side` pixels at (x, y).
std::vector<std::string> iconGlyphs();
void paintIcon(Canvas& c, const std::string& glyph, Colour colour, double x, double y, double side, Colour accent);
}  // namespace zentrove::artpack::art

// The painters of the kinds of picture, one file per family. A painter draws
// the whole canvas from the request's size and colour and its settings.
namespace zentrove::artpack::art::kinds_of {

// Shapes.cpp
void fill(Canvas&, const Request&, Settings&);
void frame(Canvas&, const Request&, Settings&);
void panel(Canvas&, const Request&, Settings&);
void bar(Canvas&, const Request&, Settings&);
void button(Canvas&, const Request&, Settings&);
void glow(Canvas&, const Request&, Settings&);
void dot(Canvas&, const Request&, Settings&);

// Letters.cpp
void letters(Canvas&, const Request&, Settings&);
void page(Canvas&, const Request&, Settings&);

// Battle.cpp
void emblem(Canvas&, const Request&, Settings&);
void cardBorder(Canvas&, const Request&, Settings&);
void cardStar(Canvas&, const Request&, Settings&);
void halo(Canvas&, const Request&, Settings&);
void fighter(Canvas&, const Request&, Settings&);
void rankBadge(Canvas&, const Request&, Settings&);

// Cards.cpp
void portrait(Canvas&, const Request&, Settings&);

// Effects.cpp
void spin(Canvas&, const Request&, Settings&);
void burst(Canvas&, const Request&, Settings&);
void fireball(Canvas&, const Request&, Settings&);
void bomb(Canvas&, const Request&, Settings&);
void death(Canvas&, const Request&, Settings&);
void flag(Canvas&, const Request&, Settings&);

// CardBacks.cpp
void cardback(Canvas&, const Request&, Settings&);

// Grounds.cpp
void landscape(Canvas&, const Request&, Settings&);
void tiles(Canvas&, const Request&, Settings&);

// Icons.cpp
void icon(Canvas&, const Request&, Settings&);

// Scenes.cpp
void scene(Canvas&, const Request&, Settings&);
void gate(Canvas&, const Request&, Settings&);
void smoke(Canvas&, const Request&, Settings&);

// Marks.cpp
void banner(Canvas&, const Request&, Settings&);
void tag(Canvas&, const Request&, Settings&);
void stamp(Canvas&, const Request&, Settings&);
void gender(Canvas&, const Request&, Settings&);

// Dialogs.cpp
void dialog(Canvas&, const Request&, Settings&);
void band(Canvas&, const Request&, Settings&);

// Buildings.cpp
void building(Canvas&, const Request&, Settings&);

// Movie.cpp
void soldier(Canvas&, const Request&, Settings&);
void hero(Canvas&, const Request&, Settings&);
void castle(Canvas&, const Request&, Settings&);
void charger(Canvas&, const Request&, Settings&);
void eruption(Canvas&, const Request&, Settings&);
void resultBanner(Canvas&, const Request&, Settings&);

// Hub.cpp
void badge(Canvas&, const Request&, Settings&);
void ribbon(Canvas&, const Request&, Settings&);

}  // namespace zentrove::artpack::art::kinds_of
