#pragma once
#include <functional>
#include <string>

#include "engine/module/CModuleBase.h"
#include "platform/Json.h"
#include "platform/Subscription.h"

namespace zentrove {

// Reports the player's role to the channel SDK: "createRole" or "enterServer"
// on the first account fetch after each enter, "levelUp" on every level-up.
class CModuleLengJing : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleLengJing";
    static constexpr const char* PARTY_NAME = "无帮派";

    CModuleLengJing();

    // The role data object for the report kind, from the current records.
    static Json roleData(const std::string& kind);

    // Whether this login created the role: the role-creation module's
    // isCreateRole, read through the registry (tests may put another reader).
    static std::function<bool()> isCreateRole;

    // The channel glue's statics as a fresh process has them (the SDK wrapper,
    // the exit question's flag); for tests.
    static void resetStatics();

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    void _onUserInfoFetched();
    static void _report(const std::string& kind);

    bool _firstFetchSeen = false;
    // From an enter to its exit.
    platform::Subscriptions _bus;
};

}  // namespace zentrove
