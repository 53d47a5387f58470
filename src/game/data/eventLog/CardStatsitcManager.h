#pragma once
#include "platform/Json.h"

namespace zentrove {

// Counts the owned cards a duel takes in, for the daily upload of "CDataCardStatistics".
class CardStatsitcManager {
public:
    // One use for every owned-card id of the array (an id given twice counts twice).
    static void IncreseCardUsedTimes(const Json& cardOrderIds);
};

}  // namespace zentrove
