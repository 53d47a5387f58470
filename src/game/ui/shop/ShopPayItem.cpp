/*
 * Draws one pay tile from its record and turns a tap into a payment. The art is created once by
 * build; refreshData then redraws it for whichever record the reused tile holds, choosing the free
 * or the priced face. Derived tiles add their own parts through drawExtras and can refuse a tap
 * through mayBuy. Parts are looked up by name at each use, and a missing one is skipped.
 */
#include "game/ui/shop/ShopPayItem.h"

#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/shop/ShopPayment.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::MouseEvent;
using platform::display::TextField;

namespace {

// Null for a null parent, for one that is no container, and for a name not found, so lookups can
// be nested. The pointer does not own the child.
DisplayObject* childOf(DisplayObject* parent, const std::string& name) {
    auto* c = dynamic_cast<DisplayObjectContainer*>(parent);
    return c ? c->getChildByName(name).get() : nullptr;
}

void show(DisplayObject* p, bool visible) {
    if (p) p->setVisible(visible);
}

// The price and the currency mark lie on the buy button; without this they would catch the taps
// meant for it.
void noTaps(DisplayObject* p) {
    if (!p) return;
    p->setMouseEnabled(false);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(p)) c->setMouseChildren(false);
}

}  // namespace

// The class name is kept as a bare pointer, so the caller must pass a string that outlives the
// tile, such as a literal. The payment is held weakly: the tile does not keep it alive.
ShopPayItem::ShopPayItem(const char* artClass, std::weak_ptr<ShopPayment> payment)
    : _artClass(artClass), _payment(std::move(payment)) {}

ShopPayItem::~ShopPayItem() = default;

// drawPrice cuts the last three characters off again, so the ending must stay exactly ".00" long.
std::string ShopPayItem::priceText(const Json& rmb) {
    return std::string(" ").append(LooseValue::text(rmb)).append(".00");
}

DisplayObject* ShopPayItem::part(const std::string& name) const { return childOf(_tile.get(), name); }

void ShopPayItem::onInitialize() { build(); }

void ShopPayItem::build() {
    // Both onInitialize and refreshData come here. The test keeps the art and the listeners from
    // being added twice, yet lets a later refresh try again if the art was not there.
    if (_tile) return;
    auto c = CClass::getClassDirect(_artClass, BUNDLE);
    _tile = c ? c->create() : nullptr;
    if (!_tile) {
        CToolLog::o().error(std::string("[ShopPayItem] no ") + _artClass + " in " + BUNDLE);
        return;
    }
    addChild(_tile);
    CFontUtils::setEmbeddedFontsInTree(_tile);
    if (auto* holder = dynamic_cast<DisplayObjectContainer*>(part("picContainer"))) {
        _picture = std::make_shared<QCpuImageLoader>("payPicture");
        holder->addChild(_picture);
    }
    noTaps(part("priceTxt"));
    noTaps(part("moneyMC"));
    for (const char* b : {"buyBtn", "freeBtn"})
        if (auto* o = part(b))
            _clicks.listen(*o, MouseEvent::CLICK, [this](platform::Event& e) {
                // The tile's own tap must not count it twice.
                e.stopPropagation();
                onTap();
            });
    // Taps beside the buttons reach the tile itself and count as well.
    _clicks.listen(*this, MouseEvent::CLICK, [this] { onTap(); });
}

void ShopPayItem::refreshData() {
    build();
    if (!_tile) return;
    const Json& r = data();
    // The same test that pay uses, so the face shown and the tap agree on what has a price.
    const bool free = !ShopPayment::priced(r);
    show(part("freeBtn"), free);
    show(part("buyBtn"), !free);
    show(part("priceTxt"), !free);
    show(part("moneyMC"), !free);
    if (!free) drawPrice(r);
    drawExtras(r, free);
    if (_picture) _picture->setImageSource(LooseValue::text(LooseValue::field(r, "pic")));
}

void ShopPayItem::drawPrice(const Json& record) {
    auto* price = dynamic_cast<TextField*>(part("priceTxt"));
    if (!price) return;
    const std::string text = priceText(LooseValue::field(record, "rmb"));
    // For 30 the text is " 30.00"; without its last three characters " 30" remains at the field's
    // own size, and ".00" follows in the smaller one.
    const std::string whole = text.substr(0, text.size() - 3);
    price->setHtmlText(whole + "<font size=\"" + LooseValue::text(Json(CENTS_SIZE)) + "\">.00</font>");
    CFontUtils::setEmbeddedFontsForHtmlTxt(*price);
    price->setAutoSize("left");
    auto* button = part("buyBtn");
    auto* mark = part("moneyMC");
    if (!button) return;
    const double markWidth = mark ? mark->width() : 0;
    // Mark and price are centred as one block, so the text must be set before it is measured. With
    // a button at x 10 and 120 wide, a mark of 24 and a text of 60, left is 10 + (120 - 84) / 2 =
    // 28 and the price starts at 52. Without a mark the price is centred alone.
    const double total = markWidth + price->textWidth();
    const double left = button->x() + (button->width() - total) / 2;
    if (mark) mark->setX(left);
    price->setX(left + markWidth);
}

void ShopPayItem::setBadge(const std::string& text, std::optional<double> size) {
    auto* badge = part("rebateMC");
    show(badge, !text.empty());
    if (text.empty()) return;
    if (auto* tf = dynamic_cast<TextField*>(childOf(badge, "rebateTxt"))) {
        // Read once, before the first setSize overwrites it. Read later, it could be the size some
        // earlier record asked for.
        if (!_badgeSize) _badgeSize = tf->size();
        CFontUtils::setEmbeddedFonts(*tf, text);
        // A recycled tile goes back to the art's size when the record names none.
        tf->setSize(size.value_or(*_badgeSize));
    }
}

void ShopPayItem::onTap() {
    // A copy, so the record stays the same through the whole tap even if the tile is given another
    // one meanwhile.
    const Json record = data();
    if (!record.is_object()) return;
    // Reported before mayBuy, so a tap that is then refused is counted too.
    if (ShopPayment::priced(record)) UmengameManager::EventWithAttributes(ShopPayment::CLICK_EVENT, record);
    if (!mayBuy(record)) return;
    if (auto payment = _payment.lock()) payment->pay(record);
}

// Ends only the listening; art and picture stay until the object itself goes.
void ShopPayItem::destroy() { _clicks.clear(); }

}  // namespace zentrove
