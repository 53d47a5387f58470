/*
 * Checks how entering and leaving the "CModuleSound" module drives the sound manager: the mute
 * switches follow the settings data, and an exit fades the music out and releases the background
 * files. A small settings data module holds one static Json value and dispatches
 * KDataSystemSetting when it is written, which is the path a settings change takes to the
 * switches. Tests that use it register it first, then enter it, then enter the sound module. The
 * fixture resets the stored value and puts both background files in place before a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/asset/AssetFixture.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/CClassTable.h"
#include "engine/module/CDataModuleBase.h"
#include "engine/sound/CSoundManager.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/TestWav.h"

namespace zentrove {
namespace {

// The player's settings as the settings data module keeps and announces them.
class CSystemSetting : public CDataModuleBase {
public:
    CSystemSetting() : CDataModuleBase("CSystemSetting") {}
    // Static, so a test can change the value before the module is registered or entered.
    static inline Json stored = nullptr;
    Json getData(const Params&) override { return stored; }
    // The value is stored before the dispatch, so a listener that reads getData during the event
    // gets the new settings. Null is stored and announced like other data.
    void setData(const Json& data, const Params&) override {
        stored = data;
        CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataSystemSetting, false, data);
    }
};

class ModuleSound : public test::AssetFixture {
protected:
    void SetUp() override {
        AssetFixture::SetUp();
        CSystemSetting::stored = {{"sound", true}, {"music", true}, {"animation", true}, {"battleSpeed", 1}};
        put("bg_test_0.mp3", test::makeMp3(400));
        put("bg_test_1.mp3", test::makeMp3(400));
    }
    // The class table outlives the fixture. Without the clear, a registered settings module would
    // still be there for WithoutTheSettingsModuleNothingIsApplied.
    void TearDown() override {
        AssetFixture::TearDown();
        CClassTable::o().clear();
    }
    void withSettingsModule() { CClassTable::o().add(moduleClass<CSystemSetting>("CSystemSetting")); }
    CSoundManager& sm() { return CSoundManager::getInstance(); }
    // Counts whole-line matches; a longer log line that contains the text does not count.
    size_t lines(const std::string& line) const {
        auto all = logLines();
        return static_cast<size_t>(std::count(all.begin(), all.end(), line));
    }
};

TEST_F(ModuleSound, EnteredTwiceItEntersOnceAndInitialisesSilently) {
    CEngine::enterModule("CModuleSound");
    CEngine::enterModule("CModuleSound", {{"any", 1}});
    EXPECT_EQ(lines("[DEBUG] 进入模块 CModuleSound"), 1u);
    EXPECT_EQ(lines("[DEBUG] 初始化模块 CModuleSound"), 0u);
    EXPECT_TRUE(CEngine::sharedEngine().moduleManager().getModule("CModuleSound")->isEnter());
}

TEST_F(ModuleSound, SwitchesFollowTheSettings) {
    withSettingsModule();
    // Written directly and not through setData, so the mute has to come from what the sound module
    // reads on entering.
    CSystemSetting::stored["music"] = false;
    CEngine::enterDataModule("CSystemSetting");
    CEngine::enterModule("CModuleSound");
    EXPECT_TRUE(sm().isMusicMute());
    EXPECT_FALSE(sm().isSoundMute());

    struct Step {
        Json settings;
        bool musicMute, soundMute;
    };
    // The rows run in order on one manager, and the null row expects what the row before it left.
    // The settings say "on" and the manager says "mute", so each flag is expected inverted.
    const Step steps[] = {
        {{{"music", true}, {"sound", false}}, false, true},
        {{{"music", false}, {"sound", true}}, true, false},
        {nullptr, true, false},  // an announcement without data changes nothing
        {{{"music", true}, {"sound", true}}, false, false},
    };
    for (const auto& s : steps) {
        CEngine::setData("CSystemSetting", s.settings);
        EXPECT_EQ(sm().isMusicMute(), s.musicMute) << s.settings.dump();
        EXPECT_EQ(sm().isSoundMute(), s.soundMute) << s.settings.dump();
    }
    // After exit the switches keep their last values and stop following.
    CEngine::exitModule("CModuleSound");
    // Both switches stood at on, so a listener left behind by the exit would show up here as two
    // mutes.
    CEngine::setData("CSystemSetting", {{"music", false}, {"sound", false}});
    EXPECT_FALSE(sm().isMusicMute());
    EXPECT_FALSE(sm().isSoundMute());
}

TEST_F(ModuleSound, WithoutTheSettingsModuleNothingIsApplied) {
    // Muted by hand first: if the enter applied some default settings, this flag would be lost.
    sm().setIsSoundMute(true);
    CEngine::enterModule("CModuleSound");
    EXPECT_TRUE(sm().isSoundMute());
    EXPECT_FALSE(sm().isMusicMute());
    // The event carries its own data, so the switches follow it even with no settings module to
    // ask.
    CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataSystemSetting, false,
                                             Json{{"music", false}, {"sound", true}});
    EXPECT_TRUE(sm().isMusicMute());
    EXPECT_FALSE(sm().isSoundMute());
}

TEST_F(ModuleSound, SwitchingMusicOnInTheSettingsStartsTheHeldMusic) {
    withSettingsModule();
    CSystemSetting::stored["music"] = false;
    CEngine::enterDataModule("CSystemSetting");
    CEngine::enterModule("CModuleSound");
    CEngine::playBackgroundMusic();
    ASSERT_TRUE(settle());
    // The muted music is loaded and sits in the slot, but has no channel until the switch goes on.
    EXPECT_TRUE(sm().curMusic().sound);
    EXPECT_FALSE(sm().curMusic().channel);
    CEngine::setData("CSystemSetting", {{"music", true}, {"sound", true}});
    ASSERT_TRUE(sm().curMusic().channel);
    EXPECT_TRUE(sm().curMusic().channel->playing());
}

TEST_F(ModuleSound, ExitFadesTheMusicOutAndReleasesTheBackgroundMusic) {
    CEngine::enterModule("CModuleSound");
    CEngine::playBackgroundMusic();
    ASSERT_TRUE(settle());
    const std::string name = sm().currentBgmName();
    ASSERT_TRUE(store->getSound(name));
    auto music = sm().curMusic().channel;
    // A minute of silence is still playing when PauseSound comes; pausing an effect that has ended
    // would not set the flag.
    auto effect = sm().playSound(platform::sound::Sound::silence(60000), 1);
    ASSERT_TRUE(music && effect);
    sm().PauseSound();
    EXPECT_TRUE(sm().isSoundPause());

    CEngine::exitModule("CModuleSound");
    EXPECT_FALSE(store->getSound(name));
    EXPECT_FALSE(sm().bgm0Loaded());
    EXPECT_FALSE(sm().bgm1Loaded());
    EXPECT_FALSE(sm().isSoundPause());
    EXPECT_FALSE(sm().curMusic().sound);
    advance(1000);
    EXPECT_TRUE(music->playing());
    // Halfway through a two-second fade: 1 - 1000/2000 = 0.5. The next 1100 ms bring it to 2100
    // ms, past the end.
    EXPECT_NEAR(music->volume(), 0.5, 0.03);
    advance(1100);
    EXPECT_FALSE(music->playing());
    // The pause flags are forgotten: a later resume plays nothing.
    sm().ResumeSound();
    sm().ResumeMusic();
    EXPECT_EQ(platform::sound::SoundSystem::playingChannels(), 0);
    // Entering again after an exit runs the enter again.
    CEngine::enterModule("CModuleSound");
    EXPECT_EQ(lines("[DEBUG] 进入模块 CModuleSound"), 2u);
}

}  // namespace
}  // namespace zentrove
