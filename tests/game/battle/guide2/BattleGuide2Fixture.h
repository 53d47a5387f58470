#pragma once
// Tutorial battle 2 on the real battle core: a ready module that plugs the
// battle's simulated command controller, scripted screen and script into the
// base ready module (as the tutorial flow does for level 2), a paired scene for
// it to play on, a journal of every canned command in the order it is fed, and
// the analytics events sent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/battle/entry/EntryFixture.h"
#include "game/data/TableValue.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/module/umeng/PlatformServices.h"
#include "game/ui/battle/BattleRuleTip.h"
#include "game/ui/battle/guide2/BattleGuideView2.h"
#include "game/ui/battle/guide2/controller/BattleGuideController2.h"
#include "game/ui/battle/guide2/controller/BattleGuideNetController2.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Player.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/LockButtonView.h"
#include "platform/display/TimelineClip.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"

namespace zentrove::test {

// The simulated controller, keeping the subroute of each command it is fed.
class JournalNetController2 : public battleguide2::BattleGuideNetController2 {
public:
    explicit JournalNetController2(std::vector<std::string>* journal) : _journal(journal) {}

protected:
    void _onNetworkBattleCommand(const Json& data) override {
        if (_journal) _journal->push_back(TableValue::text(TableValue::cell(data, "subroute")));
        BattleGuideNetController2::_onNetworkBattleCommand(data);
    }

private:
    std::vector<std::string>* _journal;
};

// The base ready module with battle 2's hooks, standing where the tutorial flow's ready module does.
class Guide2Ready : public CModuleBattleReady {
public:
    static constexpr const char* NAME = "BattleGuide2TestReady";
    explicit Guide2Ready(std::vector<std::string>* journal) : CModuleBattleReady(NAME), _journal(journal) {}

    battleguide2::BattleGuideView2* view() const {
        return dynamic_cast<battleguide2::BattleGuideView2*>(currentView());
    }
    battleguide2::BattleGuideNetController2* net() const {
        return dynamic_cast<battleguide2::BattleGuideNetController2*>(battleNetController());
    }

protected:
    void _initBattleController(const Params&) override {
        _battleNetController = std::make_shared<JournalNetController2>(_journal);
        _battleNetController->initialize();
        _battleNetController->setIsQueueBusy(true);
    }
    void _initGuide(const std::shared_ptr<platform::display::DisplayObject>& clip) override {
        auto view = std::make_shared<battleguide2::BattleGuideView2>(clip);
        auto* net = this->net();
        _battleNetController->setBattleView(view);
        view->netController = net;
        _battleView = view;
        battleguide2::BattleGuideController2::o().initialize(view, net);
        battleguide2::BattleGuideController2::o().start();
    }
    // The opening curtain's close: the battle screen shows and the duel start is complete.
    void _exitLoadingModule() override {
        auto& bus = CEventBus::sharedBus();
        bus.dispatchEventWith(CEventConsts::KBattleShowCpuLayer);
        bus.dispatchEventWith(CEventConsts::KBattleNetCommandComplete);
    }
    void _disposeGuideController() override { battleguide2::BattleGuideController2::o().dispose(); }
    void _sendReady() override {}

private:
    std::vector<std::string>* _journal;
};

class Guide2BattleTest : public EntryTest {
protected:
    void SetUp() override {
        PlatformServices::reset();
        device = PhoneDevice::install("iOS");
        umeng = std::make_unique<AneRecorder>("com.qel.ane.umengame");
        EntryTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBattleArt());
        ASSERT_NO_FATAL_FAILURE(loadBundles({"guidepig.bundle", BattleRuleTip::BUNDLE_FILE}));
        CEngine::enterDataModule(CSystemSetting::NAME);
        CEngine::setData("CDataUserInfo", {{"uid", 70138}, {"level", 1}});
        cardShow = record("CModuleCardShow");
        auto& modules = CEngine::sharedEngine().moduleManager();
        flowExits = registerRecorder(modules, "CModuleBattleGuide");
        ASSERT_TRUE(flowExits);
        ready = std::make_shared<Guide2Ready>(&fed);
        ASSERT_TRUE(modules.Register(std::static_pointer_cast<CModuleBase>(ready)));
        BattleParams::setParams(Json{{"battleType", CBattleConsts::Battle_Type::Guide}, {"level", "0-2"}});
        advance(10);
    }
    void TearDown() override {
        if (ready && ready->isEnter()) CEngine::exitModule(Guide2Ready::NAME);
        advance(50);
        GuideManager::inst().unlock();
        ready.reset();
        BattleParams::clear();
        EntryTest::TearDown();
        umeng.reset();
        device.reset();
        PlatformServices::reset();
    }

    // As the loading step leaves it: the canned record held, a paired scene running, the ready module entered.
    void enterBattle() {
        holdDuel(battleguide2::BattleGuideNetController2::getDuelData()["duel"]);
        scene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(scene);
        advance(50);
        CEngine::enterModule(Guide2Ready::NAME);
        for (int i = 0; i < 3000 && !ready->assetsFinished(); ++i) advance(5);
        ASSERT_TRUE(ready->assetsFinished());
        ASSERT_NE(ready->view(), nullptr);
    }

    // Runs the clock in small steps until the condition holds (or the limit).
    template <class F>
    bool until(F&& done, int limitMs = 20000) {
        for (int t = 0; t < limitMs; t += 20) {
            if (done()) return true;
            advance(20);
        }
        return done();
    }

    // The guide clip of battle 2 and where it is.
    static platform::display::DisplayObjectPtr guideClip() {
        return GuideManager::inst().getGuideAsset("battleGuide2");
    }
    bool pointerOnScreen(int frame) const {
        auto c = guideClip();
        return c && ready->view() && c->parent() == ready->view() && ready->view()->guide().currentFrame() == frame;
    }
    static bool tapCardOnTop(int frame) {
        auto c = guideClip();
        auto* reel = dynamic_cast<platform::display::TimelineClip*>(c.get());
        return reel && c->parent() == &QCpuRootNode::o().aboveLayer() && reel->currentFrame() == frame;
    }
    // Waits for the player's turn of that round: its pointer frame shows.
    void waitForMyTurn(int round) {
        const int frame = round == 1 ? battleguide2::BattleGuideView2::FRAME_TAKE_SECOND_CARD
                                     : battleguide2::BattleGuideView2::FRAME_TAKE_FIRST_CARD;
        ASSERT_TRUE(until([&] { return pointerOnScreen(frame); })) << "no turn pointer in round " << round;
        // The cards' own flight ends a moment after the turn starts.
        advance(600);
    }

    bool tapMyCard(int index) { return ui().tap("QELRootNode/**/myCardGpu_" + std::to_string(index)); }
    bool tapStartFight() { return ui().tap("chooseNumPanel/startFightButton"); }

    // Both lives as the duel record holds them: mine, then the computer's.
    static std::pair<int, int> lives() {
        auto duel = CDataModuleDuel::current();
        if (!duel || !duel->myself() || !duel->opponent()) return {-1, -1};
        return {duel->myself()->life(), duel->opponent()->life()};
    }
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& args : umeng->argsOf("event")) out.push_back(args[0].get<std::string>());
        return out;
    }
    int eventCount(const std::string& id) const {
        int n = 0;
        for (const auto& e : events()) n += e == id;
        return n;
    }

    std::unique_ptr<PhoneDevice::Installed> device;
    std::unique_ptr<AneRecorder> umeng;
    std::vector<std::string> fed;
    std::shared_ptr<Guide2Ready> ready;
    std::shared_ptr<QCpuGpuScene> scene;
    std::shared_ptr<RecordingModule> cardShow;
    std::shared_ptr<RecordingModule> flowExits;
};

}  // namespace zentrove::test
