/*
 * Runs each pixel of an ARGB surface through a 4 x 5 matrix, in place and on straight alpha.
 */
#include "platform/display/ColorMatrixFilter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace zentrove::platform::display {

// The identity: ones at indices 0, 6, 12 and 18, no offsets.
ColorMatrixFilter::ColorMatrixFilter() : _m{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0} {}

void ColorMatrixFilter::apply(SDL_Surface* s) const {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    auto clamp = [](double v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            uint32_t p = row[x];
            double a = (p >> 24) & 0xFF, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Fully transparent pixels are skipped, so an alpha offset cannot make empty areas
            // visible.
            if (a == 0) continue;
            // All four results use the old channel values. With factor 1 and offset 50, red 230
            // becomes 280 and is clamped to 255.
            uint32_t nr = clamp(_m[0] * r + _m[1] * g + _m[2] * b + _m[3] * a + _m[4]);
            uint32_t ng = clamp(_m[5] * r + _m[6] * g + _m[7] * b + _m[8] * a + _m[9]);
            uint32_t nb = clamp(_m[10] * r + _m[11] * g + _m[12] * b + _m[13] * a + _m[14]);
            uint32_t na = clamp(_m[15] * r + _m[16] * g + _m[17] * b + _m[18] * a + _m[19]);
            row[x] = (na << 24) | (nr << 16) | (ng << 8) | nb;
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

}  // namespace zentrove::platform::display
