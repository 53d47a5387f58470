/*
 * Checks a scrolling list that shows many items through a few reused renderers, and the cell
 * layout beneath it. Many tests build a column of 50 px rows in a 250 px window, move the grid
 * directly, by pointer or by tween, and then read which item sits in which slot and how often it
 * was drawn. A slot is a position in units(), and a reload puts item i into slot i modulo the
 * number of renderers. The provider is a shared JSON array: tests change it in place and then tell
 * the grid with a reload call.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/ui/cpu/CListBase.h"
#include "engine/ui/cpu/CListItemRender.h"
#include "engine/ui/cpu/CReuseGrid.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "platform/Json.h"
#include "platform/display/MouseEvent.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform::display;
using json = zentrove::Json;

namespace {

// Counts its drawings and the clicks it gets.
class CountingRender : public CListItemRender {
public:
    // The filled rectangle gives the renderer a surface for the pointer to hit; the defaults match
    // the cells of the column helper.
    explicit CountingRender(double w = 100, double h = 50) {
        graphics().beginFill(0x4477AA, 1);
        graphics().drawRect(0, 0, w, h);
        graphics().endFill();
        addEventListener(MouseEvent::CLICK, _click);
    }
    // Keeps its own copy of the item, so a test can tell the last drawing from data(), which also
    // changes when an item is taken without being drawn.
    void refreshData() override {
        ++draws;
        drawn = _data;
    }
    int draws = 0;
    int clicks = 0;
    json drawn;

private:
    platform::Listener _click = platform::listener([this] { ++clicks; });
};

// Ids equal the starting indices. After an insert or erase the id still names the original item
// and shows whose drawing a renderer carries.
std::shared_ptr<json> items(int n) {
    auto a = std::make_shared<json>(json::array());
    for (int i = 0; i < n; ++i) a->push_back(json{{"id", i}});
    return a;
}

// Takes a slot, not an item index. The cast is unchecked and holds only for grids whose factory
// makes CountingRender.
CountingRender& at(CReuseScrollGrid& g, size_t slot) { return static_cast<CountingRender&>(*g.units().at(slot)); }

class ReuseScrollGridTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(ui().bootEngine());
    }
    // Rows of one 100 x 50 cell without gaps in a 100 x 250 window: five in view.
    std::shared_ptr<CReuseScrollGrid> column(int renderers, int count) {
        auto g = std::make_shared<CReuseScrollGrid>(100, 250, 2, 1, 100, 50, 0, 0, true);
        // Must be set before initReuseItem, which makes no renderers without a factory or class.
        g->itemRendererFactory = [] { return std::make_shared<CountingRender>(); };
        g->initReuseItem(renderers);
        g->dataProvider = items(count);
        g->setX(100);
        g->setY(100);
        QCpuRootNode::o().normalLayer().addChild(g);
        g->reload();
        return g;
    }
    // (slot, index, draws) of every renderer.
    static std::vector<std::vector<int>> state(CReuseScrollGrid& g) {
        std::vector<std::vector<int>> out;
        // A row holds {index, draws}; the slot is the row's own position in the result.
        for (size_t i = 0; i < g.units().size(); ++i) out.push_back({at(g, i).index(), at(g, i).draws});
        return out;
    }
};

TEST(ReuseGridLayout, RowsAndColumnsOfCells) {
    CReuseGrid rows(2, 4, 185, 209, 2, 1);
    EXPECT_EQ(rows.width(), 0);
    EXPECT_EQ(rows.height(), 0);
    rows.setItemNum(9);
    ASSERT_NE(rows.cellOf(5), nullptr);
    // Item 5 in rows of four is column 1 of row 1: x = 185 + 2, y = 209 + 1. Gaps count only
    // between cells: width 4 * 185 + 3 * 2 = 746, height 3 * 209 + 2 = 629.
    EXPECT_EQ(*rows.cellOf(5), (Rectangle{187, 210, 185, 209}));
    EXPECT_EQ(rows.width(), 746);
    EXPECT_EQ(rows.height(), 629);
    EXPECT_EQ(rows.cellOf(9), nullptr);
    rows.setItemNum(0);
    EXPECT_EQ(rows.width(), 0);
    EXPECT_EQ(rows.height(), 0);

    CReuseGrid cols(1, 1, 306, 417, 10, 10);
    cols.setItemNum(4);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(*cols.cellOf(k), (Rectangle{316.0 * k, 0, 306, 417})) << k;
    EXPECT_EQ(cols.width(), 306 * 4 + 30);

    // The last two arguments shift the cells by 7 and 3 and enter the size once, not on both
    // sides: 7 + 10 + 5 + 10 = 32 wide.
    CReuseGrid padded(2, 2, 10, 10, 5, 5, 7, 3);
    padded.setItemNum(3);
    EXPECT_EQ(*padded.cellOf(2), (Rectangle{7, 18, 10, 10}));
    EXPECT_EQ(padded.width(), 32);
    EXPECT_EQ(padded.height(), 28);
}

TEST_F(ReuseScrollGridTest, RenderersAreMadeOnlyWithAClassOrFactory) {
    auto g = std::make_shared<CReuseScrollGrid>(100, 250, 2, 1, 100, 50, 0, 0);
    g->initReuseItem(8);
    EXPECT_TRUE(g->units().empty());
    int made = 0;
    g->itemRenderClass = [&] {
        ++made;
        return std::make_shared<CountingRender>();
    };
    g->initReuseItem(3);
    EXPECT_EQ(made, 3);
    ASSERT_EQ(g->units().size(), 3u);
    EXPECT_EQ(at(*g, 0).owner(), g.get());
    EXPECT_EQ(at(*g, 0).index(), -1);
}

// Up to six items can count as in view at once. With five renderers two of them then want the same
// slot and the later item wins; a sixth renderer gives both a place.
TEST_F(ReuseScrollGridTest, OnlyItemsInViewAreDrawnEachInSlotIndexModN) {
    auto g = column(5, 20);
    EXPECT_EQ(state(*g), (std::vector<std::vector<int>>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    // To items 7 .. 11: item 7 is drawn by the renderer in slot 2.
    g->getGrid().setY(-350);
    g->reload();
    // 350 / 50 = 7 and 7 mod 5 = 2. Item 6, touching the top edge, loses slot 1 to item 11.
    EXPECT_EQ(at(*g, 2).index(), 7);
    EXPECT_EQ(at(*g, 2).drawn, (json{{"id", 7}}));
    EXPECT_EQ(at(*g, 2).y(), 350);
    EXPECT_TRUE(at(*g, 2).visible());
    // A cell touching the top edge with its bottom counts as in view: items 5 .. 10
    // are six, so item 10 takes slot 0 from item 5.
    g->getGrid().setY(-300);
    g->reload();
    EXPECT_EQ(at(*g, 0).index(), 10);
    EXPECT_EQ(at(*g, 0).y(), 500);
    auto six = column(6, 20);
    six->getGrid().setY(-300);
    six->reload();
    EXPECT_EQ(at(*six, 5).index(), 5);
    EXPECT_TRUE(at(*six, 5).visible());
    EXPECT_EQ(at(*six, 4).index(), 10);
}

TEST_F(ReuseScrollGridTest, RowsScrollingSidewaysShowEveryCellInViewOfEachRow) {
    // Any direction other than columns or rows-down lays out rows that scroll
    // sideways: every row starts again at the left, so cells left of the window
    // come back on each row. Rows of three 100 x 100 cells in a 150 wide window.
    auto g = std::make_shared<CReuseScrollGrid>(150, 400, 3, 3, 100, 100, 0, 0, true);
    g->itemRendererFactory = [] { return std::make_shared<CountingRender>(100, 100); };
    g->initReuseItem(9);
    g->dataProvider = items(7);
    QCpuRootNode::o().normalLayer().addChild(g);
    g->reload();
    g->getGrid().setX(-120);
    g->reload();
    std::vector<int> shown;
    // Nine renderers serve seven items, so two have nothing to show. Slots equal item indices
    // here, which yields the list in ascending order.
    for (size_t i = 0; i < g->units().size(); ++i) {
        if (at(*g, i).visible()) shown.push_back(at(*g, i).index());
    }
    // Items 0, 3 and 6 end at x -20; 1 and 4 lie across the left edge, 2 and 5 inside.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 4, 5}));
}

TEST_F(ReuseScrollGridTest, DraggingRedrawsOnlyTheRenderersOfItemsComingIntoView) {
    auto g = column(6, 20);
    auto before = state(*g);
    ui().mouseDown(150, 300);
    ui().mouseMove(150, 250);  // up by 50: item 5 comes fully into view, item 0 leaves
    ui().frame();
    EXPECT_EQ(g->getGrid().y(), -50);
    int total = 0;
    for (size_t i = 0; i < 6; ++i) total += at(*g, i).draws;
    EXPECT_EQ(total, 6 + 0);  // item 5 was already drawn (partly in view at the start)
    ui().mouseMove(150, 200);
    ui().frame();
    // At y -100 item 6 comes in, and 6 mod 6 = 0 hands it the renderer of item 0, which draws a
    // second time.
    EXPECT_EQ(at(*g, 0).index(), 6);
    EXPECT_EQ(at(*g, 0).draws, 2);
    ui().mouseUp(150, 200);
}

TEST_F(ReuseScrollGridTest, ReloadKeepsThePositionEvenBeyondTheNewRange) {
    auto g = column(6, 20);
    g->getGrid().setY(-500);
    g->dataProvider = items(3);
    g->reload();
    // Three rows are 150 high and fit the 250 window, so the range shrinks to nothing, yet reload
    // does not pull the grid back. The window now covers 500 to 750, below the last row, hence no
    // visible renderer.
    EXPECT_EQ(g->getGrid().y(), -500);
    EXPECT_EQ(g->getScroller().scrollRect, (Rectangle{0, -0, 0, 0}));
    for (size_t i = 0; i < 6; ++i) EXPECT_FALSE(at(*g, i).visible());
}

TEST_F(ReuseScrollGridTest, RemovingAnItemInViewMovesRenderersWithoutRedrawing) {
    auto g = column(5, 10);
    std::vector<CListItemRender*> was;
    for (size_t i = 0; i < 5; ++i) was.push_back(&at(*g, i));
    g->dataProvider->erase(2);
    g->reload_removeItemAtIndex(2);
    EXPECT_EQ(&at(*g, 0), was[0]);
    EXPECT_EQ(&at(*g, 1), was[1]);
    // The renderers of old items 3 and 4 move up a slot with their drawings. The removed item's
    // renderer goes to slot 4 and draws old item 5, so it alone has two drawings.
    EXPECT_EQ(&at(*g, 2), was[3]);
    EXPECT_EQ(&at(*g, 3), was[4]);
    EXPECT_EQ(&at(*g, 4), was[2]);  // the freed one
    EXPECT_EQ(state(*g), (std::vector<std::vector<int>>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 2}}));
    EXPECT_EQ(at(*g, 2).drawn, (json{{"id", 3}}));  // the old drawing, now item 2
    EXPECT_EQ(at(*g, 4).drawn, (json{{"id", 5}}));
    EXPECT_EQ(at(*g, 3).y(), 150);
}

TEST_F(ReuseScrollGridTest, InsertingAtTheStartFreesTheLastRendererForTheNewItem) {
    auto g = column(5, 10);
    std::vector<CListItemRender*> was;
    for (size_t i = 0; i < 5; ++i) was.push_back(&at(*g, i));
    g->dataProvider->insert(g->dataProvider->begin(), json{{"id", 100}});
    g->reload_addItemAtIndex(0);
    // Old item 4 is pushed to index 5, out of view, which frees its renderer for the new item; the
    // other four only change slot and position.
    EXPECT_EQ(&at(*g, 0), was[4]);
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(&at(*g, i), was[i - 1]);
    EXPECT_EQ(state(*g), (std::vector<std::vector<int>>{{0, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    EXPECT_EQ(at(*g, 0).drawn, (json{{"id", 100}}));
    EXPECT_EQ(at(*g, 0).y(), 0);
    EXPECT_EQ(at(*g, 4).y(), 200);
}

TEST_F(ReuseScrollGridTest, EveryRendererKeepsExactlyOneSlotWhenIndicesCollide) {
    auto g = column(5, 10);
    // Scrolled by a jump: slots now hold items of two positions of the window.
    g->getGrid().setY(-150);
    // At y -150 items 2 to 7 count as in view and 7 takes slot 2 from item 2, so the slots hold 5,
    // 6, 7, 3 and 4.
    g->reload();
    g->dataProvider->erase(9);
    g->reload_removeItemAtIndex(9);
    // Five different pointers over five filled slots mean that no renderer was lost or doubled.
    std::map<const void*, int> seen;
    for (const auto& u : g->units()) {
        ASSERT_TRUE(u);
        ++seen[u.get()];
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(ReuseScrollGridTest, AbsentItemsAreTakenButNotDrawn) {
    auto g = std::make_shared<CReuseScrollGrid>(100, 500, 2, 1, 100, 50, 0, 0);
    g->itemRendererFactory = [] { return std::make_shared<CountingRender>(); };
    g->initReuseItem(10);
    g->dataProvider = std::make_shared<json>(json::parse(R"([null, false, 0, 0.0, "", [], {}, 1, "a", {"id": 1}])"));
    g->reload();
    std::vector<int> draws;
    for (size_t i = 0; i < 10; ++i) draws.push_back(at(*g, i).draws);
    // An empty array and an empty object count as absent, like null, false, zeros and the empty
    // string; the last three items are drawn.
    EXPECT_EQ(draws, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(at(*g, 3).data(), json(0.0));
    // A renderer whose new item is null takes it and keeps its old drawing.
    (*g->dataProvider)[9] = nullptr;
    g->reload();
    EXPECT_EQ(at(*g, 9).data(), json(nullptr));
    EXPECT_EQ(at(*g, 9).drawn, (json{{"id", 1}}));
    EXPECT_EQ(at(*g, 9).draws, 1);
}

TEST_F(ReuseScrollGridTest, BadProvidersNeverCrash) {
    auto g = std::make_shared<CReuseScrollGrid>(100, 250, 2, 1, 100, 50, 0, 0);
    g->itemRendererFactory = [] { return std::make_shared<CountingRender>(); };
    g->initReuseItem(5);
    g->reload();  // no provider
    g->dataProvider = std::make_shared<json>(json{{"not", "a list"}});
    g->reload();
    // A provider that is no list counts as zero items, so the index calls below find no cell.
    EXPECT_EQ(g->getGrid().itemNum(), 0);
    g->reload_addItemAtIndex(0);
    g->reload_removeItemAtIndex(3);
    g->scrollToIndex(4);
    EXPECT_FALSE(g->getScroller().autoTween);
    // No renderers at all, with items in view.
    auto bare = std::make_shared<CReuseScrollGrid>(100, 250, 2, 1, 100, 50, 0, 0);
    bare->dataProvider = items(5);
    bare->reload();
    EXPECT_EQ(bare->getGrid().itemNum(), 5);
}

TEST_F(ReuseScrollGridTest, ScrollToNextSnapsToTheRowAfterTheCurrentOne) {
    auto g = std::make_shared<CReuseScrollGrid>(100, 280, 2, 1, 100, 130, 10, 10);
    g->dataProvider = items(30);
    g->reload();
    struct Case {
        double from, to;
    };
    // A row step is 130 + 10 = 140. The start is rounded up to a whole row and one is added: 280 /
    // 140 = 2 leads to row 3, while 300 / 140 = 2.14 counts as 3 and leads to row 4.
    for (const auto& c : std::vector<Case>{{-280, -420}, {-300, -560}, {0, -140}}) {
        g->getScroller().lastTargetY = c.from;
        g->scrollToNext();
        ASSERT_TRUE(g->getScroller().autoTween);
        EXPECT_EQ(g->getScroller().autoTween->endValue("y").value_or(1), c.to) << c.from;
    }
}

TEST_F(ReuseScrollGridTest, ScrollToIndexGoesToTheCellAndIsHeldInRange) {
    auto g = column(6, 20);  // range -750 .. 0
    g->scrollToIndex(20);    // no cell
    EXPECT_FALSE(g->getScroller().autoTween);
    g->scrollToIndex(4, 10);
    ASSERT_TRUE(g->getScroller().autoTween);
    EXPECT_EQ(g->getScroller().autoTween->endValue("y").value_or(1), -210);
    int done = 0;
    g->scrollToIndex(19, 0, 100, [&] { ++done; });
    // Cell 19 starts at 950, but the limit is 20 * 50 - 250 = 750. This scroll replaces the one to
    // -210.
    EXPECT_EQ(g->getScroller().autoTween->endValue("y").value_or(1), -750);
    ui().advance(200);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(g->getGrid().y(), -750);
    EXPECT_EQ(at(*g, 19 % 6).index(), 19);
}

TEST_F(ReuseScrollGridTest, RowsAboveTheWindowCountOnceMostlyHidden) {
    auto g = std::make_shared<CReuseScrollGrid>(100, 280, 2, 1, 100, 130, 10, 10);
    struct Case {
        double y;
        unsigned rows;
    };
    // Rounds to the nearest row of 140 (cell plus gap), an exact half going down: 70 / 140 = 0.5
    // counts as 0 and 71 as 1; 350 / 140 = 2.5 counts as 2 and 351 as 3.
    for (const auto& c : std::vector<Case>{{0, 0}, {-70, 0}, {-71, 1}, {-140, 1}, {-300, 2}, {-350, 2}, {-351, 3}}) {
        g->getScroller().lastTargetY = c.y;
        EXPECT_EQ(g->getPrevItemCount(), c.rows) << c.y;
    }
}

TEST_F(ReuseScrollGridTest, ADragAcrossRenderersNeverEndsAsAClickButATapDoes) {
    auto g = column(6, 20);
    // The renderer of item 2 lies at screen (100 .. 200, 200 .. 250).
    ui().tapAt(150, 225);
    EXPECT_EQ(at(*g, 2).clicks, 1);
    // A wobble of up to 30 px is still a tap on the same renderer.
    ui().mouseDown(150, 225);
    ui().mouseMove(150, 235);
    ui().frame();
    ui().mouseUp(150, 235);
    EXPECT_EQ(at(*g, 2).clicks, 2);
    // Gives the grid time to come to rest at 0, so that item 2 lies under the pointer again for
    // the next press.
    ui().advance(1000);
    EXPECT_EQ(g->getGrid().y(), 0);
    // Past 30 px the release is no click, even back over the pressed renderer.
    ui().mouseDown(150, 225);
    ui().mouseMove(150, 190);
    ui().frame();
    ui().mouseMove(150, 225);
    ui().frame();
    ui().mouseUp(150, 225);
    ui().dragAt(150, 225, 0, -120, 6);
    int clicks = 0;
    for (size_t i = 0; i < 6; ++i) clicks += at(*g, i).clicks;
    EXPECT_EQ(clicks, 2);
}

TEST_F(ReuseScrollGridTest, DestroyRemovesAndDestroysEveryRenderer) {
    auto g = column(5, 20);
    auto first = g->units().front();
    g->vScrollToEnd(-1);
    ui().advance(100);
    g->destroy();
    EXPECT_TRUE(g->units().empty());
    EXPECT_EQ(first->parent(), nullptr);
    const double y = g->getGrid().y();
    ui().advance(1000);
    EXPECT_EQ(g->getGrid().y(), y);
}

// A list view whose init makes the grid.
class ListView : public CListBase {
public:
    // Calls no reload itself: the test still finds slot 3 drawn once after the view has joined the
    // stage.
    void init() override {
        auto g = std::make_shared<CReuseScrollGrid>(100, 250, 2, 1, 100, 50, 0, 0);
        g->itemRendererFactory = [] { return std::make_shared<CountingRender>(); };
        g->initReuseItem(6);
        g->dataProvider = items(10);
        setScrollBox(g);
        ++inits;
    }
    int inits = 0;
};

TEST_F(ReuseScrollGridTest, AListViewBuildsItsGridOnTheStageAndDestroysItOnDispose) {
    auto view = std::make_shared<ListView>();
    EXPECT_FALSE(view->scrollBox());
    QCpuRootNode::o().normalLayer().addChild(view);
    ASSERT_TRUE(view->scrollBox());
    EXPECT_EQ(view->inits, 1);
    EXPECT_EQ(view->scrollBox()->parent(), view.get());
    EXPECT_EQ(at(*view->scrollBox(), 3).draws, 1);
    auto box = view->scrollBox();
    view->dispose();
    EXPECT_FALSE(view->scrollBox());
    EXPECT_TRUE(box->units().empty());
}

}  // namespace
