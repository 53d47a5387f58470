// The system message listener: pushes of "onRemoteSystemMessage" become
// banners with the remaining time written in, from the listener's enter to
// its exit, over whatever screen is up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/module/sysMsg/CModuleSysMsgListener.h"
#include "game/support/GameUiTest.h"
#include "game/ui/common/AlertBox.h"
#include "platform/display/TextField.h"

using namespace zentrove;

namespace {

// Pushes system messages from the scripted server and reads the resulting banners from the root
// node's above layer. bannerFor is the main path: it counts the banners, pushes a body, lets 10 ms
// pass and returns the text of the new topmost banner. Banners from earlier pushes stay up
// meanwhile, so it works by the difference in count, and the clock must not run far between calls.
// The listener has to be entered before a push is heard.
const char* kPush = CModuleSysMsgListener::PUSH_SYSTEM_MESSAGE;

class SysMsgBanner : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
        scripted();
    }
    void TearDown() override {
        // A test may end with the listener entered or already exited, so it is exited here if
        // needed, before the base fixture's own teardown.
        if (auto* m = listener(); m && m->isEnter()) CEngine::exitModule(CModuleSysMsgListener::NAME);
        GameUiTest::TearDown();
    }
    static CModuleSysMsgListener* listener() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleSysMsgListener>(CModuleSysMsgListener::NAME);
    }
    // The banners standing now, bottom to top.
    static std::vector<AlertBox*> banners() {
        // The list follows the child order, so back() is the latest banner added. The pointers own
        // nothing and must not be followed once the clock has run past a banner's end.
        std::vector<AlertBox*> out;
        for (const auto& c : QCpuRootNode::o().aboveLayer().children())
            if (auto* b = dynamic_cast<AlertBox*>(c.get())) out.push_back(b);
        return out;
    }
    static std::string textOf(const AlertBox& box) {
        auto* art = dynamic_cast<platform::display::DisplayObjectContainer*>(box.content().get());
        auto* msg = art ? dynamic_cast<platform::display::TextField*>(art->getChildByName("msg").get()) : nullptr;
        // A missing field gives this text and not an empty string, which bannerFor uses for no
        // banner.
        return msg ? msg->text() : std::string("(no msg field)");
    }
    // One push, and the text of the banner it made ("" when it made none).
    std::string bannerFor(const Json& body) {
        const size_t before = banners().size();
        scripted().push(kPush, body);
        advance(10);
        const auto now = banners();
        // An old banner leaving within the same 10 ms would hide a new one from this count, so
        // calls have to come well before the earlier banners end.
        if (now.size() == before) return "";
        EXPECT_EQ(now.size(), before + 1) << "one banner per push";
        return textOf(*now.back());
    }
};

TEST_F(SysMsgBanner, TheRemainingTimeIsWrittenIntoEveryPlaceholder) {
    CEngine::enterModule(CModuleSysMsgListener::NAME);
    struct Row {
        const char* what;
        Json dtime;
        const char* msg;
        const char* shown;
    };
    // The time is rounded twice, to whole seconds and from 60 s on to whole minutes. 149999 ms
    // becomes 150 s, which is 2.5 minutes and goes up to 3; rounding the milliseconds straight to
    // minutes would give 2.
    const Row rows[] = {
        {"30 s", 30000, "服务器将在{0}后维护", "服务器将在30秒后维护"},
        {"just under 59.5 s", 59499, "{0}", "59秒"},
        {"59.5 s goes up to 60 s, a minute", 59500, "{0}", "1分钟"},
        {"90 s: 1.5 minutes go up", 90000, "{0}", "2分钟"},
        {"149.999 s: 150 s, 2.5 minutes", 149999, "{0}", "3分钟"},
        {"half a second goes up to 1 s", 500, "{0}", "1秒"},
        {"a text figure", "30000", "还有{0}", "还有30秒"},
        {"every placeholder", 120000, "{0}后关闭，请在{0}内下线", "2分钟后关闭，请在2分钟内下线"},
        {"dtime 0 replaces nothing", 0, "还有{0}", "还有{0}"},
        {"no number replaces nothing", "soon", "还有{0}", "还有{0}"},
        {"no placeholder", 30000, "今晚维护", "今晚维护"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(bannerFor({{"msg", r.msg}, {"dtime", r.dtime}}), r.shown);
    }
    EXPECT_EQ(bannerFor({{"msg", "还有{0}"}}), "还有{0}") << "without dtime";
}

TEST_F(SysMsgBanner, TheBannerStaysForTheTimeoutOrFiveSeconds) {
    CEngine::enterModule(CModuleSysMsgListener::NAME);
    struct Row {
        const char* what;
        Json body;
        unsigned timeout;
    };
    // Times are in milliseconds. Zero and negative values fall back to 5000, and a figure sent as
    // text is read as a number.
    const Row rows[] = {
        {"no timeout", {{"msg", "a"}}, 5000},
        {"timeout 0", {{"msg", "b"}, {"timeout", 0}}, 5000},
        {"a negative timeout", {{"msg", "c"}, {"timeout", -20}}, 5000},
        {"2 s", {{"msg", "d"}, {"timeout", 2000}}, 2000},
        {"a text figure", {{"msg", "e"}, {"timeout", "8000"}}, 8000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_FALSE(bannerFor(r.body).empty());
        EXPECT_EQ(banners().back()->timeout(), r.timeout);
    }
    EXPECT_EQ(banners().size(), std::size(rows)) << "banners are not queued: all stand at once";
    // The 5 s banner stays 5 s, then leaves over 3 s.
    AlertBox* first = banners().front();
    // Five pushes took 50 ms, so this stops at 4950 ms, before the first banner's 5 s are up. The
    // next 3200 ms lead to 8150 ms, past the 8 s after which it is gone.
    advance(4900);
    EXPECT_EQ(banners().front(), first);
    advance(3200);
    for (auto* b : banners()) EXPECT_NE(b, first) << "gone 5 s + 3 s after it came";
}

TEST_F(SysMsgBanner, NoTextOrABodyThatIsNoObjectShowsNothing) {
    CEngine::enterModule(CModuleSysMsgListener::NAME);
    const Json bodies[] = {
        Json{{"dtime", 30000}}, Json{{"msg", ""}}, Json{{"msg", nullptr}}, Json("{\"msg\": \"broken"),
        Json("[\"a list\"]"),   Json(42),          Json(nullptr),          Json::array({"msg"})};
    for (const auto& body : bodies) {
        SCOPED_TRACE(body.dump());
        EXPECT_EQ(bannerFor(body), "");
    }
    // bannerFor also returns an empty string for a banner with empty text, so the layer itself is
    // checked too.
    EXPECT_TRUE(banners().empty());
}

TEST_F(SysMsgBanner, ABodySentAsJsonTextIsReadAndTheTextShownPlain) {
    CEngine::enterModule(CModuleSysMsgListener::NAME);
    EXPECT_EQ(bannerFor(Json(R"({"msg":"还有{0}","dtime":30000})")), "还有30秒");
    EXPECT_EQ(bannerFor({{"msg", "<font color='#ff0000'>维护</font> & <b>{0}</b>"}, {"dtime", 60000}}),
              "<font color='#ff0000'>维护</font> & <b>1分钟</b>")
        << "markup in a message is text to show, not to read";
}

TEST_F(SysMsgBanner, ALongMessageStaysInsideTheBannerFrame) {
    CEngine::enterModule(CModuleSysMsgListener::NAME);
    const std::string sentence = "服务器将在{0}后停机维护，请各位玩家提前下线，以免造成不必要的损失";
    const std::string longer = sentence + "。维护期间将更新新的卡牌、活动与竞技场赛季奖励，敬请期待！" + sentence;
    for (const std::string& msg : {std::string("今晚维护"), sentence, longer}) {
        SCOPED_TRACE(msg);
        const std::string shown = bannerFor({{"msg", msg}, {"dtime", 90000}});
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.find("{0}"), std::string::npos) << "the whole text is kept";
        AlertBox* box = banners().back();
        auto* art = dynamic_cast<platform::display::DisplayObjectContainer*>(box->content().get());
        ASSERT_TRUE(art);
        auto frame = art->getChildByName("frame");
        auto* field = dynamic_cast<platform::display::TextField*>(art->getChildByName("msg").get());
        ASSERT_TRUE(frame && field);
        // Taken in art's coordinates, the same ones the field's x and y are in.
        const auto f = frame->getBounds(art);
        // The lines are taken as centred in the field: a field at x 10, 300 wide, with text 200
        // wide starts its lines at 60.
        const double left = field->x() + (field->width() - field->textWidth()) / 2;
        EXPECT_GE(left, f.x) << "the lines start inside the frame";
        EXPECT_LE(left + field->textWidth(), f.x + f.width) << "the lines end inside the frame";
        EXPECT_GE(field->y(), f.y);
        EXPECT_LE(field->y() + field->height(), f.y + f.height);
        EXPECT_NEAR(field->y() + field->height() / 2, f.y + f.height / 2, 3) << "centred on the frame";
    }
}

TEST_F(SysMsgBanner, ItHearsFromEnterToExitOncePerPush) {
    EXPECT_EQ(bannerFor({{"msg", "before"}}), "") << "not entered yet";
    CEngine::enterModule(CModuleSysMsgListener::NAME);
    EXPECT_EQ(bannerFor({{"msg", "in"}}), "in");
    CEngine::exitModule(CModuleSysMsgListener::NAME);
    EXPECT_EQ(bannerFor({{"msg", "after"}}), "");
    // Entered again, and twice in a row: still one banner per push.
    CEngine::enterModule(CModuleSysMsgListener::NAME);
    // A second enter without an exit must not subscribe again; two subscriptions would give two
    // banners and fail the count in bannerFor.
    CEngine::enterModule(CModuleSysMsgListener::NAME);
    EXPECT_EQ(bannerFor({{"msg", "again"}}), "again");
}

}  // namespace
