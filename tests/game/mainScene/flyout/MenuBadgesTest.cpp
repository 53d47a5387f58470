/*
 * Checks the badges of the fly-out menu: the task and mail flags, the mailbox picture, the
 * new-mail sound and the dot on the system menu. A test sets its reply fields first, then mount()
 * shows the menu and its checks are answered. The script reads those fields at each request, so a
 * field changed later takes effect at the next check, which a server push or a bus event sets off.
 * advance() runs frames, while jump() skips hours in one turn to reach the free-energy timers.
 */
#include <gtest/gtest.h>

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "game/data/achievement/AchDataManager.h"
#include "game/mainScene/flyout/MenuFixture.h"

using namespace zentrove;
using test::MenuFixture;
using json = zentrove::Json;

namespace {

// In milliseconds, the unit jump() takes.
constexpr double HOUR = 3600 * 1000.0;
constexpr double MINUTE = 60 * 1000.0;

class MenuBadges : public MenuFixture {
protected:
    // The tasks reply with free energy at that server time, no chance and nothing taken.
    static json freeEnergy(const std::string& serverTime, bool noonGot = false, bool noonChance = false,
                           bool nightGot = false, bool nightChance = false) {
        // hasAward stays false so that a lit task flag can come only from the free-energy part.
        return {{"hasAward", false},
                {"hasFreeEnergy",
                 {{"serverTime", serverTime},
                  {"hasNoonChance", noonChance},
                  {"hasNightChance", nightChance},
                  {"isNoonGetted", noonGot},
                  {"isNightGetted", nightGot}}}};
    }
    // shown() also gives false when the item or the part is missing, so a false here does not
    // prove that a hidden flag exists.
    bool taskFlag() const { return shown(menu->taskBtn(), "newflag"); }
    bool mailFlag() const { return shown(menu->mailBtn(), "newflag"); }
};

// 05:05Z is 13:05 in the device's zone (UTC+8).
TEST_F(MenuBadges, At1305TheFreeEnergyTimersLightTheFlagAt1800AndAtNoonNextDay) {
    // At 13:05 the noon serving is past, so the two waits are 4 h 55 min to 18:00 and 22 h 55 min
    // to 12:00 the next day.
    taskReply = freeEnergy("2026-03-10T05:05:00.000Z");
    mount();
    EXPECT_FALSE(taskFlag());
    EXPECT_EQ(menu->pendingEnergyTimers(), 2u);

    // mount() has already run 600 ms, so this stops under a second short of 18:00 and the 2 s jump
    // below crosses it.
    jump(4 * HOUR + 55 * MINUTE - 1000);
    EXPECT_FALSE(taskFlag());
    jump(2000);
    EXPECT_TRUE(taskFlag()) << "18:00 the same day";
    EXPECT_EQ(menu->pendingEnergyTimers(), 1u);

    // The flag stays lit until something hides it; it has to be off here, or the second timer's
    // effect could not be seen.
    CEventBus::sharedBus().dispatchEventWith(MenuContainer::BUS_HIDE_NEW_ACTASK);
    EXPECT_FALSE(taskFlag());
    jump(18 * HOUR - 2000);  // 22 h 55 min after the reply, less a second
    EXPECT_FALSE(taskFlag());
    jump(2000);
    EXPECT_TRUE(taskFlag()) << "12:00 the next day";
    EXPECT_EQ(menu->pendingEnergyTimers(), 0u);
}

// One task reply with the flag and the number of waiting timers expected once mount() is over.
struct EnergyCase {
    const char* what;
    json reply;
    bool flagAtOnce;
    size_t timers;
};

TEST_F(MenuBadges, TheFreeEnergyReplyDecidesTheFlagAndTheTimers) {
    // A half of the day that is taken or has its chance open needs no timer, so the count falls
    // from two to one, or to none with both taken. 04:00Z is 12:00 in the device's zone: noon
    // needs no further wait and only the 18:00 timer is left. A time that cannot be read starts no
    // timer at all.
    const EnergyCase cases[] = {
        {"noon taken", freeEnergy("2026-03-10T05:05:00.000Z", true), false, 1},
        {"noon chance open", freeEnergy("2026-03-10T05:05:00.000Z", false, true), true, 1},
        {"night chance open", freeEnergy("2026-03-10T05:05:00.000Z", false, false, false, true), true, 1},
        {"both taken", freeEnergy("2026-03-10T05:05:00.000Z", true, false, true), false, 0},
        {"exactly noon: lit at once, evening still ahead", freeEnergy("2026-03-10T04:00:00.000Z"), true, 1},
        {"unreadable server time", freeEnergy("2026-03-10 05:05:00"), false, 0},
        {"server time not a text", freeEnergy("x"), false, 0},
        {"award waiting, no free energy", {{"hasAward", true}}, true, 0},
        {"error reply", {{"errcode", 500}}, false, 0},
    };
    for (const auto& c : cases) {
        // The layer shares ownership of the menu, so replacing the pointer alone would leave the
        // last case's menu on the stage with its timers and subscriptions. parent() is read after
        // dispose(), which therefore must not take the menu off its layer.
        if (menu) {
            menu->dispose();
            menu->parent()->removeChild(menu.get());
        }
        taskReply = c.reply;
        mount();
        EXPECT_EQ(taskFlag(), c.flagAtOnce) << c.what;
        EXPECT_EQ(menu->pendingEnergyTimers(), c.timers) << c.what;
    }
}

TEST_F(MenuBadges, AnEveningTimerAtNoonFiresSixHoursLater) {
    taskReply = freeEnergy("2026-03-10T04:00:00.000Z");
    mount();
    // At noon sharp the flag is already lit by mount(), so it is put out before the evening timer
    // is watched.
    CEventBus::sharedBus().dispatchEventWith(MenuContainer::BUS_HIDE_NEW_ACTASK);
    jump(6 * HOUR - 1000);
    EXPECT_FALSE(taskFlag());
    // With the 600 ms of mount() the clock is now just past six hours after the reply.
    jump(1000);
    EXPECT_TRUE(taskFlag());
}

TEST_F(MenuBadges, TaskPushesAskAgainAndEachCheckKeepsItsOwnTimers) {
    taskReply = freeEnergy("2026-03-10T05:05:00.000Z");
    mount();
    server->push(MenuContainer::PUSH_TASK_COMPLETE, {{"taskid", 7}});
    // Lets this check be answered before the next push, so that each of the three replies adds its
    // own pair of timers: 3 x 2 = 6.
    advance(50);
    server->push(MenuContainer::PUSH_CHECK_AWARD, json::object());
    advance(50);
    EXPECT_EQ(sent(MenuContainer::ROUTE_TASK_AWARD), 3);
    EXPECT_EQ(menu->pendingEnergyTimers(), 6u);
    // This reply carries no free energy: it lights the flag, adds no timer and leaves the six
    // earlier ones running.
    taskReply = {{"hasAward", true}};
    server->push(MenuContainer::PUSH_CHECK_AWARD, json::object());
    advance(50);
    EXPECT_TRUE(taskFlag());
    EXPECT_EQ(menu->pendingEnergyTimers(), 6u);
}

TEST_F(MenuBadges, AnAwardMailAtStartShowsTheAwardBoxWithoutFlagAndSoundsOnce) {
    awardReply = {{"awardNum", 2}};
    mailReply = {{"count", 0}};
    mount();
    EXPECT_EQ(mailboxFrame(), 2);  // the award mailbox
    EXPECT_FALSE(mailFlag());
    // Counts channels still playing. The fixture's sound is a long silence that does not end
    // during the test, so the number adds up over the checks.
    EXPECT_EQ(newMailPlays(), 1);

    // Later checks with the award still waiting are silent...
    CEventBus::sharedBus().dispatchEventWith(MenuContainer::BUS_CHECK_AWARD_MAIL);
    // Time for both round trips, since the mail check is sent only after the award check is
    // answered.
    advance(50);
    EXPECT_EQ(sent(MenuContainer::ROUTE_CHECK_MAIL), 2);
    EXPECT_EQ(newMailPlays(), 1);
    // ...unless new mail is found; the award picture still stands for it.
    mailReply = {{"count", 3}};
    CEventBus::sharedBus().dispatchEventWith(MenuContainer::BUS_CHECK_AWARD_MAIL);
    advance(50);
    EXPECT_EQ(newMailPlays(), 2);
    EXPECT_FALSE(mailFlag());
    // Awards claimed, mail still new: the common mailbox with its flag.
    awardReply = {{"awardNum", 0}};
    CEventBus::sharedBus().dispatchEventWith(MenuContainer::BUS_CHECK_AWARD_MAIL);
    advance(50);
    EXPECT_EQ(mailboxFrame(), 1);
    EXPECT_TRUE(mailFlag());
    EXPECT_EQ(newMailPlays(), 3);
}

TEST_F(MenuBadges, AFailedAwardCheckAsksNoMailAndAFailedMailCheckHidesTheFlag) {
    awardReply = {{"errcode", 500}};
    mount();
    // The mail check hangs on a good award reply, so an error stops the chain there and the
    // mailbox keeps its common picture.
    EXPECT_EQ(sent(MenuContainer::ROUTE_CHECK_MAIL), 0);
    EXPECT_EQ(mailboxFrame(), 1);

    awardReply = {{"awardNum", 1}};
    mailReply = {{"errcode", 203}};
    CEventBus::sharedBus().dispatchEventWith(MenuContainer::BUS_CHECK_AWARD_MAIL);
    advance(50);
    // The first answered mail check, failed: the award waiting still sounds.
    EXPECT_EQ(newMailPlays(), 1);
    EXPECT_FALSE(mailFlag());
}

TEST_F(MenuBadges, TheNewMailPushShowsTheFlagAtOnceAndTheAwardCheckMayTakeItOff) {
    // Must be filled before mount(), because serve() leaves the held routes without an automatic
    // answer.
    held = {MenuContainer::ROUTE_CHECK_AWARD, MenuContainer::ROUTE_CHECK_MAIL};
    mount();
    ASSERT_TRUE(server->reply(MenuContainer::ROUTE_CHECK_AWARD, {{"awardNum", 0}}));
    advance(20);
    ASSERT_TRUE(server->reply(MenuContainer::ROUTE_CHECK_MAIL, {{"count", 0}}));
    advance(20);
    ASSERT_FALSE(mailFlag());
    ASSERT_EQ(newMailPlays(), 0);

    server->push(MenuContainer::PUSH_NEW_MAIL, json::object());
    // No time has run since the push: flag and sound do not wait for the check that the push also
    // starts.
    EXPECT_TRUE(mailFlag());
    EXPECT_EQ(newMailPlays(), 1);
    EXPECT_EQ(sent(MenuContainer::ROUTE_CHECK_AWARD), 2);
    // The mail came with an award: the award mailbox stands for the news.
    ASSERT_TRUE(server->reply(MenuContainer::ROUTE_CHECK_AWARD, {{"awardNum", 1}}));
    advance(20);
    // The award reply alone changes no flag; the decision falls when the mail reply is in.
    EXPECT_TRUE(mailFlag());
    ASSERT_TRUE(server->reply(MenuContainer::ROUTE_CHECK_MAIL, {{"count", 1}}));
    advance(20);
    EXPECT_EQ(mailboxFrame(), 2);
    EXPECT_FALSE(mailFlag());
    EXPECT_EQ(newMailPlays(), 2);
}

TEST_F(MenuBadges, AMailCountSentAsATextCountsOnlyWhenTheWholeTextIsANumber) {
    awardReply = {{"awardNum", 0}};
    mailReply = {{"count", 0}};
    mount();
    ASSERT_FALSE(mailFlag());
    struct Case {
        json count;
        bool flag;
    };
    // "3abc" used to read as 3 here while the tables read it as no number.
    const Case cases[] = {{"3", true}, {"3abc", false}, {" 2 ", true}, {"0", false},
                          {"", false}, {true, false},   {2, true}};
    // One menu serves all the cases, so the flag carries over: "3abc" after "3" shows that a bad
    // count also puts out a lit flag.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count.dump());
        mailReply = {{"count", c.count}};
        CEventBus::sharedBus().dispatchEventWith(MenuContainer::BUS_CHECK_AWARD_MAIL);
        advance(50);
        EXPECT_EQ(mailFlag(), c.flag);
    }
}

TEST_F(MenuBadges, TappingTheMailboxHidesItsFlagAndEntersTheMailbox) {
    mailReply = {{"count", 4}};
    mount();
    ASSERT_TRUE(mailFlag());
    ASSERT_TRUE(ui().tap("spr_ms_menu_yj"));
    advance(20);
    EXPECT_FALSE(mailFlag());
    // No mail module is registered here, so the log line of the failed entry is the proof that the
    // tap asked for it.
    EXPECT_TRUE(logHas("[DEBUG] 进入模块失败，该模块不存在:CModuleMail"));
}

TEST_F(MenuBadges, TheSystemMenuDotFollowsTheServerTheUnlocksAndTheReturnToTheStage) {
    menuEventReply = {{"hasNewAch", true}};
    mount();
    EXPECT_TRUE(shown(menu->sysBtn(), "reddot"));
    EXPECT_TRUE(AchDataManager::hasNewAch);

    // The achievement screen took the reward meanwhile; the hub comes back.
    AchDataManager::hasNewAch = false;
    // Taken while the menu is still on it, as the layer is needed again after the removal. The
    // fixture's pointer keeps the menu alive in between.
    auto* layer = menu->parent();
    layer->removeChild(menu.get());
    // Lowering the shared flag does not touch the dot; it is read again when the menu returns to
    // the stage.
    EXPECT_TRUE(shown(menu->sysBtn(), "reddot"));
    layer->addChild(menu);
    EXPECT_FALSE(shown(menu->sysBtn(), "reddot"));

    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_ACHIEVEMENT_UNLOCKED);
    EXPECT_TRUE(shown(menu->sysBtn(), "reddot"));
    // Raised by hand so that the return to the stage finds it set and keeps the dot.
    AchDataManager::hasNewAch = true;
    layer->removeChild(menu.get());
    layer->addChild(menu);
    EXPECT_TRUE(shown(menu->sysBtn(), "reddot"));
    // Coming back uses the shared flag only and sends no second request.
    EXPECT_EQ(sent(MenuContainer::ROUTE_MENU_NEW_EVENT), 1);
}

TEST_F(MenuBadges, AFailedMenuEventReplyLeavesTheDotAndTheSharedFlag) {
    // Set beforehand so that a failed reply that overwrote it with false would be noticed.
    AchDataManager::hasNewAch = true;
    menuEventReply = {{"errcode", 500}};
    mount();
    EXPECT_FALSE(shown(menu->sysBtn(), "reddot"));
    EXPECT_TRUE(AchDataManager::hasNewAch);
}

TEST_F(MenuBadges, AReconnectionChecksTheMailAgainAndRefreshesTheSpecialEvents) {
    mount();
    mailReply = {{"count", 1}};
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    advance(50);
    EXPECT_EQ(sent(MenuContainer::ROUTE_CHECK_AWARD), 2);
    EXPECT_EQ(sent(MenuContainer::ROUTE_CHECK_MAIL), 2);
    EXPECT_TRUE(mailFlag());
    EXPECT_EQ(sent("main.specialEventHandler.trigerEvent"), 1);
    EXPECT_EQ(sent("main.specialEventHandler.getEventList"), 1);
    // The task check is not repeated on a reconnection; this one is from mount().
    EXPECT_EQ(sent(MenuContainer::ROUTE_TASK_AWARD), 1);
}

// The menu's timers and subscriptions end with it (the free-energy timers too,
// so none fires into a view that is gone).
TEST_F(MenuBadges, DisposeEndsTheTimersThePushesAndTheBusSubscriptions) {
    taskReply = freeEnergy("2026-03-10T05:05:00.000Z");
    mount();
    ASSERT_EQ(menu->pendingEnergyTimers(), 2u);
    const size_t timersBefore = rt().timers().size();
    menu->parent()->removeChild(menu.get());
    menu->dispose();
    EXPECT_EQ(menu->pendingEnergyTimers(), 0u);
    // Exactly the two free-energy timers go; those of others stay.
    EXPECT_EQ(rt().timers().size(), timersBefore - 2);

    const int plays = newMailPlays();
    server->push(MenuContainer::PUSH_NEW_MAIL, json::object());
    server->push(MenuContainer::PUSH_CHECK_AWARD, json::object());
    server->push(MenuContainer::PUSH_TASK_COMPLETE, {{"taskid", 1}});
    for (const char* event : {MenuContainer::BUS_CHECK_AWARD_MAIL, MenuContainer::BUS_HIDE_NEW_ACTASK,
                              CEventConsts::KEvent_ACHIEVEMENT_UNLOCKED, CEventConsts::KReconnectedToServer})
        CEventBus::sharedBus().dispatchEventWith(event);
    advance(50);
    EXPECT_EQ(newMailPlays(), plays);
    EXPECT_FALSE(mailFlag());
    EXPECT_FALSE(shown(menu->sysBtn(), "reddot"));
    EXPECT_EQ(sent(MenuContainer::ROUTE_CHECK_AWARD), 1);
    EXPECT_EQ(sent(MenuContainer::ROUTE_TASK_AWARD), 1);
    // Past both 18:00 and the next noon, 22 h 55 min after the reply, so a timer left over would
    // have fired.
    jump(23 * HOUR);
    EXPECT_FALSE(taskFlag());
}

TEST_F(MenuBadges, RepliesArrivingAfterDisposeAreDropped) {
    held = {MenuContainer::ROUTE_CHECK_AWARD, MenuContainer::ROUTE_TASK_AWARD};
    mount();
    menu->parent()->removeChild(menu.get());
    menu->dispose();
    // The request is still open on the server, so the reply does go out and it is the disposed
    // menu that ignores it: no mail check follows.
    ASSERT_TRUE(server->reply(MenuContainer::ROUTE_CHECK_AWARD, {{"awardNum", 3}}));
    ASSERT_TRUE(server->reply(MenuContainer::ROUTE_TASK_AWARD, freeEnergy("2026-03-10T05:05:00.000Z")));
    advance(50);
    EXPECT_EQ(sent(MenuContainer::ROUTE_CHECK_MAIL), 0);
    EXPECT_EQ(mailboxFrame(), 1);
    EXPECT_EQ(menu->pendingEnergyTimers(), 0u);
}

}  // namespace
