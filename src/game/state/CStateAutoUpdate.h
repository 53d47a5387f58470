#pragma once
#include "engine/module/CStateBase.h"

namespace zentrove {

// Loading and update; never exited (the logo module enters it beside the logo state).
class CStateAutoUpdate : public CStateBase {
public:
    static constexpr const char* NAME = "CStateAutoUpdate";
    CStateAutoUpdate();

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
};

}  // namespace zentrove
