#include "game/module/battle/CModuleBattleReady.h"

#include "engine/engine/CEngine.h"

namespace zentrove {

CModuleBattleReady::CModuleBattleReady(std::string name) : CModuleBase(std::move(name)) {}
CModuleBattleReady::~CModuleBattleReady() = default;

void CModuleBattleReady::onEnter(const Params& params) { CModuleBase::onEnter(params); }
void CModuleBattleReady::_initBattleController(const Params&) {}
void CModuleBattleReady::_initGuide(const std::shared_ptr<platform::display::MovieClip>&) {}
void CModuleBattleReady::_sendReady() {}
void CModuleBattleReady::_exitLoadingModule() { CEngine::exitModule("CModuleBattleLoading"); }
void CModuleBattleReady::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
}
void CModuleBattleReady::_disposeGuideController() { _guideController.reset(); }
void CModuleBattleReady::_loadUI() {}
void CModuleBattleReady::_loadUIComplete() {}
void CModuleBattleReady::_onReadyTimeout() {}
void CModuleBattleReady::_onDuelStart() {}
void CModuleBattleReady::_exit() {}
void CModuleBattleReady::_registerFont() {}
void CModuleBattleReady::clearAssetTimer() {}
void CModuleBattleReady::clearReadyTimer() {}
void CModuleBattleReady::failStart() {}

}  // namespace zentrove
