/*
 * Checks the frame, timer and stage mouse callback lists of CSystemEvent, and two helpers:
 * CFixArray, which trims itself, and the display tree functions of CObjectUtil. A callback is
 * wrapped once by fn or mouseFn, and the resulting handle is what gets added, looked up and
 * removed. Once the engine has booted, a frame or a tap walks the matching list in order. The
 * diagnostic settings are static, so the test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CFixArray.h"
#include "engine/ui/func/CObjectUtil.h"
#include "engine/ui/func/CSetting.h"
#include "engine/ui/func/CSystemEvent.h"
#include "engine/ui/gpu/QELRootNode.h"
#include "platform/Subscription.h"
#include "platform/UncaughtErrorEvent.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform::display;

namespace {

class FrameHub : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(ui().bootEngine());
    }
};

// Leaves booting to the test body, so callbacks can be filed before init has run.
class FrameHubBeforeStart : public test::UiTest {};

TEST_F(FrameHubBeforeStart, FunctionsFiledBeforeInitAreCalledFromItsFirstWalk) {
    EXPECT_EQ(CSystemEvent::frameRate, 24);
    int runs = 0, runsBeforeRoot = 0, clicks = 0;
    auto f = CSystemEvent::fn([&] {
        ++runs;
        // Would count a call made while the GPU root is still null; it stays at 0, so the first
        // walk comes after the root exists.
        if (!QELRootNode::o()) ++runsBeforeRoot;
    });
    auto c = CSystemEvent::mouseFn([&](MouseEvent&) { ++clicks; });
    CSystemEvent::addEnterFrame(f);
    CSystemEvent::addStageClick(c);
    ui().frame();
    ui().tapAt(400, 300);
    EXPECT_EQ(runs, 0);  // nothing is called back before init
    EXPECT_EQ(clicks, 0);
    ASSERT_TRUE(ui().bootEngine());
    EXPECT_EQ(CSystemEvent::frameRate, 30);
    // Booting may already have run the callback, so the next frame is measured against this value
    // and not against a fixed number.
    int before = runs;
    ui().frame();
    EXPECT_EQ(runs, before + 1);
    EXPECT_EQ(runsBeforeRoot, 0);
    EXPECT_TRUE(CSystemEvent::hasEnterFrame(f));
    ui().tapAt(400, 300);
    // Only the tap after boot counts; the one made before init is not replayed.
    EXPECT_EQ(clicks, 1);
}

TEST_F(FrameHub, ListedTwiceRunsTwice) {
    EXPECT_EQ(CSystemEvent::frameRate, 30);
    int runs = 0;
    auto f = CSystemEvent::fn([&] { ++runs; });
    CSystemEvent::addEnterFrame(f);
    CSystemEvent::addEnterFrame(f);
    ui().frame();
    EXPECT_EQ(runs, 2);
    // Removal takes out one entry, not all equal ones: two adds and one removal leave one run per
    // frame.
    CSystemEvent::removeEnterFrame(f);
    runs = 0;
    ui().frame();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(CSystemEvent::hasEnterFrame(f));
    CSystemEvent::removeEnterFrame(f);
    EXPECT_FALSE(CSystemEvent::hasEnterFrame(f));
    // The second frame list is filed but never walked.
    CSystemEvent::addEnterFrame(f, true);
    runs = 0;
    ui().frame();
    EXPECT_EQ(runs, 0);
    // The lookup and the removal cover the second list too, without being told which list holds
    // the callback.
    EXPECT_TRUE(CSystemEvent::hasEnterFrame(f));
    CSystemEvent::removeEnterFrame(f);
    EXPECT_FALSE(CSystemEvent::hasEnterFrame(f));
}

TEST_F(FrameHub, ACallbackAddedDuringTheWalkRunsInIt) {
    int late = 0;
    auto second = CSystemEvent::fn([&] { ++late; });
    bool added = false;
    auto first = CSystemEvent::fn([&] {
        // The flag keeps the second callback from being listed again on a later frame. The walk
        // sees entries added while it is under way, so the new one already runs in this frame.
        if (!added) CSystemEvent::addEnterFrame(second);
        added = true;
    });
    CSystemEvent::addEnterFrame(first);
    ui().frame();
    EXPECT_EQ(late, 1);
    CSystemEvent::removeEnterFrame(first);
    CSystemEvent::removeEnterFrame(second);
}

TEST_F(FrameHub, AnErrorEndsTheWalkForThatFrame) {
    std::vector<std::string> uncaught;
    platform::Subscription taken(rt().uncaughtErrorEvents(), platform::UncaughtErrorEvent::UNCAUGHT_ERROR,
                                 platform::listener([&](platform::Event& e) {
                                     uncaught.push_back(e.as<platform::UncaughtErrorEvent>()->message());
                                 }));
    int after = 0;
    auto bad = CSystemEvent::fn([] { throw std::runtime_error("boom"); });
    auto good = CSystemEvent::fn([&] { ++after; });
    CSystemEvent::addEnterFrame(bad);
    CSystemEvent::addEnterFrame(good);
    ui().frame();
    // The throwing callback stands first, so the walk ends before it reaches this one. The bad
    // entry is not taken out by the error; once the test removes it, the next frame gets through.
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(logHas("[ERROR] uncaught error,boom"));
    EXPECT_EQ(uncaught, std::vector<std::string>{"boom"}) << "handed to the application's handler once";
    CSystemEvent::removeEnterFrame(bad);
    ui().frame();
    EXPECT_EQ(after, 1);
    CSystemEvent::removeEnterFrame(good);
}

TEST_F(FrameHub, StageMouseWalksAndDuplicateDiagnostics) {
    int downs = 0, ups = 0, clicks = 0;
    auto d = CSystemEvent::mouseFn([&](MouseEvent&) { ++downs; });
    auto u = CSystemEvent::mouseFn([&](MouseEvent&) { ++ups; });
    auto c = CSystemEvent::mouseFn([&](MouseEvent&) { ++clicks; });
    CSystemEvent::addStageMouseDown(d);
    CSystemEvent::addStageMouseUp(u);
    CSystemEvent::addStageClick(c);
    ui().tapAt(400, 300);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);
    std::vector<std::string> lines;
    CSystemEvent::debugOutput = [&](const std::string& l) { lines.push_back(l); };
    CSystemEvent::addStageClick(c);  // no check unless asked
    CSetting::isCheckEvent = true;
    // The third listing of the same handle. The check only reports the duplicate and still files
    // it, as the click count at the end shows.
    CSystemEvent::addStageClick(c);
    auto t = CSystemEvent::fn([] {});
    CSystemEvent::addTimerEvent(t);
    CSystemEvent::addTimerEvent(t);
    CSetting::isCheckEvent = false;
    CSystemEvent::debugOutput = nullptr;
    ASSERT_EQ(lines.size(), 2u);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // and leaves the rest of the line open.
    EXPECT_EQ(lines[0].rfind("舞台CLICK相关的Function已注册（一般是此事件没移除干净导致）：", 0), 0u);
    EXPECT_EQ(lines[1].rfind("addTimer相关的Function已注册", 0), 0u);
    EXPECT_TRUE(CSystemEvent::hasTimerEvent(t));
    // Called without a handle, it does not clear the list: the callback is still there and the
    // second tap raises ups to 2.
    CSystemEvent::removeStageMouseUp();  // none: nothing listed goes
    ui().tapAt(400, 300);
    EXPECT_EQ(ups, 2);
    // One click from the first tap and three from the second, when the callback is listed three
    // times: 1 + 3 = 4.
    EXPECT_EQ(clicks, 4);
}

TEST(FixArray, TrimsToTheNewestAndClampsPositions) {
    CFixArray<int> a;
    // After 1001 pushes just the newest five are left, 997 to 1001, whereas the five pushes
    // further down are all kept.
    for (int i = 1; i <= 1001; ++i) a.push(i);
    EXPECT_EQ(a.length(), 5);
    EXPECT_EQ(a.getAt(0), 997);
    EXPECT_EQ(a.getAtTail(0), 1001);
    CFixArray<int> five;
    for (int i = 1; i <= 5; ++i) five.push(i);
    // A position past the end is clamped to the far end: the last value from the front, the first
    // from the tail. A negative position is not clamped and gives nothing, as does an empty array.
    EXPECT_EQ(five.getAt(99), 5);
    EXPECT_EQ(five.getAtTail(99), 1);
    EXPECT_EQ(five.getAt(-1), std::nullopt);
    EXPECT_EQ(CFixArray<int>().getAt(0), std::nullopt);
}

// A display object that also has a destroy operation; the counter shows whether destroyObject
// called it, and how often.
class DestroyableSprite : public Sprite, public IDestroyable {
public:
    void destroy() override { ++destroyed; }
    int destroyed = 0;
};

TEST(ObjectUtil, ReplaceWrapRemoveAndDestroy) {
    auto parent = std::make_shared<Sprite>();
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), c = std::make_shared<Sprite>();
    parent->addChild(a);
    parent->addChild(b);
    b->setX(11);
    b->setY(22);
    auto r = std::make_shared<Sprite>();
    // The replacement takes over the index as well as the position: index 1 and the point (11,
    // 22).
    CObjectUtil::replaceDisplayObject(b, r);
    EXPECT_EQ(parent->getChildIndex(r.get()), 1);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(r->x(), 11);
    EXPECT_EQ(r->y(), 22);
    auto lone = std::make_shared<Sprite>();
    // Without a parent there is no place to hand over, so the replacement stays unattached too.
    CObjectUtil::replaceDisplayObject(lone, c);
    EXPECT_EQ(c->parent(), nullptr);
    auto wrap = std::make_shared<Sprite>();
    // The wrapper takes the object's index and the object moves inside it, so the order among the
    // siblings does not change.
    CObjectUtil::wrapDisplayObject(a, wrap);
    EXPECT_EQ(parent->getChildIndex(wrap.get()), 0);
    EXPECT_EQ(a->parent(), wrap.get());
    auto unit = std::make_shared<DestroyableSprite>();
    parent->addChild(unit);
    CObjectUtil::destroyObject(unit);
    EXPECT_EQ(unit->parent(), nullptr);
    EXPECT_EQ(unit->destroyed, 1);
    auto loneUnit = std::make_shared<DestroyableSprite>();
    CObjectUtil::destroyObject(loneUnit);  // no parent: destroyed all the same
    EXPECT_EQ(loneUnit->destroyed, 1);
    CObjectUtil::destroyObject(r);  // no destroy operation: only detached
    EXPECT_EQ(r->parent(), nullptr);
    CObjectUtil::destroyObject(lone);  // no parent, no destroy: nothing
    EXPECT_EQ(lone->parent(), nullptr);
    // The wrapper is the one child left by now, since the other children were detached by the
    // calls above.
    CObjectUtil::removeAllChildren(*parent);
    EXPECT_EQ(parent->numChildren(), 0);
}

}  // namespace
