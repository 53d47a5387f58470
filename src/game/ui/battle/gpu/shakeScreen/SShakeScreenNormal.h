#pragma once
#include "game/ui/battle/gpu/shakeScreen/SShakeScreenBase.h"

namespace zentrove {

// The shake of an ordinary strike: only the GPU layer jolts.
class SShakeScreenNormal : public SShakeScreenBase {
public:
    using SShakeScreenBase::SShakeScreenBase;

protected:
    void _onShake() override;
    void _endShake() override;
};

}  // namespace zentrove
