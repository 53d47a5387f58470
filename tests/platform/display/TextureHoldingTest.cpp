// A texture whose pixels can be made again from elsewhere is held once: by the
// renderer alone, on the software renderer even while it is drawn turned by our
// own filler, and on an accelerated one without a CPU copy in SDL.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/display/RenderContext.h"
#include "platform/display/Texture.h"
#include "support/SdlHeldBytes.h"

using namespace zentrove::platform::display;
using zentrove::test::SdlHeldBytes;

namespace {

constexpr int kSide = 256;
constexpr long long kAtlasBytes = 1LL * kSide * kSide * 4;

// A picture of kSide x kSide, every texel its own.
SDL_Surface* pattern() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = 0xFF000000u | uint32_t(y) << 8 | uint32_t(x);
    return s;
}

// An atlas that drops its pixels on upload; reloads counts the times they are made again.
std::shared_ptr<Texture> droppingAtlas(const std::shared_ptr<SDL_Surface>& file, int& reloads) {
    auto t = Texture::fromSurface(SDL_DuplicateSurface(file.get()));
    t->dropPixelsOnUpload([file, &reloads] {
        ++reloads;
        return SDL_DuplicateSurface(file.get());
    });
    return t;
}

// A turn of 30 degrees about the target's middle.
Matrix turned(int targetW, int targetH) {
    const double r = 30 * M_PI / 180;
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), targetW / 2.0, targetH / 2.0 - kSide / 2.0};
}

TEST(TextureHolding, SoftwareRendererLendsAStreamingTexturesOwnPixels) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(r);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 8, 8);
    ASSERT_TRUE(t);
    void* first = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(t, nullptr, &first, &pitch), 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) static_cast<uint32_t*>(first)[y * (pitch / 4) + x] = 0xFF000000u | (y * 8 + x);
    SDL_UnlockTexture(t);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderFlush(r);
    // Locked again: the same memory, the texels written before, and the very ones it draws from.
    void* again = nullptr;
    int pitchAgain = 0;
    ASSERT_EQ(SDL_LockTexture(t, nullptr, &again, &pitchAgain), 0);
    EXPECT_EQ(again, first);
    EXPECT_EQ(pitchAgain, pitch);
    EXPECT_EQ(static_cast<uint32_t*>(again)[3 * (pitch / 4) + 5], 0xFF000000u | 29u);
    static_cast<uint32_t*>(again)[3 * (pitch / 4) + 5] = 0xFF123456u;
    SDL_UnlockTexture(t);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderFlush(r);
    EXPECT_EQ(static_cast<uint32_t*>(target->pixels)[3 * (target->pitch / 4) + 5], 0xFF123456u);
    EXPECT_EQ(static_cast<uint32_t*>(target->pixels)[3 * (target->pitch / 4) + 4], 0xFF000000u | 28u);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

TEST(TextureHolding, AnAtlasDrawnTurnedOnTheSoftwareTargetIsHeldOnce) {
    SdlHeldBytes::start();
    std::shared_ptr<SDL_Surface> file(pattern(), SDL_FreeSurface);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer);
    {
        RenderContext rc(renderer, target);
        const long long base = static_cast<long long>(SdlHeldBytes::now());
        int reloads = 0;
        auto atlas = droppingAtlas(file, reloads);
        auto region = Texture::fromTexture(atlas, Rectangle{0, 0, kSide, kSide});
        ASSERT_TRUE(atlas->holdsPixels());
        // Drawn upright first, then turned, then turned again.
        rc.drawTexture(*region, kSide, kSide, Matrix{}, 1);
        for (int i = 0; i < 2; ++i) rc.drawTexture(*region, kSide, kSide, turned(target->w, target->h), 1);
        SDL_RenderFlush(renderer);
        EXPECT_EQ(rc.turnedFills(), 2u);
        EXPECT_EQ(reloads, 0);
        EXPECT_FALSE(atlas->holdsPixels());
        // The renderer's copy alone: our pixels are gone and reading the renderer's copied nothing.
        const long long held = static_cast<long long>(SdlHeldBytes::now()) - base;
        EXPECT_GE(held, kAtlasBytes);
        EXPECT_LT(held, kAtlasBytes + kAtlasBytes / 4);
        // Upright copies come from the renderer's copy too (TurnedPictureFill compares the turned ones).
        EXPECT_EQ(static_cast<const uint32_t*>(target->pixels)[2 * (target->pitch / 4) + 1], 0xFF000201u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// What an accelerated renderer holds of a dropping atlas drawn upright and turned: 0 when all
// is as it should be, 77 when there is no accelerated renderer, else 1 with the faults on stderr.
int acceleratedHolding() {
    if (SDL_VideoInit("offscreen") != 0) return 77;
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || RenderContext::softwareRenderer(renderer)) return 77;
    int faults = 0;
    const auto check = [&](bool ok, const char* what) {
        if (!ok) std::fprintf(stderr, "on %s: %s\n", info.name, what);
        faults += ok ? 0 : 1;
    };
    SdlHeldBytes::start();
    std::shared_ptr<SDL_Surface> file(pattern(), SDL_FreeSurface);
    RenderContext rc(renderer);
    const long long base = static_cast<long long>(SdlHeldBytes::now());
    int reloads = 0;
    auto atlas = droppingAtlas(file, reloads);
    auto region = Texture::fromTexture(atlas, Rectangle{0, 0, kSide, kSide});
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    rc.drawTexture(*region, kSide, kSide, Matrix{}, 1);
    rc.drawTexture(*region, kSide, kSide, turned(640, 480), 1);
    uint32_t corner = 0;
    const SDL_Rect one{1, 2, 1, 1};
    check(SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &corner, 4) == 0 && corner == 0xFF000201u,
          "the upright copy shows the picture");
    check(rc.turnedFills() == 0, "turned pictures go to the renderer");
    check(reloads == 0 && !atlas->holdsPixels(), "the pixels are dropped and not made again");
    // A static texture: the GPU holds it, SDL keeps no buffer of its pixels.
    int access = -1;
    check(SDL_QueryTexture(atlas->handle(renderer), nullptr, &access, nullptr, nullptr) == 0 &&
              access == SDL_TEXTUREACCESS_STATIC,
          "the texture is static");
    check(static_cast<long long>(SdlHeldBytes::now()) - base < kAtlasBytes / 4, "SDL keeps no copy of the pixels");
    return faults ? 1 : 0;
}

TEST(TextureHolding, AnAcceleratedRendererHoldsTheAtlasWithoutACpuCopy) {
    // In a child of its own: the GL driver leaves blocks the leak checker would count against us,
    // and the video it starts stays out of the other tests.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(acceleratedHolding());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no accelerated renderer here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
