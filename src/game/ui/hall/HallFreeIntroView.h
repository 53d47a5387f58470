#pragma once
#include <memory>
#include <string>

#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Json.h"
#include "platform/Subscription.h"

namespace zentrove {

// The free-fight lobby: its rules, a tip, the count the server gives, and
// start (matchmaking of the free hall), deck and close. While it lives it
// hears the count's push.
class HallFreeIntroView : public QCpuLayer {
public:
    static constexpr const char* NAME = "HallFreeIntroView";
    static constexpr const char* CLASS_NAME = "hall.freeIntro";
    static constexpr const char* PUSH_TIMES = "hall.freeIntroChange";
    static constexpr const char* CLOSED_EVENT = "onCloseFreeBattle:dqx";

    explicit HallFreeIntroView(platform::display::DisplayObjectPtr clip);
    ~HallFreeIntroView() override;
    std::string className() const override { return NAME; }

    // Writes "num/total" as sent; an object lacking either changes nothing.
    void refreshTimes(const Json& times);
    bool disposed() const { return _disposed; }
    const platform::display::DisplayObjectPtr& clip() const { return _clip; }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void _onClose();
    void _onStart();
    void _stopHearing();

    platform::display::DisplayObjectPtr _clip;
    platform::Subscriptions _listening;
    CRemoteCall::PushAction _onTimes;
    bool _disposed = false;
};

}  // namespace zentrove
