#include "engine/engine/CEngineBase.h"

namespace zentrove {

void CEngineBase::init() {
    onInitSystem();
    onInitResource();
    onRegisterGameState();
    onRegisterDataModule();
    onRegisterModule();
}

void CEngineBase::onInitSystem() {
    _moduleManager = std::make_unique<CModuleManager>();
    _moduleManager->init();
    _dataManager = std::make_unique<CDataManager>();
    _dataManager->init();
    _stateManager = std::make_unique<CStateManager>();
    _stateManager->init();
}

}  // namespace zentrove
