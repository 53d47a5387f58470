/*
 * Applies colour matrix, blur and glow filters to a surface on the CPU. Blur and glow unpack the
 * pixels into premultiplied float planes, run repeated box passes over them and pack the result
 * back as straight alpha. filterReach tells how many pixels the passes can spread, and the caller
 * must leave that margin around the drawing before calling applyFilter, since nothing can spread
 * past the surface's edge. Both sides derive the spread from the same radius and pass count, so
 * these must change together.
 */
#include "platform/display/BitmapFilter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zentrove::platform::display {

namespace {

constexpr int kMaxQuality = 15;
constexpr double kMaxBlur = 255;

int passes(int quality) { return std::clamp(quality, 1, kMaxQuality); }

// Half the box width; zero keeps the axis sharp. Non-finite and negative amounts count as none.
int boxRadius(double blur) {
    // Written as a negation so that NaN, which fails any comparison, also gives 0. A blur of 4
    // gives radius 2, a box of 5 pixels; 255 gives 128.
    if (!(blur >= 1)) return 0;
    return static_cast<int>(std::ceil(std::min(blur, kMaxBlur) / 2));
}

// One box pass along a line of n values spaced stride apart, with zero beyond the ends.
void boxLine(float* v, int n, int stride, int r, std::vector<float>& tmp) {
    tmp.assign(static_cast<size_t>(n), 0.f);
    // The divisor stays 2r + 1 at the ends too, where part of the box hangs outside, so values
    // fade towards the edges instead of being renormalised.
    const float norm = 1.f / static_cast<float>(2 * r + 1);
    double sum = 0;
    // A running sum makes the cost independent of the radius. With r = 1 and values 0, 3, 0, 0 the
    // sum starts at 3, and the results are 1, 1, 1, 0.
    for (int i = 0; i <= std::min(r, n - 1); ++i) sum += v[i * stride];
    for (int i = 0; i < n; ++i) {
        tmp[static_cast<size_t>(i)] = static_cast<float>(sum) * norm;
        int add = i + r + 1, drop = i - r;
        if (add < n) sum += v[add * stride];
        if (drop >= 0) sum -= v[drop * stride];
    }
    // Results go through tmp because the sum still needs the old values it drops behind it.
    for (int i = 0; i < n; ++i) v[i * stride] = tmp[static_cast<size_t>(i)];
}

// Blurs planes of w x h values in place.
void blurPlanes(std::vector<std::vector<float>*> planes, int w, int h, int rx, int ry, int quality) {
    std::vector<float> tmp;
    for (int q = 0; q < passes(quality); ++q) {
        for (auto* p : planes) {
            if (rx > 0) {
                // Rows lie next to each other, so neighbours are 1 apart; down a column they are w
                // apart.
                for (int y = 0; y < h; ++y) boxLine(p->data() + static_cast<size_t>(y) * w, w, 1, rx, tmp);
            }
            if (ry > 0) {
                for (int x = 0; x < w; ++x) boxLine(p->data() + x, h, w, ry, tmp);
            }
        }
    }
}

uint32_t* row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

Uint32 byte(float v) { return static_cast<Uint32>(std::clamp(std::lround(v * 255.f), 0L, 255L)); }

// Premultiplied channels 0 to 1 (a, r, g, b) of every pixel.
struct Planes {
    std::vector<float> a, r, g, b;
};

Planes read(SDL_Surface* s) {
    size_t n = static_cast<size_t>(s->w) * s->h;
    Planes p{std::vector<float>(n), std::vector<float>(n), std::vector<float>(n), std::vector<float>(n)};
    for (int y = 0; y < s->h; ++y) {
        const uint32_t* px = row(s, y);
        for (int x = 0; x < s->w; ++x) {
            size_t i = static_cast<size_t>(y) * s->w + x;
            // Colour is weighted by alpha so that averaging does not pull in the hidden colour of
            // transparent pixels. Half-transparent red, 0x80FF0000, gives about 0.5 in both a and
            // r.
            float a = static_cast<float>((px[x] >> 24) & 0xFF) / 255.f;
            p.a[i] = a;
            p.r[i] = a * static_cast<float>((px[x] >> 16) & 0xFF) / 255.f;
            p.g[i] = a * static_cast<float>((px[x] >> 8) & 0xFF) / 255.f;
            p.b[i] = a * static_cast<float>(px[x] & 0xFF) / 255.f;
        }
    }
    return p;
}

void write(SDL_Surface* s, const Planes& p) {
    for (int y = 0; y < s->h; ++y) {
        uint32_t* px = row(s, y);
        for (int x = 0; x < s->w; ++x) {
            size_t i = static_cast<size_t>(y) * s->w + x;
            float a = std::clamp(p.a[i], 0.f, 1.f);
            // Dividing by alpha restores straight colour, so pixels without coverage are written
            // as 0 before the division.
            if (a <= 0) {
                px[x] = 0;
                continue;
            }
            px[x] = byte(a) << 24 | byte(p.r[i] / a) << 16 | byte(p.g[i] / a) << 8 | byte(p.b[i] / a);
        }
    }
}

void blur(const BlurFilter& f, SDL_Surface* s) {
    int rx = boxRadius(f.blurX), ry = boxRadius(f.blurY);
    // With both axes sharp the pixels are left as they are, without a trip through the float
    // planes.
    if (rx == 0 && ry == 0) return;
    Planes p = read(s);
    blurPlanes({&p.a, &p.r, &p.g, &p.b}, s->w, s->h, rx, ry, f.quality);
    write(s, p);
}

void glow(const GlowFilter& f, SDL_Surface* s) {
    Planes src = read(s);
    std::vector<float> cover = src.a;
    if (f.inner) {
        // An inner glow spreads from the empty area inwards, so the coverage is inverted before
        // the blur.
        for (float& v : cover) v = 1 - v;
    }
    blurPlanes({&cover}, s->w, s->h, boxRadius(f.blurX), boxRadius(f.blurY), f.quality);
    // Non-finite settings become 0, since clamp would let NaN through into the pixels.
    const float alpha = static_cast<float>(std::clamp(std::isfinite(f.alpha) ? f.alpha : 0.0, 0.0, 1.0));
    const float strength = static_cast<float>(std::clamp(std::isfinite(f.strength) ? f.strength : 0.0, 0.0, 255.0));
    const float cr = static_cast<float>((f.color >> 16) & 0xFF) / 255.f;
    const float cg = static_cast<float>((f.color >> 8) & 0xFF) / 255.f;
    const float cb = static_cast<float>(f.color & 0xFF) / 255.f;
    Planes out{std::vector<float>(cover.size()), std::vector<float>(cover.size()), std::vector<float>(cover.size()),
               std::vector<float>(cover.size())};
    for (size_t i = 0; i < cover.size(); ++i) {
        float sa = src.a[i];
        // Strength applies before the cap and alpha after it. Blurred coverage 0.25 at strength 2
        // and alpha 0.5 gives 0.25; coverage 0.8 is capped at 1 and gives 0.5.
        float ga = std::min(1.f, cover[i] * strength) * alpha;
        // The outer halo lies only outside the drawing; the inner one only inside it.
        ga *= f.inner ? sa : 1 - sa;
        // Knockout removes the drawing's own pixels from the mix, though its alpha has already
        // shaped the halo.
        float keep = f.knockout ? 0.f : 1.f;
        if (f.inner) {
            // Halo over the drawing.
            out.a[i] = ga + keep * sa * (1 - ga);
            out.r[i] = ga * cr + keep * src.r[i] * (1 - ga);
            out.g[i] = ga * cg + keep * src.g[i] * (1 - ga);
            out.b[i] = ga * cb + keep * src.b[i] * (1 - ga);
        } else {
            // Drawing over the halo.
            out.a[i] = keep * sa + ga * (1 - keep * sa);
            out.r[i] = keep * src.r[i] + ga * cr * (1 - keep * sa);
            out.g[i] = keep * src.g[i] + ga * cg * (1 - keep * sa);
            out.b[i] = keep * src.b[i] + ga * cb * (1 - keep * sa);
        }
    }
    write(s, out);
}

// Each pass can spread by one radius, so blur 4 at quality 3 reaches 2 * 3 = 6 pixels on each
// side.
int reach(double blur, int quality) { return boxRadius(blur) * passes(quality); }

}  // namespace

FilterReach filterReach(const BitmapFilter& f) {
    if (const auto* b = std::get_if<BlurFilter>(&f)) return {reach(b->blurX, b->quality), reach(b->blurY, b->quality)};
    // An inner glow draws nothing outside, but its blur needs the empty room there.
    if (const auto* g = std::get_if<GlowFilter>(&f)) return {reach(g->blurX, g->quality), reach(g->blurY, g->quality)};
    // A colour matrix maps each pixel on its own and needs no margin.
    return {};
}

void applyFilter(const BitmapFilter& f, SDL_Surface* s) {
    // Other pixel formats are left untouched, because the code below reads fixed ARGB bit
    // positions.
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w <= 0 || s->h <= 0) return;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    if (const auto* m = std::get_if<ColorMatrixFilter>(&f)) {
        m->apply(s);
    } else if (const auto* b = std::get_if<BlurFilter>(&f)) {
        blur(*b, s);
    } else if (const auto* g = std::get_if<GlowFilter>(&f)) {
        glow(*g, s);
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

}  // namespace zentrove::platform::display
