#pragma once
#include <map>
#include <string>

#include "engine/module/IRegister.h"

namespace zentrove {

// The program's module, data-module and state classes by class name, so that
// a class-name text can be registered. The game layer fills it at start.
class CClassTable {
public:
    static CClassTable& o();
    void add(ModuleClass cls);
    const ModuleClass* find(const std::string& className) const;
    void clear() { _classes.clear(); }

private:
    std::map<std::string, ModuleClass> _classes;
};

}  // namespace zentrove
