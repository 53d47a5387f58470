/*
 * Answers task lookups and sorts task lists from the rows of dailyActiveTask, loaded once in the
 * constructor. inst() creates the instance on demand and the slot owns it, while _live also
 * catches a second one constructed directly. sortByIndex() runs a linear getTaskInfo() scan for
 * each task.
 */
#include "game/data/activeTask/ActiveTaskData.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"

namespace zentrove {

namespace {
std::unique_ptr<ActiveTaskData>& slot() {
    static std::unique_ptr<ActiveTaskData> instance;
    return instance;
}
}  // namespace

ActiveTaskData& ActiveTaskData::inst() {
    auto& s = slot();
    if (!s) s = std::make_unique<ActiveTaskData>();
    return *s;
}

void ActiveTaskData::reset() { slot().reset(); }

ActiveTaskData::ActiveTaskData() {
    // The check comes before _live is set, so a refused construction leaves the existing instance
    // registered.
    if (_live) throw std::logic_error("singleton error");
    _live = this;
    auto table = JsonManager::o().getJson("dailyActiveTask");
    if (table && table->is_array()) {
        _table = std::move(*table);
    } else {
        CToolLog::o().warn("[ActiveTaskData] no table dailyActiveTask");
        _table = Json::array();
    }
}

ActiveTaskData::~ActiveTaskData() {
    if (_live == this) _live = nullptr;
}

Json ActiveTaskData::getTaskInfo(const Json& taskId) const {
    // Both sides are compared as texts, so 5 finds "5"; the first matching row wins.
    const std::string id = TableValue::text(taskId);
    for (const auto& row : _table) {
        if (TableValue::text(TableValue::cell(row, "taskid")) == id) return row;
    }
    CToolLog::o().warn("[ActiveTaskData] no row for task " + id);
    return nullptr;
}

Json& ActiveTaskData::sortByIndex(Json& tasks) const {
    if (!tasks.is_array()) return tasks;
    struct Item {
        double index;
        bool known;
        Json task;
    };
    std::vector<Item> items;
    for (auto& task : tasks) {
        const Json row = getTaskInfo(TableValue::cell(task, "taskid"));
        const auto index = TableValue::number(TableValue::cell(row, "index"));
        if (index && task.is_object()) {
            // The index has to be written before the task is moved into the item on the next line.
            task["index"] = *index;
            items.push_back({*index, true, std::move(task)});
        } else {
            // Logged by the lookup.
            items.push_back({0, false, std::move(task)});
        }
    }
    // Two unknown tasks compare as equal, and the stable sort then keeps their order. Tasks with
    // the indexes 3, none, 1 come out as 1, 3, none.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.known != b.known) return a.known;
        return a.known && a.index < b.index;
    });
    Json sorted = Json::array();
    for (auto& item : items) sorted.push_back(std::move(item.task));
    // The old elements have been moved from, so the list is unusable until this assignment.
    tasks = std::move(sorted);
    return tasks;
}

}  // namespace zentrove
