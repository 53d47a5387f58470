#pragma once
#include <string>

#include "engine/module/CDataModuleBase.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

// The device description, sent to the server after every connector enter.
class CDataDeviceInfo : public CDataModuleBase {
public:
    static constexpr const char* NAME = "CDataDeviceInfo";
    static constexpr const char* ROUTE_UPDATE = "main.deviceHandler.updateDeviceInfo";

    CDataDeviceInfo() : CDataModuleBase(NAME) {}

    Json getData(const Params& params = nullptr) override;
    void setData(const Json& data, const Params& params = nullptr) override;

    // The record's fields; an absent one reads null.
    Json field(const std::string& name) const;
    void setField(const std::string& name, const Json& value);
    Json deviceToken() const { return field("deviceToken"); }
    void setDeviceToken(const Json& v) { setField("deviceToken", v); }
    Json platform() const { return field("platform"); }
    Json macAddr() const { return field("macAddr"); }
    Json os() const { return field("os"); }
    Json uuid() const { return field("uuid"); }
    Json ifa() const { return field("ifa"); }

    // The message of the device report: the record's present fields and the channel.
    Json reportMessage() const;

protected:
    void onInit(const Params& params) override;
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void report();

    Json _record;
    platform::Listener _onConnected;
    platform::Guard _guard;
};

}  // namespace zentrove
