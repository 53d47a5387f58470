/*
 * Keeps the player's energy rising locally with a timer that adds one point per firing. The
 * account data event supplies the delay to the first point; after that onTimer() starts the next
 * wait itself until the meter is full. A non-zero _timer means a point is pending, and _dueAt
 * holds the time it is due. startTimer() overwrites _timer without cancelling, so it must be
 * called only when nothing is pending.
 */
#include "game/module/energy/CModuleEnergy.h"

#include <cmath>

#include "ane/localNotification/NotificationManager.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/ManufacturerUtils.h"
#include "game/data/TableValue.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "platform/Runtime.h"

namespace zentrove {

namespace {

double energyOf(const Json& info) {
    const double v = TableValue::numberOr(TableValue::cell(info, "energy"), 0);
    // A NaN or infinite energy becomes 0, so it cannot spread into the computed times or the
    // stored count.
    return std::isfinite(v) ? v : 0;
}

}  // namespace

CModuleEnergy::CModuleEnergy() : CModuleBase(NAME) {}

// The table is built once, on the first call, from the base class's properties plus
// DestEnergyTime.
const platform::PropertyTable& CModuleEnergy::classProperties() {
    static const platform::PropertyTable table = [] {
        platform::PropertyTable t(&PropertyObject::classProperties());
        t.number<CModuleEnergy>("DestEnergyTime", &CModuleEnergy::DestEnergyTime);
        return t;
    }();
    return table;
}

void CModuleEnergy::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    cancelTimer();
    // An active subscription is kept, so entering again without an exit does not make each update
    // arrive twice.
    if (!_remoteData.active()) {
        _remoteData = {
            CEventBus::sharedBus(), CDataEventConsts::KDataUserInfo_RemoteData,
            platform::listener(_timers.wrap([this](platform::Event&, const Json& data) { onRemoteData(data); }))};
    }
    // A reminder left from an earlier run is out of date once the game runs again.
    const std::string type = ManufacturerUtils::getManufacturerType();
    if (type == ManufacturerUtils::TYPE_IOS || type == ManufacturerUtils::TYPE_ANDROID) {
        NotificationManager manager;
        manager.cancel(NOTIFICATION_CODE_ENERGY);
        manager.dispose();
    }
}

void CModuleEnergy::onExit(const Params& params) {
    cancelTimer();
    _remoteData.reset();
    CModuleBase::onExit(params);
}

void CModuleEnergy::onRemoteData(const Json& info) {
    // The event carries the whole record, so after a push of other fields it still
    // holds the last "nextEnergyTime": old by now, it must not start the count again.
    const Json& nextCell = TableValue::cell(info, "nextEnergyTime");
    const Json* change = lastChange();
    if (change && !change->contains("nextEnergyTime") && TableValue::numberOr(nextCell, 0) > 0) {
        // A push that touched neither energy nor the time leaves the running count as it is.
        if (!change->contains("energy")) return;
        if (_timer) {
            // Energy spent or given: the next point still comes when it is due.
            _destEnergyTime = _dueAt + (Max_Energy - energyOf(info) - 1) * Recover_Time;
            return;
        }
    }
    cancelTimer();
    const auto next = TableValue::number(nextCell);
    // No usable time, or 0, means no point is on its way. The old timer is already cancelled, so
    // counting stops here.
    if (!next || *next == 0 || !std::isfinite(*next)) return;
    if (*next < 0) {
        CToolLog::o().warn(std::string("[CModuleEnergy] negative time to the next point: ")
                               .append(TableValue::text(TableValue::cell(info, "nextEnergyTime"))));
        return;
    }
    startTimer(*next);
    const double energy = energyOf(CEngine::getData(CDataUserInfo::NAME));
    const double now = static_cast<double>(platform::wallClockMillis());
    // With 47 energy and 120000 ms to the next point, the sum is 2 * 600000 + 120000 = 1320000 ms.
    // Points arrive after 2, 12 and 22 minutes, the last one making 50.
    _destEnergyTime = now + (Max_Energy - energy - 1) * Recover_Time + *next;
}

const Json* CModuleEnergy::lastChange() {
    auto* data = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataUserInfo>(CDataUserInfo::NAME);
    if (!data || !data->lastChange().is_object()) return nullptr;
    return &data->lastChange();
}

void CModuleEnergy::startTimer(double delayMs) {
    _dueAt = static_cast<double>(platform::wallClockMillis()) + delayMs;
    _timer = _timers.after(delayMs, [this] {
        // Cleared before onTimer(), which may start the next wait and store its id; clearing
        // afterwards would lose that id.
        _timer = 0;
        onTimer();
    });
}

void CModuleEnergy::onTimer() {
    Json info = CEngine::getData(CDataUserInfo::NAME);
    if (!info.is_object()) return;
    const double energy = energyOf(info);
    // At the maximum no new wait starts, so the chain ends until an account update starts it
    // again.
    if (energy >= Max_Energy) return;
    // The fraction is dropped before the point is added, so 12.7 becomes 13.
    info["energy"] = static_cast<long long>(std::trunc(energy)) + 1;
    CEngine::setData(CDataUserInfo::NAME, info);
    // Also started when this point made the meter full; that last firing then stops at the check
    // above.
    startTimer(Recover_Time);
}

void CModuleEnergy::cancelTimer() {
    _timers.cancel(_timer);
    _timer = 0;
}

}  // namespace zentrove
