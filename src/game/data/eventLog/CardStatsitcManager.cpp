#include "game/data/eventLog/CardStatsitcManager.h"

#include "engine/engine/CEngine.h"
#include "engine/utils/CToolLog.h"
#include "game/data/eventLog/CDataCardStatistics.h"
#include "game/data/TableValue.h"

namespace zentrove {

void CardStatsitcManager::IncreseCardUsedTimes(const nlohmann::json& cardOrderIds) {
    nlohmann::json map = CEngine::getData("CDataCardStatistics");
    if (!map.is_object() || !cardOrderIds.is_array()) {
        CToolLog::o().warn("card statistics not entered or ids not a list; uses not counted");
        return;
    }
    for (const auto& id : cardOrderIds) {
        const std::string key = TableValue::text(id);
        if (key.empty() || key == CDataCardStatistics::LAST_UPLOAD) continue;
        auto n = map.contains(key) ? TableValue::number(map[key]) : std::nullopt;
        map[key] = n ? static_cast<long long>(*n) + 1 : 1;
    }
    CEngine::setData("CDataCardStatistics", map);
}

}  // namespace zentrove
