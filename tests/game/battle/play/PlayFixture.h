#pragma once
// A battle screen of recording views on the stage, the target names
// registered as the screen would, and a battle movie that records its entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/ParamRef.h"
#include "game/battle/play/PlayRecorders.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/support/GameUiTest.h"
#include "game/ui/battle/controller/SkillAnimationController.h"
#include "game/ui/battle/controller/SpriteController.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/gpu/SBattleCardView.h"
#include "game/ui/battle/object/Card.h"
#include "platform/Json.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Stage.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

using json = Json;

// Records the states the machine passes through, with their times.
class ProbeController : public SkillAnimationController {
public:
    ProbeController(BattleView* view, std::shared_ptr<PlayLog> log) : SkillAnimationController(view), _log(log) {}
    void setSkillState(int s) override {
        _log->add(fmt::format("state{}@{}", s, _oppIndex));
        SkillAnimationController::setSkillState(s);
    }
    int position() const { return _oppIndex; }

private:
    std::shared_ptr<PlayLog> _log;
};

// View: the recording battle screen (RecBattleView or another screen class built from the log).
template <class View = RecBattleView>
class PlayFixtureOf : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        CEngine::enterDataModule(CSystemSetting::NAME);
        setSettings(false, 1);
        log = std::make_shared<PlayLog>();
        view = std::make_shared<View>(log);
        gpu = std::make_shared<BattleGpuView>();
        view->battleGpuView = gpu.get();
        screen().stage().addChild(view);
        auto& sprites = SpriteController::o();
        for (int i = 0; i < 2; ++i) {
            for (int side = 1; side <= 2; ++side) {
                const std::string name = fmt::format("card{}_{}", side, i);
                auto card = std::make_shared<RecCardView>(name, side == 1, i, log);
                card->setX(100 + 250 * i);
                card->setY(side == 1 ? 367 : 75.95);
                view->addChild(card);
                gpu->addChild(card->sBattleCardView());
                sprites.setSpriteMap(name, card);
                cards[name] = card;
            }
        }
        for (const char* name : {"player1", "player2"}) {
            auto panel = std::make_shared<RecPanel>(name, log);
            view->addChild(panel);
            sprites.setSpriteMap(name, panel);
            panels[name] = panel;
        }
    }
    void TearDown() override {
        if (controller && controller->running()) controller->end();
        controller.reset();
        if (view && view->parent()) view->parent()->removeChild(view.get());
        cards.clear();
        panels.clear();
        view.reset();
        gpu.reset();
        GameUiTest::TearDown();
    }

    void setSettings(bool animation, double speed) {
        CEngine::setData(CSystemSetting::NAME,
                         {{"animation", animation}, {"battleSpeed", speed}, {"sound", true}, {"music", true}});
    }
    // A duel in round 1 in which I am `me`; player 1 chose slot c1 with s1
    // soldiers, player 2 slot c2 with s2.
    std::shared_ptr<Duel> makeDuel(const std::string& me, int c1, int s1, int c2, int s2) {
        CEngine::enterDataModule(CDataModuleDuel::NAME);
        auto* module = CDataModuleDuel::registered();
        auto duel = std::make_shared<Duel>();
        const json cards = json::array({{{"cardid", 1011}}, {{"cardid", 1011}}});
        duel->refreshWithData({{"myPlayerName", me},
                               {"currentRound", 1},
                               {"player1", {{"name", "player1"}, {"cardList", cards}}},
                               {"player2", {{"name", "player2"}, {"cardList", cards}}}});
        duel->setRoundData({{"roundNum", 1},
                            {"myPlayerName", me},
                            {"player1Choose", {{"cardIndex", c1}, {"soldierNum", s1}}},
                            {"player2Choose", {{"cardIndex", c2}, {"soldierNum", s2}}}});
        module->setDuel(duel);
        return duel;
    }
    // The battle movie stands in by a recorder.
    void registerMovie() {
        auto& modules = CEngine::sharedEngine().moduleManager();
        modules.unregister(std::string(movie->name()));
        modules.Register(movie);
    }
    // The movie closing: the replay event when asked, then its callback.
    void closeMovie(bool beforeCrit) {
        if (beforeCrit) CEventBus::sharedBus().dispatchEventWith("KEvent_Replay_Crit");
        ParamRef::call(movie->lastEnter()["callback"]);
    }
    void giveCard(const std::string& name, Json record) {
        cards[name]->refreshWithData(std::make_shared<Card>(Card::fromJson(record)));
    }

    // Starts a controller on the list; its end is logged as "ALL_END".
    void play(Json ops) {
        controller = std::make_shared<ProbeController>(view.get(), log);
        controller->operations = std::move(ops);
        controller->addOnceListener(BattleEvent::All_Skill_End, platform::listener([this] { log->add("ALL_END"); }));
        startedAt = PlayLog::now();
        controller->start();
    }
    // Turns the loop until the list ended, at most maxMs.
    bool runToEnd(double maxMs = 20000) {
        for (double t = 0; t < maxMs && !log->has("ALL_END"); t += 5) advance(5);
        return log->has("ALL_END");
    }
    double frameMs() const { return 1000.0 / platform::Runtime::current()->frameRate(); }

    std::shared_ptr<PlayLog> log;
    std::shared_ptr<RecordingModule> movie = std::make_shared<RecordingModule>("CModuleBattleMovie");
    std::shared_ptr<View> view;
    std::shared_ptr<BattleGpuView> gpu;
    std::map<std::string, std::shared_ptr<RecCardView>> cards;
    std::map<std::string, std::shared_ptr<RecPanel>> panels;
    std::shared_ptr<ProbeController> controller;
    double startedAt = 0;
};

using PlayFixture = PlayFixtureOf<>;

}  // namespace zentrove::test
