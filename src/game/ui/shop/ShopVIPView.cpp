#include "game/ui/shop/ShopVIPView.h"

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
    return std::string(CApplicationConfig::CHANID == CApplicationConfig::CHANID_APPSTORE ? "AppStore" : "lengjing");
}

}  // namespace

ShopVIPView::ShopVIPView(platform::display::DisplayObjectPtr clip, std::string moduleName)
    : QCpuNode("ShopVIPView"), _clip(std::move(clip)), _moduleName(std::move(moduleName)), _payType(defaultPayType()) {}

void ShopVIPView::show() {
    if (_clip) _clip->setVisible(true);
    CToolLog::o().info("ShopVIPView: the VIP package tiles and their payments are not built yet");
    auto* shop = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleShopBase>(_moduleName);
    if (!shop) {
        CToolLog::o().warn("ShopVIPView: no shop module " + _moduleName);
        return;
    }
    shop->getVipPackage(_timers.wrap([this](const Json& records) { fill(records); }));
}

void ShopVIPView::hide() {
    if (_clip) _clip->setVisible(false);
}

void ShopVIPView::setPayType(const std::string& type) {
    _payType = type;
    fill(_records);
}

void ShopVIPView::fill(const Json& records) {
    _records = records.is_array() ? records : Json::array();
    _shown = Json::array();
    for (const auto& r : _records)
        if (LooseValue::text(LooseValue::field(r, "type")) == _payType) _shown.push_back(r);
}

}  // namespace zentrove
