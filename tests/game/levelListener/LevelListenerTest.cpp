// The level-up listener: the baseline, one box per rise, and what closing the
// box does, in order, with the level of that moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/ui/cpu/QELDialogBase.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "game/data/level/LevelDataManager.h"
#include "game/module/board/BreakFruitManager.h"
#include "game/module/levelListener/CModuleLevelListener.h"
#include "game/module/umeng/PlatformServices.h"
#include "game/support/GameUiTest.h"
#include "game/ui/guide/ButtonService.h"
#include "platform/Runtime.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"

using namespace zentrove;
using namespace zentrove::test;
using json = zentrove::Json;

namespace {

// Feeds levels to the module through the user record and follows them into the dialog queue, the
// level-up event, the analytics calls and the stored login level. SetUp enters the module before
// any level is set, so a test's first setLevel() is the baseline and a later, higher one queues a
// box. The remaining steps belong to the box's close, which closeOpenDialog() brings about.
constexpr const char* kLevelBox = "qelt.game.ui.common::RewardBoxPLevelupBig";
constexpr const char* kReviewBox = "qelt.game.ui.common::CommentBox";

class LevelListener : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal failure in the base SetUp leaves just that function, so it has to be asked for
        // here before going on.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
        ButtonService::reset();
        // The callback captures this, which is why TearDown clears it before the fixture goes.
        ButtonService::setRewardBoxMsg([this](const std::string& text) {
            unlockMessages.push_back(text);
            order.push_back("unlock message");
        });
        // Two features that open one level apart, so a skipped level's message would show.
        putTable("xdata", json::parse(R"([{"id": "fragA", "name": "卡牌合成", "level": "10"},
                                          {"id": "fragS", "name": "S卡牌合成", "level": "11"}])"));
        // iOS, the switch on and no review so far: the conditions under which a review box can
        // appear. The review test overrides them for each case.
        actAs("iOS");
        BreakFruitManager::isValid = true;
        BreakFruitManager::hasCommented = false;
        analytics = std::make_unique<AneRecorder>("com.qel.ane.umengame");
        levelUps = &heard(CEventConsts::KEvent_LevelUp);
        // The list from heard() holds payloads without times, so a second listener notes the
        // clock. It is kept as a member because TearDown has to remove the same object.
        timeLevelUps = platform::listener([this] { levelUpTimes.push_back(now()); });
        CEventBus::sharedBus().addEventListener(CEventConsts::KEvent_LevelUp, timeLevelUps);
        // Entered last, with the recorders already in place, so nothing the module does escapes
        // them.
        CEngine::enterModule(CModuleLevelListener::NAME);
    }
    void TearDown() override {
        CEventBus::sharedBus().removeEventListener(CEventConsts::KEvent_LevelUp, timeLevelUps);
        analytics.reset();
        device.reset();
        ButtonService::setRewardBoxMsg(nullptr);
        ButtonService::reset();
        GameUiTest::TearDown();
    }
    void actAs(const std::string& manufacturer) {
        PlatformServices::reset();
        device = PhoneDevice::install(manufacturer);
    }
    // Takes JSON so that a test can send the level as a number or as text.
    void setLevel(const json& level) {
        CEngine::setData("CDataUserInfo", {{"level", level}, {"nickname", "Aster"}, {"headpic", ""}});
    }
    CModuleLevelListener* listener() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleLevelListener>(CModuleLevelListener::NAME);
    }
    // The open dialog's class, "" when none is open.
    static std::string open() {
        const auto& d = QELDialogQueue::o().currentDialog();
        // A closed dialog can still be the current one; it counts as none open.
        return d && !d->closed() ? d->qualifiedClassName() : "";
    }
    // Every dialog queued behind the open one, by class.
    static size_t waitingOf(const std::string& cls) {
        size_t n = 0;
        auto& q = QELDialogQueue::o();
        std::deque<std::shared_ptr<QELDialogBase>> copy;
        // Counts by emptying the queue from the front until it returns null, then adds the dialogs
        // back in the same order, so the waiting order is unchanged.
        while (auto d = q.ShiftQueue()) {
            if (d->qualifiedClassName() == cls) ++n;
            copy.push_back(d);
        }
        for (auto& d : copy) q.AddQueue(d);
        return n;
    }
    // Waits out the open dialog's entry, taps it closed and gives the close its frame.
    void closeOpenDialog() {
        // The box must finish its entry before the tap counts, and the close needs a frame to run
        // its steps. After the last advance the results can be checked directly.
        advance(1000);
        ui().tapAt(40, 40);
        advance(10);
    }
    double now() { return platform::Runtime::current()->clock().nowMillis(); }
    std::vector<std::string> userLevels() const {
        std::vector<std::string> out;
        // The level reaches analytics as text, so callers compare with "5" and not 5.
        for (const auto& a : analytics->argsOf("setUserLevel")) out.push_back(a[0].get<std::string>());
        return out;
    }

    std::unique_ptr<PhoneDevice::Installed> device;
    std::unique_ptr<AneRecorder> analytics;
    const std::vector<json>* levelUps = nullptr;
    std::vector<std::string> unlockMessages;
    std::vector<std::string> order;
    // When each box's close ran its steps.
    std::vector<double> levelUpTimes;
    platform::Listener timeLevelUps;
};

TEST_F(LevelListener, TheFirstUpdateAfterEnterIsOnlyTheBaseline) {
    setLevel(6);
    advance(100);
    EXPECT_EQ(open(), "");
    EXPECT_TRUE(listener()->baselineTaken());
    EXPECT_EQ(listener()->previousLevel(), 6u);
    EXPECT_TRUE(levelUps->empty());
}

TEST_F(LevelListener, ARiseShowsOneBoxAndItsCloseRunsTheStepsInOrder) {
    setLevel(4);
    setLevel(5);
    advance(100);
    ASSERT_EQ(open(), kLevelBox);
    EXPECT_EQ(listener()->previousLevel(), 5u) << "taken at once, not when the box closes";
    EXPECT_TRUE(levelUps->empty()) << "nothing before the close";
    EXPECT_EQ(LevelDataManager::getLoginLevel(), 0);

    // Looks at the state from inside the event: analytics must already have the level, while the
    // login level must not have been stored yet.
    auto onLevelUp = platform::listener([this](platform::Event& e) {
        order.push_back("level up event");
        EXPECT_EQ(userLevels(), std::vector<std::string>{"5"}) << "analytics before the event";
        EXPECT_NE(LevelDataManager::getLoginLevel(), 5) << "the login level after the event";
        EXPECT_EQ(e.data(), json(5));
    });
    CEventBus::sharedBus().addEventListener(CEventConsts::KEvent_LevelUp, onLevelUp);
    closeOpenDialog();
    CEventBus::sharedBus().removeEventListener(CEventConsts::KEvent_LevelUp, onLevelUp);
    ASSERT_EQ(*levelUps, std::vector<json>{json(5)});
    EXPECT_EQ(LevelDataManager::getLoginLevel(), 5);
    EXPECT_EQ(userLevels(), std::vector<std::string>{"5"});
}

TEST_F(LevelListener, TheReviewBoxFollowsTheRuleOneSecondAfterTheClose) {
    // What the cases pin down: on iOS, with the switch on and no review given, reaching 5 or 7
    // asks for one, while reaching 4 or 6 does not. Android does not ask at 5 or 9.
    struct Case {
        const char* what;
        const char* device;
        bool valid, commented;
        int from, to;
        bool review;
    } cases[] = {
        {"4 to 5 on iOS", "iOS", true, false, 4, 5, true},
        {"5 to 6", "iOS", true, false, 5, 6, false},
        {"6 to 7", "iOS", true, false, 6, 7, true},
        {"6 to 7 after a review", "iOS", true, true, 6, 7, false},
        {"6 to 7 with the switch off", "iOS", false, false, 6, 7, false},
        {"4 to 5 on Android", "Android", true, false, 4, 5, false},
        {"8 to 9 on Android", "Android", true, false, 8, 9, false},
        {"3 to 4, below the first review level", "iOS", true, false, 3, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        actAs(c.device);
        BreakFruitManager::isValid = c.valid;
        BreakFruitManager::hasCommented = c.commented;
        // Clears the mark between cases. Without this, "4 to 5 on Android" would follow a mark of
        // 7, both levels would be ignored as lower, and no box would open.
        CEngine::exitModule(CModuleLevelListener::NAME);
        CEngine::enterModule(CModuleLevelListener::NAME);
        const size_t before = levelUps->size();
        setLevel(c.from);
        setLevel(c.to);
        advance(100);
        ASSERT_EQ(open(), kLevelBox);
        closeOpenDialog();
        ASSERT_EQ(levelUps->size(), before + 1) << "the box closed";
        const double closedAt = levelUpTimes.back();
        // Counts from the recorded close, as closeOpenDialog() has already let some time pass.
        // With a close at 2100 and now at 2110, this advances 989 to 3099; the next 2 ms reach
        // 3101, just past the mark at 3100.
        advance(closedAt + 999 - now());
        EXPECT_EQ(open(), "") << "not before 1000 ms";
        advance(2);
        EXPECT_EQ(open(), c.review ? kReviewBox : "");
        if (c.review) {
            // Lets the review box finish its entry, then cancels it so it can't stand in the way
            // of the next case.
            advance(1000);
            ASSERT_TRUE(ui().tap("cancelBtn"));
            advance(1000);
        }
        advance(2000);
        EXPECT_EQ(open(), "");
    }
}

TEST_F(LevelListener, ASkipOfLevelsGivesOneBoxForTheFinalLevelOnly) {
    setLevel(9);
    setLevel(11);
    advance(100);
    ASSERT_EQ(open(), kLevelBox);
    EXPECT_EQ(waitingOf(kLevelBox), 0u) << "one box";
    EXPECT_EQ(ui().text("panel/level"), "Lv11");
    // The box shows the final level less one, not the baseline of 9.
    EXPECT_EQ(ui().text("panel/prevLevel"), "Lv10");
    closeOpenDialog();
    // A copy, because the list is cleared below to collect the messages of level 10 on their own.
    const auto shown = unlockMessages;
    EXPECT_NE(std::find(shown.begin(), shown.end(), "S卡牌合成功能解锁"), shown.end()) << "level 11's feature";
    // What level 10 alone would announce.
    unlockMessages.clear();
    ButtonService::inst().showUnlockInfo(10);
    // With no message for level 10 the loop below would pass without checking anything.
    ASSERT_FALSE(unlockMessages.empty());
    for (const auto& m : unlockMessages)
        EXPECT_EQ(std::find(shown.begin(), shown.end(), m), shown.end()) << "the skipped level's " << m;
    EXPECT_EQ(*levelUps, std::vector<json>{json(11)});
    EXPECT_EQ(LevelDataManager::getLoginLevel(), 11);
}

TEST_F(LevelListener, ALowerLevelIsIgnoredAndNeverLowersTheMark) {
    // Sent as text on purpose: compared as strings, "9" would sort above "10" and look like a
    // rise. As numbers it is a drop, and the mark stays at 10.
    setLevel("10");
    setLevel("9");
    advance(100);
    EXPECT_EQ(open(), "");
    EXPECT_EQ(listener()->previousLevel(), 10u);
    setLevel(10);
    advance(100);
    EXPECT_EQ(open(), "") << "back to 10 is no rise";
    setLevel("11");
    advance(100);
    EXPECT_EQ(open(), kLevelBox) << "a level sent as text still counts";
}

TEST_F(LevelListener, TwoRisesBeforeTheFirstCloseGiveTwoBoxesEachReadingTheLevelAtItsClose) {
    setLevel(6);
    // 7 and 8 are each a rise over the mark of 6 and then 7, so one box opens and one waits.
    setLevel(7);
    setLevel(8);
    advance(100);
    ASSERT_EQ(open(), kLevelBox);
    EXPECT_EQ(waitingOf(kLevelBox), 1u);
    closeOpenDialog();
    EXPECT_EQ(*levelUps, std::vector<json>{json(8)}) << "the first box closes at level 8";
    advance(1000);
    ASSERT_EQ(open(), kLevelBox) << "the second box opens after the first";
    // Raised while the second box is open. That box was queued for 8, but its close must report 9,
    // the level at that moment.
    setLevel(9);
    EXPECT_EQ(open(), kLevelBox);
    EXPECT_EQ(waitingOf(kLevelBox), 1u) << "the rise to 9 queued a third box";
    closeOpenDialog();
    EXPECT_EQ(*levelUps, (std::vector<json>{json(8), json(9)}));
    EXPECT_EQ(LevelDataManager::getLoginLevel(), 9);
}

TEST_F(LevelListener, AfterAnExitTheNextEnterTakesANewBaselineAndAnOpenBoxDoesNothing) {
    setLevel(3);
    setLevel(4);
    advance(100);
    ASSERT_EQ(open(), kLevelBox);
    // The exit leaves the open box on the screen. Its close must then raise no event, and the
    // level 9 set afterwards must not open a box.
    CEngine::exitModule(CModuleLevelListener::NAME);
    EXPECT_FALSE(listener()->baselineTaken());
    closeOpenDialog();
    EXPECT_TRUE(levelUps->empty()) << "the listener that queued it is gone";
    setLevel(9);
    advance(100);
    EXPECT_EQ(open(), "") << "no listening after the exit";

    CEngine::enterModule(CModuleLevelListener::NAME);
    // Taken as a fresh baseline: compared with the old mark of 4, a 12 would have opened a box.
    setLevel(12);
    advance(100);
    EXPECT_EQ(open(), "") << "a new login's first update is its baseline";
    EXPECT_EQ(listener()->previousLevel(), 12u);
}

}  // namespace
