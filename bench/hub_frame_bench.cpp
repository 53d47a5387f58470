// The hub's frame headless (input, frame events, animations, drawing both
// trees into the 960 x 640 software renderer), idle and while the planet
// turns, against a yardstick in the same run: one bare upright SDL_RenderCopy
// per picture the hub shows, from the same textures at the same sizes and
// places. Rounds of the three alternate, so a change of load hits all alike.
// The hub is built as the hub's screen tests build it (a gtest fixture), so
// this runs as one gtest case and prints its figures, with the memory the
// pictures take before and after the planet turned (the bytes SDL holds, and
// the source pixels the textures keep beside the renderer's).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/mainScene/hub/HubFixture.h"
#include "game/module/board/BreakFruitManager.h"
#include "game/ui/mainScene/bg/MainSceneBg.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/RenderContext.h"
#include "platform/display/gpu/Image.h"
#include "support/SdlHeldBytes.h"

using namespace zentrove;
using namespace zentrove::test;
namespace fs = std::filesystem;
using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using WallClock = std::chrono::steady_clock;

namespace {

constexpr int kFrames = 60;
constexpr int kRounds = 7;

// Counting from before SDL starts, so every picture and texture is weighed.
const bool g_counting = (SdlHeldBytes::start(), true);

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One picture of the hub as an upright copy: its texture's frame stretched over
// the same area, centred where the picture's centre is.
struct Copy {
    platform::display::Texture* texture;
    SDL_Rect src;
    SDL_FRect dst;
};

void gather(DisplayObject& node, std::vector<Copy>& out) {
    if (!node.visible() || node.alpha() <= 0 || node.isMask()) return;
    if (auto* img = dynamic_cast<platform::gpu::Image*>(&node); img && img->texture()) {
        const auto m = img->globalMatrix();
        const auto& f = img->texture()->frame();
        const double w = std::fabs(img->localBounds().width * std::hypot(m.a, m.b));
        const double h = std::fabs(img->localBounds().height * std::hypot(m.c, m.d));
        const auto c = m.apply({img->localBounds().width / 2, img->localBounds().height / 2});
        out.push_back({img->texture().get(),
                       {static_cast<int>(f.x), static_cast<int>(f.y), std::max(1, static_cast<int>(f.width)),
                        std::max(1, static_cast<int>(f.height))},
                       {static_cast<float>(c.x - w / 2), static_cast<float>(c.y - h / 2), static_cast<float>(w),
                        static_cast<float>(h)}});
    }
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&node))
        for (const auto& child : c->children()) gather(*child, out);
}

// The atlases the pictures come from: their bytes, and the bytes of those that keep their own pixels.
struct AtlasBytes {
    double all = 0, ownPixels = 0;
};
AtlasBytes atlasBytes(const std::vector<Copy>& copies) {
    std::set<const platform::display::Texture*> roots;
    for (const auto& c : copies) roots.insert(&c.texture->root());
    AtlasBytes out;
    for (const auto* t : roots) {
        const double bytes = t->width() * t->height() * 4;
        out.all += bytes;
        if (t->holdsPixels()) out.ownPixels += bytes;
    }
    return out;
}

double mb(double bytes) { return bytes / (1024.0 * 1024.0); }

class HubFrameBench : public HubTest {
protected:
    // The hub as a player past the tutorial sees it at noon, every fade over.
    void enterSettledHub() {
        const fs::path media = appDir() / "asset/media";
        fs::create_directories(media);
        fs::copy_file(fs::path(ZENTROVE_TEST_APP_DIR) / "asset/media/card_head_0000.png", media / "card_head_0000.png",
                      fs::copy_options::overwrite_existing);
        at(12, 0);
        ASSERT_NO_FATAL_FAILURE(progress({{"first_in", 1},
                                          {"guide2", 5},
                                          {"guide_ladder_fight", 1},
                                          {"guide_arena_fight", 1},
                                          {"guide_fragment", 1},
                                          {"gudie_shop", 1}},
                                         30));
        scriptNewcomerOffers();
        CEngine::setData("CDataUserInfo", {{"uid", 101},
                                           {"level", 30},
                                           {"nickname", "bench"},
                                           {"headpic", "card_head_0000.png"},
                                           {"coin", 123456},
                                           {"diamond", 888},
                                           {"energy", 42},
                                           {"exp", 1200}});
        CEngine::setData("CDataUserVipInfo", {{"viplevel", 3}});
        ASSERT_NO_FATAL_FAILURE(enterHub());
        advance(6000);
    }
};

TEST_F(HubFrameBench, IdleAndTurningAgainstBareCopies) {
    ASSERT_NO_FATAL_FAILURE(enterSettledHub());
    auto* rc = platform::display::RenderContext::current();
    ASSERT_TRUE(rc);
    SDL_Renderer* r = rc->sdl();
    auto* gpu = screen().gpu();
    ASSERT_TRUE(gpu);
    std::vector<Copy> copies;
    gather(gpu->stage(), copies);
    ASSERT_FALSE(copies.empty());
    const double frameMs = 1000.0 / rt().frameRate();
    auto* bg = view()->background();
    ASSERT_TRUE(bg);

    double turn = 0, step = 4;
    auto turnOnce = [&] {
        if (turn + step > 368 || turn + step < -360) step = -step;
        turn += step;
        bg->turnTo(turn);
    };
    auto bare = [&] {
        for (int f = 0; f < kFrames; ++f) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            for (auto& c : copies) {
                SDL_Texture* t = c.texture->handle(r);
                if (t) SDL_RenderCopyF(r, t, &c.src, &c.dst);
            }
            SDL_RenderPresent(r);
        }
    };
    auto idle = [&] {
        for (int f = 0; f < kFrames; ++f) advance(frameMs);
    };
    auto turning = [&] {
        for (int f = 0; f < kFrames; ++f) {
            turnOnce();
            advance(frameMs);
        }
    };
    // Wall time per frame; the draw calls of the rounds add up in calls.
    auto timed = [&](auto&& run, uint64_t& calls) {
        const uint64_t before = rc->drawCalls();
        const auto t0 = WallClock::now();
        run();
        const double ms = std::chrono::duration<double, std::milli>(WallClock::now() - t0).count() / kFrames;
        calls += rc->drawCalls() - before;
        return ms;
    };
    // Warm: textures made, caches filled, both ways.
    idle();
    const AtlasBytes idleAtlases = atlasBytes(copies);
    const size_t idleHeld = SdlHeldBytes::now();
    turning();
    const AtlasBytes turnedAtlases = atlasBytes(copies);
    const size_t turnedHeld = SdlHeldBytes::now();
    idle();
    bare();
    std::vector<double> bareMs, idleMs, turnMs;
    uint64_t bareCalls = 0, idleCalls = 0, turnCalls = 0;
    for (int round = 0; round < kRounds; ++round) {
        bareMs.push_back(timed(bare, bareCalls));
        idleMs.push_back(timed(idle, idleCalls));
        turnMs.push_back(timed(turning, turnCalls));
    }
    const double perFrame = kRounds * kFrames;
    std::printf("hub frame, 960x640 software renderer, %d rounds of %d frames (median)\n", kRounds, kFrames);
    std::printf("pictures on the GPU tree: %zu; our draw calls per frame: idle %.1f, turning %.1f\n", copies.size(),
                static_cast<double>(idleCalls) / perFrame, static_cast<double>(turnCalls) / perFrame);
    std::printf("bare upright SDL_RenderCopy of those pictures: %.3f ms/frame\n", median(bareMs));
    std::printf("hub idle:                                      %.3f ms/frame\n", median(idleMs));
    std::printf("hub while the planet turns:                    %.3f ms/frame\n", median(turnMs));
    std::printf("ratio turning/bare: %.2f\n", median(turnMs) / median(bareMs));
    std::printf("atlases of those pictures: %.1f MB; of them kept as own pixels: idle %.1f MB, after turning %.1f MB\n",
                mb(idleAtlases.all), mb(idleAtlases.ownPixels), mb(turnedAtlases.ownPixels));
    std::printf("bytes SDL holds: idle %.1f MB, after turning %.1f MB, after the rounds %.1f MB\n", mb(idleHeld),
                mb(turnedHeld), mb(SdlHeldBytes::now()));
}

}  // namespace
