#include <gtest/gtest.h>

#include "ane/device/AirChartboost.h"
#include "ane/device/AndroidUpdate.h"
#include "ane/device/GetPhoneUUID.h"
#include "ane/device/MACAddress.h"
#include "ane/memwarn/MemoryWarning.h"
#include "ane/memwarn/MemoryWarningEvent.h"
#include "engine/engine/CEngine.h"
#include "engine/utils/CToolDeviceIdentify.h"
#include "game/module/memwarn/CModuleMemWarn.h"
#include "game/support/GameTest.h"
#include "platform/ane/DesktopExtensions.h"
#include "platform/web/UrlOpener.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;

class DeviceExtensionsTest : public GameTest {
protected:
    void TearDown() override {
        GameTest::TearDown();
        device.reset();
    }
    std::unique_ptr<PhoneDevice::Installed> device;
};

TEST_F(DeviceExtensionsTest, MemoryLowIsAskedOnAndroidOnly) {
    struct Case {
        const char* manufacturer;
        bool answer;
        bool expected;
        size_t nativeCalls;
    };
    const Case cases[] = {
        {"iOS", true, false, 0}, {"Linux", true, false, 0}, {"Android", true, true, 1}, {"Android", false, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.manufacturer) + (c.answer ? " low" : " fine"));
        device = PhoneDevice::install(c.manufacturer);
        MemoryWarning::reset();
        CEngine::destroyModule(CModuleMemWarn::NAME);
        AneRecorder ane(MemoryWarning::EXTENSION_ID);
        ane.results["isMemLow"] = c.answer;
        CEngine::enterModule(CModuleMemWarn::NAME);
        EXPECT_EQ(CModuleMemWarn::IsMemoryLow(), c.expected);
        EXPECT_EQ(ane.argsOf("isMemLow").size(), c.nativeCalls);
    }
}

TEST_F(DeviceExtensionsTest, TheDesktopMemoryWarningNeverSaysLow) {
    device = PhoneDevice::install("Android");
    CEngine::enterModule(CModuleMemWarn::NAME);
    EXPECT_FALSE(CModuleMemWarn::IsMemoryLow());
}

TEST_F(DeviceExtensionsTest, OnlyTheFirstMemoryWrapperHearsReports) {
    AneRecorder ane(MemoryWarning::EXTENSION_ID);
    MemoryWarning first;
    MemoryWarning second;
    EXPECT_EQ(ane.contexts.size(), 1u);
    std::vector<std::string> heard;
    auto l = platform::listener([&](platform::Event& e) { heard.push_back(e.type()); });
    first.addEventListener(MemoryWarningEvent::KDidReceiveMemoryWarningNotification, l);
    second.addEventListener(MemoryWarningEvent::KDidReceiveMemoryWarningNotification, l);
    ane.contexts[0]->dispatchStatus(MemoryWarningEvent::KDidReceiveMemoryWarningNotification, "level");
    EXPECT_EQ(heard, std::vector<std::string>{"KDidReceiveMemoryWarningNotification"});
    second.addObserver();
    EXPECT_EQ(ane.argsOf("addObserver").size(), 1u) << "the second still calls through the shared context";
}

TEST_F(DeviceExtensionsTest, WithoutExtensionsTextsAreEmptyAndCallsDoNothing) {
    for (const char* id : {GetPhoneUUID::EXTENSION_ID, MACAddress::EXTENSION_ID, AndroidUpdate::EXTENSION_ID,
                           MemoryWarning::EXTENSION_ID, AirChartboost::EXTENSION_ID})
        platform::ane::ExtensionContext::install(id, nullptr);
    EXPECT_EQ(GetPhoneUUID().getUUID(), "");
    EXPECT_EQ(GetPhoneUUID().getMAC(), "");
    EXPECT_EQ(MACAddress().GetMACAddress(), "");
    EXPECT_EQ(MACAddress().getIFA(), "");
    EXPECT_FALSE(MemoryWarning().isMemLow());
    AndroidUpdate().downloadApk("http://example.invalid/a.apk");
    EXPECT_TRUE(platform::ane::DesktopExtensions::updates().empty());
    EXPECT_EQ(AirChartboost::getInstance().getIFA(), "");
}

TEST_F(DeviceExtensionsTest, TheDesktopHasNoUuidSoTheDeviceIdIsEmptyWithoutAnInterfaceAddress) {
    device = PhoneDevice::install("Android");  // no network interfaces
    EXPECT_EQ(GetPhoneUUID().getUUID(), "");
    EXPECT_EQ(CToolDeviceIdentify::o().getMacAddr(), "");
    AneRecorder ane(GetPhoneUUID::EXTENSION_ID);
    ane.results["AndroidUUID"] = "uuid-1";
    EXPECT_EQ(CToolDeviceIdentify::o().getMacAddr(), "uuid-1");
    GetPhoneUUID a;
    GetPhoneUUID b;
    EXPECT_EQ(ane.contexts.size(), 3u) << "each instance opens its own";
    EXPECT_EQ(ane.contextTypes.back(), "");
}

TEST_F(DeviceExtensionsTest, AndroidUpdateOpensTheAddressAndRecordsIt) {
    AndroidUpdate().downloadApk("http://127.0.0.1:1/zentrove.apk");
    EXPECT_EQ(platform::ane::DesktopExtensions::updates(), std::vector<std::string>{"http://127.0.0.1:1/zentrove.apk"});
    EXPECT_EQ(platform::web::UrlOpener::recorded(), std::vector<std::string>{"http://127.0.0.1:1/zentrove.apk"});
}

TEST_F(DeviceExtensionsTest, OnlyTheFirstChartboostOwnsAContext) {
    AneRecorder ane(AirChartboost::EXTENSION_ID);
    ane.results["getIFA"] = "ifa";
    auto& first = AirChartboost::getInstance();
    AirChartboost second;
    EXPECT_EQ(&AirChartboost::getInstance(), &first);
    EXPECT_EQ(first.getIFA(), "ifa");
    EXPECT_EQ(second.getIFA(), "");
    second.showInterstitial();
    first.startSession("app", "sig");
    EXPECT_EQ(ane.functions(), (std::vector<std::string>{"getIFA", "startSession"}));
}

}  // namespace
}  // namespace zentrove::test
