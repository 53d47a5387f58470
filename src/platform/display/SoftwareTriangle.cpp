/*
 * Fills a textured triangle in a 32-bit picture with integer arithmetic only, taking target
 * corners in half-pixel units. Three edge values, one per side, are stepped down the clipped box;
 * each row solves them for its span of columns, and the same values weight the texture corners.
 * Texel positions then advance as whole parts and remainders, and each texel is copied, skipped or
 * blended. A false result comes before any pixel is written, so the caller can still draw the
 * triangle another way.
 */
#include "platform/display/SoftwareTriangle.h"

#include <SDL.h>

#include <algorithm>

namespace zentrove::platform::display {

namespace {

// Twice the signed area of a, b and the point, positive when they run clockwise with y downwards:
// (0,0), (4,0), (0,4) gives 16.
int64_t cross(const TrianglePoint& a, const TrianglePoint& b, int cx, int cy) {
    return int64_t(b.x - a.x) * int64_t(cy - a.y) - int64_t(b.y - a.y) * int64_t(cx - a.x);
}

// Whether the edge a-b owns the pixels that lie exactly on it.
bool topLeft(const TrianglePoint& a, const TrianglePoint& b, bool clockwise) {
    // Clockwise, a top edge runs rightwards and a left edge upwards; the other winding reverses
    // both. Of two triangles on either side of a shared edge just one owns it, so its pixels are
    // not blended twice.
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t floorDiv(int64_t n, int64_t d) {
    // C++ division rounds towards zero: -7 / 2 is -3, and the differing signs take it down to -4.
    const int64_t q = n / d;
    return (n % d != 0 && ((n < 0) != (d < 0))) ? q - 1 : q;
}

// Narrows [lo, hi] to the columns x where w + step * x + bias >= 0.
void narrowToEdge(int64_t w, int64_t step, int bias, int64_t& lo, int64_t& hi) {
    // The product step * x must reach need. With w -7, step 4 and bias 0, need is 7 and lo becomes
    // 2, the rounded-up quotient. With w 10, step -4 and bias -1, need is -9 and hi becomes 2. A
    // zero step leaves the row as it is or empties it.
    const int64_t need = -bias - w;
    if (step > 0) {
        lo = std::max(lo, -floorDiv(-need, step));
    } else if (step < 0) {
        hi = std::min(hi, floorDiv(-need, -step));
    } else if (need > 0) {
        hi = lo - 1;
    }
}

// n as whole parts of d and a remainder in [0, d).
void divide(int64_t n, int64_t d, int64_t& q, int64_t& rem) {
    // For -7 by 3 the quotient -2 and remainder -1 become -3 and 2.
    q = n / d;
    rem = n % d;
    if (rem < 0) {
        rem += d;
        --q;
    }
}

// The renderer's blend of one texel over the picture, in its integer steps.
uint32_t blend(uint32_t s, uint32_t d, bool modColor, bool modAlpha, uint32_t mr, uint32_t mg, uint32_t mb,
               uint32_t ma) {
    uint32_t sA = s >> 24, sR = (s >> 16) & 255, sG = (s >> 8) & 255, sB = s & 255;
    if (modColor) {
        sR = sR * mr / 255;
        sG = sG * mg / 255;
        sB = sB * mb / 255;
    }
    if (modAlpha) sA = sA * ma / 255;
    if (sA == 255) return 0xFF000000u | sR << 16 | sG << 8 | sB;
    if (sA == 0) return d;
    // Each product is cut to a whole number on its own, so merging the divisions would change
    // results: red 200 at alpha 128 over red 100 gives 100 + 49 = 149.
    sR = sR * sA / 255;
    sG = sG * sA / 255;
    sB = sB * sA / 255;
    uint32_t dA = d >> 24, dR = (d >> 16) & 255, dG = (d >> 8) & 255, dB = d & 255;
    dR = sR + (255 - sA) * dR / 255;
    dG = sG + (255 - sA) * dG / 255;
    dB = sB + (255 - sA) * dB / 255;
    dA = sA + (255 - sA) * dA / 255;
    return dA << 24 | dR << 16 | dG << 8 | dB;
}

}  // namespace

bool fillTexturedTriangle(const TriangleTexels& texture, TrianglePoint s0, TrianglePoint s1, TrianglePoint s2,
                          SDL_Surface& target, TrianglePoint d0, TrianglePoint d1, TrianglePoint d2, uint8_t r,
                          uint8_t g, uint8_t b, uint8_t a, const TriangleClip& clip) {
    int64_t area = cross(d0, d1, d2.x, d2.y);
    // Corners on one line cover nothing, which counts as done; area is a divisor further down.
    if (area == 0) return true;
    const bool clockwise = area > 0;
    if (area < 0) area = -area;
    // Edge steps per pixel (two half-pixel units) across and down.
    int64_t e0x = int64_t(d1.y - d2.y) * 2, e1x = int64_t(d2.y - d0.y) * 2, e2x = int64_t(d0.y - d1.y) * 2;
    int64_t e0y = int64_t(d2.x - d1.x) * 2, e1y = int64_t(d0.x - d2.x) * 2, e2y = int64_t(d1.x - d0.x) * 2;
    const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    const SDL_Rect whole{0, 0, target.w, target.h}, limit{clip.x, clip.y, clip.w, clip.h};
    // A triangle wholly clipped away is done before its texels are checked. From here on the box
    // lies inside the target, so rows need no further bounds test.
    if (!SDL_IntersectRect(&box, &whole, &box) || !SDL_IntersectRect(&box, &limit, &box)) return true;
    {
        // Texel corners on the far side are taken back one, as the renderer does.
        const int sMaxX = std::max({s0.x, s1.x, s2.x}), sMinX = std::min({s0.x, s1.x, s2.x});
        const int sMaxY = std::max({s0.y, s1.y, s2.y}), sMinY = std::min({s0.y, s1.y, s2.y});
        // Corners 0 and 16 on a 16-texel texture become 0 and 15. Without any extent nothing is
        // taken back, or corners all at 0 would become -1 and be refused.
        if (sMaxX > sMinX) {
            for (TrianglePoint* s : {&s0, &s1, &s2})
                if (s->x == sMaxX) --s->x;
        }
        if (sMaxY > sMinY) {
            for (TrianglePoint* s : {&s0, &s1, &s2})
                if (s->y == sMaxY) --s->y;
        }
        // Checking the corners is enough, since each texel drawn is a weighted mean of them.
        for (const TrianglePoint* s : {&s0, &s1, &s2})
            if (s->x < 0 || s->y < 0 || s->x >= texture.w || s->y >= texture.h) return false;
    }
    // A bias of -1 shuts out pixels whose edge value is exactly 0, those on an edge the triangle
    // does not own.
    const int b0 = topLeft(d1, d2, clockwise) ? 0 : -1, b1 = topLeft(d2, d0, clockwise) ? 0 : -1,
              b2 = topLeft(d0, d1, clockwise) ? 0 : -1;
    // Edge values at the centre of the box's first pixel.
    const int px = (box.x << 1) + 1, py = (box.y << 1) + 1;
    int64_t w0Row = cross(d1, d2, px, py), w1Row = cross(d2, d0, px, py), w2Row = cross(d0, d1, px, py);
    // Negating everything makes inside values non-negative for this winding too, matching the area
    // made positive above.
    if (!clockwise) {
        for (int64_t* v : {&e0x, &e1x, &e2x, &e0y, &e1y, &e2y, &w0Row, &w1Row, &w2Row}) *v = -*v;
    }
    // The three edge values add up to area, so the third weight is replaced by area minus the
    // others: u is s2.x + (w0 * u20 + w1 * u21) / area. That is why w2 only narrows the span.
    const int64_t u20 = s0.x - s2.x, u21 = s1.x - s2.x, v20 = s0.y - s2.y, v21 = s1.y - s2.y;
    const int64_t u2a = int64_t(s2.x) * area, v2a = int64_t(s2.y) * area;
    // Texel numerators over area, stepped across a row as whole texels and remainders.
    int64_t uStep, uStepRem, vStep, vStepRem;
    // With area 100 a step of 250 is 2 texels and remainder 50, so every second pixel moves one
    // texel more.
    divide(e0x * u20 + e1x * u21, area, uStep, uStepRem);
    divide(e0x * v20 + e1x * v21, area, vStep, vStepRem);
    const bool modColor = r != 255 || g != 255 || b != 255, modAlpha = a != 255;
    const auto* texels = static_cast<const uint8_t*>(texture.pixels);
    auto* out = static_cast<uint8_t*>(target.pixels) + box.y * target.pitch + box.x * 4;
    for (int y = 0; y < box.h; ++y, out += target.pitch) {
        int64_t w0 = w0Row, w1 = w1Row, w2 = w2Row;
        // Stepped before the empty-span test, so that skipped rows still move the edge values
        // down.
        w0Row += e0y;
        w1Row += e1y;
        w2Row += e2y;
        int64_t lo = 0, hi = box.w - 1;
        narrowToEdge(w0, e0x, b0, lo, hi);
        narrowToEdge(w1, e1x, b1, lo, hi);
        narrowToEdge(w2, e2x, b2, lo, hi);
        if (lo > hi) continue;
        w0 += lo * e0x;
        w1 += lo * e1x;
        int64_t u, uRem, v, vRem;
        divide(w0 * u20 + w1 * u21 + u2a, area, u, uRem);
        divide(w0 * v20 + w1 * v21 + v2a, area, v, vRem);
        auto* row = reinterpret_cast<uint32_t*>(out);
        for (int64_t x = lo; x <= hi; ++x) {
            const uint32_t s = reinterpret_cast<const uint32_t*>(texels + v * texture.pitch)[u];
            // Untinted opaque texels are copied and fully clear ones leave the picture alone; the
            // rest are blended.
            if (!modColor && !modAlpha && (s >> 24) == 255) {
                row[x] = s;
            } else if (modColor || modAlpha || (s >> 24) != 0) {
                row[x] = blend(s, row[x], modColor, modAlpha, r, g, b, a);
            }
            u += uStep;
            uRem += uStepRem;
            // Both remainders are below area, so their sum holds at most one carry, also when the
            // step is negative.
            if (uRem >= area) {
                uRem -= area;
                ++u;
            }
            v += vStep;
            vRem += vStepRem;
            if (vRem >= area) {
                vRem -= area;
                ++v;
            }
        }
    }
    return true;
}

}  // namespace zentrove::platform::display
