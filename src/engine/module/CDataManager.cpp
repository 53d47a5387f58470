/*
 * Registers data modules by name and takes them through enter and exit, leaving storage and
 * registration refusals to a RegistryCore. Registering and entering both need the manager
 * initialised first. Entering initialises a module on demand, and leaving destroys it again.
 */
#include "engine/module/CDataManager.h"

namespace zentrove {

namespace {
bool isDataModule(const CModuleBase& m) { return dynamic_cast<const CDataModuleBase*>(&m) != nullptr; }
}  // namespace

CDataManager::CDataManager()
    : CModuleBase("CDataManager"),
      _dataDic({"CDataManager没有初始化", "该模块无法被动态创建:", "该模块已注册:", "模块名称应该为字符串",
                "取消注册失败，该模块不存在:"},
               isDataModule) {}

// init reaches this hook only when the manager is not initialised, so a repeated init keeps the
// modules, while destroy followed by init empties the registry.
void CDataManager::onInit(const Params&) { _dataDic.clear(); }

bool CDataManager::Register(const RegItem& reg) { return _dataDic.add(isInit(), reg) != nullptr; }

bool CDataManager::unregister(const RegItem& reg) { return _dataDic.remove(reg) != nullptr; }

CDataModuleBase* CDataManager::find(const std::string& name) const {
    // The static_cast relies on isDataModule having turned away every object that does not derive
    // from CDataModuleBase.
    return isInit() ? static_cast<CDataModuleBase*>(_dataDic.find(name)) : nullptr;
}

bool CDataManager::enterDataModule(const std::string& name, const Params& params) {
    CDataModuleBase* d = find(name);
    if (!d) {
        registryLine("进入模块失败，该模块不存在:" + name);
        return false;
    }
    if (!d->isInit()) d->init(params);
    d->enter(params);
    return true;
}

bool CDataManager::exitDataModule(const std::string& name, const Params& params) {
    CDataModuleBase* d = find(name);
    if (!d) return false;
    d->exit(params);
    d->destroy(params);
    return true;
}

bool CDataManager::hasDataModule(const std::string& name) const { return getDataModule(name) != nullptr; }

CDataModuleBase* CDataManager::getDataModule(const std::string& name) const {
    return static_cast<CDataModuleBase*>(_dataDic.findInitialised(isInit(), name, "CDataManager没有初始化"));
}

}  // namespace zentrove
