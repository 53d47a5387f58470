/*
 * Boots the engine and checks that the asset manager it creates is also the default of the asset
 * groups. A language table is then put into that manager by hand, and CToolLanguage and
 * JsonManager must both find it there.
 */
#include <gtest/gtest.h>

#include "engine/asset/AssetGroupManager.h"
#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/utils/CToolLanguage.h"
#include "platform/display/gpu/AssetManager.h"
#include "support/UiTest.h"

using namespace zentrove;

namespace {

class EngineAssets : public test::UiTest {
protected:
    void TearDown() override {
        CToolLanguage::reset();
        UiTest::TearDown();
    }
};

TEST_F(EngineAssets, TheStartMakesTheSharedAssetManagerAndTheLanguageTableReadsFromIt) {
    EXPECT_FALSE(CEngine::assetManager());
    ASSERT_TRUE(ui().bootEngine());
    auto manager = CEngine::assetManager();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->scaleFactor(), 1);
    EXPECT_FALSE(manager->useMipMaps());
    EXPECT_EQ(AssetGroupManager::o().defaultGpuAsset(), manager);

    auto rows = Json::array({{{"langid", "UNIT_YI"}, {"lang_cn", "亿"}}});
    manager->addObject("lang_cn", std::make_shared<Json>(rows));
    // The table has to be in the manager before this call, which reads it from there.
    CToolLanguage::o().init();
    ASSERT_TRUE(CToolLanguage::o().isInited());
    EXPECT_EQ(CToolLanguage::o().getLanguageString("UNIT_YI"), "亿");
    // The table stays in the store, unchanged.
    ASSERT_TRUE(JsonManager::o().getJson("lang_cn"));
    // The store was given its own copy of rows, so this comparison would notice a change made by
    // init().
    EXPECT_EQ(*JsonManager::o().getJson("lang_cn"), rows);
}

}  // namespace
