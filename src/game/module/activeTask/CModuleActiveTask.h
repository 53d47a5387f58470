#pragma once
#include <functional>

#include "engine/module/CModuleBase.h"
#include "platform/Guard.h"

namespace zentrove {

// The activity tasks as far as the start of a login needs them: the server
// is asked to set up the day's activity tasks.
class CModuleActiveTask : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleActiveTask";
    static constexpr const char* ROUTE_INIT = "main.activeTaskHandler.initTasks";

    CModuleActiveTask();

    // Calls back on any reply.
    void initActiveTask(std::function<void()> cb);

protected:
    void onDestroy(const Params& params) override;

private:
    platform::Guard _guard;
};

}  // namespace zentrove
