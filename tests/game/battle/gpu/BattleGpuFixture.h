#pragma once
// The battle's GPU art loaded from the build, a paired scene on the director
// and a scripted server: what the battle screen's chrome and faces need.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine/CEngine.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/support/GameUiTest.h"

namespace zentrove::test {

class BattleGpuFixture : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle", "battle_normal.bundle"}));
        for (const char* name : {"battle_normal", "smallcard"}) ASSERT_NO_FATAL_FAILURE(loadGpuBundles({name}));
        CEngine::enterDataModule(CSystemSetting::NAME);
        scene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(scene);
    }
    void TearDown() override {
        scene.reset();
        GameUiTest::TearDown();
    }
    void setSetting(const std::string& key, const Json& value) {
        Json s = CEngine::getData(CSystemSetting::NAME);
        if (!s.is_object()) s = Json::object();
        s[key] = value;
        CEngine::setData(CSystemSetting::NAME, s);
    }

    std::shared_ptr<QCpuGpuScene> scene;
};

}  // namespace zentrove::test
