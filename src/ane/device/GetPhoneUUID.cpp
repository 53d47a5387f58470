/*
 * Asks the extension for two device identifiers as text, through a context that each instance
 * opens and disposes itself.
 */
#include "ane/device/GetPhoneUUID.h"

#include "platform/ane/ExtensionContext.h"

namespace zentrove {

namespace {
// Strings are taken as they are, since dump would add quotes. Null becomes "", and a number such
// as 42 becomes "42".
std::string textOf(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return v.dump();
}
}  // namespace

GetPhoneUUID::GetPhoneUUID() : _context(platform::ane::ExtensionContext::createExtensionContext(EXTENSION_ID, "")) {}

GetPhoneUUID::~GetPhoneUUID() {
    if (_context) _context->dispose();
}

std::string GetPhoneUUID::getUUID() { return _context ? textOf(_context->call("AndroidUUID")) : ""; }
std::string GetPhoneUUID::getMAC() { return _context ? textOf(_context->call("AndroidMAC")) : ""; }

}  // namespace zentrove
