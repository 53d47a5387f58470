/*
 * Runs the guide service against a scripted server that records the requests. A test sets the
 * reply, calls the service and lets 1 ms pass for the reply to arrive; what happens at once, such
 * as a step being raised and its callback running, is checked without waiting. A guide step counts
 * as passed when the held step is equal or higher. Message texts and the overlay's enters and
 * exits land in the fixture, so a load can be checked by what the player sees as well as by the
 * list.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/engine/CEngine.h"
#include "engine/module/CClassTable.h"
#include "engine/net/CRemoteCall.h"
#include "game/support/StoryGameTest.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideList.h"
#include "game/ui/guide/GuideService.h"
#include "support/RecordingModule.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

class Guides : public test::StoryGameTest {
protected:
    // The network overlay stands in by a recorder of its enters and exits.
    void addTestClasses() override {
        // overlay stays null until the game makes the module, so tests read it after a load has
        // begun.
        CClassTable::o().add(
            test::recorderClass("CModuleNetworkLoading", [this](const auto& made) { overlay = made; }));
    }
    void SetUp() override {
        StoryGameTest::SetUp();
        connect();
        GuideService::setMessageBox([this](const std::string& t) { messages.push_back(t); });
        setLevel(1);
    }
    GuideService& g() { return GuideService::inst(); }
    int sentCount(const std::string& route) const {
        int n = 0;
        for (const auto& s : server.sent()) n += s.route == route;
        return n;
    }
    // Loads the list the server gives.
    void load(const json& guides) {
        server.onRequest(GuideService::ROUTE_GET, json{{"guides", guides}});
        bool done = false;
        // done lives on this stack, so the reply has to arrive before the function returns. A
        // failed ASSERT ends load() alone, not the test that called it.
        g().getUserGuideInfo([&] { done = true; });
        advance(1);
        ASSERT_TRUE(done);
    }
    std::vector<std::string> messages;
    std::shared_ptr<test::RecordingModule> overlay;
};

TEST_F(Guides, LoadingReplacesTheListAndCallsBackBehindTheOverlay) {
    // The second step comes as a string and must read as the number 2.
    server.onRequest(GuideService::ROUTE_GET,
                     json{{"guides", json::array({{{"guideName", "guide0"}, {"step", 1}},
                                                  {{"guideName", "gudie_shop"}, {"step", "2"}}})}});
    bool called = false;
    bool listSeenInCallback = false;
    g().getUserGuideInfo([&] {
        called = true;
        // Asking from inside the callback proves that the new list is in place before the caller
        // hears of it.
        listSeenInCallback = g().isGuide("gudie_shop", 2);
    });
    EXPECT_EQ(overlay->entered(), 1);
    EXPECT_EQ(sentCount(GuideService::ROUTE_GET), 1);
    EXPECT_EQ(server.sent().back().msg, json::object());
    EXPECT_FALSE(called);
    advance(1);
    EXPECT_TRUE(called);
    EXPECT_TRUE(listSeenInCallback);
    EXPECT_TRUE(g().isGuide("guide0", 1));
    EXPECT_EQ(overlay->exited(), 0) << "on success the caller leaves the overlay";
    EXPECT_TRUE(messages.empty());
}

TEST_F(Guides, AFailedLoadShowsTheMessageLeavesTheOverlayAndTellsTheCaller) {
    load(json::array({{{"guideName", "guide0"}, {"step", 1}}}));
    struct Case {
        json reply;
        std::string shown;
    };
    // A text from the server is shown as it is; an empty or absent one gives the stock text.
    for (const Case& c : {Case{{{"errcode", 500}, {"errmsg", "服务器繁忙"}}, "服务器繁忙"},
                          Case{{{"errcode", 500}, {"errmsg", ""}}, "未知错误"}, Case{{{"errcode", 203}}, "未知错误"}}) {
        server.onRequest(GuideService::ROUTE_GET, c.reply);
        messages.clear();
        // The recorder counts on over the whole test, so the difference is what tells.
        const int exitedBefore = overlay->exited();
        bool called = false;
        json failure;
        g().getUserGuideInfo([&] { called = true; }, [&](const json& r) { failure = r; });
        advance(1);
        EXPECT_FALSE(called);
        EXPECT_EQ(failure, c.reply);
        EXPECT_EQ(messages, std::vector<std::string>{c.shown});
        EXPECT_EQ(overlay->exited(), exitedBefore + 1);
        EXPECT_TRUE(g().isGuide("guide0", 1)) << "the held list stays";
    }
}

TEST_F(Guides, ALostConnectionFailsTheLoadToo) {
    server.onRequest(GuideService::ROUTE_GET, [](const json&) { return json(); });
    CRemoteCall::o().disconnect();
    bool failed = false;
    // A null success callback is allowed; the failure callback still runs, and equal counts show
    // that the overlay is not left standing.
    g().getUserGuideInfo(nullptr, [&](const json&) { failed = true; });
    advance(1);
    EXPECT_TRUE(failed);
    EXPECT_EQ(overlay->entered(), overlay->exited());
}

TEST_F(Guides, TwoStepsInARowGiveStepTwoAndTwoRequestsEachAfterItsCallback) {
    load(json::array());
    const std::string name = GuideList::GUIDE_FREE_FIGHT;
    EXPECT_FALSE(g().isGuide(name, 1));
    // The requests seen from inside each callback: 0 at the first, 1 at the second, as the first
    // request has gone by then. The first call adds the guide at step 1, the second raises that
    // same entry to 2.
    std::vector<int> sentAtCallback;
    g().nextGuide(name, [&] { sentAtCallback.push_back(sentCount(GuideService::ROUTE_OVER)); });
    ASSERT_TRUE(g().guides().has_value());
    ASSERT_EQ(g().guides()->size(), 1u);
    EXPECT_EQ(g().guides()->at(0).toJson(), json({{"guideName", name}, {"step", 1}}));
    g().nextGuide(name, [&] { sentAtCallback.push_back(sentCount(GuideService::ROUTE_OVER)); });
    EXPECT_EQ(sentAtCallback, (std::vector<int>{0, 1})) << "each callback runs before its request goes";
    EXPECT_TRUE(g().isGuide(name, 2));
    EXPECT_FALSE(g().isGuide(name, 3));
    EXPECT_EQ(g().guides()->size(), 1u);
    ASSERT_EQ(sentCount(GuideService::ROUTE_OVER), 2);
    for (const auto& s : server.sent())
        if (s.route == GuideService::ROUTE_OVER) {
            EXPECT_EQ(s.msg, json({{"guide", name}}));
        }
}

TEST_F(Guides, AFailedStepReplyOnlyLogs) {
    load(json::array({{{"guideName", "guide3"}, {"step", 1}}}));
    server.onRequest(GuideService::ROUTE_OVER, json{{"errcode", 500}});
    // Step 1 becomes 2 without waiting for the reply, and the failed reply does not take it back.
    g().nextGuide("guide3");
    advance(1);
    EXPECT_TRUE(logHas("[DEBUG] 引导提交失败,guideName:guide3"));
    EXPECT_TRUE(g().isGuide("guide3", 2));
    EXPECT_EQ(sentCount(GuideService::ROUTE_OVER), 1) << "nothing retried";
    EXPECT_TRUE(messages.empty());
}

TEST_F(Guides, StepTestsFollowTheHeldStep) {
    load(json::array({{{"guideName", "gudie_shop"}, {"step", 1}}, {{"guideName", "guide2"}, {"step", 6}}}));
    EXPECT_FALSE(g().isGuide("gudie_shop", 2));
    EXPECT_TRUE(g().isGuide("gudie_shop", 1));
    EXPECT_TRUE(g().isGuide("guide2", 6));
    // Held at 6, step 3 is passed too; held at 1, step 2 is not.
    EXPECT_TRUE(g().isGuide("guide2", 3));
    EXPECT_FALSE(g().isGuide("guide_shop", 1)) << "names are exact";
    g().updateGuide2("gudie_shop");
    EXPECT_TRUE(g().isGuide("gudie_shop", 2));
    EXPECT_EQ(sentCount(GuideService::ROUTE_OVER), 0) << "the local raise sends nothing";
}

TEST_F(Guides, BeforeTheFirstLoadNothingIsPassed) {
    // Not loaded differs from loaded and empty: there is no list at all, and not even step 0 is
    // passed.
    EXPECT_FALSE(g().guides().has_value());
    EXPECT_FALSE(g().isGuide("guide0", 1));
    EXPECT_FALSE(g().isGuide("guide0", 0));
}

TEST_F(Guides, PassingTheUpgradeGuideOpensCardUpgradeBeforeTheCallback) {
    load(json::array());
    ButtonService::inst().init();
    bool openInCallback = false;
    // The flag is read within the callback, so an unlock done after it would fail the test.
    g().nextGuide(GuideList::GUIDE_CARD_UP_UNLOCK, [&] { openInCallback = ButtonService::inst().cardUpUnlocked(); });
    EXPECT_TRUE(openInCallback);
}

TEST_F(Guides, BadEntriesOfTheServerListAreSkipped) {
    // An object without a name and a bare string are dropped, and the good entry after them is
    // still read.
    load(json::array({{{"step", 3}}, "junk", {{"guideName", "guide5"}, {"step", 2}}}));
    ASSERT_EQ(g().guides()->size(), 1u);
    EXPECT_TRUE(g().isGuide("guide5", 2));
}

TEST_F(Guides, StepsBeyondIntsRangeStayPassedAndNeverWrap) {
    const int top = std::numeric_limits<int>::max();
    // 1e12 is far above a 32-bit int's top of 2147483647 and has to end up high, not negative.
    // guide3 already stands at the top, where adding 1 would overflow, so it stays there.
    load(json::array({{{"guideName", "guide2"}, {"step", 1e12}}, {{"guideName", "guide3"}, {"step", top}}}));
    EXPECT_TRUE(g().isGuide("guide2", 6));
    g().nextGuide("guide3");
    EXPECT_TRUE(g().isGuide("guide3", top));
    EXPECT_EQ(g().guides()->at(1).step, top);
    EXPECT_EQ(sentCount(GuideService::ROUTE_OVER), 1) << "the server is still told";
}

TEST_F(Guides, ASecondInstanceIsRefused) {
    // The first instance has to exist before the second is refused.
    g();
    try {
        GuideService second;
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "singlenton Error");
    }
}

}  // namespace
