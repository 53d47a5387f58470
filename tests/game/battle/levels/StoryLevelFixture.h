#pragma once
// A scripted level's battle screen on the virtual clock: the level's view on a paired scene with its controller
// bound before it builds (as the ready module binds it), a duel record put in place by the test, the guide clips'
// art, the voice-overs as silent sounds, and the server's choice route recorded.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/AssetGroupManager.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/CModuleManager.h"
#include "engine/sound/CSoundManager.h"
#include "engine/sound/QELSoundLoader.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/battle/screen/BattleScreenMount.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/support/GameUiTest.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/BattleRuleTip.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/newLevelGuide/BattleGuideBaseView.h"
#include "game/ui/battle/newLevelGuide/LevelGuideController.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "platform/Runtime.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TimelineClip.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

// Card ids of the shipped card table; the record's figures lie over the table's.
inline Json levelCard(int cardid, int group, bool used = false) {
    return {{"cardid", cardid}, {"leadership", 5}, {"power", 10}, {"groupid", group}, {"used", used}};
}

class StoryLevelFixture : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"battle_normal.bundle", "battle_skill.bundle", "guidepig.bundle",
                                             "msgbox.bundle", BattleRuleTip::BUNDLE_FILE}));
        ASSERT_NO_FATAL_FAILURE(loadGpuBundles({"battle_normal", "smallcard"}));
        for (const char* name : {"CModuleCardShow", "CModuleUserInfo"}) {
            auto m = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), name);
            ASSERT_TRUE(m) << name;
            standIns[name] = m;
        }
        CEngine::enterDataModule("CDataUserInfo");
        CEngine::enterDataModule(CDataModuleDuel::NAME);
        CEngine::setData("CDataUserInfo", {{"uid", 101}, {"level", 30}});
        GuideService::reset();
        scripted().onRequest("battle.battleHandler.chooseCardFight", [this](const Json& msg) {
            choices.push_back(msg);
            return Json::object();
        });
        auto store = AssetGroupManager::o().defaultGpuAsset();
        for (int n = 1; n <= 15; ++n) {
            const std::string name = "guide" + std::to_string(n);
            voices[name] = platform::sound::Sound::silence(60000);
            store->addSound(name, voices[name]);
        }
        CSoundManager::getInstance().setCurSound({});
    }
    void TearDown() override {
        if (controller) controller->dispose();
        if (view) view->dispose();
        view.reset();
        BattleParams::clear();
        GameUiTest::TearDown();
    }

    double wallNow() { return static_cast<double>(platform::Runtime::current()->clock().wallMillis()); }
    CDataModuleDuel& data() { return *CDataModuleDuel::registered(); }

    static Json side(const std::string& name, int uid, int soldiers, Json cards) {
        return {{"name", name},
                {"uid", uid},
                {"nickname", name},
                {"life", 100},
                {"lifeStart", 100},
                {"remainSoldierNum", soldiers},
                {"soldierStart", soldiers},
                {"cardList", std::move(cards)}};
    }
    // Three of my cards in hand order; groups 1, 1, 2: the last one has no partner.
    static Json myHand(bool firstUsed = false) {
        return Json::array({levelCard(2012, 1, firstUsed), levelCard(2021, 1), levelCard(2022, 2)});
    }
    Json duelRecord(int mySoldiers = 10, Json hand = myHand()) {
        return {{"myPlayerName", "player1"},
                {"currentRound", 1},
                {"duelid", "d-1"},
                {"battleType", 1},
                {"player1", side("player1", 101, mySoldiers, std::move(hand))},
                {"player2", side("player2", 202, 10, myHand())}};
    }
    // A round; `first` chooses first, state 1 is nobody chosen yet, 2 one side has.
    Json roundRecord(int roundNum = 1, const std::string& first = "player1", int state = 1) {
        return {{"roundNum", roundNum},         {"state", state},
                {"myPlayerName", "player1"},    {"firstPlayerName", first},
                {"chooseStartTime", wallNow()}, {"chooseTotalTime", 20000}};
    }
    void putRound(const Json& round) {
        auto d = data().duel();
        d->setRoundData(round);
        d->setCurrentRound(round.value("roundNum", 1));
        data().setDuel(d);
    }

    // The level's pair built as the ready module builds it: parameters, the controller bound, then the screen.
    template <class V>
    void buildLevel(const std::string& level, newLevelGuide::LevelGuideController& ctrl, const Json& record,
                    const Json& round, std::shared_ptr<V>& out) {
        if (view) view->dispose();
        BattleParams::setParams(Json{{"battleType", levelBattleType}, {"level", level}});
        auto d = std::make_shared<Duel>();
        d->refreshWithData(record);
        if (!round.is_null()) {
            d->setRoundData(round);
            d->setCurrentRound(round.value("roundNum", 1));
        }
        data().setDuel(d);
        auto cls = CClass::getClassDirect("battle.normal", "battle_normal.bundle");
        ASSERT_TRUE(cls);
        out = std::make_shared<V>(cls->create());
        view = out;
        controller = &ctrl;
        ctrl.initialize(out);
        // The scene the battle was entered from, which leaving it shows again.
        if (QELDirector::o().sceneStack().empty()) QELDirector::o().pushScene(std::make_shared<QCpuGpuScene>());
        scene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(scene);
        gpu = std::make_shared<BattleGpuView>();
        gpu->setBattleView(out.get());
        out->battleGpuView = gpu.get();
        scene->gpuScene->normalLayer().addChild(gpu);
        scene->cpuScene->normalLayer().addChild(out);
        advance(50);
        ASSERT_TRUE(out->isInitialized());
    }

    static void startChoose() { CEventBus::sharedBus().dispatchEventWith(CEventConsts::KBattlePlayerStartChoose); }

    // The battle left as the ready module leaves it: the director pops its scene, then the script is released and
    // the screen disposed.
    void leaveBattle() {
        bool popped = false;
        QELDirector::o().popScene([&popped] { popped = true; });
        for (int t = 0; t < 3000 && !popped; t += 10) advance(10);
        ASSERT_TRUE(popped);
        scene.reset();
        if (controller) controller->dispose();
        controller = nullptr;
        if (view) view->dispose();
        view.reset();
    }

    // A tap on my card of that slot as a player presses it; whether it opened the choose panel.
    bool tapMyCard(int slot) {
        view->resetCardPosition();
        ui().frame();
        const bool pressed = ui().tap("myCardGpu_" + std::to_string(slot) + "/cardButton");
        const bool taken = pressed && view->panelState() == BattleView::Panel_State_ChooseSoldier;
        advance(300);  // the big card has arrived, the lock is off
        return taken;
    }

    std::shared_ptr<platform::display::DisplayObject> clipOf(const std::string& name) {
        return GuideManager::inst().getGuideAsset(name);
    }
    static int frameOf(const std::shared_ptr<platform::display::DisplayObject>& clip) {
        auto* reel = dynamic_cast<platform::display::TimelineClip*>(clip.get());
        return reel ? reel->currentFrame() : 0;
    }
    // What a player sees of a guide clip: 0 when it is off the screen, else its frame; `where` tells the holder.
    int shownFrame(const std::string& name, const platform::display::DisplayObject* where) {
        auto clip = clipOf(name);
        if (!clip || clip->parent() != where) return 0;
        return frameOf(clip);
    }
    const platform::display::DisplayObject* popupLayer() { return &QCpuRootNode::o().aboveLayer(); }
    // A tap on the guide clip where a player taps a tap card.
    bool tapClip(const std::string& name) {
        auto clip = clipOf(name);
        if (!clip) return false;
        const bool ok = ui().tap(*clip);
        advance(10);
        return ok;
    }
    // The voice-over playing now ("guide8" ...), "" for none.
    std::string voiceNow() const {
        const auto& cur = CSoundManager::getInstance().curSound();
        for (const auto& [name, s] : voices)
            if (cur.sound == s && cur.channel) return name;
        return "";
    }
    // How far into its sound the last voice-over started.
    static double voiceStart() {
        const auto& h = newLevelGuide::GuideController::current();
        return h && h->soundChannel ? h->soundChannel->position() : -1;
    }

    // The battle type the level is built as (7 for the training course).
    int levelBattleType = 1;
    std::shared_ptr<QCpuGpuScene> scene;
    std::shared_ptr<BattleGpuView> gpu;
    std::shared_ptr<BattleView> view;
    newLevelGuide::LevelGuideController* controller = nullptr;
    std::map<std::string, std::shared_ptr<RecordingModule>> standIns;
    std::map<std::string, std::shared_ptr<platform::sound::Sound>> voices;
    std::vector<Json> choices;
};

}  // namespace zentrove::test
