#pragma once
#include <memory>

#include "engine/module/CDataManager.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/CStateManager.h"

namespace zentrove {

// Owns the three registries and fixes the order in which they are made and filled.
class CEngineBase {
public:
    CEngineBase() = default;
    virtual ~CEngineBase() = default;
    CEngineBase(const CEngineBase&) = delete;
    CEngineBase& operator=(const CEngineBase&) = delete;

    // Makes the registries, then registers states, data modules and modules, in that order.
    void init();

    CModuleManager& moduleManager() { return *_moduleManager; }
    CDataManager& dataManager() { return *_dataManager; }
    CStateManager& stateManager() { return *_stateManager; }
    double scaleFactor() const { return _scaleFactor; }
    void setScaleFactor(double f) { _scaleFactor = f; }

protected:
    virtual void onInitSystem();
    virtual void onRegisterGameState() {}
    virtual void onInitResource() {}
    virtual void onRegisterDataModule() {}
    virtual void onRegisterModule() {}

private:
    std::unique_ptr<CModuleManager> _moduleManager;
    std::unique_ptr<CDataManager> _dataManager;
    std::unique_ptr<CStateManager> _stateManager;
    double _scaleFactor = 1;
};

}  // namespace zentrove
