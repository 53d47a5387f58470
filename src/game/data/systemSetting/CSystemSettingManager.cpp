/*
 * Reads and writes the battle speed inside the shared settings record, writing the whole record
 * back so that the other settings survive.
 */
#include "game/data/systemSetting/CSystemSettingManager.h"

#include "engine/engine/CEngine.h"
#include "game/data/TableValue.h"
#include "game/data/systemSetting/CSystemSetting.h"

namespace zentrove {

void CSystemSettingManager::setBattleSpeed(double speed) {
    Json settings = CEngine::getData(CSystemSetting::NAME);
    if (!settings.is_object()) settings = Json::object();
    settings["battleSpeed"] = speed;
    CEngine::setData(CSystemSetting::NAME, settings);
}

double CSystemSettingManager::getBattleSpeed() {
    const Json settings = CEngine::getData(CSystemSetting::NAME);
    const Json& speed = TableValue::cell(settings, "battleSpeed");
    if (!speed.is_number()) return 1;
    const double v = speed.get<double>();
    // The stored speed is limited here, not in setBattleSpeed: a held 3 reads as 1.
    return v == 1.5 || v == 2 ? v : 1;
}

}  // namespace zentrove
