// Energy regeneration between account updates, on the virtual clock, with the
// account changes pushed through the account data module as the server does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/CModuleManager.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/module/energy/CModuleEnergy.h"
#include "game/module/localNotification/CModuleLocalNotification.h"
#include "game/support/GameTest.h"
#include "platform/ane/DesktopExtensions.h"
#include "support/PhoneDevice.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;
using platform::ane::DesktopExtensions;

constexpr double MIN = 60000;

class EnergyTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure()) return;
        scripted();
        advance(10);
        CEngine::enterDataModule(CDataUserInfo::NAME);
        CEngine::setData(CDataUserInfo::NAME, json{{"uid", 7}, {"energy", 10}, {"diamond", 100}});
    }
    CModuleEnergy& energy() {
        auto* m = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleEnergy>(CModuleEnergy::NAME);
        if (!m) throw std::runtime_error("CModuleEnergy is not registered");
        return *m;
    }
    CModuleEnergy& enterEnergy() {
        CEngine::enterModule(CModuleEnergy::NAME);
        return energy();
    }
    // The server's account change as it arrives; the wall time it arrived at.
    double update(const json& changed) {
        scripted().push(CDataUserInfo::PUSH_CHANGED, json{{"accountInfo", changed}});
        return static_cast<double>(vclock().wallMillis());
    }
    static json record() { return CEngine::getData(CDataUserInfo::NAME); }
    static double shownEnergy() { return record()["energy"].get<double>(); }
};

TEST_F(EnergyTest, FullTimeIsUnknownUntilAnUpdateTellsIt) {
    auto& e = enterEnergy();
    auto* props = dynamic_cast<platform::PropertyObject*>(&e);
    ASSERT_NE(props, nullptr);
    auto v = props->getNumber("DestEnergyTime");
    ASSERT_TRUE(v.has_value());
    EXPECT_TRUE(std::isnan(*v));
    EXPECT_FALSE(props->setNumber("DestEnergyTime", 5)) << "read-only";
    update({{"energy", 30}});
    EXPECT_TRUE(std::isnan(*props->getNumber("DestEnergyTime")));
    EXPECT_FALSE(e.hasPendingTimer());
}

// 47 points and the next one due in two minutes: one point at 2, 12 and 22
// minutes, none at 32, and the meter is full 22 minutes on.
TEST_F(EnergyTest, TheMeterFillsOnePointPerTenMinutesAndStopsAtFifty) {
    auto& e = enterEnergy();
    const auto& panel = heard(CDataEventConsts::KDataUserInfo);
    const size_t sentBefore = scripted().sent().size();
    const double now = update({{"energy", 47}, {"nextEnergyTime", 120000}});
    EXPECT_DOUBLE_EQ(e.DestEnergyTime(), now + 2 * 600000 + 120000);
    const size_t heardAtUpdate = panel.size();
    struct Step {
        double at;  // minutes after the update
        double energy;
    };
    const Step steps[] = {{2 - 1.0 / MIN, 47},
                          {2, 48},
                          {12 - 1.0 / MIN, 48},
                          {12, 49},
                          {22 - 1.0 / MIN, 49},
                          {22, 50},
                          {32, 50},
                          {60, 50}};
    double t = 0;
    for (const auto& s : steps) {
        advance((s.at - t) * MIN);
        t = s.at;
        EXPECT_EQ(shownEnergy(), s.energy) << "at minute " << s.at;
    }
    // Each point was announced once; the timer at 32 minutes found 50 and set no other.
    EXPECT_EQ(panel.size() - heardAtUpdate, 3u);
    EXPECT_EQ(panel.back()["energy"], 50);
    EXPECT_FALSE(e.hasPendingTimer());
    EXPECT_EQ(scripted().sent().size(), sentBefore) << "the count-up asks the server nothing";
}

TEST_F(EnergyTest, TheFullTimeAndTheFirstPointFollowEachUpdate) {
    struct Case {
        json changed;
        std::optional<double> destAfter;  // ms after the update; none: the last one stays
        double firstAt;                   // ms until the point is due
        double energyAfter;               // by then
        bool pendingAfter;
    };
    const Case cases[] = {
        // The point that fills the meter still starts the next interval; that timer then finds 50.
        {{{"energy", 49}, {"nextEnergyTime", 30000}}, 30000, 30000, 50, true},
        // After a purchase: the timer fires once and adds nothing; the full time has passed.
        {{{"energy", 60}, {"nextEnergyTime", 30000}}, -11 * 600000.0 + 30000, 30000, 60, false},
        {{{"energy", 0}, {"nextEnergyTime", "45000"}}, 49 * 600000.0 + 45000, 45000, 1, true},
        {{{"energy", 40}, {"nextEnergyTime", 0}}, std::nullopt, 600000, 40, false},
        {{{"energy", 40}, {"nextEnergyTime", -5}}, std::nullopt, 600000, 40, false},
        {{{"energy", 40}, {"nextEnergyTime", "soon"}}, std::nullopt, 600000, 40, false},
    };
    auto& e = enterEnergy();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changed.dump());
        CEngine::setData(CDataUserInfo::NAME, json{{"uid", 7}});
        const double before = e.DestEnergyTime();
        const double now = update(c.changed);
        EXPECT_DOUBLE_EQ(e.DestEnergyTime(), c.destAfter ? now + *c.destAfter : before);
        EXPECT_EQ(e.hasPendingTimer(), c.destAfter.has_value());
        advance(c.firstAt);
        EXPECT_EQ(shownEnergy(), c.energyAfter);
        EXPECT_EQ(e.hasPendingTimer(), c.pendingAfter);
    }
}

TEST_F(EnergyTest, AnUpdateWithoutTheTimeKeepsTheLastFullTime) {
    auto& e = enterEnergy();
    const double now = update({{"energy", 45}, {"nextEnergyTime", 60000}});
    const double dest = now + 4 * 600000 + 60000;
    EXPECT_DOUBLE_EQ(e.DestEnergyTime(), dest);
    advance(10000);
    // A pushed change keeps the fields it does not name: this record holds no time any more.
    CEngine::setData(CDataUserInfo::NAME, json{{"uid", 7}});
    update({{"energy", 46}});
    EXPECT_DOUBLE_EQ(e.DestEnergyTime(), dest);
    EXPECT_FALSE(e.hasPendingTimer()) << "the update stopped the count";
    advance(30 * MIN);
    EXPECT_EQ(shownEnergy(), 46);
}

// 47 points, the next due at 120 s. A later push merges into the record, which
// still holds that first "nextEnergyTime": a push that does not tell the time
// again leaves the count as it was; the points still come at 120 s and 720 s.
TEST_F(EnergyTest, APushThatChangesNoEnergyFieldLeavesTheCountAlone) {
    struct Case {
        const char* what;
        double at;  // ms after the first update
        json pushed;
        double before;  // energy just before 120 s
        int fullIn;     // points still missing after the one at 120 s
    };
    const Case cases[] = {
        {"coins only", 100000, {{"coin", 500}}, 47, 2},
        {"coins after the local point", 130000, {{"coin", 500}}, 47, 2},
        {"energy spent, time not told", 100000, {{"energy", 40}}, 40, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CEngine::exitModule(CModuleEnergy::NAME);
        CEngine::setData(CDataUserInfo::NAME, json{{"uid", 7}, {"energy", 10}, {"coin", 0}});
        auto& e = enterEnergy();
        const double start = update({{"energy", 47}, {"nextEnergyTime", 120000}});
        double t = 0;
        auto until = [&](double at) {
            advance(at - t);
            t = at;
        };
        if (c.at > 120000) {
            until(120000);
            ASSERT_EQ(shownEnergy(), 48);
        }
        until(c.at);
        update(c.pushed);
        if (c.at < 120000) {
            EXPECT_DOUBLE_EQ(e.DestEnergyTime(), start + 120000 + c.fullIn * 600000.0);
            until(120000 - 1);
            EXPECT_EQ(shownEnergy(), c.before);
            until(120000);
            EXPECT_EQ(shownEnergy(), c.before + 1) << "the point is due at 120 s";
        }
        until(720000 - 1);
        EXPECT_EQ(shownEnergy(), c.before + 1);
        until(720000);
        EXPECT_EQ(shownEnergy(), c.before + 2);
        EXPECT_TRUE(e.hasPendingTimer());
    }
}

// A second update replaces the first one's timer: the point comes once, at the new time.
TEST_F(EnergyTest, ANewUpdateCancelsTheTimerOfTheOneBefore) {
    auto& e = enterEnergy();
    const auto& panel = heard(CDataEventConsts::KDataUserInfo);
    update({{"energy", 20}, {"nextEnergyTime", 120000}});
    advance(60000);
    const double now = update({{"energy", 20}, {"nextEnergyTime", 300000}});
    EXPECT_DOUBLE_EQ(e.DestEnergyTime(), now + 29 * 600000 + 300000);
    const size_t before = panel.size();
    advance(300000 - 1);
    EXPECT_EQ(shownEnergy(), 20) << "the first update's timer is gone";
    EXPECT_EQ(panel.size(), before);
    advance(1);
    EXPECT_EQ(shownEnergy(), 21);
    EXPECT_EQ(panel.size(), before + 1);
}

TEST_F(EnergyTest, ExitStopsTheCountAndTheListeningButKeepsTheFullTime) {
    auto& e = enterEnergy();
    const double now = update({{"energy", 30}, {"nextEnergyTime", 5000}});
    CEngine::exitModule(CModuleEnergy::NAME);
    EXPECT_FALSE(e.hasPendingTimer());
    advance(20 * MIN);
    EXPECT_EQ(shownEnergy(), 30);
    update({{"energy", 30}, {"nextEnergyTime", 1000}});
    EXPECT_FALSE(e.hasPendingTimer()) << "updates are not heard after exit";
    EXPECT_DOUBLE_EQ(e.DestEnergyTime(), now + 19 * 600000 + 5000);
    advance(5 * MIN);
    EXPECT_EQ(shownEnergy(), 30);
    // Entered again it counts from the next update.
    CEngine::enterModule(CModuleEnergy::NAME);
    update({{"energy", 30}, {"nextEnergyTime", 1000}});
    advance(1000);
    EXPECT_EQ(shownEnergy(), 31);
}

TEST_F(EnergyTest, TheGameStateEntersAndLeavesTheModule) {
    CEngine::enterModule(CModuleEnergy::NAME);
    EXPECT_TRUE(energy().isEnter());
    CEngine::exitModule(CModuleEnergy::NAME);
    EXPECT_FALSE(energy().isEnter());
}

// On a phone: entering clears a reminder left from before, and the reminder
// the background schedules is the full time this module worked out.
class EnergyOnAPhone : public EnergyTest {
protected:
    void SetUp() override {
        device = PhoneDevice::install("iOS");
        DesktopExtensions::reset();
        EnergyTest::SetUp();
    }
    void TearDown() override {
        EnergyTest::TearDown();
        device.reset();
    }
    static bool cancelledEnergy() {
        for (const auto& c : DesktopExtensions::notificationCalls())
            if (c["function"] == "cancel" && c["args"][0] == CModuleEnergy::NOTIFICATION_CODE_ENERGY) return true;
        return false;
    }
    std::unique_ptr<PhoneDevice::Installed> device;
};

TEST_F(EnergyOnAPhone, TheBackgroundReminderIsSetForTheFullTime) {
    ASSERT_FALSE(cancelledEnergy());
    enterEnergy();
    EXPECT_TRUE(cancelledEnergy());
    CEngine::enterModule(CModuleLocalNotification::NAME);
    auto* notes =
        CEngine::sharedEngine().moduleManager().getModuleAs<CModuleLocalNotification>(CModuleLocalNotification::NAME);
    ASSERT_NE(notes, nullptr);
    notes->addEventListener();

    // Not known yet: no energy reminder.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KDeactivate);
    EXPECT_EQ(DesktopExtensions::findScheduled("NOTIFICATION_CODE_ENERGY"), nullptr);
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KActivate);

    const double now = update({{"energy", 47}, {"nextEnergyTime", 120000}});
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KDeactivate);
    const auto* e = DesktopExtensions::findScheduled("NOTIFICATION_CODE_ENERGY");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->fireTime, static_cast<int64_t>(now + 2 * 600000 + 120000));
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KActivate);

    // Over the cap: the full time lies in the past and nothing is scheduled.
    update({{"energy", 60}, {"nextEnergyTime", 30000}});
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KDeactivate);
    EXPECT_EQ(DesktopExtensions::findScheduled("NOTIFICATION_CODE_ENERGY"), nullptr);
}

}  // namespace
}  // namespace zentrove::test
