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
        for (const char* name : {"battle_normal", "smallcard"}) ASSERT_NO_FATAL_FAILURE(loadGpuArt(name));
        CEngine::enterDataModule(CSystemSetting::NAME);
        scene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(scene);
    }
    void TearDown() override {
        scene.reset();
        GameUiTest::TearDown();
    }
    void loadGpuArt(const std::string& name) {
        namespace fs = std::filesystem;
        const fs::path packed = fs::path(ZENTROVE_TEST_APP_DIR) / "asset/media/gpubundle/png" / name;
        ASSERT_TRUE(fs::exists(packed / "layout.zjson")) << "the build packs " << name;
        const fs::path here = (appDir() / GpuBundleManager::o().bundleFolder(name)).parent_path();
        fs::create_directories(here.parent_path());
        if (!fs::exists(here)) fs::copy(packed, here, fs::copy_options::recursive);
        bool loaded = false;
        GpuBundleManager::o().loadGpuBundle(name, [&] { loaded = true; });
        for (int i = 0; i < 100 && !loaded; ++i) advance(10);
        ASSERT_TRUE(loaded);
        ASSERT_TRUE(GpuBundleManager::o().getBundle(name));
    }
    void setSetting(const std::string& key, const nlohmann::json& value) {
        nlohmann::json s = CEngine::getData(CSystemSetting::NAME);
        if (!s.is_object()) s = nlohmann::json::object();
        s[key] = value;
        CEngine::setData(CSystemSetting::NAME, s);
    }

    std::shared_ptr<QCpuGpuScene> scene;
};

}  // namespace zentrove::test
