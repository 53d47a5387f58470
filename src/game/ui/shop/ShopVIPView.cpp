/*
 * Lists the VIP packages: the view hands ShopPayList a factory for its tiles and the getter for
 * its records, and each tile adds a rebate badge and a check before payment.
 */
#include "game/ui/shop/ShopVIPView.h"

#include <cmath>
#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/utils/LooseValue.h"
#include "game/data/vip/CDataUserVipInfo.h"
#include "game/module/shop/CModuleShopBase.h"
#include "game/ui/common/MessageBox.h"

namespace zentrove {

ShopVIPView::ShopVIPView(platform::display::DisplayObjectPtr clip, std::string moduleName)
    : ShopPayList(
          "ShopVIPView", std::move(clip), std::move(moduleName), LAYOUT,
          [this] { return std::make_shared<ShopVIPItem>(payment()); }, &CModuleShopBase::getVipPackage) {}

ShopVIPItem::ShopVIPItem(std::weak_ptr<ShopPayment> payment) : ShopPayItem(CLASS_TILE, std::move(payment)) {
    setName("ShopVIPItem");
}

void ShopVIPItem::drawExtras(const Json& record, bool free) {
    const Json& rebate = LooseValue::field(record, "rebate");
    // setBadge runs on both branches, so a tile drawn again with another record loses its old
    // rebate.
    if (free || LooseValue::numberOr(rebate, 0) <= 0) setBadge("");
    else setBadge(REBATE_TEXT + LooseValue::text(rebate) + "%");
}

bool ShopVIPItem::mayBuy(const Json& record) {
    const double held =
        std::trunc(LooseValue::numberOr(LooseValue::field(CEngine::getData(CDataUserVipInfo::NAME), "viplevel"), 0));
    const double level = std::trunc(LooseValue::numberOr(LooseValue::field(record, "vip"), 0));
    // A package of level 0 skips the check. An equal level may be bought again: holding 3 refuses
    // level 2 but not 3.
    if (level != 0 && held > level) {
        MessageBox::popWithData(HIGHER_HELD);
        return false;
    }
    return true;
}

}  // namespace zentrove
