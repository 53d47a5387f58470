/*
 * Holds the storing, making and refusing that the module, data-module and state registries share.
 * Each registry supplies its own log texts, a test for what it accepts, and whether it is
 * initialised. add makes or takes the object, checks it and files it under the object's own name.
 */
#include "engine/module/RegistryCore.h"

#include "engine/module/CClassTable.h"
#include "engine/utils/CToolLog.h"

namespace zentrove {

void registryLine(const std::string& text) { CToolLog::o().debug(text); }

namespace {
std::shared_ptr<CModuleBase> obtain(const RegItem& reg) {
    if (const auto* s = std::get_if<std::string>(&reg)) {
        const ModuleClass* cls = CClassTable::o().find(*s);
        // An unknown class name and a class without a maker both give null, which add refuses.
        return cls && cls->make ? cls->make() : nullptr;
    }
    if (const auto* c = std::get_if<ModuleClass>(&reg)) return c->make ? c->make() : nullptr;
    return std::get<std::shared_ptr<CModuleBase>>(reg);
}
}  // namespace

std::shared_ptr<CModuleBase> RegistryCore::add(bool registryInit, const RegItem& reg) {
    if (!registryInit) {
        registryLine(_lines.notInit);
        return nullptr;
    }
    std::shared_ptr<CModuleBase> obj = obtain(reg);
    // The null test must come first, because _accepts gets a reference.
    if (!obj || !_accepts(*obj)) {
        registryLine(std::string(_lines.cannotMake) + regItemText(reg));
        return nullptr;
    }
    // The key comes from the object, not its class: if class "A" makes an object named "b", it is
    // found and removed as "b".
    if (_map.count(obj->name())) {
        registryLine(std::string(_lines.taken) + obj->name());
        return nullptr;
    }
    _map.emplace(obj->name(), obj);
    return obj;
}

std::shared_ptr<CModuleBase> RegistryCore::remove(const RegItem& reg) {
    const auto* name = std::get_if<std::string>(&reg);
    if (!name) {
        registryLine(_lines.notText);
        return nullptr;
    }
    auto it = _map.find(*name);
    if (it == _map.end()) {
        registryLine(std::string(_lines.unknown) + *name);
        return nullptr;
    }
    // Copied before the erase, since the map may hold the last pointer to the module.
    auto obj = it->second;
    _map.erase(it);
    return obj;
}

CModuleBase* RegistryCore::findInitialised(bool registryInit, const std::string& name, const char* notInitLine) const {
    if (!registryInit) {
        registryLine(notInitLine);
        return nullptr;
    }
    return find(name);
}

CModuleBase* RegistryCore::find(const std::string& name) const {
    auto it = _map.find(name);
    return it == _map.end() ? nullptr : it->second.get();
}

}  // namespace zentrove
