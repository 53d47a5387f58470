// The dig screen against a scripted server: entering a chapter, the refusal
// of another chapter's dig, the exits that pop only its own scene, the free,
// digging and accept states with their countdown, the speed-up's price, the
// reward, and the first visit's speech bubbles.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QELDialogBase.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/LooseValue.h"
#include "game/module/dig/CModuleDig.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/module/umeng/PlatformServices.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/support/GameUiTest.h"
#include "game/ui/dig/DigView.h"
#include "game/ui/guide/GuideService.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"
#include "support/RecordingModule.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

using json = Json;
using State = DigView::State;
namespace display = platform::display;

// One minute in milliseconds, the unit of remaintime in the dig records.
constexpr double MIN = 60000;

class DigScreen : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        // The screen and its message boxes take their parts from these bundles, so they are loaded
        // before a module is entered.
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle", "dig.bundle"}));
        auto& modules = CEngine::sharedEngine().moduleManager();
        // The recorder stands in for the shop, so a test can read which parameters the shop was
        // entered with without opening it.
        shop = test::replaceWithRecorder(modules, "CModuleShop");
        ASSERT_TRUE(shop);
        for (const char* d : {"CDataUserInfo", "CDataDigInfo"}) CEngine::enterDataModule(d);
        auto& s = scripted();
        // The handler reads the member when it is asked, so a test can change the guides after
        // setup and the next request sees them.
        s.onRequest(GuideService::ROUTE_GET, [this](const json&) { return json{{"guides", guides}}; });
        s.onRequest(GuideService::ROUTE_OVER, [](const json& m) { return json{{"guide", m["guide"]}, {"step", 1}}; });
        for (const char* route : {DigView::ROUTE_DIG, DigView::ROUTE_SPEEDUP, DigView::ROUTE_ACCEPT})
            s.onRequest(route, [this, route](const json& msg) {
                // Every request is recorded before it is answered. A route for which a test has
                // set no reply answers null, since the map creates the entry on access.
                asked[route].push_back(msg);
                return replies[route];
            });
        // The speech was had on an earlier visit, unless a test says otherwise.
        ASSERT_NO_FATAL_FAILURE(loadGuideProgress(guides, {{CModuleDig::GUIDE, 1}}, 20, 30));
        // The default account can afford what most tests do; those about prices or energy set
        // their own.
        account({{"uid", 101}, {"energy", 30}, {"diamond", 100}, {"firstBuyEnergy", 1}});
        // This scene lies under the dig, so a pop too many would show as a missing "starter" in
        // scenes().
        starter = std::make_shared<QCpuLayerScene>("starter");
        QELDirector::o().pushScene(starter);
        settle(100);
    }
    void TearDown() override {
        // The queue of dialogs is shared, so it is emptied before the UI under it is taken down.
        QELDialogQueue::reset();
        GameUiTest::TearDown();
    }

    // Builds a dig record as the server sends it. The digid is chapter and digger joined by an
    // underscore, "1_3" being digger 3 of chapter 1, and speeding up costs 2 diamonds for each
    // 600000 ms started.
    static json record(const std::string& digid, int status, double remaintime, json extra = json::object()) {
        json r = {{"digid", digid}, {"status", status}, {"remaintime", remaintime}, {"viplevel", 0},
                  {"vipRatio", 0},  {"costPerTime", 2}, {"costPeriod", 600000}};
        // Fields in extra replace the defaults above, which is how a test gives a VIP level.
        for (auto& [k, v] : extra.items()) r[k] = v;
        return r;
    }
    // A digid of "0" with status 0 stands for no dig at all.
    static json freeRecord() { return record("0", 0, 0); }
    void account(const json& a) { CEngine::setData("CDataUserInfo", a); }

    CModuleDig* module() { return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleDig>(CModuleDig::NAME); }
    // Gives null both when the module is missing and when it has no screen, so a test can use it
    // to check that nothing is shown.
    DigView* view() { return module() ? module()->view().get() : nullptr; }
    bool overlayUp() {
        auto* m = CEngine::sharedEngine().moduleManager().getModule(CModuleNetworkLoading::NAME);
        return m && m->isEnter();
    }
    // Time passes in steps of 20 ms, so timers and animations get many turns as they would in
    // play: 300 ms make 15 steps.
    void settle(double ms = 300) {
        for (double t = 0; t < ms; t += 20) advance(20);
    }
    // Enters with those parameters; the record's request waits for the test's answer.
    void enter(const json& params) {
        // No handler is set for this route in setup, so the module stays waiting until answer() is
        // called, and a test can look at the state in between.
        CEngine::enterModule(CModuleDig::NAME, params);
        settle(100);
    }
    bool answer(const json& reply) {
        // The result is false if no request was waiting, which the callers assert on.
        const bool ok = scripted().reply(CModuleDig::ROUTE_GET, reply);
        settle();
        return ok;
    }
    // Enters, answers with the record and turns the loop until the screen is up.
    void open(const json& params, const json& dig) {
        enter(params);
        ASSERT_TRUE(answer({{"code", 200}, {"digInfo", dig}})) << "no record was asked for";
        // The screen may need several turns to reach the stage; the loop gives it up to 100 turns
        // of 10 ms and ends early once it is there.
        for (int i = 0; i < 100 && !(view() && view()->stage()); ++i) advance(10);
        ASSERT_TRUE(view() && view()->stage()) << "the dig did not show";
        settle();
    }
    static std::string path(const std::string& part) { return "DigView/**/" + part; }
    static std::string digger(int slot, const std::string& part = "") {
        return "DigView/character" + std::to_string(slot) + (part.empty() ? "" : "/**/" + part);
    }
    bool tap(const std::string& p) {
        const bool ok = ui().tap(p);
        // A failed tap is reported with its path and reason here, so the cause is seen even where
        // the caller ignores the result.
        if (!ok) ADD_FAILURE() << "tap " << p << ": " << ui().lastFailure();
        settle();
        return ok;
    }
    // The placeholder keeps a text field that is not found apart from one that is empty.
    std::string text(const std::string& p) { return ui().text(p).value_or("<none>"); }
    // A digger is greyed by a filter on it, so a digger without filters is the lit one.
    bool greyed(int slot) { return !view()->character(slot)->filters().empty(); }
    // The panel each digger shows ("" for none), slot 1 first.
    std::vector<std::string> panels() {
        std::vector<std::string> out;
        for (int k = 1; k <= DigView::SLOTS; ++k) {
            std::string shown;
            for (const char* p : {"freePanel", "diggingPanel", "donePanel"})
                if (ui().find(digger(k, p))->visible()) shown = p;
            out.push_back(shown);
        }
        return out;
    }
    double width(const std::string& part) { return view()->part(part)->width(); }
    static std::string lang(const std::string& key, json params = nullptr) {
        return CToolLanguage::o().getLanguageString(key, std::move(params));
    }
    // The scene stack from the test's first scene up, by name (the engine's own start scene lies below).
    static std::vector<std::string> scenes() {
        // Index 0 is skipped, as it holds the engine's start scene.
        std::vector<std::string> out;
        const auto& stack = QELDirector::o().sceneStack();
        for (size_t i = 1; i < stack.size(); ++i) {
            const auto& s = stack[i];
            // A scene that is no display object has no name to show; it is listed as "?" so that
            // it still counts in the comparison.
            auto* shown = dynamic_cast<display::DisplayObject*>(s.get());
            out.push_back(shown ? shown->name() : "?");
        }
        return out;
    }

    json guides = json::array();
    // Replies by route, read at the moment of the request, so a test can change one between two
    // taps.
    std::map<std::string, json> replies;
    // Requests by route in the order sent; tests clear it between cases to count from zero.
    std::map<std::string, std::vector<json>> asked;
    std::shared_ptr<test::RecordingModule> shop;
    std::shared_ptr<QCpuLayerScene> starter;
};

TEST_F(DigScreen, TheChapterComesAsNumberOrTextAndDefaultsToOneAndShowsItsRows) {
    struct Case {
        json params;
        int chapter;
        std::string exp1, coin4;
    };
    // Number 2 and text "4" are both taken as chapters. A missing chapter, a 0 and null parameters
    // fall back to chapter 1, whose rows give the same amounts in the last three cases.
    const Case cases[] = {
        {{{"chapter", 2}}, 2, "x3600", "x9600"}, {{{"chapter", "4"}}, 4, "x5400", "x14400"},
        {json::object(), 1, "x2400", "x6400"},   {{{"chapter", 0}}, 1, "x2400", "x6400"},
        {nullptr, 1, "x2400", "x6400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params.dump());
        ASSERT_NO_FATAL_FAILURE(open(c.params, freeRecord()));
        EXPECT_EQ(view()->chapter(), c.chapter);
        EXPECT_EQ(scenes(), (std::vector<std::string>{"starter", CModuleDig::SCENE}));
        EXPECT_FALSE(overlayUp());
        EXPECT_EQ(text(digger(1, "expText")), c.exp1);
        EXPECT_EQ(text(digger(4, "coinText")), c.coin4);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(text(digger(k, "tipText")), lang("DIG_INTRO_" + std::to_string(k)));
        // The request for the record is the last one sent, so building the screen asks the server
        // for nothing more.
        EXPECT_EQ(scripted().routesSent().back(), CModuleDig::ROUTE_GET);
        // Leaving after each case is needed, as entering an open module again would keep the old
        // screen.
        CEngine::exitModule(CModuleDig::NAME);
        settle(100);
        EXPECT_EQ(scenes(), (std::vector<std::string>{"starter"}));
    }
}

TEST_F(DigScreen, AnotherChaptersDigSendsThePlayerBackAndItsOwnChapterShowsIt) {
    enter({{"chapter", 2}});
    // Chapter 2 was entered but the dig runs in chapter 1, so the module has to show the message
    // and leave by itself.
    ASSERT_TRUE(answer({{"code", 200}, {"digInfo", record("1_3", 1, 30 * MIN)}}));
    EXPECT_EQ(ui().shownMessage(), "不要贪心哦，您已经在第1章进行挖掘啦~");
    EXPECT_FALSE(module()->isEnter());
    EXPECT_EQ(view(), nullptr);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"starter"})) << "nothing pushed, nothing popped";
    EXPECT_FALSE(overlayUp());
    // Keeping the record would let a later reader of the data module take it for the state of the
    // refused visit.
    EXPECT_FALSE(LooseValue::field(CEngine::getData("CDataDigInfo"), "digid") == "1_3") << "the record is not kept";

    // The same record is accepted when its own chapter is entered, with digger 3 shown as digging.
    ASSERT_NO_FATAL_FAILURE(open({{"chapter", 1}}, record("1_3", 1, 30 * MIN)));
    EXPECT_EQ(view()->state(), State::Digging);
    EXPECT_EQ(panels(), (std::vector<std::string>{"", "", "diggingPanel", ""}));
    EXPECT_EQ(text(path("timeText")), "00:30:00");
}

TEST_F(DigScreen, AFailedRecordShowsItsMessageWhenThereIsOneAndLeavesWithNothingPushed) {
    struct Case {
        json reply;
        std::string message;
    };
    // Only the first reply carries a text, so only that one may open a message box; the others
    // leave silently.
    const Case cases[] = {
        {{{"errcode", 500}, {"errmsg", "服务器忙"}}, "服务器忙"},
        {{{"errcode", 500}}, ""},
        // A reply without its record takes the same way out.
        {{{"code", 200}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        enter({{"chapter", 1}});
        ASSERT_TRUE(answer(c.reply));
        EXPECT_EQ(ui().shownMessage(), c.message);
        // The module must end the visit by itself, with the loading overlay gone and the scene
        // stack untouched.
        EXPECT_FALSE(module()->isEnter());
        EXPECT_EQ(scenes(), (std::vector<std::string>{"starter"}));
        EXPECT_FALSE(overlayUp());
        if (!c.message.empty()) {
            // The box has to be closed before the next case, or its text would be found there
            // where none is expected.
            ASSERT_TRUE(ui().tap("MessageBox"));
        }
        settle();
    }
    // The next visit opens as usual.
    ASSERT_NO_FATAL_FAILURE(open({{"chapter", 1}}, freeRecord()));
}

TEST_F(DigScreen, LeavingPopsOnlyItsOwnSceneAndBeforeThePushNothing) {
    ASSERT_NO_FATAL_FAILURE(open({{"chapter", 1}}, freeRecord()));
    // A screen opened over the dig stays when the dig goes from under it.
    auto over = std::make_shared<QCpuLayerScene>("over");
    QELDirector::o().pushScene(over);
    settle(100);
    // A weak pointer lets the test see the screen being destroyed without keeping it alive itself.
    std::weak_ptr<DigView> gone = module()->view();
    CEngine::exitModule(CModuleDig::NAME);
    settle(100);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"starter", "over"}));
    // Popping the top scene blindly would take away "over" here; the dig has to remove its own
    // scene from the middle of the stack.
    EXPECT_EQ(QELDirector::o().runningScene(), over);
    EXPECT_TRUE(gone.expired()) << "the screen went with its scene";
    QELDirector::o().popScene();
    settle(100);

    // Leaving while the record is on its way: nothing was pushed, nothing is popped; the late reply finds nothing.
    enter({{"chapter", 1}});
    EXPECT_TRUE(overlayUp());
    // The exit comes before the answer, so the module leaves while its request is open and the
    // overlay is up.
    CEngine::exitModule(CModuleDig::NAME);
    settle(100);
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(scenes(), (std::vector<std::string>{"starter"}));
    // The reply is still delivered, as the request was sent, but it belongs to a visit that is
    // over and must not open a screen.
    EXPECT_TRUE(answer({{"code", 200}, {"digInfo", freeRecord()}}));
    settle(300);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"starter"}));
    EXPECT_EQ(view(), nullptr);

    // The close button leaves the same way.
    ASSERT_NO_FATAL_FAILURE(open({{"chapter", 1}}, freeRecord()));
    // The button has to go through the module's own exit, so the module is left and not just its
    // scene removed.
    ASSERT_TRUE(tap(path("closeButton")));
    EXPECT_FALSE(module()->isEnter());
    EXPECT_EQ(scenes(), (std::vector<std::string>{"starter"}));
}

TEST_F(DigScreen, ASecondEnterWhileOpenAddsNoSecondScreen) {
    ASSERT_NO_FATAL_FAILURE(open({{"chapter", 1}}, freeRecord()));
    auto first = module()->view();
    CEngine::enterModule(CModuleDig::NAME, {{"chapter", 1}});
    settle();
    // The same view pointer and a single dig scene show that the second enter neither rebuilt the
    // screen nor pushed it again.
    EXPECT_EQ(module()->view(), first);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"starter", CModuleDig::SCENE}));
}

TEST_F(DigScreen, TheFreeStateGreysEveryDiggerAndATapSelectsOneOnly) {
    ASSERT_NO_FATAL_FAILURE(open({{"chapter", 1}}, freeRecord()));
    EXPECT_EQ(view()->state(), State::Free);
    EXPECT_TRUE(ui().visible(path("selectTip")));
    EXPECT_FALSE(ui().visible(path("remainTimeBar")));
    // In the free state no panel is open until a digger is tapped, and the tip asking for a choice
    // is shown instead.
    EXPECT_EQ(panels(), (std::vector<std::string>{"", "", "", ""}));
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(greyed(k)) << k;
    EXPECT_FALSE(view()->counting());

    ASSERT_TRUE(tap(digger(2)));
    EXPECT_EQ(panels(), (std::vector<std::string>{"", "freePanel", "", ""}));
    EXPECT_FALSE(ui().visible(path("selectTip")));
    // Choosing digger 4 must close the panel of digger 2, so that a single digger is lit and open.
    ASSERT_TRUE(tap(digger(4)));
    EXPECT_EQ(view()->selected(), 4);
    EXPECT_EQ(panels(), (std::vector<std::string>{"", "", "", "freePanel"}));
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(greyed(k), k != 4) << k;
    // The open panel's button digs, a tap on the open digger itself changes nothing.
    ASSERT_TRUE(tap(digger(4, "tipText")));
    // The tap went to a text inside the open panel and must not toggle the choice off.
    EXPECT_EQ(view()->selected(), 4);
}

TEST_F(DigScreen, DiggingAsksForTheChaptersDiggerAndTheRefusalsKeepTheFreeState) {
    ASSERT_NO_FATAL_FAILURE(open({{"chapter", 3}}, freeRecord()));
    struct Case {
        json reply;
        std::string question, message;
    };
    // Too little energy opens a question offering to buy more, another refusal shows the server's
    // text, and a refusal without a text shows nothing.
    const Case cases[] = {
        {{{"errcode", 2003}, {"errmsg", "体力不足"}}, lang("NO_ENERGY_TIP", {{"value1", 50}, {"value2", 20}}), ""},
        {{{"errcode", 2004}, {"errmsg", "已经在挖掘中了"}}, "", "已经在挖掘中了"},
        {{{"errcode", 2004}}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        replies[DigView::ROUTE_DIG] = c.reply;
        // The requests of the case before are dropped, so exactly one is expected after the tap on
        // the dig button.
        asked.clear();
        ASSERT_TRUE(tap(digger(2)));
        ASSERT_TRUE(tap(digger(2, "digButton")));
        ASSERT_EQ(asked[DigView::ROUTE_DIG].size(), 1u);
        // The digid is put together from the chapter entered, 3, and the digger tapped, 2.
        EXPECT_EQ(asked[DigView::ROUTE_DIG][0], (json{{"digid", "3_2"}}));
        EXPECT_EQ(ui().shownMessage("QuestionBox"), c.question);
        EXPECT_EQ(ui().shownMessage(), c.message);
        EXPECT_EQ(view()->state(), State::Free);
        // The overlay put up for the request has to come down after a refusal too, or the screen
        // would stay blocked.
        EXPECT_FALSE(overlayUp());
        if (!c.question.empty()) {
            // Cancelling leaves the free state as it was, so the next case starts from the same
            // screen.
            ASSERT_TRUE(ui().tap("QuestionBox/**/cancelBtn"));
        }
        if (!c.message.empty()) {
            ASSERT_TRUE(ui().tap("MessageBox"));
        }
        settle();
    }
    replies[DigView::ROUTE_DIG] = {{"code", 200}, {"digInfo", record("3_2", 1, 30 * MIN)}};
    // Digger 2 is still selected after the refusals, so its button can be tapped without choosing
    // it again.
    ASSERT_TRUE(tap(digger(2, "digButton")));
    EXPECT_EQ(view()->state(), State::Digging);
    EXPECT_EQ(panels(), (std::vector<std::string>{"", "diggingPanel", "", ""}));
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(greyed(k), k != 2) << k;
    EXPECT_TRUE(ui().visible(path("remainTimeBar")));
    EXPECT_FALSE(ui().visible(path("selectTip")));
    // The accepted record also goes into the data module, so other readers see the running dig.
    EXPECT_EQ(LooseValue::text(LooseValue::field(CEngine::getData("CDataDigInfo"), "digid")), "3_2");
}

TEST_F(DigScreen, TheCountdownShowsWholeSecondsAndHoursPast24) {
    struct Case {
        double remaintime;
        std::string first, second;
        double share;  // of the bar, at first
    };
    // Seconds are cut, not rounded: 9 minutes and 5500 ms show as 00:09:05. Hours are not wrapped
    // into days, so 100 hours show as 100:00:00. The bar is held at its full width when more time
    // is left than the dig's total of one hour.
    const Case cases[] = {
        {59 * MIN + 59000, "00:59:59", "00:59:58", (59 * MIN + 59000) / (60 * MIN)},
        {100 * 60 * MIN, "100:00:00", "99:59:59", 1},
        {9 * MIN + 5500, "00:09:05", "00:09:04", (9 * MIN + 5500) / (60 * MIN)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        ASSERT_NO_FATAL_FAILURE(open({{"chapter", 1}}, record("1_3", 1, c.remaintime)));
        EXPECT_EQ(text(path("timeText")), c.first);
        // The mask is what uncovers the bar, so its width is the share of the total still left,
        // within half a pixel.
        EXPECT_NEAR(width("barmask"), width("barbg") * c.share, 0.5);
        // The total is the same 60 minutes in all three cases, so it does not come from the time
        // the record has left.
        EXPECT_DOUBLE_EQ(view()->total(), 60 * MIN);
        advance(1000);
        EXPECT_EQ(text(path("timeText")), c.second);
        CEngine::exitModule(CModuleDig::NAME);
        settle(100);
    }
}

TEST_F(DigScreen, TheCountReachingZeroGivesTheAcceptStateAndTheDataModulesRecordIsDone) {
    // At 2500 ms the count starts at 2 whole seconds, shows 1 after the first second and runs out
    // during the two that follow.
    ASSERT_NO_FATAL_FAILURE(open({{"chapter", 1}}, record("1_1", 1, 2500)));
    EXPECT_TRUE(view()->counting());
    advance(1000);
    EXPECT_EQ(text(path("timeText")), "00:00:01");
    advance(2000);
    settle(100);
    EXPECT_EQ(view()->state(), State::Accept);
    // The count has to stop at zero, or it would go on working below zero in the accept state.
    EXPECT_FALSE(view()->counting());
    EXPECT_EQ(panels(), (std::vector<std::string>{"donePanel", "", "", ""}));
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(greyed(k), k != 1) << k;
    EXPECT_FALSE(ui().visible(path("remainTimeBar")));
    EXPECT_FALSE(ui().visible(path("selectTip")));
    // The default of -1 makes a missing field fail, so the module's record must really hold a
    // remaintime of 0.
    EXPECT_EQ(LooseValue::numberOr(LooseValue::field(CEngine::getData("CDataDigInfo"), "remaintime"), -1), 0);

    // Whoever stores the record, the screen follows it: a running one restarts one count.
    CEngine::setData("CDataDigInfo", record("1_2", 1, 10 * MIN));
    EXPECT_EQ(view()->state(), State::Digging);
    // A second running record arrives while the first is still counting. If the old timer were
    // kept, two would tick and the text would be 00:04:58 after one second.
    CEngine::setData("CDataDigInfo", record("1_2", 1, 5 * MIN));
    advance(1000);
    EXPECT_EQ(text(path("timeText")), "00:04:59") << "one count, not two";
    // A free record stored from outside has to end both the digging state and the timer behind it.
    CEngine::setData("CDataDigInfo", freeRecord());
    EXPECT_EQ(view()->state(), State::Free);
    EXPECT_FALSE(view()->counting());
}

TEST_F(DigScreen, TheVipTipShowsLevelAndPercentOnlyWithALevel) {
    struct Case {
        json vip;
        bool shown;
        std::string text;
    };
    // The ratio 0.2 is shown as 20 percent. A level of 0 hides the tip even with a ratio given,
    // and a null level is treated like 0.
    const Case cases[] = {
        {{{"viplevel", 3}, {"vipRatio", 0.2}}, true, "VIP3加速20%"},
        {{{"viplevel", 0}, {"vipRatio", 0.2}}, false, ""},
        {{{"viplevel", nullptr}}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vip.dump());
        ASSERT_NO_FATAL_FAILURE(open({{"chapter", 1}}, record("1_4", 1, 100 * MIN, c.vip)));
        EXPECT_EQ(ui().visible(path("vipTipText")), c.shown);
        // The text is compared only where the tip is shown, as a hidden field may hold anything.
        if (c.shown) {
            EXPECT_EQ(text(path("vipTipText")), c.text);
        }
        CEngine::exitModule(CModuleDig::NAME);
        settle(100);
    }
}

TEST_F(DigScreen, TheSpeedUpPriceCountsEveryStartedPeriodOfTheCountdown) {
    // The countdown counts its first second at once: the price follows what is left after it.
    struct Case {
        double remaintime;
        int cost;
    };
    // After the first second, 1200001 ms are left in the first case. That is two full periods of
    // 600000 ms and a started third, so 3 x 2 = 6 diamonds. One millisecond less makes exactly two
    // periods and 4 diamonds, and a single millisecond still costs 2.
    for (const auto& c : {Case{1200001 + 1000, 6}, Case{1200000 + 1000, 4}, Case{1000 + 1, 2}}) {
        SCOPED_TRACE(c.remaintime);
        ASSERT_NO_FATAL_FAILURE(open({{"chapter", 1}}, record("1_4", 1, c.remaintime)));
        ASSERT_TRUE(tap(path("speedupButton")));
        EXPECT_EQ(ui().shownMessage("QuestionBox"), lang("DIG_SPEEDUP", {{"diamond", c.cost}}));
        // Cancelling must send nothing, which the empty list of requests below confirms.
        ASSERT_TRUE(ui().tap("QuestionBox/**/cancelBtn"));
        settle();
        EXPECT_TRUE(asked[DigView::ROUTE_SPEEDUP].empty()) << "cancelled: no request";
        CEngine::exitModule(CModuleDig::NAME);
        settle(100);
    }
    // Makes sure that the price really appears in the text; if the language string ignored it, the
    // comparisons above would pass for any price.
    EXPECT_NE(lang("DIG_SPEEDUP", {{"diamond", 6}}).find('6'), std::string::npos);
}

TEST_F(DigScreen, TheSpeedUpWantsTheDiamondsBeforeAskingAndFinishesTheDig) {
    struct Case {
        double diamonds;
        json reply;
        bool asks;
        bool noDiamond;
        State after;
    };
    // With 3 diamonds the client stops by itself and sends nothing. With 4 it asks, and the server
    // may still refuse with 2002, which leads to the same question. With 50 the reply brings a
    // record with no time left, so the dig is ready to be accepted.
    const Case cases[] = {
        // 4 diamonds wanted.
        {3, json(), false, true, State::Digging},
        {4, {{"errcode", 2002}, {"errmsg", "钻石不足"}}, true, true, State::Digging},
        {50, {{"code", 200}, {"digInfo", record("1_4", 1, 0)}}, true, false, State::Accept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diamonds);
        account({{"uid", 101}, {"energy", 30}, {"diamond", c.diamonds}});
        replies[DigView::ROUTE_SPEEDUP] = c.reply;
        asked.clear();
        // Once the first second is gone 1200000 ms are left, two periods, hence the price of 4.
        ASSERT_NO_FATAL_FAILURE(open({{"chapter", 1}}, record("1_4", 1, 1200000 + 1000)));
        ASSERT_TRUE(tap(path("speedupButton")));
        ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
        settle();
        EXPECT_EQ(asked[DigView::ROUTE_SPEEDUP].size(), c.asks ? 1u : 0u);
        // The confirmed question has closed by now, so a box found here is the one about missing
        // diamonds.
        EXPECT_EQ(ui().shownMessage("QuestionBox"), c.noDiamond ? lang("NO_DIAMOND_TIP") : "");
        EXPECT_EQ(view()->state(), c.after);
        EXPECT_FALSE(overlayUp());
        if (c.noDiamond) {
            // Confirming that question leads to the shop, opened on its recharge page.
            ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
            EXPECT_EQ(shop->lastEnter(), (json{{"showRecharge", true}}));
        }
        CEngine::exitModule(CModuleDig::NAME);
        settle(100);
    }
}

TEST_F(DigScreen, AcceptingShowsTheRewardThenTheFreeState) {
    // Status 1 with no time left is a finished dig waiting to be collected, so the accept state is
    // there from the start and no count runs.
    ASSERT_NO_FATAL_FAILURE(open({{"chapter", 1}}, record("1_3", 1, 0)));
    EXPECT_EQ(view()->state(), State::Accept);
    // A refusal keeps the chest there.
    replies[DigView::ROUTE_ACCEPT] = {{"errcode", 2006}, {"errmsg", "挖掘还没有完成"}};
    // The refused request leaves the done panel usable, since the same button is tapped again
    // below.
    ASSERT_TRUE(tap(digger(3, "acceptButton")));
    EXPECT_EQ(ui().shownMessage(), "挖掘还没有完成");
    EXPECT_EQ(view()->state(), State::Accept);
    ASSERT_TRUE(ui().tap("MessageBox"));
    settle();

    replies[DigView::ROUTE_ACCEPT] = {
        {"code", 200},
        {"reward", json::array({{{"name", "coin"}, {"value", 5400}}, {{"name", "exp"}, {"value", 5400}}})},
        {"digInfo", freeRecord()}};
    ASSERT_TRUE(tap(digger(3, "acceptButton")));
    // One request was refused and one accepted; a tap must never send more than one.
    EXPECT_EQ(asked[DigView::ROUTE_ACCEPT].size(), 2u);
    EXPECT_EQ(view()->state(), State::Free);
    EXPECT_EQ(panels(), (std::vector<std::string>{"", "", "", ""}));
    // Under the reward dialog.
    EXPECT_TRUE(view()->part("selectTip")->visible());
    // The dialog comes through a queue and opens with some delay, so it gets more time than a
    // usual tap.
    settle(1200);
    const auto& dialog = QELDialogQueue::o().currentDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->qualifiedClassName(), "qelt.game.ui.common::RewardBoxItem");
    int amounts = 0;
    // Walks the whole tree under the dialog, because the amounts lie at depths the test does not
    // want to depend on. It refers to itself by name, which is why it is a std::function and not
    // auto.
    std::function<void(const display::DisplayObject*)> count = [&](const display::DisplayObject* node) {
        if (auto* tf = dynamic_cast<const display::TextField*>(node); tf && tf->text() == "× 5400") ++amounts;
        if (node && node->isContainer()) {
            const auto& c = static_cast<const display::DisplayObjectContainer&>(*node);
            for (int i = 0; i < c.numChildren(); ++i) count(c.getChildAt(i).get());
        }
    };
    count(dialog.get());
    // Both rewards are worth 5400, so finding the text twice shows that neither was dropped or put
    // in a dialog of its own.
    EXPECT_EQ(amounts, 2) << "coin and exp in the one dialog";
}

TEST_F(DigScreen, EnergyAndDiamondsFollowTheAccount) {
    account({{"uid", 101}, {"energy", 25}, {"diamond", 123456}, {"firstBuyEnergy", 1}});
    ASSERT_NO_FATAL_FAILURE(open({{"chapter", 1}}, freeRecord()));
    EXPECT_EQ(text(path("energyText")), "体力值：25/50");
    // 25 of 50 points of energy uncover half of the bar.
    EXPECT_NEAR(width("energyBarMask"), width("energyBarBg") / 2, 0.5);
    // From six digits the amount is cut to whole units of ten thousand: 123456 shows as 12 and the
    // unit, while 99999 below is still written out.
    EXPECT_EQ(text(path("diamondText")), "12" + lang("UINT_WAN"));
    // The account changes while the screen is open, and the texts have to follow at once, without
    // entering again.
    account({{"uid", 101}, {"energy", 50}, {"diamond", 99999}, {"firstBuyEnergy", 1}});
    EXPECT_EQ(text(path("energyText")), "体力值：50/50");
    EXPECT_NEAR(width("energyBarMask"), width("energyBarBg"), 0.5);
    EXPECT_EQ(text(path("diamondText")), "99999");
    ASSERT_TRUE(tap(path("addDiamondButton")));
    EXPECT_EQ(shop->lastEnter(), (json{{"showRecharge", true}}));
    ASSERT_TRUE(tap(path("addEnergyButton")));
    EXPECT_EQ(ui().shownMessage("QuestionBox"), lang("BUY_ENERGY_QUESTION", {{"value1", 50}, {"value2", 20}}));
}

TEST_F(DigScreen, TheFirstVisitPassesTheGuideAndTheFourDiggersSpeakInTurn) {
    // An empty progress replaces the one from setup, which had this guide passed, and makes this a
    // first visit.
    ASSERT_NO_FATAL_FAILURE(loadGuideProgress(guides, {}, 20, 30));
    ASSERT_NO_FATAL_FAILURE(open({{"chapter", 1}}, freeRecord()));
    EXPECT_TRUE(view()->isGuide);
    // The guide is marked as passed on entering and not after the last bubble, so leaving halfway
    // does not bring the speech back.
    EXPECT_TRUE(GuideService::inst().isGuide(CModuleDig::GUIDE, 1)) << "passed on entering";
    int overs = 0;
    // Only messages for this guide are counted, as other guides may report on the same route.
    for (const auto& s : scripted().sent())
        if (s.route == GuideService::ROUTE_OVER && s.msg.value("guide", "") == CModuleDig::GUIDE) ++overs;
    EXPECT_EQ(overs, 1);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(view()->speaking(), n);
        EXPECT_EQ(text("DigView/speak/nameText"), lang("DIG_NICK_" + std::to_string(n)));
        EXPECT_EQ(text("DigView/speak/introText"), lang("DIG_SPEEK_" + std::to_string(n)));
        // While a digger speaks it is the only one lit, though no panel is open and the tip to
        // choose stays hidden.
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(greyed(k), k != n) << k;
        EXPECT_EQ(panels(), (std::vector<std::string>{"", "", "", ""}));
        EXPECT_FALSE(ui().visible(path("selectTip")));
        if (n == 2) {
            test::expectScreenLikeReference(ui(), "dig_speak.png");
            // A greyed digger is picked as in the free state, the bubble stays.
            ASSERT_TRUE(tap(digger(4)));
            // The choice and the speech are independent: digger 4 opens its panel while digger 2
            // goes on speaking.
            EXPECT_EQ(panels(), (std::vector<std::string>{"", "", "", "freePanel"}));
            EXPECT_EQ(view()->speaking(), 2);
        }
        // Tapping the bubble moves on to the next speaker, and after the fourth it ends the
        // speech.
        ASSERT_TRUE(tap("DigView/speak"));
    }
    // A speaker of 0 means that nobody speaks; the bubble is then gone from the tree and not
    // merely hidden.
    EXPECT_EQ(view()->speaking(), 0);
    EXPECT_EQ(ui().find("DigView/speak"), nullptr);
    EXPECT_EQ(view()->state(), State::Free);
    EXPECT_TRUE(ui().visible(path("selectTip")));

    // The next visit has no speech.
    CEngine::exitModule(CModuleDig::NAME);
    settle(100);
    // The progress was updated by the first visit, so the same account now gets the plain free
    // state.
    ASSERT_NO_FATAL_FAILURE(open({{"chapter", 1}}, freeRecord()));
    EXPECT_FALSE(view()->isGuide);
    EXPECT_EQ(view()->speaking(), 0);
    EXPECT_EQ(view()->state(), State::Free);
}

TEST_F(DigScreen, TheTutorialVisitAloneReportsEnterDigSpeechEndAndClose) {
    // Both services are shared and may hold state from earlier tests. They are reset before the
    // device is installed and again at the end, so that this setup does not leak into other tests.
    PlatformServices::reset();
    UmengameManager::reset();
    auto device = test::PhoneDevice::install("iOS");
    test::AneRecorder analytics("com.qel.ane.umengame");
    // The events of the analytics extension, by name, with the digid of a dig.
    auto events = [&] {
        std::vector<std::string> out;
        for (const auto& c : analytics.calls) {
            const std::string fn = c["function"].get<std::string>();
            if (fn == "event") out.push_back(c["args"][0].get<std::string>());
            if (fn == "eventWithAttributes") out.push_back(c["args"][0].get<std::string>() + " " + c["args"][1].dump());
        }
        return out;
    };
    struct Visit {
        std::map<std::string, int> guide;
        std::vector<std::string> events;
    };
    // The first visit has no guide progress and reports four steps in this order. The second makes
    // the same moves with the guide passed and must report nothing.
    const Visit visits[] = {
        {{},
         {"EVENT_DIGGUIDE_ENTER", "EVENT_DIGGUIDE_SPEAKEND", R"(EVENT_DIGGUIDE_DIG ["digid","2_3"])",
          "EVENT_DIGGUIDE_CLOSE"}},
        {{{CModuleDig::GUIDE, 1}}, {}},
    };
    replies[DigView::ROUTE_DIG] = {{"code", 200}, {"digInfo", record("2_3", 1, 60 * MIN)}};
    for (const auto& v : visits) {
        SCOPED_TRACE(v.guide.size());
        ASSERT_NO_FATAL_FAILURE(loadGuideProgress(guides, v.guide, 20, 30));
        // Cleared once the progress is loaded and before entering, so that only events of this
        // visit are compared.
        analytics.calls.clear();
        ASSERT_NO_FATAL_FAILURE(open({{"chapter", 2}}, freeRecord()));
        while (view()->speaking() > 0) ASSERT_TRUE(tap("DigView/speak"));
        ASSERT_TRUE(tap(digger(3)));
        // Digger 3 of chapter 2 gives the digid "2_3" seen in the expected event.
        ASSERT_TRUE(tap(digger(3, "digButton")));
        EXPECT_EQ(view()->state(), State::Digging);
        ASSERT_TRUE(tap(path("closeButton")));
        EXPECT_EQ(events(), v.events);
        // The dig started in this visit is taken out of the data module, so the next one begins
        // without it.
        CEngine::setData("CDataDigInfo", freeRecord());
    }
    PlatformServices::reset();
    UmengameManager::reset();
}

TEST_F(DigScreen, TheDiggingScreenMatchesTheReference) {
    account({{"uid", 101}, {"energy", 34}, {"diamond", 888}});
    // The fixed record and account make the picture repeatable: 21 minutes and 7 seconds left, 34
    // energy, 888 diamonds and a VIP tip of 10 percent.
    ASSERT_NO_FATAL_FAILURE(
        open({{"chapter", 1}}, record("1_2", 1, 21 * MIN + 7000, {{"viplevel", 2}, {"vipRatio", 0.1}})));
    test::expectScreenLikeReference(ui(), "dig.png");
}

}  // namespace
}  // namespace zentrove
