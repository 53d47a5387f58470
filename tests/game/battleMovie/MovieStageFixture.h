#pragma once
// The battle movie on the headless screen, as a duel leaves it: the GPU bundle
// "battle_normal", the battle's screen pushed as the running scene, a seeded
// dice source, and on request the build's movie art loaded into its groups.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/AssetGroupManager.h"
#include "engine/engine/CEngine.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/module/battle/CModuleBattleMovie.h"
#include "game/support/GameUiTest.h"
#include "game/ui/battle/gpu/GateEndFont.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "game/ui/battleMovie/BattleMovieLoadController.h"
#include "platform/display/gpu/bundle/BitmapFont.h"

namespace zentrove::test {

class MovieStageFixture : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadGpuBundles({"battle_normal"}));
    }
    // The screen of the battle behind the movie, a seeded dice source and the battlefield's name.
    void startBattle(uint32_t diceSeed) {
        seed = diceSeed;
        BattleParams::setParams(Json{{"battleType", 2}, {"animBgName", "B_bg_1"}});
        BattleRandom::setSource([this] {
            seed = seed * 1103515245u + 12345u;
            return static_cast<double>((seed >> 8) % 10000) / 10000.0;
        });
        battle = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(battle);
        advance(40);
    }
    // The build's atlases of the run (as the start-up loading leaves them) and of this duel (as the battle's
    // ready step loads them), with the other media files named.
    void loadMovieArt(const std::vector<std::string>& duel, const std::vector<std::string>& media = {}) {
        const std::vector<std::string> run = {"B_others.xml", "B_s_dead.xml", "B_minusAtlas.xml"};
        std::vector<std::string> files = media;
        for (const auto& list : {run, duel})
            for (const auto& f : list) {
                if (f.ends_with(".gtx")) {
                    files.push_back("gtxWindows/" + f);
                } else {
                    files.push_back(f);
                    files.push_back(f.substr(0, f.size() - 4) + ".png");
                }
            }
        ASSERT_NO_FATAL_FAILURE(copyMedia(files));
        AssetGroupManager::o().enqueueInGroup(CModuleBattleMovie::RUN_GROUP, run);
        bool runLoaded = false;
        AssetGroupManager::o().loadQueue([&](double r) { runLoaded = runLoaded || r >= 1; });
        ASSERT_TRUE(pumpUntil([&] { return runLoaded; }, 5, 30));
        auto& loader = BattleMovieLoadController::o();
        loader.setAssets(duel);
        std::vector<bool> loaded;
        loader.loadAssets([&](bool ok) { loaded.push_back(ok); });
        ASSERT_TRUE(pumpUntil([&] { return !loaded.empty(); }, 5, 30));
        ASSERT_EQ(loaded, std::vector<bool>{true}) << "the build has every file of the list";
    }
    // The strength figures' digits, as the battle's ready step registers them.
    void registerDigitFont() {
        font = GateEndFont::registerFromBundle();
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override {
        auto* m = CEngine::sharedEngine().moduleManager().getModule(CModuleBattleMovie::NAME);
        if (m && m->isEnter()) CEngine::exitModule(CModuleBattleMovie::NAME);
        callback.reset();
        battle.reset();
        BattleParams::clear();
        CModuleBattleMovie::resetStatics();
        if (font) platform::gpu::BitmapFont::unregisterFont(font.get());
        font.reset();
        GameUiTest::TearDown();
    }

    std::shared_ptr<QCpuGpuScene> battle;
    std::shared_ptr<ParamRef::Callback> callback;
    std::shared_ptr<platform::gpu::BitmapFont> font;
    uint32_t seed = 7;
};

}  // namespace zentrove::test
