#pragma once
#include "game/data/CStoredRecordModule.h"

namespace zentrove {

// The player's settings {sound, music, animation, battleSpeed, isFirstHelp}, kept on the device.
class CSystemSetting : public CStoredRecordModule {
public:
    static constexpr const char* NAME = "CSystemSetting";
    static constexpr const char* STORE_KEY = "KDataSystemSetting";
    // The reminders switch of the hub's settings; absent (as in the first record) means on.
    static constexpr const char* NOTIFICATION_KEY = "notification";

    CSystemSetting() : CStoredRecordModule(NAME, STORE_KEY) {}

    // The first run's settings, partly from the table "xdataDic".
    static Json firstRunRecord();
    // Whether the battle animation (the battle movie) is switched on in the held settings.
    static bool animationOn();
    // Whether the player lets the game schedule its reminders.
    static bool notificationOn();

protected:
    Json firstRecord() const override { return firstRunRecord(); }
};

}  // namespace zentrove
