#pragma once
#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace zentrove {

class CModuleBase;

// A module class: its name and how to make one with no arguments.
struct ModuleClass {
    std::string className;
    std::function<std::shared_ptr<CModuleBase>()> make;
};

template <class T>
ModuleClass moduleClass(std::string className) {
    return ModuleClass{std::move(className),
                       [] { return std::static_pointer_cast<CModuleBase>(std::make_shared<T>()); }};
}

// What a registry takes: a class-name text, a class, or a ready object.
using RegItem = std::variant<std::string, ModuleClass, std::shared_ptr<CModuleBase>>;

// The text form of an item, as the registries' lines show it.
std::string regItemText(const RegItem& reg);

class IRegister {
public:
    virtual ~IRegister() = default;
    // "register" is a reserved word in C++.
    virtual bool Register(const RegItem& reg) = 0;
    virtual bool unregister(const RegItem& reg) = 0;
};

}  // namespace zentrove
