#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine/CEngine.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/data/systemSetting/CSystemSettingManager.h"
#include "game/support/GameUiTest.h"
#include "game/ui/battle/controller/SpriteController.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove::test {

// The battle's art (classic and GPU bundles of the battle and the small card
// faces) loaded, a classic and a GPU layer on the screen for the views, and
// the battle speed as a setting.
class BattleViewsTest : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"battle_normal.bundle", "battle_skill.bundle"}));
        for (const char* b : {"battle_normal", "smallcard"}) ASSERT_NO_FATAL_FAILURE(loadGpu(b));
        CEngine::enterDataModule(CSystemSetting::NAME);
        scene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(scene);
        gpuLayer = std::make_shared<BattleGpuView>();
        scene->gpuScene->normalLayer().addChild(gpuLayer);
        ui().frame();
    }
    void TearDown() override {
        if (gpuLayer) gpuLayer->dispose();
        gpuLayer.reset();
        scene.reset();
        SpriteController::o().clearSpriteMap();
        GameUiTest::TearDown();
    }
    void loadGpu(const std::string& name) { ASSERT_NO_FATAL_FAILURE(loadGpuBundles({name})); }
    platform::display::DisplayObjectContainer& classicLayer() { return *scene->cpuScene; }
    static void setSpeed(double s) { CSystemSettingManager::setBattleSpeed(s); }

    // Counts the events of a type on a dispatcher for as long as it lives.
    struct Counter {
        Counter(platform::EventDispatcher& on, const std::string& type) : _on(&on), _type(type) {
            _fn = platform::listener([this] { ++count; });
            on.addEventListener(type, _fn);
        }
        ~Counter() { _on->removeEventListener(_type, _fn); }
        int count = 0;

    private:
        platform::EventDispatcher* _on;
        std::string _type;
        platform::Listener _fn;
    };

    // Frames run until the condition holds (at most limit); gives the frames run.
    template <class F>
    int framesUntil(F done, int limit = 400) {
        int n = 0;
        while (!done() && n < limit) {
            ui().frame();
            ++n;
        }
        return n;
    }

    std::shared_ptr<QCpuGpuScene> scene;
    std::shared_ptr<BattleGpuView> gpuLayer;
};

}  // namespace zentrove::test
