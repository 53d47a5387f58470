#pragma once
#include "engine/engine/CModules.h"
#include "game/module/shop/CModuleShopBase.h"

namespace zentrove {

// The main shop: card packages, recharge and VIP packages. It owns the luck
// meter's switch, which every opening in either shop writes.
class CModuleShop : public CModuleShopBase {
public:
    static constexpr const char* NAME = CModules::SHOP;
    // Whether the last opening's reply asked for the luck meter; outlives every visit.
    static inline bool showLuck = false;

    CModuleShop() : CModuleShopBase(NAME, false) {}
};

}  // namespace zentrove
