// The card-growth list row: stars and exp bar by level and cap, the awakened look, and icons rebuilt only when
// their names change.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELList.h"
#include "game/support/GameUiTest.h"
#include "game/ui/cardUpgrade/CardItemRendererGpu.h"
#include "game/ui/cardUpgrade/CardUpgradeViewGpu.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/ui/ListCollection.h"

namespace zentrove::test {
namespace {

// Everything not passed in is fixed, so two rows differ only by their arguments. A `need` of -1
// goes with the rows whose level equals the cap, where no next requirement exists.
Json row(int level, int cap, int exp, int need, int awaken = 0, int element = 1, int rarity = 1) {
    return {{"cardid", 9011},
            {"cardtype", 901},
            {"level", level},
            {"cardmaxlevel", cap},
            {"exp", exp},
            {"needexp", need},
            {"awaken", awaken},
            {"elementalid", element},
            {"rarity", rarity},
            {"groupid", 1},
            {"leadership", 3},
            {"power", 120},
            {"headpic", "card_head_201_1.png"},
            {"isSelected", false}};
}

class CardItemRendererGpuTest : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal assertion leaves only the function it is in, so a failed base setup has to be
        // checked for here before going on.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadGpuBundles({"card_upgrade_item"}));
        item = std::make_shared<CardItemRendererGpu>();
    }
    // Validating at once lets the checks read the result without advancing a frame. The same
    // renderer takes every row of a test, so a second call also tests that the previous row's look
    // is undone.
    void show(const Json& data) {
        item->setData(data);
        item->validate();
    }
    // A missing part counts as not shown, so a false result does not tell hidden from absent.
    bool shown(const std::string& name) {
        auto p = item->part(name);
        return p && p->visible();
    }
    double x(const std::string& name) { return item->part(name) ? item->part(name)->x() : -1; }
    // Gives -1 when the part is missing or is no Image, which the check that the full width is
    // above 0 then catches.
    double barWidth() {
        auto bar = std::dynamic_pointer_cast<platform::gpu::Image>(item->part("starbar"));
        return bar ? bar->width() : -1;
    }
    std::shared_ptr<CardItemRendererGpu> item;
};

TEST_F(CardItemRendererGpuTest, StarsAndBarFollowLevelAndCap) {
    show(row(5, 5, 0, -1));  // at the cap: the whole bar
    const double full = barWidth();
    ASSERT_GT(full, 0);
    // Taken while the fourth star is lit; the grey fourth star must later stand in the same place.
    const double lit4 = x("lightstar4");

    // Level 3 of 5 lights stars 2 and 3 and leaves 4 and 5 grey.
    show(row(3, 5, 30, 120));
    EXPECT_TRUE(shown("lightstar2"));
    EXPECT_TRUE(shown("lightstar3"));
    EXPECT_FALSE(shown("greystar2"));
    EXPECT_FALSE(shown("lightstar4"));
    EXPECT_TRUE(shown("greystar4"));
    EXPECT_TRUE(shown("greystar5"));
    EXPECT_DOUBLE_EQ(x("greystar4"), lit4);
    // Grey stars follow the first one at a fixed step.
    EXPECT_DOUBLE_EQ(x("greystar5"), lit4 + CardItemRendererGpu::GREY_STAR_DIST);
    // 30 of 120 exp is a quarter of the full width, give or take one unit.
    EXPECT_NEAR(barWidth(), full * 0.25, 1);

    // At the cap every star up to it is lit and the bar is whole.
    show(row(4, 4, 10, -1));
    for (int n = 2; n <= 4; ++n) EXPECT_TRUE(shown("lightstar" + std::to_string(n))) << n;
    // Star 5 lies beyond this cap, so it must be neither lit nor grey.
    for (int n = 2; n <= 5; ++n) EXPECT_FALSE(shown("greystar" + std::to_string(n))) << n;
    EXPECT_FALSE(shown("lightstar5")) << "a cap of 4 shows no fifth star";
    EXPECT_NEAR(barWidth(), full, 1);
}

TEST_F(CardItemRendererGpuTest, AnAwakenedCardShowsTheFullBarAndItsLabelFrame) {
    show(row(4, 4, 0, -1, 1));
    EXPECT_TRUE(shown("awakenIcon"));
    EXPECT_TRUE(shown("starbarmax"));
    EXPECT_FALSE(shown("starbar"));
    EXPECT_FALSE(shown("bg"));
    auto label = std::dynamic_pointer_cast<platform::gpu::BundleClip>(item->part("valueLabel"));
    ASSERT_TRUE(label);
    // The frame is only compared with the plain card's, so no frame number is fixed here.
    const int awakenFrame = label->currentFrame();
    show(row(2, 4, 0, 50, 0));
    EXPECT_FALSE(shown("awakenIcon"));
    EXPECT_FALSE(shown("starbarmax"));
    EXPECT_TRUE(shown("starbar"));
    EXPECT_TRUE(shown("bg"));
    // `label` was fetched before the second row, so that same clip must have changed frame.
    EXPECT_NE(label->currentFrame(), awakenFrame);
}

TEST_F(CardItemRendererGpuTest, IconsAreRebuiltOnlyWhenTheirNamesChange) {
    show(row(1, 5, 0, 25, 0, 2, 3));
    auto holder = std::dynamic_pointer_cast<platform::gpu::GpuSprite>(item->part("element"));
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->numChildren(), 1);
    const auto first = holder->getChildAt(0);
    EXPECT_EQ(item->shownElementIcon(), "img_elemental_sx2");
    EXPECT_EQ(item->shownRarityIcon(), "img_rarity_small_3");
    // Level and exp change while element and rarity do not; comparing the child itself, not its
    // name, reveals a needless rebuild.
    show(row(2, 5, 5, 50, 0, 2, 3));
    EXPECT_EQ(holder->getChildAt(0), first) << "same element: the icon stays";
    show(row(2, 5, 5, 50, 0, 4, 5));
    // Still one child: the new icon replaces the old one and is not stacked on it.
    ASSERT_EQ(holder->numChildren(), 1);
    EXPECT_NE(holder->getChildAt(0), first);
    EXPECT_EQ(item->shownElementIcon(), "img_elemental_sx4");
    EXPECT_EQ(item->shownRarityIcon(), "img_rarity_small_5");
    EXPECT_TRUE(shown("nameS"));
    EXPECT_FALSE(shown("nameBCD"));
}

TEST_F(CardItemRendererGpuTest, TheGpuHalfsBarsClampAndHideByLevelsPassed) {
    ASSERT_NO_FATAL_FAILURE(loadGpuBundles({"smallcard"}));
    auto gpu = std::make_shared<CardUpgradeViewGpu>();
    // A share of -1 means that bar's fill is not checked; 0 is a real expectation. In a true
    // update 1.5 clamps to 1 and -0.5 to 0, with `bar2` hidden. Otherwise `bar2` shows 0.4, and
    // `bar` stays visible with 0 levels passed but hides with 2.
    struct Case {
        double progress;
        bool trueUpdate;
        unsigned levels;
        double barShare, bar2Share;
        bool barShown, bar2Shown;
    } cases[] = {
        {1.5, true, 0, 1, -1, true, false},
        {-0.5, true, 0, 0, -1, true, false},
        {0.4, false, 0, -1, 0.4, true, true},
        {0.4, false, 2, -1, 0.4, false, true},
    };
    // One view runs through all the cases, so each call must also undo the visibility left by the
    // one before: the third brings `bar2` back.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + (c.trueUpdate ? " true update" : "") + " levels " +
                     std::to_string(c.levels));
        gpu->RefreshExpBar(c.progress, c.trueUpdate, c.levels);
        EXPECT_EQ(gpu->part("bar")->visible(), c.barShown);
        EXPECT_EQ(gpu->part("bar2")->visible(), c.bar2Shown);
        if (c.barShare >= 0) {
            EXPECT_NEAR(gpu->barShare("bar"), c.barShare, 0.01);
        }
        if (c.bar2Share >= 0) {
            EXPECT_NEAR(gpu->barShare("bar2"), c.bar2Share, 0.01);
        }
    }
    gpu->RefreshExpBarText(10, 100);
    EXPECT_EQ(gpu->text("exp"), "经验值：10 / 100");
    // Scrolling on stops at the list's end.
    auto scene = std::make_shared<QCpuGpuScene>();
    scene->gpuScene->normalLayer().addChild(gpu);
    QELDirector::o().pushScene(scene);
    for (int t = 0; t < 20; ++t) advance(20);
    Json rows = Json::array();
    for (int i = 0; i < 4; ++i) rows.push_back(row(1, 5, 0, 25));
    gpu->RefreshListViewWithData(rows);
    // Lays the list out now, so that the scroll range read next already counts the four rows.
    gpu->list()->validate();
    const double end = gpu->list()->maxVerticalScrollPosition();
    // Without a range to scroll, the final check would pass even if nothing moved.
    ASSERT_GT(end, 0);
    for (int i = 0; i < 3; ++i) {
        gpu->ScrollToNextItem();
        // Twenty steps of 20 ms give each scroll 400 ms to finish before the next begins.
        for (int t = 0; t < 20; ++t) advance(20);
    }
    // Three steps must land exactly on the end, neither short of it nor past it.
    EXPECT_DOUBLE_EQ(gpu->list()->verticalScrollPosition(), end);
}

}  // namespace
}  // namespace zentrove::test
