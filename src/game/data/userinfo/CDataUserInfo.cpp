/*
 * Holds the account record and feeds it from two sources: a fetch replaces it whole, a push merges
 * its changed fields. Both send KDataUserInfo first, then store the last change and send
 * KDataUserInfo_RemoteData. The listeners for the push and the reconnect live from onEnter to
 * onExit, while the record stays until onDestroy.
 */
#include "game/data/userinfo/CDataUserInfo.h"

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"

namespace zentrove {

void CDataUserInfo::onInit(const Params& params) {
    CDataModuleBase::onInit(params);
    // A record set before init is kept.
    if (!_record) _record = std::make_shared<Json>(Json::object());
}

void CDataUserInfo::onEnter(const Params& params) {
    CDataModuleBase::onEnter(params);
    // The held handle keeps a repeated onEnter from registering twice; onExit needs the same
    // handle to remove the listener, then clears it so the next onEnter registers again.
    if (!_onPush) {
        _onPush = CRemoteCall::pushAction(_guard.wrap([this](const Json& body) { onAccountChanged(body); }));
        CRemoteCall::o().addEventListener(PUSH_CHANGED, _onPush);
    }
    if (!_onReconnected) {
        _onReconnected = platform::listener([fn = _guard.wrap([this] { getRemoteData(); })]() mutable { fn(); });
        CEventBus::sharedBus().addEventListener(CEventConsts::KReconnectedToServer, _onReconnected);
    }
}

void CDataUserInfo::onExit(const Params& params) {
    if (_onPush) CRemoteCall::o().removeEventListener(PUSH_CHANGED, _onPush);
    if (_onReconnected) CEventBus::sharedBus().removeEventListener(CEventConsts::KReconnectedToServer, _onReconnected);
    _onPush = nullptr;
    _onReconnected = nullptr;
    CDataModuleBase::onExit(params);
}

void CDataUserInfo::onDestroy(const Params& params) {
    _record.reset();
    _lastChange = nullptr;
    _fragment = 0;
    // A fetch still on its way finds no module to fill.
    _guard.reset();
    CDataModuleBase::onDestroy(params);
}

Json CDataUserInfo::getData(const Params&) { return _record ? *_record : Json(nullptr); }

void CDataUserInfo::setData(const Json& data, const Params&) {
    if (data.is_null()) return;
    // Puts a new object in place, so a pointer taken earlier from record() must not be used after
    // this call. A push edits the record in place.
    _record = std::make_shared<Json>(data);
    CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataUserInfo, false, *_record);
}

void CDataUserInfo::announce() {
    CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataUserInfo_RemoteData, false, *_record);
}

// Returns the record held at the time of the call; the fetched account arrives through the events.
Json CDataUserInfo::getRemoteData(const Params&) {
    CRemoteCall::o().request(ROUTE_GET, Json::object(), _guard.wrap([this](const Json& reply) {
        const bool error = !reply.is_object() || reply.contains("errcode");
        const Json& account = TableValue::cell(reply, "accountInfo");
        if (error || !account.is_object()) {
            if (!error) CToolLog::o().warn(std::string("[CDataUserInfo] reply without an account: ") + reply.dump());
            CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataUserInfo_GetRemoteError);
            return;
        }
        // A copy, since account is a const reference and the energy may need changing: -3, as a
        // number or as text, becomes 0.
        Json record = account;
        // A fetched account never shows negative energy; a pushed change is kept as sent.
        if (auto it = record.find("energy"); it != record.end()) {
            const auto energy = TableValue::number(*it);
            if (energy && *energy < 0) *it = 0;
        }
        setData(record);
        // Stored before announce so that its listeners can read lastChange(); listeners of the
        // event sent by setData still see the previous change.
        _lastChange = record;
        announce();
    }));
    return getData();
}

void CDataUserInfo::onAccountChanged(const Json& body) {
    const Json& changed = TableValue::cell(body, "accountInfo");
    if (!changed.is_object()) {
        CToolLog::o().warn(std::string("[CDataUserInfo] account push without changes: ") + body.dump());
        return;
    }
    if (!_record) _record = std::make_shared<Json>(Json::object());
    if (!_record->is_object()) *_record = Json::object();
    // Merges top-level keys only: {"energy":10,"diamond":5} with a push of {"energy":8} keeps
    // diamond 5. A nested object is replaced whole, and a null value is stored as null.
    for (const auto& [key, value] : changed.items()) (*_record)[key] = value;
    CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataUserInfo, false, *_record);
    _lastChange = changed;
    announce();
}

}  // namespace zentrove
