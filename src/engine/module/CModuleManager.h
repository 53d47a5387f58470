/*
 * Declares a registry that drives modules by the name each one reports for itself. It is a module
 * too, and must be initialised before it accepts or finds others.
 */
#pragma once
#include "engine/module/CModuleBase.h"
#include "engine/module/IGameModuleManager.h"
#include "engine/module/RegistryCore.h"

namespace zentrove {

// The module registry: modules by registered name.
class CModuleManager : public CModuleBase, public IGameModuleManager {
public:
    CModuleManager();

    bool Register(const RegItem& reg) override;
    bool unregister(const RegItem& reg) override;
    bool initModule(const std::string& moduleName, const Params& params = nullptr) override;
    bool enterModule(const std::string& moduleName, const Params& params = nullptr) override;
    bool exitModule(const std::string& moduleName, const Params& params = nullptr) override;
    bool destroyModule(const std::string& moduleName, const Params& params = nullptr) override;
    CModuleBase* getModule(const std::string& name) const;
    template <class T>
    T* getModuleAs(const std::string& name) const {
        // Null for an unknown name, an uninitialised registry or a module that is not a T.
        return dynamic_cast<T*>(getModule(name));
    }

protected:
    void onInit(const Params& params) override;

private:
    // refusal is the text written before the name when nothing is found.
    CModuleBase* lookup(const std::string& name, const char* refusal) const;
    RegistryCore _moduleDic;
};

}  // namespace zentrove
