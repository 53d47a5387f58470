// One frame of the battle movie at its busiest, headless on the 960 x 640
// software renderer: 12 soldiers a side (the most a side is drawn with), the
// player's crit and its blast with fireballs, particles and the overlay's
// bars, every frame a whole loop turn (input, the movie's clock, drawing).
// The yardstick in the same run: as many bare SDL_RenderCopy calls per frame
// as the movie's frame made, from the movie's own soldier atlas. Rounds of the
// two alternate, so a change of load hits both alike. Built as the movie's
// screen tests build it (a gtest fixture), so this runs as one gtest case and
// prints its figures.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/asset/AssetGroupManager.h"
#include "engine/engine/CEngine.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/battleMovie/MovieStageFixture.h"
#include "game/module/battle/CModuleBattleMovie.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "game/ui/battleMovie/BattleMovieLoadController.h"
#include "game/ui/battleMovie/BattleMovieRootView.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Texture.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/TextureAtlas.h"

using namespace zentrove;
using namespace zentrove::test;
using WallClock = std::chrono::steady_clock;

namespace {

// Short rounds: the whole measurement stays inside the blast.
constexpr int kFrames = 6;
constexpr int kRounds = 7;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

Json card(const char* soldierid, const char* heroid, int blastid) {
    return {{"soldierid", soldierid}, {"heroid", heroid}, {"blastid", blastid}, {"power", 9}};
}

class MovieFrameBench : public MovieStageFixture {
protected:
    void SetUp() override {
        MovieStageFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"battle_skill.bundle"}));
        ASSERT_NO_FATAL_FAILURE(loadMovieArt({"B_s_rengongjianbing_1.xml", "B_h_renjiangnan_1.xml",
                                              "B_s_shourenbubing_2.xml", "B_h_shoujiang_2.xml", "B_bg_1.gtx"}));
        startBattle(12);
    }
};

TEST_F(MovieFrameBench, TwelveAgainstTwelveWithABlastAgainstBareCopies) {
    // The player's crit: after its clip and strength doubling, the blast of the player's card.
    callback = ParamRef::callback([](const Json&) {});
    const Json params = {{"round",
                          {{"myChoose", {{"soldierNum", 12}, {"card", card("2", "1001", 1)}}},
                           {"oppoChoose", {{"soldierNum", 12}, {"card", card("5", "1003", 2)}}}}},
                         {"win", true},
                         {"hasCrit", 1}};
    CEngine::enterModule(CModuleBattleMovie::NAME, {{"params", params}, {"callback", ParamRef::ref(callback)}});
    auto* view = BattleMovieRootView::o();
    ASSERT_NE(view, nullptr);
    const double frameMs = 1000.0 / rt().frameRate();
    for (int i = 0; i < 30 * 30 && view->phase() != BattleMovieRootView::State_Blast; ++i) advance(frameMs);
    ASSERT_EQ(view->phase(), BattleMovieRootView::State_Blast);
    // Into the blast: its sky, fireballs and particles are up.
    for (int i = 0; i < 10; ++i) advance(frameMs);

    auto* rc = platform::display::RenderContext::current();
    ASSERT_TRUE(rc);
    SDL_Renderer* r = rc->sdl();
    auto atlas = CEngine::assetManager()->getTextureAtlas("B_s_rengongjianbing_1");
    ASSERT_TRUE(atlas);
    auto* texture = &atlas->texture()->root();
    // Our draw calls per movie frame, over a round's frames: the yardstick makes as many.
    const uint64_t before = rc->drawCalls();
    for (int f = 0; f < kFrames; ++f) advance(frameMs);
    const uint64_t perFrame = (rc->drawCalls() - before + kFrames / 2) / kFrames;
    ASSERT_GT(perFrame, 0u);

    auto bare = [&] {
        for (int f = 0; f < kFrames; ++f) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            SDL_Texture* t = texture->handle(r);
            for (uint64_t i = 0; i < perFrame; ++i) {
                const SDL_Rect src{static_cast<int>(i % 8) * 16, 0, 60, 70};
                const SDL_FRect dst{static_cast<float>((i * 37) % 900), static_cast<float>((i * 53) % 570), 60, 70};
                if (t) SDL_RenderCopyF(r, t, &src, &dst);
            }
            SDL_RenderPresent(r);
        }
    };
    auto movie = [&] {
        for (int f = 0; f < kFrames; ++f) advance(frameMs);
    };
    auto timed = [&](auto&& run) {
        const auto t0 = WallClock::now();
        run();
        return std::chrono::duration<double, std::milli>(WallClock::now() - t0).count() / kFrames;
    };
    std::vector<double> bareMs, movieMs;
    bool stillBlast = true;
    for (int round = 0; round < kRounds; ++round) {
        bareMs.push_back(timed(bare));
        movieMs.push_back(timed(movie));
        stillBlast = stillBlast && view->phase() == BattleMovieRootView::State_Blast;
    }
    std::printf("battle movie frame, 12 against 12, blast 1, 960x640 software renderer, %d rounds of %d frames\n",
                kRounds, kFrames);
    std::printf("draw calls per movie frame: %llu; the blast lasted every round: %s\n",
                static_cast<unsigned long long>(perFrame), stillBlast ? "yes" : "no");
    std::printf("bare SDL_RenderCopy, as many calls: %.3f ms/frame (median)\n", median(bareMs));
    std::printf("movie frame:                        %.3f ms/frame (median)\n", median(movieMs));
    std::printf("ratio movie/bare: %.2f\n", median(movieMs) / median(bareMs));
}

}  // namespace
