#include "game/module/task/CModuleTask.h"

#include <set>

#include "engine/engine/CEngine.h"
#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/module/task/NewTaskBox.h"

namespace zentrove {

namespace {
constexpr const char* LOADING = "CModuleNetworkLoading";
}

CModuleTask::CModuleTask() : CModuleBase(NAME) {}

void CModuleTask::initData() {
    _newTasks = Json::array();
    _currentTasks = Json::array();
    _finishedTasks = Json::array();
}

void CModuleTask::addFirstTask(const Callback& cb) {
    if (cb) cb();
}

void CModuleTask::getDailyTask(ReplyCallback cb) {
    CEngine::enterModule(LOADING);
    CRemoteCall::o().request(ROUTE_GET_TASKS, Json::object(),
                             _guard.wrap([this, cb = std::move(cb)](const Json& reply) {
                                 CEngine::exitModule(LOADING);
                                 const bool ok = reply.is_object() && !reply.contains("errcode");
                                 const auto& tasks = TableValue::cell(reply, "newTasks");
                                 if (ok && tasks.is_array()) {
                                     for (const auto& t : tasks) {
                                         _newTasks.push_back(t);
                                         _currentTasks.push_back(t);
                                     }
                                 } else if (!ok) {
                                     CToolLog::o().debug(std::string("[CModuleTask] no daily tasks: ") + reply.dump());
                                 }
                                 if (cb) cb(reply);
                             }));
}

void CModuleTask::showNewTask(Callback cb) {
    if (_newTasks.empty()) {
        if (cb) cb();
        return;
    }
    Json shown = Json::array();
    std::set<std::string> seen;
    for (auto task : _newTasks) {
        const std::string id = TableValue::text(TableValue::cell(task, "taskid"));
        if (!id.empty() && !seen.insert(id).second) continue;
        if (task.is_object()) task["isNew"] = true;
        shown.push_back(std::move(task));
    }
    _box = NewTaskBox::popWithData(shown, _guard.wrap([this, cb = std::move(cb)] {
        if (cb) cb();
        _newTasks = Json::array();
    }));
}

void CModuleTask::onDestroy(const Params& params) {
    _guard.reset();
    if (auto box = _box.lock()) box->removeFromParent(true);
    initData();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
