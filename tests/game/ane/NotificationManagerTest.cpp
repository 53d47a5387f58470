#include <gtest/gtest.h>

#include "ane/localNotification/NotificationEvent.h"
#include "ane/localNotification/NotificationManager.h"
#include "game/module/umeng/PlatformServices.h"
#include "platform/amf/Amf3.h"
#include "platform/ane/DesktopExtensions.h"
#include "support/AneRecorder.h"
#include "support/TestRuntime.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;

// Resets PlatformServices on both sides of each test while the base fixture is up: after the base
// has set up and before it tears down.
class NotificationManagerTest : public TestRuntime {
protected:
    void SetUp() override {
        TestRuntime::SetUp();
        PlatformServices::reset();
    }
    void TearDown() override {
        PlatformServices::reset();
        TestRuntime::TearDown();
    }
};

// Traces the shared count: two managers give 2 with one context and one createManager call, the
// first dispose gives 1, the last one closes the context, and a third manager opens a second
// context and calls createManager again.
TEST_F(NotificationManagerTest, ManagersShareOneContextThatReopensAfterTheLastIsDisposed) {
    AneRecorder ane(NotificationManager::EXTENSION_ID);
    auto a = std::make_unique<NotificationManager>();
    auto b = std::make_unique<NotificationManager>();
    EXPECT_EQ(ane.contexts.size(), 1u);
    EXPECT_EQ(ane.contextTypes[0], "LocalNotificationsContext");
    EXPECT_EQ(ane.argsOf("createManager").size(), 1u);
    EXPECT_EQ(NotificationManager::referenceCount(), 2);
    a->dispose();
    a->dispose();  // only the first counts
    EXPECT_EQ(NotificationManager::referenceCount(), 1);
    EXPECT_TRUE(NotificationManager::contextOpen());
    b->dispose();
    EXPECT_FALSE(NotificationManager::contextOpen());
    EXPECT_EQ(ane.disposed, 1);
    NotificationManager c;
    EXPECT_EQ(ane.contexts.size(), 2u);
    EXPECT_EQ(ane.argsOf("createManager").size(), 2u);
}

TEST_F(NotificationManagerTest, ADisposedManagerIgnoresEveryCallAndReadsBadgeZero) {
    AneRecorder ane(NotificationManager::EXTENSION_ID);
    ane.results["getApplicationBadgeNumber"] = 5;
    NotificationManager keeper;  // keeps the context open
    NotificationManager m;
    // The recorder answers 5, so the 0 read further down comes from the disposed manager itself
    // and not from the extension.
    EXPECT_EQ(m.applicationBadgeNumber(), 5);
    m.dispose();
    // The calls made so far by creation and by the badge reading are dropped, so an empty list at
    // the end means the disposed manager sent nothing.
    ane.calls.clear();
    Notification n;
    m.cancel("X");
    m.cancelAll();
    m.notifyUser("X", n);
    m.setApplicationBadgeNumber(3);
    m.addEventListener("notificationAction", platform::listener([] {}));
    EXPECT_EQ(m.applicationBadgeNumber(), 0);
    EXPECT_TRUE(ane.calls.empty());
}

TEST_F(NotificationManagerTest, CallsGoOutWithTheirArguments) {
    AneRecorder ane(NotificationManager::EXTENSION_ID);
    NotificationManager m;
    m.cancel("NOTIFICATION_CODE_DIG");
    m.cancelAll();
    m.setApplicationBadgeNumber(4);
    Notification n;
    n.title = "t";
    n.fireDate = 1767225600123;
    m.notifyUser("C", n);
    m.addEventListener("notificationAction", platform::listener([] {}));
    // Two of the six calls are not asked for by name: the constructor sends createManager, and
    // adding a notificationAction listener sends checkForNotificationAction.
    EXPECT_EQ(ane.functions(),
              (std::vector<std::string>{"createManager", "cancel", "cancelAll", "setApplicationBadgeNumber", "notify",
                                        "checkForNotificationAction"}));
    EXPECT_EQ(ane.argsOf("cancel")[0], json::array({"NOTIFICATION_CODE_DIG"}));
    EXPECT_EQ(ane.argsOf("setApplicationBadgeNumber")[0], json::array({4}));
    const json rec = ane.argsOf("notify")[0][1];
    EXPECT_EQ(ane.argsOf("notify")[0][0], "C");
    EXPECT_EQ(rec["title"], "t");
    // Fields left unset still travel: the body goes out as null, and the policy, icon and flags
    // below go out with their defaults.
    EXPECT_EQ(rec["body"], nullptr);
    EXPECT_EQ(rec["fireDate"], 1767225600123);
    EXPECT_EQ(rec["alertPolicy"], "eachNotification");
    EXPECT_EQ(rec["iconType"], "alert");
    EXPECT_EQ(rec["hasAction"], true);
    EXPECT_EQ(rec["playSound"], true);
    EXPECT_EQ(rec["vibrate"], true);
    EXPECT_EQ(rec["cancelOnSelect"], false);
}

// Through the desktop stand-in: the data goes as bytes and comes back as the object.
TEST_F(NotificationManagerTest, ActionDataTravelsAsBytesAndComesBackOnSelection) {
    NotificationManager m;
    std::vector<std::pair<std::string, json>> heard;
    m.addEventListener(NotificationEvent::NOTIFICATION_ACTION, platform::listener([&](platform::Event& e) {
                           // ASSERT_NE returns only from this lambda, so an event of the wrong
                           // type fails here and again below, where heard is found empty.
                           auto* n = e.as<NotificationEvent>();
                           ASSERT_NE(n, nullptr);
                           EXPECT_TRUE(n->bubbles());
                           heard.emplace_back(n->notificationCode, n->actionData);
                       }));
    Notification n;
    n.actionData = {{"page", "dig"}, {"ids", {1, 2, 3}}};
    m.notifyUser("NOTIFICATION_CODE_DIG", n);
    ASSERT_TRUE(n.actionData.is_binary()) << "the caller's record now holds the bytes";
    // The bytes are AMF3 and read back as the same object, so notifyUser changed the form of the
    // caller's data but not its content.
    const auto back = platform::Amf3::read(n.actionData.get_binary());
    ASSERT_TRUE(back.value);
    EXPECT_EQ(*back.value, json({{"page", "dig"}, {"ids", {1, 2, 3}}}));
    ASSERT_TRUE(platform::ane::DesktopExtensions::selectNotification("NOTIFICATION_CODE_DIG"));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, "NOTIFICATION_CODE_DIG");
    EXPECT_EQ(heard[0].second, json({{"page", "dig"}, {"ids", {1, 2, 3}}}));
}

TEST_F(NotificationManagerTest, UnreadableSelectionDataLeavesActionDataNullAndOtherStatusesPassOn) {
    AneRecorder ane(NotificationManager::EXTENSION_ID);
    ane.results["getSelectedNotificationData"] = json::binary({0x0a, 0xff, 0x01});  // a broken object
    // A number on purpose: the code must reach the event as text, so 17 is expected as "17".
    ane.results["getSelectedNotificationCode"] = 17;
    NotificationManager m;
    std::vector<json> selected;
    std::vector<std::string> statuses;
    m.addEventListener(NotificationEvent::NOTIFICATION_ACTION, platform::listener([&](platform::Event& e) {
                           auto* n = e.as<NotificationEvent>();
                           selected.push_back({{"code", n->notificationCode}, {"data", n->actionData}});
                       }));
    m.addEventListener(platform::ane::StatusEvent::STATUS, platform::listener([&](platform::Event& e) {
                           auto* s = e.as<platform::ane::StatusEvent>();
                           statuses.push_back(s->code() + "/" + s->level());
                       }));
    // The manager turns notificationSelected into a NotificationEvent and keeps it from the status
    // listeners; the second status is passed on unchanged, so it alone appears in statuses.
    ane.contexts[0]->dispatchStatus("notificationSelected", "");
    ane.contexts[0]->dispatchStatus("somethingElse", "warn");
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], json({{"code", "17"}, {"data", nullptr}}));
    EXPECT_EQ(statuses, std::vector<std::string>{"somethingElse/warn"});
}

TEST_F(NotificationManagerTest, WithoutTheExtensionNothingFails) {
    // A null factory stands for a platform without the extension. Creating a manager and calling
    // it must still work, with the badge read as 0.
    platform::ane::ExtensionContext::install(NotificationManager::EXTENSION_ID, nullptr);
    NotificationManager m;
    Notification n;
    n.actionData = {{"a", 1}};
    m.notifyUser("C", n);
    m.addEventListener("notificationAction", platform::listener([] {}));
    EXPECT_EQ(m.applicationBadgeNumber(), 0);
    EXPECT_FALSE(NotificationManager::contextOpen());
}

// A clone must carry the two fields of its own besides the base ones, and the text form shows the
// action data as compact JSON.
TEST(NotificationEventTest, CopiesKeepBothFieldsAndTheTextNamesThem) {
    NotificationEvent e(NotificationEvent::NOTIFICATION_ACTION);
    e.notificationCode = "C1";
    e.actionData = {{"a", 1}};
    auto copy = e.clone();
    EXPECT_EQ(copy->notificationCode, "C1");
    EXPECT_EQ(copy->actionData, json({{"a", 1}}));
    EXPECT_TRUE(copy->bubbles());
    EXPECT_FALSE(copy->cancelable());
    EXPECT_EQ(e.toString(),
              "[NotificationEvent type=\"notificationAction\" bubbles=true cancelable=false eventPhase=0 "
              "notificationCode=\"C1\" actionData={\"a\":1}]");
}

}  // namespace
}  // namespace zentrove::test
