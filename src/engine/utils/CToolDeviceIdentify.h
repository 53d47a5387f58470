#pragma once
#include <functional>
#include <optional>
#include <string>

namespace zentrove {

// The device id sent with the device report.
class CToolDeviceIdentify {
public:
    static CToolDeviceIdentify& o();

    // The Android UUID extension, when one is present: gives the device UUID.
    using UuidSource = std::function<std::string()>;
    static void setUuidSource(UuidSource source);

    // The first hardware address of the network interfaces, trimmed; without
    // any, on Android the extension's UUID (empty without the extension), elsewhere empty.
    std::string getMacAddr() const;

private:
    CToolDeviceIdentify() = default;
};

}  // namespace zentrove
