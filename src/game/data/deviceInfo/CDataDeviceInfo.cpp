/*
 * Collects platform, MAC address and system when initialised and sends them to the server each
 * time the connected event arrives while the module is entered. onEnter subscribes report(), which
 * builds its message from the record and, once the reply is in, passes the user id to analytics.
 * Other code can add to the record between reports through setData or setField, such as the device
 * token.
 */
#include "game/data/deviceInfo/CDataDeviceInfo.h"

#include "ane/device/GetPhoneUUID.h"
#include "engine/appconfig/CApplicationConfig.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolDeviceIdentify.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/ManufacturerUtils.h"
#include "game/data/auth/AuthManager.h"
#include "game/module/umeng/UmengameManager.h"

namespace zentrove {

void CDataDeviceInfo::onInit(const Params& params) {
    CDataModuleBase::onInit(params);
    _record = {{"platform", ManufacturerUtils::getManufacturerType()},
               {"macAddr", CToolDeviceIdentify::o().getMacAddr()},
               {"os", ManufacturerUtils::getDevice()}};
    // Only Android has the device-UUID extension.
    if (ManufacturerUtils::getManufacturerType() == ManufacturerUtils::TYPE_ANDROID)
        _record["uuid"] = GetPhoneUUID().getUUID();
}

void CDataDeviceInfo::onEnter(const Params& params) {
    CDataModuleBase::onEnter(params);
    // A repeated enter keeps the one subscription; a second would send each report twice.
    if (!_onConnected) {
        _onConnected = platform::listener([fn = _guard.wrap([this] { report(); })]() mutable { fn(); });
        CEventBus::sharedBus().addEventListener(CEventConsts::KConnectedToServer, _onConnected);
    }
}

void CDataDeviceInfo::onExit(const Params& params) {
    if (_onConnected) CEventBus::sharedBus().removeEventListener(CEventConsts::KConnectedToServer, _onConnected);
    // Cleared so that the next enter subscribes again.
    _onConnected = nullptr;
    CDataModuleBase::onExit(params);
}

void CDataDeviceInfo::onDestroy(const Params& params) {
    // A null record makes report() return early and field() read null.
    _record = nullptr;
    _guard.reset();
    CDataModuleBase::onDestroy(params);
}

Json CDataDeviceInfo::getData(const Params&) { return _record; }

void CDataDeviceInfo::setData(const Json& data, const Params&) {
    // Replaces the whole record without merging: fields missing from data are gone.
    if (!data.is_null()) _record = data;
}

Json CDataDeviceInfo::field(const std::string& name) const {
    if (!_record.is_object()) return nullptr;
    auto it = _record.find(name);
    return it == _record.end() ? Json(nullptr) : *it;
}

void CDataDeviceInfo::setField(const std::string& name, const Json& value) {
    // A record that is no object, as after onDestroy, starts again as an empty one.
    if (!_record.is_object()) _record = Json::object();
    if (value.is_null()) {
        _record.erase(name);
    } else {
        _record[name] = value;
    }
}

Json CDataDeviceInfo::reportMessage() const {
    Json msg = Json::object();
    for (const char* key : {"deviceToken", "macAddr", "platform", "os", "uuid"}) {
        // Absent fields are left out rather than sent as null: a record with only platform and os
        // yields those two and the channel.
        if (auto v = field(key); !v.is_null()) msg[key] = v;
    }
    msg["channel"] = CApplicationConfig::CHANID;
    if (auto v = field("ifa"); !v.is_null()) msg["ifa"] = v;
    return msg;
}

void CDataDeviceInfo::report() {
    if (!_record.is_object()) return;
    CRemoteCall::o().request(ROUTE_UPDATE, reportMessage(), _guard.wrap([](const Json&) {
        // Success or not, analytics learns who plays (a no-op off the phone platforms).
        const auto uid = AuthManager::getUid();
        CToolLog::o().debug("analytics user id " + uid);
        if (!uid.empty() && uid != "0") UmengameManager::setUserId(uid, 0, 0, "");
    }));
}

}  // namespace zentrove
