#pragma once
#include <cstdint>

struct SDL_Surface;

namespace zentrove::platform::display {

// ARGB8888 texels to read: a picture's own, or those a renderer holds for a texture.
struct TriangleTexels {
    const void* pixels;
    int w, h, pitch;
};

// A textured triangle drawn straight into an ARGB8888 picture, pixel for pixel
// as SDL 2.26's software renderer fills one with a blended ARGB8888 texture and
// one colour for all corners (nearest texel, top-left fill rule, its integer
// blend), but walking only the covered span of each row and stepping texels
// without a division per pixel: the software renderer's own filler, which
// converts every pixel through the generic blit, is several times slower.
// Corners are in half pixels (the renderer's fixed point), texels in whole ones.
// Draws nothing and gives false when a texel corner lies outside the texture.
struct TrianglePoint {
    int x, y;
};
struct TriangleClip {
    int x, y, w, h;
};
bool fillTexturedTriangle(const TriangleTexels& texture, TrianglePoint s0, TrianglePoint s1, TrianglePoint s2,
                          SDL_Surface& target, TrianglePoint d0, TrianglePoint d1, TrianglePoint d2, uint8_t r,
                          uint8_t g, uint8_t b, uint8_t a, const TriangleClip& clip);

}  // namespace zentrove::platform::display
