/*
 * Answers questions about the held settings, fetched from the engine at each call, and builds the
 * record for a first run.
 */
#include "game/data/systemSetting/CSystemSetting.h"

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/utils/LooseValue.h"
#include "game/data/TableValue.h"

namespace zentrove {

bool CSystemSetting::animationOn() {
    const Json settings = CEngine::getData(NAME);
    return LooseValue::flag(LooseValue::field(settings, "animation"));
}

bool CSystemSetting::notificationOn() {
    const Json settings = CEngine::getData(NAME);
    const Json& v = LooseValue::field(settings, NOTIFICATION_KEY);
    // Null is tested first, so a record without this key reads as on; animationOn has no such
    // default.
    return v.is_null() || LooseValue::flag(v);
}

Json CSystemSetting::firstRunRecord() {
    Json dic;
    if (auto table = JsonManager::o().getJson("xdataDic", false); table && table->is_object()) dic = *table;
    const Json& anim = TableValue::cell(dic, "battle_anim_open");
    // A speed given as text counts too: "1.5" gives 1.5, while a missing, unreadable or zero speed
    // falls back to 1.0 below.
    const auto speed = TableValue::number(TableValue::cell(dic, "battleSpeed"));
    return {{"sound", true},
            {"music", true},
            // Without the switch in the table the movie plays, as the shipped table has it.
            {"animation", anim.is_null() ? true : TableValue::flag(anim)},
            {"battleSpeed", speed && *speed != 0 ? *speed : 1.0},
            {"isFirstHelp", true}};
}

}  // namespace zentrove
