/*
 * Keeps modules by name and forwards life-cycle calls to them. The four forwarding calls go
 * through lookup, which answers null both for an unknown name and before the manager is
 * initialised. Registering also makes this manager the module's owner, and unregistering undoes
 * that.
 */
#include "engine/module/CModuleManager.h"

namespace zentrove {

namespace {
bool anyModule(const CModuleBase&) { return true; }
}  // namespace

CModuleManager::CModuleManager()
    : CModuleBase("CModuleManagerBase"),
      _moduleDic({"CModuleManagerBase没有初始化", "该模块无法被动态创建:", "该模块已注册:", "模块名称应该为字符串",
                  "取消注册失败，该模块不存在:"},
                 anyModule) {}

void CModuleManager::onInit(const Params&) { _moduleDic.clear(); }

bool CModuleManager::Register(const RegItem& reg) {
    auto obj = _moduleDic.add(isInit(), reg);
    if (!obj) return false;
    obj->setOwner(this);
    return true;
}

bool CModuleManager::unregister(const RegItem& reg) {
    // The returned pointer keeps the module alive after it has left the map, so its owner can
    // still be cleared.
    auto obj = _moduleDic.remove(reg);
    if (!obj) return false;
    obj->setOwner(nullptr);
    return true;
}

CModuleBase* CModuleManager::lookup(const std::string& name, const char* refusal) const {
    CModuleBase* m = isInit() ? _moduleDic.find(name) : nullptr;
    // For enterModule("shop") with no such module the line reads "进入模块失败，该模块不存在:shop".
    if (!m) registryLine(refusal + name);
    return m;
}

bool CModuleManager::initModule(const std::string& moduleName, const Params& params) {
    CModuleBase* m = lookup(moduleName, "初始化模块失败，该模块不存在:");
    if (!m) return false;
    m->init(params);
    return true;
}

bool CModuleManager::enterModule(const std::string& moduleName, const Params& params) {
    CModuleBase* m = lookup(moduleName, "进入模块失败，该模块不存在:");
    if (!m) return false;
    // An already initialised module sees these params only in enter.
    if (!m->isInit()) m->init(params);
    m->enter(params);
    return true;
}

bool CModuleManager::exitModule(const std::string& moduleName, const Params& params) {
    CModuleBase* m = lookup(moduleName, "退出模块失败，该模块不存在:");
    if (!m) return false;
    // The module stays initialised, so a later enterModule skips init unless destroyModule ran in
    // between.
    m->exit(params);
    return true;
}

bool CModuleManager::destroyModule(const std::string& moduleName, const Params& params) {
    CModuleBase* m = lookup(moduleName, "销毁模块失败，该模块不存在:");
    if (!m) return false;
    m->destroy(params);
    return true;
}

CModuleBase* CModuleManager::getModule(const std::string& name) const {
    return _moduleDic.findInitialised(isInit(), name, "CModuleManager没有初始化");
}

}  // namespace zentrove
