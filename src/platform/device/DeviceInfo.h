#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zentrove::platform {

struct NetworkInterfaceInfo {
    std::string name;
    // Empty when the interface has none (the loopback's all-zero address counts as none).
    std::string hardwareAddress;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// What the runtime tells about the device it runs on.
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    // The runtime's manufacturer text; on this desktop "Linux".
    virtual std::string manufacturer() const = 0;
    // The operating system's description ("Linux 6.1.0-18-amd64").
    virtual std::string osDescription() const = 0;
    // The desktop's screen in pixels, when a display is open.
    virtual std::optional<ScreenSize> screenSize() const = 0;
    // The network interfaces in the system's order.
    virtual std::vector<NetworkInterfaceInfo> networkInterfaces() const = 0;

    // The device in use: the desktop, unless another was installed.
    static DeviceInfo& current();
    // Installs a device (tests); none restores the desktop.
    static void install(std::unique_ptr<DeviceInfo> device);
};

// The desktop this runs on: interfaces from /sys/class/net, the system from uname, the screen from SDL.
class DesktopDeviceInfo : public DeviceInfo {
public:
    explicit DesktopDeviceInfo(std::filesystem::path netClassDir = "/sys/class/net")
        : _netClassDir(std::move(netClassDir)) {}
    // "Linux", unless the setting "device.manufacturer" names another (a run acting as a phone).
    std::string manufacturer() const override;
    std::string osDescription() const override;
    std::optional<ScreenSize> screenSize() const override;
    std::vector<NetworkInterfaceInfo> networkInterfaces() const override;

private:
    std::filesystem::path _netClassDir;
};

}  // namespace zentrove::platform
