/*
 * Checks that payment pushes, once-only events and the device report reach the analytics extension
 * under the right function name and with the right arguments. A recorder stands in for the
 * extension under its id, so the tests read calls back from it and nothing is sent. The fixture
 * puts an Android device in place first, because the device type decides which calls go out. One
 * test hands messages straight to the handler, another lets the scripted server push them while
 * the module is entered and after it has left, and the others enter data modules and look at what
 * those report.
 */
#include <gtest/gtest.h>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "game/data/auth/AuthManager.h"
#include "game/data/deviceInfo/CDataDeviceInfo.h"
#include "game/data/eventLog/CEventLogManager.h"
#include "game/module/umeng/CModuleUmengPay.h"
#include "game/support/GameTest.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;

class UmengPayTest : public GameTest {
protected:
    // The device has to be in place before the base set-up starts the game: the device type is
    // read once and then kept for the run.
    void SetUp() override {
        device = PhoneDevice::install("Android");
        GameTest::SetUp();
        ane = std::make_unique<AneRecorder>("com.qel.ane.umengame");
    }
    // Runs in the reverse order of the set-up, so the recorder and the device are still there
    // while the game shuts down.
    void TearDown() override {
        GameTest::TearDown();
        ane.reset();
        device.reset();
    }
    std::unique_ptr<PhoneDevice::Installed> device;
    std::unique_ptr<AneRecorder> ane;
};

// The pushes as the server sends them, and what analytics hears of each.
TEST_F(UmengPayTest, EachPushKeyBecomesItsReport) {
    struct Case {
        json body;
        const char* function;  // null: nothing reported
        json args;
    };
    // The second argument of "pay" is the source. A source other than 0 is passed as it is (5
    // stays 5 although the channel is "App Store"); 0 or no source falls back to the channel: "App
    // Store" gives 1, "alipay" 2, anything else or nothing 100. The match is exact, so "AliPay"
    // gives 100. A bonus works alike: "admin" gives 2, another reason or none 3.
    const Case cases[] = {
        {{{"key", "pay"}, {"source", 0}, {"channel", "App Store"}, {"rmb", 6}, {"diamond", 60}}, "pay", {6.0, 1, 60.0}},
        {{{"key", "pay"}, {"channel", "alipay"}, {"rmb", 30}, {"diamond", 300}}, "pay", {30.0, 2, 300.0}},
        {{{"key", "pay"}, {"channel", "AliPay"}, {"rmb", 30}, {"diamond", 300}}, "pay", {30.0, 100, 300.0}},
        {{{"key", "pay"}, {"rmb", 1}, {"diamond", 10}}, "pay", {1.0, 100, 10.0}},
        {{{"key", "pay"}, {"source", 5}, {"channel", "App Store"}, {"rmb", 1}, {"diamond", 10}}, "pay", {1.0, 5, 10.0}},
        {{{"key", "payForItem"}, {"channel", "alipay"}, {"rmb", 2}, {"itemname", "pack"}, {"amount", 3}, {"price", 4}},
         "payForItem",
         {2.0, 2, "pack", 3, 4.0}},
        {{{"key", "bonus"}, {"reason", "admin"}, {"diamond", 50}}, "bonus", {50.0, 2}},
        {{{"key", "bonus"}, {"reason", "Admin"}, {"diamond", 50}}, "bonus", {50.0, 3}},
        {{{"key", "bonus"}, {"diamond", 5}}, "bonus", {5.0, 3}},
        {{{"key", "buy"}, {"reason", "energy"}, {"diamond", 20}}, "buy", {"energy", 1, 20.0}},
        // Missing fields: a real number as not-a-number (null here), an int 0, a text "".
        {{{"key", "payForItem"}}, "payForItem", {nullptr, 100, "", 0, nullptr}},
        {{{"key", "refund"}, {"rmb", 6}}, nullptr, nullptr},
        {json::object(), nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.dump());
        // One recorder serves the whole table, so it is emptied to make the count below that of
        // this case alone.
        ane->calls.clear();
        CModuleUmengPay::onMessage(c.body);
        if (!c.function) {
            EXPECT_TRUE(ane->calls.empty());
            continue;
        }
        ASSERT_EQ(ane->calls.size(), 1u);
        EXPECT_EQ(ane->calls[0]["function"], c.function);
        EXPECT_EQ(ane->calls[0]["args"], c.args);
    }
}

TEST_F(UmengPayTest, TheModuleHearsThePushWhileEntered) {
    auto& server = scripted();
    advance(10);
    CEngine::enterModule(CModuleUmengPay::NAME);
    server.push(CModuleUmengPay::PUSH, {{"key", "bonus"}, {"reason", "admin"}, {"diamond", 1}});
    advance(10);
    EXPECT_EQ(ane->argsOf("bonus").size(), 1u);
    CEngine::exitModule(CModuleUmengPay::NAME);
    // The same push again after the exit: the count must stay at 1, which shows that leaving the
    // module stops the listening.
    server.push(CModuleUmengPay::PUSH, {{"key", "bonus"}, {"reason", "admin"}, {"diamond", 1}});
    advance(10);
    EXPECT_EQ(ane->argsOf("bonus").size(), 1u);
}

TEST_F(UmengPayTest, AOnceOnlyEventReachesAnalyticsOncePerInstallation) {
    CEngine::enterDataModule("CDataEventLog");
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_OPEN");
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_REG", {{"type", "qq"}});
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_OPEN");
    EXPECT_EQ(ane->argsOf("event"), std::vector<json>{json::array({"EVENT_BEGIN_OPEN"})});
    // The attributes go out flattened: the inner braces make a list of two texts, not an object.
    EXPECT_EQ(ane->argsOf("eventWithAttributes"), std::vector<json>{json::array({"EVENT_BEGIN_REG", {"type", "qq"}})});
    // The recorder belongs to the fixture and keeps its counts, so a repeat after the restart
    // would show as a second call.
    restart();
    CEngine::enterDataModule("CDataEventLog");
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_OPEN");
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_REG", {{"type", "qq"}});
    EXPECT_EQ(ane->argsOf("event").size(), 1u);
    EXPECT_EQ(ane->argsOf("eventWithAttributes").size(), 1u);
}

TEST_F(UmengPayTest, TheDeviceReportTellsAnalyticsWhoPlaysOnceAUidIsKnown) {
    auto& server = scripted();
    // The update route answers with an error, so the call expected below can't depend on a
    // successful reply.
    server.onRequest(CDataDeviceInfo::ROUTE_UPDATE, json{{"errcode", 500}});
    CEngine::enterDataModule(CDataDeviceInfo::NAME);
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KConnectedToServer);
    advance(10);
    EXPECT_TRUE(ane->argsOf("setUserId").empty()) << "no uid yet";
    CEngine::enterDataModule("CDataAuth");
    AuthManager::setUidAndToken("42", "tok");
    // The same event as before; only the uid set in between makes the difference.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KConnectedToServer);
    advance(10);
    EXPECT_EQ(ane->argsOf("setUserId"), std::vector<json>{json::array({"42", 0, 0, ""})});
}

}  // namespace
}  // namespace zentrove::test
