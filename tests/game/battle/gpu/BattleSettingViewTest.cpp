// The battle settings panel from the build's "battle.setting" clip: each
// switch shown in its state, a tap storing the whole copy read at opening.
#include <gtest/gtest.h>

#include "engine/engine/CEngine.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/battle/gpu/BattleGpuFixture.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/ui/battle/BattleSettingView.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/object/BattleParams.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;

class SettingPanelTest : public BattleGpuFixture {
protected:
    void TearDown() override {
        if (gpu) gpu->dispose();
        gpu.reset();
        BattleGpuFixture::TearDown();
    }
    // Opened the player's way: the settings button of the battle's GPU layer.
    void open() {
        BattleParams::setParams(json{{"battleType", 8}});
        gpu = std::make_shared<BattleGpuView>();
        scene->gpuScene->normalLayer().addChild(gpu);
        ui().frame();
        ASSERT_TRUE(ui().tap("BattleGpuView/spr_battle_normal/settingButton"));
        ui().frame();
        ASSERT_NE(ui().find("BattleSettingView"), nullptr);
    }
    bool shown(const std::string& button) { return ui().visible("BattleSettingView/**/" + button); }
    json stored() { return CEngine::getData(CSystemSetting::NAME); }

    std::shared_ptr<BattleGpuView> gpu;
};

TEST_F(SettingPanelTest, EachSwitchShowsItsStateWithoutStoring) {
    CEngine::setData(CSystemSetting::NAME,
                     json{{"music", false}, {"sound", true}, {"animation", false}, {"battleSpeed", 2}});
    const json before = stored();
    open();
    struct Row {
        const char* prefix;
        bool on;
    };
    for (const Row& r : {Row{"music", false}, Row{"sfx", true}, Row{"animate", false}}) {
        SCOPED_TRACE(r.prefix);
        const std::string p = r.prefix;
        EXPECT_EQ(shown(p + "OnBtn"), r.on);
        EXPECT_EQ(shown(p + "OffBtn"), r.on);
        EXPECT_EQ(shown(p + "OnBtn2"), !r.on);
        EXPECT_EQ(shown(p + "OffBtn2"), !r.on);
    }
    EXPECT_EQ(stored(), before);
}

TEST_F(SettingPanelTest, ATapStoresTheWholeCopyReadAtOpening) {
    CEngine::setData(
        CSystemSetting::NAME,
        json{{"music", false}, {"sound", true}, {"animation", true}, {"battleSpeed", 2}, {"isFirstHelp", 1}});
    open();
    // Changed behind the panel's back: the panel hands back what it read.
    CEngine::setData(CSystemSetting::NAME,
                     json{{"music", false}, {"sound", true}, {"animation", true}, {"battleSpeed", 1.5}});
    const auto& announced = heard(CSystemSetting::STORE_KEY);

    ASSERT_TRUE(ui().tap("BattleSettingView/**/musicOnBtn2"));
    ui().frame();
    EXPECT_EQ(stored(),
              (json{{"music", true}, {"sound", true}, {"animation", true}, {"battleSpeed", 2}, {"isFirstHelp", 1}}));
    EXPECT_TRUE(shown("musicOnBtn"));
    EXPECT_FALSE(shown("musicOnBtn2"));
    EXPECT_FALSE(announced.empty());

    struct Tap {
        const char* button;
        const char* key;
        bool value;
    };
    const Tap taps[] = {{"sfxOffBtn", "sound", false},
                        {"animateOffBtn", "animation", false},
                        {"sfxOnBtn2", "sound", true},
                        {"musicOffBtn", "music", false}};
    json expected = stored();
    for (const auto& t : taps) {
        SCOPED_TRACE(t.button);
        ASSERT_TRUE(ui().tap(std::string("BattleSettingView/**/") + t.button));
        ui().frame();
        expected[t.key] = t.value;
        EXPECT_EQ(stored(), expected);
    }
    // The lit marks do nothing.
    ASSERT_TRUE(ui().tap("BattleSettingView/**/musicOffBtn2"));
    ui().frame();
    EXPECT_EQ(stored(), expected);
}

TEST_F(SettingPanelTest, CloseRemovesThePanel) {
    CEngine::setData(CSystemSetting::NAME, json{{"music", true}, {"sound", true}, {"animation", false}});
    open();
    ASSERT_TRUE(ui().tap("BattleSettingView/**/animateOnBtn2"));
    ui().frame();
    ASSERT_TRUE(ui().tap("BattleSettingView/**/closeBtn"));
    ui().frame();
    EXPECT_EQ(ui().find("BattleSettingView"), nullptr);
    EXPECT_TRUE(stored()["animation"].get<bool>());
    EXPECT_TRUE(logHas("[INFO] [BattleSettingView] BattleMovieLoadController is not built yet; nothing to load"));
}

}  // namespace
}  // namespace zentrove::test
