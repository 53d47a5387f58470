#pragma once
#include <functional>
#include <memory>

#include "engine/module/CModuleBase.h"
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

    using Callback = std::function<void()>;
    using ReplyCallback = std::function<void(const Json& reply)>;

    CModuleTask();

    // New bounty tasks wait for the player (the hub's task building shows a dot).
    static inline bool mhasNewTask = false;

    // The three task lists become empty.
    void initData();
    // Nothing to hand out before the day's tasks: calls back at once.
    void addFirstTask(const Callback& cb);
    // Fetches the day's tasks; the new ones join the new and current lists. Calls back with any reply.
    void getDailyTask(ReplyCallback cb);
    // Shows the new tasks (each id once) and calls back when the player closes the box, then forgets
    // them; with none calls back at once.
    void showNewTask(Callback cb);

    const Json& newTasks() const { return _newTasks; }
    const Json& currentTasks() const { return _currentTasks; }
    const Json& finishedTasks() const { return _finishedTasks; }

protected:
    void onDestroy(const Params& params) override;

private:
    Json _newTasks = Json::array();
    Json _currentTasks = Json::array();
    Json _finishedTasks = Json::array();
    std::weak_ptr<NewTaskBox> _box;
    platform::Guard _guard;
};

}  // namespace zentrove
