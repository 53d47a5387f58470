#pragma once
#include <string>

#include "game/ui/shop/ShopPayItem.h"
#include "game/ui/shop/ShopPayList.h"

namespace zentrove {

// The VIP package list on the screen's "vipMC".
class ShopVIPView : public ShopPayList {
public:
    static constexpr Layout LAYOUT{940, 460, 306, 417, 10, 8};

    ShopVIPView(platform::display::DisplayObjectPtr clip, std::string moduleName);
    std::string className() const override { return "ShopVIPView"; }
};

// One VIP package tile; a package below the player's VIP level is refused.
class ShopVIPItem : public ShopPayItem {
public:
    static constexpr const char* CLASS_TILE = "qel.game.view.shop.VIPPackage";
    static constexpr const char* REBATE_TEXT = "返利";
    static constexpr const char* HIGHER_HELD = "您已经购买了更高级别的VIP";

    explicit ShopVIPItem(std::weak_ptr<ShopPayment> payment);
    std::string className() const override { return "ShopVIPItem"; }

protected:
    void drawExtras(const Json& record, bool free) override;
    bool mayBuy(const Json& record) override;
};

}  // namespace zentrove
