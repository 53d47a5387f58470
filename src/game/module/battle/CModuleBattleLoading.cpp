#include "game/module/battle/CModuleBattleLoading.h"

namespace zentrove {

CModuleBattleLoading::CModuleBattleLoading() : CModuleBase(NAME) {}
void CModuleBattleLoading::onEnter(const Params& params) { CModuleBase::onEnter(params); }
void CModuleBattleLoading::bothReady() {}
void CModuleBattleLoading::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
}

}  // namespace zentrove
