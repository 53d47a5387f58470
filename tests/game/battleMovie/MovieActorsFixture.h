#pragma once
// The movie's actors on a GPU scene of their own, with tiny art of known sizes made here (so sizes and frame
// counts are the test's), the build's soldieranim table and silent sounds whose playing can be seen.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "game/support/GameUiTest.h"
#include "game/ui/battleMovie/BattleMovieClock.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Texture.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/GpuRenderer.h"
#include "platform/display/gpu/TextureAtlas.h"
#include "platform/sound/Sound.h"

namespace zentrove::test {

class MovieActorsFixture : public GameUiTest {
protected:
    // Soldier frames; a soldier's pivot is its bottom middle.
    static constexpr int SoldierW = 40, SoldierH = 50;
    static constexpr int HeroFrames = 4;  // at 10 per second: the sword takes 0.4 s
    static constexpr int BombFrames = 6;  // at 30 per second

    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        scene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(scene);
        ui().frame();
        ASSERT_TRUE(platform::gpu::GpuRenderer::current());
        for (const char* n : {"sb_bomb", "sb_wave", "sb_tower", "sb_hit"}) {
            sounds[n] = platform::sound::Sound::silence(60000);
            gpuStore()->addSound(n, sounds[n]);
        }
    }
    void TearDown() override {
        BattleMovieClock::clear();
        scene.reset();
        GameUiTest::TearDown();
    }

    static std::shared_ptr<platform::display::AssetManager> gpuStore() { return CEngine::assetManager(); }
    // An atlas of animations, each `frames` frames of w x h ("<name>0000", "<name>0001", ...).
    static std::shared_ptr<platform::display::TextureAtlas> atlasOf(const std::string& atlasName,
                                                                    const std::vector<std::string>& animations, int w,
                                                                    int h, int frames = 3) {
        const int count = static_cast<int>(animations.size()) * frames;
        auto sheet =
            platform::display::Texture::fromBitmapData(platform::display::BitmapData(w * count, h, true, 0xFF8080FF));
        auto atlas = std::make_shared<platform::display::TextureAtlas>(sheet);
        int i = 0;
        for (const auto& a : animations)
            for (int f = 0; f < frames; ++f, ++i) {
                const std::string digits = std::to_string(f);
                atlas->addRegion(a + std::string(4 - digits.size(), '0') + digits,
                                 {static_cast<double>(i * w), 0, static_cast<double>(w), static_cast<double>(h)});
            }
        gpuStore()->addTextureAtlas(atlasName, atlas);
        return atlas;
    }
    // Both sides of a soldier's animation set with these suffixes.
    static void soldierArt(const std::string& animset, const std::vector<std::string>& suffixes, int w = SoldierW,
                           int h = SoldierH, int frames = 3) {
        for (const char* side : {"_1", "_2"}) {
            std::vector<std::string> names;
            for (const auto& s : suffixes) names.push_back(animset + side + s);
            atlasOf("B_s_" + animset + side, names, w, h, frames);
        }
    }
    static void deadArt(const std::vector<std::string>& deads, int w = SoldierW, int h = SoldierH, int frames = 3) {
        std::vector<std::string> names;
        for (const auto& d : deads) names.insert(names.end(), {d + "_1", d + "_2"});
        atlasOf("B_s_dead", names, w, h, frames);
    }
    static void heroArt(const std::string& set) {
        for (const char* side : {"_1", "_2"}) {
            const std::string n = set + side;
            atlasOf("B_h_" + n, {n + "_stand", n + "_jujian", n + "_dead"}, 50, 60, HeroFrames);
        }
    }
    static void othersArt() {
        auto a = atlasOf("B_others",
                         {"chengbao_1_full", "chengbao_1_pole", "chengbao_1_gai", "chengbao_2_flag", "fashi1_baoz",
                          "fashi2_dimianbaoz"},
                         60, 80, BombFrames);
        a->setPivot("chengbao_2_flag0000", platform::display::Point{5, 70});
    }
    // The art of the build's rows "2" (archer), "13" (archer), "4" (flyer), "1" and the hero "1013".
    static void movieArt() {
        soldierArt("rengongjianbing", {"_comein", "_stand", "_run", "_arc"});
        soldierArt("yuansubing", {"_run", "_arc"});
        soldierArt("renfeibing", {"_comein", "_run"});
        soldierArt("renbubing", {"_run", "_stand"});
        deadArt({"ren_dead", "yuansubing_dead"});
        heroArt("renfanv");
        heroArt("renjiangnan");
        othersArt();
    }

    // Shown on the GPU stage: set up there.
    template <class T>
    std::shared_ptr<T> shown(std::shared_ptr<T> node) {
        scene->gpuScene->normalLayer().addChild(node);
        return node;
    }
    void drop(const std::shared_ptr<platform::display::DisplayObject>& node) {
        if (auto* parent = node->parent()) parent->removeChild(node.get());
        node->dispose();
    }
    // One frame of the stage; the movie's clock moves with it.
    void frame() { ui().frame(); }
    // Frames until the movie's clock has run that many more seconds.
    void movieSeconds(double seconds) {
        const double end = BattleMovieClock::juggler().elapsedTime() + seconds - 1e-9;
        for (int i = 0; i < 10000 && BattleMovieClock::juggler().elapsedTime() < end; ++i) frame();
    }
    static double movieNow() { return BattleMovieClock::juggler().elapsedTime(); }
    // The sound the sound manager played last, by name ("" for none of ours).
    std::string lastSound() const {
        for (const auto& [name, s] : sounds)
            if (CSoundManager::getInstance().curSound().sound == s) return name;
        return "";
    }

    std::shared_ptr<QCpuGpuScene> scene;
    std::map<std::string, std::shared_ptr<platform::sound::Sound>> sounds;
};

}  // namespace zentrove::test
