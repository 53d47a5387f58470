/*
 * Pins down the motion and renderer recycling of CReuseVerticalList and the motion of
 * CVerticalScroller, step by step and in exact numbers. Mouse events on the stage start a drag, a
 * glide or a snap back; update() then runs one step, which moves maskRect, the window onto the
 * content. In the list a step may also hand a renderer from one end of the column to the other by
 * way of a pool. Tests often set maskRect.y, speed or isSlide by hand to start from a known state.
 * A list needs its factory, renderer count and data before reload() builds the column.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/CReuseVerticalList.h"
#include "engine/ui/cpu/CVerticalScroller.h"
#include "platform/display/MouseEvent.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform::display;

namespace {

// A row as tall as its item's "h" (50 when absent), 100 wide, counting its clicks and draws.
class Row : public CListItemRender {
public:
    // Runs again when a recycled renderer gets another item, so the old rectangle is cleared
    // first. The name follows the index, which lets paths such as list/row1 find the row that
    // shows item 1 now.
    void refreshData() override {
        graphics().clear();
        graphics().beginFill(0x336699);
        graphics().drawRect(0, 0, 100, _data.value("h", 50));
        graphics().endFill();
        setName("row" + std::to_string(_index));
        ++draws;
    }
    int draws = 0;
    int clicks = 0;
};

// Makes n items of equal height h with ids 0 to n - 1, so a row's data can be checked against its
// place.
Json items(int n, int h = 50) {
    auto a = Json::array();
    for (int i = 0; i < n; ++i) a.push_back({{"id", i}, {"h", h}});
    return a;
}

// Gives the item indexes in column order, topmost first.
std::vector<int> shownIndexes(const CReuseVerticalList& list) {
    std::vector<int> out;
    for (const auto& r : list.currentItems) out.push_back(r->index());
    return out;
}

// Half open, like startIndex and endIndex: range(14, 20) is 14 to 19.
std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i < to; ++i) out.push_back(i);
    return out;
}

// Counts in made how often the factory ran, which tells new renderers from reused ones. rows keeps
// them in the order they were made and alive, even after the list has let them go.
class VerticalList : public test::UiTest {
protected:
    // A list at the stage's origin whose renderers are counted rows that hear clicks.
    std::shared_ptr<CReuseVerticalList> makeList(int w, int h, int gap, int startGap, int renderers, const Json& data) {
        auto list = std::make_shared<CReuseVerticalList>(w, h, gap, startGap, 0);
        list->setName("list");
        list->itemRendererFactory = [this] {
            auto r = std::make_shared<Row>();
            ++made;
            // The row keeps this listener, so a shared pointer captured in it would make the row
            // keep itself alive.
            std::weak_ptr<Row> weak = r;
            r->addEventListener(MouseEvent::CLICK, platform::listener([weak] {
                                    if (auto me = weak.lock()) ++me->clicks;
                                }));
            rows.push_back(r);
            return r;
        };
        // This sets up the count and the data but builds no column; tests call reload() for that.
        list->initReuseItem(renderers);
        list->setDataProvider(std::make_shared<Json>(data));
        screen().stage().addChild(list);
        return list;
    }
    Stage& stage() { return screen().stage(); }

    int made = 0;
    std::vector<std::shared_ptr<Row>> rows;
};

TEST_F(VerticalList, RendererCountIsRoundedDownToEven) {
    struct Case {
        int asked, kept;
    } cases[] = {{7, 6}, {5, 4}, {6, 6}, {1, 0}, {0, 0}};
    for (auto c : cases) {
        CReuseVerticalList list;
        list.initReuseItem(c.asked);
        // An odd number loses one, so asking for 1 leaves none.
        EXPECT_EQ(list.addNum, c.kept) << c.asked;
        EXPECT_TRUE(list.currentItems.empty());
    }
}

TEST_F(VerticalList, ReloadBuildsFromTheTopAndScrollToEndShowsTheLastItemAtTheBottom) {
    auto list = makeList(100, 200, 4, 7, 6, items(20));
    list->reload();
    EXPECT_EQ(shownIndexes(*list), range(0, 6));
    // The start gap comes once and the item gap after each row: 7, then 7 + 50 + 4 = 61, then 115.
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(list->currentItems[i]->y(), 7 + i * 54) << i;
    EXPECT_EQ(list->maskRect.y, 0);

    list->scrollToEnd();
    EXPECT_EQ(shownIndexes(*list), range(14, 20));
    // startIndex is the first item shown and endIndex is one past the last: 20 - 6 = 14 up to 20.
    EXPECT_EQ(list->startIndex, 14);
    EXPECT_EQ(list->endIndex, 20);
    const auto& last = list->currentItems.back();
    EXPECT_EQ(last->data()["id"], 19);
    EXPECT_DOUBLE_EQ(last->y() + last->height(), list->maskRect.y + list->maskRect.height);
    ASSERT_TRUE(list->scrollRect());
    // scrollRect is what clips the drawing, so it has to follow maskRect.
    EXPECT_DOUBLE_EQ(list->scrollRect()->y, list->maskRect.y);
    // Nothing comes after the last item, however long the list sits there.
    for (int i = 0; i < 5; ++i) list->update();
    EXPECT_EQ(list->endIndex, 20);
    // Jumping to the end filled the same six renderers anew and made no others.
    EXPECT_EQ(made, 6);
}

TEST_F(VerticalList, ScrollToIndexKeepsTheIndexInRange) {
    // The column built is from..to - 1, and item to - 1 ends at the window's bottom;
    // the recycling check that follows takes the next item in below the window
    // (at once, since the last bottom is at the window's bottom), unless none follows.
    struct Case {
        // The index is held between 0 and 20 - 6 = 14, so that six items can follow it: -3 becomes
        // 0, and both 100 and 17 become 14.
        int index, from, to;
    } cases[] = {{-3, 0, 6}, {100, 14, 20}, {3, 3, 9}, {17, 14, 20}};
    for (auto c : cases) {
        auto list = makeList(100, 200, 0, 0, 6, items(20));
        list->reload();
        list->scrollToIndex(c.index);
        bool next = c.to < 20;
        // For index 3 the column is built as 3 to 8; then 9 comes in at the bottom and 3 leaves at
        // the top, which shows 4 to 9.
        EXPECT_EQ(shownIndexes(*list), next ? range(c.from + 1, c.to + 1) : range(c.from, c.to)) << c.index;
        // The renderer of item to - 1 is searched for by index, because after recycling it is no
        // longer the last one in the column.
        CListItemRender* built = nullptr;
        for (auto& r : list->currentItems)
            if (r->index() == c.to - 1) built = r.get();
        ASSERT_NE(built, nullptr) << c.index;
        EXPECT_DOUBLE_EQ(built->y() + built->height(), list->maskRect.bottom()) << c.index;
        // Built from the start gap: the window's y is the column's height less the window's.
        EXPECT_DOUBLE_EQ(list->maskRect.y, 6 * 50 - 200) << c.index;
        // Leaves the stage to the next case's list.
        list->removeFromParent();
    }
}

TEST_F(VerticalList, ScrollingWithoutItemsOrColumnDoesNothing) {
    auto list = makeList(100, 200, 0, 0, 6, Json::array());
    list->reload();
    list->scrollToEnd();
    list->scrollToIndex(2);
    EXPECT_TRUE(list->currentItems.empty());
    EXPECT_EQ(list->maskRect.y, 0);
    // Items but no column yet: still nothing.
    list->setDataProvider(std::make_shared<Json>(items(5)));
    list->scrollToIndex(2);
    EXPECT_TRUE(list->currentItems.empty());
}

TEST_F(VerticalList, ShortColumnHalvesEveryDragStepAndSnapsBackToItsTop) {
    // Three rows of 30 and the start gap of 10 make 100 px, far less than the window's 400, so the
    // column is short at any position.
    auto list = makeList(100, 400, 0, 10, 6, items(3, 30));
    list->reload();
    stage().mouseDown(50, 200);
    stage().mouseMove(50, 190);
    list->update();
    EXPECT_DOUBLE_EQ(list->maskRect.y, 5);  // 10 px of pointer, halved
    stage().mouseMove(50, 170);
    list->update();
    // The reading is in content coordinates: 190 (window at 0) was the last, 170 + 5 now: 15, halved.
    EXPECT_DOUBLE_EQ(list->maskRect.y, 12.5);
    stage().mouseUp(50, 170);
    // The window was let go past the column's end, so the release starts the snap back and not a
    // glide.
    EXPECT_TRUE(list->isAutoRoll);
    EXPECT_FALSE(list->isSlide);
    // One step covers the 12.5 px and the next one ends the roll; the remaining updates must
    // change nothing.
    for (int i = 0; i < 5; ++i) list->update();
    // The window's top goes to the column's top less the start gap.
    EXPECT_DOUBLE_EQ(list->maskRect.y, 0);
    EXPECT_FALSE(list->isAutoRoll);

    // A drag the other way snaps back the same.
    stage().mouseDown(50, 200);
    stage().mouseMove(50, 260);
    list->update();
    // The pointer went down 60 px, so the window goes up by half of that.
    EXPECT_DOUBLE_EQ(list->maskRect.y, -30);
    stage().mouseUp(50, 260);
    for (int i = 0; i < 5; ++i) list->update();
    EXPECT_DOUBLE_EQ(list->maskRect.y, 0);
}

TEST_F(VerticalList, SnapRunsInEqualStepsOfAtMost70) {
    // steps is the offset divided by 70, rounded up, and step is the offset shared out equally:
    // 141 / 70 gives 3 steps of 47, while 140 fits exactly into 2 steps of 70.
    struct Case {
        double offset;
        int steps;
        double step;
    } cases[] = {{140, 2, 70}, {141, 3, 47}, {70, 1, 70}, {35, 1, 35}};
    for (auto c : cases) {
        auto list = makeList(100, 200, 0, 0, 6, items(20));
        list->reload();
        list->maskRect.y = -c.offset;  // pulled down past the top
        // A press and release without a move is enough: the release sees the window past the end
        // and plans the roll.
        stage().mouseDown(50, 100);
        stage().mouseUp(50, 100);
        EXPECT_TRUE(list->isAutoRoll) << c.offset;
        EXPECT_EQ(list->rollTimes, c.steps) << c.offset;
        EXPECT_DOUBLE_EQ(list->speed, c.step) << c.offset;
        std::vector<double> ys;
        for (int i = 0; i < c.steps; ++i) {
            list->update();
            ys.push_back(list->maskRect.y);
        }
        EXPECT_DOUBLE_EQ(ys.back(), 0) << c.offset;
        EXPECT_DOUBLE_EQ(ys.front(), -c.offset + c.step) << c.offset;
        // The step that reaches the end does not yet clear the flag; one more update does, without
        // moving the window.
        EXPECT_TRUE(list->isAutoRoll);
        list->update();
        EXPECT_FALSE(list->isAutoRoll) << c.offset;
        EXPECT_DOUBLE_EQ(list->maskRect.y, 0);
        list->removeFromParent();
    }
}

TEST_F(VerticalList, SnapAtTheBottomBringsTheLastItemToTheWindowBottom) {
    auto list = makeList(100, 200, 0, 0, 6, items(6));
    list->reload();
    list->maskRect.y = 150;  // column bottom 300, window bottom 350
    stage().mouseDown(50, 100);
    stage().mouseUp(50, 100);
    EXPECT_EQ(list->rollTimes, 1);
    // The sign gives the direction: the window is 50 px too low and must move up, to 300 - 200 =
    // 100.
    EXPECT_DOUBLE_EQ(list->speed, -50);
    list->update();
    EXPECT_DOUBLE_EQ(list->maskRect.y, 100);
}

TEST_F(VerticalList, ReleaseAfterAStillStepDoesNotGlide) {
    auto list = makeList(100, 200, 0, 0, 6, items(20));
    list->reload();
    // At 50 the window spans 50 to 250 inside a column of 300, so neither end is passed and drag
    // steps are not halved.
    list->maskRect.y = 50;
    stage().mouseDown(50, 100);
    stage().mouseMove(50, 90);
    list->update();
    EXPECT_DOUBLE_EQ(list->maskRect.y, 60);
    list->update();  // the pointer stayed: speed 0
    EXPECT_EQ(list->speed, 0);
    stage().mouseUp(50, 90);
    // Even at speed 0 the release starts a glide; the next update finds nothing left to move and
    // ends it.
    EXPECT_TRUE(list->isSlide);
    list->update();
    EXPECT_FALSE(list->isSlide);
    EXPECT_FALSE(list->isAutoRoll);
    EXPECT_DOUBLE_EQ(list->maskRect.y, 60);
}

TEST_F(VerticalList, ReleaseInsideTheEndsGlidesWithTheLastMoveTimesOneAndAHalf) {
    auto list = makeList(100, 200, 0, 0, 6, items(20));
    list->reload();
    list->maskRect.y = 50;
    stage().mouseDown(50, 100);
    stage().mouseMove(50, 80);
    list->update();
    EXPECT_DOUBLE_EQ(list->maskRect.y, 70);
    stage().mouseUp(50, 80);
    EXPECT_TRUE(list->isSlide);
    // The last step moved 20 px, and 20 * 1.5 = 30.
    EXPECT_DOUBLE_EQ(list->speed, 30);
    list->update();
    EXPECT_DOUBLE_EQ(list->maskRect.y, 94);  // 30 * 0.8
    list->update();
    // The speed shrinks before the move: 30 becomes 24 for the first step, then 24 * 0.8 = 19.2
    // for the second, and 94 + 19.2 = 113.2.
    EXPECT_DOUBLE_EQ(list->maskRect.y, 113.2);
}

TEST_F(VerticalList, PressOutsideTheWindowStartsNoDrag) {
    auto list = makeList(100, 200, 0, 0, 6, items(20));
    list->reload();
    // The first four points lie exactly on an edge of the 100 x 200 window. Edges do not count as
    // inside.
    for (auto [x, y] : std::vector<std::pair<double, double>>{{0, 50}, {100, 50}, {50, 0}, {50, 200}, {300, 300}}) {
        stage().mouseDown(x, y);
        EXPECT_FALSE(list->isMove) << x << "," << y;
        stage().mouseUp(x, y);
    }
    stage().mouseDown(1, 1);
    EXPECT_TRUE(list->isMove);
    stage().mouseUp(1, 1);
}

// Frames 100 ms apart: three steps each.
class VerticalListAtTenFrames : public VerticalList {
protected:
    // The base fixture's options are applied first, so that the frame rate set here is the one
    // that stays.
    void adjustOptions(platform::RuntimeOptions& o) const override {
        VerticalList::adjustOptions(o);
        o.frameRate = 10;
    }
};

TEST_F(VerticalListAtTenFrames, FirstFrameOnStageRunsNoStepAndLaterFramesCatchUp) {
    // Built by hand and not with makeList(), which would put the list on the stage at once.
    auto list = std::make_shared<CReuseVerticalList>(100, 200, 0, 0, 0);
    list->itemRendererFactory = [] { return std::make_shared<Row>(); };
    list->initReuseItem(6);
    list->setDataProvider(std::make_shared<Json>(items(20)));
    list->reload();
    list->maskRect.y = 50;
    list->isSlide = true;
    list->speed = 10;
    advance(200);  // not on the stage: no frames reach it
    EXPECT_DOUBLE_EQ(list->speed, 10);
    screen().stage().addChild(list);
    // The first frame on the stage starts the clock and runs no step, so the 200 ms spent off the
    // stage are not made up for.
    ui().frame();
    EXPECT_DOUBLE_EQ(list->speed, 10);
    EXPECT_DOUBLE_EQ(list->maskRect.y, 50);
    ui().frame();
    // Three steps take the speed from 10 to 8, 6.4 and 5.12, and each of these is added to the
    // position in turn.
    EXPECT_NEAR(list->speed, 5.12, 1e-9);
    EXPECT_NEAR(list->maskRect.y, 50 + 8 + 6.4 + 5.12, 1e-9);
}

// The list's frame handler, called by the test on the virtual clock.
class ClockedList : public CReuseVerticalList {
public:
    using CReuseVerticalList::CReuseVerticalList;
    // Makes the inherited handler callable, so a test decides when a frame happens.
    void frame() { _onEnterFrame(); }
};

TEST_F(VerticalList, StepClockRoundsEachFramesTimeToTheNearestStep) {
    // A step is a thirtieth of a second, about 33.33 ms, and the time is rounded to the nearest
    // count: 40 / 33.33 = 1.2 gives 1, 83.3 / 33.33 = 2.499 gives 2. The change from 0 to 1
    // therefore falls at about 16.667 ms, half a step.
    struct Case {
        double ms;
        int steps;
    } cases[] = {{15, 0}, {16.666, 0}, {16.667, 1}, {40, 1}, {49.9, 1}, {50.001, 2}, {83.3, 2}, {100, 3}};
    for (auto c : cases) {
        // Off the stage, so only the test's frames reach it; a slow glide well inside the ends.
        ClockedList list(100, 200, 0, 0, 0);
        list.itemRendererFactory = [] { return std::make_shared<Row>(); };
        list.initReuseItem(6);
        list.setDataProvider(std::make_shared<Json>(items(20)));
        list.reload();
        list.maskRect.y = 50;
        list.isSlide = true;
        // Starting from 1, the speed after n steps is 0.8 to the power n, so reading it back tells
        // how many steps ran.
        list.speed = 1;
        list.frame();  // the first frame only starts the clock
        EXPECT_DOUBLE_EQ(list.speed, 1) << c.ms;
        advance(c.ms);
        list.frame();
        EXPECT_NEAR(list.speed, std::pow(0.8, c.steps), 1e-12) << c.ms;
        // Each frame measures from the one before.
        const double after = list.speed;
        // 15 ms alone round to no step. The 40 ms case leaves about 6.7 ms over; if that were
        // carried on, 6.7 + 15 = 21.7 would round up to a step and the speed would change.
        advance(15);
        list.frame();
        EXPECT_DOUBLE_EQ(list.speed, after) << c.ms;
    }
}

TEST_F(VerticalList, ColumnCatchesUpOneItemPerStep) {
    auto list = makeList(100, 200, 0, 0, 6, items(20));
    list->reload();
    list->maskRect.y = 50;
    list->isSlide = true;
    list->speed = 250;
    // Once the window's bottom passes the column's, every step is halved as well.
    const double expectedY[] = {250, 330, 362, 374.8};
    for (int step = 1; step <= 4; ++step) {
        list->update();
        EXPECT_NEAR(list->maskRect.y, expectedY[step - 1], 1e-9) << step;
        // A step takes in one item however far the window jumped, so after step 4 the column is 4
        // to 9.
        EXPECT_EQ(list->endIndex, 6 + step) << step;
        EXPECT_EQ(list->startIndex, step) << step;
        EXPECT_EQ(shownIndexes(*list), range(step, 6 + step));
        // Each renderer sits right under the one above.
        for (size_t i = 1; i < list->currentItems.size(); ++i)
            EXPECT_DOUBLE_EQ(list->currentItems[i]->y(), list->currentItems[i - 1]->y() + 50);
    }
    // The column lags behind the window: the last bottom is above the window's.
    const auto& last = list->currentItems.back();
    // Item 9 ends at 500, while the window's bottom is at 374.8 + 200 = 574.8.
    EXPECT_LT(last->y() + last->height(), list->maskRect.bottom());
    // A renderer is taken before one goes back: one spare, never more.
    EXPECT_EQ(made, 7);
    EXPECT_EQ(list->poolSize(), 1);
    // The spare renderer waits in the pool and is not a child of the list.
    EXPECT_EQ(list->numChildren(), 6);
}

TEST_F(VerticalList, MovingUpRefillsTheTopWithTheRendererOfTheBottom) {
    auto list = makeList(100, 200, 0, 0, 6, items(20));
    list->reload();
    list->scrollToIndex(10);  // built 10..15, then 16 taken in: 11..16
    ASSERT_EQ(list->startIndex, 11);
    double top = list->currentItems.front()->y();
    list->maskRect.y = top - 1;  // the column's top is inside the window
    list->isSlide = true;
    list->speed = -20;
    list->update();
    EXPECT_EQ(list->startIndex, 10);
    // Item 16 left at the bottom as item 10 came in at the top, so the column keeps its six rows.
    EXPECT_EQ(list->endIndex, 16);
    EXPECT_EQ(list->currentItems.front()->data()["id"], 10);
    EXPECT_EQ(list->currentItems.front()->index(), 10);
    // The new top row is placed upwards from the old one, by its own height of 50; the rows
    // already shown need not move.
    EXPECT_DOUBLE_EQ(list->currentItems.front()->y(), top - 50);
}

TEST_F(VerticalList, DisposeGivesTheColumnToThePoolTopFirst) {
    auto list = makeList(100, 200, 0, 0, 4, items(20));
    list->reload();
    list->maskRect.y = 30;
    std::vector<CListItemRender*> column;
    // Plain pointers are enough to compare identity: rows in the fixture keeps the renderers
    // alive, so no address can be used twice.
    for (auto& r : list->currentItems) column.push_back(r.get());
    list->dispose();
    EXPECT_TRUE(list->currentItems.empty());
    EXPECT_EQ(list->numChildren(), 0);
    EXPECT_EQ(list->maskRect.y, 0);
    EXPECT_EQ(list->poolSize(), 4);
    // Rebuilding takes the pool first in, first out: the old top comes back for item 0.
    list->reload();
    EXPECT_EQ(made, 4);
    // Same renderer, same place: the column went into the pool from the top and came out in that
    // order.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list->currentItems[i].get(), column[i]);
}

TEST_F(VerticalList, ReloadReusesTheColumnBottomFirst) {
    auto list = makeList(100, 200, 0, 0, 4, items(20));
    list->reload();
    std::vector<CListItemRender*> column;
    for (auto& r : list->currentItems) column.push_back(r.get());
    list->reload();
    EXPECT_EQ(made, 4);
    // Without dispose() in between, reload() returns the standing column from the bottom, so item
    // 0 gets the renderer that showed item 3.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list->currentItems[i].get(), column[3 - i]);
}

TEST_F(VerticalList, OffTheStageItStopsHearingTheStage) {
    auto list = makeList(100, 200, 0, 0, 6, items(20));
    list->reload();
    list->removeFromParent();
    stage().mouseDown(50, 100);
    EXPECT_FALSE(list->isMove);
    stage().mouseUp(50, 100);
    stage().addChild(list);
    stage().mouseDown(50, 100);
    // Back on the stage the list hears presses again without another reload().
    EXPECT_TRUE(list->isMove);
    stage().mouseUp(50, 100);
    // A list dropped while on the stage leaves nothing behind that the stage would call.
    list.reset();
    // After the reset above, the stage held the last reference, so the list is destroyed here. The
    // press and release that follow have no expectation of their own; they must simply not reach
    // the destroyed list.
    stage().removeChildren();
    stage().mouseDown(50, 100);
    stage().mouseUp(50, 100);
}

TEST_F(VerticalList, ListDroppedByAnEarlierListenerOfTheSameReleaseIsNotCalled) {
    std::shared_ptr<CReuseVerticalList> list;
    // Heard before the list's own release listener, which the stage has already taken for this event.
    auto dropper = platform::listener([&] {
        // Later releases find the pointer empty and have nothing to drop.
        if (!list) return;
        list->removeFromParent();
        list.reset();
    });
    // Registered before makeList() puts the list on the stage, so that it is called first. It
    // captures the variable by reference and therefore sees the list assigned afterwards.
    stage().addEventListener(MouseEvent::MOUSE_UP, dropper);
    list = makeList(100, 200, 0, 0, 6, items(20));
    list->reload();
    stage().mouseDown(50, 100);
    stage().mouseUp(50, 100);
    // Null shows that the dropper did run during the release.
    EXPECT_EQ(list, nullptr);
    // The stage outlives this function, while the listener refers to a local variable, so it must
    // be taken off before the test returns.
    stage().removeEventListener(MouseEvent::MOUSE_UP, dropper);
}

TEST_F(VerticalList, DragNeverEndsAsAClickOnAnItemButATapDoes) {
    auto list = makeList(100, 300, 0, 0, 8, items(20));
    list->reload();
    ASSERT_TRUE(ui().tap("list/row1"));
    EXPECT_EQ(rows[1]->clicks, 1);
    ui().advance(500);

    // Moves 60 px up in six steps, well past the 10 px up to which a press still counts as a tap.
    ASSERT_TRUE(ui().drag("list/row2", 0, -60, 6));
    ui().advance(500);
    // Row 1 keeps the click of the tap above, and the drag adds none to any row.
    for (auto& r : rows) EXPECT_EQ(r->clicks, r.get() == rows[1].get() ? 1 : 0) << r->name();
    // The rows must be open to the mouse again after the drag, or the tap on row 4 below could not
    // arrive.
    EXPECT_TRUE(list->mouseChildren());
    // A small wobble under 10 px is still a tap.
    auto c = test::UiDriver::screenCentre(*ui().find("list/**/row4"));
    ui().mouseDown(c.x, c.y);
    ui().frame();
    ui().mouseMove(c.x, c.y - 4);
    ui().frame();
    ui().mouseMove(c.x, c.y - 8);
    ui().frame();
    ui().mouseUp(c.x, c.y - 8);
    // Looked up by name and not taken as rows[4], because recycling may have given that renderer
    // another item.
    auto* row4 = dynamic_cast<Row*>(ui().find("list/**/row4"));
    ASSERT_NE(row4, nullptr);
    EXPECT_EQ(row4->clicks, 1);
}

// The scroller.

class VerticalScroller : public test::UiTest {
protected:
    // The content is a plain rectangle of the given height, and the scroller goes onto the stage
    // at once because its steps run only there.
    std::shared_ptr<CVerticalScroller> makeScroller(double contentHeight, int h, int startGap) {
        auto content = std::make_shared<Sprite>();
        content->graphics().beginFill(0x808080);
        content->graphics().drawRect(0, 0, 100, contentHeight);
        content->graphics().endFill();
        auto s = std::make_shared<CVerticalScroller>(content, 200, h, startGap, 0);
        screen().stage().addChild(s);
        return s;
    }
    Stage& stage() { return screen().stage(); }
};

TEST_F(VerticalScroller, SteadyDragMovesTheWindowInTheKnownSequence) {
    auto s = makeScroller(2000, 400, 0);
    s->scrollToY(0);
    stage().mouseDown(50, 300);
    std::vector<double> moves;
    double before = s->maskRect.y;
    for (int k = 1; k <= 8; ++k) {
        stage().mouseMove(50, 300 - 10 * k);
        s->update();
        moves.push_back(s->maskRect.y - before);
        before = s->maskRect.y;
    }
    // A step moves 0.8 times the change in the pointer's reading, which is its stage y plus the
    // window's y in whole pixels. First 300 to 290 gives 10 * 0.8 = 8. Then 280 + 8 = 288 is a
    // change of 2 and gives 1.6. With the window at 9.6, 270 + 9 = 279 is a change of 9 and gives
    // 7.2.
    std::vector<double> expected{8, 1.6, 7.2, 2.4, 5.6, 4, 4.8, 4};
    ASSERT_EQ(moves.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(moves[i], expected[i], 1e-9) << i;
    // Release: 1.5 times the last step's move, then a glide of 0.8 and 0.8 again.
    stage().mouseUp(50, 220);
    EXPECT_TRUE(s->isSlide);
    EXPECT_NEAR(s->speed, 6, 1e-9);
    before = s->maskRect.y;
    s->update();
    // 3.84 px: unlike in the list, a gliding step here applies the factor 0.8 twice.
    EXPECT_NEAR(s->maskRect.y - before, 6 * 0.8 * 0.8, 1e-9);
    EXPECT_TRUE(s->mouseChildren());
}

TEST_F(VerticalScroller, ShortContentSnapsBackToItsTopLessTheStartGap) {
    auto s = makeScroller(100, 400, 10);
    // One drag goes up and one goes down; both must end at the same resting place.
    for (double dy : {-80.0, 120.0}) {
        stage().mouseDown(50, 200);
        stage().mouseMove(50, 200 + dy);
        s->update();
        EXPECT_NE(s->maskRect.y, -10);
        stage().mouseUp(50, 200 + dy);
        EXPECT_TRUE(s->isAutoRoll) << dy;
        for (int i = 0; i < 10; ++i) s->update();
        // The content starts at 0 here, so the gap above it shows at a window y of -10. In the
        // list the gap is part of the column, and the resting y is 0.
        EXPECT_DOUBLE_EQ(s->maskRect.y, -10) << dy;
        EXPECT_FALSE(s->isAutoRoll);
    }
}

TEST_F(VerticalScroller, WithoutContentNothingMoves) {
    // Press, move, steps and release must all cope with null content and leave the window at 0.
    auto s = std::make_shared<CVerticalScroller>(nullptr, 200, 400);
    stage().addChild(s);
    stage().mouseDown(50, 200);
    stage().mouseMove(50, 100);
    s->update();
    stage().mouseUp(50, 100);
    s->update();
    EXPECT_EQ(s->maskRect.y, 0);
    EXPECT_FALSE(s->isAutoRoll);
}

TEST_F(VerticalScroller, StepsRunOnlyOnTheStageAndDisposeKeepsTheContent) {
    auto s = makeScroller(2000, 400, 0);
    s->maskRect.y = 100;
    s->isSlide = true;
    s->speed = 10;
    s->removeFromParent();
    s->update();
    // update() does nothing off the stage: neither the speed nor the pending glide is used up.
    EXPECT_DOUBLE_EQ(s->speed, 10);
    stage().addChild(s);
    s->update();
    // One step on the stage takes the speed from 10 to 8 and on to 6.4.
    EXPECT_DOUBLE_EQ(s->speed, 8 * 0.8);
    s->dispose();
    EXPECT_EQ(s->maskRect.y, 0);
    // dispose() resets the window but leaves the content as a child, whereas the list empties its
    // column.
    EXPECT_EQ(s->numChildren(), 1);
}

}  // namespace
