#include <gtest/gtest.h>

#include <fstream>

#include "game/module/umeng/PlatformServices.h"
#include "game/module/umeng/UmengameManager.h"
#include "platform/ane/DesktopExtensions.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"
#include "support/TestRuntime.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;

class UmengameManagerTest : public TestRuntime {
protected:
    // The reset drops a device type and a wrapper left by an earlier test, which would otherwise
    // decide the results of this one.
    void SetUp() override {
        TestRuntime::SetUp();
        PlatformServices::reset();
    }
    void TearDown() override {
        PlatformServices::reset();
        device.reset();
        TestRuntime::TearDown();
    }
    void actAs(const std::string& manufacturer) { device = PhoneDevice::install(manufacturer); }

    std::unique_ptr<PhoneDevice::Installed> device;
};

TEST_F(UmengameManagerTest, InitialiseSendsTheKeyOnIosAndBlanksOnAndroid) {
    struct Case {
        const char* manufacturer;
        json expected;  // args of "initUmengame", null when nothing is sent
    };
    // The device type is found inside a longer manufacturer text: "Apple iOS" acts as iOS, and
    // "Android Linux" as Android although plain "Linux" sends nothing. On Android the call still
    // goes out, but with the key and the channel blank and the number 0.
    const Case cases[] = {
        {"Apple iOS", json::array({"0123456789abcdef01234567", 7, "nd91"})},
        {"Android Linux", json::array({"", 0, ""})},
        {"Linux", nullptr},
        {"Windows", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.manufacturer);
        // Without this the device type read in the first case would hold for the following ones.
        PlatformServices::reset();
        actAs(c.manufacturer);
        AneRecorder ane("com.qel.ane.umengame");
        UmengameManager::InitializeUmengame("0123456789abcdef01234567", 7, "nd91");
        if (c.expected.is_null()) {
            EXPECT_TRUE(ane.calls.empty());
            EXPECT_FALSE(UmengameManager::hasWrapper()) << "no wrapper off the phones";
        } else {
            ASSERT_EQ(ane.argsOf("initUmengame").size(), 1u);
            EXPECT_EQ(ane.argsOf("initUmengame")[0], c.expected);
        }
    }
}

// Each operation goes through on the device types of its rule and on no other.
TEST_F(UmengameManagerTest, EachOperationKeepsItsPlatformRule) {
    // One operation with the device types that let it through. The function is the name the
    // extension hears, which can differ from the method's: useItem is sent as "use".
    struct Op {
        const char* function;
        bool ios, android;
        std::function<void()> call;
    };
    const std::vector<Op> ops = {
        {"setAppVersion", true, false, [] { UmengameManager::SetAppVersion("1.2.3"); }},
        {"setCrashReportEnabled", true, false, [] { UmengameManager::SetCrashReportEnabled(true); }},
        {"checkUpdate", true, false, [] { UmengameManager::CheckUpdate("t", "ok", "no"); }},
        {"onResume", false, true, [] { UmengameManager::OnResumeUmeng(); }},
        {"onPause", false, true, [] { UmengameManager::OnPauseUmeng(); }},
        {"onKillProcess", false, true, [] { UmengameManager::OnKillProcess(); }},
        {"openActivityDurationTrack", false, true, [] { UmengameManager::OpenActivityDurationTrack(false); }},
        {"event", true, true, [] { UmengameManager::Event("E"); }},
        {"eventWithLabel", true, true, [] { UmengameManager::EventWithLabel("E", "shop"); }},
        {"startLevel", true, true, [] { UmengameManager::startLevel("1-1"); }},
        {"pay", true, true, [] { UmengameManager::pay(6, 1, 60); }},
        {"use", true, true, [] { UmengameManager::useItem("potion", 2, 5); }},
        {"setUserId", true, true, [] { UmengameManager::setUserId("42", 0, 0, ""); }},
    };
    for (const char* device : {"iOS", "Android", "Linux"}) {
        for (const auto& op : ops) {
            SCOPED_TRACE(std::string(device) + " " + op.function);
            PlatformServices::reset();
            actAs(device);
            AneRecorder ane("com.qel.ane.umengame");
            op.call();
            // Reads as: on iOS the ios flag, otherwise the android flag if the device is Android.
            // "Linux" therefore comes out false for each operation.
            const bool sent = std::string(device) == "iOS" ? op.ios : std::string(device) == "Android" && op.android;
            EXPECT_EQ(ane.argsOf(op.function).size(), sent ? 1u : 0u);
            // The total is checked as well, so an operation can't bring a further call along, such
            // as an initialisation nobody asked for.
            EXPECT_EQ(ane.calls.size(), sent ? 1u : 0u);
        }
    }
}

TEST_F(UmengameManagerTest, NullTextsAndAttributesBecomeEmpty) {
    actAs("iOS");
    AneRecorder ane("com.qel.ane.umengame");
    UmengameManager::Event(nullptr);
    // The cast gives the second null the type of a text, so the call takes the label as a text
    // pointer.
    UmengameManager::EventWithLabel(nullptr, static_cast<const char*>(nullptr));
    UmengameManager::EventWithAttributes("E", nullptr);
    UmengameManager::BeginEventWithPrimaryKey("E", nullptr, nullptr);
    UmengameManager::setUserId(nullptr, 1, 20, nullptr);
    EXPECT_EQ(ane.argsOf("event")[0], json::array({""}));
    EXPECT_EQ(ane.argsOf("eventWithLabel")[0], json::array({"", ""}));
    EXPECT_EQ(ane.argsOf("eventWithAttributes")[0], json::array({"E", json::array()}));
    // Null attributes become an empty object here but an empty list in eventWithAttributes above,
    // since the two functions pass attributes in different shapes.
    EXPECT_EQ(ane.argsOf("beginEventWithPrimaryKey")[0], json::array({"E", "", json::object()}));
    EXPECT_EQ(ane.argsOf("setUserId")[0], json::array({"", 1, 20, ""}));
}

TEST_F(UmengameManagerTest, AttributesGoAsOneFlatListButAKeyedTimedEventTakesTheObject) {
    actAs("Android");
    AneRecorder ane("com.qel.ane.umengame");
    UmengameManager::EventWithAttributes("EVENT_DIGGUIDE_DIG", {{"a", 1}});
    UmengameManager::EventWithAttributes("EVENT_BEGIN_REG", {{"type", "qq"}, {"n", 2.5}});
    UmengameManager::BeginEventWithPrimaryKey("E", "pk", {{"a", 1}});
    auto sent = ane.argsOf("eventWithAttributes");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], json::array({"EVENT_DIGGUIDE_DIG", json::array({"a", 1})}));
    // Key order is not promised: check the pairs.
    const json list = sent[1][1];
    // Two attributes make four entries, each key followed by its value.
    ASSERT_EQ(list.size(), 4u);
    json pairs = json::object();
    // Rebuilds the object from the flat list in steps of two: for type, qq, n, 2.5 the keys are
    // read at 0 and 2 and the values at 1 and 3. The test i + 1 < size keeps a list of odd length
    // from being read past its end.
    for (size_t i = 0; i + 1 < list.size(); i += 2) pairs[list[i].get<std::string>()] = list[i + 1];
    EXPECT_EQ(pairs, json({{"type", "qq"}, {"n", 2.5}}));
    EXPECT_EQ(ane.argsOf("beginEventWithPrimaryKey")[0], json::array({"E", "pk", {{"a", 1}}}));
}

TEST_F(UmengameManagerTest, TheDeviceTypeIsReadOnceAndOneContextServesTheRun) {
    actAs("iOS");
    AneRecorder ane("com.qel.ane.umengame");
    UmengameManager::Event("A");
    // The device changes without a reset in between, so B still goes out by the iOS rule.
    actAs("Linux");  // kept for the run: still iOS
    UmengameManager::Event("B");
    EXPECT_EQ(UmengameManager::deviceType(), "iOS");
    EXPECT_EQ(ane.argsOf("event").size(), 2u);
    // Both events went through the same extension context; a context made for each call would show
    // here as two.
    EXPECT_EQ(ane.contexts.size(), 1u);
}

TEST_F(UmengameManagerTest, WithoutTheExtensionEveryOperationIsSilent) {
    actAs("iOS");
    platform::ane::ExtensionContext::install("com.qel.ane.umengame", nullptr);
    UmengameManager::InitializeUmengame("k", 7, "c");
    UmengameManager::Event("E");
    // The wrapper depends on the device type, not on the extension, so it exists even though
    // nothing can be sent through it.
    EXPECT_TRUE(UmengameManager::hasWrapper());
    EXPECT_FALSE(std::filesystem::exists(storageDir() / platform::ane::DesktopExtensions::ANALYTICS_LOG));
}

// The desktop stand-in appends each call as one JSON line of the analytics log.
TEST_F(UmengameManagerTest, TheDesktopStandInAppendsOneLinePerCall) {
    // The wall clock is set by hand so that the time in the first line can be compared exactly.
    vclock().setWallMillis(1767268800000);  // 2026-01-01T12:00:00Z
    actAs("iOS");
    UmengameManager::InitializeUmengame("key", 7, "guanfang");
    advance(250);
    UmengameManager::EventWithAttributes("EVENT_BEGIN_REG", {{"type", "mobile"}});
    std::ifstream in(storageDir() / platform::ane::DesktopExtensions::ANALYTICS_LOG);
    std::vector<json> lines;
    // Parses line by line, so a call spread over two lines or two calls in one would fail here.
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              json({{"time", 1767268800000}, {"function", "initUmengame"}, {"args", {"key", 7, "guanfang"}}}));
    EXPECT_EQ(lines[1]["function"], "eventWithAttributes");
    EXPECT_EQ(lines[1]["args"], json::array({"EVENT_BEGIN_REG", {"type", "mobile"}}));
    // The start plus the 250 ms advanced above. Only a lower bound is asked for, so the clock may
    // have moved a little further.
    EXPECT_GE(lines[1]["time"].get<int64_t>(), 1767268800250);
}

}  // namespace
}  // namespace zentrove::test
