#pragma once
#include "engine/module/CStateBase.h"

namespace zentrove {

// The first state: the logo module, which passes straight on to loading.
class CStateLogo : public CStateBase {
public:
    static constexpr const char* NAME = "CStateLogo";
    CStateLogo();

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
};

}  // namespace zentrove
