/*
 * Drives the local notification module through bus events and checks which reminders it hands to
 * the platform extension. A test sets the virtual clock to a local time, enters the module, sends
 * KDeactivate, KActivate or KDataDigInfo, then reads the recorded schedule and cancel calls back
 * from DesktopExtensions. That record is static, and so are the module's switch and random source,
 * so the tests that loop over cases reset the record before each one. The clock must be set before
 * the event, since the expected fire times are worked out from the time at which it is sent.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/CModuleManager.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/module/localNotification/CModuleLocalNotification.h"
#include "game/support/GameTest.h"
#include "platform/ane/DesktopExtensions.h"
#include "platform/props/PropertyObject.h"
#include "support/FixedTimeZone.h"
#include "support/PhoneDevice.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;
using platform::ane::DesktopExtensions;

// The hub's energy module as this module sees it: a number property by name.
class FakeEnergy : public CModuleBase, public platform::PropertyObject {
public:
    // Registers under the same name that energy() clears first, which is how the fake takes the
    // place of a module already held there.
    FakeEnergy() : CModuleBase("CModuleEnergy") {}
    // NaN stands for a full time that is not yet known, so a fresh fake leads to no energy
    // reminder until a test assigns a time in milliseconds.
    double DestEnergyTime = std::numeric_limits<double>::quiet_NaN();
    double dest() const { return DestEnergyTime; }
    static const platform::PropertyTable& classProperties() {
        // Built once, on first use, on top of the parent's table so that inherited properties
        // still resolve. The entry reads through dest(), so a value assigned later by a test is
        // seen without rebuilding the table.
        static platform::PropertyTable t = [] {
            platform::PropertyTable table(&PropertyObject::classProperties());
            table.number<FakeEnergy>("DestEnergyTime", &FakeEnergy::dest);
            return table;
        }();
        return t;
    }
    const platform::PropertyTable& propertyTable() const override { return classProperties(); }
};

class LocalNotificationTest : public GameTest {
protected:
    void SetUp() override {
        // A fixed zone east of UTC without summer time, so local days differ from UTC days.
        device = PhoneDevice::install("iOS");
        // The phone is installed before the base set-up and dropped after the base tear-down, so
        // the engine lives wholly within the faked platform.
        GameTest::SetUp();
    }
    void TearDown() override {
        GameTest::TearDown();
        device.reset();
    }

    // Call it after setting the clock. The listeners are added here explicitly, and the bus events
    // in the tests depend on them.
    CModuleLocalNotification& enterModule() {
        CEngine::enterModule(CModuleLocalNotification::NAME);
        auto* m = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleLocalNotification>(
            CModuleLocalNotification::NAME);
        EXPECT_NE(m, nullptr);
        m->addEventListener();
        return *m;
    }
    FakeEnergy& energy() {
        // Created on first call and then kept for the rest of the test. A test that never calls
        // energy() runs without the fake, which the "no energy module" case needs.
        if (!_energy) {
            _energy = std::make_shared<FakeEnergy>();
            CEngine::sharedEngine().moduleManager().unregister(std::string("CModuleEnergy"));
            EXPECT_TRUE(CEngine::sharedEngine().moduleManager().Register(_energy));
        }
        return *_energy;
    }
    static void bus(const char* type, const json& data = nullptr) {
        CEventBus::sharedBus().dispatchEventWith(type, false, data);
    }
    static std::vector<std::string> codes() {
        std::vector<std::string> out;
        for (const auto& s : DesktopExtensions::scheduled()) out.push_back(s.code);
        return out;
    }
    // Throws with the missing code, so the test fails with a readable message instead of following
    // a null pointer. The result is a reference to the recorded entry, not a copy, so look it up
    // again after an event that may reschedule or cancel it.
    static const DesktopExtensions::Scheduled& at(const std::string& code) {
        const auto* s = DesktopExtensions::findScheduled(code);
        if (!s) throw std::runtime_error("not scheduled: " + code);
        return *s;
    }
    // Counts by suffix, so the energy, dig and "_event" codes are left out.
    static int dailyCount() {
        int n = 0;
        for (const auto& c : codes())
            if (c.ends_with("_12h") || c.ends_with("_18h")) ++n;
        return n;
    }

    // Holds the faked phone in place; a derived fixture can assign another device here to change
    // the platform before the module is entered.
    std::unique_ptr<PhoneDevice::Installed> device;

private:
    // In POSIX notation the sign is reversed: "CST-8" is eight hours ahead of UTC. Local midnight
    // on 10 March is 16:00 UTC on 9 March, so day arithmetic done in UTC would land on the wrong
    // date. As a member it is in force before SetUp and until after TearDown.
    test::FixedTimeZone _zone{"CST-8"};
    std::shared_ptr<FakeEnergy> _energy;
};

TEST_F(LocalNotificationTest, DailyRemindersStartWithTheFirstHourStillAhead) {
    struct Case {
        int hour, minute;
        bool today12, today18;
        int count;
    };
    // Days 0 to 14 with two reminders each give 30; an hour of today that has been reached takes
    // one away. At 17:00 noon is gone, leaving 29, and at 19:00 both are gone, leaving 28.
    const Case cases[] = {
        {11, 0, true, true, 30},
        {12, 0, false, true, 29},  // 12:00:00.000 is not later than now
        {17, 0, false, true, 29},
        {19, 0, false, false, 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        DesktopExtensions::reset();
        vclock().setWallMillis(test::localMillis(2026, 3, 10, c.hour, c.minute));
        enterModule();
        bus(CEventConsts::KDeactivate);
        EXPECT_EQ(DesktopExtensions::findScheduled("NOTIFICATION_CODE_0_12h") != nullptr, c.today12);
        EXPECT_EQ(DesktopExtensions::findScheduled("NOTIFICATION_CODE_0_18h") != nullptr, c.today18);
        EXPECT_EQ(dailyCount(), c.count);
        // Day 0 depends on the case and was checked above; the later days must be complete
        // whatever the hour. For d = 14 the date is 24 March and the number is 15.
        for (int d = 1; d <= 14; ++d) {
            const auto& noon = at("NOTIFICATION_CODE_" + std::to_string(d) + "_12h");
            EXPECT_EQ(noon.fireTime, test::localMillis(2026, 3, 10 + d, 12));
            EXPECT_EQ(noon.record["numberAnnotation"], d + 1);
            const auto& evening = at("NOTIFICATION_CODE_" + std::to_string(d) + "_18h");
            EXPECT_EQ(evening.fireTime, test::localMillis(2026, 3, 10 + d, 18));
            // Joining the day as text works because 11 to 24 always has two digits and stays
            // within March.
            EXPECT_EQ(evening.fireLocal, "2026-03-" + std::to_string(10 + d) + " 18:00:00");
        }
        // Day 14 is the last one, so the first code past the range must be absent.
        EXPECT_EQ(DesktopExtensions::findScheduled("NOTIFICATION_CODE_15_12h"), nullptr);
        bus(CEventConsts::KActivate);
    }
}

TEST_F(LocalNotificationTest, AReminderCarriesTheProductNameTheTextAndTheNumber) {
    vclock().setWallMillis(test::localMillis(2026, 3, 10, 11, 0, 0) + 250);
    enterModule();
    bus(CEventConsts::KDeactivate);
    const auto& r = at("NOTIFICATION_CODE_0_12h");
    const auto product = CApplicationConfig::o().productName();
    // An empty name would be found in any text, which would make the check on the body below
    // meaningless.
    ASSERT_FALSE(product.empty());
    const auto text = CToolLanguage::o().getLanguageString("LOCAL_NOTIFICATION_MSG5", {{"productName", product}});
    EXPECT_NE(text.find(product), std::string::npos) << "the text names the product: " << text;
    EXPECT_EQ(r.record["title"], product);
    EXPECT_EQ(r.record["body"], text);
    EXPECT_EQ(r.record["tickerText"], text);
    EXPECT_EQ(r.record["numberAnnotation"], 1);
    EXPECT_EQ(r.record["repeatInterval"], 0);
    EXPECT_EQ(r.record["actionData"], nullptr);
    // The milliseconds of now stay on the reminder's time.
    EXPECT_EQ(r.fireTime, test::localMillis(2026, 3, 10, 12) + 250);
    EXPECT_EQ(r.fireLocal, "2026-03-10 12:00:00");
}

TEST_F(LocalNotificationTest, TeasersComeOnLaterDaysBetweenFiveAndEightInTheEvening) {
    struct Case {
        int hour, minute;
        int offsets[4];
    };
    // The turning point is 17:00 local time. At 16:59 the first teaser falls on 11 March; at 17:00
    // the whole row moves one day on, so it falls on 12 March and the last on 17 March. Midnight
    // and 23:59 cover both ends of the day.
    const Case cases[] = {{16, 59, {1, 2, 3, 6}}, {17, 0, {2, 3, 4, 7}}, {0, 0, {1, 2, 3, 6}}, {23, 59, {2, 3, 4, 7}}};
    // A fixed delay makes the times exact: 4321000 ms is 1 h 12 min 1 s, so teasers fire at
    // 18:12:01. It lies below the three-hour limit of 10800000 ms.
    CModuleLocalNotification::setRandomSource([] { return int64_t{4321000}; });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        DesktopExtensions::reset();
        vclock().setWallMillis(test::localMillis(2026, 3, 10, c.hour, c.minute));
        enterModule();
        bus(CEventConsts::KDeactivate);
        for (int k = 0; k < 4; ++k) {
            const auto& t = at("NOTIFICATION_CODE_" + std::to_string(k) + "_event");
            EXPECT_EQ(t.fireTime, test::localMillis(2026, 3, 10 + c.offsets[k], 17) + 4321000) << k;
            EXPECT_EQ(t.record["title"], "特殊事件发生啦");
            EXPECT_EQ(t.record["body"], "zaz遇到麻烦了，快去看看吧~");
            EXPECT_EQ(t.record["tickerText"], "zaz遇到麻烦了，快去看看吧~");
            EXPECT_EQ(t.record["numberAnnotation"], k + 1);
        }
        bus(CEventConsts::KActivate);
    }
}

TEST_F(LocalNotificationTest, TheTeasersRandomDelayStaysUnderThreeHours) {
    vclock().setWallMillis(test::localMillis(2026, 3, 10, 9));
    enterModule();
    // Checks bounds instead of exact times, over several rounds because one draw could fall inside
    // the window by luck. The window includes 17:00 and excludes 20:00.
    for (int round = 0; round < 5; ++round) {
        bus(CEventConsts::KDeactivate);
        for (int k = 0; k < 4; ++k) {
            const auto& t = at("NOTIFICATION_CODE_" + std::to_string(k) + "_event");
            // At 09:00 the day is still before 17:00, so the unshifted offsets 1, 2, 3 and 6
            // apply.
            const int64_t day17 = test::localMillis(2026, 3, 10 + std::array{1, 2, 3, 6}[k], 17);
            EXPECT_GE(t.fireTime, day17);
            EXPECT_LT(t.fireTime, day17 + 3 * 3600 * 1000);
        }
        bus(CEventConsts::KActivate);
    }
}

TEST_F(LocalNotificationTest, EnergyReminderOnlyWhenTheFullTimeIsKnownAndAhead) {
    const int64_t now = test::localMillis(2026, 3, 10, 11);
    struct Case {
        const char* what;
        bool withModule;
        double dest;
        bool scheduled;
    };
    // The case without the module must stay first: once energy() has registered the fake, it
    // remains for the cases that follow. The last three pin a strict comparison, in which a full
    // time equal to now is already too late.
    const Case cases[] = {
        {"no energy module", false, 0, false},
        {"not yet known", true, std::numeric_limits<double>::quiet_NaN(), false},
        {"already past", true, static_cast<double>(now - 1), false},
        {"now", true, static_cast<double>(now), false},
        {"ahead", true, static_cast<double>(now + 3600000), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DesktopExtensions::reset();
        vclock().setWallMillis(now);
        if (c.withModule) energy().DestEnergyTime = c.dest;
        enterModule();
        bus(CEventConsts::KDeactivate);
        const auto* e = DesktopExtensions::findScheduled("NOTIFICATION_CODE_ENERGY");
        ASSERT_EQ(e != nullptr, c.scheduled);
        // Four of the five cases expect no reminder, so the details are read just for the one that
        // has it.
        if (e) {
            EXPECT_EQ(e->fireTime, now + 3600000);
            EXPECT_EQ(e->record["numberAnnotation"], 1);
            EXPECT_EQ(e->record["title"], CApplicationConfig::o().productName());
            EXPECT_EQ(e->record["body"],
                      CToolLanguage::o().getLanguageString("LOCAL_NOTIFICATION_MSG2",
                                                           {{"productName", CApplicationConfig::o().productName()}}));
        }
        bus(CEventConsts::KActivate);
    }
}

TEST_F(LocalNotificationTest, TheSwitchHoldsBackEverythingUntilActivationClearsIt) {
    const int64_t now = test::localMillis(2026, 3, 10, 11);
    vclock().setWallMillis(now);
    energy().DestEnergyTime = static_cast<double>(now + 60000);
    enterModule();
    CModuleLocalNotification::SWITCH_ACITIVITY = true;
    bus(CEventConsts::KDeactivate);
    EXPECT_TRUE(codes().empty());
    CModuleLocalNotification::SWITCH_ACITIVITY = false;
    bus(CEventConsts::KDeactivate);
    // At 11:00 both of today's hours are ahead: 30 daily reminders, 4 teasers and 1 for energy.
    EXPECT_EQ(codes().size(), 30u + 4u + 1u);
}

TEST_F(LocalNotificationTest, RemindersSwitchedOffInTheSettingsAreNeverScheduled) {
    const int64_t now = test::localMillis(2026, 3, 10, 11);
    vclock().setWallMillis(now);
    energy().DestEnergyTime = static_cast<double>(now + 60000);
    enterModule();
    // The whole record is read, changed in one key and written back, so the other settings keep
    // their values.
    json record = CEngine::getData(CSystemSetting::NAME);
    record[CSystemSetting::NOTIFICATION_KEY] = false;
    CEngine::setData(CSystemSetting::NAME, record);
    bus(CEventConsts::KDeactivate);
    // The dig reminder obeys this setting too, although it does not obey the switch.
    bus(CDataEventConsts::KDataDigInfo, {{"status", 1}, {"remaintime", 90000}});
    EXPECT_TRUE(codes().empty());
    // The module is not entered again, so the changed setting has to be picked up when the next
    // event arrives.
    record[CSystemSetting::NOTIFICATION_KEY] = true;
    CEngine::setData(CSystemSetting::NAME, record);
    bus(CEventConsts::KDeactivate);
    bus(CDataEventConsts::KDataDigInfo, {{"status", 1}, {"remaintime", 90000}});
    EXPECT_EQ(codes().size(), 30u + 4u + 1u + 1u);
}

TEST_F(LocalNotificationTest, ComingBackCancelsTheRegularSetButNotTheDigReminder) {
    const int64_t now = test::localMillis(2026, 3, 10, 11);
    vclock().setWallMillis(now);
    energy().DestEnergyTime = static_cast<double>(now + 60000);
    enterModule();
    bus(CDataEventConsts::KDataDigInfo, {{"status", 1}, {"remaintime", 90000}});
    bus(CEventConsts::KDeactivate);
    // The 35 regular reminders plus the dig reminder, which was scheduled before the app went
    // inactive.
    ASSERT_EQ(codes().size(), 36u);
    bus(CEventConsts::KActivate);
    EXPECT_EQ(codes(), std::vector<std::string>{"NOTIFICATION_CODE_DIG"});
    // The cancelling order: days with their plain, noon and evening codes, energy, teasers.
    std::vector<std::string> cancelled;
    for (const auto& c : DesktopExtensions::notificationCalls())
        if (c["function"] == "cancel") cancelled.push_back(c["args"][0]);
    // Guards the step back of 50 from the end. The 50 are 15 days with 3 codes each, then energy,
    // then 4 teasers; taking the tail leaves out any cancel calls logged earlier.
    ASSERT_GE(cancelled.size(), 50u);
    const std::vector<std::string> last(cancelled.end() - 50, cancelled.end());
    EXPECT_EQ(last[0], "NOTIFICATION_CODE_0");
    EXPECT_EQ(last[1], "NOTIFICATION_CODE_0_12h");
    EXPECT_EQ(last[2], "NOTIFICATION_CODE_0_18h");
    // Day d fills positions 3d to 3d + 2, so day 14 ends at 44 and energy follows at 45.
    EXPECT_EQ(last[44], "NOTIFICATION_CODE_14_18h");
    EXPECT_EQ(last[45], "NOTIFICATION_CODE_ENERGY");
    EXPECT_EQ(last[46], "NOTIFICATION_CODE_0_event");
    EXPECT_EQ(last[49], "NOTIFICATION_CODE_3_event");
}

TEST_F(LocalNotificationTest, TheDigReminderFollowsTheDiggingState) {
    const int64_t now = test::localMillis(2026, 3, 10, 11);
    vclock().setWallMillis(now);
    enterModule();
    CModuleLocalNotification::SWITCH_ACITIVITY = true;  // the dig reminder does not heed it
    // The remaining time is in milliseconds and counts from the moment of the event: 90000 gives
    // 11:01:30.
    bus(CDataEventConsts::KDataDigInfo, {{"status", 1}, {"remaintime", 90000}});
    ASSERT_NE(DesktopExtensions::findScheduled("NOTIFICATION_CODE_DIG"), nullptr);
    EXPECT_EQ(at("NOTIFICATION_CODE_DIG").fireTime, now + 90000);
    EXPECT_EQ(at("NOTIFICATION_CODE_DIG").record["body"], "哇塞！挖出宝贝了，英雄快来看看吧！");
    EXPECT_EQ(at("NOTIFICATION_CODE_DIG").record["numberAnnotation"], 1);
    advance(1000);
    // Status 2 schedules as status 1 does. The new time counts from the advanced clock, giving
    // 11:00:06, and the single code shows that the old reminder was replaced, not joined by a
    // second.
    bus(CDataEventConsts::KDataDigInfo, {{"status", 2}, {"remaintime", 5000}});
    EXPECT_EQ(at("NOTIFICATION_CODE_DIG").fireTime, now + 1000 + 5000) << "a new dig replaces the reminder";
    EXPECT_EQ(codes().size(), 1u);
    // Each of these must clear a pending reminder: a status of 0, no time left, no data at all,
    // and numbers sent as strings, which do not count as numbers.
    const json ends[] = {json{{"status", 0}, {"remaintime", 5000}}, json{{"status", 1}, {"remaintime", 0}},
                         json(nullptr), json{{"status", "1"}, {"remaintime", "5000"}}};
    for (const auto& data : ends) {
        SCOPED_TRACE(data.dump());
        // Puts a reminder back before each case, so an empty list afterwards is the work of that
        // case's data.
        bus(CDataEventConsts::KDataDigInfo, {{"status", 1}, {"remaintime", 90000}});
        ASSERT_EQ(codes().size(), 1u);
        bus(CDataEventConsts::KDataDigInfo, data);
        EXPECT_TRUE(codes().empty());
    }
}

TEST_F(LocalNotificationTest, EnteringCancelsWhatAnEarlierRunLeftAndExitStopsListening) {
    vclock().setWallMillis(test::localMillis(2026, 3, 10, 11));
    auto& m = enterModule();
    bus(CEventConsts::KDeactivate);
    ASSERT_FALSE(codes().empty());
    CEngine::exitModule(CModuleLocalNotification::NAME);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(m.manager(), nullptr);
    // Taken after the exit, which makes cancel calls of its own; from here on the number must not
    // grow.
    const auto calls = DesktopExtensions::notificationCalls().size();
    bus(CEventConsts::KDeactivate);
    bus(CDataEventConsts::KDataDigInfo, {{"status", 1}, {"remaintime", 90000}});
    EXPECT_EQ(DesktopExtensions::notificationCalls().size(), calls) << "no listening after exit";
}

class LocalNotificationOffPhoneTest : public LocalNotificationTest {
protected:
    void SetUp() override {
        LocalNotificationTest::SetUp();
        // Replaces the phone once the base set-up is done. The module is entered later, in the
        // test body, so it meets the non-phone platform from the start.
        device = PhoneDevice::install("Linux");
    }
};

TEST_F(LocalNotificationOffPhoneTest, NothingIsMadeScheduledOrCancelled) {
    vclock().setWallMillis(test::localMillis(2026, 3, 10, 11));
    auto& m = enterModule();
    bus(CEventConsts::KDeactivate);
    bus(CDataEventConsts::KDataDigInfo, {{"status", 1}, {"remaintime", 90000}});
    // Activation is sent as well, because that is the path that cancels; off the phone even cancel
    // calls must not reach the extension.
    bus(CEventConsts::KActivate);
    EXPECT_EQ(m.manager(), nullptr);
    EXPECT_EQ(m.platformType(), "Others");
    EXPECT_TRUE(DesktopExtensions::notificationCalls().empty());
}

}  // namespace
}  // namespace zentrove::test
