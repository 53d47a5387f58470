#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/module/CModuleBase.h"
#include "engine/module/IRegister.h"

namespace zentrove {

// The map behind the three registries, with the lines each writes when it refuses.
class RegistryCore {
public:
    struct Lines {
        const char* notInit;     // register before init
        const char* cannotMake;  // no object of the registry's kind from the item
        const char* taken;       // name already registered
        const char* notText;     // unregister with something other than a name
        const char* unknown;     // unregister of a name nothing bears
    };
    using Accepts = bool (*)(const CModuleBase&);

    RegistryCore(Lines lines, Accepts accepts) : _lines(lines), _accepts(accepts) {}

    // Gives the stored object, or none when refused.
    std::shared_ptr<CModuleBase> add(bool registryInit, const RegItem& reg);
    // Gives the removed object, or none when refused.
    std::shared_ptr<CModuleBase> remove(const RegItem& reg);
    CModuleBase* find(const std::string& name) const;
    // As find, but a registry not yet initialised writes notInitLine and finds nothing.
    CModuleBase* findInitialised(bool registryInit, const std::string& name, const char* notInitLine) const;
    void clear() { _map.clear(); }

private:
    Lines _lines;
    Accepts _accepts;
    std::map<std::string, std::shared_ptr<CModuleBase>> _map;
};

// One debug line of a registry: the text, then the name or item.
void registryLine(const std::string& text);

}  // namespace zentrove
