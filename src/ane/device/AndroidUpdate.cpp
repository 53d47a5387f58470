/*
 * Passes a package address to the extension's "update" call through one context shared by all
 * instances. A constructor opens it only when none is held, so a null result is tried again by the
 * next instance.
 */
#include "ane/device/AndroidUpdate.h"

#include "platform/ane/ExtensionContext.h"

namespace zentrove {

namespace {
std::shared_ptr<platform::ane::ExtensionContext>& shared() {
    static std::shared_ptr<platform::ane::ExtensionContext> ctx;
    return ctx;
}
}  // namespace

AndroidUpdate::AndroidUpdate() {
    if (!shared()) shared() = platform::ane::ExtensionContext::createExtensionContext(EXTENSION_ID);
}

bool AndroidUpdate::hasContext() const { return shared() != nullptr; }

void AndroidUpdate::reset() {
    if (shared()) shared()->dispose();
    shared().reset();
}

void AndroidUpdate::downloadApk(const std::string& apkUrl) {
    if (shared()) shared()->call("update", Json::array({apkUrl}));
}

}  // namespace zentrove
