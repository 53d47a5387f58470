/*
 * Drives the desktop extensions by id and function name, then checks what they leave behind: JSON
 * files in the storage directory, call records kept in memory, and notices. The records, the
 * extension registry and the notice sink are reached through static or free functions, so they
 * belong to no single context. The schedule file and the push service's answer appear on a later
 * turn, which is why the tests call advance(1) before looking for them. A short last part checks
 * how a setting overrides the manufacturer text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/Diagnostics.h"
#include "platform/ane/DesktopExtensions.h"
#include "platform/ane/ExtensionContext.h"
#include "platform/web/UrlOpener.h"
#include "support/FileMode.h"
#include "support/FixedTimeZone.h"
#include "support/TestRuntime.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;
using platform::ane::DesktopExtensions;
using platform::ane::ExtensionContext;

class DesktopExtensionsTest : public TestRuntime {
protected:
    // The base set-up runs first, and TearDown undoes the two steps in reverse order.
    void SetUp() override {
        TestRuntime::SetUp();
        // The sink captures this fixture and appends to its notices, so it must be gone before the
        // fixture is destroyed.
        platform::setNoticeSink([this](const std::string& t) { notices.push_back(t); });
    }
    void TearDown() override {
        platform::setNoticeSink(nullptr);
        TestRuntime::TearDown();
    }
    // Parses without exceptions: a missing or malformed file gives a discarded value, for which
    // is_object() is false. Tests that go on to index the document assert is_object() first, so
    // that a missing file fails there with a clear message.
    json readFile(const char* name) {
        std::ifstream in(storageDir() / name);
        return json::parse(in, nullptr, false);
    }
    std::vector<std::string> notices;
};

TEST_F(DesktopExtensionsTest, PresentAndAbsentExtensionsAndOneNoticeEach) {
    const char* present[] = {"com.qel.ane.umengame", "com.qel.ane.localNotification", "com.qel.ane.getui",
                             "com.qel.ane.memwarn",  "com.qel.androiduuid.Extension", "com.qel.ane.androidupdate"};
    // Two contexts are made for each id, yet the size check below expects as many notices as ids.
    // The second creation must therefore stay silent.
    for (const char* id : present) {
        EXPECT_NE(ExtensionContext::createExtensionContext(id), nullptr) << id;
        EXPECT_NE(ExtensionContext::createExtensionContext(id), nullptr) << id;
    }
    // These ids, the empty one included, give a null context. They must raise no notice either, or
    // the count below would be too high.
    for (const char* id : {"com.qel.ane.MACAddress", "com.qel.ane.chartboost", "com.qel.ane.webview", ""})
        EXPECT_EQ(ExtensionContext::createExtensionContext(id), nullptr) << id;
    ASSERT_EQ(notices.size(), std::size(present));
    // Notices are expected in the order in which the extensions were first created, each naming
    // its own id.
    for (size_t i = 0; i < notices.size(); ++i) EXPECT_NE(notices[i].find(present[i]), std::string::npos) << notices[i];
}

TEST_F(DesktopExtensionsTest, TheScheduleFileFollowsNotifyCancelAndCancelAll) {
    // fireLocal is written in local time, so the zone is pinned to UTC. Otherwise the expected
    // text would depend on the machine running the test.
    const test::FixedTimeZone zone("UTC0");
    auto ctx = ExtensionContext::createExtensionContext("com.qel.ane.localNotification", "LocalNotificationsContext");
    ctx->call("notify", json::array({"A", {{"title", "t"}, {"fireDate", 1767268800000}}}));
    ctx->call("notify", json::array({"B", {{"fireDate", 1767272400000}}}));
    ctx->call("notify", json::array({"A", {{"title", "again"}, {"fireDate", 1767276000000}}}));  // replaces A
    ctx->call("setApplicationBadgeNumber", json::array({3}));
    // The file is written when the turn runs, not inside call(), so reading it before this would
    // find nothing.
    advance(1);
    json doc = readFile(DesktopExtensions::NOTIFICATIONS_FILE);
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc["badge"], 3);
    ASSERT_EQ(doc["scheduled"].size(), 2u);
    // Notifying A again drops its first entry and appends the new one, so B now comes first. The
    // list is in order of the latest notify, not of the code.
    EXPECT_EQ(doc["scheduled"][0]["code"], "B");
    EXPECT_EQ(doc["scheduled"][1]["code"], "A");
    EXPECT_EQ(doc["scheduled"][1]["fireTime"], 1767276000000);
    // 1767276000000 ms is 14 hours after midnight UTC on 1 January 2026, hence 14:00:00. The first
    // fireDate given for A was 12:00:00, so this also shows that the replacement's time won.
    EXPECT_EQ(doc["scheduled"][1]["fireLocal"], "2026-01-01 14:00:00");
    EXPECT_EQ(doc["scheduled"][1]["record"]["title"], "again");
    EXPECT_EQ(ctx->call("getApplicationBadgeNumber"), 3);
    ctx->call("cancel", json::array({"B"}));
    // Cancelling an unknown code is harmless, and it still counts as a call in the record checked
    // at the end.
    ctx->call("cancel", json::array({"nothing"}));
    advance(1);
    EXPECT_EQ(readFile(DesktopExtensions::NOTIFICATIONS_FILE)["scheduled"].size(), 1u);
    ctx->call("cancelAll");
    advance(1);
    EXPECT_TRUE(readFile(DesktopExtensions::NOTIFICATIONS_FILE)["scheduled"].empty());
    // Three notify, two cancel and one cancelAll make six. The two badge calls are not part of
    // this record.
    EXPECT_EQ(DesktopExtensions::notificationCalls().size(), 6u);
    EXPECT_FALSE(DesktopExtensions::selectNotification("A")) << "nothing left to select";
}

TEST_F(DesktopExtensionsTest, TheScheduleFileIsWrittenOncePerTurnAndOnlyOnChange) {
    auto ctx = ExtensionContext::createExtensionContext("com.qel.ane.localNotification", "LocalNotificationsContext");
    // The file's existence is the evidence in this test: it tells a skipped write from one that
    // stored the same content.
    const auto file = storageDir() / DesktopExtensions::NOTIFICATIONS_FILE;
    // Cancelling what is not scheduled changes nothing, so nothing is written.
    for (int i = 0; i < 50; ++i) ctx->call("cancel", json::array({std::string("C").append(std::to_string(i))}));
    advance(1);
    EXPECT_FALSE(std::filesystem::exists(file));
    // Many changes in one turn: the file holds the last state once the turn has run.
    for (int i = 0; i < 40; ++i)
        ctx->call("notify",
                  json::array({std::string("N").append(std::to_string(i)), {{"fireDate", 1767268800000 + i}}}));
    // Cancels N0 to N38, which leaves N39 as the one survivor of the 40.
    for (int i = 0; i < 39; ++i) ctx->call("cancel", json::array({std::string("N").append(std::to_string(i))}));
    advance(1);
    json doc = readFile(DesktopExtensions::NOTIFICATIONS_FILE);
    ASSERT_TRUE(doc.is_object());
    ASSERT_EQ(doc["scheduled"].size(), 1u);
    EXPECT_EQ(doc["scheduled"][0]["code"], "N39");
    // Removed by hand, it comes back only with the next change.
    std::filesystem::remove(file);
    // Nothing called "gone" is scheduled, so the state does not change and the deleted file stays
    // away.
    ctx->call("cancel", json::array({"gone"}));
    advance(1);
    EXPECT_FALSE(std::filesystem::exists(file));
    // This is a real change, so the file returns, now with an empty list.
    ctx->call("cancel", json::array({"N39"}));
    advance(1);
    EXPECT_TRUE(readFile(DesktopExtensions::NOTIFICATIONS_FILE)["scheduled"].empty());
}

TEST_F(DesktopExtensionsTest, ThePushServiceAnswersWithItsClientIdOnALaterTurn) {
    auto ctx = ExtensionContext::createExtensionContext("com.qel.ane.getui");
    std::vector<std::string> heard;
    ctx->addEventListener(platform::ane::StatusEvent::STATUS, platform::listener([&](platform::Event& e) {
                              auto* s = e.as<platform::ane::StatusEvent>();
                              heard.push_back(s->code() + "=" + s->level());
                          }));
    ctx->call("getuiInit", json::array({"appid", "key", "key", "secret"}));
    // The answer must not arrive inside call() itself; a caller may rely on finishing its own work
    // first.
    EXPECT_TRUE(heard.empty());
    advance(1);
    EXPECT_EQ(heard, std::vector<std::string>{"KOnClientIdReceived=" + DesktopExtensions::clientIdFor("appid")});
    // The client id is derived from the app id: the same input gives the same id, and another app
    // id gives a different one.
    EXPECT_EQ(DesktopExtensions::clientIdFor("appid"), DesktopExtensions::clientIdFor("appid"));
    EXPECT_NE(DesktopExtensions::clientIdFor("appid"), DesktopExtensions::clientIdFor("other"));
    // Stopped before the answer: nothing arrives.
    ctx->call("getuiInit", json::array({"appid", "key", "key", "secret"}));
    ctx->call("getuiStop");
    // The listener is still registered when the context is disposed, so an answer left pending
    // would show up as a second entry in heard.
    ctx->dispose();
    advance(1);
    EXPECT_EQ(heard.size(), 1u);
    std::ifstream in(storageDir() / DesktopExtensions::PUSH_LOG);
    int lines = 0;
    for (std::string l; std::getline(in, l); ++lines) EXPECT_TRUE(json::parse(l).contains("function"));
    // The log has one line per call, here init, init and stop. The init whose answer was cancelled
    // is logged all the same.
    EXPECT_EQ(lines, 3);
}

TEST_F(DesktopExtensionsTest, TheFilesOfTheStandInsHoldNoSecretAndOnlyTheirOwnerReadsThem) {
    // With this mask an ordinary new file would get mode 0644 (0666 without 022). Finding 0600
    // below therefore shows that the mode is set on purpose and not inherited from a strict umask.
    const test::ScopedUmask mask(022);
    auto push = ExtensionContext::createExtensionContext("com.qel.ane.getui");
    push->call("getuiInit", json::array({"app-7", "key-Kq81", "key-Kq81", "secret-Zx93"}));
    push->call("getuiStop");
    auto analytics = ExtensionContext::createExtensionContext("com.qel.ane.umengame");
    analytics->call("onEvent", json::array({"start"}));
    auto notes = ExtensionContext::createExtensionContext("com.qel.ane.localNotification");
    notes->call("notify", json::array({"A", {{"fireDate", 1767268800000}}}));
    // Lets the schedule file be written, so that its mode can be checked together with those of
    // the two logs.
    advance(1);

    std::ifstream in(storageDir() / DesktopExtensions::PUSH_LOG);
    std::vector<json> lines;
    for (std::string l; std::getline(in, l);) {
        // The raw line is searched before it is parsed, so a key would be found in whichever field
        // it had ended up.
        EXPECT_EQ(l.find("key-Kq81"), std::string::npos) << l;
        EXPECT_EQ(l.find("secret-Zx93"), std::string::npos) << l;
        lines.push_back(json::parse(l));
    }
    ASSERT_EQ(lines.size(), 2u);
    // The app id stays readable, while the other three arguments are masked one by one. Their
    // number and positions are kept.
    EXPECT_EQ(lines[0]["args"],
              json::array({"app-7", DesktopExtensions::MASK, DesktopExtensions::MASK, DesktopExtensions::MASK}));
    EXPECT_EQ(lines[1]["function"], "getuiStop");
    // The service itself still gets them.
    EXPECT_EQ(DesktopExtensions::pushCalls()[0]["args"][3], "secret-Zx93");

    for (const char* name :
         {DesktopExtensions::PUSH_LOG, DesktopExtensions::ANALYTICS_LOG, DesktopExtensions::NOTIFICATIONS_FILE})
        EXPECT_EQ(test::modeOf(storageDir() / name), 0600) << name;
}

TEST_F(DesktopExtensionsTest, SmallDeviceExtensionsAnswerAsADesktop) {
    EXPECT_EQ(ExtensionContext::createExtensionContext("com.qel.ane.memwarn")->call("isMemLow"), false);
    EXPECT_EQ(ExtensionContext::createExtensionContext("com.qel.androiduuid.Extension", "")->call("AndroidUUID"), "");
    auto update = ExtensionContext::createExtensionContext("com.qel.ane.androidupdate");
    update->call("update", json::array({"http://127.0.0.1:9/new.apk"}));
    // One update call is seen in two places: the extension's own record and the URL opener's.
    EXPECT_EQ(DesktopExtensions::updates(), std::vector<std::string>{"http://127.0.0.1:9/new.apk"});
    EXPECT_EQ(platform::web::UrlOpener::recorded(), std::vector<std::string>{"http://127.0.0.1:9/new.apk"});
    update->dispose();
    // After dispose, call() returns a null value and does not reach the extension, so the record
    // still holds a single entry.
    EXPECT_EQ(update->call("update", json::array({"x"})), nullptr);
    EXPECT_EQ(DesktopExtensions::updates().size(), 1u) << "a disposed context calls nothing";
}

TEST_F(DesktopExtensionsTest, TheClientKeepsNoRecordOfTheCalls) {
    // As the client runs (tests turn the record on): a record nobody reads would only grow.
    DesktopExtensions::keepCalls(false);
    auto notes = ExtensionContext::createExtensionContext("com.qel.ane.localNotification");
    auto push = ExtensionContext::createExtensionContext("com.qel.ane.getui");
    auto update = ExtensionContext::createExtensionContext("com.qel.ane.androidupdate");
    for (int i = 0; i < 3; ++i) {
        notes->call("cancel", json::array({"A"}));
        push->call("getuiStop");
        update->call("update", json::array({"http://127.0.0.1:9/new.apk"}));
    }
    // Turned on again before the records are read, which shows that calls made while it was off
    // are not kept back and added later.
    DesktopExtensions::keepCalls(true);
    EXPECT_TRUE(DesktopExtensions::notificationCalls().empty());
    EXPECT_TRUE(DesktopExtensions::pushCalls().empty());
    EXPECT_TRUE(DesktopExtensions::updates().empty());
    // The calls themselves still work: the push log has them.
    std::ifstream in(storageDir() / DesktopExtensions::PUSH_LOG);
    int lines = 0;
    for (std::string l; std::getline(in, l); ++lines) EXPECT_EQ(json::parse(l)["function"], "getuiStop");
    EXPECT_EQ(lines, 3);
}

TEST_F(DesktopExtensionsTest, AnInstalledExtensionReplacesTheDesktopOneUntilUninstalled) {
    // Installing null hides the built-in extension instead of falling through to it, so creation
    // gives null until uninstall removes the entry.
    ExtensionContext::install("com.qel.ane.umengame", nullptr);
    EXPECT_EQ(ExtensionContext::createExtensionContext("com.qel.ane.umengame"), nullptr);
    ExtensionContext::uninstall("com.qel.ane.umengame");
    EXPECT_NE(ExtensionContext::createExtensionContext("com.qel.ane.umengame"), nullptr);
}

}  // namespace
}  // namespace zentrove::test

#include "platform/device/DeviceInfo.h"

namespace zentrove::test {
namespace {

// Adds nothing to the base fixture; the tests need it for rt() and its settings.
class ManufacturerSettingTest : public TestRuntime {};

TEST_F(ManufacturerSettingTest, TheSettingReplacesTheDesktopsManufacturerText) {
    platform::DesktopDeviceInfo desktop;
    EXPECT_EQ(desktop.manufacturer(), "Linux");
    // The same DesktopDeviceInfo object answers differently after this, so the setting is looked
    // up on each query and not kept from construction.
    rt().settings().set("device.manufacturer", "Android");
    EXPECT_EQ(desktop.manufacturer(), "Android");
    // An empty setting counts as no setting, and the platform's own text comes back.
    rt().settings().set("device.manufacturer", "");
    EXPECT_EQ(desktop.manufacturer(), "Linux");
}

}  // namespace
}  // namespace zentrove::test
