/*
 * Checks a virtual list that keeps renderers only for the rows in view, and the row renderer that
 * turns touches into selection. The fixture places a list on a GPU stage, a factory records each
 * row it makes, and the tests then feed touches and frames or set positions directly. Changes to
 * data, layout or scroll position reach the rows on validation, so the tests validate or run
 * frames before reading the renderers. Positions follow from rows 50 high with a gap of 10, in a
 * view 300 high that starts at screen y 100.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/ui/gpu/QELList.h"
#include "engine/ui/gpu/QELListItem.h"
#include "platform/display/gpu/GpuRenderer.h"
#include "platform/display/gpu/Quad.h"
#include "platform/display/gpu/TouchEvent.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/TiledRowsLayout.h"
#include "support/GpuStageTest.h"

using namespace zentrove;
using namespace zentrove::platform;
using platform::gpu::GpuRenderer;
using platform::gpu::TouchPhase;
using platform::ui::ListCollection;

namespace {

// A row 200 x 50 that counts its redraws.
class Row : public QELListItem {
public:
    // The item size is set explicitly because a renderer does not measure its children. The quad
    // gives the row a surface to touch.
    Row() {
        setItemWidth(200);
        setItemHeight(50);
        addChild(std::make_shared<gpu::Quad>(200, 50, 0x3366CC));
    }
    // Keeps a copy of the data as drawn, so a test can tell what the row shows from what the
    // collection holds now.
    void refreshData() override {
        ++draws;
        drawn = data();
    }
    int draws = 0;
    Json drawn;
    // Opens two inherited touch fields to the tests. The followed id is -1 while no touch is being
    // followed.
    bool scrolled() const { return hasScrolled; }
    int followed() const { return touchPointID; }
};

// For n = 2 this gives [{"id":0},{"id":1}]. Starting from an explicit array keeps n = 0 an empty
// list rather than null.
Json items(int n) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i) a.push_back({{"id", i}});
    return a;
}

class GpuList : public test::GpuStageTest {
protected:
    void SetUp() override {
        GpuStageTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // checked here before the stage is used.
        if (HasFatalFailure()) return;
        list = std::make_shared<QELList>();
        list->setX(100);
        list->setY(100);
        list->setWidth(200);
        list->setHeight(300);
        list->layout().gap = 10;  // one row step is 60
        list->setItemRendererFactory([this] {
            auto r = std::make_shared<Row>();
            // Raw pointers for counting and reading; they own nothing. The list keeps the rows
            // alive.
            made.push_back(r.get());
            return r;
        });
    }
    // Validates at once, so the rows exist without waiting for a frame. Layout and size changes
    // are made before this call so that the first rows already follow them.
    void show(int n) {
        data = std::make_shared<ListCollection>(items(n));
        list->setDataProvider(data);
        root->addChild(list);
        list->validate();
    }
    // Null when the index has no renderer at the moment, which is normal for a row out of view.
    Row* rowAt(int index) { return dynamic_cast<Row*>(list->getItemRendererAtIndex(index)); }
    // A touch in screen pixels (the viewport is the whole screen, one to one).
    void touch(const char* phase, double x, double y) {
        // Compared as text, because comparing the phase as a bare pointer would depend on where
        // the string is stored. Another phase does nothing.
        if (std::string(phase) == TouchPhase::BEGAN) gpu->touchBegan(x, y);
        if (std::string(phase) == TouchPhase::MOVED) gpu->touchMoved(x, y);
        if (std::string(phase) == TouchPhase::ENDED) gpu->touchEnded(x, y);
    }
    // A quick upward swipe, a frame between its moves, released at releaseY.
    void fling(double releaseY) {
        // The first 20 pixels start the drag and do not scroll; the next 70 do. The frames in
        // between let time pass, which gives the swipe a speed. The release itself is not a move.
        touch(TouchPhase::BEGAN, 150, 390);
        frame();
        touch(TouchPhase::MOVED, 150, 370);
        frame();
        touch(TouchPhase::MOVED, 150, 300);
        frame();
        touch(TouchPhase::ENDED, 150, releaseY);
    }

    std::shared_ptr<QELList> list;
    std::shared_ptr<ListCollection> data;
    // Grows with each row the factory makes and never shrinks, so its size shows whether rows were
    // reused or made anew.
    std::vector<Row*> made;
};

// Row 5 would start at 300, just below the view, so five rows are enough at rest. Scrolled to 37,
// the view runs from 37 to 337 and cuts both row 0 and row 5, which makes six the most that is
// ever needed.
TEST_F(GpuList, OnlyTheRenderersInViewExistForTenThousandItemsAndTheyAreReusedWhileScrolling) {
    show(10000);
    // 300 high with rows 60 apart: rows 0 to 4 in view.
    EXPECT_EQ(list->displayItemRenders().size(), 5u);
    EXPECT_EQ(made.size(), 5u);
    EXPECT_DOUBLE_EQ(list->maxVerticalScrollPosition(), 10000 * 50 + 9999 * 10 - 300);
    ASSERT_NE(rowAt(4), nullptr);
    EXPECT_EQ(rowAt(4)->drawn, (Json{{"id", 4}}));
    EXPECT_DOUBLE_EQ(rowAt(4)->y(), 240);

    // The step of 37 is no divisor of the row step of 60, so the view's edges cut the rows at many
    // different places.
    for (double y = 0; y <= 6000; y += 37) {
        list->setVerticalScrollPosition(y);
        list->validate();
        EXPECT_LE(list->rendererCount(), 6);
    }
    EXPECT_LE(made.size(), 6u);
    list->scrollToPosition(0, 1e9);  // clamped to the end
    list->validate();
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), list->maxVerticalScrollPosition());
    ASSERT_NE(rowAt(9999), nullptr);
    EXPECT_EQ(rowAt(9999)->drawn, (Json{{"id", 9999}}));
    // The last row spans 599940 to 599990, which is exactly the end of the view at the maximum
    // position of 599690.
    EXPECT_DOUBLE_EQ(rowAt(9999)->y(), 9999 * 60);
    EXPECT_EQ(list->getItemRendererAtIndex(0), nullptr);
    EXPECT_LE(made.size(), 6u);
}

// Giving a row the item, index and owner it already has must not make it draw again; otherwise
// each layout pass would redraw all visible rows.
TEST_F(GpuList, TheSameItemAgainDoesNotRedrawButRefreshAllDoes) {
    show(3);
    Row* r = rowAt(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->draws, 1);
    r->setData(data->getItemAt(1));
    r->setIndex(1);
    r->setOwner(list.get());
    list->validate();
    r->validate();
    EXPECT_EQ(r->draws, 1);
    // Changed in place, then asked to follow.
    (*data->itemAt(1))["id"] = 41;
    // The item was edited behind the collection's back, so no change was announced. Without this
    // call the row would go on showing id 1.
    list->refreshAll();
    list->validate();
    EXPECT_EQ(r->draws, 2);
    EXPECT_EQ(r->drawn, (Json{{"id", 41}}));
    EXPECT_EQ(rowAt(0)->draws, 2);
    EXPECT_EQ(rowAt(2)->draws, 2);
}

TEST_F(GpuList, SettersOfARendererIgnoreEqualValuesAndSelectionAnnouncesChange) {
    Row r;
    int changes = 0;
    auto l = listener([&] { ++changes; });
    r.addEventListener("change", l);
    // Clears the state of a fresh row, so that the draws counted afterwards come from the setters
    // alone.
    r.validate();
    int before = r.draws;
    // Index -1, null data and unselected are what a new row starts with, so these three calls
    // change nothing.
    r.setIndex(-1);
    r.setData(nullptr);
    r.setIsSelected(false);
    r.validate();
    EXPECT_EQ(r.draws, before);
    EXPECT_EQ(changes, 0);
    r.setIsSelected(true);
    // The change event comes straight from the setter, before any validation.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(r.isInvalid(QELListItem::INVALIDATION_FLAG_SELECTED));
    r.validate();
    EXPECT_EQ(r.draws, before);  // the selected flag alone draws nothing
    r.setIndex(3);
    r.validate();
    EXPECT_EQ(r.draws, before + 1);
    EXPECT_DOUBLE_EQ(r.width(), 200);
    EXPECT_DOUBLE_EQ(r.height(), 50);
}

// The size comes from setItemWidth and setItemHeight alone, so the 80 by 30 child does not count.
// A renderer that sets neither takes up no room in a layout.
TEST_F(GpuList, ARendererThatNeverSetsItsSizeReportsNothingWhateverItHolds) {
    QELListItem r;
    r.addChild(std::make_shared<gpu::Quad>(80, 30));
    EXPECT_DOUBLE_EQ(r.width(), 0);
    EXPECT_DOUBLE_EQ(r.height(), 0);
}

// Selection works as a choice, not a toggle: a second tap on the selected row leaves it selected
// and sends no event.
TEST_F(GpuList, ATapSelectsARowOnceAndATapOnTheSelectedRowAnnouncesNothing) {
    show(5);
    Row* r = rowAt(1);  // y 160 .. 210 on the screen
    int changes = 0;
    auto l = listener([&] { ++changes; });
    r->addEventListener("change", l);
    touch(TouchPhase::BEGAN, 150, 180);
    EXPECT_GE(r->followed(), 0);
    touch(TouchPhase::ENDED, 150, 180);
    EXPECT_TRUE(r->isSelected());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list->selectedIndex(), 1);
    touch(TouchPhase::BEGAN, 150, 180);
    touch(TouchPhase::ENDED, 150, 180);
    EXPECT_TRUE(r->isSelected());
    EXPECT_EQ(changes, 1);
    // Another row takes the list's selection over.
    touch(TouchPhase::BEGAN, 150, 250);
    touch(TouchPhase::ENDED, 150, 250);
    EXPECT_EQ(list->selectedIndex(), 2);
    // Row 2 lies at 220 to 270 on the screen. The list keeps a single selection, so choosing that
    // row also clears the renderer of row 1.
    EXPECT_FALSE(r->isSelected());
    EXPECT_TRUE(rowAt(2)->isSelected());
}

// The release point alone rules out the selection here. The row still forgets the touch, so that
// it can follow the next one.
TEST_F(GpuList, ATouchThatEndsOutsideTheRowSelectsNothing) {
    show(5);
    Row* r = rowAt(0);
    touch(TouchPhase::BEGAN, 150, 120);
    touch(TouchPhase::ENDED, 500, 500);  // no move in between: the list never scrolled
    EXPECT_FALSE(r->isSelected());
    EXPECT_EQ(r->followed(), -1);
}

// The row remembers that a scroll happened, not how far it went: moving to 1 and back to 0 leaves
// the list where it was and still spoils the tap. The mark outlives the release and is cleared by
// the next press.
TEST_F(GpuList, ATouchThatSawTheListScrollSelectsNothingAndTheNextPressStartsClean) {
    show(50);
    Row* r = rowAt(1);
    touch(TouchPhase::BEGAN, 150, 185);
    EXPECT_GE(r->followed(), 0);
    EXPECT_FALSE(r->scrolled());
    // Any scroll at all counts, even one set from outside.
    list->setVerticalScrollPosition(1);
    list->setVerticalScrollPosition(0);
    touch(TouchPhase::ENDED, 150, 185);
    EXPECT_FALSE(r->isSelected());
    EXPECT_EQ(r->followed(), -1);
    EXPECT_TRUE(r->scrolled());
    touch(TouchPhase::BEGAN, 150, 185);
    EXPECT_FALSE(r->scrolled());
    touch(TouchPhase::ENDED, 150, 185);
    EXPECT_TRUE(r->isSelected());
}

TEST_F(GpuList, ARendererTakenOffTheStageMidTouchForgetsIt) {
    show(5);
    Row* r = rowAt(0);
    // Holds shared references, so the raw pointer r stays valid even if the list lets go of its
    // renderers on leaving the stage.
    auto keep = list->displayItemRenders();
    touch(TouchPhase::BEGAN, 150, 120);
    int id = r->followed();
    ASSERT_GE(id, 0);
    root->removeChild(list);
    EXPECT_EQ(r->followed(), -1);
    root->addChild(list);
    // Sent directly to the row with the old id, as if the release arrived late. With the id
    // forgotten, the release matches no followed touch and selects nothing.
    gpu::TouchEvent late(gpu::Touch{id, TouchPhase::ENDED, 150, 120, r});
    r->dispatchEvent(late);
    EXPECT_FALSE(r->isSelected());
}

TEST_F(GpuList, ASecondFingerIsIgnoredWhileOneTouchIsFollowed) {
    show(5);
    Row* r = rowAt(0);
    touch(TouchPhase::BEGAN, 150, 120);
    int first = r->followed();
    ASSERT_GE(first, 0);
    // The offset only makes the id differ from the first one. Neither the press nor the release of
    // this finger may disturb the first touch, which still selects the row at the end.
    gpu::TouchEvent second(gpu::Touch{first + 7, TouchPhase::BEGAN, 160, 120, r});
    r->dispatchEvent(second);
    EXPECT_EQ(r->followed(), first);
    gpu::TouchEvent secondEnds(gpu::Touch{first + 7, TouchPhase::ENDED, 160, 120, r});
    r->dispatchEvent(secondEnds);
    EXPECT_FALSE(r->isSelected());
    EXPECT_EQ(r->followed(), first);
    touch(TouchPhase::ENDED, 150, 120);
    EXPECT_TRUE(r->isSelected());
}

// The scroll distance counts from the point where the drag began, not from the press. With the
// drag starting at 220, moving to 200 gives position 20 and moving to 190 gives 30.
TEST_F(GpuList, ScrollIsAnnouncedOnEveryChangeOfPositionAndADragNeverSelects) {
    show(50);
    int scrolls = 0;
    auto l = listener([&] { ++scrolls; });
    list->addEventListener("scroll", l);
    Row* r = rowAt(2);
    touch(TouchPhase::BEGAN, 150, 240);
    touch(TouchPhase::MOVED, 150, 235);  // under the drag threshold: nothing moves
    EXPECT_EQ(scrolls, 0);
    touch(TouchPhase::MOVED, 150, 220);  // the drag starts here, from this point
    EXPECT_EQ(scrolls, 0);
    EXPECT_TRUE(list->isScrolling());
    touch(TouchPhase::MOVED, 150, 200);
    EXPECT_EQ(scrolls, 1);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 20);
    touch(TouchPhase::MOVED, 150, 190);
    EXPECT_EQ(scrolls, 2);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 30);
    touch(TouchPhase::MOVED, 150, 190);  // no change, no event
    EXPECT_EQ(scrolls, 2);
    touch(TouchPhase::ENDED, 150, 190);
    EXPECT_FALSE(r->isSelected());
    EXPECT_EQ(list->selectedIndex(), -1);
}

// Past the start the list follows the finger at about a third of the distance, so 100 pixels move
// it to -33. The release then brings it back to 0 within the frames allowed.
TEST_F(GpuList, ADragPastTheStartIsElasticAndSnapsBackAfterTheRelease) {
    show(50);
    touch(TouchPhase::BEGAN, 150, 150);
    touch(TouchPhase::MOVED, 150, 170);
    touch(TouchPhase::MOVED, 150, 270);  // 100 past the start
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), -33);
    touch(TouchPhase::ENDED, 150, 270);
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);
    EXPECT_FALSE(list->isScrolling());
}

TEST_F(GpuList, AFastReleaseThrowsTheListOnSlowingDownAndStopsAtTheEnd) {
    show(50);
    fling(230);
    double atRelease = list->verticalScrollPosition();
    // The release at 230 adds nothing to the position: 370 minus 300 is 70.
    EXPECT_DOUBLE_EQ(atRelease, 70);  // from where the drag started (370) to the last move
    std::vector<double> steps;
    double last = atRelease;
    for (int i = 0; i < 20; ++i) {
        frame();
        steps.push_back(list->verticalScrollPosition() - last);
        last = list->verticalScrollPosition();
    }
    EXPECT_GT(steps.front(), 0);
    // Each step may be at most as long as the one before; the tiny allowance covers floating-point
    // rounding.
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-9);
    // The frame limit makes a list that never comes to rest fail the next check instead of hanging
    // the test.
    for (int i = 0; i < 600 && list->isScrolling(); ++i) frame();
    EXPECT_FALSE(list->isScrolling());
    EXPECT_GT(list->verticalScrollPosition(), atRelease + 100);
    EXPECT_LE(list->verticalScrollPosition(), list->maxVerticalScrollPosition());
}

// A throw with more speed than room must rest exactly at the end, neither beyond it nor short of
// it.
TEST_F(GpuList, AThrowIntoTheEndStopsThere) {
    show(8);  // 470 high: 170 to scroll
    fling(250);
    for (int i = 0; i < 600 && list->isScrolling(); ++i) frame();
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 170);
}

TEST_F(GpuList, APressThatStopsAThrownListIsNoTapButTheNextTapIs) {
    show(50);
    fling(230);
    for (int i = 0; i < 5; ++i) frame();
    ASSERT_TRUE(list->isScrolling());
    // Press in the middle of a row, as it lies now.
    double at = list->verticalScrollPosition();
    // The first row whose top is not above the view. With the position at 130, 130 / 60 rounds up
    // to row 3, whose top is on the screen at 100 + 180 - 130 = 150; adding 25 gives its middle,
    // 175.
    int row = static_cast<int>(std::ceil(at / 60));
    double y = 100 + row * 60 - at + 25;
    touch(TouchPhase::BEGAN, 150, y);
    EXPECT_FALSE(list->isScrolling());
    touch(TouchPhase::ENDED, 150, y);
    for (int i = 0; i < 30; ++i) frame();
    // The press ended the throw for good: after more frames the list has not moved on.
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), at);
    EXPECT_EQ(list->selectedIndex(), -1);
    for (auto& r : list->displayItemRenders()) EXPECT_FALSE(dynamic_cast<Row*>(r.get())->isSelected());
    // The list stands still now: the same press is a tap.
    touch(TouchPhase::BEGAN, 150, y);
    touch(TouchPhase::ENDED, 150, y);
    EXPECT_EQ(list->selectedIndex(), row);
}

// The press halts the list outside its range. Lifting the finger without a move has to start the
// return again, or the list would stay at a negative position.
TEST_F(GpuList, APressThatStopsTheSnapBackLetsTheListReturnWhenLifted) {
    show(50);
    touch(TouchPhase::BEGAN, 150, 150);
    touch(TouchPhase::MOVED, 150, 170);
    touch(TouchPhase::MOVED, 150, 270);
    touch(TouchPhase::ENDED, 150, 270);
    frame();
    // Makes sure that the press really falls in the middle of the return.
    ASSERT_LT(list->verticalScrollPosition(), 0);
    touch(TouchPhase::BEGAN, 150, 200);
    touch(TouchPhase::ENDED, 150, 200);
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);
    EXPECT_FALSE(list->isScrolling());
}

// The selection belongs to the item, not to the index: an insertion in front moves it from 2 to 3,
// and removing the selected item clears it to -1.
TEST_F(GpuList, CollectionChangesMoveItemsAndTheSelection) {
    show(5);
    list->setSelectedIndex(2);
    data->addItemAt({{"id", "new"}}, 0);
    list->validate();
    EXPECT_EQ(list->selectedIndex(), 3);
    EXPECT_EQ(rowAt(0)->drawn, (Json{{"id", "new"}}));
    EXPECT_EQ(rowAt(1)->drawn, (Json{{"id", 0}}));
    EXPECT_TRUE(rowAt(3)->isSelected());
    data->removeItemAt(3);
    list->validate();
    EXPECT_EQ(list->selectedIndex(), -1);
    data->removeAll();
    list->validate();
    EXPECT_TRUE(list->displayItemRenders().empty());
    EXPECT_DOUBLE_EQ(list->maxVerticalScrollPosition(), 0);
}

// Between a change of the collection and the next validation, the lookup goes by item. Index 1
// therefore already finds the old first row, while the new item at index 0 has no renderer yet.
TEST_F(GpuList, TheRendererOfAnItemIsFoundBeforeTheListFollowsAnInsertion) {
    show(5);
    Row* first = rowAt(0);
    ASSERT_NE(first, nullptr);
    data->addItemAt({{"id", "new"}}, 0);
    // Not laid out again yet: item 0 moved to index 1 and is still drawn by its renderer.
    EXPECT_EQ(rowAt(1), first);
    EXPECT_EQ(rowAt(0), nullptr);
    list->validate();
    EXPECT_EQ(rowAt(0)->drawn, (Json{{"id", "new"}}));
}

TEST_F(GpuList, ANewCollectionRedrawsEveryRowEvenWithEqualItems) {
    show(3);
    // Sums over every row ever made, so draws by a newly made row would count as well.
    auto total = [this] {
        int n = 0;
        for (Row* r : made) n += r->draws;
        return n;
    };
    int before = total();
    list->setDataProvider(std::make_shared<ListCollection>(items(3)));
    list->validate();
    // Exactly one more draw for each of the three rows. Equal items alone would not cause it, so
    // the new collection must force it; the existing rows are reused.
    EXPECT_EQ(total(), before + 3);
    EXPECT_EQ(made.size(), 3u);
}

// Wrong factories, absent data and indexes out of range must leave the list empty but usable.
TEST_F(GpuList, BadInputNeverCrashes) {
    // A factory that makes nothing, or a control that is no renderer.
    for (int kind = 0; kind < 2; ++kind) {
        auto bad = std::make_shared<QELList>();
        bad->setWidth(100);
        bad->setHeight(100);
        bad->setItemRendererFactory(
            [kind]() -> std::shared_ptr<ui::Control> { return kind == 0 ? nullptr : std::make_shared<ui::Control>(); });
        bad->setDataProvider(std::make_shared<ListCollection>(items(100)));
        root->addChild(bad);
        bad->validate();
        bad->setVerticalScrollPosition(50);
        bad->validate();
        EXPECT_TRUE(bad->displayItemRenders().empty());
        EXPECT_EQ(bad->getItemRendererAtIndex(0), nullptr);
    }
    // No data, empty data, indexes outside.
    root->addChild(list);
    // Laid out with no collection set at all, which is a different case from the empty collection
    // that follows.
    list->validate();
    EXPECT_EQ(list->getItemRendererAtIndex(0), nullptr);
    show(0);
    EXPECT_EQ(list->getItemRendererAtIndex(0), nullptr);
    EXPECT_EQ(list->getItemRendererAtIndex(-1), nullptr);
    list->scrollToDisplayIndex(3);
    list->setSelectedIndex(7);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_TRUE(logHas("[WARN] QELList.getItemRendererAtIndex: no item at index -1"));
}

TEST_F(GpuList, AHorizontalListPlacesItsRowsSideBySide) {
    auto h = std::make_shared<platform::ui::HorizontalLayout>();
    h->gap = 5;
    h->paddingLeft = 3;
    // The layout is replaced before the list is shown, so the vertical gap set by the fixture
    // plays no part here.
    list->setLayout(h);
    show(10);
    // 200 wide with cells 205 apart from 3: cell 0 alone in view, then cells 0 and 1.
    EXPECT_EQ(list->displayItemRenders().size(), 1u);
    EXPECT_EQ(rowAt(1), nullptr);
    // The view now runs from 10 to 210, and cell 1 starts at 3 + 205 = 208, so its first two
    // pixels come into view.
    list->setHorizontalScrollPosition(10);
    list->validate();
    EXPECT_EQ(list->displayItemRenders().size(), 2u);
    ASSERT_NE(rowAt(1), nullptr);
    EXPECT_DOUBLE_EQ(rowAt(1)->x(), 208);
    EXPECT_DOUBLE_EQ(list->maxHorizontalScrollPosition(), 3 + 10 * 200 + 9 * 5 - 200);
    list->scrollToDisplayIndex(4);
    list->validate();
    // The target is the plain cell step times the index, 820. The cell itself lies at 823, so the
    // left padding stays visible in front of it.
    EXPECT_DOUBLE_EQ(list->horizontalScrollPosition(), 4 * 205);
    ASSERT_NE(rowAt(4), nullptr);
}

// Each page is as wide as the view, 200, and holds one row. The gap of 100 is not added between
// pages: four pages leave 4 * 200 - 200 = 600 to scroll.
TEST_F(GpuList, APagedListShowsOnePagePerViewAndSnapsToPages) {
    auto pages = std::make_shared<platform::ui::TiledRowsLayout>();
    pages->paging = platform::ui::TiledRowsLayout::PAGING_HORIZONTAL;
    pages->useSquareTiles = false;
    pages->gap = 100;
    list->setLayout(pages);
    list->setWidth(200);
    list->setHeight(50);
    list->setSnapToPages(true);
    show(4);
    EXPECT_EQ(list->displayItemRenders().size(), 1u);
    EXPECT_DOUBLE_EQ(list->maxHorizontalScrollPosition(), 600);
    touch(TouchPhase::BEGAN, 250, 120);
    touch(TouchPhase::MOVED, 230, 120);
    touch(TouchPhase::MOVED, 100, 120);  // 130 across of 200
    // A pause before the release takes the speed out of the swipe, so the distance alone decides.
    // 130 is more than half of 200, so the list settles on page 1.
    advance(500);
    touch(TouchPhase::ENDED, 100, 120);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_DOUBLE_EQ(list->horizontalScrollPosition(), 200);
    EXPECT_EQ(list->horizontalPageIndex(), 1);
    list->validate();
    ASSERT_NE(rowAt(1), nullptr);
    EXPECT_DOUBLE_EQ(rowAt(1)->x(), 200);
    EXPECT_EQ(rowAt(0), nullptr);
    list->scrollToDisplayIndex(3);
    EXPECT_DOUBLE_EQ(list->horizontalScrollPosition(), 600);
}

// Runs the same rules through the shared test driver, which the other list tests bypass by calling
// the renderer's touch functions.
TEST_F(GpuList, ADragThroughTheDriverOnTheGpuStageNeverEndsAsATap) {
    show(50);
    ui().dragAt(150, 380, 0, -200, 8);
    // The bound stays below the 200 dragged, since the first stretch only starts the drag and does
    // not scroll.
    EXPECT_GT(list->verticalScrollPosition(), 150);
    EXPECT_EQ(list->selectedIndex(), -1);
    for (auto& r : list->displayItemRenders()) EXPECT_FALSE(dynamic_cast<Row*>(r.get())->isSelected());
    // A tap on the list still thrown only stops it.
    ASSERT_TRUE(list->isScrolling());
    // The list is still moving, so this tap is used up by stopping it.
    ui().tapAt(150, 250);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_FALSE(list->isScrolling());
    // A tap through the same path on the list at rest does select, in the middle of a row.
    double at = list->verticalScrollPosition();
    // The same sum as for the thrown list above: the first row whose top is inside the view,
    // pressed at its middle.
    int row = static_cast<int>(std::ceil(at / 60));
    ui().tapAt(150, 100 + row * 60 - at + 25);
    EXPECT_EQ(list->selectedIndex(), row);
}

}  // namespace
