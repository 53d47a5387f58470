// The chat bubble and the chat button of the player panels on the virtual
// clock: the bubble's 5 s at every battle speed, restarted by a later line
// or by the button's rest, the button that comes back only where chat
// exists, another player's text shown as plain text within its cap, and a
// disposed panel whose bubble timer never fires.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "game/battle/views/BattleViewsTest.h"
#include "game/ui/battle/BattleChat.h"
#include "game/ui/battle/PlayerPanel.h"
#include "game/ui/battle/object/BattleParams.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace zentrove::test {
namespace {

using platform::display::DisplayObjectContainer;
using platform::display::TextField;

class PlayerPanelChatTest : public BattleViewsTest {
protected:
    // The panels are disposed while gpuLayer still exists, since the base TearDown disposes and
    // releases it.
    void TearDown() override {
        for (auto& p : panels) p->dispose();
        panels.clear();
        BattleViewsTest::TearDown();
    }
    // The tests set the battle type before they call this. The returned reference stays valid when
    // later calls grow the vector, because that moves only the shared pointers and not the panels.
    PlayerPanel& makePanel(bool mine = true) {
        auto p = std::make_shared<PlayerPanel>(mine ? "battle.playerpanel.myself" : "battle.playerpanel.oppo",
                                               mine ? "spr_player_myself" : "spr_player_oppo");
        classicLayer().addChild(p);
        p->initGpuView(*gpuLayer);
        panels.push_back(p);
        return *p;
    }
    static bool buttonShown(PlayerPanel& p) { return p.content()->getChildByName("chatButton")->visible(); }
    // Throws instead of returning null, so a panel without this field ends the test with a message
    // and callers can use the reference unchecked.
    static TextField& chatText(PlayerPanel& p) {
        auto bar = std::dynamic_pointer_cast<DisplayObjectContainer>(p.content()->getChildByName("chatBar"));
        auto* tf = bar ? dynamic_cast<TextField*>(bar->getChildByName("chatText").get()) : nullptr;
        if (!tf) throw std::runtime_error("no chatText in the chat bar");
        return *tf;
    }
    std::vector<std::shared_ptr<PlayerPanel>> panels;
};

TEST_F(PlayerPanelChatTest, ABubbleLastsFiveSecondsWhateverTheSpeed) {
    BattleParams::setBattleType(4);
    // Each speed gets a fresh panel, made after the speed is set; the earlier ones stay on the
    // layer until TearDown.
    for (double speed : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(speed);
        setSpeed(speed);
        auto& p = makePanel();
        ASSERT_TRUE(buttonShown(p));
        p.showChatBar("hello");
        EXPECT_TRUE(p.chatBarShown());
        EXPECT_EQ(chatText(p).text(), "hello");
        EXPECT_FALSE(buttonShown(p)) << "the bubble covers the button's place";
        // The two steps pin the end to the millisecond: shown at 4999, gone at 5000. A duration
        // divided by the speed would fail here, as at speed 2 the bubble would be gone after 2500.
        advance(4999);
        EXPECT_TRUE(p.chatBarShown());
        advance(1);
        EXPECT_FALSE(p.chatBarShown());
        EXPECT_TRUE(buttonShown(p));
    }
}

TEST_F(PlayerPanelChatTest, TwoLinesThreeSecondsApartShowTheSecondUntilFiveSecondsAfterIt) {
    BattleParams::setBattleType(2);
    auto& p = makePanel(false);
    p.showChatBar("first");
    advance(3000);
    p.showChatBar("second");
    EXPECT_EQ(chatText(p).text(), "second");
    advance(2500);  // 5.5 s after the first line
    EXPECT_TRUE(p.chatBarShown());
    // Counted from the first line this reaches 3000 + 2500 + 2499 = 7999, one millisecond short of
    // the second line's end at 8000.
    advance(2499);
    EXPECT_TRUE(p.chatBarShown());
    advance(1);
    EXPECT_FALSE(p.chatBarShown());
}

TEST_F(PlayerPanelChatTest, TheButtonRestsFiveSecondsAndABubbleMeanwhileRestartsTheRest) {
    BattleParams::setBattleType(3);
    auto& p = makePanel();
    p.hideChatButton();
    EXPECT_FALSE(buttonShown(p));
    EXPECT_FALSE(p.chatBarShown()) << "sending shows no bubble";
    advance(2000);
    // Shown 2000 ms into the rest, the bubble moves the button's return from 5000 to 7000. The
    // check at 5000 therefore finds the button still hidden, and at 7000 the bubble goes and the
    // button comes back together.
    p.showChatBar("echo");
    advance(3000);  // 5 s after the rest began
    EXPECT_FALSE(buttonShown(p));
    EXPECT_TRUE(p.chatBarShown());
    advance(2000);
    EXPECT_TRUE(buttonShown(p));
    EXPECT_FALSE(p.chatBarShown());
    // A rest on its own ends 5 s later.
    p.hideChatButton();
    advance(4999);
    EXPECT_FALSE(buttonShown(p));
    advance(1);
    EXPECT_TRUE(buttonShown(p));
}

TEST_F(PlayerPanelChatTest, TheBubblesEndBringsNoButtonWhereThereIsNoChat) {
    // The button is already hidden before the bubble for these types, so the end of the bubble
    // must leave it so and not simply show it.
    for (int type : {1, 5, 6, 7, 9, 10}) {
        SCOPED_TRACE(type);
        BattleParams::setBattleType(type);
        auto& p = makePanel();
        ASSERT_FALSE(buttonShown(p));
        p.showChatBar("x");
        advance(5000);
        EXPECT_FALSE(p.chatBarShown());
        EXPECT_FALSE(buttonShown(p));
    }
}

TEST_F(PlayerPanelChatTest, AnotherPlayersTextIsPlainAndCutToTheBubble) {
    const std::string ellipsis = "\u2026";
    struct Case {
        const char* label;
        std::string text, shown;
    };
    // The cap counts characters, not bytes: 16 letters pass whole, while 17 become the first 15
    // plus the ellipsis, 16 in all. The twenty wide characters, three bytes each in UTF-8, are cut
    // at the same place. Tags and entities stay as typed and count letter by letter, each line
    // break or tab turns into one space, and a lead byte without its continuation becomes U+FFFD.
    const Case cases[] = {
        {"markup", "<b>big</b>", "<b>big</b>"},
        {"font tag", "<font color='#ff0000'>x</font>", "<font color='#f" + ellipsis},
        {"entity", "&lt;&amp;", "&lt;&amp;"},
        {"at the cap", "abcdefghijklmnop", "abcdefghijklmnop"},
        {"one over", "abcdefghijklmnopq", "abcdefghijklmno" + ellipsis},
        {"wide characters", "一二三四五六七八九十一二三四五六七八九十", "一二三四五六七八九十一二三四五" + ellipsis},
        {"four-byte characters", "\U0001F600\U0001F600\U0001F600", "\U0001F600\U0001F600\U0001F600"},
        {"line breaks", "a\nb\rc\td", "a b c d"},
        {"broken UTF-8", "ok\xC3", "ok\uFFFD"},
        {"empty", "", ""},
    };
    BattleParams::setBattleType(2);
    auto& p = makePanel(false);
    // One panel takes all the texts in turn, so each call must replace the one before; the empty
    // text comes last and has to clear the field. The field and bubbleText are held to the same
    // result.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        p.showChatBar(c.text);
        EXPECT_EQ(chatText(p).text(), c.shown);
        EXPECT_EQ(BattleChat::bubbleText(c.text), c.shown);
    }
    // A very long text costs no more than its cap.
    p.showChatBar(std::string(100000, 'z'));
    // The ellipsis takes the last place within the cap, hence one letter fewer than
    // TEXT_MAX_CHARS.
    EXPECT_EQ(chatText(p).text(), std::string(BattleChat::TEXT_MAX_CHARS - 1, 'z') + ellipsis);
}

TEST_F(PlayerPanelChatTest, ADisposedPanelsBubbleTimerNeverFires) {
    BattleParams::setBattleType(2);
    auto& p = makePanel();
    p.showChatBar("bye");
    // Fetched before dispose and held here, so the bar can still be asked afterwards. It was
    // visible when the panel went, and 6000 ms is past the bubble's 5000, so a timer still running
    // would have hidden it by then.
    auto bar = p.content()->getChildByName("chatBar");
    p.dispose();
    advance(6000);
    EXPECT_TRUE(bar->visible()) << "the end of the bubble ran after the panel went";
}

}  // namespace
}  // namespace zentrove::test
