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

// Hub.cpp
void badge(Canvas&, const Request&, Settings&);
void ribbon(Canvas&, const Request&, Settings&);

}  // namespace zentrove::artpack::art::kinds_of
