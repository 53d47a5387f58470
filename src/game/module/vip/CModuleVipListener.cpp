/*
 * Writes the player's VIP level into the shared record from two sources: replies to check() and
 * the purchase push. Both end in apply(). A reply may also name a delay, after which check() runs
 * again, so the checks chain themselves through one timer. The reconnect listener lasts from init
 * to destroy, while the push listener, the timer and open requests belong to one enter and end on
 * exit.
 */
#include "game/module/vip/CModuleVipListener.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "game/data/TableValue.h"
#include "game/data/vip/CDataUserVipInfo.h"
#include "platform/Runtime.h"

namespace zentrove {

CModuleVipListener::CModuleVipListener() : CModuleBase(NAME) {}

CModuleVipListener::~CModuleVipListener() {
    // Covers a module destroyed without onDestroy(), which would have set the listener to null.
    if (_onReconnected) CEventBus::sharedBus().removeEventListener(CEventConsts::KReconnectedToServer, _onReconnected);
    cancelNext();
}

void CModuleVipListener::onInit(const Params& params) {
    CModuleBase::onInit(params);
    _onReconnected = platform::listener([this] {
        // The listener stays registered after exit, so it has to ask whether the module is
        // entered.
        if (isEnter()) check();
    });
    CEventBus::sharedBus().addEventListener(CEventConsts::KReconnectedToServer, _onReconnected);
}

void CModuleVipListener::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // A repeated enter keeps the existing listener, so one push is not handled twice; it still
    // runs a new check.
    if (!_onBought) {
        _onBought = CRemoteCall::pushAction(_entry.wrap([](const Json& body) { apply(body); }));
        CRemoteCall::o().addEventListener(PUSH_BOUGHT, _onBought);
    }
    check();
}

void CModuleVipListener::check() {
    CRemoteCall::o().request(ROUTE_IS_VIP, Json::object(), _entry.wrap([this](const Json& reply) {
        if (!reply.is_object() || reply.contains("errcode")) return;
        apply(reply);
        const auto status = TableValue::number(TableValue::cell(reply, "status"));
        // The record is already updated by now. Status -1, for example, sets level 0 above and
        // then stops here, without planning another check.
        if (!status || *status != 200) return;
        // Two checks may overlap, for instance after a reconnection; dropping the older timer
        // leaves at most one waiting.
        cancelNext();
        const double delta = TableValue::numberOr(TableValue::cell(reply, "deltaNext"), -1);
        // A missing "deltaNext" becomes -1 and ends the chain, whereas 0 still sets a timer.
        if (delta < 0) return;
        if (auto* rt = platform::Runtime::current())
            _next = rt->timers().setTimeout(delta, _entry.wrap([this] {
                // The timer has fired, so its id must not be cleared later by cancelNext().
                _next = 0;
                check();
            }));
    }));
}

void CModuleVipListener::apply(const Json& msg) {
    if (!msg.is_object()) return;
    // Read, changed and written back whole, so the record's other fields survive.
    Json record = CEngine::getData(CDataUserVipInfo::NAME);
    if (!record.is_object()) record = Json::object();
    const auto status = TableValue::number(TableValue::cell(msg, "status"));
    record["viplevel"] = status && *status == -1 ? Json(0) : TableValue::cell(msg, "viplevel");
    CEngine::setData(CDataUserVipInfo::NAME, record);
}

void CModuleVipListener::cancelNext() {
    if (_next == 0) return;
    if (auto* rt = platform::Runtime::current()) rt->timers().clearTimer(_next);
    _next = 0;
}

void CModuleVipListener::onExit(const Params& params) {
    if (_onBought) CRemoteCall::o().removeEventListener(PUSH_BOUGHT, _onBought);
    // Set to null so that the next enter wraps and registers a new listener; the old one is tied
    // to the entry cancelled below.
    _onBought = nullptr;
    cancelNext();
    _entry.reset();
    CModuleBase::onExit(params);
}

void CModuleVipListener::onDestroy(const Params& params) {
    if (_onReconnected) CEventBus::sharedBus().removeEventListener(CEventConsts::KReconnectedToServer, _onReconnected);
    _onReconnected = nullptr;
    cancelNext();
    _entry.reset();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
