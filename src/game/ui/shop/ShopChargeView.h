#pragma once
#include <string>

#include "game/ui/shop/ShopPayItem.h"
#include "game/ui/shop/ShopPayList.h"
#include "game/ui/shop/ShopPayment.h"

namespace zentrove {

// The recharge list on the screen's "chargeMC": diamonds for real money.
class ShopChargeView : public ShopPayList {
public:
    static constexpr const char* PAY_APPSTORE = ShopPayment::PAY_APPSTORE;
    static constexpr const char* PAY_ALIPAY = ShopPayment::PAY_ALIPAY;
    static constexpr const char* PAY_LENGJING = ShopPayment::PAY_LENGJING;
    static constexpr Layout LAYOUT{940, 410, 274, 360, 10, 8};

    ShopChargeView(platform::display::DisplayObjectPtr clip, std::string moduleName);
    std::string className() const override { return "ShopChargeView"; }
};

// One recharge tile: also the diamond count, its icon and the rebate badge.
class ShopChargeItem : public ShopPayItem {
public:
    static constexpr const char* CLASS_TILE = "qel.game.view.shop.RechargePackage";
    static constexpr const char* REBATE_TEXT = "充值返利";

    explicit ShopChargeItem(std::weak_ptr<ShopPayment> payment);
    std::string className() const override { return "ShopChargeItem"; }

    // The badge's text: "rebateStr" first, else the rebate above 0; empty hides it.
    static std::string rebateText(const Json& record);

protected:
    void drawExtras(const Json& record, bool free) override;
};

}  // namespace zentrove
