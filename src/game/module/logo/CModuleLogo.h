#pragma once
#include "engine/module/CModuleBase.h"

namespace zentrove {

// The logo phase plays nothing: it passes straight on to loading and update,
// beside the logo state (that state stays entered until loading exits it).
class CModuleLogo : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleLogo";
    CModuleLogo();

protected:
    void onEnter(const Params& params) override;
};

}  // namespace zentrove
