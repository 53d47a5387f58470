/*
 * Maps class names to their ModuleClass records in one process-wide table, which RegistryCore
 * reads when a registry is handed only a class-name text.
 */
#include "engine/module/CClassTable.h"

#include "engine/module/CModuleBase.h"

namespace zentrove {

CClassTable& CClassTable::o() {
    static CClassTable table;
    return table;
}

void CClassTable::add(ModuleClass cls) {
    std::string key = cls.className;
    // The name is copied out beforehand because this line moves the record; adding a name again
    // replaces the earlier class.
    _classes[key] = std::move(cls);
}

const ModuleClass* CClassTable::find(const std::string& className) const {
    auto it = _classes.find(className);
    return it == _classes.end() ? nullptr : &it->second;
}

std::string regItemText(const RegItem& reg) {
    if (const auto* s = std::get_if<std::string>(&reg)) return *s;
    if (const auto* c = std::get_if<ModuleClass>(&reg)) return "[class " + c->className + "]";
    const auto& obj = std::get<std::shared_ptr<CModuleBase>>(reg);
    return obj ? "[object " + obj->name() + "]" : "null";
}

}  // namespace zentrove
