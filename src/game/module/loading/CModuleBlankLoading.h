#pragma once
#include "game/module/loading/CModuleNetworkLoading.h"

namespace zentrove {

// The wait overlay's twin with a blocker and spinner of its own; it ignores
// its parameters and always waits 500 ms before the spinner.
class CModuleBlankLoading : public CModuleNetworkLoading {
public:
    static constexpr const char* NAME = "CModuleBlankLoading";

    CModuleBlankLoading();

    // Takes this overlay down whatever the depth.
    static void exitAll();

protected:
    double blankTime(const Params& params) const override;
};

}  // namespace zentrove
