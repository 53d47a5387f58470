#pragma once
#include <string>

#include "engine/ui/cpu/QCpuNode.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"

namespace zentrove {

// Stand-in for the recharge list until its tiles and payment paths are built:
// it asks the module for the records (so the screen's pay tabs and rebate tip
// follow the reply), keeps those of the current pay type, and logs that the
// tiles are not built yet.
class ShopChargeView : public QCpuNode {
public:
    static constexpr const char* PAY_APPSTORE = "AppStore";
    static constexpr const char* PAY_ALIPAY = "alipay";
    static constexpr const char* PAY_LENGJING = "lengjing";

    ShopChargeView(platform::display::DisplayObjectPtr clip, std::string moduleName);
    std::string className() const override { return "ShopChargeView"; }

    void show();
    void hide();
    void setPayType(const std::string& type);
    const std::string& payType() const { return _payType; }
    // The records of the current pay type, in the server's order.
    const Json& shown() const { return _shown; }

private:
    void fill(const Json& records);

    platform::display::DisplayObjectPtr _clip;
    std::string _moduleName;
    std::string _payType;
    Json _records = Json::array();
    Json _shown = Json::array();
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
