/*
 * Drives the push module through CEngine on a simulated phone or desktop and checks which
 * extension calls and which client id requests come out; the last two tests use the Getui wrapper
 * directly. The device is installed before the module is entered, since the platform decides
 * whether the service starts. The client id arrives on a later turn, so tests move the clock with
 * advance() before counting requests. Calls are read from DesktopExtensions::pushCalls(), or from
 * an AneRecorder where a test needs the contexts or raises statuses by hand.
 */
#include <gtest/gtest.h>

#include "ane/getui/Getui.h"
#include "ane/getui/GetuiEvent.h"
#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "game/module/push/CModuleGetui.h"
#include "game/support/GameTest.h"
#include "platform/ane/DesktopExtensions.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;
using platform::ane::DesktopExtensions;

class GetuiTest : public GameTest {
protected:
    void TearDown() override {
        GameTest::TearDown();
        // Released after the base teardown, so that teardown still runs on the installed platform.
        device.reset();
    }
    int mapRequests() {
        int n = 0;
        // Adds 1 for each matching request and 0 for others. The count covers the whole test, so
        // the second login expects 2, not 1.
        for (const auto& s : scripted().sent()) n += s.route == CModuleGetui::ROUTE_MAP;
        return n;
    }
    std::unique_ptr<PhoneDevice::Installed> device;
};

// Each login starts the service and maps the client id once; each logout stops it.
TEST_F(GetuiTest, EachLoginStartsTheServiceAndMapsItsClientIdOnce) {
    device = PhoneDevice::install("Android");
    scripted();
    advance(10);
    const auto settings = rt().settings();
    // The key stands twice because that is how the wrapper passes it on: id, key, key, secret.
    const json init = {settings.getString("getui.appId"), settings.getString("getui.appKey"),
                       settings.getString("getui.appKey"), settings.getString("getui.appSecret")};
    ASSERT_EQ(init[0].get<std::string>().size(), 22u) << "demo credentials in the shipped settings";
    for (int login = 1; login <= 2; ++login) {
        SCOPED_TRACE(login);
        CEngine::enterModule(CModuleGetui::NAME);
        EXPECT_EQ(mapRequests(), login - 1) << "the id comes on a later turn, not inside the call";
        advance(50);
        EXPECT_EQ(mapRequests(), login);
        const auto& last = scripted().sent().back();
        EXPECT_EQ(last.route, CModuleGetui::ROUTE_MAP);
        EXPECT_EQ(last.msg, json({{"clientId", DesktopExtensions::clientIdFor(init[0])}}));
        advance(50);
        EXPECT_EQ(mapRequests(), login) << "sent once per client id";
        CEngine::exitModule(CModuleGetui::NAME);
    }
    std::vector<std::string> fns;
    for (const auto& c : DesktopExtensions::pushCalls()) fns.push_back(c["function"]);
    // Strict alternation matters: a logout that failed to stop the service would show as two
    // getuiInit in a row.
    EXPECT_EQ(fns, (std::vector<std::string>{"getuiInit", "getuiStop", "getuiInit", "getuiStop"}));
    EXPECT_EQ(DesktopExtensions::pushCalls()[0]["args"], init);
}

TEST_F(GetuiTest, OffThePhonesTheServiceNeverStarts) {
    for (const char* m : {"Linux", "Windows"}) {
        device = PhoneDevice::install(m);
        AneRecorder ane(Getui::EXTENSION_ID);
        CEngine::enterModule(CModuleGetui::NAME);
        advance(50);
        CEngine::exitModule(CModuleGetui::NAME);
        EXPECT_TRUE(ane.calls.empty()) << m;
        // Stronger than having no calls: not even an extension context was opened.
        EXPECT_TRUE(ane.contexts.empty()) << m;
    }
}

TEST_F(GetuiTest, ALogoutBeforeTheIdArrivesSendsNothing) {
    device = PhoneDevice::install("iOS");
    scripted();
    CEngine::enterModule(CModuleGetui::NAME);
    CEngine::exitModule(CModuleGetui::NAME);
    // The same wait brings a request in the login test, so a count of 0 here is due to the logout.
    advance(50);
    EXPECT_EQ(mapRequests(), 0);
}

TEST_F(GetuiTest, StatusesAreRedispatchedByCodeAndDisposeOpensANewContextNextTime) {
    AneRecorder ane(Getui::EXTENSION_ID);
    Getui a;
    Getui b;
    EXPECT_EQ(ane.contexts.size(), 1u) << "one shared context";
    std::vector<std::string> heard;
    auto l =
        platform::listener([&](platform::Event& e) { heard.push_back(e.type() + "=" + e.as<GetuiEvent>()->clientId); });
    a.addEventListener("KOther", l);
    a.addEventListener(GetuiEvent::OnClientIdReceived, l);
    // The status code becomes the event type and the second argument its clientId, so this is
    // heard as "KOther=x". Codes other than the client id one are passed on as well.
    ane.contexts[0]->dispatchStatus("KOther", "x");
    ane.contexts[0]->dispatchStatus("KOnClientIdReceived", "cid");
    EXPECT_EQ(heard, (std::vector<std::string>{"KOther=x", "KOnClientIdReceived=cid"}));
    a.Dispose();
    EXPECT_EQ(ane.argsOf("getuiStop").size(), 1u);
    // The version "1.0" does not reach the extension: the same Init on c below yields only i, k,
    // k, s.
    a.Init("i", "k", "s", "1.0");
    EXPECT_TRUE(ane.argsOf("getuiInit").empty()) << "a disposed wrapper has no context";
    Getui c;
    EXPECT_EQ(ane.contexts.size(), 2u);
    c.Init("i", "k", "s", "1.0");
    EXPECT_EQ(ane.argsOf("getuiInit")[0], json::array({"i", "k", "k", "s"}));
}

TEST_F(GetuiTest, WithoutTheExtensionEveryOperationIsANoOp) {
    platform::ane::ExtensionContext::install(Getui::EXTENSION_ID, nullptr);
    Getui g;
    g.Init("i", "k", "s", "1");
    g.RegisterDeviceToken("t");
    g.Dispose();
    EXPECT_FALSE(g.hasContext());
    EXPECT_TRUE(DesktopExtensions::pushCalls().empty());
}

}  // namespace
}  // namespace zentrove::test
