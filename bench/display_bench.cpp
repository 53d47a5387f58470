// The cost of one frame of the display (input, frame events, juggler, drawing
// both trees) for 2,000 images on the GPU tree and 500 bitmaps on the classic
// tree in the offscreen software renderer, against the same 2,500 textured
// quads drawn with bare SDL_RenderCopy calls in the same run. One image moves
// by a pixel every frame, so every frame is drawn whole (an unchanged one is not
// drawn at all).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Screen.h"
#include "platform/display/Sprite.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/Image.h"

using namespace zentrove::platform;
using namespace zentrove::platform::display;
using WallClock = std::chrono::steady_clock;

namespace {

// Five rounds, an odd number, leave one middle value for the median. Keep kSize at 32 or less,
// since paint() multiplies coordinates by 8 to fill a colour byte.
constexpr int kW = 960, kH = 640, kGpu = 2000, kCpu = 500, kSize = 32, kFrames = 120, kRounds = 5;

// The position depends only on i, so both measurements put picture i in the same spot. The
// remainders keep it wholly inside the window: i = 30 gives x = 1110 % 928 = 182 and y = 1590 %
// 608 = 374.
SDL_Rect place(int i) { return {(i * 37) % (kW - kSize), (i * 53) % (kH - kSize), kSize, kSize}; }

// Expects a 32-bit surface and steps rows by pitch, which may exceed the width in bytes. The
// largest coordinate, 31, gives 248; at 32 the red value would spill into alpha. Alpha 0xC0 is
// translucent, so drawing has to blend.
void paint(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                0xC0000000u | (static_cast<uint32_t>(x * 8) << 16) | (static_cast<uint32_t>(y * 8) << 8) | 0x40;
}

// Takes a copy because sorting reorders it. The list must not be empty; of five rounds it returns
// v[2], so one slow round does not shift the result much.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double bareFrameMs() {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    paint(pic);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, pic);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    std::vector<double> rounds;
    for (int round = 0; round < kRounds; ++round) {
        auto t0 = WallClock::now();
        for (int f = 0; f < kFrames; ++f) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            for (int i = 0; i < kGpu + kCpu; ++i) {
                SDL_Rect d = place(i);
                SDL_RenderCopy(r, tex, nullptr, &d);
            }
            // SDL may queue copies until the present, so it belongs inside the timed span.
            SDL_RenderPresent(r);
        }
        rounds.push_back(std::chrono::duration<double, std::milli>(WallClock::now() - t0).count() / kFrames);
    }
    // The renderer draws into target, so the surface is freed only after the texture and the
    // renderer are gone.
    SDL_DestroyTexture(tex);
    SDL_FreeSurface(pic);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return median(rounds);
}

double ourFrameMs() {
    RuntimeOptions options;
    options.headless = true;
    options.virtualClock = true;
    options.windowWidth = kW;
    options.windowHeight = kH;
    Runtime rt(std::move(options));
    std::vector<double> rounds;
    {
        // The inner block ends the screen and all display objects before the runtime goes; rounds
        // lives outside it to survive.
        Screen screen(rt);
        SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        paint(pic);
        auto data = std::make_shared<BitmapData>(pic);
        auto texture = Texture::fromBitmapData(*data);
        auto root = std::make_shared<gpu::GpuSprite>();
        auto& g = screen.createGpuRenderer([root] { return root; }, {0, 0, kW, kH});
        g.start();
        rt.advance(20);
        for (int i = 0; i < kGpu; ++i) {
            auto img = std::make_shared<gpu::Image>(texture);
            SDL_Rect d = place(i);
            img->setX(d.x);
            img->setY(d.y);
            root->addChild(img);
        }
        auto layer = std::make_shared<Sprite>();
        screen.stage().addChild(layer);
        // Numbering continues at kGpu, so the bitmaps take the places of the last 500 bare copies.
        for (int i = kGpu; i < kGpu + kCpu; ++i) {
            auto bmp = std::make_shared<Bitmap>(data);
            SDL_Rect d = place(i);
            bmp->setX(d.x);
            bmp->setY(d.y);
            layer->addChild(bmp);
        }
        auto nudged = root->getChildAt(0);
        // Image 0 starts at x = 0, so it alternates between 1 and 0. The lambda holds nudged by
        // reference, so the hook must be removed before this block ends.
        auto nudge = rt.addHook(Runtime::Phase::Animate, [&nudged] { nudged->setX(nudged->x() == 0 ? 1 : 0); });
        const double frameMs = 1000.0 / rt.frameRate();
        rt.advance(frameMs * 5);  // textures made, caches warm
        for (int round = 0; round < kRounds; ++round) {
            auto t0 = WallClock::now();
            // One call covers kFrames frame lengths of virtual time, 2000 ms at 60 frames a
            // second, while the wall clock measures the real cost.
            rt.advance(frameMs * kFrames);
            rounds.push_back(std::chrono::duration<double, std::milli>(WallClock::now() - t0).count() / kFrames);
        }
        rt.removeHook(nudge);
    }
    return median(rounds);
}

}  // namespace

int main() {
    double bare = bareFrameMs();
    double ours = ourFrameMs();
    std::printf("frame of %d GPU images + %d classic bitmaps, %dx%d software renderer\n", kGpu, kCpu, kW, kH);
    std::printf("bare SDL_RenderCopy: %.3f ms/frame\n", bare);
    std::printf("display frame:       %.3f ms/frame\n", ours);
    std::printf("ratio ours/bare:     %.3f\n", ours / bare);
    return 0;
}
