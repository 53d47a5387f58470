/*
 * Runs the module life cycle: the public calls keep the flags and the enter count, and hand the
 * real work to virtual hooks.
 */
#include "engine/module/CModuleBase.h"

#include "engine/utils/CToolLog.h"

namespace zentrove {

CModuleBase::CModuleBase(std::string name) : _name(std::move(name)) {}

void CModuleBase::init(const Params& params) {
    if (_isInit) return;
    // Set before the hook, so an init called again from inside onInit returns at once.
    _isInit = true;
    onInit(params);
}

void CModuleBase::enter(const Params& params) {
    ++_enterCount;
    onEnter(params);
    // Set after the hook, so isEnter is still false during the first onEnter.
    _isEnter = true;
}

void CModuleBase::exit(const Params& params) {
    onExit(params);
    _isEnter = false;
}

void CModuleBase::destroy(const Params& params) {
    _isInit = false;
    onDestroy(params);
}

void CModuleBase::onInit(const Params&) { CToolLog::o().debug("初始化模块 " + _name); }
void CModuleBase::onEnter(const Params&) { CToolLog::o().debug("进入模块 " + _name); }
void CModuleBase::onExit(const Params&) { CToolLog::o().debug("退出模块 " + _name); }
void CModuleBase::onDestroy(const Params&) { CToolLog::o().debug("销毁模块 " + _name); }

}  // namespace zentrove
