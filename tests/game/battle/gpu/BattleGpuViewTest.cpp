// The battle screen's GPU layer on the test screen: which buttons a battle
// type shows, the speed cycle with the bundle's frame rate, the escape and
// skip requests with their in-flight flags and error announcement.
#include <gtest/gtest.h>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/gpu/QELImageLoader.h"
#include "game/battle/gpu/BattleGpuFixture.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/data/systemSetting/CSystemSettingManager.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Player.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "support/RecordingModule.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;

// The classic screen's entrusting handlers, counted.
class EntrustScreen : public BattleView {
public:
    EntrustScreen() : BattleView(nullptr) {}
    // Neither override calls its base, so a tap only counts. Nothing switches the buttons over,
    // which is why the test below shows and hides the cancel button by hand.
    void _onClickEntrust(platform::Event*) override { ++entrusts; }
    void _onClickCancelEntrust(platform::Event*) override { ++cancels; }
    int entrusts = 0, cancels = 0;
};

// Holds one layer at a time. A test that goes through several cases calls drop() between them, and
// TearDown disposes whatever layer is left before the fixture lets go of the scene.
class GpuLayerTest : public BattleGpuFixture {
protected:
    void TearDown() override {
        if (layer) layer->dispose();
        layer.reset();
        BattleGpuFixture::TearDown();
    }
    // The parameters go in before the layer is made, because its constructor takes no arguments
    // and the battle type and background reach it through BattleParams.
    BattleGpuView& show(int battleType) {
        BattleParams::setParams(json{{"battleType", battleType}, {"bgImageName", "battle_bg_1.jpg"}});
        layer = std::make_shared<BattleGpuView>();
        scene->gpuScene->normalLayer().addChild(layer);
        ui().frame();
        return *layer;
    }
    // The layer taken down as the scene does.
    void drop() {
        // With no layer there is nothing to do. Otherwise the order is dispose, leave the parent,
        // release the pointer; the null left behind keeps TearDown from disposing the same layer
        // again.
        if (!layer) return;
        layer->dispose();
        if (auto* p = layer->parent()) p->removeChild(layer.get());
        layer.reset();
    }
    bool shown(const std::string& button) { return ui().visible("BattleGpuView/spr_battle_normal/" + button); }
    // The rate belongs to the shared bundle and not to the layer, so a value set earlier stays
    // until something sets it again.
    unsigned fps() { return GpuBundleManager::o().getBundle("battle_normal")->fps(); }
    // Puts a fresh duel into the data module with player1 as the own side. The returned player is
    // the very object the duel holds, so flags set by the layer can be read from it.
    std::shared_ptr<Player> startDuel() {
        scripted();
        CEngine::enterDataModule(CDataModuleDuel::NAME);
        auto duel = std::make_shared<Duel>();
        duel->setMyPlayerName("player1");
        duel->setPlayer1(std::make_shared<Player>());
        duel->setPlayer2(std::make_shared<Player>());
        auto* module = CDataModuleDuel::registered();
        EXPECT_NE(module, nullptr);
        if (module) module->setDuel(duel);
        return duel->player1();
    }
    // Taps the button and confirms the question box it opens.
    void tapAndConfirm(const std::string& button) {
        // The frame after each tap lets its result reach the screen; the question box has to be
        // there before its confirm button can be looked up.
        ASSERT_TRUE(ui().tap("BattleGpuView/spr_battle_normal/" + button));
        ui().frame();
        ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
        ui().frame();
    }
    int sentTo(const std::string& route) {
        int n = 0;
        // The comparison adds 1 or 0. The whole log is counted, so the number goes on growing
        // through a test.
        for (const auto& s : scripted().sent()) n += s.route == route;
        return n;
    }

    std::shared_ptr<BattleGpuView> layer;
};

TEST_F(GpuLayerTest, SkippableBattlesShowSkipOthersEscape) {
    struct Case {
        int type;
        bool skip;
    };
    // Types 0 to 10 each appear once; 5, 9 and 10 are the ones with the skip button.
    const Case cases[] = {{5, true},  {9, true},  {10, true}, {0, false}, {1, false}, {2, false},
                          {3, false}, {4, false}, {6, false}, {7, false}, {8, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        show(c.type);
        EXPECT_EQ(shown("skipButton"), c.skip);
        EXPECT_EQ(shown("escapeButton"), !c.skip);
        for (const char* always : {"entrustButton", "settingButton", "ruleButton"})
            EXPECT_TRUE(shown(always)) << always;
        // This button stays hidden until entrusting runs, whatever the battle type.
        EXPECT_FALSE(shown("cancelEntrustButton"));
        ASSERT_NE(layer->background(), nullptr);
        EXPECT_EQ(layer->background()->path(), "battle_bg_1.jpg");
        EXPECT_EQ(layer->getChildAt(0), layer->background()) << "the background lies at the bottom";
        // Without this the next case would add a second layer, and the button paths could find the
        // old one.
        drop();
    }
}

TEST_F(GpuLayerTest, TheEntrustingButtonsCallTheScreenWhileItLives) {
    // The layer is given a raw pointer, while this shared pointer is the screen's owner; letting
    // go of it below ends the screen.
    auto screen = std::make_shared<EntrustScreen>();
    BattleParams::setParams(json{{"battleType", 8}});
    layer = std::make_shared<BattleGpuView>();
    layer->setBattleView(screen.get());
    scene->gpuScene->normalLayer().addChild(layer);
    ui().frame();
    ASSERT_TRUE(ui().tap("BattleGpuView/spr_battle_normal/entrustButton"));
    EXPECT_EQ(screen->entrusts, 1);
    // The screen shows the cancel button once entrusting runs.
    layer->contentSprite()->getChildByName("cancelEntrustButton")->setVisible(true);
    ui().frame();
    ASSERT_TRUE(ui().tap("BattleGpuView/spr_battle_normal/cancelEntrustButton"));
    EXPECT_EQ(screen->cancels, 1);
    // Entrusting ends: the cancel button, which lies over the entrust button, goes again.
    layer->contentSprite()->getChildByName("cancelEntrustButton")->setVisible(false);
    ui().frame();
    screen.reset();
    EXPECT_EQ(layer->battleView(), nullptr) << "held weakly";
    // The button can still be tapped after the screen has gone, and the layer must then get by
    // with a null battleView().
    EXPECT_TRUE(ui().tap("BattleGpuView/spr_battle_normal/entrustButton"));
}

TEST_F(GpuLayerTest, AScreenOwnedByNoSharedPointerIsForgottenWhenItGoes) {
    layer = std::make_shared<BattleGpuView>();
    {
        // A screen on the stack has no shared pointer from which a weak one could be taken, so the
        // layer has to notice its end in another way.
        EntrustScreen screen;
        layer->setBattleView(&screen);
        EXPECT_EQ(layer->battleView(), &screen);
    }
    EXPECT_EQ(layer->battleView(), nullptr) << "no pointer to a screen that has gone";
}

TEST_F(GpuLayerTest, TheRuleButtonEntersTheRulePanelModule) {
    // The recorder takes the module's place before the tap, so entering the rule panel is counted
    // instead of opening the real one.
    auto rule = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), "CModuleBattleRule");
    ASSERT_TRUE(rule);
    show(8);
    ASSERT_TRUE(ui().tap("BattleGpuView/spr_battle_normal/ruleButton"));
    advance(10);
    EXPECT_EQ(rule->enters.size(), 1u);
}

TEST_F(GpuLayerTest, ThreeSpeedTapsComeBackToOneAndTheBundleFollows) {
    // The cycle is walked from a known start, since the first step taps the button that stands for
    // speed 1.
    setSetting("battleSpeed", 1);
    show(8);
    struct Step {
        const char* tap;
        double speed;
        const char* shown;
        unsigned fps;
    };
    // Each row names the button to tap and what must hold afterwards. The frame rate is 30 times
    // the speed: 30 * 1.5 = 45 and 30 * 2 = 60, and the third tap wraps round to 30.
    const Step steps[] = {
        {"speedButton1", 1.5, "speedButton1_5", 45},
        {"speedButton1_5", 2, "speedButton2", 60},
        {"speedButton2", 1, "speedButton1", 30},
    };
    EXPECT_TRUE(shown("speedButton1"));
    EXPECT_EQ(fps(), 30u);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tap);
        ASSERT_TRUE(ui().tap("BattleGpuView/spr_battle_normal/" + std::string(s.tap)));
        ui().frame();
        // A tap must change the stored setting and the running battle's value together, as the two
        // are read separately.
        EXPECT_EQ(CSystemSettingManager::getBattleSpeed(), s.speed);
        EXPECT_EQ(BattleParams::battleSpeed(), s.speed);
        for (const char* b : {"speedButton1", "speedButton1_5", "speedButton2"})
            EXPECT_EQ(shown(b), std::string(b) == s.shown) << b;
        EXPECT_EQ(fps(), s.fps);
    }
}

TEST_F(GpuLayerTest, AStoredSpeedOutsideTheThreePlaysAtOne) {
    // The four values are a number above the range, one below it, a text and a null. The text "2"
    // does not count as the speed 2.
    for (const json& stored : {json(3), json(0.5), json("2"), json(nullptr)}) {
        SCOPED_TRACE(stored.dump());
        setSetting("battleSpeed", stored);
        // The rate is first pushed to 60, so the 30 expected below can only come from showing the
        // layer and not from an earlier case.
        GpuBundleManager::o().getBundle("battle_normal")->setFps(60);
        show(8);
        EXPECT_TRUE(shown("speedButton1"));
        EXPECT_FALSE(shown("speedButton1_5"));
        EXPECT_FALSE(shown("speedButton2"));
        EXPECT_EQ(fps(), 30u);
        drop();
    }
}

TEST_F(GpuLayerTest, QuickConfirmedLeavesSendOneRequestAndMarkTheOwnSide) {
    struct Case {
        int type;
        const char* button;
        const char* route;
        const char* mark;
    };
    // Both buttons follow the same course, but each has its own route and its own flag on the
    // player.
    const Case cases[] = {
        {8, "escapeButton", "battle.battleHandler.escapeDuel", "escape"},
        {5, "skipButton", "battle.battleHandler.autoBattle", "autoBattle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case gets new players, so a flag found below was not left by the case before.
        auto me = startDuel();
        show(c.type);
        tapAndConfirm(c.button);
        // The question box opens again while the first request is unanswered, but confirming it
        // must not send another.
        tapAndConfirm(c.button);
        EXPECT_EQ(sentTo(c.route), 1) << "the second waits for the first reply";
        // The flag is already set here, before any reply has been given.
        EXPECT_TRUE(me->flag(c.mark));
        ASSERT_FALSE(scripted().sent().empty());
        EXPECT_EQ(scripted().sent().back().msg, json::object());
        // Answered, the next confirmed tap may ask again.
        ASSERT_TRUE(scripted().reply(c.route, json{{"code", 200}}));
        advance(10);
        tapAndConfirm(c.button);
        // The log still holds the first request, so 2 means that exactly one more went out after
        // the reply.
        EXPECT_EQ(sentTo(c.route), 2);
        // The second request is answered too, so no reply is outstanding when the layer is
        // dropped.
        ASSERT_TRUE(scripted().reply(c.route, json{{"code", 200}}));
        advance(10);
        drop();
    }
}

TEST_F(GpuLayerTest, CancellingTheQuestionSendsNothing) {
    startDuel();
    show(8);
    ASSERT_TRUE(ui().tap("BattleGpuView/spr_battle_normal/escapeButton"));
    ui().frame();
    ASSERT_TRUE(ui().tap("QuestionBox/**/cancelBtn"));
    advance(10);
    EXPECT_EQ(sentTo("battle.battleHandler.escapeDuel"), 0);
    // Opening the question must not raise the flag by itself; it belongs to a request that was
    // really sent.
    EXPECT_FALSE(layer->escapeInFlight());
}

TEST_F(GpuLayerTest, AnErrorReplyAnnouncesTheEscapeErrorAndASuccessDoesNot) {
    startDuel();
    const auto& errors = heard("onEscapeError");
    struct Case {
        int type;
        const char* button;
        const char* route;
        json reply;
        size_t announced;
    };
    // The last column is a running total, because the error list is shared by the whole loop: 0,
    // then 1, still 1 after a success, then 2. A failed skip is announced by the same event as a
    // failed escape.
    const Case cases[] = {
        {8, "escapeButton", "battle.battleHandler.escapeDuel", {{"code", 200}}, 0},
        {8, "escapeButton", "battle.battleHandler.escapeDuel", {{"errcode", 7}}, 1},
        {5, "skipButton", "battle.battleHandler.autoBattle", {{"code", 200}}, 1},
        {5, "skipButton", "battle.battleHandler.autoBattle", {{"errcode", 203}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        show(c.type);
        tapAndConfirm(c.button);
        ASSERT_TRUE(scripted().reply(c.route, c.reply));
        advance(10);
        EXPECT_EQ(errors.size(), c.announced);
        // Both flags must be down after an error as well as after a success, so that the player
        // can try again.
        EXPECT_FALSE(layer->escapeInFlight());
        EXPECT_FALSE(layer->skipInFlight());
        drop();
    }
}

TEST_F(GpuLayerTest, AReplyAfterDisposalTouchesNothing) {
    startDuel();
    const auto& errors = heard("onEscapeError");
    show(8);
    tapAndConfirm("escapeButton");
    // The layer goes while its request is still open, so the reply below finds its sender
    // disposed.
    drop();
    // An errcode is used on purpose: with a living layer it would raise onEscapeError, as the test
    // above shows, so an empty list means the late reply was ignored.
    ASSERT_TRUE(scripted().reply("battle.battleHandler.escapeDuel", json{{"errcode", 1}}));
    advance(10);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace zentrove::test
