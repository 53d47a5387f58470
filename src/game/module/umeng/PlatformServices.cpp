/*
 * Clears static state that outlives single modules, first through the extension classes' own
 * resets, then by setting two values of the notification module directly.
 */
#include "game/module/umeng/PlatformServices.h"

#include "ane/device/AirChartboost.h"
#include "ane/device/AndroidUpdate.h"
#include "ane/device/MACAddress.h"
#include "ane/getui/Getui.h"
#include "ane/localNotification/NotificationManager.h"
#include "ane/memwarn/MemoryWarning.h"
#include "game/module/localNotification/CModuleLocalNotification.h"
#include "game/module/umeng/UmengameManager.h"

namespace zentrove {

void PlatformServices::reset() {
    // This also runs Umengame::reset(), which is why that class is not reset here.
    UmengameManager::reset();
    NotificationManager::reset();
    Getui::reset();
    MemoryWarning::reset();
    AndroidUpdate::reset();
    MACAddress::reset();
    AirChartboost::reset();
    CModuleLocalNotification::SWITCH_ACITIVITY = false;
    CModuleLocalNotification::setRandomSource(nullptr);
}

}  // namespace zentrove
