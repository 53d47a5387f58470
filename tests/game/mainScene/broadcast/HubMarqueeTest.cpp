// The hub's marquee: the welcome line, the server's card announcements one
// after another (short ones resting, long ones scrolling), the queue of ten,
// the tap that shows the card and the common message box, on the hub itself
// against a scripted server and the virtual clock.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/sound/CSoundManager.h"
#include "engine/utils/CToolLanguage.h"
#include "game/mainScene/hub/HubFixture.h"
#include "game/ui/mainScene/RemoteMSGView.h"
#include "platform/display/TextField.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/sound/Sound.h"
#include "support/ReferenceImage.h"
#include "support/UiDriver.h"

using namespace zentrove;
using namespace zentrove::test;

namespace {

// Enters the hub with the marquee on it, pushes messages from the scripted server and follows the
// label's text and position through the virtual clock. An announcement goes through timed steps:
// the line before it stays 2 s and slides up, the new line rises, then it rests or scrolls; after
// that the next queued one begins or a hide is pending. The tests step to moments between these
// changes, so their advances add up and altering one shifts the checks that follow. The card
// module is replaced by a recorder, so the card a tap opens can be read from its parameters.
const char* kCard = RemoteMSGView::PUSH_CARD;
const char* kCommon = RemoteMSGView::PUSH_COMMON;
// One frame at 30 frames a second, about 33.3 ms, the step in which runOut moves the clock.
constexpr double kFrameMs = 1000.0 / 30;

class HubMarquee : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        if (HasFatalFailure()) return;
        // Replaced before the hub is entered, so that a tap ends in the recorder's enters list and
        // opens no card screen over the marquee.
        cardShow = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), "CModuleCardShow");
        ASSERT_TRUE(cardShow);
        ASSERT_NO_FATAL_FAILURE(enterHub());
        ASSERT_TRUE(marquee() && marquee()->label());
    }
    RemoteMSGView* marquee() { return view() ? view()->marquee() : nullptr; }
    platform::gpu::GpuTextField& label() { return *marquee()->label(); }
    std::string text() { return label().text(); }
    double y() { return label().y(); }
    double x() { return label().x(); }
    static std::string lang(const std::string& key, const Json& params = nullptr) {
        return CToolLanguage::o().getLanguageString(key, params);
    }
    static std::string typeText(int type, const std::string& name, const std::string& rarity, const std::string& card) {
        return lang(type == 0 ? "NON_SYS_MSG_TYPE0" : "NON_SYS_MSG_TYPE1",
                    {{"name", name}, {"rarity", rarity}, {"cardname", card}});
    }
    // The id and the type are Json so that a test can send ids the card table lacks. With the
    // default 2061 the expected text uses CARD_NAME_206 and CARD_RARITY_5.
    void announce(const std::string& name, const Json& cardid = 2061, const Json& type = 0) {
        scripted().push(kCard, {{"playername", name}, {"cardid", cardid}, {"type", type}});
    }
    // Runs until the running announcement has ended its steps (the next has begun or the hide is pending).
    void runOut(double limitMs = 60000) {
        // begun() changes when a queued announcement starts, and isAnnouncing() turns false when
        // none is left; either ends the loop, about a frame late at most. The limit, 60000 ms or
        // some 1800 frames, keeps a stuck announcement from looping forever, but reaching it
        // raises no failure, so the state has to be checked afterwards.
        const int begun = marquee()->begun();
        for (double t = 0; t < limitMs && marquee()->isAnnouncing() && marquee()->begun() == begun; t += kFrameMs)
            advance(kFrameMs);
    }
    void tapMarquee() {
        const auto c = UiDriver::screenCentre(*marquee()->button());
        ui().tapAt(c.x, c.y);
    }
    std::shared_ptr<RecordingModule> cardShow;
};

TEST_F(HubMarquee, TheWelcomeLineStandsFiveSecondsAndATapDoesNothing) {
    auto* m = marquee();
    EXPECT_DOUBLE_EQ(m->x(), RemoteMSGView::X);
    EXPECT_DOUBLE_EQ(m->y(), RemoteMSGView::Y);
    EXPECT_TRUE(UiDriver::isShown(*m)) << UiDriver::notSeen(*m);
    EXPECT_EQ(text(), lang("MAINSCENE_WELCOM_MSG", {{"productName", CApplicationConfig::o().productName()}}));
    EXPECT_NE(text().find(CApplicationConfig::o().productName()), std::string::npos);
    EXPECT_DOUBLE_EQ(y(), m->baseY()) << "shown on its base line at once, without sliding";
    EXPECT_DOUBLE_EQ(m->visibleWidth(), RemoteMSGView::WINDOW_WIDTH);
    EXPECT_FALSE(m->isAnnouncing());
    EXPECT_TRUE(m->hidePending());
    tapMarquee();
    EXPECT_EQ(cardShow->entered(), 0) << "no card has been announced";
    advance(RemoteMSGView::HIDE_MS);
    EXPECT_FALSE(m->visible());
    EXPECT_EQ(text(), "");
    EXPECT_FALSE(m->hidePending());
}

TEST_F(HubMarquee, AShortAnnouncementSlidesInRestsSixSecondsAndTheMarqueeHidesFiveLater) {
    auto* m = marquee();
    const std::string welcome = text();
    announce("星辰旅人");
    const std::string shown = typeText(0, "星辰旅人", lang("CARD_RARITY_5"), lang("CARD_NAME_206"));
    EXPECT_TRUE(m->isAnnouncing()) << "begun at once during the welcome line";
    EXPECT_FALSE(m->hidePending());
    // The steps add up as 2 s of the old line, 0.5 s out, 0.5 s in and 6 s of rest, so the line
    // stands from 3 s and ends at 9 s. The checks sit a little to either side of these moments.
    advance(1900);
    EXPECT_EQ(text(), welcome) << "the welcome line stays 2 s";
    EXPECT_DOUBLE_EQ(y(), m->baseY());
    advance(350);  // 2.25 s: the welcome slides up
    EXPECT_EQ(text(), welcome);
    EXPECT_LT(y(), m->baseY());
    EXPECT_GT(y(), m->baseY() - RemoteMSGView::SLIDE);
    advance(350);  // 2.6 s: the new line rises from below
    EXPECT_EQ(text(), shown);
    EXPECT_GT(y(), m->baseY());
    EXPECT_LT(y(), m->baseY() + RemoteMSGView::SLIDE);
    EXPECT_DOUBLE_EQ(x(), m->startX());
    advance(500);  // 3.1 s
    EXPECT_DOUBLE_EQ(y(), m->baseY());
    advance(5700);  // 8.8 s: still resting
    EXPECT_DOUBLE_EQ(y(), m->baseY());
    EXPECT_TRUE(m->isAnnouncing());
    EXPECT_TRUE(UiDriver::isShown(*m));
    advance(400);  // 9.2 s: done, the hide pending
    EXPECT_FALSE(m->isAnnouncing());
    EXPECT_TRUE(m->hidePending());
    EXPECT_EQ(text(), shown);
    // 9.2 s + 4.7 s = 13.9 s, just short of the hide at 9 s + 5 s = 14 s; the next 400 ms pass it.
    advance(4700);
    EXPECT_TRUE(m->visible());
    advance(400);
    EXPECT_FALSE(m->visible());
    EXPECT_EQ(text(), "");
    // Hidden: the next begins at once, and shows as its line comes in.
    announce("晨星");
    EXPECT_TRUE(m->isAnnouncing());
    advance(2700);
    EXPECT_TRUE(m->visible());
    EXPECT_EQ(text(), typeText(0, "晨星", lang("CARD_RARITY_5"), lang("CARD_NAME_206")));
}

TEST_F(HubMarquee, ALongAnnouncementScrollsAtEightyPerSecondByOneCopy) {
    auto* m = marquee();
    const std::string name(std::string("很长很长的玩家名字") + "真的很长很长的玩家名字" + "还要更长一些才行");
    announce(name, 2071, 1);
    const std::string once = typeText(1, name, lang("CARD_RARITY_5"), lang("CARD_NAME_207"));
    advance(2600);
    EXPECT_EQ(text(), once + once) << "a text wider than the window is held twice in a row";
    // The width of one copy, measured as the field measures it.
    platform::display::TextField probe;
    // The probe takes the label's own font and size; otherwise w would differ from the width the
    // marquee scrolls by, and the end time worked out below would be wrong.
    probe.setFont(label().fontName());
    probe.setSize(label().fontSize());
    probe.setText(once);
    const double w = probe.textWidth();
    // Guards the case itself: a text narrower than the window would rest like a short line and not
    // scroll.
    ASSERT_GT(w, m->visibleWidth());
    EXPECT_GE(label().width(), 2 * w) << "widened to fit both copies";
    advance(500);  // 3.1 s: on its base line
    EXPECT_DOUBLE_EQ(y(), m->baseY());
    advance(1700);  // 4.8 s: resting 2 s before it moves
    EXPECT_DOUBLE_EQ(x(), m->startX());
    advance(1200);  // 6.0 s: one second of moving
    // 80 px after one second, give or take 16 px, which allows for 0.2 s of difference in when the
    // movement started.
    EXPECT_NEAR(x(), m->startX() - RemoteMSGView::SCROLL_SPEED, RemoteMSGView::SCROLL_SPEED * 0.2);
    advance(1000);  // 7.0 s
    EXPECT_NEAR(x(), m->startX() - 2 * RemoteMSGView::SCROLL_SPEED, RemoteMSGView::SCROLL_SPEED * 0.2);
    // Movement starts at 5 s: 3 s until the line is up and 2 s of rest. With w at 800 px and 80 px
    // a second it ends at 15 s, so the next two advances stop at 14.7 s and 15.3 s.
    const double endMs = 5000 + w / RemoteMSGView::SCROLL_SPEED * 1000;
    advance(endMs - 7000 - 300);
    EXPECT_TRUE(m->isAnnouncing()) << "still moving just before the width of one copy is done";
    EXPECT_GT(x(), m->startX() - w);
    advance(600);
    EXPECT_FALSE(m->isAnnouncing());
    EXPECT_DOUBLE_EQ(x(), m->startX() - w) << "the second copy ends where the first began";
    EXPECT_TRUE(m->hidePending());
}

TEST_F(HubMarquee, ElevenArrivingDuringOneDropTheEarliestAndTheTenFollowInOrder) {
    auto* m = marquee();
    // Begins at once and so takes no place in the queue, which leaves all ten places to the names
    // that follow.
    announce("first");
    std::vector<std::string> names;
    for (int i = 1; i <= 11; ++i) {
        names.push_back(std::string("p").append(std::to_string(i)));
        announce(names.back(), 2061, i % 2);
    }
    ASSERT_EQ(m->queued(), RemoteMSGView::MAX_QUEUED);
    EXPECT_EQ(m->queue().front().playername, "p2") << "the earliest of the eleven is lost";
    EXPECT_EQ(m->queue().back().playername, "p11");
    // Each one shows in turn, its line up after the slide.
    std::vector<std::string> shown;
    advance(2600);
    shown.push_back(text());
    for (int i = 0; i < 10; ++i) {
        runOut();
        ASSERT_TRUE(m->isAnnouncing()) << "the next begins as one ends, while the queue holds any";
        // When i is 0, p2 has left the queue and p3 to p11 remain, which is 9; at i = 9 p11 runs
        // and the queue is empty.
        EXPECT_EQ(m->queued(), 9u - i);
        advance(2600);
        shown.push_back(text());
    }
    ASSERT_EQ(shown.size(), 11u);
    EXPECT_EQ(shown[0], typeText(0, "first", lang("CARD_RARITY_5"), lang("CARD_NAME_206")));
    // shown[0] is the first line and p1 was lost, so p2 is at index 1 and p11 at index 10. i % 2
    // repeats the type each name was sent with.
    for (int i = 2; i <= 11; ++i)
        EXPECT_EQ(shown[i - 1], typeText(i % 2, std::string("p").append(std::to_string(i)), lang("CARD_RARITY_5"),
                                         lang("CARD_NAME_206")))
            << i;
    runOut();
    EXPECT_TRUE(m->hidePending());
}

TEST_F(HubMarquee, TheTapShowsTheCardOfTheLatestAnnouncementBegun) {
    auto* m = marquee();
    const std::string s_click = "s_click";
    auto click = platform::sound::Sound::silence(60000);
    store->addSound(s_click, click);
    announce("甲", 2061);
    advance(3100);
    tapMarquee();
    ASSERT_EQ(cardShow->entered(), 1);
    // The push carried the number 2061, while the recorded id is text: the parameter comes from
    // the card table and not from the push body.
    EXPECT_EQ(cardShow->enters[0]["cardid"], "2061") << cardShow->enters[0].dump();
    EXPECT_EQ(cardShow->enters[0]["cardtype"], "206") << "the card record itself is the parameter";
    EXPECT_FALSE(cardShow->enters[0].contains("card"));
    EXPECT_EQ(CSoundManager::getInstance().curSound().sound, click) << "the click sounds";
    // Queued ones are not the latest begun until they begin.
    announce("乙", 2071);
    tapMarquee();
    EXPECT_EQ(cardShow->enters.back()["cardid"], "2061");
    runOut();
    // 100 ms are enough, because the card changes when an announcement begins and not when its
    // line has slid in.
    advance(100);
    tapMarquee();
    EXPECT_EQ(cardShow->enters.back()["cardid"], "2071");
    // An id of 0 or one the card table lacks keeps the card before; its text names no card.
    for (const Json& id : {Json(0), Json(987654)}) {
        SCOPED_TRACE(id.dump());
        runOut();
        announce("丙", id);
        advance(2600);
        EXPECT_EQ(text(), typeText(0, "丙", "", ""));
        tapMarquee();
        EXPECT_EQ(cardShow->enters.back()["cardid"], "2071");
    }
    // Hidden: a tap does nothing.
    runOut();
    advance(RemoteMSGView::HIDE_MS + 100);
    ASSERT_FALSE(m->visible());
    const int before = cardShow->entered();
    tapMarquee();
    EXPECT_EQ(cardShow->entered(), before);
}

TEST_F(HubMarquee, IncompleteOrMalformedAnnouncementsAreIgnoredAndTypeTwoRunsEmpty) {
    auto* m = marquee();
    const Json ignored[] = {
        Json{{"cardid", 2061}, {"type", 0}},
        Json{{"playername", "a"}, {"type", 0}},
        Json{{"playername", "a"}, {"cardid", 2061}},
        Json("{\"playername\": \"a\", \"cardid\""),
        Json(7),
        Json::array({"a", 2061, 0}),
    };
    for (const auto& body : ignored) {
        SCOPED_TRACE(body.dump());
        scripted().push(kCard, body);
        // Checked without moving the clock: a valid push begins at once, as the text body further
        // down does.
        EXPECT_FALSE(m->isAnnouncing());
        EXPECT_EQ(m->queued(), 0u);
    }
    // A body sent as JSON text is read.
    scripted().push(kCard, Json(R"({"playername":"文本","cardid":"2061","type":"1"})"));
    EXPECT_TRUE(m->isAnnouncing());
    advance(2600);
    EXPECT_EQ(text(), typeText(1, "文本", lang("CARD_RARITY_5"), lang("CARD_NAME_206")));
    runOut();
    announce("无", 2061, 2);
    EXPECT_TRUE(m->isAnnouncing());
    advance(2600);
    EXPECT_EQ(text(), "") << "type 2 has no text";
    EXPECT_TRUE(m->visible());
    advance(500);
    EXPECT_DOUBLE_EQ(y(), m->baseY());
    runOut();
    EXPECT_TRUE(m->hidePending()) << "the same steps as any short line";
}

TEST_F(HubMarquee, NamesAndMessagesAreShownAsPlainText) {
    const std::string name = "<b>粗</b>&amp;红";
    announce(name);
    advance(2600);
    EXPECT_EQ(text(), typeText(0, name, lang("CARD_RARITY_5"), lang("CARD_NAME_206")));
    EXPECT_NE(text().find("<b>粗</b>"), std::string::npos);
    scripted().push(kCommon, {{"msg", "<i>活动</i>开始"}});
    advance(10);
    EXPECT_EQ(ui().shownMessage(), "<i>活动</i>开始");
}

TEST_F(HubMarquee, ACommonMessageWithTextOpensAMessageBox) {
    for (const Json& body : {Json{{"msg", ""}}, Json{{"text", "x"}}, Json("not json"), Json(nullptr)}) {
        SCOPED_TRACE(body.dump());
        scripted().push(kCommon, body);
        advance(10);
        EXPECT_TRUE(ui().shownMessages().empty());
    }
    scripted().push(kCommon, Json(R"({"msg":"今晚八点开启双倍经验"})"));
    advance(10);
    EXPECT_EQ(ui().shownMessages(), std::vector<std::string>{"今晚八点开启双倍经验"});
}

TEST_F(HubMarquee, AfterTheHubIsGoneThePushesReachNothing) {
    announce("甲");
    advance(2600);
    CEngine::exitModule(CModuleMainSceneGpu::NAME);
    advance(100);
    announce("乙");
    scripted().push(kCommon, {{"msg", "gone"}});
    // Longer than the 14 s a short announcement needs with its hide, so steps or timers left
    // behind would have come due.
    advance(20000);
    EXPECT_TRUE(ui().shownMessages().empty()) << "the marquee unsubscribed as it was disposed";
}

}  // namespace

namespace {

// A class of its own gives the picture comparison its own suite name, so it can be picked or left
// out by a test filter.
class HubMarqueeShot : public HubMarquee {};

// The hub by day with an announcement resting in the marquee above the planet.
TEST_F(HubMarqueeShot, AnAnnouncementOnTheHubMatchesTheReference) {
    announce("星辰旅人", 2061, 0);
    // 3.3 s lies between the end of the slide at 3 s and the end of the rest at 9 s, so the
    // picture is taken of a still line.
    advance(3300);
    ASSERT_TRUE(marquee()->isAnnouncing());
    ASSERT_DOUBLE_EQ(y(), marquee()->baseY());
    expectScreenLikeReference(ui(), "hub_broadcast.png");
}

}  // namespace
