#pragma once
#include "engine/module/CModuleBase.h"
#include "engine/net/CRemoteCall.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

// Hears the server's word of an unlocked achievement during play: the reward
// mark goes up and the bus tells the screens.
class CModuleAchListener : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleAchListener";
    static constexpr const char* PUSH_UNLOCKED = "onAchievementUnlocked";

    CModuleAchListener();

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    static void onUnlocked(const Json& body);

    CRemoteCall::PushAction _onPush;
    platform::Guard _guard;
};

}  // namespace zentrove
