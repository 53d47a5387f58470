// The hub's top button row: which buttons stand in it after the start-up
// checks, their lights, the countdown, the layout and the dig chest.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "engine/utils/CToolDataStore.h"
#include "game/data/shop/ShopMainMenuTip.h"
#include "game/module/board/BreakFruitManager.h"
#include "game/support/GameUiTest.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideList.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/mainScene/BgButton.h"
#include "game/ui/mainScene/TopButtonContainer.h"
#include "platform/display/gpu/GpuTextField.h"
#include "support/RecordingModule.h"

namespace zentrove {
namespace {

namespace fs = std::filesystem;
using json = zentrove::Json;
using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using Row = TopButtonContainer;

// The picture name each button carries, from which tapButton() makes its path. An index without a
// case of its own, NEW_PLAYER among them, gets the last name, so a further button needs a case
// here before it can be tapped by index.
const char* givenName(int index) {
    switch (index) {
        case Row::QUICK_CHARGE: return "spr_ms_cz22";
        case Row::BE_VIP: return "spr_ms_vip1";
        case Row::NOTICE: return "spr_ms_notice1";
        case Row::FIRST_CHARGE: return "spr_ms_cz1";
        default: return "spr_ms_gift1";
    }
}

// The start state is a player for whom all optional buttons are out: VIP level 1, not new,
// first-charge award taken, no dig done. A test changes the data or the scripted replies it cares
// about and then calls build(), because a new row sends its start-up checks and reads the player's
// data at that point.
class TopRow : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal failure in the base SetUp() returns only from that function, so it has to be
        // asked for here before going on.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(copyGpuBundles({"mainSceneGpuCommon"}));
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
        // Recorders stand in for the modules the taps enter: a tap is logged with its parameters
        // and no real shop, dig or board opens. They are kept by name for the tests to read.
        for (const char* name : {"CModuleShop", "CModuleDig", "CModuleBoard"}) {
            auto m = test::replaceWithRecorder(CEngine::sharedEngine().moduleManager(), name);
            ASSERT_TRUE(m) << name;
            standIns[name] = m;
        }
        for (const char* d : {"CDataUserInfo", "CDataUserVipInfo", "CDataBoard", "CDataDigInfo"})
            CEngine::enterDataModule(d);
        // The uid becomes the prefix of the keys under which taps are stored, as in
        // "101quickChargeBtnClick".
        CEngine::setData("CDataUserInfo", {{"uid", 101}, {"level", 10}});
        CEngine::setData("CDataUserVipInfo", {{"viplevel", 1}});
        scripted().onRequest("main.userAccountHandler.isNewPlayer", json{{"isNewPlayer", {{"isNew", false}}}});
        scripted().onRequest("main.shopHandler.isFirstCharge",
                             json{{"isFirstCharge", true}, {"isGetFirstChargeAward", true}});
        // This reply and the guide one read their members when the request comes, so a test can
        // assign dig or guides later without scripting the route again.
        scripted().onRequest("main.digHandler.getDigInfo", [this](const json&) { return json{{"digInfo", dig}}; });
        scripted().onRequest(GuideService::ROUTE_GET, [this](const json&) { return json{{"guides", guides}}; });
        scene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(scene);
        ASSERT_NO_FATAL_FAILURE(loadGpuBundles({"mainSceneGpuCommon"}));
    }
    void TearDown() override {
        // The row goes before the base class tears down, because its disposal still takes its
        // listeners off the event bus.
        dropRow();
        GameUiTest::TearDown();
    }
    // The notice board's unlock as game start leaves it.
    void unlockNotices(bool on) {
        // The guide progress below is the same for both values of on, so this flag alone decides
        // whether the notices come out unlocked.
        BreakFruitManager::isValid = on;
        guides = json::array({json{{"guideName", GuideList::GUIDE7}, {"step", 1}}});
        // As game init does, the overlay goes once the progress is there.
        GuideService::inst().getUserGuideInfo([] { CEngine::exitModule("CModuleNetworkLoading"); });
        // Lets the scripted reply arrive. The button flags are worked out from the guide progress,
        // so init() and unlockButton() have to come after it.
        advance(10);
        ButtonService::inst().init();
        ButtonService::inst().unlockButton();
        ASSERT_EQ(ButtonService::inst().noticeUnlocked(), on);
    }
    // A new row on the hub's GPU layer, its start-up checks answered.
    // Off the stage and disposed, as the hub view's disposal leaves it.
    void dropRow() {
        // The pointer is kept after disposal so that a test can still read the row's state. A
        // later build() or TearDown() then disposes the same row a second time, which dispose()
        // has to bear.
        if (!row) return;
        if (auto* p = row->parent()) p->removeChild(row);
        row->dispose();
    }
    // The former row is dropped first, so two rows never listen to the bus together. With answer
    // false no time passes and the replies are still on their way; a later advance(10) delivers
    // them.
    void build(bool answer = true) {
        dropRow();
        row = std::make_shared<TopButtonContainer>();
        scene->gpuScene->normalLayer().addChild(row);
        if (answer) advance(10);
    }
    // Null for a button that has not been made yet. The row keeps the ownership.
    DisplayObject* btn(int index) { return row->buttonOf(index).get(); }
    // A button that has left the row still exists, so having one is not enough: its parent must be
    // the row.
    bool shownInRow(int index) {
        auto* b = btn(index);
        return b && b->parent() == row.get();
    }
    DisplayObject* part(int index, const char* child) {
        auto* b = btn(index);
        if (!b) return nullptr;
        return ui_find(*b, child);
    }
    // Searches depth first, a node before its children, so the first match in child order wins.
    // The isContainer() check is what makes the cast below valid.
    static DisplayObject* ui_find(DisplayObject& node, const std::string& name) {
        if (node.name() == name) return &node;
        if (!node.isContainer()) return nullptr;
        for (const auto& c : static_cast<DisplayObjectContainer&>(node).children()) {
            if (auto* f = ui_find(*c, name)) return f;
        }
        return nullptr;
    }
    // Whether the named child is there and visible itself.
    bool partVisible(int index, const char* child) {
        // A missing button or child reads as false too, so an expected false says most after a
        // true for the same part.
        auto* p = part(index, child);
        return p && p->visible();
    }
    // Null if the gift button is not made or the part is no text field; tests assert it before
    // use.
    platform::gpu::GpuTextField* leftTimeTxt() {
        return dynamic_cast<platform::gpu::GpuTextField*>(part(Row::NEW_PLAYER, "leftTimeTxt"));
    }
    // Finds the button by name anywhere under the row, so givenName() must agree with the names
    // the buttons really bear.
    bool tapButton(int index) {
        auto* b = btn(index);
        if (!b) return false;
        return ui().tap(std::string("TopButtonContainer/**/") + givenName(index));
    }
    bool stored(const std::string& key) { return CToolDataStore::instance().loadData(key) != nullptr; }

    std::shared_ptr<QCpuGpuScene> scene;
    std::shared_ptr<TopButtonContainer> row;
    std::map<std::string, std::shared_ptr<test::RecordingModule>> standIns;
    // Status 0 is a free digger, which brings no chest.
    json dig = json{{"status", 0}};
    json guides = json::array();
};

using Indexes = std::vector<int>;

// Parts are cut, never rounded. The first case is 90061000 ms: one day leaves 3661000 ms, which is
// one hour, and the remaining minute and second are dropped. One day exactly still takes the day
// form, while one millisecond less gives 23 hours 59 minutes in red. Hours are padded to two
// digits only in the red form.
TEST(TopRowCountdown, DaysInYellowElseHoursAndMinutesInRed) {
    struct Case {
        double ms;
        std::string text;
        uint32_t colour;
    };
    const double s = 1000, m = 60 * s, h = 60 * m, d = 24 * h;
    const std::vector<Case> cases = {
        {d + h + m + s, "1天1小时", Row::DAYS_COLOUR},
        {d, "1天0小时", Row::DAYS_COLOUR},
        {3 * d + 23 * h + 59 * m, "3天23小时", Row::DAYS_COLOUR},
        {59 * m, "00小时59分", Row::HOURS_COLOUR},
        {5 * h + 9 * m + 59 * s, "05小时09分", Row::HOURS_COLOUR},
        {d - 1, "23小时59分", Row::HOURS_COLOUR},
        {5000, "00小时00分", Row::HOURS_COLOUR},
        {0, "00小时00分", Row::HOURS_COLOUR},
    };
    for (const auto& c : cases) {
        const auto shown = Row::countdownText(c.ms);
        EXPECT_EQ(shown.text, c.text) << c.ms;
        EXPECT_EQ(shown.colour, c.colour) << c.ms;
    }
    // The cases compare with the constants themselves and would pass for any value, so the values
    // are pinned here.
    EXPECT_EQ(Row::DAYS_COLOUR, 0xFFFF99u);
    EXPECT_EQ(Row::HOURS_COLOUR, 0xFF0000u);
}

// The single child after build() also rules out a dig chest or a hidden button left in the row.
// The unlock flag is then turned on and off again, and setButtonVisible() must follow it both
// ways.
TEST_F(TopRow, AVipWhoTookTheAwardAndIsNotNewSeesQuickRechargeAloneThenTheNoticeBoard) {
    build();
    EXPECT_EQ(row->rowIndexes(), Indexes{Row::QUICK_CHARGE});
    EXPECT_TRUE(shownInRow(Row::QUICK_CHARGE));
    EXPECT_EQ(row->numChildren(), 1);
    ASSERT_NO_FATAL_FAILURE(unlockNotices(true));
    row->setButtonVisible();
    EXPECT_EQ(row->rowIndexes(), (Indexes{Row::QUICK_CHARGE, Row::NOTICE}));
    EXPECT_TRUE(shownInRow(Row::NOTICE));
    ASSERT_NO_FATAL_FAILURE(unlockNotices(false));
    row->setButtonVisible();
    EXPECT_EQ(row->rowIndexes(), Indexes{Row::QUICK_CHARGE});
    EXPECT_FALSE(shownInRow(Row::NOTICE));
}

// The VIP button depends on data already at hand, so it stands there before any answer. Quick
// recharge waits for the checks, yet takes the first place when it comes: the order follows the
// index, not the time of arrival.
TEST_F(TopRow, UntilTheLastCheckIsAnsweredThereIsNoQuickRecharge) {
    CEngine::setData("CDataUserVipInfo", {{"viplevel", 0}});
    build(false);
    EXPECT_EQ(row->rowIndexes(), Indexes{Row::BE_VIP});
    EXPECT_FALSE(row->buttonOf(Row::QUICK_CHARGE));
    // The checks are already sent, so it is the missing answers that keep the button out.
    ASSERT_TRUE(scripted().sent().size() >= 2u);
    advance(10);
    EXPECT_EQ(row->rowIndexes(), (Indexes{Row::QUICK_CHARGE, Row::BE_VIP}));
}

TEST_F(TopRow, AFullRowAndALineBreakAtTheirPositions) {
    ASSERT_NO_FATAL_FAILURE(unlockNotices(true));
    CEngine::setData("CDataUserVipInfo", {{"viplevel", 0}});
    scripted().onRequest("main.userAccountHandler.isNewPlayer",
                         json{{"isNewPlayer", {{"isNew", true}, {"leftTime", 2 * 86400000.0}}}});
    scripted().onRequest("main.shopHandler.isFirstCharge", json{{"isGetFirstChargeAward", false}});
    build();
    ASSERT_EQ(row->rowIndexes(), (Indexes{0, 1, 2, 4, 5}));
    // Pictures (w x h): 84x80, 100x84, 104x78, 96x86, 90x82; gaps 15, 20 before the board. The gift opens
    // the second line and still ends at the screen's right edge.
    struct Place {
        int index;
        double x, y;
    };
    // Each x is the one before less the gap and the button's own width: 870 - 15 - 100 = 755, then
    // 755 - 20 - 104 = 631 for the board, then 631 - 15 - 96 = 520. The gift is the fifth button,
    // so it starts again at 870, 100 lower than on the first line.
    const std::vector<Place> full = {{0, 870, 20}, {1, 755, 16}, {2, 631, 22}, {4, 520, 14}, {5, 870, 118}};
    for (const auto& p : full) {
        ASSERT_TRUE(shownInRow(p.index)) << p.index;
        EXPECT_DOUBLE_EQ(btn(p.index)->x(), p.x) << p.index;
        EXPECT_DOUBLE_EQ(btn(p.index)->y(), p.y) << p.index;
    }
    // 870 + 90 is exactly 960, so a picture one pixel wider would leave the screen.
    auto* gift = dynamic_cast<BgButton*>(btn(5));
    ASSERT_TRUE(gift);
    EXPECT_LE(gift->x() + gift->getUI()->width(), 960);
    // Added last to first: the lower index lies on top.
    EXPECT_GT(row->getChildIndex(btn(0)), row->getChildIndex(btn(1)));
    EXPECT_GT(row->getChildIndex(btn(4)), row->getChildIndex(btn(5)));

    // Setting the VIP data is enough: the row is laid out again at once, with no call and no time
    // passing. With four buttons left the gift returns to the first line, at 635 - 15 - 90 = 530.
    CEngine::setData("CDataUserVipInfo", {{"viplevel", 3}});
    ASSERT_EQ(row->rowIndexes(), (Indexes{0, 2, 4, 5}));
    const std::vector<Place> noVip = {{0, 870, 20}, {2, 746, 22}, {4, 635, 14}, {5, 530, 18}};
    for (const auto& p : noVip) {
        EXPECT_DOUBLE_EQ(btn(p.index)->x(), p.x) << p.index;
        EXPECT_DOUBLE_EQ(btn(p.index)->y(), p.y) << p.index;
    }
    EXPECT_FALSE(shownInRow(Row::BE_VIP));
}

// Hiding must work in two orders: with the button already in the row, and before the check's
// answer has made one.
TEST_F(TopRow, HideFirstChargeBtnTakesItOutOfTheRowAtOnce) {
    scripted().onRequest("main.shopHandler.isFirstCharge", json{{"isGetFirstChargeAward", false}});
    build();
    ASSERT_EQ(row->rowIndexes(), (Indexes{Row::QUICK_CHARGE, Row::FIRST_CHARGE}));
    ASSERT_TRUE(shownInRow(Row::FIRST_CHARGE));
    row->hideFirstChargeBtn();
    EXPECT_EQ(row->rowIndexes(), Indexes{Row::QUICK_CHARGE});
    EXPECT_FALSE(shownInRow(Row::FIRST_CHARGE));
    EXPECT_DOUBLE_EQ(btn(Row::QUICK_CHARGE)->x(), 870);
    // It stays out through later layouts.
    row->setButtonVisible();
    EXPECT_FALSE(shownInRow(Row::FIRST_CHARGE));

    // Claimed while the start-up check was still on its way: the late answer adds nothing.
    build(false);
    // There is no button to remove yet, so the row has to remember the claim until the answer,
    // which says the award is not taken, arrives.
    row->hideFirstChargeBtn();
    advance(10);
    EXPECT_EQ(row->rowIndexes(), Indexes{Row::QUICK_CHARGE});
}

// An errcode outweighs the other fields, even a valid isNew with 9000 ms left. A leftTime without
// isNew counts for nothing, and a missing isGetFirstChargeAward does not count as false. In each
// case quick recharge still appears, so a failed check also counts as answered.
TEST_F(TopRow, FirstChargeAndNewcomerChecksAddNothingOnFailures) {
    struct Case {
        const char* what;
        json newPlayer, firstCharge;
    };
    const std::vector<Case> cases = {
        {"errors", json{{"errcode", 500}, {"isNewPlayer", {{"isNew", true}, {"leftTime", 9000}}}},
         json{{"errcode", 500}, {"isGetFirstChargeAward", false}}},
        {"not new, award taken", json{{"isNewPlayer", {{"isNew", false}, {"leftTime", 9000}}}},
         json{{"isGetFirstChargeAward", true}}},
        {"fields missing", json::object(), json{{"isFirstCharge", false}}},
    };
    for (const auto& c : cases) {
        scripted().onRequest("main.userAccountHandler.isNewPlayer", c.newPlayer);
        scripted().onRequest("main.shopHandler.isFirstCharge", c.firstCharge);
        build();
        EXPECT_EQ(row->rowIndexes(), Indexes{Row::QUICK_CHARGE}) << c.what;
        EXPECT_FALSE(row->countdownRunning()) << c.what;
    }
}

// Each tick takes 1000 ms off: 5000 becomes 4000 and so on down to 0 at the fifth tick. The button
// stays at 0 and leaves only at the next tick, which also stops the timer. The text does not
// change meanwhile, as less than a minute is left all along.
TEST_F(TopRow, ANewcomerWithFiveSecondsLeavesTheRowAtTheSixthTick) {
    scripted().onRequest("main.userAccountHandler.isNewPlayer",
                         json{{"isNewPlayer", {{"isNew", true}, {"leftTime", 5000}}}});
    build();
    ASSERT_TRUE(shownInRow(Row::NEW_PLAYER));
    ASSERT_TRUE(leftTimeTxt());
    for (int tick = 1; tick <= 5; ++tick) {
        EXPECT_EQ(leftTimeTxt()->text(), "00小时00分") << tick;
        EXPECT_EQ(static_cast<uint32_t>(leftTimeTxt()->color()), Row::HOURS_COLOUR);
        advance(1000);
        EXPECT_TRUE(shownInRow(Row::NEW_PLAYER)) << "still there after tick " << tick;
    }
    // Zero is reached but the gift is still in the row; the following tick takes it out.
    EXPECT_DOUBLE_EQ(row->leftTime(), 0);
    advance(1000);
    EXPECT_FALSE(shownInRow(Row::NEW_PLAYER));
    EXPECT_EQ(row->rowIndexes(), Indexes{Row::QUICK_CHARGE});
    EXPECT_FALSE(row->countdownRunning());
}

// The half second over a day lets one tick cross the limit: 86400500 ms shows one day, 86399500 ms
// shows 23 hours 59 minutes.
TEST_F(TopRow, TheCountdownShowsDaysInYellowAndTurnsRedBelowADay) {
    scripted().onRequest("main.userAccountHandler.isNewPlayer",
                         json{{"isNewPlayer", {{"isNew", true}, {"leftTime", 86400000.0 + 500}}}});
    build();
    ASSERT_TRUE(leftTimeTxt());
    EXPECT_EQ(leftTimeTxt()->text(), "1天0小时");
    EXPECT_EQ(static_cast<uint32_t>(leftTimeTxt()->color()), Row::DAYS_COLOUR);
    advance(1000);
    EXPECT_EQ(leftTimeTxt()->text(), "23小时59分");
    EXPECT_EQ(static_cast<uint32_t>(leftTimeTxt()->color()), Row::HOURS_COLOUR);
}

// The light is on until the player's first tap, which is stored under the uid followed by the
// button's key.
TEST_F(TopRow, ALightStaysOffForThePlayerAcrossRunsAndAnotherPlayerSeesItLit) {
    build();
    ASSERT_TRUE(partVisible(Row::QUICK_CHARGE, "light"));
    ASSERT_TRUE(tapButton(Row::QUICK_CHARGE));
    EXPECT_FALSE(partVisible(Row::QUICK_CHARGE, "light"));
    ASSERT_EQ(standIns["CModuleShop"]->enters.size(), 1u);
    EXPECT_EQ(standIns["CModuleShop"]->enters[0], (json{{"showRecharge", true}}));
    EXPECT_EQ(*CToolDataStore::instance().loadData("101quickChargeBtnClick"), (json{{"x", 1}}));

    // A new run: the store is written and read again from its files.
    CToolDataStore::instance().flushData();
    // Drops the store held in memory, so the next read has to come from the files. The flush must
    // precede it or the tap would be lost.
    CToolDataStore::reset();
    build();
    EXPECT_FALSE(partVisible(Row::QUICK_CHARGE, "light")) << "player 101 tapped it before";
    CEngine::setData("CDataUserInfo", {{"uid", 202}});
    // A new row is built so that the light is worked out for the player now logged in.
    build();
    EXPECT_TRUE(partVisible(Row::QUICK_CHARGE, "light")) << "player 202 never tapped it";
    // Showing the light stores nothing; only a tap does.
    EXPECT_FALSE(stored("202quickChargeBtnClick"));
}

// Quick recharge has its own test above; this one takes the other four buttons. A null params
// marks a button that pops a box, and module then holds the box's name, not a module's.
TEST_F(TopRow, EachButtonsTapAndKey) {
    ASSERT_NO_FATAL_FAILURE(unlockNotices(true));
    CEngine::setData("CDataUserVipInfo", {{"viplevel", 0}});
    scripted().onRequest("main.userAccountHandler.isNewPlayer",
                         json{{"isNewPlayer", {{"isNew", true}, {"leftTime", 60000}}}});
    scripted().onRequest("main.shopHandler.isFirstCharge", json{{"isGetFirstChargeAward", false}});
    build();
    struct Case {
        int index;
        const char* key;
        const char* module;  // the stand-in entered, or the box popped
        json params;
    };
    const std::vector<Case> cases = {
        {Row::BE_VIP, "101beVipBtnClick", "CModuleShop", json{{"showVip", true}}},
        {Row::NOTICE, "101noticeBtnClick", "CModuleBoard", json{{"defaultView", 1}}},
        {Row::FIRST_CHARGE, "101firstChargeBtnClick", "FirstChargeBox", nullptr},
        {Row::NEW_PLAYER, "101newPlayerBtnClick", "NewerGiftBox", nullptr},
    };
    for (const auto& c : cases) {
        auto* hub = dynamic_cast<BgButton*>(btn(c.index));
        ASSERT_TRUE(hub) << c.key;
        EXPECT_DOUBLE_EQ(hub->pressScale(), 0.9);
        // The skin and the picture must both bear the given name, since taps and later lookups go
        // by it.
        EXPECT_EQ(hub->getSkin()->name(), givenName(c.index)) << "renamed before the button was built";
        EXPECT_EQ(hub->getUI()->name(), givenName(c.index)) << "its picture is the part bearing that name";
        EXPECT_TRUE(partVisible(c.index, "light")) << c.key;
        // Checked before the tap, so that the key found afterwards can only come from it.
        EXPECT_FALSE(stored(c.key));
        ASSERT_TRUE(tapButton(c.index)) << c.key;
        EXPECT_FALSE(partVisible(c.index, "light")) << c.key;
        EXPECT_TRUE(stored(c.key)) << c.key;
        if (c.params.is_null()) {
            EXPECT_TRUE(ui().find(std::string(c.module))) << c.module;
            // Clears the popped box away so that the next case starts without one on the layer.
            QCpuRootNode::o().aboveLayer().removeChildren();
        } else {
            // The name must be one that SetUp() put into standIns: operator[] would add a null
            // entry for any other, and this line would dereference it.
            ASSERT_FALSE(standIns[c.module]->enters.empty()) << c.module;
            EXPECT_EQ(standIns[c.module]->enters.back(), c.params) << c.key;
        }
    }
}

// The level arrives once as the string "2", which must count like a number. The button leaves and
// returns as soon as the data is set.
TEST_F(TopRow, BecomingVipRemovesTheButtonAndLosingItBringsItBackWithItsLight) {
    CEngine::setData("CDataUserVipInfo", {{"viplevel", 0}});
    build();
    ASSERT_TRUE(shownInRow(Row::BE_VIP));
    ASSERT_TRUE(tapButton(Row::BE_VIP));
    // Kept to show that the same object comes back. Its light, put out by the tap, is therefore
    // still out on return.
    auto* made = btn(Row::BE_VIP);
    CEngine::setData("CDataUserVipInfo", {{"viplevel", "2"}});
    EXPECT_FALSE(shownInRow(Row::BE_VIP));
    EXPECT_EQ(row->rowIndexes(), Indexes{Row::QUICK_CHARGE});
    CEngine::setData("CDataUserVipInfo", {{"viplevel", 0}});
    EXPECT_TRUE(shownInRow(Row::BE_VIP));
    EXPECT_EQ(btn(Row::BE_VIP), made) << "made once and kept";
    EXPECT_FALSE(partVisible(Row::BE_VIP, "light"));
}

// One set flag of the three is enough, whether given as a boolean or as 1 and 0. The row is built
// anew for each case, so that the mark is drawn from the board data just set.
TEST_F(TopRow, TheNoticeBoardNewsMarkFollowsTheBoardFlagsAndTheAllClear) {
    ASSERT_NO_FATAL_FAILURE(unlockNotices(true));
    struct Case {
        json board;
        bool shown;
    };
    const std::vector<Case> cases = {
        {json{{"hasNewMission", false}, {"hasNewActivity", true}, {"hasNewSysAnnounce", false}}, true},
        {json{{"hasNewMission", 1}, {"hasNewActivity", 0}, {"hasNewSysAnnounce", 0}}, true},
        {json{{"hasNewMission", false}, {"hasNewActivity", false}, {"hasNewSysAnnounce", true}}, true},
        {json{{"hasNewMission", false}, {"hasNewActivity", false}, {"hasNewSysAnnounce", false}}, false},
    };
    for (const auto& c : cases) {
        CEngine::setData("CDataBoard", c.board);
        build();
        EXPECT_EQ(partVisible(Row::NOTICE, "newflag"), c.shown) << c.board.dump();
    }
    // The last case left the mark off, so a board with news is set again to give the all-clear
    // something to remove.
    CEngine::setData("CDataBoard", cases[0].board);
    build();
    ASSERT_TRUE(partVisible(Row::NOTICE, "newflag"));
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEVENT_BOARD_TUTORIAL_ALL_CLEAR);
    EXPECT_FALSE(partVisible(Row::NOTICE, "newflag"));
}

// No notice button was made, so the handler has nothing to unmark. It must cope with that and
// neither make the button nor lay the row out differently, even with news waiting.
TEST_F(TopRow, WithNoticesLockedTheAllClearChangesNothing) {
    CEngine::setData("CDataBoard", json{{"hasNewMission", true}});
    build();
    const auto before = row->rowIndexes();
    const int children = row->numChildren();
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEVENT_BOARD_TUTORIAL_ALL_CLEAR);
    EXPECT_EQ(row->rowIndexes(), before);
    EXPECT_EQ(row->numChildren(), children);
    EXPECT_FALSE(row->buttonOf(Row::NOTICE));
}

// The tip is static data and is set before each build(), when the mark is drawn. A discount alone
// does not light it, and neither does a null tip.
TEST_F(TopRow, ThePaybackMarkShowsOnlyForAPaybackTip) {
    struct Case {
        json tip;
        bool shown;
    };
    const std::vector<Case> cases = {
        {nullptr, false},  // the tip request failed at game start
        {json{{"payback", true}, {"discount", false}}, true},
        {json{{"payback", false}, {"discount", true}}, false},
        {json{{"discount", true}}, false},
    };
    for (const auto& c : cases) {
        ShopMainMenuTip::data = c.tip;
        build();
        EXPECT_EQ(partVisible(Row::QUICK_CHARGE, "czfl"), c.shown) << c.tip.dump();
    }
}

// Status 1 with no time left is a finished dig, the state in which the chest shows. Every layout
// takes the chest out and the dig record has to arrive again before it returns, so each layout
// here is followed by an advance.
TEST_F(TopRow, EveryLayoutRemovesTheDigChestAndTheAnnouncementBringsItBack) {
    dig = json{{"digid", "2_3"}, {"status", 1}, {"remaintime", 0}};
    build();
    advance(10);
    // Held as a shared pointer so that the chest can be checked while it is out of the row.
    auto chest = row->digButton();
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->parent(), row.get());
    EXPECT_DOUBLE_EQ(chest->x(), Row::DIG_X);
    EXPECT_DOUBLE_EQ(chest->y(), Row::DIG_Y);
    row->setButtonVisible();
    EXPECT_FALSE(chest->parent()) << "the layout took it out";
    advance(10);
    EXPECT_EQ(chest->parent(), row.get()) << "the dig record's announcement brought it back";
    EXPECT_EQ(row->digButton(), chest) << "made once";

    ASSERT_TRUE(ui().tap("TopButtonContainer/**/mc_ms_dig"));
    ASSERT_EQ(standIns["CModuleDig"]->enters.size(), 1u);
    // The chapter comes from the table row of 2_3.
    EXPECT_EQ(standIns["CModuleDig"]->enters[0], (json{{"chapter", "2"}}));

    // A dig still running, or none, takes the chest away.
    CEngine::setData("CDataDigInfo", json{{"digid", "2_3"}, {"status", 1}, {"remaintime", 60000}});
    EXPECT_FALSE(chest->parent());
    // The shipped table has no 9_9. The chest still shows, because that depends on the record's
    // state alone; only the tap needs the table.
    CEngine::setData("CDataDigInfo", json{{"digid", "9_9"}, {"status", 1}, {"remaintime", 0}});
    ASSERT_EQ(chest->parent(), row.get());
    ASSERT_TRUE(ui().tap("TopButtonContainer/**/mc_ms_dig"));
    ASSERT_EQ(standIns["CModuleDig"]->enters.size(), 2u);
    EXPECT_EQ(standIns["CModuleDig"]->enters[1], (json{{"chapter", nullptr}})) << "no table row: no chapter";
}

TEST_F(TopRow, ADigTableRowWithoutAChapterEntersTheDigWithNone) {
    // A hand-edited table may lose a column; the chest's tap must not fall over on it.
    putTable("dig", json::array({json{{"digid", "1_1"}, {"period", "5"}}, json{{"digid", "1_2"}, {"chapter", "1"}}}));
    // The record points at the row without a chapter, so the tap must pass null, the same as for
    // an id with no row.
    dig = json{{"digid", "1_1"}, {"status", 1}, {"remaintime", 0}};
    build();
    advance(10);
    ASSERT_TRUE(ui().tap("TopButtonContainer/**/mc_ms_dig"));
    // The chest is already up. Its tap must go by the record of the moment, so the second enter
    // gets chapter "1".
    CEngine::setData("CDataDigInfo", json{{"digid", "1_2"}, {"status", 1}, {"remaintime", 0}});
    ASSERT_TRUE(ui().tap("TopButtonContainer/**/mc_ms_dig"));
    ASSERT_EQ(standIns["CModuleDig"]->enters.size(), 2u);
    EXPECT_EQ(standIns["CModuleDig"]->enters[0], (json{{"chapter", nullptr}}));
    EXPECT_EQ(standIns["CModuleDig"]->enters[1], (json{{"chapter", "1"}}));
}

// On reconnection the row asks for the board news and the shop tip again. Both replies are
// scripted only after build(), so what changes below comes from the reconnection.
TEST_F(TopRow, ReconnectionRefreshesTheNewsMarkTheBoardAndTheShopTip) {
    ASSERT_NO_FATAL_FAILURE(unlockNotices(true));
    CEngine::setData("CDataBoard", json{{"hasNewMission", false}});
    build();
    ASSERT_FALSE(partVisible(Row::NOTICE, "newflag"));
    const json board = {{"hasNewMission", false}, {"hasNewActivity", true}, {"hasNewSysAnnounce", false}};
    scripted().onRequest("main.guideHandler.hasBoardNewEvent", board);
    scripted().onRequest("main.shopHandler.getMainMenuTip", json{{"payback", true}, {"discount", false}});
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    advance(10);
    EXPECT_TRUE(partVisible(Row::NOTICE, "newflag"));
    EXPECT_EQ(CEngine::getData("CDataBoard"), board);
    EXPECT_EQ(ShopMainMenuTip::data, (json{{"payback", true}, {"discount", false}}));
    // The tip data is new, but the mark was drawn when the row was built and stays as it was until
    // another build.
    EXPECT_FALSE(partVisible(Row::QUICK_CHARGE, "czfl")) << "the payback mark is not redrawn";

    // Failed replies change nothing.
    scripted().onRequest("main.guideHandler.hasBoardNewEvent", json{{"errcode", 500}});
    scripted().onRequest("main.shopHandler.getMainMenuTip", json{{"errcode", 500}});
    // The values fetched by the first reconnection must outlive a second one whose replies carry
    // an errcode.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    advance(10);
    EXPECT_EQ(CEngine::getData("CDataBoard"), board);
    EXPECT_EQ(ShopMainMenuTip::data, (json{{"payback", true}, {"discount", false}}));
}

// The player is new and no VIP, so a countdown runs and the VIP button is in the row: both would
// visibly change if anything stayed connected after disposal.
TEST_F(TopRow, DisposeStopsTheCountdownAndTheSubscriptions) {
    CEngine::setData("CDataUserVipInfo", {{"viplevel", 0}});
    scripted().onRequest("main.userAccountHandler.isNewPlayer",
                         json{{"isNewPlayer", {{"isNew", true}, {"leftTime", 3000}}}});
    build();
    ASSERT_TRUE(row->countdownRunning());
    auto& bus = CEventBus::sharedBus();
    // Others may listen to the same events, so the counts are taken before and compared as one
    // less, not as zero.
    const size_t vip = bus.listenerCount(CDataEventConsts::KDataVipInfo);
    const size_t digs = bus.listenerCount(CDataEventConsts::KDataDigInfo);
    const size_t reconnect = bus.listenerCount(CEventConsts::KReconnectedToServer);
    const size_t clear = bus.listenerCount(CEventConsts::KEVENT_BOARD_TUTORIAL_ALL_CLEAR);
    // The count is unsigned, so taking 1 from 0 below would wrap round to a huge number.
    ASSERT_GE(clear, 1u);
    const auto indexes = row->rowIndexes();
    dropRow();
    EXPECT_FALSE(row->countdownRunning());
    EXPECT_EQ(bus.listenerCount(CDataEventConsts::KDataVipInfo), vip - 1);
    EXPECT_EQ(bus.listenerCount(CDataEventConsts::KDataDigInfo), digs - 1);
    EXPECT_EQ(bus.listenerCount(CEventConsts::KReconnectedToServer), reconnect - 1);
    EXPECT_EQ(bus.listenerCount(CEventConsts::KEVENT_BOARD_TUTORIAL_ALL_CLEAR), clear - 1);
    // Marks where the requests sent after disposal begin.
    const size_t sent = scripted().sent().size();
    // A row still subscribed would drop its VIP button at this.
    CEngine::setData("CDataUserVipInfo", {{"viplevel", 4}});
    bus.dispatchEventWith(CEventConsts::KReconnectedToServer);
    // Longer than the countdown: 3000 ms would end with the gift leaving at the fourth tick, so
    // unchanged indexes show that the timer is dead.
    advance(5000);
    EXPECT_EQ(row->rowIndexes(), indexes) << "nothing moves after disposal";
    std::vector<std::string> after;
    for (size_t i = sent; i < scripted().sent().size(); ++i) {
        const std::string& r = scripted().sent()[i].route;
        // Other listeners (the account's own refresh) may still ask; the row must not.
        if (r == "main.guideHandler.hasBoardNewEvent" || r == "main.shopHandler.getMainMenuTip" ||
            r == "main.digHandler.getDigInfo")
            after.push_back(r);
    }
    // Comparing the routes themselves, not their number, names the offending request when this
    // fails.
    EXPECT_EQ(after, std::vector<std::string>{});
}

}  // namespace
}  // namespace zentrove
