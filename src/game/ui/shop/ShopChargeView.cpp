#include "game/ui/shop/ShopChargeView.h"

#include <utility>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/module/shop/CModuleShopBase.h"

namespace zentrove {

namespace {

std::string defaultPayType() {
    return CApplicationConfig::CHANID == CApplicationConfig::CHANID_APPSTORE ? ShopChargeView::PAY_APPSTORE
                                                                             : ShopChargeView::PAY_LENGJING;
}

}  // namespace

ShopChargeView::ShopChargeView(platform::display::DisplayObjectPtr clip, std::string moduleName)
    : QCpuNode("ShopChargeView"),
      _clip(std::move(clip)),
      _moduleName(std::move(moduleName)),
      _payType(defaultPayType()) {}

void ShopChargeView::show() {
    if (_clip) _clip->setVisible(true);
    CToolLog::o().info("ShopChargeView: the recharge tiles and their payments are not built yet");
    auto* shop = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleShopBase>(_moduleName);
    if (!shop) {
        CToolLog::o().warn("ShopChargeView: no shop module " + _moduleName);
        return;
    }
    shop->getRechargePackage(_timers.wrap([this](const Json& records) { fill(records); }));
}

void ShopChargeView::hide() {
    if (_clip) _clip->setVisible(false);
}

void ShopChargeView::setPayType(const std::string& type) {
    _payType = type;
    fill(_records);
}

void ShopChargeView::fill(const Json& records) {
    _records = records.is_array() ? records : Json::array();
    _shown = Json::array();
    for (const auto& r : _records)
        if (LooseValue::text(LooseValue::field(r, "type")) == _payType) _shown.push_back(r);
}

}  // namespace zentrove
