/*
 * Adds life-cycle calls by module name to the registering interface, so callers need not hold the
 * modules.
 */
#pragma once
#include "engine/module/IGameModule.h"
#include "engine/module/IRegister.h"

namespace zentrove {

class IGameModuleManager : public IRegister {
public:
    // In these calls false can mean that no module was found; the hooks themselves report no
    // result.
    virtual bool initModule(const std::string& moduleName, const Params& params = nullptr) = 0;
    virtual bool enterModule(const std::string& moduleName, const Params& params = nullptr) = 0;
    virtual bool exitModule(const std::string& moduleName, const Params& params = nullptr) = 0;
    virtual bool destroyModule(const std::string& moduleName, const Params& params = nullptr) = 0;
};

}  // namespace zentrove
