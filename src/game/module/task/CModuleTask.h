#pragma once
#include <functional>
#include <memory>

#include "engine/module/CModuleBase.h"
#include "engine/net/CRemoteCall.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class NewTaskBox;

// The bounty tasks as far as the start of a login needs them: the day's
// tasks fetched, the new ones kept and shown to the player once.
class CModuleTask : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleTask";
    static constexpr const char* ROUTE_GET_TASKS = "main.dailyHandler.getTasks";
    static constexpr const char* ROUTE_REQUIRE_TASKS = "main.dailyHandler.requireTasks";
    static constexpr const char* ROUTE_FIRST_TASK = "main.dailyHandler.publishFirstTask";
    static constexpr const char* ROUTE_QISHI_TASK = "main.dailyHandler.publishQISHITask";
    static constexpr const char* PUSH_COMPLETE = "complete_daily_task";
    // The starting task the world map hands out; the current list never shows it.
    static constexpr int QISHI_TASK_ID = 21;

    using Callback = std::function<void()>;
    using ReplyCallback = std::function<void(const Json& reply)>;

    // Hears the server's completions from now on, for the whole run.
    CModuleTask();

    // New bounty tasks wait for the player (the hub's task building shows a dot).
    static inline bool mhasNewTask = false;
    // The world map's tutorial has shown the starting tasks (the daily check-in reads it).
    static inline bool isTaskShowed = false;

    // The three task lists become empty.
    void initData();
    // Nothing to hand out before the day's tasks: calls back at once.
    void addFirstTask(const Callback& cb);
    // Fetches the day's tasks; the new ones join the new and current lists. Calls back with any reply.
    void getDailyTask(ReplyCallback cb);
    // Shows the new tasks (each id once) and calls back when the player closes the box, then forgets
    // them; with none calls back at once.
    void showNewTask(Callback cb);
    // The first bounty task and the starting task: the new-task list becomes the reply's "task" alone.
    // Calls back on any reply; a failure is only logged.
    void giveFirstTask(Callback cb = nullptr);
    void giveQISHITask(Callback cb = nullptr);
    // The current-task list becomes the reply (an array of tasks) less its last starting task; a failure
    // is only logged. Calls back on any reply.
    void requireTasks(Callback cb);
    // Shows the current tasks (one per taskid, the last one winning; those also in the new-task list
    // marked new) and calls back when the box is closed, then empties the current list; with none
    // calls back at once.
    void showCurrentTaskFromLocal(Callback cb);
    bool hasNewTask() const { return !_newTasks.empty(); }
    // What showCurrentTaskFromLocal shows: one task per taskid (the one nearest the end), from the end of the
    // list, each with isNew telling whether its taskid is among the fresh tasks.
    static Json currentPresentation(const Json& current, const Json& fresh);

    // Presents the latest completion not presented yet: the starting task opens the hero choice, and nothing
    // follows it (cb is not run); the completion box of other tasks is not built yet, so they are logged and
    // the next one follows. With none left cb runs.
    void showCompleteTask(Callback cb);

    const Json& newTasks() const { return _newTasks; }
    const Json& currentTasks() const { return _currentTasks; }
    const Json& finishedTasks() const { return _finishedTasks; }

protected:
    void onDestroy(const Params& params) override;

private:
    // Behind the network overlay: sends the route and hands the reply on while this module lives.
    void ask(const char* route, ReplyCallback onReply);
    void publish(const char* route, Callback cb);
    void onCompleted(const Json& record);

    Json _newTasks = Json::array();
    Json _currentTasks = Json::array();
    Json _finishedTasks = Json::array();
    std::weak_ptr<NewTaskBox> _box;
    platform::Guard _guard;
    // The completion push outlives a destroy of the module: only the object's end stops it.
    CRemoteCall::PushAction _onComplete;
    platform::Guard _life;
};

}  // namespace zentrove
