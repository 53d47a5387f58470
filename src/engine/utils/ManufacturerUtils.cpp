/*
 * Classifies the device by searching the manufacturer text and reads the iPhone OS major version
 * from the system description, asking DeviceInfo on each call.
 */
#include "engine/utils/ManufacturerUtils.h"

#include <cctype>

#include "platform/device/DeviceInfo.h"

namespace zentrove {

std::string ManufacturerUtils::getManufacturerType() { return getTypeByManufacturers(_supportManufacturer); }

// The version-check service knows the Android package only: every device reports it.
std::string ManufacturerUtils::getGamePlatform() { return TYPE_ANDROID; }

std::string ManufacturerUtils::getTypeByManufacturers(const std::vector<std::string>& types) {
    const std::string manufacturer = platform::DeviceInfo::current().manufacturer();
    // List order decides, not the position in the text. Empty entries are skipped because find("")
    // matches at 0 in every text.
    for (const auto& t : types)
        if (!t.empty() && manufacturer.find(t) != std::string::npos) return t;
    return TYPE_OTHERS;
}

std::string ManufacturerUtils::getDevice() { return platform::DeviceInfo::current().osDescription(); }

int ManufacturerUtils::getIosVersion() {
    static const std::string marker = "iPhone OS ";
    const std::string os = getDevice();
    auto at = os.find(marker);
    if (at == std::string::npos) return 0;
    int version = 0;
    // "iPhone OS 17_4" gives 1, then 17, and the underscore ends the loop.
    for (size_t i = at + marker.size(); i < os.size() && std::isdigit(static_cast<unsigned char>(os[i])); ++i) {
        version = version * 10 + (os[i] - '0');
        // Stopping here also keeps the next multiplication within int.
        if (version > 100000) break;  // no real version is this long
    }
    return version;
}

}  // namespace zentrove
