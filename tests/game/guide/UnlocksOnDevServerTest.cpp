/*
 * Checks that the unlock flags and the card statistics follow the account a login belongs to. Each
 * test logs in under its own uid, so progress kept on the shared server for one does not leak into
 * the other. The first test loads level and guide progress, computes the flags, then changes guide
 * and level in turn and looks at the flags again. Flags are a snapshot: after a level change the
 * test calls unlockButton once more before reading them.
 */
#include <gtest/gtest.h>

#include "engine/engine/CEngine.h"
#include "game/data/eventLog/CDataCardStatistics.h"
#include "game/support/GameTest.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideList.h"
#include "game/ui/guide/GuideService.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

// A login's unlock flags from the account and guide progress the simulated
// server keeps, read through the real account modules.
class LoginUnlocks : public test::GameTest {
protected:
    static void SetUpTestSuite() { startSharedServer(); }
    // The two services are singletons, so guide progress and flags left here would colour the next
    // test.
    void TearDown() override {
        GuideService::reset();
        ButtonService::reset();
        GameTest::TearDown();
    }
    // Yields -1 while no level is stored, so waiting for a value above 0 really waits for the
    // account.
    static double level() { return CEngine::getData("CDataUserInfo").value("level", -1.0); }
};

TEST_F(LoginUnlocks, FlagsFollowTheServersAccountAndGuides) {
    ASSERT_EQ(enter(6101)["code"], 200);
    CEngine::enterDataModule("CDataUserInfo");
    CEngine::getRemoteData("CDataUserInfo");
    ASSERT_TRUE(waitFor([] { return level() > 0; })) << "no account";
    bool loaded = false;
    GuideService::inst().getUserGuideInfo([&] { loaded = true; });
    ASSERT_TRUE(waitFor([&] { return loaded; }));
    ButtonService::inst().init();
    ButtonService::inst().unlockButton();
    const double start = level();
    // The starting level is the server's choice, so the expectation is derived from it: level 3
    // expects false, level 4 true.
    EXPECT_EQ(ButtonService::inst().taskUnlock(), start >= 4) << "level " << start;
    EXPECT_FALSE(ButtonService::inst().storyUnLocked());

    GuideService::inst().nextGuide(GuideList::FIRST_IN);
    EXPECT_TRUE(ButtonService::inst().storyUnLocked());
    EXPECT_TRUE(ButtonService::inst().fightBtnUnlocked());

    // A level-up pushed by the server, then the level listener's recompute.
    ask("main.userAccountHandler._testSetAccount", {{"accountInfo", {{"level", 15}}}});
    ASSERT_TRUE(waitFor([] { return level() == 15; })) << "the push did not arrive";
    ButtonService::inst().unlockButton();
    EXPECT_TRUE(ButtonService::inst().freeFightUnlocked());
    EXPECT_TRUE(ButtonService::inst().shieldUnlocked());
    EXPECT_TRUE(ButtonService::inst().taskUnlock());
    // Level 15 is enough for the three flags above but not for this one.
    EXPECT_FALSE(ButtonService::inst().crazyUnlocked());

    const json guides = ask(GuideService::ROUTE_GET, json::object())["guides"];
    EXPECT_EQ(guides, json::array({{{"guideName", "first_in"}, {"step", 1}}}));
}

TEST_F(LoginUnlocks, CardStatisticsAreKeptUnderTheLoggedInUid) {
    ASSERT_EQ(enter(6102)["code"], 200);
    CEngine::enterDataModule("CDataAuth");
    // The uid set here is the one expected in the store key below, so it goes in before the
    // statistics module is entered.
    CEngine::setData("CDataAuth", {{"uid", 6102}, {"token", "t"}});
    CEngine::enterDataModule("CDataCardStatistics");
    auto* stats = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCardStatistics>("CDataCardStatistics");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->storeKey(), "user_card_statistics_6102");
    EXPECT_TRUE(stats->uploadScheduled());
}

}  // namespace
