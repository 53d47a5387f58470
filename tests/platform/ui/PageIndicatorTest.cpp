#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/display/gpu/Quad.h"
#include "platform/ui/PageIndicator.h"
#include "support/GpuStageTest.h"

using namespace zentrove;
using namespace zentrove::platform;
using namespace zentrove::platform::ui;
using zentrove::test::pixelAt;

namespace {

class PageIndicatorTest : public test::GpuStageTest {
protected:
    // Five 8 x 8 symbols, gap 20, padding 6, at (100, 100): symbol i's centre at x 110 + 28 i, y 110.
    std::shared_ptr<PageIndicator> indicator(const std::string& direction = PageIndicator::DIRECTION_HORIZONTAL) {
        auto p = std::make_shared<PageIndicator>();
        p->setDirection(direction);
        p->setGap(20);
        p->setPadding(6);
        p->setPageCount(5);
        p->setX(100);
        p->setY(100);
        p->addEventListener(PageIndicator::CHANGE, onChange);
        root->addChild(p);
        return p;
    }
    void tap(double x, double y) {
        gpu->touchBegan(x, y);
        gpu->touchEnded(x, y);
    }
    std::vector<int> changes;
    Listener onChange = listener([this](Event& e) {
        if (auto* p = dynamic_cast<PageIndicator*>(e.currentTarget())) changes.push_back(p->selectedIndex());
    });
};

TEST_F(PageIndicatorTest, SymbolsLineUpInsideThePaddingAndShowTheSelection) {
    auto p = indicator();
    EXPECT_DOUBLE_EQ(p->width(), 6 + 5 * 8 + 4 * 20 + 6);
    EXPECT_DOUBLE_EQ(p->height(), 6 + 8 + 6);
    EXPECT_EQ(pixelAt(screen(), 110, 110), 0xFFFFFFu);  // selected
    EXPECT_EQ(pixelAt(screen(), 138, 110), 0x888888u);
    EXPECT_EQ(pixelAt(screen(), 124, 110), 0u);  // in the gap
    p->setSelectedIndex(2);
    EXPECT_EQ(pixelAt(screen(), 110, 110), 0x888888u);
    EXPECT_EQ(pixelAt(screen(), 166, 110), 0xFFFFFFu);
    EXPECT_EQ(changes, (std::vector<int>{2}));
}

TEST_F(PageIndicatorTest, ATapStepsTowardsItsSideOfTheSelectedSymbolAndAnnouncesIt) {
    auto p = indicator();
    tap(231, 110);  // far right: one step only
    EXPECT_EQ(p->selectedIndex(), 1);
    tap(138, 110);  // on the selected symbol's middle: nothing
    EXPECT_EQ(p->selectedIndex(), 1);
    tap(102, 104);  // in the padding, before it
    EXPECT_EQ(p->selectedIndex(), 0);
    tap(102, 104);  // no page before the first
    EXPECT_EQ(p->selectedIndex(), 0);
    for (int i = 0; i < 6; ++i) tap(231, 110);
    EXPECT_EQ(p->selectedIndex(), 4);  // and none after the last
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 1, 2, 3, 4}));
    // A press that leaves the indicator is no tap.
    gpu->touchBegan(102, 110);
    gpu->touchEnded(500, 500);
    EXPECT_EQ(p->selectedIndex(), 4);
}

TEST_F(PageIndicatorTest, VerticalAndPreciseIndicatorsAndASelectionThatOutlivesItsPages) {
    auto v = indicator(PageIndicator::DIRECTION_VERTICAL);
    EXPECT_DOUBLE_EQ(v->height(), 6 + 5 * 8 + 4 * 20 + 6);
    tap(110, 200);  // below
    EXPECT_EQ(v->selectedIndex(), 1);
    v->setInteractionMode(PageIndicator::INTERACTION_MODE_PRECISE);
    tap(110, 110 + 3 * 28 + 2);  // on the fourth symbol
    EXPECT_EQ(v->selectedIndex(), 3);
    v->setPageCount(2);  // the selection stays on a page that exists
    EXPECT_EQ(v->selectedIndex(), 1);
    v->setPageCount(0);
    EXPECT_EQ(v->pageCount(), 1);
    EXPECT_EQ(v->selectedIndex(), 0);
    v->setSelectedIndex(-3);
    EXPECT_EQ(changes, (std::vector<int>{1, 3, 1, 0}));
}

TEST_F(PageIndicatorTest, InvisibleSymbolsStillTakeTaps) {
    auto p = std::make_shared<PageIndicator>();
    auto invisible = [] {
        auto q = std::make_shared<gpu::Quad>(1, 1, 0xFFFFFF);
        q->setAlpha(0);
        return q;
    };
    p->setNormalSymbolFactory(invisible);
    p->setSelectedSymbolFactory(invisible);
    p->setGap(20);
    p->setPadding(6);
    p->setPageCount(3);
    root->addChild(p);
    EXPECT_EQ(pixelAt(screen(), 6, 6), 0u);
    tap(40, 7);
    EXPECT_EQ(p->selectedIndex(), 1);
}

}  // namespace
