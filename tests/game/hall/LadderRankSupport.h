#pragma once
// The ladder rank list and rewards under test: the hall's art and the dialogs'
// art loaded, a plain classic scene standing in for the ladder lobby, the
// player's uid "77", and the profile and card details replaced by recorders.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/auth/CDataAuth.h"
#include "game/data/card/CardDataManager.h"
#include "game/data/ladder/CDataLadderMyScore.h"
#include "game/module/hall/CModuleHallLadderRank.h"
#include "game/module/hall/CModuleHallLadderReward.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/support/GameUiTest.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/sound/Sound.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

class LadderScreensTest : public GameUiTest {
protected:
    using json = zentrove::Json;
    static constexpr const char* OWN_UID = "77";

    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(
            loadBundles({"msgbox.bundle", "main.bundle", "card.bundle", "cardshow.bundle", "hall.bundle"}));
        ASSERT_NO_FATAL_FAILURE(copyMedia({"card_head_1021.png", "card_head_1011.png"}));
        for (const char* name : {"CModuleUserInfo", "CModuleCardShow"}) {
            auto r = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), name);
            ASSERT_TRUE(r) << name;
            recorders[name] = r;
        }
        CEngine::enterDataModule(CDataAuth::NAME);
        CEngine::setData(CDataAuth::NAME, json{{"uid", OWN_UID}, {"token", "t"}});
        if (scriptedServer()) scripted();
        lobby = std::make_shared<QCpuLayerScene>("LadderLobbyStandIn");
        QELDirector::o().pushScene(lobby);
        advance(10);
    }
    void TearDown() override {
        CEngine::exitModule(CModuleHallLadderRank::NAME);
        CEngine::exitModule(CModuleHallLadderReward::NAME);
        lobby.reset();
        GameUiTest::TearDown();
        CardDataManager::reset();
    }

    // Replies come from a scripted server unless a suite talks to the simulated one.
    virtual bool scriptedServer() const { return true; }

    CModuleNetworkLoading* overlay() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleNetworkLoading>(CModuleNetworkLoading::NAME);
    }
    bool overlayUp() { return overlay() && overlay()->isEnter(); }

    static std::string lang(const std::string& key, const json& params = nullptr) {
        return CToolLanguage::o().getLanguageString(key, params);
    }
    static int frameOf(const platform::display::DisplayObject* node) {
        auto* tl = dynamic_cast<const platform::display::TimelineClip*>(node);
        return tl ? tl->currentFrame() : -1;
    }
    static std::string textOf(const platform::display::DisplayObject* node) {
        auto* tf = dynamic_cast<const platform::display::TextField*>(node);
        return tf ? tf->text() : "<no text>";
    }
    // How many children of the lobby's normal layer are of that class.
    int onLobby(const std::string& className) {
        int n = 0;
        for (const auto& child : lobby->normalLayer().children()) n += child->className() == className;
        return n;
    }
    // The list's content offset: 0 at the first row, negative further down.
    static double scrollY(CReuseScrollGrid& list) { return list.scrollTarget()->y(); }

    // Fresh silent click, open and close sounds; none is playing after.
    void renewSounds() {
        for (const char* name : {"s_click", "s_open", "s_close"}) {
            sounds[name] = platform::sound::Sound::silence(60000);
            store->addSound(name, sounds[name]);
        }
        CSoundManager::getInstance().setCurSound({});
    }
    // The name of the sound playing now, or "none".
    std::string lastSound() {
        for (const auto& [name, sound] : sounds)
            if (CSoundManager::getInstance().curSound().sound == sound) return name;
        return "none";
    }

    std::shared_ptr<QCpuLayerScene> lobby;
    std::map<std::string, std::shared_ptr<platform::sound::Sound>> sounds;
    std::map<std::string, std::shared_ptr<Recording<CModuleBase>>> recorders;
};

}  // namespace zentrove::test
