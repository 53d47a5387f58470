#pragma once
#include "engine/module/CModuleBase.h"
#include "platform/Guard.h"
#include "platform/Subscription.h"

namespace zentrove {

// No screen: each enter asks the server to renew the day's tower resets when
// they are due. Normal play enters it once; a reconnect enters it again.
class CModuleTowerReset : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleTowerReset";
    static constexpr const char* ROUTE = "main.towerHandler.checkReset2";

    CModuleTowerReset();

protected:
    void onInit(const Params& params) override;
    void onDestroy(const Params& params) override;
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    platform::Subscription _onReconnect;
    platform::Guard _life;
};

}  // namespace zentrove
