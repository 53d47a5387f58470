// What a player's press meets on the battle screen and after the battle: every
// button of the screen takes its own press, a single duel leaves no loading
// overlay behind, and once the result is left nothing of the battle lies over
// the screen it was started from.
#include <functional>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/gpu/QELRootNode.h"
#include "engine/utils/CToolLanguage.h"
#include "game/battle/entry/EntryFixture.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/module/battle/CModuleBattle.h"
#include "game/module/battle/CModuleBattleReady.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/ui/battle/BattleView.h"
#include "platform/display/gpu/Quad.h"
#include "platform/ui/Button.h"

using namespace zentrove;
using namespace zentrove::test;
using json = zentrove::Json;
using platform::display::DisplayObject;
using platform::display::Point;

namespace {

constexpr const char* PUSH = "battle.onBattleCommand";
constexpr const char* CREATE_SINGLE = "main.battleHandler.createSingleDuel";

// The buttons the battle screen places on each tree.
const std::vector<std::string> GPU_BUTTONS = {"entrustButton", "cancelEntrustButton", "escapeButton", "skipButton",
                                              "settingButton", "ruleButton",          "speedButton1", "speedButton1_5",
                                              "speedButton2",  "playerInfoButton"};
const std::vector<std::string> CHOOSE_BUTTONS = {
    "closeButton",   "plusButton",          "minusButton", "startFightButton",      "abuseButton",
    "inspireButton", "abuseSelectedButton", "slideButton", "inspireSelectedButton", "chatButton"};

// The names from a node up to its tree's top.
std::string pathOf(const DisplayObject* node) {
    std::string out;
    for (; node; node = node->parent())
        out = (node->name().empty() ? "?" : node->name()) + (out.empty() ? "" : "/") + out;
    return out.empty() ? "nothing" : out;
}

bool within(const DisplayObject* node, const DisplayObject& ancestor) {
    for (; node; node = node->parent())
        if (node == &ancestor) return true;
    return false;
}

class BattleInput : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBattleArt());
        CEngine::enterDataModule(CSystemSetting::NAME);
        CEngine::setData("CDataUserInfo", {{"uid", 101}, {"level", 20}, {"coin", 10}});
        auto& s = scripted();
        s.onRequest("battle.battleHandler.getDuel", [this](const json&) { return json{{"duel", duel}}; });
        s.onRequest("battle.battleHandler.readyDuel", json::object());
        s.onRequest("battle.battleHandler.readyRound", json::object());
        s.onRequest(CREATE_SINGLE, json::object());
        advance(10);
    }
    void TearDown() override {
        if (auto* b = CEngine::sharedEngine().moduleManager().getModule(CModuleBattle::NAME); b && b->isEnter())
            CEngine::exitModule(CModuleBattle::NAME);
        EntryTest::TearDown();
    }
    static CModuleNetworkLoading& overlay() {
        return *CEngine::sharedEngine().moduleManager().getModuleAs<CModuleNetworkLoading>(CModuleNetworkLoading::NAME);
    }

    // What a press at a screen point meets, by the trees' own hit tests: a classic object over the point takes it
    // first; only a press that reaches the classic stage goes on to the GPU tree.
    DisplayObject* pressedAt(Point p) {
        auto& stage = screen().stage();
        DisplayObject* classic = stage.targetAt(p.x, p.y);
        if (classic != &stage) return classic;
        auto* gpu = screen().gpu();
        if (!gpu || !gpu->isStarted()) return classic;
        return gpu->stage().hitTest(gpu->screenToStage(p.x, p.y), true);
    }
    // The node takes a press at its centre.
    void expectTakesItsPress(const DisplayObject& node, const std::string& what) {
        const auto* hit = pressedAt(UiDriver::screenCentre(node));
        EXPECT_TRUE(within(hit, node)) << what << " is covered by " << pathOf(hit);
    }
    // Every shown button of those names takes its own press; gives how many were shown.
    int expectButtonsTakeTheirPresses(const std::vector<std::string>& names) {
        int shown = 0;
        for (const auto& name : names)
            for (auto* node : ui().findAll("QELRootNode/**/" + name)) {
                if (!UiDriver::isShown(*node)) continue;
                ++shown;
                expectTakesItsPress(*node, name);
            }
        return shown;
    }

    // Runs the battle entered by `enter` to my turn of the first round.
    void playToMyTurn(const std::function<void()>& enter) {
        enter();
        ASSERT_NO_FATAL_FAILURE(playToMyFirstTurn(duel));
        ASSERT_NE(ready()->currentView(), nullptr);
    }
    void enterBattle(int battleType) { CEngine::enterModule(CModuleBattle::NAME, json{{"battleType", battleType}}); }

    // Confirms the question box shown now.
    void confirm() {
        ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
        advance(500);
    }

    // Four cards a side, as a full deck fills both rows to their edges.
    json duel = [] {
        json d = entryDuel();
        d["firstPlayer"] = "player1";
        d["player1"]["cardList"] = json::array({entryCard(2031), entryCard(2051), entryCard(2001), entryCard(2021)});
        d["player2"]["cardList"] = json::array({entryCard(2001), entryCard(2061), entryCard(2021), entryCard(2031)});
        return d;
    }();
};

TEST_F(BattleInput, EveryButtonOfTheScreenTakesItsOwnPress) {
    struct Case {
        const char* name;
        int battleType;
        const char* leave;  // escape or skip
    };
    for (const Case& c : {Case{"free battle", 2, "escapeButton"}, Case{"tower", 5, "skipButton"}}) {
        SCOPED_TRACE(c.name);
        // The duel record's type is the one the screen follows.
        duel["battleType"] = c.battleType;
        ASSERT_NO_FATAL_FAILURE(playToMyTurn([&] { enterBattle(c.battleType); }));
        auto* leave = ui().find(std::string("QELRootNode/**/") + c.leave);
        ASSERT_NE(leave, nullptr);
        ASSERT_TRUE(UiDriver::isShown(*leave));
        EXPECT_GE(expectButtonsTakeTheirPresses(GPU_BUTTONS), 5) << "leave, entrust, setting, rule, speed, profile";

        // My card opens the choose panel: its buttons answer as well.
        for (int i = 0; i < 2 && !ui().visible("BattleView/**/startFightButton"); ++i) {
            ASSERT_TRUE(ui().tap("QELRootNode/**/myCardGpu_1"));
            for (int t = 0; t < 400 && !ui().visible("BattleView/**/startFightButton"); ++t) advance(10);
        }
        ASSERT_TRUE(ui().visible("BattleView/**/startFightButton"));
        EXPECT_GE(expectButtonsTakeTheirPresses(CHOOSE_BUTTONS), 4) << "close, plus, minus, start";
        ASSERT_TRUE(ui().tap("BattleView/**/closeButton"));
        advance(1000);

        // Entrusting shows its cancel button in the place of the entrust button.
        ASSERT_TRUE(ui().tap("QELRootNode/**/entrustButton"));
        advance(300);
        ASSERT_NO_FATAL_FAILURE(confirm());
        ASSERT_TRUE(ready()->currentView()->isEntrusting);
        auto* cancel = ui().find("QELRootNode/**/cancelEntrustButton");
        ASSERT_TRUE(cancel && UiDriver::isShown(*cancel));
        expectTakesItsPress(*cancel, "cancelEntrustButton");

        // And the leave button's press is its own: it asks its question.
        ASSERT_TRUE(ui().tap(std::string("QELRootNode/**/") + c.leave));
        advance(300);
        EXPECT_EQ(ui().shownMessage("QuestionBox"),
                  CToolLanguage::o().getLanguageString(c.battleType == 5 ? "BATTLE_SKIP_QUES" : "BATTLE_ESCAPE_QUES"));
        ASSERT_TRUE(ui().tap("QuestionBox/**/cancelBtn"));
        CEngine::exitModule(CModuleBattle::NAME);
        advance(1000);
    }
}

// The single duel's module enters the battle for real: no wait of the loading overlay is left over the battle's
// screen, nor after the battle is left.
TEST_F(BattleInput, ASingleDuelLeavesNoLoadingOverlayOverTheBattleOrAfterIt) {
    ASSERT_NO_FATAL_FAILURE(playToMyTurn([] { CEngine::enterModule("CModuleBattleSingle"); }));
    EXPECT_EQ(sentCount(CREATE_SINGLE), 1);
    EXPECT_EQ(overlay().depth(), 0);
    EXPECT_EQ(QCpuRootNode::o().loadLayer().numChildren(), 0) << "no blocker over the battle";
    EXPECT_GE(expectButtonsTakeTheirPresses({"entrustButton", "settingButton"}), 2);
    ASSERT_TRUE(ui().tap("QELRootNode/**/entrustButton"));
    advance(300);
    EXPECT_EQ(ui().shownMessage("QuestionBox"), CToolLanguage::o().getLanguageString("BATTLE_ENTRUST_QUES"));
    ASSERT_TRUE(ui().tap("QuestionBox/**/cancelBtn"));

    CEngine::exitModule(CModuleBattle::NAME, {{"changeToNormalMusic", true}});
    advance(1000);
    EXPECT_EQ(QELDirector::o().runningScene(), base);
    EXPECT_EQ(overlay().depth(), 0);
    EXPECT_FALSE(overlay().isEnter());
    EXPECT_EQ(QCpuRootNode::o().loadLayer().numChildren(), 0) << "no blocker after the battle";
}

// After the result is left, the closing gate has gone with the battle: the starting screen below takes presses,
// and the next battle's buttons take theirs.
TEST_F(BattleInput, TheClosingGateLeavesTheStageWithTheBattle) {
    auto hubButton = std::make_shared<platform::ui::Button>();
    hubButton->setName("hubButton");
    hubButton->setDefaultIcon(std::make_shared<platform::gpu::Quad>(200, 120, 0x336699));
    hubButton->setX(380);
    hubButton->setY(260);
    int hubTaps = 0;
    auto onHubTap = platform::listener([&] { ++hubTaps; });
    hubButton->addEventListener(platform::ui::Button::TRIGGERED, onHubTap);
    base->gpuScene->normalLayer().addChild(hubButton);
    advance(50);

    for (int battle = 1; battle <= 2; ++battle) {
        SCOPED_TRACE("battle " + std::to_string(battle));
        ASSERT_NO_FATAL_FAILURE(playToMyTurn([&] { enterBattle(2); }));
        EXPECT_EQ(ui().find("SBattleGateEndView"), nullptr) << "no closing gate of an earlier battle";
        EXPECT_GE(expectButtonsTakeTheirPresses({"entrustButton", "escapeButton", "settingButton"}), 3);

        json end = duel;
        end["player2"]["life"] = 0;
        scripted().push(PUSH, {{"subroute", "onDuelEnd"},
                               {"duelid", "d-7"},
                               {"msgIndex", 3},
                               {"duel", end},
                               {"duelEnd", {{"win", true}, {"reward", {{"coin", 300}, {"exp", 120}}}}}});
        for (int i = 0; i < 2000 && !ui().find("SBattleGateEndView"); ++i) advance(10);
        ASSERT_NE(ui().find("SBattleGateEndView"), nullptr);
        for (int i = 0; i < 2000 && !ui().visible("CBattleAccountView/**/backToHallBtn"); ++i) advance(10);
        ASSERT_TRUE(ui().visible("CBattleAccountView/**/backToHallBtn"));
        advance(1500);
        ASSERT_TRUE(ui().tap("CBattleAccountView/**/backToHallBtn"));
        advance(1000);

        ASSERT_EQ(QELDirector::o().runningScene(), base);
        auto* gate = ui().find("SBattleGateEndView");
        EXPECT_TRUE(!gate || !gate->stage()) << "the closing gate is still on the stage";
        EXPECT_EQ(QELRootNode::o()->numChildren(), 1) << "only the starting screen's GPU half is shown";
        expectTakesItsPress(*hubButton, "the starting screen's button");
        const int before = hubTaps;
        ASSERT_TRUE(ui().tap("hubButton"));
        EXPECT_EQ(hubTaps, before + 1);
    }
}

}  // namespace

namespace {

// The battle without its classic art: the application folder lacks battle_normal.bundle.
class BattleLoadFail : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadGpu({"battle_gate", "battle_normal", "smallcard"}));
        CEngine::enterDataModule(CSystemSetting::NAME);
        auto& s = scripted();
        s.onRequest("battle.battleHandler.getDuel", [](const json&) { return json{{"duel", entryDuel()}}; });
        s.onRequest("battle.battleHandler.readyDuel", json::object());
        advance(10);
    }
};

TEST_F(BattleLoadFail, WithoutTheBattleArtTheBattleIsLeftWithItsMessage) {
    auto* ready = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleBattleReady>(CModuleBattleReady::NAME);
    auto* battle = CEngine::sharedEngine().moduleManager().getModule(CModuleBattle::NAME);
    CEngine::enterModule(CModuleBattle::NAME, json{{"battleType", 2}});
    for (int i = 0; i < 1500 && battle->isEnter(); ++i) advance(10);
    EXPECT_FALSE(battle->isEnter()) << "the battle is left";
    EXPECT_EQ(sentCount("battle.battleHandler.readyDuel"), 0) << "no screen was made to be ready on";
    EXPECT_FALSE(ready->isEnter());
    advance(500);
    EXPECT_EQ(ui().shownMessage(), CToolLanguage::o().getLanguageString("BATTLE_LOAD_FAIL"));
    EXPECT_EQ(QELDirector::o().runningScene(), base) << "the battle scene is popped";
    EXPECT_EQ(QCpuRootNode::o().loadLayer().numChildren(), 0) << "no overlay is left";
    // The message takes its own press and goes.
    ASSERT_TRUE(ui().tap("MessageBox/**/msg"));
    advance(500);
    EXPECT_EQ(ui().shownMessage(), "");
}

}  // namespace
