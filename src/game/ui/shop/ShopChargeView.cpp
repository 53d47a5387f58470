/*
 * Lists the recharge packages on the shared pay list, with a tile that adds a diamond count and a
 * rebate badge. The base list is given a tile factory and the shop method that supplies the
 * packages. Each tile shares the list's payment object through a weak pointer.
 */
#include "game/ui/shop/ShopChargeView.h"

#include <utility>

#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/LooseValue.h"
#include "game/module/shop/CModuleShopBase.h"
#include "platform/display/TextField.h"

namespace zentrove {

ShopChargeView::ShopChargeView(platform::display::DisplayObjectPtr clip, std::string moduleName)
    : ShopPayList(
          "ShopChargeView", std::move(clip), std::move(moduleName), LAYOUT,
          [this] { return std::make_shared<ShopChargeItem>(payment()); }, &CModuleShopBase::getRechargePackage) {}

ShopChargeItem::ShopChargeItem(std::weak_ptr<ShopPayment> payment) : ShopPayItem(CLASS_TILE, std::move(payment)) {
    setName("ShopChargeItem");
}

std::string ShopChargeItem::rebateText(const Json& record) {
    const Json& str = LooseValue::field(record, "rebateStr");
    // A "rebateStr" that is present wins, even when empty. Otherwise a rebate of 20 gives
    // REBATE_TEXT followed by "20%", and 0 or less gives no text.
    if (!str.is_null()) return LooseValue::text(str);
    const Json& rebate = LooseValue::field(record, "rebate");
    if (LooseValue::numberOr(rebate, 0) > 0) return REBATE_TEXT + LooseValue::text(rebate) + "%";
    return "";
}

void ShopChargeItem::drawExtras(const Json& record, bool free) {
    if (auto* icon = part("diamondMC")) icon->setVisible(!free);
    auto* count = dynamic_cast<platform::display::TextField*>(part("diamandTxt"));
    const Json& diamond = LooseValue::field(record, "diamond");
    const std::string text = LooseValue::text(diamond);
    // A missing, empty or zero amount hides the count, while the icon depends on free alone.
    const bool none = diamond.is_null() || text.empty() || LooseValue::number(diamond) == 0.0;
    if (count) {
        count->setVisible(!free && !none);
        if (!free && !none) CFontUtils::setEmbeddedFonts(*count, text);
    }
    if (free) {
        // Clears a badge the tile may still carry from an earlier record.
        setBadge("");
        return;
    }
    const auto size = LooseValue::number(LooseValue::field(record, "rebateSize"));
    // "rebateSize" applies just to the server's own text; the built percentage is passed without a
    // size.
    setBadge(rebateText(record), LooseValue::field(record, "rebateStr").is_null() ? std::nullopt : size);
}

}  // namespace zentrove
