#include "game/module/battle/CModuleBattle.h"

namespace zentrove {

CModuleBattle::CModuleBattle() : CModuleBase(NAME) {}
void CModuleBattle::onEnter(const Params& params) { CModuleBase::onEnter(params); }
void CModuleBattle::chooseBackground(nlohmann::json&) {}
const nlohmann::json* CModuleBattle::bgRow(const std::string&) { return nullptr; }
void CModuleBattle::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
}

}  // namespace zentrove
