// The deck editor's two lists and their cells: what each cell draws and
// what it announces on the bus for a press and a release.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/module/cardGroup/UserCardData.h"
#include "game/module/cardGroup/UserCardUtil.h"
#include "game/support/GameUiTest.h"
#include "game/ui/card/SmallCardView.h"
#include "game/ui/cardEdit/CardEditDeckList.h"
#include "game/ui/cardEdit/CardEditDeckUnit.h"
#include "game/ui/cardEdit/CardEditSelectList.h"
#include "game/ui/cardEdit/CardEditSelectUnit.h"
#include "game/ui/cardEdit/CardItemSelectData.h"
#include "game/ui/cardGroup/DeckScreenRules.h"
#include "game/ui/cardGroup/DeckSlotFace.h"
#include "platform/display/MovieClip.h"

namespace zentrove {
namespace {

using json = Json;

// The flags are copied when the event arrives. Press and release carry the same data object, whose
// flags change in between, so reading them later through data would show the release for both
// entries. The order id is -1 when no card came with the event.
struct Heard {
    std::shared_ptr<CardItemSelectData> data;
    bool down, up;
    double orderId;
};

// Shows lists in a real scene and drives them with mouse events, while listeners on the shared bus
// record what the cells announce. Each test builds its records, shows a list, presses and releases
// a cell, and then reads what was heard.
class CardEditCells : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so the failure has to be
        // checked before going on without a working base.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"card.bundle"}));
        scene = std::make_shared<QCpuLayerScene>("cells");
        QELDirector::o().pushScene(scene);
        advance(100);
        // One listener body serves both events and picks the target list by the type it was
        // registered for.
        for (const char* type : {CEventConsts::KUserCardItemSelect, CEventConsts::KUserDeckItemSelect}) {
            auto l = platform::listener([this, type](platform::Event& e) {
                auto a = CardItemSelectData::of(e.data());
                (std::string(type) == CEventConsts::KUserCardItemSelect ? selectHeard : deckHeard)
                    .push_back({a, a && a->itemDown, a && a->itemUp, a && a->userCard ? a->userCard->cardOrderId : -1});
            });
            CEventBus::sharedBus().addEventListener(type, l);
            listeners.emplace_back(type, l);
        }
    }
    void TearDown() override {
        // The listeners point to this fixture, so they are taken off the bus while it still
        // exists.
        for (auto& [type, l] : listeners) CEventBus::sharedBus().removeEventListener(type, l);
        GameUiTest::TearDown();
    }

    static std::shared_ptr<UserCardData> owned(int orderId, int cardId = 2001) {
        return std::make_shared<UserCardData>(json{{"uid", 1},
                                                   {"cardorderid", orderId},
                                                   {"cardid", cardId},
                                                   {"exp", 0},
                                                   {"awaken", 0},
                                                   {"level", 1},
                                                   {"rarity", 1},
                                                   {"groupid", 1},
                                                   {"elementalid", 1},
                                                   {"leadership", 2},
                                                   {"power", 100}});
    }
    // n records with order ids 1..n.
    UserCardUtil::List records(int n) {
        UserCardUtil::List out;
        // The order id is the index plus one: cards[1] has order id 2.
        for (int i = 1; i <= n; ++i) out.push_back(owned(i));
        return out;
    }
    template <class L>
    std::shared_ptr<L> show(const std::shared_ptr<Json>& items) {
        auto list = std::make_shared<L>(items);
        scene->normalLayer().addChild(list);
        // Lets some frames pass so that the cells have been filled and placed before a test looks
        // at them.
        advance(50);
        return list;
    }
    // The slot counts cells of the pool, not items. The two agree until the list scrolls and cells
    // are reused. A slot beyond the pool throws, and a cell of another class gives null. The
    // pointer is borrowed from the scroll box.
    template <class U>
    static U* unit(CListBase& list, size_t slot) {
        return dynamic_cast<U*>(list.scrollBox()->units().at(slot).get());
    }
    // Press and release are separate steps, so a test can check what was announced between them.
    // The frame after each lets the input be handled.
    void press(const platform::display::DisplayObject& cell) {
        auto c = test::UiDriver::screenCentre(cell);
        ui().mouseDown(c.x, c.y);
        ui().frame();
    }
    void release(const platform::display::DisplayObject& cell) {
        auto c = test::UiDriver::screenCentre(cell);
        ui().mouseUp(c.x, c.y);
        ui().frame();
    }

    std::shared_ptr<QCpuLayerScene> scene;
    // Kept apart so that a test can also show that the other list stayed silent.
    std::vector<Heard> selectHeard, deckHeard;
    std::vector<std::pair<std::string, platform::Listener>> listeners;
};

// The pool size does not follow the number of items: three records still give 5 and 12 cells. In
// the grid a column step of 187 holds a cell 185 wide, and a row step of 210 holds one 209 high,
// which leaves gaps of 2 and 1.
TEST_F(CardEditCells, TheListsHaveTheirGeometryAndPools) {
    auto cards = records(3);
    auto select = show<CardEditSelectList>(UserCardUtil::toDataProvider(cards));
    auto deck = show<CardEditDeckList>(UserCardUtil::toDataProvider(cards));
    EXPECT_EQ(select->name(), "CardEditSelectList");
    EXPECT_EQ(deck->name(), "CardEditDeckList");
    EXPECT_EQ(select->scrollBox()->units().size(), 5u);
    EXPECT_EQ(deck->scrollBox()->units().size(), 12u);
    // One column in the strip; rows of four, left to right, in the grid.
    const auto* s1 = select->scrollBox()->getGrid().cellOf(1);
    ASSERT_TRUE(s1);
    EXPECT_EQ(s1->x, 0);
    EXPECT_EQ(s1->y, 140);
    auto& grid = deck->scrollBox()->getGrid();
    auto d3 = *grid.cellOf(2);
    EXPECT_EQ(d3.x, 2 * 187);
    EXPECT_EQ(d3.y, 0);
    EXPECT_EQ(d3.width, 185);
    EXPECT_EQ(d3.height, 209);
    // Items 4 and 5 of a longer deck would start the second row.
    auto more = records(5);
    auto deck5 = show<CardEditDeckList>(UserCardUtil::toDataProvider(more));
    auto d5 = *deck5->scrollBox()->getGrid().cellOf(4);
    // Index 4 in rows of four is column 0 of row 1, hence x 0 and y 210.
    EXPECT_EQ(d5.x, 0);
    EXPECT_EQ(d5.y, 210);
}

// With drag scrolling on or off, a press and a release are both announced, with one object.
TEST_F(CardEditCells, ASelectCellAnnouncesPressAndReleaseWithTheSameObject) {
    for (bool active : {true, false}) {
        SCOPED_TRACE(active ? "scrolling on" : "scrolling off");
        // The counts below are absolute, so what the first pass heard must go.
        selectHeard.clear();
        auto cards = records(3);
        auto list = show<CardEditSelectList>(UserCardUtil::toDataProvider(cards));
        list->scrollBox()->SetActive(active);
        auto* cell = unit<CardEditSelectUnit>(*list, 1);
        ASSERT_TRUE(cell);
        press(*cell);
        ASSERT_EQ(selectHeard.size(), 1u);
        EXPECT_TRUE(selectHeard[0].down);
        EXPECT_FALSE(selectHeard[0].up);
        release(*cell);
        ASSERT_EQ(selectHeard.size(), 2u);
        EXPECT_FALSE(selectHeard[1].down);
        EXPECT_TRUE(selectHeard[1].up);
        // Compares pointers: a listener may hold on to the object from the press and recognise it
        // at the release.
        EXPECT_EQ(selectHeard[0].data, selectHeard[1].data);
        EXPECT_EQ(selectHeard[0].data, cell->announcement());
        // The record itself, not a copy.
        EXPECT_EQ(selectHeard[1].data->userCard, cards[1]);
        EXPECT_TRUE(deckHeard.empty());
        // The face drew that card.
        ASSERT_TRUE(cell->GetCardDisplayObject()->cardinfo());
        EXPECT_EQ(cell->GetCardDisplayObject()->cardinfo()->intValue("cardorderid"), 2);
        EXPECT_DOUBLE_EQ(cell->GetCardDisplayObject()->scaleX(), CardEditSelectUnit::FACE_SCALE);
        // Takes the list away so that the next pass presses a cell of its own list and not one
        // left over in the same place.
        list->removeFromParent(true);
    }
}

TEST_F(CardEditCells, AnEmptySelectListShowsNoCellAndAnnouncesNothing) {
    auto list = show<CardEditSelectList>(std::make_shared<Json>(Json::array()));
    // The pool exists even without items, so hidden cells are the rule to check, not missing ones.
    for (const auto& u : list->scrollBox()->units()) EXPECT_FALSE(u->visible());
    ui().tapAt(list->x() + 60, list->y() + 60);
    EXPECT_TRUE(selectHeard.empty());
}

TEST_F(CardEditCells, TheDeckGridShowsFacesAndEmptySlotsAndOnlyCardsAnnounce) {
    auto cards = records(3);
    auto items = UserCardUtil::toDataProvider(cards);
    // Three records padded to eight give items 0 to 2 with cards and 3 to 7 as empty slots.
    DeckScreenRules::padWithEmptySlots(*items, 8);
    auto list = show<CardEditDeckList>(items);
    int faces = 0, empties = 0;
    for (size_t i = 0; i < 8; ++i) {
        auto* cell = unit<CardEditDeckUnit>(*list, i);
        ASSERT_TRUE(cell && cell->slot());
        // A bool adds 0 or 1, so the two sums count the visible faces and the visible empty
        // pictures.
        faces += cell->slot()->face()->visible();
        empties += cell->slot()->emptyClip()->visible();
        EXPECT_EQ(cell->slot()->face()->visible(), i < 3) << "cell " << i;
        if (i < 3) {
            EXPECT_DOUBLE_EQ(cell->GetCardDisplayObject()->scaleX(), DeckSlotFace::FACE_SCALE);
        }
    }
    EXPECT_EQ(faces, 3);
    EXPECT_EQ(empties, 5);
    // Two rows of four.
    EXPECT_EQ(list->scrollBox()->getGrid().cellOf(7)->y, 210);

    // Item 4 is an empty slot at the start of the second row.
    auto* slot = unit<CardEditDeckUnit>(*list, 4);
    press(*slot);
    release(*slot);
    EXPECT_TRUE(deckHeard.empty()) << "an empty slot announces nothing";

    auto* first = unit<CardEditDeckUnit>(*list, 0);
    press(*first);
    release(*first);
    ASSERT_EQ(deckHeard.size(), 2u);
    EXPECT_TRUE(deckHeard[0].down);
    EXPECT_TRUE(deckHeard[1].up);
    EXPECT_EQ(deckHeard[0].data, deckHeard[1].data);
    EXPECT_EQ(deckHeard[1].data->userCard, cards[0]);
    EXPECT_TRUE(selectHeard.empty());
}

// The pool has 12 cells, so item 12 is shown by cell 12 % 12 = 0, the one that showed item 0
// before scrolling. Code that keeps a cell pointer must therefore ask the cell for its current
// data.
TEST_F(CardEditCells, AGridOfThirteenItemsRecyclesItsCellsModuloTheirNumber) {
    auto cards = records(13);
    auto list = show<CardEditDeckList>(UserCardUtil::toDataProvider(cards));
    auto& box = *list->scrollBox();
    // Four rows: item 12 alone in the last.
    EXPECT_EQ(box.getGrid().cellOf(12)->y, 3 * 210);
    EXPECT_EQ(UserCardUtil::recordOf(unit<CardEditDeckUnit>(*list, 9)->data()), cards[9]);
    box.scrollToIndex(12, 0, 100);
    // Waits well beyond the scroll before reading, since cells change their item on the way.
    advance(600);
    EXPECT_LT(box.getGrid().y(), 0) << "scrolled down";
    EXPECT_EQ(UserCardUtil::recordOf(unit<CardEditDeckUnit>(*list, 0)->data()), cards[12]);
}

// The announcement object still names the old card after the slot is emptied. It can't be used to
// tell whether a cell holds a card; the cell's current item decides that, and an empty one
// announces nothing.
TEST_F(CardEditCells, ADeckCellKeepsNamingItsLastCardWhenItTurnsEmpty) {
    auto cards = records(1);
    auto items = UserCardUtil::toDataProvider(cards);
    auto list = show<CardEditDeckList>(items);
    auto* cell = unit<CardEditDeckUnit>(*list, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->announcement()->userCard, cards[0]);
    (*items)[0] = DeckScreenRules::emptySlot();
    // The entry was replaced in the array that the list was given, and the reload makes the cells
    // take it up.
    list->scrollBox()->reload();
    ui().frame();
    EXPECT_TRUE(cell->slot()->emptyClip()->visible());
    EXPECT_FALSE(cell->slot()->face()->visible());
    EXPECT_EQ(cell->announcement()->userCard, cards[0]);
    press(*cell);
    release(*cell);
    EXPECT_TRUE(deckHeard.empty());
}

}  // namespace
}  // namespace zentrove
