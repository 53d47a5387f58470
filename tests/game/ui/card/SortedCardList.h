/*
 * Makes owned-card lists from given stats and puts a scrolling list view on a pushed scene, so
 * that a test can compare the records handed to the grid with the texts on its cells. The grid
 * builds its cells through a factory that returns OrderIdCell, and the order id ties both sides
 * together: orderIds reads it from a list and the cell shows it as text. The fixture needs its
 * order of calls: scene first, then the view, then a frame, and only then is the scroll box read.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/CListBase.h"
#include "engine/ui/cpu/CListItemRender.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "game/cardGroup/OwnedCards.h"
#include "game/module/cardGroup/UserCardUtil.h"
#include "game/support/GameUiTest.h"
#include "game/ui/card/SelectSortUtil.h"
#include "platform/display/TextField.h"

// A card list on a classic screen, for the sort and filter tests: owned cards
// made from given stats, a list view whose cells write their card's order id.
namespace zentrove::test {

using json = zentrove::Json;
using List = SelectSortUtil::List;
using C = CSelectListItemTypeConsts;
using platform::display::TextField;

inline std::shared_ptr<List> listOf(const std::vector<Stats>& stats) {
    auto out = std::make_shared<List>();
    for (const auto& s : stats) out->push_back(owned(s));
    return out;
}

inline std::vector<int> orderIds(const List& list) {
    std::vector<int> out;
    for (const auto& c : list) out.push_back(static_cast<int>(c->cardOrderId));
    return out;
}

// Compares addresses, so another record with equal stats does not count as held.
inline bool holds(const List& list, const UserCardData* record) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == record; });
}

// A cell that writes its card's order id.
class OrderIdCell : public CListItemRender {
public:
    OrderIdCell() : label(std::make_shared<TextField>()) {
        label->setName("orderId");
        addChild(label);
    }
    void refreshData() override {
        // Data that yields no record shows as "?", which a comparison of texts will report.
        const auto card = UserCardUtil::recordOf(data());
        label->setText(card ? std::to_string(static_cast<int>(card->cardOrderId)) : "?");
    }
    std::shared_ptr<TextField> label;
};

// Three rows in the window, 50 high.
class OrderIdList : public CListBase {
public:
    OrderIdList() : CListBase("OrderIdList") {}
    void init() override {
        _scrollBox = std::make_shared<CReuseScrollGrid>(300, 150, 2, 1, 300, 50, 0, 0);
        _scrollBox->itemRendererFactory = [] { return std::make_shared<OrderIdCell>(); };
        _scrollBox->initReuseItem(5);
        // Starts with an empty array rather than null, so provided() gives an empty list before a
        // test sets any data.
        _scrollBox->dataProvider = std::make_shared<Json>(Json::array());
    }
};

class SortedCardList : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so it has to be checked
        // for here.
        if (HasFatalFailure()) return;
        scene = std::make_shared<QCpuLayerScene>("cardListScreen");
        QELDirector::o().pushScene(scene);
        advance(100);
        view = std::make_shared<OrderIdList>();
        scene->normalLayer().addChild(view);
        ui().frame();
        ASSERT_NE(view->scrollBox(), nullptr);
    }
    void TearDown() override {
        view.reset();
        scene.reset();
        GameUiTest::TearDown();
    }

    CReuseScrollGrid& box() { return *view->scrollBox(); }
    // What the grid was handed, as records.
    List provided() {
        List out;
        if (!box().dataProvider) return out;
        for (const auto& item : *box().dataProvider) out.push_back(UserCardUtil::recordOf(item));
        return out;
    }
    // The texts of the cells on show, top row first.
    std::vector<std::string> shownTexts() {
        std::vector<OrderIdCell*> cells;
        // The grid's units need not be in row order, hence the sort by index below. Hidden cells
        // and those with a negative index are left out.
        for (const auto& u : box().units())
            if (auto* c = dynamic_cast<OrderIdCell*>(u.get()); c && c->visible() && c->index() >= 0) cells.push_back(c);
        std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->index() < b->index(); });
        std::vector<std::string> out;
        for (auto* c : cells) out.push_back(c->label->text());
        return out;
    }
    double offset() { return box().scrollTarget()->y(); }
    void scrollDown() {
        // Scrolling down moves the content to a negative y. The target of -100 is two rows of 50,
        // and the check asks for more than one row to have passed.
        box().getScroller().scrollTo(0, -100, 50);
        advance(200);
        ASSERT_LT(offset(), -50);
    }

    std::shared_ptr<QCpuLayerScene> scene;
    std::shared_ptr<OrderIdList> view;
};

}  // namespace zentrove::test
