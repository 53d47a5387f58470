#pragma once
#include <functional>
#include <vector>

#include "platform/Timers.h"

namespace zentrove {

// The pending delayed calls of one view, on the runtime's timers: all of
// them are cancelled when the view is disposed (or this is destroyed).
class StepTimers {
public:
    StepTimers() = default;
    ~StepTimers();
    StepTimers(const StepTimers&) = delete;
    StepTimers& operator=(const StepTimers&) = delete;

    void after(double ms, std::function<void()> fn);
    void cancelAll();
    size_t pending() const;

private:
    std::vector<platform::TimerId> _ids;
};

}  // namespace zentrove
