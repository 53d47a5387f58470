/*
 * Connects the hub's special-event button to the server: each battle-end event sends a request to
 * start an event, and checkEvents fetches the event list and shows or hides the button on
 * whichever hub view is registered when the reply arrives.
 */
#include "game/module/specialEvent/CModuleSpecialEvent.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/CModuleManager.h"
#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolLog.h"
#include "game/module/mainScene/CModuleMainSceneGpu.h"
#include "game/ui/mainScene/MainSceneGpu.h"

namespace zentrove {

CModuleSpecialEvent::CModuleSpecialEvent() : CModuleBase(NAME) {
    // The subscription is kept in a member because the destructor has to hand the bus this same
    // listener to take it off again.
    _battleEndBack = platform::listener(_guard.wrap([this](platform::Event&, const Json&) { trigerFromClient(); }));
    CEventBus::sharedBus().addEventListener(CEventConsts::KEvent_BATTLE_END_BACK, _battleEndBack);
}

CModuleSpecialEvent::~CModuleSpecialEvent() {
    CEventBus::sharedBus().removeEventListener(CEventConsts::KEvent_BATTLE_END_BACK, _battleEndBack);
}

void CModuleSpecialEvent::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    CToolLog::o().debug(std::string("CModuleSpecialEvent: the events screen is not built yet"));
}

void CModuleSpecialEvent::trigerFromClient() {
    CRemoteCall::o().request(ROUTE_TRIGER, Json::object(), [](const Json&) {});
}

void CModuleSpecialEvent::showComplete() {
    CToolLog::o().debug(std::string("CModuleSpecialEvent: the completed-event award is not built yet"));
}

void CModuleSpecialEvent::checkEvents() {
    CRemoteCall::o().request(ROUTE_LIST, Json::object(), _guard.wrap([](const Json& reply) {
        // An error reply leaves the button as it was; it does not hide it.
        if (!reply.is_object() || reply.contains("errcode")) return;
        MainSceneGpu* view = CModuleMainSceneGpu::registeredView();
        if (!view) return;
        const auto num = reply.value("uncompleteNum", Json(0));
        // The count decides, not the list: 2 with [A, B] shows A, 2 with an empty list shows the
        // button with null, and 0 hides it even if the list has rows. A missing or non-numeric
        // count hides it too.
        const bool open = num.is_number() && num.get<double>() > 0;
        const auto list = reply.value("eventList", Json::array());
        if (open && list.is_array() && !list.empty()) view->showSpEnter(list[0]);
        else if (open) view->showSpEnter(nullptr);
        else view->hideSpEnter();
    }));
}

}  // namespace zentrove
