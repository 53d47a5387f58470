#pragma once
#include <string>

#include "engine/ui/cpu/QCpuNode.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"

namespace zentrove {

// Stand-in for the VIP package list until its tiles and payments are built:
// it asks the module for the records (so the pay tabs follow the reply),
// keeps those of the current pay type, and logs that the tiles are not built yet.
class ShopVIPView : public QCpuNode {
public:
    ShopVIPView(platform::display::DisplayObjectPtr clip, std::string moduleName);
    std::string className() const override { return "ShopVIPView"; }

    void show();
    void hide();
    void setPayType(const std::string& type);
    const std::string& payType() const { return _payType; }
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
