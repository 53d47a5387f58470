// The slow player panel of the tutorial battles: the long number scroll from its first life change on, and the
// battle bundle slowed to a sixth of its rate while any change clip of a slow panel plays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loader/GpuBundleManager.h"
#include "game/battle/views/BattleViewsTest.h"
#include "game/ui/battle/BattleViewArt.h"
#include "game/ui/battle/beforeguide/GuidePlayerPanel.h"
#include "game/ui/battle/gpu/SPlayerPanel.h"
#include "game/ui/battle/object/Player.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;
using beforeguide::GuidePlayerPanel;
using platform::gpu::BundleClip;

// The frame rate of the battle bundle and the count of slow clips are shared by all slow panels,
// so what one panel starts shows in another and could carry over into the next test.
class SlowPanel : public BattleViewsTest {
protected:
    // The panels go first, since disposing them can itself give back a kept rate. Only then is 30
    // set, because a test may have left the bundle at 24.
    void TearDown() override {
        for (auto& p : panels) p->dispose();
        panels.clear();
        if (auto b = bundle()) b->setFps(30);
        BattleViewsTest::TearDown();
    }
    // Makes a slow panel unless told otherwise; the plain PlayerPanel is built the same way for
    // comparison. Each panel starts from a record with 12 of 20 lives and 30 of 40 soldiers.
    template <class P = GuidePlayerPanel>
    P& makePanel(bool mine = true) {
        auto p = std::make_shared<P>(mine ? "battle.playerpanel.myself" : "battle.playerpanel.oppo",
                                     mine ? "spr_player_myself" : "spr_player_oppo");
        p->setX(mine ? 10 : 400);
        p->setY(mine ? 560 : 8);
        classicLayer().addChild(p);
        p->initGpuView(*gpuLayer);
        auto rec = std::make_shared<Player>();
        rec->initWithData({{"uid", 7},
                           {"nickname", "Ayla"},
                           {"life", 12},
                           {"lifeStart", 20},
                           {"remainSoldierNum", 30},
                           {"soldierStart", 40},
                           {"headpic", ""}});
        p->refreshWithPlayerData(rec);
        panels.push_back(p);
        return *p;
    }
    // The bundle can be absent, so the tests assert it before use and TearDown asks first.
    static std::shared_ptr<platform::gpu::GpuBundle> bundle() {
        return GpuBundleManager::o().getBundle(GuidePlayerPanel::BUNDLE);
    }
    static bool clipOn(PlayerPanel& p, const std::string& type) {
        return static_cast<bool>(std::dynamic_pointer_cast<BundleClip>(
            p.sPlayerPanel()->getChildByName(BattleViewArt::join({"changeNum", type}))));
    }
    // The frames one scroll of the panel takes, from its start to its end.
    int scrollFrames(PlayerPanel& p, bool life, int to) {
        Counter ends(p, PlayerPanel::STEP_END);
        Counter frames(p, platform::display::DisplayEvents::ENTER_FRAME);
        if (life) p.showLifeAnimation(to, to < 12 ? -1 : 1);
        else p.showSoldierAnimation(to, -1);
        framesUntil([&] { return ends.count > 0; }, 2000);
        EXPECT_EQ(ends.count, 1);
        // The count is copied before the wait below, because the frame counter goes on counting
        // while the change clips run out.
        const int n = frames.count;
        // Let the change clips finish before the next scroll.
        framesUntil([&] { return GuidePlayerPanel::slowClipCount() == 0; }, 2000);
        return n;
    }
    std::vector<std::shared_ptr<PlayerPanel>> panels;
};

// A slow scroll lasts six times the ordinary one, 72 frames against 12, and the speed still
// divides it: 36 against 6 at speed 2. The order of the calls matters, because the first life
// change switches the panel over and it stays slow from then on, for soldiers too.
TEST_F(SlowPanel, ScrollsSlowlyFromTheFirstLifeChangeOn) {
    struct Case {
        double speed;
        int ordinary, slow;
    };
    for (const Case c : {Case{1, 12, 72}, Case{2, 6, 36}}) {
        SCOPED_TRACE(c.speed);
        setSpeed(c.speed);
        auto& p = makePanel();
        EXPECT_EQ(scrollFrames(p, false, 28), c.ordinary) << "no life change yet: the ordinary scroll";
        EXPECT_EQ(scrollFrames(p, true, 9), c.slow);
        EXPECT_EQ(p.numberMaxFrame(), GuidePlayerPanel::SLOW_FRAMES);
        EXPECT_EQ(scrollFrames(p, false, 25), c.slow) << "soldiers now count as slowly";
        EXPECT_EQ(scrollFrames(p, true, 11), c.slow);
        // The other panel has had no life change of its own.
        auto& other = makePanel(false);
        // The switch belongs to the single panel. This one scrolls in the ordinary time although
        // the first panel has long been slow.
        EXPECT_EQ(scrollFrames(other, false, 20), c.ordinary);
    }
}

// Change clips of both panels and both kinds overlapping: the bundle runs at a sixth of its kept rate until the
// last of them has completed, then at that rate again.
TEST_F(SlowPanel, BundleSlowsToASixthUntilTheLastChangeClipCompletes) {
    setSpeed(1);
    // The two rates give 30 / 6 = 5 and 24 / 6 = 4, so a panel that simply returned to a fixed 30
    // would fail the second round.
    for (unsigned kept : {30u, 24u}) {
        SCOPED_TRACE(kept);
        ASSERT_TRUE(bundle());
        bundle()->setFps(kept);
        auto& mine = makePanel();
        auto& theirs = makePanel(false);
        mine.showLifeAnimation(8, -1);
        EXPECT_EQ(bundle()->fps(), kept / 6);
        ASSERT_TRUE(clipOn(mine, "Life"));
        // Two frames pass before the other clips start, so the three overlap without all having
        // begun together.
        ui().frame();
        ui().frame();
        mine.showSoldierAnimation(20, -1);
        theirs.showLifeAnimation(15, 1);
        EXPECT_EQ(GuidePlayerPanel::slowClipCount(), 3);
        // If the rate were taken anew for each clip, the second one would keep the slowed 5, and a
        // sixth of that is 0 in whole numbers.
        EXPECT_EQ(bundle()->fps(), kept / 6) << "the kept rate is the one before the first clip";
        std::vector<unsigned> whileAnyPlays;
        framesUntil(
            [&] {
                // The rate is sampled only while a clip is attached. Once the last one has gone
                // the kept rate may return, and those frames must not count here.
                if (clipOn(mine, "Life") || clipOn(mine, "Soldier") || clipOn(theirs, "Life"))
                    whileAnyPlays.push_back(bundle()->fps());
                return GuidePlayerPanel::slowClipCount() == 0;
            },
            3000);
        EXPECT_EQ(GuidePlayerPanel::slowClipCount(), 0);
        ASSERT_FALSE(whileAnyPlays.empty());
        for (unsigned fps : whileAnyPlays) EXPECT_EQ(fps, kept / 6);
        EXPECT_FALSE(clipOn(mine, "Life") || clipOn(mine, "Soldier") || clipOn(theirs, "Life"));
        EXPECT_EQ(bundle()->fps(), kept);
    }
}

// The slowing belongs to the slow panel alone. A plain panel plays a change clip from the same
// life change and must leave the shared rate as it was.
TEST_F(SlowPanel, ThePlainPanelLeavesTheRateAlone) {
    setSpeed(1);
    ASSERT_TRUE(bundle());
    const unsigned before = bundle()->fps();
    auto& plain = makePanel<PlayerPanel>();
    plain.showLifeAnimation(8, -1);
    ASSERT_TRUE(clipOn(plain, "Life"));
    EXPECT_EQ(bundle()->fps(), before);
}

// A disposed panel has to give up its share of the slow clips, because its clip will never
// complete. With two clips running, the first dispose leaves the rate at 5 and the second brings
// back 30.
TEST_F(SlowPanel, APanelGoneMidClipGivesTheRateBack) {
    setSpeed(1);
    ASSERT_TRUE(bundle());
    bundle()->setFps(30);
    auto& mine = makePanel();
    auto& theirs = makePanel(false);
    mine.showLifeAnimation(8, -1);
    theirs.showLifeAnimation(9, -1);
    ASSERT_EQ(bundle()->fps(), 5u);
    mine.dispose();
    EXPECT_EQ(bundle()->fps(), 5u) << "the other clip still plays";
    theirs.dispose();
    EXPECT_EQ(GuidePlayerPanel::slowClipCount(), 0);
    EXPECT_EQ(bundle()->fps(), 30u);
    // The extra frames show that nothing left over from the disposed clips changes the rate again
    // later.
    for (int i = 0; i < 200; ++i) ui().frame();
    EXPECT_EQ(bundle()->fps(), 30u);
}

}  // namespace
}  // namespace zentrove::test
