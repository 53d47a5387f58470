// The hub's chat strip: the newest announced line, the bubble while the window
// is closed, the tap that opens the window, and the line the log holds at build.
#include <gtest/gtest.h>

#include "engine/event/CEventBus.h"
#include "game/chat/ChatFixture.h"
#include "game/mainScene/hub/HubFixture.h"
#include "game/module/chat/CModuleChat.h"
#include "game/module/chat/CModuleChatListener.h"
#include "game/ui/chat/ChatEntery.h"
#include "game/ui/mainScene/TransparentButton.h"
#include "support/ReferenceImage.h"

using namespace zentrove;
using namespace zentrove::test;

class ChatStrip : public HubTest {
protected:
    // A fatal assertion in the base set-up only leaves that function, so the failure is checked
    // here before the engine's modules are touched. The chat module is then replaced by a
    // recorder, which counts entries and keeps their parameters without building a real window.
    void SetUp() override {
        HubTest::SetUp();
        if (HasFatalFailure()) return;
        window = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), CModuleChat::NAME);
        ASSERT_TRUE(window);
    }
    // Null while the hub has no view, so tests assert the result before using it.
    ChatEntery* strip() { return view() ? view()->chatEntery() : nullptr; }
    // Puts the record straight on the bus, so the strip is tested without the log. The record must
    // carry "from" itself, as no listener adds it here.
    static void announce(const Json& record) {
        CEventBus::sharedBus().dispatchEventWith(CModuleChatListener::EVENT_NEW_MESSAGE, false, record);
    }
    std::shared_ptr<RecordingModule> window;
};

// The strip starts with its background hidden, its text empty and the bubble resting on its last
// frame. An announcement shows the background and starts the bubble from an earlier frame.
TEST_F(ChatStrip, ShowsEachAnnouncedLineAndPlaysTheBubbleOnlyWhileTheWindowIsClosed) {
    ASSERT_NO_FATAL_FAILURE(enterHub());
    ChatEntery* s = strip();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->bubble() && s->content() && s->background());
    EXPECT_DOUBLE_EQ(s->y(), ChatEntery::Y);
    EXPECT_FALSE(s->background()->visible());
    EXPECT_EQ(s->content()->text(), "");
    // The resting frame is read from the clip. It must be above 1, or a bubble that has started
    // could not be told from one at rest.
    const int last = s->bubble()->totalFrames();
    ASSERT_GT(last, 1);
    EXPECT_EQ(s->bubble()->currentFrame(), last);
    EXPECT_FALSE(s->bubble()->isPlaying());
    EXPECT_DOUBLE_EQ(s->touch()->width(), ChatEntery::TOUCH_WIDTH);

    // Another player's line carries the nickname in brackets and a full-width colon; one's own,
    // further down, starts with "我:" and leaves the nickname out.
    announce({{"from", "other"}, {"nickname", "远方来客"}, {"msgTxt", "你好"}, {"uid", 300}});
    EXPECT_TRUE(s->background()->visible());
    EXPECT_EQ(s->content()->text(), "【远方来客】：你好");
    EXPECT_TRUE(s->bubble()->isPlaying());
    EXPECT_LT(s->bubble()->currentFrame(), last);
    advance(2000);
    EXPECT_EQ(s->bubble()->currentFrame(), last) << "the bubble plays once and rests on its last frame";

    // With the window open the text changes and the bubble stays.
    CEngine::enterModule(CModuleChat::NAME);
    announce({{"from", "me"}, {"nickname", "星辰旅人"}, {"msgTxt", "我来了"}});
    EXPECT_EQ(s->content()->text(), "我:我来了");
    EXPECT_FALSE(s->bubble()->isPlaying());
    EXPECT_EQ(s->bubble()->currentFrame(), last);
}

TEST_F(ChatStrip, ATapRestsTheBubbleAndOpensTheWorldChat) {
    // The sounds are installed before the hub is built and the strip is tapped, so the opening
    // sound is caught.
    PanelSounds sounds;
    ASSERT_NO_FATAL_FAILURE(sounds.install());
    ASSERT_NO_FATAL_FAILURE(enterHub());
    ChatEntery* s = strip();
    ASSERT_TRUE(s);
    announce({{"from", "other"}, {"nickname", "a"}, {"msgTxt", "b"}});
    // The bubble must be playing before the tap, or the check that the tap stops it would prove
    // nothing.
    ASSERT_TRUE(s->bubble()->isPlaying());
    ASSERT_TRUE(ui().tap(*s->touch())) << ui().lastFailure();
    EXPECT_EQ(sounds.last(), "s_open");
    ASSERT_EQ(window->entered(), 1);
    // The recorder keeps the parameters of the entry: the strip asks for the world channel by
    // name.
    EXPECT_EQ(window->lastEnter(), (Json{{"channel", "world"}}));
    EXPECT_EQ(s->bubble()->currentFrame(), s->bubble()->totalFrames());
    EXPECT_FALSE(s->bubble()->isPlaying());
}

TEST_F(ChatStrip, AtBuildItShowsTheLastLineTheLogHolds) {
    auto& modules = CEngine::sharedEngine().moduleManager();
    // The name has to be free before a fresh listener is registered under it, so the log holds
    // only what this test scripts.
    modules.unregister(CModuleChatListener::NAME);
    ASSERT_TRUE(modules.Register(std::make_shared<CModuleChatListener>()));
    // The reply has to be scripted before the listener is entered, because the entry asks for the
    // history. Its records have no "from"; the listener works that out from the uid.
    scripted().onRequest(CModuleChatListener::ROUTE_HISTORY,
                         Json{{"msg", Json::array({Json{{"uid", 7}, {"nickname", "甲"}, {"msgTxt", "一"}},
                                                   Json{{"uid", 101}, {"nickname", "我"}, {"msgTxt", "二"}}})}});
    CEngine::enterModule(CModuleChatListener::NAME);
    // Lets the history reply arrive before the hub is built, so the strip finds the line in the
    // log when it is created.
    advance(20);
    ASSERT_NO_FATAL_FAILURE(enterHub());
    ASSERT_TRUE(strip());
    EXPECT_EQ(strip()->content()->text(), "我:二") << "the account 101's own line";
    EXPECT_TRUE(strip()->background()->visible());
    // Empties the log again, so its lines are not left behind for another test.
    CEngine::exitModule(CModuleChatListener::NAME);
}

// A line longer than the strip stays on its one line, cut at the text box's end.
TEST_F(ChatStrip, ALongLineKeepsToTheStripsOneLine) {
    ASSERT_NO_FATAL_FAILURE(enterHub());
    ChatEntery* s = strip();
    ASSERT_TRUE(s && s->content());
    announce({{"from", "other"},
              {"nickname", "月下独酌"},
              {"msgTxt", "我刚抽到一张五星卡，运气不错！大家今天的活动都做完了吗，还差几个任务就能领宝箱了"}});
    // The inner text field is measured, because a wrapped text would show there as a second line
    // or as a height beyond the box. The gutter counts twice, above and below the text.
    auto& field = s->content()->field();
    EXPECT_EQ(field.numLines(), 1);
    EXPECT_LE(field.textHeight() + 2 * platform::display::TextField::GUTTER, s->content()->height());
    // Waits until the bubble has played out and rests, so the picture does not depend on a frame
    // in the middle of its animation.
    advance(2000);
    expectScreenLikeReference(ui(), "hub_chat_strip.png");
}
