#pragma once
#include "engine/module/CModuleBase.h"
#include "engine/net/CRemoteCall.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"

namespace zentrove {

// Keeps the VIP record current while the player plays: checked on entry, on
// each reconnection and again when the server says, and set by the push of a purchase.
class CModuleVipListener : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleVipListener";
    static constexpr const char* ROUTE_IS_VIP = "main.vipHandler.isUserVip";
    static constexpr const char* PUSH_BOUGHT = "onUserBuyVipSuccess";

    CModuleVipListener();

    void check();

protected:
    void onInit(const Params& params) override;
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    // The record's "viplevel": 0 for status -1, else the message's.
    static void apply(const Json& msg);
    void cancelNext();

    platform::TimerId _next = 0;
    CRemoteCall::PushAction _onBought;
    platform::Subscription _onReconnected;
    // Cancelled on exit: a check answered after it schedules nothing.
    platform::OwnedTimers _entry;
};

}  // namespace zentrove
