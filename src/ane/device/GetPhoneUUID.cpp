#include "ane/device/GetPhoneUUID.h"

#include "engine/utils/LooseValue.h"
#include "platform/ane/ExtensionContext.h"

namespace zentrove {

GetPhoneUUID::GetPhoneUUID() : _context(platform::ane::ExtensionContext::createExtensionContext(EXTENSION_ID, "")) {}

GetPhoneUUID::~GetPhoneUUID() {
    if (_context) _context->dispose();
}

std::string GetPhoneUUID::getUUID() { return _context ? LooseValue::text(_context->call("AndroidUUID")) : ""; }
std::string GetPhoneUUID::getMAC() { return _context ? LooseValue::text(_context->call("AndroidMAC")) : ""; }

}  // namespace zentrove
