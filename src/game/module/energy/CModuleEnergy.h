#pragma once
#include <limits>

#include "engine/module/CModuleBase.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"
#include "platform/props/PropertyObject.h"

namespace zentrove {

// Counts energy up between account updates: one point every 10 minutes below
// 50, so the panel stays current without asking the server, and works out when
// the meter will be full for the background reminder. The count is local only:
// the next account update replaces it with the server's.
class CModuleEnergy : public CModuleBase, public platform::PropertyObject {
public:
    static constexpr const char* NAME = "CModuleEnergy";
    static constexpr const char* NOTIFICATION_CODE_ENERGY = "NOTIFICATION_CODE_ENERGY";
    static constexpr int Max_Energy = 50;
    static constexpr int Recover_Time = 600000;

    CModuleEnergy();

    static const platform::PropertyTable& classProperties();
    const platform::PropertyTable& propertyTable() const override { return classProperties(); }

    // Epoch milliseconds at which the meter reaches 50; NaN until an update told.
    double DestEnergyTime() const { return _destEnergyTime; }
    // Whether a point is pending (tests and diagnostics).
    bool hasPendingTimer() const { return _timer != 0; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    void onRemoteData(const Json& info);
    // The fields the account update came with; none when the account module cannot tell.
    static const Json* lastChange();
    void startTimer(double delayMs);
    void onTimer();
    void cancelTimer();

    platform::OwnedTimers _timers;
    platform::TimerId _timer = 0;
    double _dueAt = 0;  // epoch ms of the pending point
    double _destEnergyTime = std::numeric_limits<double>::quiet_NaN();
    platform::Subscription _remoteData;
};

}  // namespace zentrove
