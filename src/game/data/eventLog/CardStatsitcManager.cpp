/*
 * Takes a copy of the count map from CDataCardStatistics, adds the uses and hands the whole map
 * back once, so one save covers the whole list.
 */
#include "game/data/eventLog/CardStatsitcManager.h"

#include <limits>

#include "engine/engine/CEngine.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/eventLog/CDataCardStatistics.h"

namespace zentrove {

void CardStatsitcManager::IncreseCardUsedTimes(const Json& cardOrderIds) {
    Json map = CEngine::getData("CDataCardStatistics");
    if (!map.is_object() || !cardOrderIds.is_array()) {
        CToolLog::o().warn("card statistics not entered or ids not a list; uses not counted");
        return;
    }
    for (const auto& id : cardOrderIds) {
        const std::string key = TableValue::text(id);
        // An empty id names no card, and an id equal to the upload-time key would overwrite that
        // time.
        if (key.empty() || key == CDataCardStatistics::LAST_UPLOAD) continue;
        auto n = map.contains(key) ? TableValue::number(map[key]) : std::nullopt;
        // A stored count beyond int's range is held at its end, never wrapped negative.
        const int count = n ? TableValue::wholeInt(*n) : 0;
        // A count of 4 becomes 5, and a new id starts at 1.
        map[key] = count < std::numeric_limits<int>::max() ? count + 1 : count;
    }
    CEngine::setData("CDataCardStatistics", map);
}

}  // namespace zentrove
