/*
 * Keeps three task lists, new, current and finished, and moves tasks from server replies and
 * pushes to the screen. Fetches and publications fill the new and current lists, and the show
 * methods hand copies to a NewTaskBox. Completions go through the finished list, which is worked
 * off from its end. Replies and box closings run under _guard, which a destroy resets, while the
 * completion push runs under _life.
 */
#include "game/module/task/CModuleTask.h"

#include <set>

#include "engine/engine/CEngine.h"
#include "engine/engine/CModules.h"
#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/module/loading/LoadingHold.h"
#include "game/module/task/NewTaskBox.h"

namespace zentrove {

namespace {
constexpr const char* LOADING = "CModuleNetworkLoading";
}

CModuleTask::CModuleTask() : CModuleBase(NAME) {
    _onComplete = CRemoteCall::pushAction(_life.wrap([this](const Json& body) { onCompleted(body); }));
    CRemoteCall::o().addEventListener(PUSH_COMPLETE, _onComplete);
}

void CModuleTask::onCompleted(const Json& record) {
    if (!record.is_object()) {
        CToolLog::o().error(std::string("[CModuleTask] a completion that is no record: ") + record.dump());
        return;
    }
    _finishedTasks.push_back(record);
    // A push has no caller waiting for the end of the presentation, so there is no callback to
    // pass.
    showCompleteTask(nullptr);
}

void CModuleTask::showCompleteTask(Callback cb) {
    while (!_finishedTasks.empty()) {
        // Must be a copy: the erase below destroys the element it is read from.
        const Json record = _finishedTasks.back();
        _finishedTasks.erase(_finishedTasks.end() - 1);
        const auto id = TableValue::number(TableValue::cell(record, "taskid"));
        // Returning here leaves older completions in the list for the next call. With ids 4, 21, 5
        // the 5 is logged, 21 opens the hero choice and 4 stays.
        if (id && *id == QISHI_TASK_ID) {
            // The hero choice takes the place of the completion box; the first task comes later.
            CEngine::enterModule(CModules::CHOOSE_HERO);
            return;
        }
        CToolLog::o().info(std::string("[CModuleTask] the completion box is not built yet; not shown: ") +
                           record.dump());
    }
    if (cb) cb();
}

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
                                 // A good reply without a task array changes nothing and is not
                                 // logged. Only a refusal reaches the log.
                                 if (ok && tasks.is_array()) {
                                     for (const auto& t : tasks) {
                                         // Appended without an id check, so fetching twice can put
                                         // a task in twice. The show methods drop such repeats.
                                         _newTasks.push_back(t);
                                         _currentTasks.push_back(t);
                                     }
                                 } else if (!ok) {
                                     CToolLog::o().debug(std::string("[CModuleTask] no daily tasks: ") + reply.dump());
                                 }
                                 // Failed replies are passed on too, so the caller has to look for
                                 // an errcode itself.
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
    // Taken by value, so the isNew mark goes into the shown copy and _newTasks keeps the task as
    // the server sent it.
    for (auto task : _newTasks) {
        const std::string id = TableValue::text(TableValue::cell(task, "taskid"));
        // The first task of an id wins: 5, 7, 5 shows 5, 7. Tasks without an id cannot be compared
        // and are all kept.
        if (!id.empty() && !seen.insert(id).second) continue;
        if (task.is_object()) task["isNew"] = true;
        shown.push_back(std::move(task));
    }
    _box = NewTaskBox::popWithData(shown, _guard.wrap([this, cb = std::move(cb)] {
        // The callback runs before the list is emptied, so hasNewTask() still says true inside it.
        if (cb) cb();
        _newTasks = Json::array();
    }));
}

void CModuleTask::ask(const char* route, ReplyCallback onReply) {
    // Shared with the reply handler, which runs after this method has returned and must end this
    // very hold.
    auto hold = std::make_shared<LoadingHold>(LoadingHold::enter());
    CRemoteCall::o().request(route, Json::object(),
                             _guard.wrap([hold, onReply = std::move(onReply)](const Json& reply) {
                                 // The overlay hold ends before onReply runs, so whatever onReply
                                 // opens does not start behind it. onReply is called unchecked and
                                 // must not be empty.
                                 hold->exit();
                                 onReply(reply);
                             }));
}

void CModuleTask::publish(const char* route, Callback cb) {
    // The bare this is covered by the guard that ask puts around the whole handler. route is kept
    // as a pointer, so it has to outlive the request, as the class's route constants do.
    ask(route, [this, route, cb = std::move(cb)](const Json& reply) {
        const auto& task = TableValue::cell(reply, "task");
        // Replaces the new list instead of adding to it, and leaves the current list alone. A
        // failure keeps the old new-task list.
        if (reply.is_object() && !reply.contains("errcode") && !task.is_null()) _newTasks = Json::array({task});
        else CToolLog::o().debug(std::string("[CModuleTask] ") + route + " failed: " + reply.dump());
        if (cb) cb();
    });
}

void CModuleTask::giveFirstTask(Callback cb) { publish(ROUTE_FIRST_TASK, std::move(cb)); }

void CModuleTask::giveQISHITask(Callback cb) { publish(ROUTE_QISHI_TASK, std::move(cb)); }

void CModuleTask::requireTasks(Callback cb) {
    ask(ROUTE_REQUIRE_TASKS, [this, cb = std::move(cb)](const Json& reply) {
        if (reply.is_array()) {
            Json tasks = reply;
            // Walks from the end to find the last starting task: 4, 21, 9 becomes 4, 9. The loop
            // must stop right after the erase, which invalidates the iterator.
            for (auto it = tasks.end(); it != tasks.begin();) {
                --it;
                if (TableValue::numberOr(TableValue::cell(*it, "taskid"), 0) == QISHI_TASK_ID) {
                    tasks.erase(it);
                    break;
                }
            }
            _currentTasks = std::move(tasks);
        } else {
            CToolLog::o().debug(std::string("[CModuleTask] no current tasks: ") + reply.dump());
        }
        if (cb) cb();
    });
}

// Works only on its arguments. With current ids 3, 5, 3 and fresh id 5 it gives the last 3 with
// isNew false, then 5 with isNew true, and drops the first 3.
Json CModuleTask::currentPresentation(const Json& current, const Json& fresh) {
    std::set<long long> freshIds;
    if (fresh.is_array())
        for (const auto& t : fresh)
            if (auto id = TableValue::number(TableValue::cell(t, "taskid")))
                freshIds.insert(static_cast<long long>(*id));
    Json shown = Json::array();
    if (!current.is_array()) return shown;
    std::set<std::string> seen;
    for (auto it = current.rbegin(); it != current.rend(); ++it) {
        Json task = *it;
        const auto& idCell = TableValue::cell(task, "taskid");
        const std::string id = TableValue::text(idCell);
        if (!id.empty() && !seen.insert(id).second) continue;
        const auto n = TableValue::number(idCell);
        // A task whose id is no number counts as not new, since the fresh ids are collected as
        // numbers.
        if (task.is_object()) task["isNew"] = n && freshIds.count(static_cast<long long>(*n)) > 0;
        shown.push_back(std::move(task));
    }
    return shown;
}

void CModuleTask::showCurrentTaskFromLocal(Callback cb) {
    if (_currentTasks.empty()) {
        if (cb) cb();
        return;
    }
    // Has to be built before the current list is emptied below. That happens when the box opens,
    // not when it closes, so a second call meanwhile finds no tasks and calls back at once.
    const Json shown = currentPresentation(_currentTasks, _newTasks);
    // The new-task list stays: the tasks are still new to the hub.
    _currentTasks = Json::array();
    _box = NewTaskBox::popWithData(shown, _guard.wrap([cb = std::move(cb)] {
        if (cb) cb();
    }));
}

void CModuleTask::onDestroy(const Params& params) {
    // From here on, replies still under way and the closing of the box no longer reach the lists.
    // _life is left alone, so completions are still heard.
    _guard.reset();
    // The box is only held weakly and may be gone already.
    if (auto box = _box.lock()) box->removeFromParent(true);
    initData();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
