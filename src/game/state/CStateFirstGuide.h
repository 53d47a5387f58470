#pragma once
#include "engine/module/CStateBase.h"

namespace zentrove {

// The first tutorial, after the wake-up opening when the table asks for it.
class CStateFirstGuide : public CStateBase {
public:
    static constexpr const char* NAME = "CStateFirstGuide";
    CStateFirstGuide();

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
};

}  // namespace zentrove
