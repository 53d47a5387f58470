#pragma once
#include "engine/module/CStateBase.h"

namespace zentrove {

// The login phase, entered after loading and after every logout.
class CStateNotLogin : public CStateBase {
public:
    static constexpr const char* NAME = "CStateNotLogin";
    CStateNotLogin();

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
};

}  // namespace zentrove
