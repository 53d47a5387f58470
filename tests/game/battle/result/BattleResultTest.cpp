// The result screen after a duel: its module on the scene stack, the panels,
// the rewards in their slots and dialogs, the buttons and the tutorial hooks
// of the first story levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/LadderBadgeSprite.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/cpu/QELDialogBase.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELImageLoader.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/module/battle/CModuleBattleAccount.h"
#include "game/module/umeng/PlatformServices.h"
#include "game/support/GameUiTest.h"
#include "game/ui/battle/BattleAccountView.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/common/RewardBoxBigCard.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GestureView.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/guide/GuideUtils.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/TextField.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"
#include "support/RecordingModule.h"

using namespace zentrove;
using namespace zentrove::test;
using json = zentrove::Json;
namespace display = zentrove::platform::display;

namespace {

// The values go in as "battleType". The tables below show the screen grouping them: kFree and
// kLadder offer the friend button, a loss in kSingle or kTower sends the lose signal, and a loss
// in kFree sends the win signal.
constexpr int kSingle = 1, kFree = 2, kLadder = 3, kTower = 5, kGuideLevel = 7, kEventFirst = 9;

// Each test starts with two scenes on the stack, the starter and a battle scene above it. The
// result screen replaces the top one and pops itself when left, so a test that shows a second
// screen has to push a new battle scene first.
class BattleResult : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // An ASSERT in the base SetUp returns only from that function, so its failure has to be
        // asked for here before anything is built on it.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"battle_normal.bundle", "msgbox.bundle", "guidepig.bundle", "guide.bundle",
                                             "card.bundle", "cardshow.bundle", "main.bundle"}));
        auto& engine = CEngine::sharedEngine();
        // The card draw has screen tests of its own; here only whether the result enters it counts.
        recorders["CModuleGetCard"] = replaceWithRecorder(engine.moduleManager(), "CModuleGetCard");
        ASSERT_TRUE(recorders["CModuleGetCard"]);
        // The own profile has screen tests of its own; here only whether the result enters it counts.
        recorders["CModulePlayerInfo"] = replaceWithRecorder(engine.moduleManager(), "CModulePlayerInfo");
        ASSERT_TRUE(recorders["CModulePlayerInfo"]);
        // These two have no module registered yet, so a recorder is added instead of replacing
        // one. The assertion fails as soon as a real module takes the name, which tells the
        // maintainer to move the test over to it.
        for (const char* name : {"CModuleUserInfo", "CModulFriend"}) {
            ASSERT_EQ(engine.moduleManager().getModule(name), nullptr) << name << " is built now: test the real one";
            auto m = registerRecorder(engine.moduleManager(), name);
            ASSERT_TRUE(m);
            recorders[name] = m;
        }
        // The drama player has screen tests of its own; here only whether the result leaves it counts.
        recorders["CModuleDRAMA"] = replaceWithRecorder(engine.moduleManager(), "CModuleDRAMA");
        ASSERT_TRUE(recorders["CModuleDRAMA"]);
        // The battle holds the dialog queue until it has gone.
        QELDialogQueue::o().SetDoNotDisturbMode(true);
        // The source reads the member at each draw, so a test picks the next draw by setting
        // random before it shows the screen.
        BattleRandom::setSource([this] { return random; });
        GuideService::inst();
        ButtonService::inst().init();
        CEngine::setData("CDataUserInfo", {{"uid", 101}, {"level", 3}, {"exp", 1850}, {"coin", 4321}});
        starter = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(starter);
        // Measured between the two pushes. With the result on the stack the size is therefore
        // depth + 1, and after its pop it is depth again.
        depth = QELDirector::o().sceneStack().size();
        battleScene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(battleScene);
        advance(10);
    }
    void TearDown() override {
        // The device and the platform services were installed on top of the base fixture, so they
        // are taken down before it.
        device.reset();
        PlatformServices::reset();
        GameUiTest::TearDown();
    }

    // Builds one player's half of the duel data from defaults. Keys in extra win over them, and a
    // null in extra replaces the default too, which is how a test takes away "soldierStart" or
    // "lifeStart".
    static json side(const std::string& name, const json& extra) {
        json p = {{"name", name},
                  {"nickname", name == "player1" ? "Aster" : "Borin"},
                  {"life", 5},
                  {"lifeStart", 10},
                  {"remainSoldierNum", 30},
                  {"soldierStart", 120},
                  {"headpic", "card_head_1021.png"},
                  {"gender", 0}};
        // With anything but an object the defaults stand as they are.
        if (extra.is_object()) p.update(extra);
        return p;
    }
    // A finished duel: I am player1.
    std::shared_ptr<Duel> makeDuel(const json& me = json::object(), const json& oppo = json::object()) {
        auto d = std::make_shared<Duel>();
        d->refreshWithData({{"myPlayerName", "player1"},
                            {"duelid", "d1"},
                            {"player1", side("player1", me)},
                            {"player2", side("player2", oppo)}});
        // Kept in the fixture so that params() hands this duel over instead of making a default
        // one.
        duel = d;
        return d;
    }
    // The result parameters as the duel-end handler makes them.
    json params(bool win, int type, const json& reward, const json& extraBattle = json::object()) {
        // A default duel is made only when the test has none yet. A duel from an earlier
        // makeDuel() stays for every later screen of the same test, so a special one must be made
        // before params() is called.
        if (!duel) makeDuel();
        json bp = {{"battleType", type}, {"bgImageName", "battleground_3_1.gtx"}};
        // The extra keys go in last. They can add "onRetry" or "level" and would also overwrite
        // the type and the background name set just above.
        bp.update(extraBattle);
        return {{"duel", ParamRef::ref(duel)}, {"win", win}, {"battleParam", bp}, {"reward", reward}};
    }
    // Returns the extra battle parameters for params(), with a callback that notes the state at
    // the moment it runs. Looking only afterwards could not tell whether the mark was set and the
    // screen left before the retry or after it.
    json withRetry() {
        retry = ParamRef::callback([this](const json&) {
            ++retries;
            challengeAgainAtRetry = BattleAccountView::_isChallengeAgine;
            accountEnteredAtRetry = module()->isEnter();
        });
        return {{"onRetry", ParamRef::ref(retry)}};
    }

    CModuleBattleAccount* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleBattleAccount>(CModuleBattleAccount::NAME);
    }
    // Enters the module and turns the loop until the screen has initialised.
    std::shared_ptr<BattleAccountView> show(const json& p) {
        CEngine::enterModule(CModuleBattleAccount::NAME, p);
        // Gives up after 50 turns and returns what is there, which is null if no view was made.
        // Callers therefore wrap the result in ASSERT_TRUE before they touch any panel.
        for (int i = 0; i < 50 && !(module()->view() && module()->view()->isInitialized()); ++i) advance(10);
        return module()->view();
    }
    static std::string path(const std::string& name) { return "CBattleAccountView/**/" + name; }
    std::string text(const std::string& name) { return ui().text(path(name)).value_or("<none>"); }
    bool shown(const std::string& name) { return ui().visible(path(name)); }
    // Drawn, for a backdrop that the panel above it covers.
    bool drawn(const std::string& name) {
        auto* n = ui().find(path(name));
        return n && test::UiDriver::isShown(*n);
    }
    // Gives -1 when the node is missing or is no movie clip. The frames expected in these tests
    // start at 1, so -1 fails every comparison.
    int frameOf(const std::string& name) {
        auto* clip = dynamic_cast<display::MovieClip*>(ui().find(path(name)));
        return clip ? clip->currentFrame() : -1;
    }
    std::string lang(const std::string& key, const json& p = nullptr) {
        return CToolLanguage::o().getLanguageString(key, p);
    }
    // The waiting dialogs, oldest first, taken off the queue.
    std::vector<std::shared_ptr<QELDialogBase>> takeDialogs() {
        // Empties the queue up to the first null. The returned pointers keep the dialogs alive
        // after they have left it, so a test can open them later one at a time.
        std::vector<std::shared_ptr<QELDialogBase>> out;
        while (auto d = QELDialogQueue::o().ShiftQueue()) out.push_back(d);
        return out;
    }
    // Every text of a dialog's panel, once it has been opened.
    static std::vector<std::string> textsOf(const display::DisplayObject* node) {
        // Walks the tree depth first: the node's own text if it is a text field, then the texts of
        // each child in order. A null node gives an empty list.
        std::vector<std::string> out;
        if (auto* tf = dynamic_cast<const display::TextField*>(node)) out.push_back(tf->text());
        if (node && node->isContainer()) {
            const auto& c = static_cast<const display::DisplayObjectContainer&>(*node);
            for (int i = 0; i < c.numChildren(); ++i)
                for (auto& t : textsOf(c.getChildAt(i).get())) out.push_back(t);
        }
        return out;
    }
    const std::vector<json>& bus(const char* name) { return heard(name); }

    // Keyed by module name. The recorders live as long as the test, so their enters and exits add
    // up over the cases of a loop unless a case clears them.
    std::map<std::string, std::shared_ptr<RecordingModule>> recorders;
    std::shared_ptr<QCpuGpuScene> starter, battleScene;
    // The stack's depth with the starter's scene on top.
    size_t depth = 0;
    std::shared_ptr<Duel> duel;
    std::shared_ptr<ParamRef::Callback> retry;
    int retries = 0;
    // Both start at the opposite of what the retry test expects, so a callback that never ran
    // cannot pass for one that ran at the right time.
    bool challengeAgainAtRetry = false, accountEnteredAtRetry = true;
    double random = 0;
    // Empty unless a test installs a phone. Held here so that it lasts through all cases of that
    // test and goes in TearDown.
    std::unique_ptr<PhoneDevice::Installed> device;
};

TEST_F(BattleResult, EnteringReplacesTheBattleSceneAndLeavesTheBattleWithoutASecondPop) {
    auto view = show(params(true, kFree, {{"coin", 10}}));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->name(), "CBattleAccountView");
    auto& stack = QELDirector::o().sceneStack();
    ASSERT_EQ(stack.size(), depth + 1) << "the battle's scene is replaced, not covered";
    // The starter keeps its place at index depth - 1, and the slot above it, where the battle
    // scene was, now holds the module's scene.
    EXPECT_EQ(stack[depth - 1], starter);
    EXPECT_EQ(QELDirector::o().runningScene(), module()->scene());
    EXPECT_TRUE(ui().find("CBattleAccountView"));
    // The background on the GPU half of the new scene, from the battle's image name.
    ASSERT_TRUE(view->background());
    EXPECT_EQ(view->background()->path(), "battleground_3_1.gtx");
    EXPECT_EQ(view->background()->parent(), &module()->scene()->gpuScene->normalLayer());
}

TEST_F(BattleResult, WithoutABackgroundNameTheDefaultGroundShows) {
    auto p = params(false, kFree, json::object());
    // params() puts a background name in by default, so the key has to be taken out again to reach
    // the fallback.
    p["battleParam"].erase("bgImageName");
    auto view = show(p);
    ASSERT_TRUE(view && view->background());
    EXPECT_EQ(view->background()->path(), BattleAccountView::DEFAULT_BG);
}

TEST_F(BattleResult, AnExitWhileNotEnteredDoesNothing) {
    heard(CModuleBattleAccount::BACK_TO_MAP);
    // A copy, not a reference, so that the comparison below sees any scene pushed or popped by the
    // exit.
    const auto scenes = QELDirector::o().sceneStack();
    CEngine::exitModule(CModuleBattleAccount::NAME);
    advance(10);
    EXPECT_EQ(QELDirector::o().sceneStack(), scenes);
    EXPECT_TRUE(heard(CModuleBattleAccount::BACK_TO_MAP).empty());
}

// Both buttons pop the result scene and then send the map event and the tower event, in that
// order. The back button adds a third event, while the challenge button runs the retry function
// instead. A drama that is still entered gets exactly one exit from either button.
TEST_F(BattleResult, EachButtonLeavesWithTheBusEventsAfterThePop) {
    struct Case {
        const char* button;
        bool drama;      // the drama module is entered
        bool backEvent;  // "KEvent_Battle_End_Back" follows
        bool retries;    // the retry function runs
    } cases[] = {{"backToHallBtn", true, true, false},
                 {"backToHallBtn", false, true, false},
                 {"challengeAgainBtn", true, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.drama ? " over a drama" : ""));
        auto& drama = *recorders["CModuleDRAMA"];
        // The recorder outlives the case, so exits from an earlier case would otherwise count
        // here.
        drama.exits.clear();
        if (c.drama) CEngine::enterModule("CModuleDRAMA");
        retries = 0;
        std::vector<std::string> order;
        std::vector<size_t> stackAtEvent;
        std::vector<platform::Listener> keep;
        for (const char* e : {CModuleBattleAccount::BACK_TO_MAP, CModuleBattleAccount::BACK_TO_TOWER,
                              CEventConsts::KEvent_BATTLE_END_BACK}) {
            // The listener notes the stack's size at the time of the event. That number proves the
            // order of pop and event, which the final state after the tap no longer shows.
            keep.push_back(platform::listener([&order, &stackAtEvent, e] {
                order.push_back(e);
                stackAtEvent.push_back(QELDirector::o().sceneStack().size());
            }));
            CEventBus::sharedBus().addEventListener(e, keep.back());
        }
        // A lost single battle with a retry function shows both buttons, so one set of parameters
        // serves all three cases.
        ASSERT_TRUE(show(params(false, kSingle, json::object(), withRetry())));
        ASSERT_TRUE(ui().tap(path(c.button)));
        advance(10);
        EXPECT_FALSE(module()->isEnter());
        EXPECT_EQ(QELDirector::o().runningScene(), starter);
        EXPECT_EQ(drama.exits.size(), c.drama ? 1u : 0u);
        std::vector<std::string> expected = {CModuleBattleAccount::BACK_TO_MAP, CModuleBattleAccount::BACK_TO_TOWER};
        if (c.backEvent) expected.push_back(CEventConsts::KEvent_BATTLE_END_BACK);
        EXPECT_EQ(order, expected);
        for (size_t n : stackAtEvent) EXPECT_EQ(n, depth) << "the result scene was popped first";
        EXPECT_EQ(retries, c.retries ? 1 : 0);
        // The listeners write into vectors that die with this turn of the loop, so they must come
        // off the bus first. The index follows the order of the list they were added from;
        // changing one order means changing the other.
        for (size_t i = 0; i < keep.size(); ++i)
            CEventBus::sharedBus().removeEventListener(i == 0   ? CModuleBattleAccount::BACK_TO_MAP
                                                       : i == 1 ? CModuleBattleAccount::BACK_TO_TOWER
                                                                : CEventConsts::KEvent_BATTLE_END_BACK,
                                                       keep[i]);
        // Back over a new battle scene for the next case.
        battleScene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(battleScene);
        advance(10);
    }
}

// The mark is static and outlives the screen that set it. It is already true when the retry
// function runs, stays true after the screen has gone, and only building the next result screen
// turns it off.
TEST_F(BattleResult, ChallengeAgainIsMarkedBeforeTheRetryRunsAndClearedByTheNextScreen) {
    ASSERT_TRUE(show(params(false, kSingle, json::object(), withRetry())));
    EXPECT_FALSE(BattleAccountView::_isChallengeAgine);
    ASSERT_TRUE(ui().tap(path("challengeAgainBtn")));
    advance(10);
    ASSERT_EQ(retries, 1);
    EXPECT_TRUE(challengeAgainAtRetry);
    EXPECT_FALSE(accountEnteredAtRetry) << "the screen is left before the battle starts again";
    EXPECT_TRUE(BattleAccountView::_isChallengeAgine);
    // The next result screen starts clear.
    battleScene = std::make_shared<QCpuGpuScene>();
    QELDirector::o().pushScene(battleScene);
    ASSERT_TRUE(show(params(true, kFree, json::object())));
    EXPECT_FALSE(BattleAccountView::_isChallengeAgine);
}

// The friend button depends on the type alone. In these cases the challenge button needs a retry
// function, and a won single battle also needs the eight-card decks: without them a win hides it,
// while a loss shows it regardless.
TEST_F(BattleResult, ButtonsShowByBattleTypeRetryAndEightCardDecks) {
    struct Case {
        int type;
        bool win, retry, eightUnlocked;
        bool addFriend, challenge;
    } cases[] = {
        {kFree, true, true, true, true, true},          {kLadder, false, true, false, true, true},
        {kSingle, false, true, false, false, true},     {kSingle, true, true, false, false, false},
        {kSingle, true, true, true, false, true},       {kTower, false, false, true, false, false},
        {kEventFirst, true, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("type ") + std::to_string(c.type) + (c.win ? " win" : " loss") +
                     (c.retry ? " retry" : "") + (c.eightUnlocked ? " eight" : ""));
        // The guide and button services keep their state between screens, so an unlock from one
        // case would leak into the next. The button service is initialised again after its reset,
        // as in SetUp.
        GuideService::reset();
        ButtonService::reset();
        ButtonService::inst().init();
        if (c.eightUnlocked) {
            GuideService::inst().updateGuide2("guide_eight_unlocked");
            ASSERT_TRUE(ButtonService::inst().cardEightUnlocked());
        }
        ASSERT_TRUE(show(params(c.win, c.type, json::object(), c.retry ? withRetry() : json::object())));
        EXPECT_EQ(shown("addFriendBtn"), c.addFriend);
        EXPECT_EQ(shown("challengeAgainBtn"), c.challenge);
        EXPECT_TRUE(shown("backToHallBtn"));
        // The static flag follows the "win" parameter of the latest screen, so the cases switch it
        // both ways.
        EXPECT_EQ(BattleAccountView::_IS_MY_WIN, c.win);
        CEngine::exitModule(CModuleBattleAccount::NAME);
        // The exit popped the result scene and left the starter on top. Without a new battle scene
        // the next result would replace the starter, and the stack would no longer be the one a
        // battle leaves behind.
        battleScene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(battleScene);
        advance(10);
    }
}

TEST_F(BattleResult, PanelsShowWinnerAndLoserInTheirPlaces) {
    // Borin has no lives left in both rounds, also in the one he wins. The places must therefore
    // come from the "win" parameter and not from the lives in the duel.
    makeDuel({{"nickname", "Aster"}, {"life", 7}, {"remainSoldierNum", 45}, {"titleid", 2}},
             {{"nickname", "Borin"}, {"life", 0}, {"remainSoldierNum", 0}, {"gender", 1}});
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        ASSERT_TRUE(show(params(win, kFree, json::object())));
        // The panels are named after the outcome, not the player: my data sits in winnerPanel
        // after a win and in loserPanel after a loss.
        const std::string mine = win ? "winnerPanel" : "loserPanel";
        const std::string theirs = win ? "loserPanel" : "winnerPanel";
        EXPECT_EQ(text(mine + "/nameText"), "Aster");
        EXPECT_EQ(text(mine + "/lifeText"), "7");
        EXPECT_EQ(text(mine + "/soldierNumText"), "45");
        EXPECT_EQ(text(mine + "/titleText"), lang("TITLE_2"));
        EXPECT_EQ(text(theirs + "/nameText"), "Borin");
        // The frame is the gender plus one: Aster has the default 0 and frame 1, Borin has 1 and
        // frame 2.
        EXPECT_EQ(frameOf(mine + "/sexMC"), 1);
        EXPECT_EQ(frameOf(theirs + "/sexMC"), 2);
        auto* winner = ui().find(path("winnerPanel"));
        auto* loser = ui().find(path("loserPanel"));
        ASSERT_TRUE(winner && loser);
        // My own panel is at 374.4 in both rounds and the opponent's at 85.45. As the panels
        // change owners with the outcome, the two have to swap their places after a win.
        if (win) {
            EXPECT_DOUBLE_EQ(winner->y(), 374.4);
            EXPECT_DOUBLE_EQ(loser->y(), 85.45);
        } else {
            EXPECT_DOUBLE_EQ(winner->y(), 85.45) << "the art's place";
            EXPECT_DOUBLE_EQ(loser->y(), 374.4);
        }
        EXPECT_EQ(shown("youWin"), win);
        EXPECT_EQ(drawn("playerYellowPanel"), win);
        EXPECT_EQ(shown("youLose"), !win);
        EXPECT_EQ(drawn("playerBlackPanel"), !win);
        // The head picture at 100 x 100 in the holder.
        auto* head = ui().find(path(mine + "/headPic/head"));
        ASSERT_TRUE(head);
        CEngine::exitModule(CModuleBattleAccount::NAME);
        battleScene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(battleScene);
        advance(10);
    }
}

// The mask of a bar against the width of its bar.
double barShare(display::DisplayObject* bar) {
    // Returns the visible share of a bar, from 0 for empty to 1 for full. If the bar or its mask
    // is missing it returns -1, which matches no expected share.
    auto* c = dynamic_cast<display::DisplayObjectContainer*>(bar);
    if (!c) return -1;
    auto full = c->getChildByName("bar");
    auto mask = c->getChildByName("mask");
    // The mask has to be set on the bar as well. A child that merely carries the name would have a
    // width but cut nothing off.
    if (!full || !mask || full->mask() != mask) return -1;
    return mask->width() / full->width();
}

TEST_F(BattleResult, BarsFollowSoldiersLivesAndExperience) {
    // The share runs from the total of the level below to the total of the own level. Level 3 with
    // 3000 points gives (3000 - 2000) / (4000 - 2000) = 0.5, and level 1 counts from zero, so 250
    // / 1000 = 0.25.
    putTable("playerLevelup", json::parse(R"([{"level":"1","exptotal":"1000"},{"level":"2","exptotal":"2000"},
                                              {"level":"3","exptotal":"4000"},{"level":"4","exptotal":"4000"}])"));
    struct Case {
        int level;
        double exp;
        // The other cases are the edges. 900 points at level 2 lie below its start of 1000 and
        // give 0, 9000 at level 3 would be 3.5 and stops at 1, and level 4 has the same total as
        // level 3, a span of zero, which shows as full.
        double expShare;
    } cases[] = {{3, 3000, 0.5}, {1, 250, 0.25}, {2, 900, 0}, {3, 9000, 1}, {4, 4000, 1}};
    // My shares are 30 / 120 soldiers and 5 / 20 lives, both 0.25. The nulls take the opponent's
    // default start values away, so there is nothing to divide by and his bars must be full.
    makeDuel({{"life", 5}, {"lifeStart", 20}, {"remainSoldierNum", 30}, {"soldierStart", 120}},
             {{"life", 8}, {"remainSoldierNum", 12}, {"soldierStart", nullptr}, {"lifeStart", nullptr}});
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("level ") + std::to_string(c.level) + " exp " + std::to_string(c.exp));
        // Replaces the user data from SetUp, and must do so before show() because the screen fills
        // its bars from it.
        CEngine::setData("CDataUserInfo", {{"level", c.level}, {"exp", c.exp}, {"coin", 5}});
        ASSERT_TRUE(show(params(true, kFree, json::object())));
        EXPECT_NEAR(barShare(ui().find(path("expBar"))), c.expShare, 1e-9);
        // The coin bar has no maximum to measure against and stays full, here with only 5 coins.
        EXPECT_NEAR(barShare(ui().find(path("coinBar"))), 1, 1e-9);
        EXPECT_NEAR(barShare(ui().find(path("winnerPanel/soldierBar"))), 0.25, 1e-9);
        EXPECT_NEAR(barShare(ui().find(path("winnerPanel/lifeBar"))), 0.25, 1e-9);
        EXPECT_NEAR(barShare(ui().find(path("loserPanel/soldierBar"))), 1, 1e-9) << "no start: full";
        EXPECT_NEAR(barShare(ui().find(path("loserPanel/lifeBar"))), 1, 1e-9);
        EXPECT_EQ(text("myLevelText"), std::to_string(c.level));
        // The cast drops the decimals: std::to_string on the double itself would give
        // "3000.000000".
        EXPECT_EQ(text("myExpText"), lang("BATTLE_RESULT_EXP") + std::to_string(static_cast<int>(c.exp)));
        EXPECT_EQ(text("myCoinText"), "5");
        CEngine::exitModule(CModuleBattleAccount::NAME);
        battleScene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(battleScene);
        advance(10);
    }
}

TEST_F(BattleResult, TipsAreDrawnFromTheirCountByOutcome) {
    // The number of tips is read from the language table, so adding a tip there needs no change
    // here.
    const int wins = std::stoi(lang("WINNER_TIPS_NUM"));
    const int losses = std::stoi(lang("LOSER_TIPS_NUM"));
    // With a single tip the lowest and the highest draw would give the same key, and the first two
    // cases would prove nothing.
    ASSERT_GT(wins, 1);
    struct Case {
        bool win;
        double random;
        // The key's number is the draw times the count, rounded down, plus one. With 5 loser tips
        // a draw of 0.5 gives 2 + 1 = 3, the same as the integer division in losses / 2 + 1. A
        // draw of 0.999 reaches the last tip for up to 1000 of them.
        std::string key;
    } cases[] = {{true, 0, "WINNER_TIPS_1"},
                 {true, 0.999, std::string("WINNER_TIPS_") + std::to_string(wins)},
                 {false, 0.5, std::string("LOSER_TIPS_") + std::to_string(losses / 2 + 1)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Set before the screen is shown, since the tip is drawn while it is built.
        random = c.random;
        ASSERT_TRUE(show(params(c.win, kFree, json::object())));
        EXPECT_EQ(text("playerTips"), lang(c.key));
        CEngine::exitModule(CModuleBattleAccount::NAME);
        battleScene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(battleScene);
        advance(10);
    }
}

// One reward and what the two slots must show for it. A list shorter than two means that the
// remaining slots are hidden.
struct SlotCase {
    const char* what;
    bool win;
    int type;
    json reward;
    std::vector<std::pair<int, std::string>> slots;  // frame and text of reward1, reward2
    // Separate from the slot list because the text for no reward is a node of its own, which has
    // to disappear as soon as one slot is filled.
    bool noReward;
};

// Slots are filled from the left: diamonds on frame 1, tickets on 3, fragments on 4, the ladder
// score on 5. An amount of zero takes no slot, but a ladder score of zero does, with its sign
// taken from the outcome. Scores may come as text, and a card takes no slot because it has its own
// dialog.
TEST_F(BattleResult, RewardsFillTheSlotsInOrder) {
    // The card's name from the table: card 2001's row.
    const SlotCase cases[] = {
        {"nothing", true, kFree, json::object(), {}, true},
        {"zeros", true, kFree, {{"diamond", 0}, {"vxticket", 0}, {"fragment", 0}, {"cardid", 0}}, {}, true},
        {"diamonds, tickets and a card",
         true,
         kSingle,
         {{"diamond", 5}, {"vxticket", 2}, {"cardid", 2001}},
         {{1, "x5"}, {3, "x2"}},
         false},
        {"fragments", false, kTower, {{"fragment", 7}}, {{4, "x7"}}, false},
        {"ladder win 0", true, kLadder, {{"ladderScore", 0}}, {{5, "+0"}}, false},
        {"ladder loss 0", false, kLadder, {{"ladderScore", 0}}, {{5, "-0"}}, false},
        {"ladder win", true, kLadder, {{"ladderScore", "15"}}, {{5, "+15"}}, false},
        {"ladder loss with bonus",
         false,
         kLadder,
         {{"ladderScore", -12}, {"bonusScore", 0.5}},
         {{5, "-12" + CToolLanguage::o().getLanguageString("BATTLE_RESULT_FAIL_BONUS", {{"percent", "50"}})}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(show(params(c.win, c.type, c.reward)));
        // Both slots are checked in every case, so a slot left over from an earlier reward would
        // be noticed.
        for (size_t i = 0; i < 2; ++i) {
            const std::string slot = std::string("reward") + std::to_string(i + 1);
            if (i < c.slots.size()) {
                EXPECT_TRUE(shown(slot)) << slot;
                EXPECT_EQ(frameOf(slot), c.slots[i].first) << slot;
                EXPECT_EQ(text(slot + "/rewardText"), c.slots[i].second) << slot;
            } else {
                EXPECT_FALSE(shown(slot)) << slot;
            }
        }
        EXPECT_EQ(shown("norewardText"), c.noReward);
        // The queue is on hold and keeps the dialogs of this reward, so they are taken off before
        // the next case.
        takeDialogs();
        CEngine::exitModule(CModuleBattleAccount::NAME);
        battleScene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(battleScene);
        advance(10);
    }
}

// Absent coins and experience show as "+0" instead of an empty text, while the texts for the extra
// shares stay hidden until their values are set. The tip clip moves from frame 1 to 2 along with
// them.
TEST_F(BattleResult, CoinsAndExperienceShowZeroWhenAbsentAndTheSharesWhenSet) {
    ASSERT_TRUE(show(params(true, kFree, json::object())));
    EXPECT_EQ(text("playerGoldNum"), "+0");
    EXPECT_EQ(text("playerExpNum"), "+0");
    for (const char* n : {"vipTipText", "extCoinText", "extExpText"}) EXPECT_FALSE(shown(n)) << n;
    EXPECT_EQ(frameOf("rewardTipMC"), 1);
    CEngine::exitModule(CModuleBattleAccount::NAME);
    battleScene = std::make_shared<QCpuGpuScene>();
    QELDirector::o().pushScene(battleScene);
    advance(10);

    ASSERT_TRUE(
        show(params(true, kSingle,
                    {{"coin", 120}, {"exp", 35}, {"vipRatio", 0.2}, {"viplevel", 2}, {"extCoin", 24}, {"extExp", 7}})));
    // The main amount stays at 120, and the extra 24 coins appear only in their own text.
    EXPECT_EQ(text("playerGoldNum"), "+120");
    EXPECT_EQ(text("playerExpNum"), "+35");
    EXPECT_TRUE(shown("vipTipText"));
    // The ratio is a fraction and is shown as a percentage: 0.2 becomes 20%.
    EXPECT_EQ(text("vipTipText"), "VIP2加成20%");
    EXPECT_EQ(text("extCoinText"), "+24");
    EXPECT_EQ(text("extExpText"), "+7");
    EXPECT_EQ(frameOf("rewardTipMC"), 2);
}

TEST_F(BattleResult, TheDialogsCarryTheAmountsTheLadderTextAndTheCardAlone) {
    ASSERT_TRUE(show(params(false, kLadder,
                            {{"diamond", 5},
                             {"vxticket", 2},
                             {"fragment", 3},
                             {"ladderScore", -12},
                             {"bonusScore", 0.5},
                             {"cardid", 2001}})));
    // Three slot rewards and the ladder score for two slots: the first two show.
    EXPECT_EQ(frameOf("reward1"), 1);
    // Frame 3 is the ticket. Fragments and the ladder score find no slot left, but they are not
    // lost, as the dialogs below still carry them.
    EXPECT_EQ(frameOf("reward2"), 3);
    // This works because SetUp put the queue on hold: the dialogs are still waiting in it and none
    // has been opened yet.
    auto dialogs = takeDialogs();
    std::vector<std::string> kinds;
    for (auto& d : dialogs) kinds.push_back(d->qualifiedClassName());
    const std::string ns = "qelt.game.ui.common::";
    // Diamonds and tickets share the first amount dialog, fragments the next,
    // then the ladder message, then the card in its own dialog.
    ASSERT_EQ(kinds, (std::vector<std::string>{ns + "RewardBoxItem", ns + "RewardBoxItem", ns + "RewardBoxMsg",
                                               ns + "RewardBoxBigCard"}));
    // The ladder message, then the card, opened on the root one after the other.
    QELDialogQueue::o().SetDoNotDisturbMode(false);
    // With the hold lifted the added dialog opens. The panel's texts are read only after the
    // advance, once the dialog has had time to build them.
    QELDialogQueue::o().AddQueue(dialogs[2]);
    advance(1000);
    const auto texts = textsOf(dialogs[2]->panel().get());
    // A score of -12 keeps its own minus sign, and the bonus of 0.5 goes into the appended text as
    // "50" percent.
    const std::string delta = "-12" + lang("BATTLE_RESULT_FAIL_BONUS", {{"percent", "50"}});
    EXPECT_NE(std::find(texts.begin(), texts.end(), lang("BATTLE_RESULT_REWARD_LADDERSCORE", {{"delta", delta}})),
              texts.end());
    ui().tapAt(40, 40);
    advance(700);
    // The card's dialog may only follow once this one has closed, otherwise it would wait behind
    // it in the queue.
    ASSERT_TRUE(dialogs[2]->closed());
    QELDialogQueue::o().AddQueue(dialogs[3]);
    advance(1000);
    auto* card = dynamic_cast<RewardBoxBigCard*>(dialogs[3].get());
    ASSERT_TRUE(card && card->cardInfo());
    const json id = card->cardInfo()->get("cardid");
    // The card's id may be a number or a text, depending on where the card's data came from, and
    // both forms are accepted.
    EXPECT_TRUE(id == json(2001) || id == json("2001")) << id;
}

TEST_F(BattleResult, ADrawnCardIsEnteredOnTheNextTick) {
    auto& getCard = *recorders["CModuleGetCard"];
    CEngine::enterModule(CModuleBattleAccount::NAME, params(true, kSingle, {{"drawCard", true}}));
    // show() is not used here because its advance(10) would run past the tick the test wants to
    // see. Turning single frames stops with the screen built and the draw still pending.
    for (int i = 0; i < 50 && !(module()->view() && module()->view()->isInitialized()); ++i) ui().frame();
    ASSERT_TRUE(module()->view() && module()->view()->isInitialized());
    EXPECT_TRUE(getCard.enters.empty()) << "not while the screen is built";
    advance(1);
    ASSERT_EQ(getCard.enters.size(), 1u);
    // The draw gets the battle's background name and nothing else from the result parameters.
    EXPECT_EQ(getCard.enters[0], json({{"bgImageName", "battleground_3_1.gtx"}}));
}

TEST_F(BattleResult, NoDrawWithoutTheGrantOrWhenTheScreenIsLeftFirst) {
    auto& getCard = *recorders["CModuleGetCard"];
    ASSERT_TRUE(show(params(true, kSingle, json::object())));
    advance(100);
    EXPECT_TRUE(getCard.enters.empty());
    CEngine::exitModule(CModuleBattleAccount::NAME);
    battleScene = std::make_shared<QCpuGpuScene>();
    QELDirector::o().pushScene(battleScene);
    CEngine::enterModule(CModuleBattleAccount::NAME, params(true, kSingle, {{"drawCard", 1}}));
    // Stops at the same moment as the test above, with the draw pending, so that the exit falls
    // between the end of the building and the tick.
    for (int i = 0; i < 50 && !(module()->view() && module()->view()->isInitialized()); ++i) ui().frame();
    CEngine::exitModule(CModuleBattleAccount::NAME);
    advance(100);
    EXPECT_TRUE(getCard.enters.empty()) << "the timer went with the screen";
}

// A uid of 10000 or none at all opens nothing. A real uid is handed on in the form it came in, so
// "2003" stays a text. My own panel leads to my profile without editing in every case.
TEST_F(BattleResult, TheOpponentsProfileOpensOnlyForARealUid) {
    auto& userInfo = *recorders["CModuleUserInfo"];
    auto& playerInfo = *recorders["CModulePlayerInfo"];
    struct Case {
        json uid;
        bool opens;
    } cases[] = {{2002, true}, {"2003", true}, {10000, false}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uid.dump());
        userInfo.enters.clear();
        playerInfo.enters.clear();
        // For a null uid the key is left out altogether instead of being set to null.
        makeDuel({{"uid", 101}}, c.uid.is_null() ? json::object() : json{{"uid", c.uid}});
        ASSERT_TRUE(show(params(true, kFree, json::object())));
        ASSERT_TRUE(ui().tap(path("loserPanel")));
        advance(10);
        if (c.opens) {
            ASSERT_EQ(userInfo.enters.size(), 1u);
            EXPECT_EQ(userInfo.enters[0], json({{"uid", c.uid}}));
        } else {
            EXPECT_TRUE(userInfo.enters.empty());
        }
        ASSERT_TRUE(ui().tap(path("winnerPanel")));
        advance(10);
        ASSERT_EQ(playerInfo.enters.size(), 1u);
        EXPECT_EQ(playerInfo.enters[0], json({{"noEdit", true}}));
        CEngine::exitModule(CModuleBattleAccount::NAME);
        battleScene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(battleScene);
        advance(10);
    }
}

TEST_F(BattleResult, AddFriendTurnsGreyAndDeafAfterOneTap) {
    makeDuel({}, {{"uid", 2002}});
    ASSERT_TRUE(show(params(true, kFree, json::object())));
    auto* btn = ui().find(path("addFriendBtn"));
    ASSERT_TRUE(btn && ui().visible(path("addFriendBtn")));
    EXPECT_TRUE(btn->filters().empty());
    // The request shows up as a line in the log, so the number of exactly equal lines is the
    // number of requests made. The uid in it proves that the opponent was meant.
    const std::string line = "[DEBUG] BattleAccountView: CModulFriend requestBeFriend is not built yet (uid 2002)";
    auto asked = [&] {
        const auto lines = logLines();
        return std::count(lines.begin(), lines.end(), line);
    };
    ASSERT_TRUE(ui().tap(path("addFriendBtn")));
    advance(10);
    EXPECT_EQ(asked(), 1);
    EXPECT_FALSE(btn->filters().empty());
    EXPECT_FALSE(btn->mouseEnabled());
    // Even a click that reaches it asks nothing more.
    btn->dispatchEventWith(display::MouseEvent::CLICK);
    // The click was dispatched on the button itself and so did not depend on mouseEnabled. The
    // count must stay at one even then, which means the handler has to refuse the second request
    // too.
    advance(10);
    EXPECT_EQ(asked(), 1);
}

TEST_F(BattleResult, LadderBadgesSitOnThePanelsAndMineComesFromMyStanding) {
    // My standing says 43 while the duel says 21, so the badge shown gives away its source: the
    // standing in a ladder battle, the duel in a free one. The opponent's badge is 32 from the
    // duel in both.
    CEngine::setData("CDataLadderMyScore", {{"ladderBadge", 43}});
    makeDuel({{"ladderBadge", 21}}, {{"ladderBadge", 32}});
    struct Case {
        int type;
        int mine;
    } cases[] = {{kLadder, 43}, {kFree, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(show(params(true, c.type, json::object())));
        auto* mine = dynamic_cast<LadderBadgeSprite*>(ui().find(path("winnerPanel/ladderBadge")));
        auto* theirs = dynamic_cast<LadderBadgeSprite*>(ui().find(path("loserPanel/ladderBadge")));
        ASSERT_TRUE(mine && theirs);
        EXPECT_EQ(mine->ladderBadge(), c.mine);
        EXPECT_EQ(theirs->ladderBadge(), 32);
        EXPECT_DOUBLE_EQ(mine->y(), 82.05);
        EXPECT_DOUBLE_EQ(theirs->y(), 65);
        CEngine::exitModule(CModuleBattleAccount::NAME);
        battleScene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(battleScene);
        advance(10);
    }
    // The standing still holds 43 here, but the duel carries no badge for me. The standing only
    // replaces a badge that the duel has and does not add one of its own.
    makeDuel();
    ASSERT_TRUE(show(params(true, kLadder, json::object())));
    EXPECT_FALSE(ui().find(path("winnerPanel/ladderBadge"))) << "no badge of my own: none added";
}

// A loss in a single or tower battle sends the lose signal while the card-up guide is still open,
// and no signal at all once it is passed. A win, and also a loss in a free battle, sends the win
// signal.
TEST_F(BattleResult, ChallengeSignalsFollowOutcomeTypeAndTheCardUpGuide) {
    struct Case {
        bool win;
        int type;
        bool guidePassed;
        int lose, win_;
    } cases[] = {{false, kSingle, false, 1, 0},
                 {false, kTower, false, 1, 0},
                 {false, kSingle, true, 0, 0},
                 {true, kSingle, false, 0, 1},
                 {false, kFree, false, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.win ? " win" : " loss") + (c.guidePassed ? " passed" : ""));
        GuideService::reset();
        ButtonService::reset();
        ButtonService::inst().init();
        if (c.guidePassed)
            for (int i = 0; i < 4; ++i) GuideService::inst().updateGuide2("gudie_card_up_unlock");
        // The bus record grows over all cases of the test, so only the difference across this one
        // screen is compared. The event names must be spelled exactly as the screen sends them.
        const size_t lose0 = heard("lose_chabnggle").size(), win0 = heard("win_chabnggle").size();
        ASSERT_TRUE(show(params(c.win, c.type, json::object())));
        EXPECT_EQ(heard("lose_chabnggle").size() - lose0, static_cast<size_t>(c.lose));
        EXPECT_EQ(heard("win_chabnggle").size() - win0, static_cast<size_t>(c.win_));
        CEngine::exitModule(CModuleBattleAccount::NAME);
        battleScene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(battleScene);
        advance(10);
    }
}

// Pointer and hint clip are separate: a loss at 1-1-1 gets the hand but no clip, 1-3-1, 1-4-1 and
// 1-6-1 get both with frames 12, 13 and 14, and the other two cases get neither. The failed level
// is reported in every case.
TEST_F(BattleResult, StoryLossesPointAtChallengeAgainWithTheirGuideFrame) {
    device = PhoneDevice::install("iOS");
    struct Case {
        const char* level;
        int type;
        bool pointed;
        int frame;  // of "battleGuide1_1", 0 for none
    } cases[] = {{"1-4-1", kSingle, true, 13}, {"1-3-1", kSingle, true, 12}, {"1-6-1", kSingle, true, 14},
                 {"1-1-1", kSingle, true, 0},  {"2-1-1", kSingle, false, 0}, {"0-3-0", kGuideLevel, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        PlatformServices::reset();
        // A new recorder for each case, so that exactly one report per screen can be expected.
        AneRecorder ane("com.qel.ane.umengame");
        GuideManager::reset();
        ASSERT_TRUE(show(params(false, c.type, json::object(), {{"level", c.level}, {"onRetry", nullptr}})));
        ASSERT_EQ(ane.argsOf("failLevel").size(), 1u);
        EXPECT_EQ(ane.argsOf("failLevel")[0], json::array({c.level}));
        EXPECT_TRUE(ane.argsOf("finishLevel").empty());
        auto pointer = GuideManager::inst().pointer();
        // It is not enough that the pointer exists: it has to be visible and to hang on this very
        // screen.
        EXPECT_EQ(pointer && pointer->visible() && pointer->parent() == module()->view().get(), c.pointed);
        if (c.pointed) {
            auto* hand = pointer->getChildByName("hand").get();
            auto* btn = ui().find(path("challengeAgainBtn"));
            ASSERT_TRUE(hand && btn);
            const auto at = GuideUtils::getStagePos(*btn);
            EXPECT_DOUBLE_EQ(hand->x(), at.x);
            // The hand goes to the button's x on the stage and half its height below its y. Both
            // values are worked out from the button, so the test holds if the button is moved.
            EXPECT_DOUBLE_EQ(hand->y(), at.y + btn->height() / 2);
        }
        auto clip = GuideManager::inst().getGuideAsset("battleGuide1_1");
        if (c.frame) {
            ASSERT_TRUE(clip);
            EXPECT_EQ(clip->parent(), module()->view().get());
            EXPECT_EQ(dynamic_cast<display::MovieClip*>(clip.get())->currentFrame(), c.frame);
            ASSERT_TRUE(ui().tap(path("battleGuide1_1/arrow")));
            advance(10);
            EXPECT_EQ(clip->parent(), nullptr) << "a tap takes the hint away";
        } else if (clip) {
            // The clip may well exist without having been shown. What counts is that it hangs
            // nowhere.
            EXPECT_EQ(clip->parent(), nullptr);
        }
        CEngine::exitModule(CModuleBattleAccount::NAME);
        battleScene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(battleScene);
        advance(10);
    }
}

// Passing the battle guide and pointing at the back button are independent: 1-2-1 does both, 1-7-1
// and the guide level 1-1-1 only pass, 1-5-1 only points. The finished level is reported in every
// case.
TEST_F(BattleResult, StoryWinsReportTheLevelAndPassTheirBattleGuideOnce) {
    device = PhoneDevice::install("iOS");
    auto& server = scripted();
    advance(10);
    struct Case {
        const char* level;
        int type;
        bool guided;   // "battle<level>" is passed
        bool pointed;  // the hand on the back button
    } cases[] = {{"1-2-1", kSingle, true, true},
                 {"1-7-1", kSingle, true, false},
                 {"1-5-1", kSingle, false, true},
                 {"1-1-1", kGuideLevel, true, false},
                 {"3-2-1", kSingle, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " type " + std::to_string(c.type));
        PlatformServices::reset();
        AneRecorder ane("com.qel.ane.umengame");
        GuideManager::reset();
        const std::string guide = std::string("battle") + c.level;
        // Counted just before the screen is shown, so that only messages caused by this win are
        // compared: one for a guide passed, none otherwise.
        const size_t sent0 = server.sent().size();
        ASSERT_TRUE(show(params(true, c.type, json::object(), {{"level", c.level}})));
        ASSERT_EQ(ane.argsOf("finishLevel").size(), 1u);
        EXPECT_EQ(ane.argsOf("finishLevel")[0], json::array({c.level}));
        EXPECT_EQ(GuideService::inst().isGuide(guide, 1), c.guided);
        // Step 1 is reached but step 2 is not, so the guide moved on by exactly one. The second
        // win further down checks the same step again.
        EXPECT_FALSE(GuideService::inst().isGuide(guide, 2));
        EXPECT_EQ(server.sent().size() - sent0, c.guided ? 1u : 0u);
        auto pointer = GuideManager::inst().pointer();
        EXPECT_EQ(pointer && pointer->visible(), c.pointed);
        CEngine::exitModule(CModuleBattleAccount::NAME);
        battleScene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(battleScene);
        advance(10);
        // A second win at the same level passes nothing more.
        if (c.guided) {
            ASSERT_TRUE(show(params(true, c.type, json::object(), {{"level", c.level}})));
            EXPECT_FALSE(GuideService::inst().isGuide(guide, 2));
            CEngine::exitModule(CModuleBattleAccount::NAME);
            battleScene = std::make_shared<QCpuGpuScene>();
            QELDirector::o().pushScene(battleScene);
            advance(10);
        }
    }
}

// The hint needs both an event battle and an opponent with lives left. With 0 lives, or with 40 in
// a free battle, it stays away.
TEST_F(BattleResult, AnEventBattleWithTheBossAliveShowsItsHintOnTheRoot) {
    struct Case {
        int oppoLife;
        int type;
        bool hint;
    } cases[] = {{40, kEventFirst, true}, {0, kEventFirst, false}, {40, kFree, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.oppoLife) + " type " + std::to_string(c.type));
        GuideManager::reset();
        // Made anew for each case and before params(), which would otherwise hand over the
        // previous opponent.
        makeDuel({}, {{"life", c.oppoLife}});
        ASSERT_TRUE(show(params(false, c.type, json::object())));
        auto clip = GuideManager::inst().getGuideAsset("guide5");
        ASSERT_TRUE(clip);
        // The clip can be fetched in all three cases, so its parent tells whether it is shown. It
        // sits on the root's upper layer and not inside the view.
        const bool onRoot = clip->parent() == &QCpuRootNode::o().aboveLayer();
        EXPECT_EQ(onRoot, c.hint);
        if (c.hint) {
            EXPECT_EQ(dynamic_cast<display::MovieClip*>(clip.get())->currentFrame(), BattleAccountView::GUIDE5_FRAME);
        }
        CEngine::exitModule(CModuleBattleAccount::NAME);
        // As the clip is no child of the view, popping the scene would leave it on the root, so
        // the exit has to take it off itself. This is checked at once, before the loop turns
        // again.
        EXPECT_EQ(clip->parent(), nullptr) << "the hint does not outlive the screen";
        battleScene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(battleScene);
        advance(10);
    }
}

TEST_F(BattleResult, TheRunningDuelStandsInWhenTheParametersCarryNone) {
    CEngine::enterDataModule(CDataModuleDuel::NAME);
    auto* data = CDataModuleDuel::registered();
    ASSERT_TRUE(data);
    CEngine::setData(CDataModuleDuel::NAME, {{"myPlayerName", "player2"},
                                             {"player1", side("player1", {{"nickname", "Cato"}})},
                                             {"player2", side("player2", {{"nickname", "Dara"}})}});
    auto p = params(true, kFree, json::object());
    // params() puts a duel in every time, making one if need be, so it has to be removed to reach
    // the running duel.
    p.erase("duel");
    ASSERT_TRUE(show(p));
    EXPECT_EQ(text("winnerPanel/nameText"), "Dara");
    EXPECT_EQ(text("loserPanel/nameText"), "Cato");
}

}  // namespace
