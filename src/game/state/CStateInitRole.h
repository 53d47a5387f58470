#pragma once
#include <string>

#include "engine/module/CStateBase.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

// Role creation: asks the server whether the running version's features are
// on (and whether the player has reviewed the game), then enters the
// role-init module whatever the answer.
class CStateInitRole : public CStateBase {
public:
    static constexpr const char* NAME = "CStateInitRole";
    static constexpr const char* ROUTE = "main.breakFruitHandler.isEatable";

    CStateInitRole();

    // The version text read as a decimal number from its front: the leading
    // digits with at most one point ("1.3.5" gives 1.3, "2.0.1" gives 2);
    // null when the text does not start with a number.
    static Json versionNumber(const std::string& versionText);

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    void onReply(const Json& reply);
    // Reset on exit: a reply after the exit finds it gone.
    platform::Guard _entry;
};

}  // namespace zentrove
