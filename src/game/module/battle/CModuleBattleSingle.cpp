#include "game/module/battle/CModuleBattleSingle.h"

namespace zentrove {

CModuleBattleSingle::CModuleBattleSingle() : CModuleBase(NAME) {}
void CModuleBattleSingle::onEnter(const Params& params) { CModuleBase::onEnter(params); }
void CModuleBattleSingle::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
}

}  // namespace zentrove
