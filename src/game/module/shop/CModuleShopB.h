#pragma once
#include "engine/engine/CModules.h"
#include "game/module/shop/CModuleShopBase.h"

namespace zentrove {

// The faction shop: the same screen over the faction packages, entered from
// the main shop's faction tile; its packages show from their level on.
class CModuleShopB : public CModuleShopBase {
public:
    static constexpr const char* NAME = CModules::SHOPB;

    CModuleShopB() : CModuleShopBase(NAME, true) {}
};

}  // namespace zentrove
