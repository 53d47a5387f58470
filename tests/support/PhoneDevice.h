#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/DeviceInfo.h"

namespace zentrove::test {

// A device whose manufacturer text the test chooses ("iOS", "Android", ...).
class PhoneDevice : public platform::DeviceInfo {
public:
    explicit PhoneDevice(std::string manufacturer) : _manufacturer(std::move(manufacturer)) {}
    std::string manufacturer() const override { return _manufacturer; }
    std::string osDescription() const override { return _manufacturer + " test device"; }
    std::optional<platform::ScreenSize> screenSize() const override { return std::nullopt; }
    std::vector<platform::NetworkInterfaceInfo> networkInterfaces() const override { return {}; }

    // Installs the device until the returned guard goes; a guard replaced by a
    // newer one leaves the newer device in place.
    struct Installed {
        explicit Installed(int generation) : generation(generation) {}
        ~Installed() {
            if (generation == current()) platform::DeviceInfo::install(nullptr);
        }
        int generation;
    };
    static std::unique_ptr<Installed> install(const std::string& manufacturer) {
        platform::DeviceInfo::install(std::make_unique<PhoneDevice>(manufacturer));
        return std::make_unique<Installed>(++current());
    }
    static int& current() {
        static int generation = 0;
        return generation;
    }

private:
    std::string _manufacturer;
};

}  // namespace zentrove::test
