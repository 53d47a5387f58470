/*
 * Declares a state whose overrides run one module for as long as the state is entered.
 */
#pragma once
#include "engine/module/CStateBase.h"

namespace zentrove {

// Game initialisation.
class CStateGameInit : public CStateBase {
public:
    static constexpr const char* NAME = "CStateGameInit";
    CStateGameInit();

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
};

}  // namespace zentrove
