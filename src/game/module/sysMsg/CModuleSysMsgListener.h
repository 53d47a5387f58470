#pragma once
#include "engine/module/CModuleBase.h"
#include "engine/net/CRemoteCall.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

// Hears the server's system messages from the gaming state's entry to its
// exit and shows each as a timed banner over whatever screen is up.
class CModuleSysMsgListener : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleSysMsgListener";
    static constexpr const char* PUSH_SYSTEM_MESSAGE = "onRemoteSystemMessage";

    CModuleSysMsgListener();

    // One push: the banner with the remaining time written into the text.
    static void show(const Json& body);

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void unsubscribe();

    CRemoteCall::PushAction _onMessage;
    // Reset on exit: a push delivered after it shows nothing.
    platform::Guard _entry;
};

}  // namespace zentrove
