#pragma once
#include "engine/ui/cpu/QCpuNode.h"
#include "platform/EventDispatcher.h"
#include "platform/OwnedTimers.h"

namespace zentrove {

// The gender step over the art "init1": boy or girl, then on to the name step.
class RoleInitStpe1View : public QCpuNode {
public:
    static constexpr double OK_FLAG_DELAY_MS = 100;

    explicit RoleInitStpe1View(DisplayObjectPtr art);
    std::string className() const override { return "RoleInitStpe1View"; }

    // 0 boy, 1 girl.
    int gender() const { return _gender; }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void choose(int gender);
    void setLook(int gender);
    void show(const char* childName, bool shown);
    void cancelFlagTimer();

    DisplayObjectPtr _art;
    int _gender = 0;
    platform::TimerId _flagTimer = 0;
    platform::Listener _onBoy, _onGirl, _onOk;
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
