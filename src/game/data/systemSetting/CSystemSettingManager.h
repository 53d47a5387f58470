#pragma once

namespace zentrove {

// The battle speed of the settings.
class CSystemSettingManager {
public:
    static void setBattleSpeed(double speed);
    // 1.5 or 2 when the settings hold exactly that number, else 1.
    static double getBattleSpeed();
};

}  // namespace zentrove
