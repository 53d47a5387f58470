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
void ribbon(Canvas&, const Request&, Settings&);
void fighter(Canvas&, const Request&, Settings&);
void rankBadge(Canvas&, const Request&, Settings&);

// Cards.cpp
void portrait(Canvas&, const Request&, Settings&);

}  // namespace zentrove::artpack::art::kinds_of
