/*
 * Registers game states and remembers the current one by name, which is looked up afresh each time
 * it is needed. changeState joins exitState and enterState, so the old state's exit hook has
 * finished before the new state's hooks start. States are initialised on demand and are not
 * destroyed on exit.
 */
#include "engine/module/CStateManager.h"

namespace zentrove {

namespace {
bool isState(const CModuleBase& m) { return dynamic_cast<const CStateBase*>(&m) != nullptr; }
}  // namespace

CStateManager::CStateManager()
    : CModuleBase("CStateManager"),
      _stateDic({"CStateManager没有初始化", "该状态无法被动态创建:", "该状态已注册:", "状态名称应该为字符串",
                 "取消注册失败，该状态不存在:"},
                isState) {}

void CStateManager::onInit(const Params&) {
    _stateDic.clear();
    _currentStateName = "";
}

bool CStateManager::Register(const RegItem& reg) { return _stateDic.add(isInit(), reg) != nullptr; }

bool CStateManager::unregister(const RegItem& reg) { return _stateDic.remove(reg) != nullptr; }

CStateBase* CStateManager::find(const std::string& name) const {
    return isInit() ? static_cast<CStateBase*>(_stateDic.find(name)) : nullptr;
}

bool CStateManager::enterState(const std::string& name, const Params& params) {
    CStateBase* s = find(name);
    if (!s) {
        registryLine("进入状态失败，该状态不存在:" + name);
        return false;
    }
    if (!s->isInit()) s->init(params);
    // Current before enter: a state whose enter leads to another state leaves that one current.
    _currentStateName = name;
    s->enter(params);
    return true;
}

bool CStateManager::exitState(const std::string& name, const Params& params) {
    CStateBase* s = find(name);
    if (!s) return false;
    s->exit(params);
    _currentStateName = "";
    return true;
}

bool CStateManager::changeState(const std::string& name, const Params&) {
    // Checked before anything is exited, so a wrong name leaves the current state as it was.
    if (!find(name)) {
        registryLine("切换状态失败，该状态不存在:" + name);
        return false;
    }
    if (!_currentStateName.empty()) {
        // Copied: exitState clears the member.
        std::string current = _currentStateName;
        // The result can be ignored: if the old state was unregistered, this returns false and
        // enterState overwrites the leftover name.
        exitState(current);
    }
    // Naming the current state is no special case: it is exited and entered again.
    return enterState(name);
}

bool CStateManager::hasState(const std::string& name) const { return getState(name) != nullptr; }

CStateBase* CStateManager::getState(const std::string& name) const {
    return static_cast<CStateBase*>(_stateDic.findInitialised(isInit(), name, "CStateManager没有初始化"));
}

// Null once the current state has been unregistered, as its name no longer resolves.
CStateBase* CStateManager::currentState() const { return find(_currentStateName); }

}  // namespace zentrove
