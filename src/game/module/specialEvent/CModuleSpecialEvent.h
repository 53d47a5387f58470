#pragma once
#include "engine/module/CModuleBase.h"
#include "platform/Guard.h"
#include "platform/Subscription.h"

namespace zentrove {

// The special events. For now only the hub's two calls (asking the server to
// start an event, refreshing the hub's special-event button) and the result
// screen's call for a completed event's award.
class CModuleSpecialEvent : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleSpecialEvent";
    static constexpr const char* ROUTE_LIST = "main.specialEventHandler.getEventList";
    static constexpr const char* ROUTE_TRIGER = "main.specialEventHandler.trigerEvent";

    CModuleSpecialEvent();

    // Asks the server to consider starting an event; the reply is not read.
    void trigerFromClient();
    // Shows the hub's special-event button with the first unfinished event, or hides it.
    void checkEvents();
    // Plays the award of an event completed during the last duel. The kept
    // completion push and its award screen are not built yet: one log line.
    void showComplete();

protected:
    void onEnter(const Params& params) override;

private:
    platform::Guard _guard;
    // Heard for the whole run: back from a battle, the server may start an event.
    platform::Subscription _battleEndBack;
};

}  // namespace zentrove
