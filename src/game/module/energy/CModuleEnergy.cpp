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
    return std::isfinite(v) ? v : 0;
}

}  // namespace

CModuleEnergy::CModuleEnergy() : CModuleBase(NAME) {}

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
    cancelTimer();
    const auto next = TableValue::number(TableValue::cell(info, "nextEnergyTime"));
    if (!next || *next == 0 || !std::isfinite(*next)) return;
    if (*next < 0) {
        CToolLog::o().warn(std::string("[CModuleEnergy] negative time to the next point: ")
                               .append(TableValue::text(TableValue::cell(info, "nextEnergyTime"))));
        return;
    }
    startTimer(*next);
    const double energy = energyOf(CEngine::getData(CDataUserInfo::NAME));
    const double now = static_cast<double>(platform::wallClockMillis());
    _destEnergyTime = now + (Max_Energy - energy - 1) * Recover_Time + *next;
}

void CModuleEnergy::startTimer(double delayMs) {
    _timer = _timers.after(delayMs, [this] {
        _timer = 0;
        onTimer();
    });
}

void CModuleEnergy::onTimer() {
    Json info = CEngine::getData(CDataUserInfo::NAME);
    if (!info.is_object()) return;
    const double energy = energyOf(info);
    if (energy >= Max_Energy) return;
    info["energy"] = static_cast<long long>(std::trunc(energy)) + 1;
    CEngine::setData(CDataUserInfo::NAME, info);
    startTimer(Recover_Time);
}

void CModuleEnergy::cancelTimer() {
    _timers.cancel(_timer);
    _timer = 0;
}

}  // namespace zentrove
