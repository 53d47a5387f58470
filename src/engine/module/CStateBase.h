#pragma once
#include "engine/module/CModuleBase.h"

namespace zentrove {

// The base of the game states; each state's behaviour lives in its hooks.
class CStateBase : public CModuleBase {
public:
    explicit CStateBase(std::string name) : CModuleBase(std::move(name)) {}
};

}  // namespace zentrove
