#pragma once
#include "engine/module/CStateBase.h"

namespace zentrove {

// Normal play: the hub and the standing listeners of play; its exit drops the
// player's data modules, so a later login loads them afresh.
class CStateGaming : public CStateBase {
public:
    static constexpr const char* NAME = "CStateGaming";
    CStateGaming();

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
};

}  // namespace zentrove
