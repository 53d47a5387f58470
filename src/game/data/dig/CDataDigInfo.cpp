/*
 * Keeps the dig record and turns a running dig into a finished one when its time is up. The server
 * reply, the timer and outside callers all pass through setData, which stores the record,
 * announces it and starts a timer for what remains. getRemoteData returns the record held now; the
 * fetched one comes later through the event.
 */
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
    cancelTimer();
    _guard.reset();
    _record = nullptr;
    CDataModuleBase::onDestroy(params);
}

void CDataDigInfo::cancelTimer() {
    if (_timer) {
        if (auto* rt = platform::Runtime::current()) rt->timers().clearTimer(_timer);
    }
    _timer = 0;
}

Json CDataDigInfo::getData(const Params&) { return _record; }

void CDataDigInfo::setData(const Json& data, const Params&) {
    if (data.is_null()) return;
    _record = data;
    CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataDigInfo, false, _record);
    // Cancelled after the event, as a listener may itself have called setData and started a timer.
    cancelTimer();
    auto* rt = platform::Runtime::current();
    if (!rt || !isDigging(_record)) return;
    // A remaining time beyond what the timers can count would come due at once; hold it to about 30 years.
    const double ms = std::min(TableValue::numberOr(_record["remaintime"], 0), MAX_TIMER_MS);
    _timer = rt->timers().setTimeout(ms, _guard.wrap([this] {
        // This timer has fired, so its id is dropped before setData would clear it.
        _timer = 0;
        Json done = _record;
        // With nothing remaining isDigging is false, so the setData below announces the end and
        // starts no further timer.
        done["remaintime"] = 0;
        setData(done);
    }));
}

Json CDataDigInfo::getRemoteData(const Params&) {
    CRemoteCall::o().request(ROUTE_GET, Json::object(), _guard.wrap([this](const Json& reply) {
        if (!reply.is_object() || reply.contains("errcode")) return;
        const Json& dig = TableValue::cell(reply, "digInfo");
        if (!dig.is_null()) setData(dig);
    }));
    return _record;
}

}  // namespace zentrove
