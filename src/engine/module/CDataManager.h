/*
 * Declares a registry that holds data modules through shared pointers but gives out raw ones, so a
 * pointer taken from it is good only while something still holds the module.
 */
#pragma once
#include "engine/module/CDataModuleBase.h"
#include "engine/module/IRegister.h"
#include "engine/module/RegistryCore.h"

namespace zentrove {

// The data-module registry.
class CDataManager : public CModuleBase, public IRegister {
public:
    CDataManager();

    bool Register(const RegItem& reg) override;
    bool unregister(const RegItem& reg) override;
    bool enterDataModule(const std::string& name, const Params& params = nullptr);
    // Exit, then destroy: the next enter initialises again and reloads the stored state.
    bool exitDataModule(const std::string& name, const Params& params = nullptr);
    bool hasDataModule(const std::string& name) const;
    CDataModuleBase* getDataModule(const std::string& name) const;
    template <class T>
    T* getDataModuleAs(const std::string& name) const {
        // Also null when the module exists but is not a T.
        return dynamic_cast<T*>(getDataModule(name));
    }

protected:
    void onInit(const Params& params) override;

private:
    // Stays quiet before init, where getDataModule writes a line.
    CDataModuleBase* find(const std::string& name) const;
    RegistryCore _dataDic;
};

}  // namespace zentrove
