/*
 * Subscribes to the platform's remote notifications on enter and routes what comes back through
 * three listeners built in the constructor. A token goes to the device-info data module, a
 * notification is only logged, and a failed subscription makes the module leave again. The
 * listeners are members so that stopHearing can take off the same ones that onEnter added.
 */
#include "game/module/push/CModulePushNotification.h"

#include "engine/engine/CEngine.h"
#include "engine/module/CDataManager.h"
#include "engine/utils/CToolLog.h"
#include "game/data/deviceInfo/CDataDeviceInfo.h"
#include "platform/ane/RemoteNotifier.h"

namespace zentrove {

CModulePushNotification::CModulePushNotification() : CModuleBase(NAME) {
    _onToken = platform::listener([](platform::Event&, const Json& data) {
        // The payload may be an object or the bare token: {"tokenId": "ab"} and "ab" both hand
        // "ab" to the device info.
        auto token = data.is_object() && data.contains("tokenId") ? data["tokenId"] : data;
        auto* info = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataDeviceInfo>(CDataDeviceInfo::NAME);
        if (info) info->setDeviceToken(token);
        else CToolLog::o().warn("device token arrived without the device-info data module");
    });
    _onNotification = platform::listener([](platform::Event&, const Json& data) {
        CToolLog::o().debug("remote notification while running: " + data.dump());
    });
    _onStatus = platform::listener([](platform::Event&, const Json& data) {
        CToolLog::o().debug("remote notification subscription failed: " + data.dump());
        CEngine::exitModule(NAME);
    });
}

CModulePushNotification::~CModulePushNotification() { stopHearing(); }

void CModulePushNotification::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    if (_notifier || platform::ane::RemoteNotifier::supportedNotificationStyles().empty()) return;
    _notifier = platform::ane::RemoteNotifier::create();
    // The listeners go on before subscribe, so an answer given during that call is already heard.
    _notifier->addEventListener(platform::ane::RemoteNotifier::TOKEN, _onToken);
    _notifier->addEventListener(platform::ane::RemoteNotifier::NOTIFICATION, _onNotification);
    _notifier->addEventListener(platform::ane::RemoteNotifier::STATUS, _onStatus);
    _notifier->subscribe(PREFERRED_STYLES);
}

void CModulePushNotification::onExit(const Params& params) {
    CModuleBase::onExit(params);
    stopHearing();
}

void CModulePushNotification::stopHearing() {
    // There is no notifier before the first enter, or where onEnter found no supported style.
    if (!_notifier) return;
    _notifier->removeEventListener(platform::ane::RemoteNotifier::TOKEN, _onToken);
    _notifier->removeEventListener(platform::ane::RemoteNotifier::NOTIFICATION, _onNotification);
    _notifier->removeEventListener(platform::ane::RemoteNotifier::STATUS, _onStatus);
}

}  // namespace zentrove
