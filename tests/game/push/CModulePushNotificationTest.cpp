/*
 * Checks how the push module reacts to what the platform's remote notifier offers. Without
 * installed styles there is no notifier and the device token stays null. With a style installed,
 * the module builds a PhoneNotifier through the factory, and the test raises token, notification
 * and status events on that instance and reads the token back from CDataDeviceInfo.
 */
#include <gtest/gtest.h>

#include "engine/engine/CEngine.h"
#include "engine/module/CDataManager.h"
#include "engine/module/CModuleManager.h"
#include "game/data/deviceInfo/CDataDeviceInfo.h"
#include "game/module/push/CModulePushNotification.h"
#include "game/support/GameTest.h"
#include "platform/ane/RemoteNotifier.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;

// A platform with remote notifications: remembers the subscription.
struct PhoneNotifier : platform::ane::RemoteNotifier {
    // Static because the module's factory creates the notifier and the test never holds it. The
    // value outlives both the object and the test, so a test clears it before use.
    static inline std::vector<std::string> subscribedWith;
    static inline PhoneNotifier* last = nullptr;
    PhoneNotifier() { last = this; }
    ~PhoneNotifier() override {
        // Only the newest instance clears the pointer; destroying an older one must not hide its
        // successor.
        if (last == this) last = nullptr;
    }
    void subscribe(const std::vector<std::string>& styles) override { subscribedWith = styles; }
};

class PushNotificationTest : public GameTest {
protected:
    CModulePushNotification* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModulePushNotification>(
            CModulePushNotification::NAME);
    }
    json deviceToken() {
        // Entered here so that a test can ask for the token without having entered the data module
        // itself. Entering it again keeps a token already stored.
        CEngine::enterDataModule(CDataDeviceInfo::NAME);
        return CEngine::sharedEngine()
            .dataManager()
            .getDataModuleAs<CDataDeviceInfo>(CDataDeviceInfo::NAME)
            ->deviceToken();
    }
};

TEST_F(PushNotificationTest, TheDesktopHasNoStylesSoNothingSubscribes) {
    CEngine::enterModule(CModulePushNotification::NAME);
    ASSERT_NE(module(), nullptr);
    EXPECT_TRUE(module()->isEnter());
    EXPECT_EQ(module()->notifier(), nullptr);
    EXPECT_EQ(deviceToken(), nullptr);
}

TEST_F(PushNotificationTest, WithStylesItSubscribesAndTheTokenGoesToTheDeviceReport) {
    PhoneNotifier::subscribedWith.clear();
    // Must come before the module is entered. One style is enough: "alert" alone is offered, yet
    // the module subscribes with alert, badge and sound.
    platform::ane::RemoteNotifier::install({"alert"}, [] { return std::make_unique<PhoneNotifier>(); });
    CEngine::enterDataModule(CDataDeviceInfo::NAME);
    CEngine::enterModule(CModulePushNotification::NAME);
    EXPECT_EQ(PhoneNotifier::subscribedWith, (std::vector<std::string>{"alert", "badge", "sound"}));
    ASSERT_NE(PhoneNotifier::last, nullptr);
    PhoneNotifier::last->dispatchEventWith(platform::ane::RemoteNotifier::TOKEN, false, {{"tokenId", "abc123"}});
    EXPECT_EQ(deviceToken(), "abc123");
    PhoneNotifier::last->dispatchEventWith(platform::ane::RemoteNotifier::NOTIFICATION, false, {{"aps", 1}});
    EXPECT_TRUE(module()->isEnter());
    // A failed subscription ends the module; later tokens are not heard.
    PhoneNotifier::last->dispatchEventWith(platform::ane::RemoteNotifier::STATUS, false,
                                           {{"code", "fail"}, {"level", "error"}});
    EXPECT_FALSE(module()->isEnter());
    // Needs the notifier to outlive the module's exit, since its destructor would have set last to
    // null.
    PhoneNotifier::last->dispatchEventWith(platform::ane::RemoteNotifier::TOKEN, false, {{"tokenId", "late"}});
    EXPECT_EQ(deviceToken(), "abc123");
}

}  // namespace
}  // namespace zentrove::test
