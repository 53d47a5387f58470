/*
 * Runs the VIP and the achievement listener against a scripted server and a clock moved by hand. A
 * test gives a route its standing answer or sends a push, advances the time, and then reads what
 * came of it: the requests counted by route, the level kept in the VIP data module, or the events
 * announced on the bus. The VIP data module is entered in the set-up, before a listener, because
 * the level is read back from there. The listener modules are entered and left inside the tests,
 * since entry and exit are part of what is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "game/data/achievement/AchDataManager.h"
#include "game/data/vip/CDataUserVipInfo.h"
#include "game/module/achievement/CModuleAchListener.h"
#include "game/module/board/BreakFruitManager.h"
#include "game/module/vip/CModuleVipListener.h"
#include "game/support/GameTest.h"

namespace zentrove {
namespace {

using json = zentrove::Json;

// The listeners game initialisation enters, on a scripted server.
class Listeners : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A fatal assertion in the base set-up returns from that function alone, so this one has
        // to stop by itself.
        if (HasFatalFailure()) return;
        scripted();
        CEngine::enterDataModule(CDataUserVipInfo::NAME);
    }
    int asked(const std::string& route) {
        int n = 0;
        for (const auto& s : scripted().sent()) n += s.route == route;
        return n;
    }
    // A missing level comes back as a JSON null, which equals no number, so an unset record cannot
    // pass for level 0.
    json vipLevel() { return CEngine::getData(CDataUserVipInfo::NAME).value("viplevel", json()); }
};

TEST_F(Listeners, TheVipStateIsCheckedOnEntryWhenTheServerSaysOnReconnectionAndOnAPurchase) {
    const auto& route = CModuleVipListener::ROUTE_IS_VIP;
    scripted().onRequest(route, json{{"status", 200}, {"viplevel", 2}, {"deltaNext", 1000}});
    CEngine::enterModule(CModuleVipListener::NAME);
    advance(10);
    EXPECT_EQ(asked(route), 1);
    EXPECT_EQ(vipLevel(), 2);
    // 10 + 995 puts the clock 1005 ms after the entry, just past the 1000 ms the first reply asked
    // for.
    advance(995);
    EXPECT_EQ(asked(route), 2) << "asked again after deltaNext";

    // A new answer for the same route replaces the standing one; the check already scheduled will
    // receive it.
    scripted().onRequest(route, json{{"status", -1}, {"viplevel", 3}, {"deltaNext", 1000}});
    advance(1000);
    EXPECT_EQ(asked(route), 3);
    EXPECT_EQ(vipLevel(), 0) << "status -1 is no VIP whatever the level says";
    advance(3000);
    EXPECT_EQ(asked(route), 3) << "a reply that is not 200 schedules nothing";

    scripted().push(CModuleVipListener::PUSH_BOUGHT, {{"status", 200}, {"viplevel", 3}});
    advance(10);
    EXPECT_EQ(vipLevel(), 3);

    scripted().onRequest(route, json{{"errcode", 500}});
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    advance(10);
    EXPECT_EQ(asked(route), 4);
    EXPECT_EQ(vipLevel(), 3) << "a failed check changes nothing";

    CEngine::exitModule(CModuleVipListener::NAME);
    scripted().push(CModuleVipListener::PUSH_BOUGHT, {{"status", 200}, {"viplevel", 1}});
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    advance(10);
    EXPECT_EQ(vipLevel(), 3) << "nothing is heard after the exit";
    EXPECT_EQ(asked(route), 4);
}

TEST_F(Listeners, APurchasePushOfNoVipSetsLevelZeroAndAnnouncesTheRecord) {
    // Held by reference, so announcements made later show up in it.
    const auto& announced = heard(CDataEventConsts::KDataVipInfo);
    scripted().onRequest(CModuleVipListener::ROUTE_IS_VIP, json{{"status", 200}, {"viplevel", 2}, {"deltaNext", 1000}});
    CEngine::enterModule(CModuleVipListener::NAME);
    advance(10);
    ASSERT_EQ(vipLevel(), 2);
    const size_t before = announced.size();
    scripted().push(CModuleVipListener::PUSH_BOUGHT, {{"status", -1}, {"viplevel", 2}});
    advance(10);
    EXPECT_EQ(vipLevel(), 0);
    ASSERT_EQ(announced.size(), before + 1);
    EXPECT_EQ(announced.back().value("viplevel", json()), 0);
    // The push schedules nothing of its own: the next check is still the one the reply asked for.
    const int asked = this->asked(CModuleVipListener::ROUTE_IS_VIP);
    advance(985);
    // The local count hides the method of the same name, hence the explicit this.
    EXPECT_EQ(this->asked(CModuleVipListener::ROUTE_IS_VIP), asked + 1);
    advance(3500);
    // The standing answer renews the timer each time: by about 4505 ms after the entry the checks
    // near 1000, 2000, 3000 and 4000 ms have run, four more than at the push.
    EXPECT_EQ(this->asked(CModuleVipListener::ROUTE_IS_VIP), asked + 4);
    CEngine::exitModule(CModuleVipListener::NAME);
}

TEST_F(Listeners, AReconnectionBeforeTheNextCheckReplacesIt) {
    const auto& route = CModuleVipListener::ROUTE_IS_VIP;
    scripted().onRequest(route, json{{"status", 200}, {"viplevel", 1}, {"deltaNext", 60000}});
    CEngine::enterModule(CModuleVipListener::NAME);
    advance(10);
    ASSERT_EQ(asked(route), 1);
    advance(59000);
    EXPECT_EQ(asked(route), 1);
    advance(1500);
    EXPECT_EQ(asked(route), 2) << "one minute later";

    // The clock now stands near 90 s. The pending check was due near 120 s; the reconnection moves
    // it to about 150 s.
    advance(29500);
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    advance(10);
    EXPECT_EQ(asked(route), 3);
    // The check due 30 s later is gone; the reconnection's own is due a minute after it.
    advance(31000);
    EXPECT_EQ(asked(route), 3);
    advance(29500);
    EXPECT_EQ(asked(route), 4);

    // Left and entered again: the push is heard again and a check starts.
    CEngine::exitModule(CModuleVipListener::NAME);
    CEngine::enterModule(CModuleVipListener::NAME);
    advance(10);
    EXPECT_EQ(asked(route), 5);
    scripted().push(CModuleVipListener::PUSH_BOUGHT, {{"status", 200}, {"viplevel", 3}});
    advance(10);
    EXPECT_EQ(vipLevel(), 3);
    // This stops just short of 60 s after the second entry. The first entry's check would have
    // fallen due about half a second before the new one, so if it had survived the exit the last
    // count would be 7.
    advance(59000);
    EXPECT_EQ(asked(route), 5);
    advance(1500);
    EXPECT_EQ(asked(route), 6) << "only the new entry's check: the first entry's was cancelled on exit";
    CEngine::exitModule(CModuleVipListener::NAME);
}

TEST_F(Listeners, AnUnlockedAchievementRaisesTheMarkAndIsAnnouncedUnlessTheSwitchHidesIt) {
    const auto& announced = heard(CEventConsts::KEvent_ACHIEVEMENT_UNLOCKED);
    CEngine::enterModule(CModuleAchListener::NAME);
    struct Case {
        bool switchOn;
        int id;
        bool shown;
    };
    // Ids 124 and 164 are hidden while the switch is off, 124 shows once it is on, and 9 shows
    // even with it off.
    for (const Case& c :
         {Case{false, 124, false}, Case{false, 164, false}, Case{true, 124, true}, Case{false, 9, true}}) {
        SCOPED_TRACE(c.id);
        // The switch and the mark are static and outlast a round, so both are set anew before the
        // push.
        BreakFruitManager::isValid = c.switchOn;
        AchDataManager::hasNewAch = false;
        const size_t before = announced.size();
        scripted().push(CModuleAchListener::PUSH_UNLOCKED, {{"achievementId", c.id}});
        advance(10);
        EXPECT_EQ(AchDataManager::hasNewAch, c.shown);
        ASSERT_EQ(announced.size(), before + (c.shown ? 1 : 0));
        if (c.shown) {
            EXPECT_EQ(announced.back()["achievementId"], c.id);
        }
    }
    CEngine::exitModule(CModuleAchListener::NAME);
    const size_t before = announced.size();
    scripted().push(CModuleAchListener::PUSH_UNLOCKED, {{"achievementId", 9}});
    advance(10);
    EXPECT_EQ(announced.size(), before);
}

}  // namespace
}  // namespace zentrove
