/*
 * Prepares a client in which the profile can be opened, pressed and inspected without a real
 * server. SetUp loads the art, swaps the modules the profile leads to for recorders, fills the
 * local account and registers scripted replies; a test then adjusts the reply members and calls
 * open(). The replies are built when a request arrives, so changes made before open() take effect
 * at that opening. Requests are read back with sentOn(), screen texts with shown(), and entered
 * modules through recorders. TearDown leaves the modules before the scene and the base fixture go.
 */
#pragma once
// The own profile under test: its art and the dialogs' art loaded, a plain
// classic scene to lie over, the player's account in CDataUserInfo, and a
// scripted server answering the profile's routes from a record the test sets.
#include <map>
#include <memory>
#include <string>

#include "engine/engine/CEngine.h"
#include "engine/module/CDataManager.h"
#include "engine/module/ParamRef.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/data/card/CardDataManager.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/module/playerInfo/CAccountInfo.h"
#include "game/module/playerInfo/CModuleEditSignature.h"
#include "game/module/playerInfo/CModulePlayerInfo.h"
#include "game/support/GameUiTest.h"
#include "game/ui/playerInfo/ChangeHeadPicView.h"
#include "game/ui/playerInfo/PlayerInfoView.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/sound/Sound.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

// Two separate sets of player data are kept: account seeds the client's own CDataUserInfo, while
// record is what the scripted server returns for the profile. Changing one does not change the
// other.
class ProfileTest : public GameUiTest {
protected:
    using json = zentrove::Json;
    static constexpr int UID = 9;

    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked before going on.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle", "card.bundle", "main.bundle", "battle_normal.bundle",
                                             CModulePlayerInfo::BUNDLE, CModuleEditSignature::BUNDLE}));
        ASSERT_NO_FATAL_FAILURE(copyMedia({"card_head_0000.png", "card_head_1011.png", "card_head_1031.png",
                                           "card_head_201_2.png", "card_head_1021.png"}));
        for (const char* name : {"CModuleCardShow", "CModuleVip", "CModuleScrollSelector", "CModuleShop"}) {
            // Replaced before the profile is opened, so whatever it enters is noted with its
            // parameters instead of opening a real screen.
            auto r = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), name);
            ASSERT_TRUE(r) << name;
            recorders[name] = r;
        }
        CEngine::enterDataModule(CDataUserInfo::NAME);
        CEngine::setData(CDataUserInfo::NAME, account);
        auto& s = scripted();
        s.onRequest(CModulePlayerInfo::ROUTE_GET_INFO, [this](const json& msg) -> json {
            // A set infoReply wins over the record; that is how a test scripts a refusal.
            if (infoReply) return *infoReply;
            // The record is nested under the requested uid as text: a request for 9 is answered
            // with {"9": record}.
            return {{"code", 200}, {"accountInfo", {{std::to_string(msg.value("uid", 0)), record}}}};
        });
        s.onRequest("main.friendHandler.requestRankAndScore", [this](const json&) { return rankReply; });
        // The default hero card has nothing but its id; a test that needs a level or power
        // registers its own reply.
        s.onRequest("main.heroCardHandler.getHeroCard", json{{"code", 200}, {"heroCard", {{"cardid", 1011}}}});
        scene = std::make_shared<QCpuLayerScene>("ProfileTestScene");
        QELDirector::o().pushScene(scene);
        advance(10);
    }
    void TearDown() override {
        // The signature editor opens over the profile, so it is left first.
        CEngine::exitModule(CModuleEditSignature::NAME);
        CEngine::exitModule(CModulePlayerInfo::NAME);
        scene.reset();
        GameUiTest::TearDown();
        // A test's own card rows must not serve the next one.
        CardDataManager::reset();
    }

    CModulePlayerInfo* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModulePlayerInfo>(CModulePlayerInfo::NAME);
    }
    CModuleEditSignature* editor() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleEditSignature>(CModuleEditSignature::NAME);
    }
    CModuleNetworkLoading* overlay() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleNetworkLoading>(CModuleNetworkLoading::NAME);
    }
    // False as well when the overlay module does not exist.
    bool overlayUp() { return overlay() && overlay()->isEnter(); }
    // Points at the client's live record, so writing through it changes the account the profile
    // works with, as the rename test does with the diamonds. Null when the data module is missing.
    json* accountRecord() {
        auto* d = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataUserInfo>(CDataUserInfo::NAME);
        return d ? d->record() : nullptr;
    }

    // Opens the profile and turns the loop until it shows; its view, or none.
    std::shared_ptr<PlayerInfoView> open(const json& params = nullptr) {
        CEngine::enterModule(CModulePlayerInfo::NAME, params);
        // Waits for at most 30 turns of 20, so a refused record ends with an empty result instead
        // of hanging. The view must also be initialized, or its parts could not be found yet.
        for (int i = 0; i < 30 && !(module()->view() && module()->view()->isInitialized()); ++i) advance(20);
        advance(20);
        return module()->view();
    }
    void close() {
        CEngine::exitModule(CModulePlayerInfo::NAME);
        advance(20);
    }
    // The requests sent on a route, in order.
    std::vector<json> sentOn(const std::string& route) { return scripted().sentOn(route); }
    std::string shown(const std::string& part) { return ui().text("PlayerInfoView/**/" + part).value_or("<none>"); }
    // Returns false when there was no confirm button to tap. The loop is turned afterwards so that
    // the effect of the answer is visible to the caller.
    bool confirmQuestion() {
        const bool ok = ui().tap("QuestionBox/**/confirmBtn");
        advance(20);
        return ok;
    }

    // Fresh silent sounds under the panel sounds' names: only a new press plays them.
    void renewSounds() {
        for (const char* name : {"s_click", "s_open", "s_close"}) {
            // New objects each time, because lastSound() compares by identity: a sound from before
            // the renewal no longer matches any entry.
            sounds[name] = platform::sound::Sound::silence(60000);
            store->addSound(name, sounds[name]);
        }
        // Clears the current sound, so lastSound() gives "none" until something plays.
        CSoundManager::getInstance().setCurSound({});
    }
    // The panel sound played last since renewSounds, "none" when none.
    std::string lastSound() const {
        for (const auto& [name, sound] : sounds)
            if (CSoundManager::getInstance().curSound().sound == sound) return name;
        return "none";
    }

    json account = {
        {"uid", UID}, {"nickname", "阿兰"}, {"diamond", 5000}, {"gender", 0}, {"headpic", "card_head_1021.png"}};
    json record = {{"uid", UID},
                   {"nickname", "阿兰"},
                   {"level", 2},
                   {"exp", 900},
                   {"battlewin", 37},
                   {"battletotal", 50},
                   {"titleid", 1},
                   {"gender", 0},
                   {"headpic", "card_head_1021.png"},
                   {"signature", "今天也要加油"},
                   {"favoritecard", 2012},
                   {"ladderBadge", 22}};
    // Empty by default, which means the server answers from record.
    std::optional<json> infoReply;
    json rankReply = {{"code", 200}, {"rank", 3}, {"score", 1234}};
    // Keyed by module name; a test reads the enter count and the parameters of each entry here.
    std::map<std::string, std::shared_ptr<RecordingModule>> recorders;
    std::map<std::string, std::shared_ptr<platform::sound::Sound>> sounds;
    std::shared_ptr<QCpuLayerScene> scene;
};

}  // namespace zentrove::test
