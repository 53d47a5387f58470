// The chat window: opening over the paired scene, the four refusals and the
// 40-unit limit, the per-window cooldown, the kept input, the server's refusal,
// the rows (own and others', plain text, VIP badge, taps) and its picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/cpu/CReuseVerticalList.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/gpu/QELModalLayer.h"
#include "engine/utils/CToolLanguage.h"
#include "game/chat/ChatFixture.h"
#include "game/ui/chat/ChatItemRenderer.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"
#include "support/ReferenceImage.h"

using namespace zentrove;
using namespace zentrove::test;
using platform::display::TextField;

namespace {

// Looks texts up by key, so the expectations follow the language table and not a copy of its
// wording.
std::string lang(const std::string& key, const Json& params = nullptr) {
    return CToolLanguage::o().getLanguageString(key, params);
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Searches only the rows the list holds at the moment, and returns null when none matches. It
// reads "msgTxt" as a string, so it is meant for records whose text is one.
ChatItemRenderer* rowOf(ChatView& view, const std::string& text) {
    for (const auto& r : view.list()->currentItems)
        if (r->data().value("msgTxt", std::string()) == text) return dynamic_cast<ChatItemRenderer*>(r.get());
    return nullptr;
}

// Null when the row has no part of that name or the part is not a text field.
TextField* field(ChatItemRenderer& row, const char* name) { return dynamic_cast<TextField*>(row.part(name)); }

}  // namespace

class ChatWindow : public ChatFixture {
protected:
    // Needs an open window. It replaces the whole input at once, so a text kept from an earlier
    // window does not mix in. The assertion ends only this helper, not the test that calls it.
    void type(const std::string& text) {
        auto* input = dynamic_cast<TextField*>(chat()->view()->part("inputField"));
        ASSERT_TRUE(input);
        input->setText(text);
    }
};

TEST_F(ChatWindow, OpensOverThePairedSceneWithTheLogAndMarksItsLastLineSeen) {
    historyReply = {{"msg", lines(8)}};
    enterListener();
    ChatView* view = openWindow();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->parent(), &base->cpuScene->normalLayer());
    ASSERT_TRUE(chat()->modal());
    EXPECT_EQ(chat()->modal()->parent(), &base->gpuScene->aboveLayer());
    // Compares the provider itself with the listener's log, not their contents: a copy would not
    // show lines pushed later.
    EXPECT_EQ(view->list()->dataProvider(), listener()->chatlog()) << "the list shows the log itself";
    EXPECT_EQ(view->list()->endIndex, 8);
    // Opening counts as having seen the last line. The stored value is nickname and text without a
    // separator: "p7" and "line7".
    EXPECT_EQ(lastChat(), "p7line7");
    // The first tab is the chosen one, so its cover stands in place of its button. The second tab
    // shows neither.
    EXPECT_FALSE(ui().visible("ChatView/**/tabButton1"));
    EXPECT_TRUE(ui().visible("ChatView/**/tabCover1"));
    EXPECT_FALSE(ui().visible("ChatView/**/tabButton2"));
    EXPECT_FALSE(ui().visible("ChatView/**/tabCover2"));
    EXPECT_FALSE(tipShown());
    // A new window starts with the full 15 s already counted, so its first send is not held back.
    EXPECT_DOUBLE_EQ(view->cooldown(), 15000);

    // A pushed line reaches the open list at once.
    push(line(300, "远方来客", "刚到"));
    EXPECT_EQ(view->list()->endIndex, 9);
    EXPECT_TRUE(rowOf(*view, "刚到"));

    ASSERT_TRUE(ui().tap("ChatView/**/closeBtn")) << ui().lastFailure();
    // The tap is given a short time to take effect before the module, the view and the modal layer
    // are checked as gone.
    advance(10);
    EXPECT_FALSE(chat()->isEnter());
    EXPECT_FALSE(chat()->view());
    EXPECT_FALSE(chat()->modal());
    EXPECT_EQ(base->gpuScene->aboveLayer().numChildren(), 0);
}

TEST_F(ChatWindow, RefusalsShowTheLastFailingCheckAndSendNothing) {
    enterListener();
    // The checks for lock, length and emptiness do not stop at the first failure, and a later one
    // replaces the tip. The length is counted in UTF-16 units after the filter: 39 characters and
    // a filtered word of two stars make 41, and 20 emoji of two units each plus "a" make 41 as
    // well. Exactly 40 is sent.
    struct Case {
        bool unlocked;
        std::string input;
        std::string tip;  // "" when sent
    } cases[] = {
        {false, "", lang("CHAT_EMPTY")},  // locked and empty: the later check wins
        {false, repeat("a", 50), lang("CHAT_TOO_LONG", {{"value1", 40}})},
        {false, "你好", ChatView::TEXT_LOCKED},
        {true, "  \t ", lang("CHAT_EMPTY")},
        {true, repeat("字", 41), lang("CHAT_TOO_LONG", {{"value1", 40}})},
        {true, repeat("字", 39) + "滚", lang("CHAT_TOO_LONG", {{"value1", 40}})},  // "滚" becomes "**"
        {true, repeat("😀", 20) + "a", lang("CHAT_TOO_LONG", {{"value1", 40}})},    // two units each
        {true, repeat("字", 40), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // Set before the window opens, as each case has its own lock state and its own window.
        ASSERT_NO_FATAL_FAILURE(unlockChat(c.unlocked));
        ChatView* view = openWindow();
        ASSERT_TRUE(view);
        type(c.input);
        // Lines sent by earlier cases stay in the list, so only the difference counts.
        const size_t before = sentLines().size();
        ASSERT_TRUE(ui().tap("ChatView/**/sendBtn")) << ui().lastFailure();
        advance(10);
        if (c.tip.empty()) {
            ASSERT_EQ(sentLines().size(), before + 1);
            EXPECT_EQ(sentLines().back()["msgTxt"], c.input);
            EXPECT_FALSE(tipShown());
        } else {
            EXPECT_EQ(sentLines().size(), before);
            EXPECT_TRUE(tipShown());
            EXPECT_EQ(tipText(), c.tip);
            if (c.tip == lang("CHAT_TOO_LONG", {{"value1", 40}})) {
                EXPECT_NE(tipText().find("40"), std::string::npos) << "the tip names the limit";
            }
            // The input is compared with what was typed, so the filter must not write its stars
            // back into the field.
            EXPECT_EQ(view->GetCurrentChatInput(), c.input) << "a refused input stays";
            advance(ChatView::TIP_MS);
            EXPECT_FALSE(tipShown()) << "the tip goes after 3 s";
        }
        // The cooldown belongs to the window, so closing it keeps one case's send from blocking
        // another's.
        CEngine::exitModule(CModuleChat::NAME);
    }
}

// One send shows three things: the filtered text goes out, the sender's own line is announced
// without waiting for the server, and the input is emptied. The log stays as it was.
TEST_F(ChatWindow, ASendIsAnnouncedAtOnceFilteredAndTheCooldownBelongsToTheWindow) {
    enterListener();
    const auto& announced = heard(CModuleChatListener::EVENT_NEW_MESSAGE);
    ChatView* view = openWindow();
    ASSERT_TRUE(view);
    type("你滚吧");
    ASSERT_TRUE(ui().tap("ChatView/**/sendBtn"));
    advance(10);
    ASSERT_EQ(sentLines().size(), 1u);
    EXPECT_EQ(sentLines()[0],
              (Json{{"headpic", "card_head_1021.png"}, {"nickname", "星辰旅人"}, {"msgTxt", "你**吧"}}));
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0]["from"], "me");
    EXPECT_EQ(announced[0]["msgTxt"], "你**吧");
    EXPECT_EQ(view->GetCurrentChatInput(), "");
    EXPECT_TRUE(log().empty()) << "the line joins the log only with the server's echo";

    // This text is typed once and tapped three times. A refusal for being too soon leaves it in
    // the field, so the last tap can send it.
    type("再来");
    ASSERT_TRUE(ui().tap("ChatView/**/sendBtn"));
    advance(10);
    EXPECT_EQ(tipText(), lang("CHAT_TOO_BUSY"));
    EXPECT_EQ(sentLines().size(), 1u);
    // With the short waits before it, this makes about 14.02 s since the send, just under the
    // limit. The 1000 ms further down bring it to about 15.03 s. The refused taps in between must
    // not restart the cooldown, or that last tap would fail too.
    advance(14000);
    ASSERT_TRUE(ui().tap("ChatView/**/sendBtn"));
    advance(10);
    EXPECT_EQ(sentLines().size(), 1u) << "still within 15 s";
    advance(1000);
    ASSERT_TRUE(ui().tap("ChatView/**/sendBtn"));
    advance(10);
    EXPECT_EQ(sentLines().size(), 2u);

    // A new window may send at once.
    type("三");
    // The backdrop, beside the window.
    ASSERT_TRUE(ui().tapAt(40, 320)) << ui().lastFailure();
    advance(10);
    ASSERT_FALSE(chat()->isEnter());
    // The view is fetched again, because closing the window ended the old one.
    view = openWindow();
    ASSERT_TRUE(view);
    // Nothing is typed here: the text left in the closed window was kept and is sent from the new
    // one.
    ASSERT_TRUE(ui().tap("ChatView/**/sendBtn"));
    advance(10);
    EXPECT_EQ(sentLines().size(), 3u);
}

TEST_F(ChatWindow, TheCloseButtonSoundsAsAPanelClosingTheOtherControlsAsClicks) {
    PanelSounds sounds;
    ASSERT_NO_FATAL_FAILURE(sounds.install());
    enterListener();
    ASSERT_TRUE(openWindow());
    type("你好");
    ASSERT_TRUE(ui().tap("ChatView/**/sendBtn"));
    EXPECT_EQ(sounds.last(), "s_click");
    // Forgets the click of the send button, so the next check can only be met by the sound of the
    // close button.
    sounds.forget();
    ASSERT_TRUE(ui().tap("ChatView/**/closeBtn"));
    EXPECT_EQ(sounds.last(), "s_close");
    advance(10);
    ASSERT_FALSE(chat()->isEnter());

    ASSERT_TRUE(openWindow());
    // Opening and closing have made sounds of their own; they are cleared so that the backdrop's
    // click is the one heard.
    sounds.forget();
    ASSERT_TRUE(ui().tapAt(40, 320)) << ui().lastFailure();
    EXPECT_EQ(sounds.last(), "s_click") << "the backdrop";
    advance(10);
    EXPECT_FALSE(chat()->isEnter());
}

TEST_F(ChatWindow, TheUnsentInputSurvivesAReopenButNotANewHistory) {
    enterListener();
    ASSERT_TRUE(openWindow());
    type("还没写完");
    CEngine::exitModule(CModuleChat::NAME);
    // The text is held by the module while no view exists, which is how the next window can get it
    // back.
    EXPECT_EQ(chat()->keptInput(), "还没写完");
    ChatView* view = openWindow();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetCurrentChatInput(), "还没写完");
    CEngine::exitModule(CModuleChat::NAME);
    // A reconnection brings the history again.
    enterListener();
    // Entering the listener again has cleared the kept text, although the window was closed at the
    // time.
    view = openWindow();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetCurrentChatInput(), "");
}

TEST_F(ChatWindow, AServerRefusalIsShownInTheWindowOrInAMessageBoxOnceItIsClosed) {
    enterListener();
    // A refusal with a text of its own: the window shows the server's words and not a text from
    // the language table.
    sendReply = {{"errcode", 6001}, {"errmsg", "你已被禁言"}};
    ChatView* view = openWindow();
    ASSERT_TRUE(view);
    type("你好");
    ASSERT_TRUE(ui().tap("ChatView/**/sendBtn"));
    advance(20);
    EXPECT_TRUE(tipShown());
    EXPECT_EQ(tipText(), "你已被禁言");

    // The reply comes after the window has closed: a message box says it; a failure without a text says the key's.
    sendReply = {{"errcode", 203}};
    CEngine::exitModule(CModuleChat::NAME);
    // A new window also avoids the cooldown left by the first send, so the second one really goes
    // out.
    view = openWindow();
    ASSERT_TRUE(view);
    type("再试");
    // Sent, and the window closed before the reply's turn comes.
    view->send();
    CEngine::exitModule(CModuleChat::NAME);
    // Only now does the reply arrive, with no window left to hold a tip. It has no "errmsg", so
    // the message box falls back to the language table.
    advance(20);
    EXPECT_EQ(ui().shownMessage(), lang("CHAT_SEND_FAILED"));
}

TEST_F(ChatWindow, RowsShowOwnAndOthersLinesAsPlainTextWithTheirBadgesAndTaps) {
    // Four records for four readings: an own uid given as a string, markup in both nickname and
    // text, no uid at all, and a number as the text. "viplevel" comes once as a number and once as
    // a string.
    Json mine = line("101", "星辰旅人", "我的话");
    mine["viplevel"] = 2;
    Json markup = line(300, "<b>坏人</b>", "<font color=\"#ff0000\">红字</font>&amp;");
    markup["viplevel"] = "1";
    Json noUid = line(nullptr, "无名", "没有uid");
    noUid.erase("uid");
    Json number = line(301, "数字", "x");
    number["msgTxt"] = 12;
    historyReply = {{"msg", Json::array({mine, markup, noUid, number})}};
    enterListener();
    ChatView* view = openWindow();
    ASSERT_TRUE(view);

    ChatItemRenderer* own = rowOf(*view, "我的话");
    ASSERT_TRUE(own);
    // A row holds the parts for both sides and shows one set: an own line uses avatarMe and
    // messageMeTxt and hides the other avatar, text and nickname.
    EXPECT_TRUE(own->part("avatarMe")->visible());
    EXPECT_FALSE(own->part("avatar")->visible());
    EXPECT_TRUE(field(*own, "messageMeTxt")->visible());
    EXPECT_EQ(field(*own, "messageMeTxt")->text(), "我的话");
    EXPECT_FALSE(field(*own, "messageTxt")->visible());
    EXPECT_FALSE(field(*own, "nickname")->visible());
    // The badge is a child of the avatar and not a part of the row, so it is looked up inside the
    // avatar's container.
    auto* badge = dynamic_cast<platform::display::TimelineClip*>(
        static_cast<platform::display::DisplayObjectContainer*>(own->part("avatarMe"))->getChildByName("vipMC").get());
    ASSERT_TRUE(badge);
    // Timeline frames count from 1, and level 2 rests on frame 3: the frame is the level plus one.
    EXPECT_EQ(badge->currentFrame(), 3);
    EXPECT_DOUBLE_EQ(own->head()->x(), own->part("avatarMe")->x());

    ChatItemRenderer* other = rowOf(*view, markup["msgTxt"]);
    ASSERT_TRUE(other);
    // Another player's text is led by the nickname and a full-width colon, which one's own line
    // goes without. Tags and "&amp;" have to come through letter for letter.
    EXPECT_EQ(field(*other, "messageTxt")->text(), "<b>坏人</b>：<font color=\"#ff0000\">红字</font>&amp;")
        << "another player's text is never markup";
    EXPECT_EQ(field(*other, "nickname")->text(), "<b>坏人</b>");
    EXPECT_FALSE(field(*other, "messageMeTxt")->visible());

    // This row is found by what it shows, because its "msgTxt" is a number and rowOf looks for a
    // string.
    bool sawNumber = false;
    for (const auto& r : view->list()->currentItems)
        if (auto* tf = field(*dynamic_cast<ChatItemRenderer*>(r.get()), "messageTxt"); tf && tf->text() == "数字：12")
            sawNumber = true;
    EXPECT_TRUE(sawNumber) << "a number as the text shows as its digits";

    // Taps: another's avatar opens the profile; one's own and a line without uid do nothing.
    ASSERT_TRUE(ui().tap(*other->part("avatar"))) << ui().lastFailure();
    // The count stays at 1 to the end of the test, so the two taps that follow must open nothing.
    ASSERT_EQ(userInfo->entered(), 1);
    EXPECT_EQ(userInfo->lastEnter(), (Json{{"uid", 300}}));
    ASSERT_TRUE(ui().tap(*own->part("avatarMe"))) << ui().lastFailure();
    ChatItemRenderer* anonymous = rowOf(*view, "没有uid");
    ASSERT_TRUE(anonymous);
    ASSERT_TRUE(ui().tap(*anonymous->part("avatar"))) << ui().lastFailure();
    EXPECT_EQ(userInfo->entered(), 1);
}

TEST_F(ChatWindow, TextHeightLiftsTheLine) {
    // The heights 36.9 and 37 stand on either side of the step from 20 to 6, so a text of exactly
    // 37 already counts as the taller one. A text of 80 goes above the row's origin.
    struct Case {
        double height, y;
    } cases[] = {{30, 20}, {36.9, 20}, {37, 6}, {80, -8}};
    for (auto c : cases) EXPECT_DOUBLE_EQ(ChatItemRenderer::textY(c.height), c.y) << c.height;
}

TEST_F(ChatWindow, LooksAsKept) {
    // The avatar pictures have to be in place before the rows are built and ask for them.
    ASSERT_NO_FATAL_FAILURE(copyMedia({"card_head_1021.png", "card_head_1022.png"}));
    Json h = Json::array();
    h.push_back(line(300, "远方来客", "有人一起打塔吗？第三层的首领太难了"));
    h.push_back(
        line(301, "月下独酌", "我刚抽到一张五星卡，运气不错！大家今天的活动都做完了吗，还差几个任务就能领宝箱了"));
    // The level goes on the record pushed last, so this line has to stay directly behind its push.
    h.back()["viplevel"] = 3;
    h.push_back(line(101, "星辰旅人", "加油，我也在打"));
    h.back()["viplevel"] = 1;
    h.push_back(line(302, "路过的旅人", "晚上好"));
    historyReply = {{"msg", h}};
    enterListener();
    ChatView* view = openWindow();
    ASSERT_TRUE(view);
    type("一起组队吧");
    // Gives the avatars and the layout time to settle before the screen is compared with the kept
    // picture.
    advance(200);
    expectScreenLikeReference(ui(), "chat_window.png");
}
