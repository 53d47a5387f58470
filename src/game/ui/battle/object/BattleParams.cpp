/*
 * Reads and writes the one parameter object behind the static methods, with neutral fallbacks when
 * it is absent.
 */
#include "game/ui/battle/object/BattleParams.h"

#include "engine/utils/LooseValue.h"
#include "game/data/TableValue.h"
#include "game/data/systemSetting/CSystemSettingManager.h"

namespace zentrove {

void BattleParams::setBattleType(const Json& type) {
    if (!_params || !_params->is_object()) {
        // A value that is not a record is replaced inside the same object, so other holders of the
        // shared pointer see the change.
        if (!_params) _params = std::make_shared<Json>();
        *_params = Json::object();
    }
    (*_params)["battleType"] = type;
}

int BattleParams::battleType() {
    if (!_params || !_params->is_object()) return 0;
    return TableValue::wholeInt(TableValue::numberOr(TableValue::cell(*_params, "battleType"), 0));
}

std::string BattleParams::level() {
    if (!_params || !_params->is_object() || !_params->contains("level")) return "";
    return LooseValue::text((*_params)["level"]);
}

double BattleParams::battleSpeed() {
    const double speed = CSystemSettingManager::getBattleSpeed();
    // Callers divide durations by this, so zero or less becomes 1.
    return speed > 0 ? speed : 1;
}

}  // namespace zentrove
