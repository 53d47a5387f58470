#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/module/CDataModuleBase.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"

namespace zentrove {

// The device description, sent to the server after every connector enter.
class CDataDeviceInfo : public CDataModuleBase {
public:
    static constexpr const char* NAME = "CDataDeviceInfo";
    static constexpr const char* ROUTE_UPDATE = "main.deviceHandler.updateDeviceInfo";

    CDataDeviceInfo() : CDataModuleBase(NAME) {}

    nlohmann::json getData(const Params& params = nullptr) override;
    void setData(const nlohmann::json& data, const Params& params = nullptr) override;

    // The record's fields; an absent one reads null.
    nlohmann::json field(const std::string& name) const;
    void setField(const std::string& name, const nlohmann::json& value);
    nlohmann::json deviceToken() const { return field("deviceToken"); }
    void setDeviceToken(const nlohmann::json& v) { setField("deviceToken", v); }
    nlohmann::json platform() const { return field("platform"); }
    nlohmann::json macAddr() const { return field("macAddr"); }
    nlohmann::json os() const { return field("os"); }
    nlohmann::json uuid() const { return field("uuid"); }
    nlohmann::json ifa() const { return field("ifa"); }

    // The message of the device report: the record's present fields and the channel.
    nlohmann::json reportMessage() const;

protected:
    void onInit(const Params& params) override;
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void report();

    nlohmann::json _record;
    platform::Listener _onConnected;
    platform::Guard _guard;
};

}  // namespace zentrove
