#pragma once
#include <memory>

#include "platform/Json.h"

namespace zentrove {

// The activity-task table "dailyActiveTask", copied on first use.
class ActiveTaskData {
public:
    static ActiveTaskData& inst();
    // Drops the instance (tests).
    static void reset();

    // Raises std::logic_error("singleton error") when an instance exists.
    ActiveTaskData();
    ~ActiveTaskData();
    ActiveTaskData(const ActiveTaskData&) = delete;
    ActiveTaskData& operator=(const ActiveTaskData&) = delete;

    // The row whose taskid, as a text, equals taskId as a text; null when none.
    Json getTaskInfo(const Json& taskId) const;
    // Gives each task its row's "index" as a number and sorts the list by it,
    // ascending, in place. A task without a row keeps its own "index" and goes
    // after the known ones, in its order (one log line each).
    Json& sortByIndex(Json& tasks) const;

private:
    Json _table;
    static inline ActiveTaskData* _live = nullptr;
};

}  // namespace zentrove
