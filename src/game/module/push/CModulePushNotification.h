#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/module/CModuleBase.h"
#include "platform/EventDispatcher.h"

namespace zentrove {

namespace platform::ane {
class RemoteNotifier;
}

// The platform's remote notifications: where styles are supported it
// subscribes for alert, badge and sound and hands the device token to the
// device report. The desktop supports none, so it does nothing there.
class CModulePushNotification : public CModuleBase {
public:
    static constexpr const char* NAME = "CModulePushNotification";
    static inline const std::vector<std::string> PREFERRED_STYLES = {"alert", "badge", "sound"};

    CModulePushNotification();
    ~CModulePushNotification() override;

    platform::ane::RemoteNotifier* notifier() const { return _notifier.get(); }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    void stopHearing();

    std::unique_ptr<platform::ane::RemoteNotifier> _notifier;
    platform::Listener _onToken;
    platform::Listener _onNotification;
    platform::Listener _onStatus;
};

}  // namespace zentrove
