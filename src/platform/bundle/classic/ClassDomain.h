#pragma once
#include <map>
#include <memory>
#include <string>

namespace zentrove::platform::classic {

class ClassicClass;

// A class domain of the classic runtime: classes by linkage name, with a
// parent whose classes it sees. A lookup asks the parent chain first, so a
// child domain never shadows what its parents define. The application's
// domain is the program's own; a domain without a parent sits beside it.
class ClassDomain {
public:
    explicit ClassDomain(std::shared_ptr<ClassDomain> parent = nullptr) : _parent(std::move(parent)) {}

    // The program's own domain.
    static const std::shared_ptr<ClassDomain>& application();
    // Forgets everything the program's domain was given (a fresh start in tests).
    static void resetApplication();

    const std::shared_ptr<ClassDomain>& parent() const { return _parent; }
    // The class of the name, here or in a parent; none when no domain on the chain defines it.
    std::shared_ptr<const ClassicClass> getDefinition(const std::string& linkage) const;
    bool hasDefinition(const std::string& linkage) const { return getDefinition(linkage) != nullptr; }
    // Adds the class unless the chain defines its name already (the first definition stays); gives whether it was
    // added.
    bool define(std::shared_ptr<const ClassicClass> cls);
    size_t ownCount() const { return _classes.size(); }

private:
    std::shared_ptr<ClassDomain> _parent;
    std::map<std::string, std::shared_ptr<const ClassicClass>> _classes;
};

}  // namespace zentrove::platform::classic
