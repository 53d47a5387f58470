/*
 * Hands out notifiers from one replaceable process-wide setup, which starts with no styles and no
 * factory.
 */
#include "platform/ane/RemoteNotifier.h"

namespace zentrove::platform::ane {

namespace {
struct Installed {
    std::vector<std::string> styles;
    RemoteNotifier::Factory factory;
};
Installed& installed() {
    static Installed i;
    return i;
}
}  // namespace

void RemoteNotifier::subscribe(const std::vector<std::string>&) {}

std::vector<std::string> RemoteNotifier::supportedNotificationStyles() { return installed().styles; }

std::unique_ptr<RemoteNotifier> RemoteNotifier::create() {
    if (installed().factory) return installed().factory();
    return std::make_unique<RemoteNotifier>();
}

void RemoteNotifier::install(std::vector<std::string> styles, Factory factory) {
    // Replaces styles and factory together, so nothing of the earlier setup remains. Notifiers
    // already handed out are not touched.
    installed() = Installed{std::move(styles), std::move(factory)};
}

}  // namespace zentrove::platform::ane
