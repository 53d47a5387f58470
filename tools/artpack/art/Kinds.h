#pragma once

#include "art/Art.h"
#include "art/Canvas.h"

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

}  // namespace zentrove::artpack::art::kinds_of
