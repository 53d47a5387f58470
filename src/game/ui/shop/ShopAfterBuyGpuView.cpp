/*
 * Shows purchased cards in a horizontal list with a backdrop that loads separately. setCard()
 * sorts the cards, keeps a copy, turns them into JSON and gives that to the list, whose item
 * renderers draw the faces. The list works from the start with an empty collection, so cards can
 * be set before the backdrop arrives or if it fails to load.
 */
#include "game/ui/shop/ShopAfterBuyGpuView.h"

#include <algorithm>

#include "engine/ui/func/CToolGpuImage.h"
#include "engine/ui/gpu/QELList.h"
#include "engine/ui/gpu/QELTextureImage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/shop/ShopAfterBuyGpuItem.h"
#include "platform/display/Bitmap.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/ListCollection.h"
#include "platform/ui/Scroller.h"

namespace zentrove {

ShopAfterBuyGpuView::ShopAfterBuyGpuView() : QELNode("ShopAfterBuyGpuView") {
    _list = std::make_shared<QELList>();
    _list->setName("afterBuyList");
    auto layout = std::make_shared<platform::ui::HorizontalLayout>();
    layout->gap = GAP;
    _list->setLayout(layout);
    _list->setWidth(WIDTH);
    _list->setHeight(LIST_HEIGHT);
    _list->setY(LIST_Y);
    _list->setHorizontalScrollPolicy(platform::ui::Scroller::POLICY_ON);
    _list->setVerticalScrollPolicy(platform::ui::Scroller::POLICY_OFF);
    _list->setItemRendererFactory([] { return std::make_shared<ShopAfterBuyGpuItem>(); });
    _list->setDataProvider(std::make_shared<platform::ui::ListCollection>(Json::array()));
    addChild(_list);
    // The backdrop goes behind the list once its picture is there.
    _preload = QCpuImagePreload::preload(BACKDROP, [this](const QCpuImagePreload::BitmapPtr& bitmap) {
        _preload.reset();
        if (!bitmap) {
            CToolLog::o().warn(std::string("[ShopAfterBuyGpuView] no ") + BACKDROP + ": the list has no backdrop");
            return;
        }
        _backdrop = CToolGpuImage::drawCpuToImage(*bitmap);
        // Index 0 puts it beneath the list, which was added earlier.
        if (_backdrop) addChildAt(_backdrop, 0);
    });
}

ShopAfterBuyGpuView::~ShopAfterBuyGpuView() {
    // The preload callback captures this, so a pending load is disposed before the object goes.
    // dispose() empties the pointer first, so it is not disposed again here.
    if (_preload) _preload->dispose();
}

void ShopAfterBuyGpuView::dispose() {
    if (auto p = std::exchange(_preload, nullptr)) p->dispose();
    QELNode::dispose();
}

void ShopAfterBuyGpuView::sortCards(std::vector<Card>& cards) {
    // Rarity 5 id 12, rarity 3 id 90, rarity 5 id 40 become ids 40, 12, 90. Cards equal in both
    // keep their order, and 0 stands in for an id that gives no number.
    std::stable_sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) {
        const int ra = a.intValue("rarity"), rb = b.intValue("rarity");
        if (ra != rb) return ra > rb;
        return LooseValue::numberOr(a.get("cardid"), 0) > LooseValue::numberOr(b.get("cardid"), 0);
    });
}

void ShopAfterBuyGpuView::setCard(std::vector<Card>& cards) {
    // Reorders the caller's own vector; _cards is then a copy in the same order.
    sortCards(cards);
    _cards = cards;
    Json data = Json::array();
    for (const auto& c : _cards) data.push_back(c.toJson());
    RefreshListViewWithData(data);
}

// Without refreshAll the data goes into the present collection and withResort has no effect. With
// it, withResort chooses a new collection over refilling the old one, and the list is refreshed
// either way. No sorting happens here, so the data must come in display order.
void ShopAfterBuyGpuView::RefreshListViewWithData(const Json& data, bool refreshAll, bool withResort) {
    if (!refreshAll) {
        if (auto provider = _list->dataProvider()) provider->setData(data);
        return;
    }
    if (withResort) _list->setDataProvider(std::make_shared<platform::ui::ListCollection>(data));
    else if (auto provider = _list->dataProvider()) provider->setData(data);
    _list->refreshAll();
}

void ShopAfterBuyGpuView::show() { setVisible(true); }

void ShopAfterBuyGpuView::hide() { setVisible(false); }

}  // namespace zentrove
