/*
 * Fetches the records of one pay list, keeps them all, and shows those of the current pay type in
 * a row of tiles. show sends the request and the reply goes to fill, which filters the records and
 * reloads the grid. Changing the pay type runs the same filter over the kept records. The list
 * owns the payment its tiles start and tells it when the app becomes active again.
 */
#include "game/ui/shop/ShopPayList.h"

#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/module/shop/CModuleShopBase.h"
#include "game/ui/shop/ShopPayment.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;

// The request is a pointer to a member function of the shop module, and the factory makes the
// tiles. These two and the layout are what sets one list apart from another.
ShopPayList::ShopPayList(const std::string& name, platform::display::DisplayObjectPtr clip, std::string moduleName,
                         Layout layout, std::function<std::shared_ptr<CListItemRender>()> tile, Request request)
    : QCpuNode(name),
      _clip(std::move(clip)),
      _moduleName(std::move(moduleName)),
      _layout(layout),
      _tile(std::move(tile)),
      _request(request),
      _payType(ShopPayment::defaultPayType()),
      _payment(std::make_shared<ShopPayment>()) {}

ShopPayList::~ShopPayList() = default;

void ShopPayList::onInitialize() {
    _bus.listen(CEventBus::sharedBus(), CEventConsts::KActivate, _timers.wrap([this] { _payment->onActivate(); }));
    if (_grid) return;
    _grid = std::make_shared<CReuseScrollGrid>(_layout.width, _layout.height, 1, 1, _layout.tileWidth,
                                               _layout.tileHeight, _layout.gap, _layout.gap);
    _grid->setName("payGrid");
    _grid->itemRenderClass = _tile;
    _grid->initReuseItem(_layout.tiles);
    // The grid shares _shown with the list, so fill has to change that object's content and not
    // put another in its place.
    _grid->dataProvider = _shown;
    auto clip = _clip.lock();
    // The grid goes into "listContainer" if the clip has one, else into the clip itself, and
    // without a usable clip onto this node.
    auto* holder = clip ? dynamic_cast<DisplayObjectContainer*>(clip.get()) : nullptr;
    if (holder)
        if (auto list = holder->getChildByName("listContainer"))
            if (auto* c = dynamic_cast<DisplayObjectContainer*>(list.get())) holder = c;
    if (holder) holder->addChild(_grid);
    else {
        CToolLog::o().warn(std::string("[").append(name()).append("] no list clip; the tiles go on the list itself"));
        addChild(_grid);
    }
    _grid->reload();
}

// Asks again at each show; until the reply comes, the tiles keep the previous records.
void ShopPayList::show() {
    if (auto clip = _clip.lock()) clip->setVisible(true);
    auto* shop = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleShopBase>(_moduleName);
    if (!shop) {
        CToolLog::o().warn(std::string("[").append(name()).append("] no shop module ").append(_moduleName));
        return;
    }
    (shop->*_request)(_timers.wrap([this](const Json& records) { fill(records); }));
}

// Only the clip is hidden. The records stay, and a reply still on its way is filled in as usual.
void ShopPayList::hide() {
    if (auto clip = _clip.lock()) clip->setVisible(false);
}

void ShopPayList::setPayType(const std::string& type) {
    _payType = type;
    // No new request is needed, since _records holds every pay type.
    fill(_records);
}

void ShopPayList::fill(const Json& records) {
    if (!records.is_array())
        CToolLog::o().warn(
            std::string("[").append(name()).append("] the records are no list: ").append(records.dump()));
    // The conditional yields a copy before the assignment, so setPayType can pass _records itself.
    // A reply that is no array empties the list.
    _records = records.is_array() ? records : Json::array();
    Json shown = Json::array();
    // The type is compared as text and the order is kept: with types 1, 2, 1 and pay type "1", the
    // first and third records are shown.
    for (const auto& r : _records)
        if (LooseValue::text(LooseValue::field(r, "type")) == _payType) shown.push_back(r);
    *_shown = std::move(shown);
    // A reply can come before the grid exists; _shown is filled by then, and onInitialize loads
    // it.
    if (!_grid) return;
    _grid->reload();
    // Back to the start, as the old scroll position belonged to other records.
    _grid->scrollToIndex(0, 0, 100);
}

}  // namespace zentrove
