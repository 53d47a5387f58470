#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/module/CModuleBase.h"
#include "platform/EventDispatcher.h"
#include "platform/Subscription.h"

namespace zentrove {

class NotificationManager;

// Reminders through the phone's local notifications: on going to the
// background a fortnight of daily reminders, four special-event teasers and
// the energy-full reminder; on coming back they are cancelled; the
// dig-finished reminder follows the digging state. iOS and Android only.
class CModuleLocalNotification : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleLocalNotification";
    static constexpr const char* NOTIFICATION_CODE = "NOTIFICATION_CODE_";
    static constexpr int64_t ONE_DAY_TIME = 86400000;
    static constexpr const char* EVENT_TITLE = "特殊事件发生啦";
    static constexpr const char* EVENT_TEXT = "zaz遇到麻烦了，快去看看吧~";
    static constexpr const char* DIG_TEXT = "哇塞！挖出宝贝了，英雄快来看看吧！";

    // Set while another application or a native screen holds the screen:
    // going to the background then schedules nothing.
    static inline bool SWITCH_ACITIVITY = false;

    CModuleLocalNotification();
    ~CModuleLocalNotification() override;

    // Hears "KActivate", "KDeactivate" and "KDataDigInfo" (iOS and Android, once entered).
    void addEventListener();

    NotificationManager* manager() const { return _manager.get(); }
    const std::string& platformType() const { return _platformType; }

    // Where the teasers' random 0 to under 3 hours comes from (tests may fix it).
    using RandomMillis = std::function<int64_t()>;
    static void setRandomSource(RandomMillis source);

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    void cancelRegular();
    void scheduleAll();
    void onDigInfo(const Json& data);

    std::unique_ptr<NotificationManager> _manager;
    std::string _platformType;
    // Owned: they go with the module, also when the bus has gone first at shutdown.
    platform::Subscriptions _bus;
};

}  // namespace zentrove
