/*
 * Reads two device identifiers through one context shared by all instances, opened by the first
 * constructor that finds none.
 */
#include "ane/device/MACAddress.h"

#include "platform/ane/ExtensionContext.h"

namespace zentrove {

namespace {
std::shared_ptr<platform::ane::ExtensionContext>& shared() {
    static std::shared_ptr<platform::ane::ExtensionContext> ctx;
    return ctx;
}
// A missing context and an answer that is not a string both give "", so callers cannot tell the
// two apart.
std::string call(const char* fn) {
    if (!shared()) return "";
    auto v = shared()->call(fn);
    return v.is_string() ? v.get<std::string>() : "";
}
}  // namespace

MACAddress::MACAddress() {
    if (!shared()) shared() = platform::ane::ExtensionContext::createExtensionContext(EXTENSION_ID);
}
std::string MACAddress::GetMACAddress() { return call("macaddress"); }
std::string MACAddress::getIFA() { return call("getIFA"); }
void MACAddress::reset() {
    if (shared()) shared()->dispose();
    shared().reset();
}

}  // namespace zentrove
