// The simulated tutorial battles: the flow around them (battle parameters, gate curtain, music, analytics, the
// callback) and the whole of tutorial battle 1 played with taps only against its canned duel, no server asked.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/battle/entry/EntryFixture.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/module/battle/CModuleBattle.h"
#include "game/module/battle/guide/CModuleBattleGuide.h"
#include "game/module/battle/guide/CModuleBattleGuideLoading.h"
#include "game/module/battle/guide/CModuleBattleGuideReady.h"
#include "game/module/umeng/PlatformServices.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/PlayerPanel.h"
#include "game/ui/battle/command/BattleNetController.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/guide/BattleGateGuideView.h"
#include "game/ui/battle/guide/BattleGuideGateEndView.h"
#include "game/ui/battle/guide/BattleGuideView.h"
#include "game/ui/battle/guide/controller/BattleGuideController.h"
#include "game/ui/battle/guide/controller/BattleGuideNetController.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Player.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/LockButtonView.h"
#include "platform/display/TimelineClip.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"

using namespace zentrove;
using namespace zentrove::test;
using json = zentrove::Json;
using battleguide::BattleGuideController;

namespace {

// Drives the real tutorial flow module on a stepped test clock and compares its screens, duel
// data, analytics calls and outgoing requests with the expected script. The fixture installs a
// recording analytics extension, enters the flow with a counting callback and offers probes for
// the state reached. Tests move by waiting with until() for a script frame and then tapping, so a
// tap comes after the card or pointer it answers. chooseAndConfirm() needs playToMyTurn() before
// it. The guide's position lives in shared singletons, the controller's step and the guide
// manager's clip, and is read from there, not kept in the fixture.
constexpr const char* GUIDE_CLIP = "battleGuide1";

// The phone and the analytics recorder are installed before the base SetUp and released after the
// base TearDown, so calls made while the engine starts or stops still meet them. The flow's
// callback captures the fixture, which is why an open flow is left first in TearDown, while the
// members it writes to still exist.
class BattleGuideFlowTest : public EntryTest {
protected:
    void SetUp() override {
        PlatformServices::reset();
        device = PhoneDevice::install("iOS");
        umeng = std::make_unique<AneRecorder>("com.qel.ane.umengame");
        EntryTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the set-up would carry on with a half-built engine.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBattleArt());
        ASSERT_NO_FATAL_FAILURE(loadBundles({"guidepig.bundle", "battle_ruleTip.bundle"}));
        CEngine::enterDataModule(CSystemSetting::NAME);
        // The settings are read whole, one key is changed and the object is written back, so the
        // other settings keep their values. The data module has to be entered before this.
        json s = CEngine::getData(CSystemSetting::NAME);
        s["animation"] = false;  // the hits play on the battle screen, no battle movie
        CEngine::setData(CSystemSetting::NAME, s);
        callback = ParamRef::callback([this](const json&) {
            ++calls;
            // The caller is called back once the flow has gone.
            flowEnteredAtCallback = flow()->isEnter();
        });
        advance(10);
        // Requests sent during start-up are not the battle's. Remembering the count here lets
        // sentRoutes() report only what follows, and the short advance before it lets start-up
        // sends land on the earlier side.
        sentBefore = scripted().sent().size();
    }
    void TearDown() override {
        // A test may stop at a failed assertion with the battle still open. Leaving here keeps its
        // timers and views from reaching the next test, and the advance that follows gives the
        // exit time to finish.
        if (flow() && flow()->isEnter()) CEngine::exitModule(CModuleBattleGuide::NAME);
        advance(100);
        EntryTest::TearDown();
        umeng.reset();
        device.reset();
        PlatformServices::reset();
    }

    static CModuleBattleGuide* flow() { return module<CModuleBattleGuide>(CModuleBattleGuide::NAME); }
    static CModuleBattleGuideLoading* loading() {
        return module<CModuleBattleGuideLoading>(CModuleBattleGuideLoading::NAME);
    }
    static CModuleBattleGuideReady* guideReady() {
        return module<CModuleBattleGuideReady>(CModuleBattleGuideReady::NAME);
    }
    template <class T>
    static T* module(const char* name) {
        return CEngine::sharedEngine().moduleManager().getModuleAs<T>(name);
    }
    // Null until the ready module's current view is the battle 1 guide view, and null again for a
    // view of another type, so waits can poll it from the moment of entry.
    static battleguide::BattleGuideView* view() {
        auto* r = guideReady();
        return r ? dynamic_cast<battleguide::BattleGuideView*>(r->currentView()) : nullptr;
    }
    // Searches the upper GPU layer of the running scene for the closing gate. A scene that is not
    // a CPU and GPU pair, or one with no gate yet, gives null, so a wait can call this before the
    // gate opens.
    static battleguide::BattleGuideGateEndView* endGate() {
        auto pair = std::dynamic_pointer_cast<QCpuGpuScene>(QELDirector::o().runningScene());
        if (!pair || !pair->gpuScene) return nullptr;
        for (const auto& c : pair->gpuScene->aboveLayer().children())
            if (auto* g = dynamic_cast<battleguide::BattleGuideGateEndView*>(c.get())) return g;
        return nullptr;
    }
    // Whether the guides' input lock blocks the screen around its hole.
    static bool locked() { return !GuideManager::inst().lockView()->blocks().graphics().empty(); }
    // Being in the display tree is not enough, since a hidden dialog must count as closed.
    bool dialogShown() {
        auto* d = ui().find("SBattleOppoCardDialog");
        return d && UiDriver::isShown(*d);
    }
    static platform::display::DisplayObjectPtr guideClip() { return GuideManager::inst().getGuideAsset(GUIDE_CLIP); }
    // Gives 0 when the clip is missing or is no timeline. The script frames checked here run from
    // 1 to 8, so 0 cannot pass for one of them.
    static int guideFrame() {
        auto* reel = dynamic_cast<platform::display::TimelineClip*>(guideClip().get());
        return reel ? reel->currentFrame() : 0;
    }
    // Where the guide clip is: "view" (a pointer on the battle screen), "above" (a tap card) or "none".
    static std::string guidePlace() {
        // A clip with some other parent gives "elsewhere" rather than "none", so a clip attached
        // to the wrong layer fails a check for its absence as well as one for its place.
        auto clip = guideClip();
        if (!clip || !clip->parent()) return "none";
        if (clip->parent() == &QCpuRootNode::o().aboveLayer()) return "above";
        if (view() && clip->parent() == view()) return "view";
        return "elsewhere";
    }

    void enterFlow(int level) {
        CEngine::enterModule(CModuleBattleGuide::NAME, json{{"level", level}, {"callback", ParamRef::ref(callback)}});
    }
    // Advances the clock in small steps until the condition holds or the limit passes.
    bool until(const std::function<bool()>& done, int limitMs = 20000) {
        for (int t = 0; t < limitMs && !done(); t += 10) advance(10);
        return done();
    }
    // Collects the first argument of each recorded "event" call in call order. Tests compare the
    // whole list, so an event that is missing, doubled or out of order fails.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& args : umeng->argsOf("event")) out.push_back(args[0].get<std::string>());
        return out;
    }
    std::vector<std::string> levelCalls(const char* fn) const {
        std::vector<std::string> out;
        for (const auto& args : umeng->argsOf(fn)) out.push_back(args[0].get<std::string>());
        return out;
    }
    // Starts at the count taken in SetUp, so an empty list means that nothing has been sent since
    // the test began.
    std::vector<std::string> sentRoutes() {
        std::vector<std::string> out;
        const auto& sent = scripted().sent();
        for (size_t i = sentBefore; i < sent.size(); ++i) out.push_back(sent[i].route);
        return out;
    }
    // Lists the commands still waiting in the controller, in queue order. The list is also empty
    // when there is no ready module or controller. A command without a subroute gives an empty
    // entry, so the length still matches the queue.
    std::vector<std::string> queuedSubroutes() const {
        std::vector<std::string> out;
        auto* r = guideReady();
        if (!r || !r->battleNetController()) return out;
        for (const auto& c : r->battleNetController()->queue()) out.push_back(c.value("subroute", std::string()));
        return out;
    }
    // The panel is found first and the field inside it, because both players' panels hold fields
    // of the same name, such as titleText. A field that is not found gives text like "<no
    // titleText>", so the failed comparison names it.
    static std::string gpuText(const std::shared_ptr<platform::gpu::BundleClip>& reel, const char* panel,
                               const char* field) {
        auto holder = platform::display::findDescendant(reel.get(), panel);
        auto text = std::dynamic_pointer_cast<platform::gpu::GpuTextField>(
            platform::display::findDescendant(holder.get(), field));
        return text ? text->text() : std::string("<no ") + field + ">";
    }
    // The assertions here end only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well. Checking the place first separates a card that never came from a tap that
    // missed.
    void tapGuide() {
        ASSERT_EQ(guidePlace(), "above") << "a tap card is shown";
        ASSERT_TRUE(ui().tap(GUIDE_CLIP)) << ui().lastFailure();
        advance(20);
    }

    // From the entry to the player's turn of round 1, pointer frame 1 over the card.
    void playToMyTurn() {
        enterFlow(1);
        // The three conditions must hold together: the view exists, the controller is on step 1
        // and the pointer hangs on the battle screen. The controller is shared between battles, so
        // its step alone would not prove that this battle has got there.
        ASSERT_TRUE(until([] { return view() && BattleGuideController::o().guideStep == 1 && guidePlace() == "view"; }))
            << "the turn starts with the card pointer";
    }
    // Taps the card, its tap card, the plus button up to all soldiers, that tap card, and confirms.
    void chooseAndConfirm() {
        ASSERT_TRUE(ui().tap("myCard_0")) << ui().lastFailure();
        advance(600);
        ASSERT_NO_FATAL_FAILURE(tapGuide());
        // The player has 12 soldiers and each tap adds one. The second tap card comes up only at
        // the twelfth, so a shorter loop would fail in the tapGuide() after it.
        for (int i = 0; i < 12; ++i) {
            ASSERT_TRUE(ui().tap("chooseNumPanel/plusButton")) << ui().lastFailure();
            advance(20);
        }
        ASSERT_NO_FATAL_FAILURE(tapGuide());
        ASSERT_TRUE(ui().tap("chooseNumPanel/startFightButton")) << ui().lastFailure();
        advance(20);
    }

    std::unique_ptr<PhoneDevice::Installed> device;
    std::unique_ptr<AneRecorder> umeng;
    std::shared_ptr<ParamRef::Callback> callback;
    int calls = 0;
    // Starts true so that a callback that never ran cannot satisfy the check that the flow had
    // gone by then.
    bool flowEnteredAtCallback = true;
    size_t sentBefore = 0;
};

TEST_F(BattleGuideFlowTest, WritesTheTutorialBattleParametersOverThoseAlreadyHeld) {
    // battleType 2 is there to be overwritten with 6, while keptKey belongs to no tutorial setting
    // and so shows whether the old object was merged or replaced.
    BattleParams::setParams(json{{"keptKey", "kept"}, {"battleType", 2}});
    enterFlow(1);
    const json* params = BattleParams::params();
    ASSERT_TRUE(params);
    EXPECT_EQ(params->value("battleType", 0), 6);
    EXPECT_EQ(params->value("level", ""), "0-1");
    EXPECT_EQ(params->value("bgImageName", ""), "battleground_2_0.gtx");
    EXPECT_EQ(params->value("animBgName", ""), "B_bg_1");
    EXPECT_EQ(params->value("keptKey", ""), "kept") << "nothing else in the object is touched";
    EXPECT_EQ(levelCalls("startLevel"), std::vector<std::string>{"0-1"});
    EXPECT_EQ(events(), std::vector<std::string>{"EVENT_BATTLE_GUIDE_1_1"});
}

// The battle entry's background index is built on the first entry and kept: one table per test.
struct BackgroundCase {
    const char* name;
    int hour;
    double random;
    const char* image;
    const char* anim;
};

class BattleGuideFlowBackground : public BattleGuideFlowTest {
protected:
    void runCases(const json& table, const std::vector<BackgroundCase>& cases) {
        putTable("battlebg", table);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // With a single value in the list and the position rewound, each case's draw starts
            // from its own number, whatever the case before it used up.
            randoms = {c.random};
            next = 0;
            at(c.hour, 0);
            // Entry writes over the parameters already held, so without clearing them a background
            // left by the previous case could pass for this one's.
            BattleParams::clear();
            enterFlow(1);
            const json* held = BattleParams::params();
            ASSERT_TRUE(held);
            EXPECT_EQ(held->value("bgImageName", ""), c.image);
            EXPECT_EQ(held->value("animBgName", ""), c.anim);
            CEngine::exitModule(CModuleBattleGuide::NAME);
            advance(500);
        }
    }
    // The picture name joins the row's bgid with its day or night value, and the animation name
    // takes its battle value: row 6 at night gives battleground_6_1.gtx and B_bg_2. Ids 1, 2 and 6
    // leave a gap, so an id cannot be mistaken for a position in the table.
    const json rows = json::array({{{"bgid", "1"}, {"battle", "3"}, {"day", "0"}, {"night", "1"}},
                                   {{"bgid", "2"}, {"battle", "1"}, {"day", "0"}, {"night", "0"}},
                                   {{"bgid", "6"}, {"battle", "2"}, {"day", "0"}, {"night", "1"}}});
};

// A draw of 0.9 would land on the last row and 0.0 on the first, yet row 2 is expected in each
// case, so the draw has no say while that row exists. Its day and night values are both 0, which
// makes the picture the same at any hour.
TEST_F(BattleGuideFlowBackground, RowTwoGivesTheSamePictureByDayAndByNight) {
    runCases(rows, {{"by day", 12, 0.9, "battleground_2_0.gtx", "B_bg_1"},
                    {"at night", 20, 0.9, "battleground_2_0.gtx", "B_bg_1"},
                    {"before six", 5, 0.0, "battleground_2_0.gtx", "B_bg_1"}});
}

TEST_F(BattleGuideFlowBackground, WithoutRowTwoARandomRowSuppliesBothBackgrounds) {
    json withoutTwo = rows;
    // Removes by position: index 1 is the row with bgid 2, which leaves rows 1 and 6. A draw of
    // 0.0 then takes row 1 and 0.9 takes row 6.
    withoutTwo.erase(1);
    runCases(withoutTwo, {{"first row drawn", 12, 0.0, "battleground_1_0.gtx", "B_bg_3"},
                          {"last row drawn", 12, 0.9, "battleground_6_0.gtx", "B_bg_2"},
                          {"last row at night", 3, 0.9, "battleground_6_1.gtx", "B_bg_2"}});
}

TEST_F(BattleGuideFlowTest, GateCurtainShowsTheTutorialTipAndTitlesOfEachLevel) {
    struct Case {
        int level;
        const char* oppoTitle;
        const char* startEvent;
    } cases[] = {{1, "大嘴", "EVENT_BATTLE_GUIDE_1_1"}, {2, "白龙团长", "EVENT_BATTLE_GUIDE_2_1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The recorder keeps its calls across cases. Clearing them lets level 2 be compared with
        // its own exact lists, without level 1's start in front.
        umeng->calls.clear();
        enterFlow(c.level);
        // No clock step lies between the entry and this check, so the curtain module must be
        // entered within enterFlow() itself.
        ASSERT_TRUE(loading()->isEnter());
        auto* gate = loading()->gate();
        ASSERT_TRUE(gate && gate->contentReel());
        EXPECT_EQ(gate->level(), c.level);
        EXPECT_EQ(gpuText(gate->contentReel(), "myPanel", "titleText"), "王国之壁");
        EXPECT_EQ(gpuText(gate->contentReel(), "oppoPanel", "titleText"), c.oppoTitle);
        EXPECT_EQ(gpuText(gate->contentReel(), "tipSprite", "gateTipText"),
                  CToolLanguage::o().getLanguageString("GATE_TIPS_1"));
        EXPECT_EQ(events(), std::vector<std::string>{c.startEvent});
        EXPECT_EQ(levelCalls("startLevel"), std::vector<std::string>{std::string("0-") + std::to_string(c.level)});
        CEngine::exitModule(CModuleBattleGuide::NAME);
        advance(500);
    }
}

// Follows the hand-over in order: the curtain already shows both names before the battle exists,
// then the guide's own ready module is entered under it, and the curtain goes only once the canned
// duel start has run.
TEST_F(BattleGuideFlowTest, CurtainShowsTheCannedPlayersAndEntersTheGuideReadyModule) {
    enterFlow(1);
    auto* gate = loading()->gate();
    ASSERT_TRUE(gate && gate->contentReel());
    EXPECT_EQ(gpuText(gate->contentReel(), "myPanel", "nameText"), "拜伦");
    EXPECT_EQ(gpuText(gate->contentReel(), "oppoPanel", "nameText"), "西蒙");
    ASSERT_TRUE(until([] { return guideReady()->isEnter(); })) << "frame 28 enters the ready module";
    EXPECT_FALSE(module<CModuleBattleReady>(CModuleBattleReady::NAME)->isEnter()) << "not the served battle's";
    auto duel = CDataModuleDuel::current();
    ASSERT_TRUE(duel && duel->myself() && duel->opponent());
    EXPECT_EQ(duel->duelid(), battleguide::BattleGuideNetController::DUEL_ID);
    ASSERT_TRUE(until([] { return !loading()->isEnter(); })) << "the canned duel start closes the curtain";
    EXPECT_TRUE(sentRoutes().empty());
}

// The controller's step moves from 1, the pointer on the card, to 2 when the card is taken, 3 when
// all 12 soldiers are chosen and 4 on the confirm. The clip's frames are finer and run from 1 to
// 8, because a tap card changes the frame without changing the step.
TEST_F(BattleGuideFlowTest, BattleOneRunsToTheEndWithTapsOnlyAndSendsNoRequest) {
    ASSERT_NO_FATAL_FAILURE(playToMyTurn());
    EXPECT_EQ(guideFrame(), 1);
    // No escape, entrust or settings on the screen; no abuse or inspire; the card cannot be put back.
    for (const char* name : {"escapeButton", "entrustButton", "cancelEntrustButton", "settingButton"})
        EXPECT_FALSE(ui().visible(std::string("QELRootNode/**/") + name)) << name;
    // This button is looked up by the same kind of path as the four above. Finding it shows that
    // the path reaches the battle screen, so their absence is not just a failed search.
    EXPECT_TRUE(ui().visible("QELRootNode/**/ruleButton"));
    EXPECT_EQ(ui().find("chooseNumPanel/abuseButton"), nullptr);
    EXPECT_EQ(ui().find("chooseNumPanel/inspireButton"), nullptr);

    ASSERT_TRUE(ui().tap("myCard_0")) << ui().lastFailure();
    advance(600);
    EXPECT_EQ(BattleGuideController::o().guideStep, 2);
    EXPECT_EQ(guideFrame(), 2);
    EXPECT_EQ(guidePlace(), "above");
    EXPECT_TRUE(dynamic_cast<battleguide::BattleGuideBigCardView*>(view()->bigCard()));
    ASSERT_NO_FATAL_FAILURE(tapGuide());
    EXPECT_EQ(guideFrame(), 3);
    EXPECT_EQ(guidePlace(), "view");
    // The same button object is kept through the soldier taps, so the later checks see its state
    // change from dimmed and dead to clear and tappable.
    auto start = ui().find("chooseNumPanel/startFightButton");
    ASSERT_TRUE(start);
    EXPECT_FALSE(start->mouseEnabled()) << "no confirm before all soldiers are chosen";
    EXPECT_FALSE(start->filters().empty()) << "dimmed";

    // Stops one short of the full 12 to pin the boundary: at 11 the step must still be 2 and the
    // confirm must still refuse taps.
    for (int i = 0; i < 11; ++i) ASSERT_TRUE(ui().tap("chooseNumPanel/plusButton")) << ui().lastFailure();
    EXPECT_EQ(BattleGuideController::o().guideStep, 2) << "11 soldiers are not all";
    EXPECT_FALSE(start->mouseEnabled());
    ASSERT_TRUE(ui().tap("chooseNumPanel/plusButton"));
    advance(20);
    EXPECT_EQ(BattleGuideController::o().guideStep, 3);
    EXPECT_EQ(view()->choosedSoliderNum(), 12);
    EXPECT_TRUE(start->mouseEnabled());
    EXPECT_TRUE(start->filters().empty());
    EXPECT_FALSE(ui().find("chooseNumPanel/plusButton")->filters().empty()) << "plus dimmed, still working";
    EXPECT_EQ(guideFrame(), 4);
    ASSERT_NO_FATAL_FAILURE(tapGuide());
    EXPECT_EQ(guideFrame(), 5);
    EXPECT_EQ(guidePlace(), "view");

    ASSERT_TRUE(ui().tap("chooseNumPanel/startFightButton")) << ui().lastFailure();
    advance(20);
    EXPECT_EQ(BattleGuideController::o().guideStep, 4);
    EXPECT_EQ(guidePlace(), "none");
    EXPECT_TRUE(locked()) << "the animation lock holds after the confirm";

    // The canned opponent's choice opens its dialog; the round end then stops on the strength explanation.
    ASSERT_TRUE(until([] { return guideFrame() == 6 && guidePlace() == "above"; }));
    ASSERT_NO_FATAL_FAILURE(tapGuide());
    ASSERT_TRUE(until([] { return guideFrame() == 7 && guidePlace() == "above"; }));
    EXPECT_EQ(CDataModuleDuel::current()->opponent()->life(), 12) << "the attack waits for its tap";
    // A pause far longer than the taps need shows that the attack is held by the tap card and not
    // merely slow. The opponent's life goes from 12 to the 8 on the closing gate only after the
    // card is tapped.
    advance(3000);
    EXPECT_EQ(CDataModuleDuel::current()->opponent()->life(), 12) << "still waiting";
    ASSERT_NO_FATAL_FAILURE(tapGuide());

    // This wait has a longer limit than the others because the attack, the round end and the duel
    // end all play before the gate comes to rest.
    ASSERT_TRUE(until([] { return endGate() && endGate()->stopped(); }, 30000)) << "the closing gate stops";
    // The reel counts its frames from 1 and STOP_FRAME from 0, hence the subtraction: a stop on 90
    // is reported by the reel as 91.
    EXPECT_EQ(endGate()->contentReel()->currentFrame() - 1, battleguide::BattleGuideGateEndView::STOP_FRAME);
    advance(3000);
    EXPECT_EQ(endGate()->contentReel()->currentFrame() - 1, battleguide::BattleGuideGateEndView::STOP_FRAME)
        << "it stays on frame 90";
    EXPECT_EQ(gpuText(endGate()->contentReel(), "myPanel", "titleText"), "王国之壁");
    EXPECT_EQ(gpuText(endGate()->contentReel(), "oppoPanel", "titleText"), "大嘴");
    EXPECT_EQ(gpuText(endGate()->contentReel(), "myBigLife", "numText"), "12");
    EXPECT_EQ(gpuText(endGate()->contentReel(), "oppoBigLife", "numText"), "8");
    EXPECT_EQ(guideFrame(), 8);
    EXPECT_FALSE(locked()) << "the tip's tap is free";
    EXPECT_EQ(calls, 0) << "the flow ends only on the tip's tap";

    ASSERT_NO_FATAL_FAILURE(tapGuide());
    EXPECT_FALSE(flow()->isEnter());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(flowEnteredAtCallback);
    EXPECT_FALSE(guideReady()->isEnter());

    // The whole list is compared, so the ten events must come once each and in script order over
    // the full battle.
    EXPECT_EQ(events(),
              (std::vector<std::string>{"EVENT_BATTLE_GUIDE_1_1", "EVENT_BATTLE_GUIDE_1_2", "EVENT_BATTLE_GUIDE_1_3",
                                        "EVENT_BATTLE_GUIDE_1_4", "EVENT_BATTLE_GUIDE_1_5", "EVENT_BATTLE_GUIDE_1_6",
                                        "EVENT_BATTLE_GUIDE_1_7", "EVENT_BATTLE_GUIDE_1_8", "EVENT_BATTLE_GUIDE_1_9",
                                        "EVENT_BATTLE_GUIDE_1_10"}));
    EXPECT_EQ(levelCalls("finishLevel"), std::vector<std::string>{"0-1"});
    EXPECT_TRUE(sentRoutes().empty()) << "first route sent: " << (sentRoutes().empty() ? "" : sentRoutes()[0]);
}

TEST_F(BattleGuideFlowTest, ConfirmFeedsTheThreeCannedMessagesOneSecondLater) {
    ASSERT_NO_FATAL_FAILURE(playToMyTurn());
    ASSERT_NO_FATAL_FAILURE(chooseAndConfirm());
    // chooseAndConfirm() has already advanced 20 ms after its confirm tap. With a delay of 1000 ms
    // this adds 940 and stands at 960, just before the answer. The 80 ms further on reach 1040,
    // just after it.
    advance(battleguide::BattleGuideView::ANSWER_DELAY_MS - 60);
    EXPECT_FALSE(dialogShown()) << "nothing before the second has passed";
    EXPECT_TRUE(queuedSubroutes().empty());
    advance(80);
    EXPECT_TRUE(dialogShown()) << "the opponent's choice runs at once";
    // Three messages are fed but two are listed: the opponent's choice has already left the queue
    // to run, and the others must wait until it is complete or the round would end under the open
    // dialog.
    EXPECT_EQ(queuedSubroutes(), (std::vector<std::string>{"onRoundEnd", "onDuelEnd"}))
        << "the round end and duel end wait in the queue behind it";
    EXPECT_FALSE(locked()) << "the dialog's confirm can be tapped";
    // The dialog closes by itself; the animation lock returns.
    ASSERT_TRUE(until([this] { return !dialogShown(); }, 5000));
    EXPECT_TRUE(locked());
}

// The pushed round has number 2 while the canned duel is in round 1, so an accepted push would
// show in the round number. Playing on afterwards shows that the script still answers taps and did
// not merely look unchanged.
TEST_F(BattleGuideFlowTest, ReconnectionAndAnotherDuelsPushLeaveTheCannedDuelAlone) {
    ASSERT_NO_FATAL_FAILURE(playToMyTurn());
    // A real server's round start of another duel, and a reconnection: no reload, no ready notice.
    scripted().push("battle.onBattleCommand", {{"subroute", "onRoundStart"},
                                               {"duelid", "other-duel"},
                                               {"round",
                                                {{"roundNum", 2},
                                                 {"state", 1},
                                                 {"myPlayerName", "player1"},
                                                 {"firstPlayerName", "player2"},
                                                 {"operations", json::array()}}}});
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    // Gives a late reaction to the push or to the reconnection time to happen before the checks
    // that nothing was sent or queued.
    advance(3000);
    EXPECT_TRUE(sentRoutes().empty()) << "first route sent: " << (sentRoutes().empty() ? "" : sentRoutes()[0]);
    auto round = CDataModuleDuel::current()->getCurrentRound();
    ASSERT_TRUE(round);
    EXPECT_EQ(round->roundNum(), 1) << "the other duel's round is dropped";
    EXPECT_TRUE(queuedSubroutes().empty());
    EXPECT_EQ(BattleGuideController::o().guideStep, 1);
    EXPECT_EQ(guidePlace(), "view") << "the card pointer still waits for its tap";
    // The canned duel goes on as before.
    ASSERT_NO_FATAL_FAILURE(chooseAndConfirm());
    EXPECT_EQ(BattleGuideController::o().guideStep, 4);
    ASSERT_TRUE(until([] { return guideFrame() == 6 && guidePlace() == "above"; }));
    EXPECT_TRUE(sentRoutes().empty());
}

// Each case leaves the battle at a moment when something is still due: the delayed answer, or a
// tap card waiting over the screen. The flow is entered anew for each case, so this also shows
// that a battle can start after one was cut short.
TEST_F(BattleGuideFlowTest, LeavingTheBattleCancelsItsPendingAnswerAndTapCards) {
    struct Case {
        const char* name;
        std::function<void()> toMoment;
    } cases[] = {
        {"within the second after the confirm",
         [this] {
             ASSERT_NO_FATAL_FAILURE(chooseAndConfirm());
             // With the 20 ms inside chooseAndConfirm() this makes 420 ms since the confirm, so
             // the one-second answer is still pending when the battle is left.
             advance(400);
         }},
        {"on the strength tap card",
         [this] {
             ASSERT_NO_FATAL_FAILURE(chooseAndConfirm());
             ASSERT_TRUE(until([] { return guideFrame() == 6 && guidePlace() == "above"; }));
         }},
        {"on the card-taken tap card",
         [this] {
             ASSERT_TRUE(ui().tap("myCard_0"));
             advance(600);
             ASSERT_EQ(guidePlace(), "above");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The callback and its counter are shared by the cases, so the count starts again for
        // each.
        calls = 0;
        ASSERT_NO_FATAL_FAILURE(playToMyTurn());
        // An assertion that fails inside the lambda returns only from the lambda, so the failure
        // has to be picked up here to end the test.
        ASSERT_NO_FATAL_FAILURE(c.toMoment());
        CEngine::exitModule(CModuleBattleGuide::NAME);
        // Checked without a clock step in between: the exit itself must call back, even though the
        // battle was not finished.
        EXPECT_EQ(calls, 1);
        // Twice the answer delay, so a timer that outlived the battle would have fired by now.
        advance(2000);
        EXPECT_EQ(guidePlace(), "none") << "nothing of the script is left on the screen";
        // A late tap on where the card was answers nothing.
        ui().tapAt(480, 320);
        // Waits the same span again, since an answer set off by the late tap would also come a
        // second after it.
        advance(2000);
        EXPECT_FALSE(dialogShown()) << "no canned answer after the battle";
        EXPECT_EQ(ui().find("SBattleGateEndView"), nullptr);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(sentRoutes().empty());
    }
}

// The flow can end through its closing gate or through a module exit. Both are tried here, the
// gate twice in a row, and the caller's count must stay at one throughout.
TEST_F(BattleGuideFlowTest, ClosingGateTwiceOrExitingTwiceCallsBackOnce) {
    ASSERT_NO_FATAL_FAILURE(playToMyTurn());
    ASSERT_NO_FATAL_FAILURE(chooseAndConfirm());
    ASSERT_TRUE(until([] { return guideFrame() == 6 && guidePlace() == "above"; }));
    ASSERT_NO_FATAL_FAILURE(tapGuide());
    ASSERT_TRUE(until([] { return guideFrame() == 7 && guidePlace() == "above"; }));
    ASSERT_NO_FATAL_FAILURE(tapGuide());
    ASSERT_TRUE(until([] { return endGate() && endGate()->stopped(); }, 30000));
    auto* gate = endGate();
    gate->close();
    gate->close();
    EXPECT_EQ(calls, 1);
    // The callback has already run by this point, so this exit finds a battle that is over. The
    // advance after it leaves room for a delayed second call to show up in the count.
    CEngine::exitModule(CModuleBattleGuide::NAME);
    advance(1000);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(flow()->isEnter());
}

}  // namespace
