#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Matrix.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Texture.h"

using namespace zentrove::platform::display;

namespace {

// A software renderer over a plain surface, as the headless screen uses.
struct SoftwareTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SoftwareTarget(int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    ~SoftwareTarget() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    uint32_t pixel(int x, int y) const {
        return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xFFFFFF;
    }
};

// Four opaque quadrants: red, green / blue, white.
uint32_t quadrantColor(int x, int y, int size) {
    bool right = x >= size / 2, bottom = y >= size / 2;
    if (!bottom) return right ? 0x00FF00 : 0xFF0000;
    return right ? 0xFFFFFF : 0x0000FF;
}

std::shared_ptr<Texture> quadrants(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) px[y * (s->pitch / 4) + x] = 0xFF000000 | quadrantColor(x, y, size);
    return Texture::fromSurface(s);
}

// Rotation by angle about the target's centre, the picture's centre on it.
Matrix rotatedAbout(double angle, double size, double cx, double cy) {
    Matrix m;
    m.a = std::cos(angle);
    m.b = std::sin(angle);
    m.c = -std::sin(angle);
    m.d = std::cos(angle);
    m.tx = cx - (m.a * size / 2 + m.c * size / 2);
    m.ty = cy - (m.b * size / 2 + m.d * size / 2);
    return m;
}

TEST(RenderContextLargeQuad, RotatedPictureOverTheSoftwareLimitDrawsWhole) {
    // 1024 px of texture drawn 1000 px wide turned 0.3 rad: one triangle of this
    // size crashes SDL 2.26's software filler.
    const int tex = 1024, target = 1400;
    const double size = 1000, angle = 0.3, cx = 700, cy = 700;
    SoftwareTarget t(target, target);
    ASSERT_NE(t.renderer, nullptr);
    auto texture = quadrants(tex);
    {
        RenderContext rc(t.renderer);
        rc.drawTexture(*texture, size, size, rotatedAbout(angle, size, cx, cy), 1.0);
        SDL_RenderPresent(t.renderer);
    }
    // Every target pixel well inside a quadrant of the turned picture shows that
    // quadrant's colour; pixels outside stay black.
    Matrix m = rotatedAbout(angle, size, cx, cy);
    int checked = 0, wrong = 0;
    for (double ly = 10; ly < size; ly += 37) {
        for (double lx = 10; lx < size; lx += 37) {
            if (std::fabs(lx - size / 2) < 4 || std::fabs(ly - size / 2) < 4) continue;
            Point p = m.apply({lx, ly});
            int tx = static_cast<int>(lx / size * tex), ty = static_cast<int>(ly / size * tex);
            ++checked;
            if (t.pixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))) !=
                quadrantColor(tx, ty, tex))
                ++wrong;
        }
    }
    EXPECT_GT(checked, 500);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(t.pixel(5, 5), 0u);
    EXPECT_EQ(t.pixel(target - 5, target - 5), 0u);
    // The picture's corners: just inside are drawn, just outside are not.
    Point inside = m.apply({6, 6}), outside = m.apply({-6, -6});
    EXPECT_EQ(t.pixel(static_cast<int>(inside.x), static_cast<int>(inside.y)), 0xFF0000u);
    EXPECT_EQ(t.pixel(static_cast<int>(outside.x), static_cast<int>(outside.y)), 0u);
}

TEST(RenderContextLargeQuad, SmallRotatedPictureIsDrawnAsOneQuadLikeBefore) {
    // Below the limit the context hands SDL the same two triangles it always did:
    // every pixel matches a direct geometry call.
    const int tex = 256, target = 400;
    const double size = 300, angle = 0.5;
    auto texture = quadrants(tex);
    Matrix m = rotatedAbout(angle, size, 200, 200);
    SoftwareTarget viaContext(target, target), direct(target, target);
    {
        RenderContext rc(viaContext.renderer);
        rc.drawTexture(*texture, size, size, m, 0.8, 0xFFCC88);
        SDL_RenderPresent(viaContext.renderer);
    }
    {
        RenderContext rc(direct.renderer);
        SDL_Texture* h = texture->handle(direct.renderer);
        ASSERT_NE(h, nullptr);
        const Point corner[4] = {{0, 0}, {size, 0}, {0, size}, {size, size}};
        const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            Point p = m.apply(corner[i]);
            v[i].position = {static_cast<float>(p.x), static_cast<float>(p.y)};
            v[i].color = {0xFF, 0xCC, 0x88, static_cast<Uint8>(std::lround(0.8 * 255))};
            v[i].tex_coord = {uv[i][0], uv[i][1]};
        }
        const int idx[6] = {0, 1, 2, 1, 3, 2};
        SDL_RenderGeometry(direct.renderer, h, v, 4, idx, 6);
        SDL_RenderPresent(direct.renderer);
    }
    int differing = 0, drawn = 0;
    for (int y = 0; y < target; ++y) {
        for (int x = 0; x < target; ++x) {
            if (viaContext.pixel(x, y) != direct.pixel(x, y)) ++differing;
            if (direct.pixel(x, y) != 0) ++drawn;
        }
    }
    EXPECT_GT(drawn, 60000);
    EXPECT_EQ(differing, 0);
}

TEST(RenderContextLargeQuad, LargeTriangleListIsCutToo) {
    // A triangle list (meshes) over the limit draws instead of crashing, each
    // part in its place.
    const int tex = 1024, target = 1200;
    SoftwareTarget t(target, target);
    auto texture = quadrants(tex);
    {
        RenderContext rc(t.renderer);
        std::vector<RenderContext::Vertex> v = {{0, 0, 0, 0, 0xFFFFFF, 1},
                                                {1000, 0, 1, 0, 0xFFFFFF, 1},
                                                {0, 1000, 0, 1, 0xFFFFFF, 1},
                                                {1000, 1000, 1, 1, 0xFFFFFF, 1}};
        rc.drawTriangles(texture.get(), v, {0, 1, 2, 1, 3, 2}, rotatedAbout(0.2, 1000, 600, 600), 1.0);
        SDL_RenderPresent(t.renderer);
    }
    Matrix m = rotatedAbout(0.2, 1000, 600, 600);
    for (Point l : {Point{250, 250}, Point{750, 250}, Point{250, 750}, Point{750, 750}}) {
        Point p = m.apply(l);
        EXPECT_EQ(t.pixel(static_cast<int>(p.x), static_cast<int>(p.y)),
                  quadrantColor(static_cast<int>(l.x * tex / 1000), static_cast<int>(l.y * tex / 1000), tex));
    }
}

}  // namespace

// A quarter turn is a quad along the axes whose texture runs the other way: each quadrant
// lands where the turn puts it (the renderer alone copies it transposed and mirrored).
TEST(RenderContextQuarterTurn, EachQuadrantLandsWhereTheTurnPutsIt) {
    const int size = 128;
    struct Case {
        const char* what;
        Matrix m;
    } cases[] = {
        {"a quarter turn clockwise", {0, 1, -1, 0, 300, 50}},
        {"a quarter turn back", {0, -1, 1, 0, 50, 300}},
        {"a half turn", {-1, 0, 0, -1, 300, 300}},
        {"upright", {1, 0, 0, 1, 50, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SoftwareTarget t(400, 400);
        ASSERT_NE(t.renderer, nullptr);
        auto texture = quadrants(size);
        {
            RenderContext rc(t.renderer, t.surface);
            rc.drawTexture(*texture, size, size, c.m, 1.0);
            SDL_RenderFlush(t.renderer);
        }
        for (const Point local : {Point{20, 20}, Point{100, 24}, Point{30, 110}, Point{96, 100}}) {
            const Point p = c.m.apply(local);
            EXPECT_EQ(t.pixel(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))),
                      quadrantColor(static_cast<int>(local.x), static_cast<int>(local.y), size))
                << "texel " << local.x << "," << local.y;
        }
    }
}
