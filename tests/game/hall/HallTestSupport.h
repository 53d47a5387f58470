#pragma once
// The hall's screens under test: the message box and hall art loaded, a plain
// classic scene standing for the hub, the guide progress and level a test
// sets, a scripted server, and recorders in place of the modules the hall's
// screens only enter by name.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/module/hall/CHallConsts.h"
#include "game/module/loading/CModuleBlankLoading.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/support/GameUiTest.h"
#include "game/ui/guide/GuideService.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/sound/Sound.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

class HallTest : public GameUiTest {
protected:
    using json = zentrove::Json;

    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles(bundles()));
        for (const char* name : recorded()) {
            auto r = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), name);
            ASSERT_TRUE(r) << name;
            rec[name] = r;
        }
        CEngine::enterDataModule("CDataUserInfo");
        scripted().onRequest(GuideService::ROUTE_GET, [this](const json&) { return json{{"guides", guides}}; });
        scripted().onRequest(GuideService::ROUTE_OVER, json{{"code", 200}});
        hub = std::make_shared<QCpuLayerScene>("HubStandIn");
        QELDirector::o().pushScene(hub);
        advance(10);
    }
    void TearDown() override {
        for (const char* name : {"CModuleHallFree", "CModuleBattleDouble", "CModuleHall"}) CEngine::exitModule(name);
        hub.reset();
        GameUiTest::TearDown();
    }
    virtual std::vector<std::string> bundles() const { return {"msgbox.bundle", CHallConsts::BUNDLE}; }
    virtual std::vector<const char*> recorded() const {
        return {"CModuleHallLadder", "CModuleHallArena", "CModuleCardGroup", "CModuleBattle"};
    }

    // The player at that level with the free-fight guide at that step.
    void player(int level, int freeFightStep = 0) {
        ASSERT_NO_FATAL_FAILURE(loadGuideProgress(guides, {{"guide_free_fight", freeFightStep}}, level, 30));
    }

    template <class M>
    M* module(const char* name) {
        return CEngine::sharedEngine().moduleManager().getModuleAs<M>(name);
    }
    CModuleNetworkLoading* overlay(const char* name) { return module<CModuleNetworkLoading>(name); }
    // The waits open on the blank and on the network overlay.
    int blankWaits() { return overlay(CModuleBlankLoading::NAME)->depth(); }
    int networkWaits() { return overlay(CModuleNetworkLoading::NAME)->depth(); }

    int sent(const std::string& route) { return static_cast<int>(scripted().sentOn(route).size()); }
    static std::string lang(const std::string& key, const json& params = nullptr) {
        return CToolLanguage::o().getLanguageString(key, params);
    }

    // Fresh silent sounds under the button sounds' names, so only a new press plays one; then which one played.
    void renewSounds() {
        for (const char* name : {"s_click", "s_close"}) {
            sounds[name] = platform::sound::Sound::silence(60000);
            store->addSound(name, sounds[name]);
        }
    }
    std::string lastSound() const {
        for (const auto& [name, sound] : sounds)
            if (CSoundManager::getInstance().curSound().sound == sound) return name;
        return "none";
    }

    json guides = json::array();
    std::map<std::string, std::shared_ptr<platform::sound::Sound>> sounds;
    std::map<std::string, std::shared_ptr<RecordingModule>> rec;
    std::shared_ptr<QCpuLayerScene> hub;
};

}  // namespace zentrove::test
