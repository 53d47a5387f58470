#include <gtest/gtest.h>

#include "engine/utils/CToolDeviceIdentify.h"
#include "engine/utils/ManufacturerUtils.h"
#include "platform/device/DeviceInfo.h"

using namespace zentrove;

namespace {

class FakeDevice : public platform::DeviceInfo {
public:
    std::string manufacturerText = "Linux";
    std::string os = "Linux 6.1";
    std::vector<platform::NetworkInterfaceInfo> interfaces;
    std::string manufacturer() const override { return manufacturerText; }
    std::string osDescription() const override { return os; }
    std::optional<platform::ScreenSize> screenSize() const override { return std::nullopt; }
    std::vector<platform::NetworkInterfaceInfo> networkInterfaces() const override { return interfaces; }
};

class DeviceIdentityTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto d = std::make_unique<FakeDevice>();
        device = d.get();
        platform::DeviceInfo::install(std::move(d));
    }
    void TearDown() override {
        platform::DeviceInfo::install(nullptr);
        CToolDeviceIdentify::setUuidSource(nullptr);
    }
    FakeDevice* device = nullptr;
};

TEST_F(DeviceIdentityTest, TheTypeIsTheFirstSupportedWordInTheManufacturerText) {
    struct Case {
        const char* manufacturer;
        const char* type;
    };
    const Case cases[] = {
        {"Linux", "Others"},          {"Adobe iOS", "iOS"},    {"Android Linux", "Android"},
        {"Adobe Windows", "Windows"}, {"adobe ios", "Others"}, {"Windows on Android iOS", "iOS"},
    };
    for (const auto& c : cases) {
        device->manufacturerText = c.manufacturer;
        EXPECT_EQ(ManufacturerUtils::getManufacturerType(), c.type) << c.manufacturer;
        // The version check is told "Android" whatever the device.
        EXPECT_EQ(ManufacturerUtils::getGamePlatform(), "Android") << c.manufacturer;
    }
    device->manufacturerText = "Adobe Windows Android";
    EXPECT_EQ(ManufacturerUtils::getTypeByManufacturers({"Windows", "Android"}), "Windows");
    EXPECT_EQ(ManufacturerUtils::getTypeByManufacturers({"Mac"}), "Others");
}

TEST_F(DeviceIdentityTest, TheIosVersionIsTheWholeMajorNumber) {
    struct Case {
        const char* os;
        int version;
    };
    const Case cases[] = {
        {"iPhone OS 7.1.2 iPhone6,2", 7},
        {"iPhone OS 10.3 iPhone9,1", 10},
        {"iPhone OS beta", 0},
        {"Linux 6.1", 0},
    };
    for (const auto& c : cases) {
        device->os = c.os;
        EXPECT_EQ(ManufacturerUtils::getIosVersion(), c.version) << c.os;
    }
    EXPECT_EQ(ManufacturerUtils::getDevice(), "Linux 6.1");
}

TEST_F(DeviceIdentityTest, TheDeviceIdIsTheFirstHardwareAddress) {
    device->interfaces = {{"lo", ""}, {"eth0", " aa:bb:cc:00:11:22 "}, {"wlan0", "aa:bb:cc:00:11:33"}};
    EXPECT_EQ(CToolDeviceIdentify::o().getMacAddr(), "aa:bb:cc:00:11:22");
}

TEST_F(DeviceIdentityTest, WithoutAddressesOnlyAndroidAsksForTheUuid) {
    device->interfaces = {{"lo", ""}};
    int asked = 0;
    CToolDeviceIdentify::setUuidSource([&]() {
        ++asked;
        return std::string("uuid-1");
    });
    device->manufacturerText = "Android Linux";
    EXPECT_EQ(CToolDeviceIdentify::o().getMacAddr(), "uuid-1");
    device->manufacturerText = "Adobe iOS";
    EXPECT_EQ(CToolDeviceIdentify::o().getMacAddr(), "");
    EXPECT_EQ(asked, 1);
    CToolDeviceIdentify::setUuidSource(nullptr);
    device->manufacturerText = "Android Linux";
    EXPECT_EQ(CToolDeviceIdentify::o().getMacAddr(), "");
}

}  // namespace
