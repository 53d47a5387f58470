#include "game/data/dig/CDataDigInfo.h"

#include <algorithm>

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/net/CRemoteCall.h"
#include "game/data/TableValue.h"
#include "game/module/dig/DigManager.h"
#include "platform/Runtime.h"

namespace zentrove {

namespace {
constexpr double MAX_TIMER_MS = 1e12;
}  // namespace

bool CDataDigInfo::isDigging(const Json& dig) { return DigManager::isDigging(dig); }

void CDataDigInfo::onInit(const Params& params) {
    CDataModuleBase::onInit(params);
    _record = Json::object();
}

void CDataDigInfo::onDestroy(const Params& params) {
    _timer = 0;
    _timers.cancelAll();
    _record = nullptr;
    CDataModuleBase::onDestroy(params);
}

void CDataDigInfo::cancelTimer() {
    _timers.cancel(_timer);
    _timer = 0;
}

Json CDataDigInfo::getData(const Params&) { return _record; }

void CDataDigInfo::setData(const Json& data, const Params&) {
    if (data.is_null()) return;
    _record = data;
    CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataDigInfo, false, _record);
    cancelTimer();
    if (!platform::Runtime::current() || !isDigging(_record)) return;
    // A remaining time beyond what the timers can count would come due at once; hold it to about 30 years.
    const double ms = std::min(TableValue::numberOr(_record["remaintime"], 0), MAX_TIMER_MS);
    _timer = _timers.after(ms, [this] {
        _timer = 0;
        Json done = _record;
        done["remaintime"] = 0;
        setData(done);
    });
}

Json CDataDigInfo::getRemoteData(const Params&) {
    CRemoteCall::o().request(ROUTE_GET, Json::object(), _timers.wrap([this](const Json& reply) {
        if (!reply.is_object() || reply.contains("errcode")) return;
        const Json& dig = TableValue::cell(reply, "digInfo");
        if (!dig.is_null()) setData(dig);
    }));
    return _record;
}

}  // namespace zentrove
