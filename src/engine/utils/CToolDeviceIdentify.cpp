#include "engine/utils/CToolDeviceIdentify.h"

#include "engine/utils/CToolString.h"
#include "engine/utils/ManufacturerUtils.h"
#include "platform/device/DeviceInfo.h"

namespace zentrove {

namespace {
CToolDeviceIdentify::UuidSource& uuidSource() {
    static CToolDeviceIdentify::UuidSource source;
    return source;
}
}  // namespace

CToolDeviceIdentify& CToolDeviceIdentify::o() {
    static CToolDeviceIdentify instance;
    return instance;
}

void CToolDeviceIdentify::setUuidSource(UuidSource source) { uuidSource() = std::move(source); }

std::string CToolDeviceIdentify::getMacAddr() const {
    for (const auto& iface : platform::DeviceInfo::current().networkInterfaces()) {
        if (!iface.hardwareAddress.empty()) return CToolString::trim(iface.hardwareAddress);
    }
    if (ManufacturerUtils::getManufacturerType() == ManufacturerUtils::TYPE_ANDROID) {
        const auto& source = uuidSource();
        return source ? source() : std::string();
    }
    return "";
}

}  // namespace zentrove
