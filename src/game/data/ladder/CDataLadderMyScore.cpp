/*
 * Holds the ladder record in memory and merges server pushes into it; pushed and set values both
 * go through setData, which replaces the record and then fires the event.
 */
#include "game/data/ladder/CDataLadderMyScore.h"

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"

namespace zentrove {

void CDataLadderMyScore::onInit(const Params& params) {
    CDataModuleBase::onInit(params);
    _record = Json::object();
    _onPush = CRemoteCall::pushAction(_guard.wrap([this](const Json& body) { onChanged(body); }));
    CRemoteCall::o().addEventListener(PUSH_CHANGED, _onPush);
}

void CDataLadderMyScore::onDestroy(const Params& params) {
    // Removal needs the same action that was registered, which is why onInit keeps it in _onPush.
    if (_onPush) CRemoteCall::o().removeEventListener(PUSH_CHANGED, _onPush);
    _onPush = nullptr;
    _record = nullptr;
    CDataModuleBase::onDestroy(params);
}

Json CDataLadderMyScore::getData(const Params&) { return _record; }

void CDataLadderMyScore::setData(const Json& data, const Params&) {
    _record = data;
    CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataLadderMyScore, false, _record);
}

void CDataLadderMyScore::onChanged(const Json& body) {
    Json record = _record;
    // The merge is one level deep: {a: 1, b: 2} with a push of {b: 3} becomes {a: 1, b: 3}, and a
    // nested object is replaced whole. Any other body changes nothing, yet the event still fires.
    if (body.is_object()) {
        if (!record.is_object()) record = Json::object();
        for (const auto& [key, v] : body.items()) record[key] = v;
    }
    setData(record);
}

}  // namespace zentrove
