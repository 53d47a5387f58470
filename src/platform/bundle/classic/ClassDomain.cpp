/*
 * Resolves classes by linkage name through a chain of domains, outermost parent first.
 */
#include "platform/bundle/classic/ClassDomain.h"

#include "platform/bundle/classic/ClassicClass.h"

namespace zentrove::platform::classic {

namespace {
std::shared_ptr<ClassDomain>& applicationSlot() {
    static std::shared_ptr<ClassDomain> domain = std::make_shared<ClassDomain>();
    return domain;
}
}  // namespace

const std::shared_ptr<ClassDomain>& ClassDomain::application() { return applicationSlot(); }

// Puts a new domain in the slot rather than clearing the old one, so child domains and other
// holders of the old pointer keep its classes.
void ClassDomain::resetApplication() { applicationSlot() = std::make_shared<ClassDomain>(); }

std::shared_ptr<const ClassicClass> ClassDomain::getDefinition(const std::string& linkage) const {
    if (_parent) {
        if (auto found = _parent->getDefinition(linkage)) return found;
    }
    auto it = _classes.find(linkage);
    return it == _classes.end() ? nullptr : it->second;
}

bool ClassDomain::define(std::shared_ptr<const ClassicClass> cls) {
    // Refuses a null class, an empty name and a name already visible through the chain.
    if (!cls || cls->linkageName().empty() || hasDefinition(cls->linkageName())) return false;
    _classes.emplace(cls->linkageName(), std::move(cls));
    return true;
}

}  // namespace zentrove::platform::classic
