/*
 * Opens extension contexts by id and guards their calls and events once they are disposed. An
 * installed factory is asked first, and only ids without one reach DesktopExtensions.
 */
#include "platform/ane/ExtensionContext.h"

#include <map>

#include "platform/ane/DesktopExtensions.h"
#include "platform/ane/RemoteNotifier.h"

namespace zentrove::platform::ane {

namespace {
struct Entry {
    ExtensionContext::Factory factory;
};
std::map<std::string, Entry>& installed() {
    static std::map<std::string, Entry> m;
    return m;
}
}  // namespace

std::shared_ptr<ExtensionContext> ExtensionContext::createExtensionContext(const std::string& extensionId,
                                                                           const std::string& contextType) {
    auto& m = installed();
    auto it = m.find(extensionId);
    // An entry with an empty factory still ends the search here, which is how an id is made
    // absent; uninstall removes the entry instead.
    if (it != m.end()) return it->second.factory ? it->second.factory(contextType) : nullptr;
    return DesktopExtensions::create(extensionId, contextType);
}

void ExtensionContext::install(const std::string& extensionId, Factory factory) {
    installed()[extensionId] = Entry{std::move(factory)};
}

void ExtensionContext::uninstall(const std::string& extensionId) { installed().erase(extensionId); }

void ExtensionContext::reset() {
    installed().clear();
    DesktopExtensions::reset();
    RemoteNotifier::install({}, nullptr);
}

Json ExtensionContext::call(const std::string& functionName, const Json& args) {
    if (_disposed) return nullptr;
    // Subclasses always receive an array: a lone "x" arrives as ["x"].
    return onCall(functionName, args.is_array() ? args : Json::array({args}));
}

void ExtensionContext::dispose() {
    if (_disposed) return;
    // Set before onDispose, so a nested dispose returns at once and status events sent during the
    // cleanup are dropped.
    _disposed = true;
    onDispose();
    removeAllListeners();
}

void ExtensionContext::dispatchStatus(const std::string& code, const std::string& level) {
    if (_disposed) return;
    StatusEvent e(code, level);
    dispatchEvent(e);
}

}  // namespace zentrove::platform::ane
