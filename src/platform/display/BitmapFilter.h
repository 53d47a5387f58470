#pragma once
#include <cstdint>
#include <variant>

#include "platform/display/ColorMatrixFilter.h"

struct SDL_Surface;

namespace zentrove::platform::display {

// A box blur: each pass averages blurX by blurY pixels around every pixel, and
// quality passes (1 to 15) bring it nearer a Gaussian. Amounts are in pixels
// of the drawing target; below 1 an axis stays sharp.
struct BlurFilter {
    double blurX = 4, blurY = 4;
    int quality = 1;
    bool operator==(const BlurFilter&) const = default;
};

// A halo of one colour from the blurred outline of what the object draws:
// outside it (or inside, with inner), under the drawing (or alone, with
// knockout); strength scales the halo's coverage before it is clamped.
struct GlowFilter {
    uint32_t color = 0xFF0000;
    double alpha = 1;
    double blurX = 6, blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool operator==(const GlowFilter&) const = default;
};

using BitmapFilter = std::variant<ColorMatrixFilter, BlurFilter, GlowFilter>;

// How far the filter's result may reach beyond the drawing, in pixels per side.
struct FilterReach {
    int x = 0, y = 0;
};
FilterReach filterReach(const BitmapFilter& f);
// Rewrites the ARGB (straight alpha) pixels in place; the surface must already
// hold the reach around the drawing.
void applyFilter(const BitmapFilter& f, SDL_Surface* surface);

}  // namespace zentrove::platform::display
