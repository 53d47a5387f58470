/*
 * Checks data modules that hold a record, mostly from the server, and announce it as an event:
 * duel, ladder standing, dig and board, along with the shop's menu tip. A record arrives by
 * setData, by a push or by a fetch, and heard() collects what is announced. The rules for a new
 * record differ: the duel and the ladder merge keys, a dig record also restarts a timer, and the
 * badges ignore null. advance() moves the time for the dig timer and the scripted server. The last
 * two fixtures repeat the ladder and dig paths against a shared server.
 */
#include <gtest/gtest.h>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventConsts.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/data/board/CDataBoard.h"
#include "game/data/dig/CDataDigInfo.h"
#include "game/data/ladder/CDataLadderMyScore.h"
#include "game/data/shop/ShopMainMenuTip.h"
#include "game/support/GameTest.h"

namespace zentrove {
namespace {

using json = zentrove::Json;

class OtherModules : public test::GameTest {
protected:
    // Dereferences the lookup without a check, so the name must be that of a registered module of
    // type T. The module need not be entered yet.
    template <class T>
    T& module(const char* name) {
        return *CEngine::sharedEngine().dataManager().getDataModuleAs<T>(name);
    }
};

TEST_F(OtherModules, TheDuelMergesKeyByKeyAndAnnouncesEveryStore) {
    CEngine::enterDataModule(CDataModuleDuel::NAME);
    const auto& announced = heard(CDataEventConsts::KDataDuel);
    // myPlayerName decides the sides: with "player2", myself() is the record with uid 2 and
    // opponent() the one with uid 1.
    CEngine::setData(CDataModuleDuel::NAME, {{"duelid", 123},
                                             {"myPlayerName", "player2"},
                                             {"currentRound", 0},
                                             {"battleType", 3},
                                             {"player1", {{"uid", 1}, {"life", 30}}},
                                             {"player2", {{"uid", 2}, {"life", 28}}}});
    // A side is replaced whole: the client's flag on it is gone.
    CEngine::setData(CDataModuleDuel::NAME, {{"player2", {{"uid", 2}, {"life", 20}}}, {"currentRound", 3}});
    // Round 2 is lower than the 3 already held and is passed over, while autoBattle from the same
    // record is taken.
    CEngine::setData(CDataModuleDuel::NAME, {{"currentRound", 2}, {"autoBattle", true}});
    CEngine::setData(CDataModuleDuel::NAME, nullptr);
    // Four calls but three events, since null is not announced. The check also guards announced[2]
    // below.
    ASSERT_EQ(announced.size(), 3u);
    Duel& duel = *module<CDataModuleDuel>(CDataModuleDuel::NAME).duel();
    // The id arrives as the number 123 and is held as text.
    EXPECT_EQ(duel.duelid(), "123");
    EXPECT_EQ(duel.currentRound(), 3);
    EXPECT_EQ(duel.myself()->get("uid"), 2);
    EXPECT_EQ(duel.myself()->life(), 20);
    EXPECT_EQ(duel.opponent()->get("uid"), 1);
    EXPECT_EQ(duel.get("autoBattle"), true);
    EXPECT_EQ(duel.get("battleType"), 3);
    // The event shows the merged duel, with round 3, and not the round 2 that was passed in.
    EXPECT_EQ(announced[2]["currentRound"], 3);
    EXPECT_EQ(announced[2]["autoBattle"], true);
}

TEST_F(OtherModules, TheFirstRoundNumberIsAlwaysTakenAndExitStartsAFreshDuel) {
    CEngine::enterDataModule(CDataModuleDuel::NAME);
    // The untouched duel reads as round 0, yet a first number of 5 is taken; the rule against
    // going back starts with the second number.
    CEngine::setData(CDataModuleDuel::NAME, {{"currentRound", 5}});
    EXPECT_EQ(CEngine::getData(CDataModuleDuel::NAME)["currentRound"], 5);
    CEngine::exitDataModule(CDataModuleDuel::NAME);
    CEngine::enterDataModule(CDataModuleDuel::NAME);
    // Leaving and entering gives a new duel. Had the old one been kept, its round 5 would block
    // the first rounds of the next duel.
    EXPECT_EQ(CEngine::getData(CDataModuleDuel::NAME)["currentRound"], 0);
    EXPECT_EQ(CEngine::getData(CDataModuleDuel::NAME)["duelid"], "");
    Duel fresh;
    fresh.refreshWithData({{"currentRound", 0}});
    fresh.refreshWithData({{"currentRound", 1}});
    EXPECT_EQ(fresh.currentRound(), 1);
    // A round that is no number is ignored and the held one stays.
    fresh.refreshWithData({{"currentRound", "x"}});
    EXPECT_EQ(fresh.currentRound(), 1);

    auto other = std::make_shared<Duel>();
    other->refreshWithData({{"duelid", "d2"}});
    // Collected from here on, so the list holds just the event of setDuel.
    const auto& announced = heard(CDataEventConsts::KDataDuel);
    module<CDataModuleDuel>(CDataModuleDuel::NAME).setDuel(other);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0]["duelid"], "d2");
}

TEST_F(OtherModules, TheCurrentDuelIsTheOneItsModuleHoldsWhileEntered) {
    // registered() finds the module even before it is entered, whereas current() needs an entered
    // module that holds a duel.
    ASSERT_EQ(CDataModuleDuel::registered(), &module<CDataModuleDuel>(CDataModuleDuel::NAME));
    EXPECT_EQ(CDataModuleDuel::current(), nullptr) << "none before the module's init";
    CEngine::enterDataModule(CDataModuleDuel::NAME);
    ASSERT_NE(CDataModuleDuel::current(), nullptr);
    // Compares pointers: both must give the same duel object, not an equal copy.
    EXPECT_EQ(CDataModuleDuel::current(), CDataModuleDuel::registered()->duel());
    auto other = std::make_shared<Duel>();
    CDataModuleDuel::registered()->setDuel(other);
    EXPECT_EQ(CDataModuleDuel::current(), other);
    CEngine::exitDataModule(CDataModuleDuel::NAME);
    EXPECT_EQ(CDataModuleDuel::current(), nullptr) << "none once it has gone";
}

TEST_F(OtherModules, ALadderPushChangesItsKeysOnly) {
    scripted();
    CEngine::enterDataModule(CDataLadderMyScore::NAME);
    const auto& announced = heard(CDataEventConsts::KDataLadderMyScore);
    CEngine::setData(CDataLadderMyScore::NAME, {{"score", 1200}, {"rank", 8}, {"ladderBadge", 3}});
    // Carries rank alone: 8 becomes 5, while score 1200 and ladderBadge 3 stay.
    scripted().push("hall.ladderIntroChange", {{"rank", 5}});
    // The scripted push is delivered as time advances, so each push here is followed by a step.
    advance(1);
    EXPECT_EQ(CEngine::getData(CDataLadderMyScore::NAME), json({{"score", 1200}, {"rank", 5}, {"ladderBadge", 3}}));
    ASSERT_EQ(announced.size(), 2u);
    // A push that is no record still announces the stored one.
    scripted().push("hall.ladderIntroChange", "x");
    advance(1);
    ASSERT_EQ(announced.size(), 3u);
    EXPECT_EQ(announced[2]["rank"], 5);
    // Destroyed with its exit: no more pushes reach it.
    CEngine::exitDataModule(CDataLadderMyScore::NAME);
    scripted().push("hall.ladderIntroChange", {{"rank", 1}});
    advance(1);
    EXPECT_EQ(announced.size(), 3u);
}

TEST_F(OtherModules, ADigIsMarkedDoneWhenItsTimeIsUp) {
    CEngine::enterDataModule(CDataDigInfo::NAME);
    const auto& announced = heard(CDataEventConsts::KDataDigInfo);
    CEngine::setData(CDataDigInfo::NAME, {{"status", 1}, {"remaintime", 5000}, {"digid", 4}});
    ASSERT_EQ(announced.size(), 1u);
    // One step short of the 5000 the dig has left; the next step of 1 must end it.
    advance(4999);
    EXPECT_EQ(announced.size(), 1u);
    advance(1);
    ASSERT_EQ(announced.size(), 2u);
    // Only remaintime changes. status stays 1, so a finished dig has to be told by isDigging(),
    // not by status alone.
    EXPECT_EQ(announced[1], json({{"status", 1}, {"remaintime", 0}, {"digid", 4}}));
    EXPECT_FALSE(CDataDigInfo::isDigging(announced[1]));
    // The timer fires once and is not started again by its own announcement.
    advance(10000);
    EXPECT_EQ(announced.size(), 2u);
}

TEST_F(OtherModules, ANewDigRecordReplacesThePendingTimer) {
    CEngine::enterDataModule(CDataDigInfo::NAME);
    const auto& announced = heard(CDataEventConsts::KDataDigInfo);
    CEngine::setData(CDataDigInfo::NAME, {{"status", 1}, {"remaintime", 5000}});
    advance(2000);
    // Comes at 2000 with 8000 left, so this dig ends at 10000. The first would have ended at 5000,
    // which is where the next advance stops; the two events counted there are the two stores.
    CEngine::setData(CDataDigInfo::NAME, {{"status", 1}, {"remaintime", 8000}});
    advance(3000);  // the first dig's time
    EXPECT_EQ(announced.size(), 2u);
    advance(5000);
    ASSERT_EQ(announced.size(), 3u);
    EXPECT_EQ(announced[2]["remaintime"], 0);

    // A free dig or one already done starts no timer.
    for (const json& record : {json{{"status", 0}, {"remaintime", 3000}}, json{{"status", 1}, {"remaintime", 0}}}) {
        CEngine::setData(CDataDigInfo::NAME, record);
        // Checked on the timer itself, so no time has to pass. A free dig gets none even with 3000
        // left.
        EXPECT_FALSE(module<CDataDigInfo>(CDataDigInfo::NAME).timerPending()) << record.dump();
    }
}

TEST_F(OtherModules, AnEndlessDigIsNotMarkedDoneAtOnce) {
    CEngine::enterDataModule(CDataDigInfo::NAME);
    const auto& announced = heard(CDataEventConsts::KDataDigInfo);
    // The numbers 1e300 and 1e20 do not fit a 64-bit integer, and 9.3e15 fits but would not once
    // multiplied by 1000. A wrapped delay could come out negative and end the dig at once.
    for (const json& remaintime : {json(1e300), json("1e20"), json(9.3e15)}) {
        SCOPED_TRACE(remaintime.dump());
        CEngine::setData(CDataDigInfo::NAME, {{"status", 1}, {"remaintime", remaintime}});
        // Taken after setData, whose own announcement must not count as the end of the dig.
        const size_t before = announced.size();
        advance(60000);
        EXPECT_EQ(announced.size(), before);
        // The timer must still be waiting; silence alone would also fit a timer that was never
        // started.
        EXPECT_TRUE(module<CDataDigInfo>(CDataDigInfo::NAME).timerPending());
    }
}

TEST_F(OtherModules, ExitingCancelsTheDigTimer) {
    CEngine::enterDataModule(CDataDigInfo::NAME);
    CEngine::setData(CDataDigInfo::NAME, {{"status", 1}, {"remaintime", 1000}});
    CEngine::exitDataModule(CDataDigInfo::NAME);
    // Collected only after the exit, so the event of the store above is not in the list and any
    // entry would come from the timer.
    const auto& announced = heard(CDataEventConsts::KDataDigInfo);
    advance(2000);
    EXPECT_TRUE(announced.empty());
}

TEST_F(OtherModules, TheDigFetchSetsTheRecordAndAnErrorChangesNothing) {
    CEngine::enterDataModule(CDataDigInfo::NAME);
    auto& server = scripted();
    // The record is the digInfo part of the reply; code is not kept in it.
    server.onRequest(CDataDigInfo::ROUTE_GET, json{{"code", 200}, {"digInfo", {{"status", 0}, {"remaintime", 0}}}});
    CEngine::getRemoteData(CDataDigInfo::NAME);
    advance(1);
    EXPECT_EQ(CEngine::getData(CDataDigInfo::NAME)["status"], 0);
    // Gives the same route an error reply for the second fetch.
    server.onRequest(CDataDigInfo::ROUTE_GET, json{{"errcode", 500}});
    CEngine::getRemoteData(CDataDigInfo::NAME);
    advance(1);
    EXPECT_EQ(CEngine::getData(CDataDigInfo::NAME), json({{"status", 0}, {"remaintime", 0}}));
}

TEST_F(OtherModules, BoardAndShopBadgesKeepTheirLastGoodValue) {
    // The board is read and set here without being entered, and it gives null until its first
    // record.
    EXPECT_TRUE(CEngine::getData(CDataBoard::NAME).is_null());
    CEngine::setData(CDataBoard::NAME,
                     {{"hasNewMission", true}, {"hasNewActivity", false}, {"hasNewSysAnnounce", false}});
    CEngine::setData(CDataBoard::NAME, nullptr);
    EXPECT_EQ(CEngine::getData(CDataBoard::NAME)["hasNewMission"], true);

    EXPECT_TRUE(ShopMainMenuTip::data.is_null());
    ShopMainMenuTip::setFromReply({{"payback", true}, {"discount", false}});
    // An error reply or a null one must not wipe the badges already shown.
    ShopMainMenuTip::setFromReply({{"errcode", 500}});
    ShopMainMenuTip::setFromReply(nullptr);
    EXPECT_EQ(ShopMainMenuTip::data, json({{"payback", true}, {"discount", false}}));
}

class LadderOnServer : public test::GameTest {
protected:
    static void SetUpTestSuite() { startSharedServer(); }
};

TEST_F(LadderOnServer, TheHallsStandingIsMergedWithTheServersPush) {
    ASSERT_EQ(enter(331)["code"], 200);
    CEngine::enterDataModule(CDataLadderMyScore::NAME);
    // Collected before the first store, so the fetched standing is event 1 and the server's push
    // is event 2, the count waited for below.
    const auto& announced = heard(CDataEventConsts::KDataLadderMyScore);
    // The ladder hall sets the reply of its own fetch.
    json mine = ask("main.ladderHandler.getMyScore", json::object());
    ASSERT_EQ(mine["code"], 200);
    CEngine::setData(CDataLadderMyScore::NAME, mine);
    // Changes the score on the server, which then sends the push by itself; the test never sets
    // the new score on the client.
    ASSERT_EQ(ask("main.ladderHandler._testSetScore", {{"score", 1040}})["code"], 200);
    ASSERT_TRUE(waitFor([&] { return announced.size() == 2; }));
    const json merged = CEngine::getData(CDataLadderMyScore::NAME);
    EXPECT_EQ(merged["score"], 1040);
    // Compared with the fetched reply, because the standing depends on the server and is not a
    // fixed number.
    EXPECT_EQ(merged["rank"], mine["rank"]);
    EXPECT_EQ(merged["ladderBadge"], mine["ladderBadge"]);
}

class DigOnServer : public test::GameTest {
protected:
    static void SetUpTestSuite() { startSharedServer(); }
};

TEST_F(DigOnServer, ARunningDigOfTheServerEndsOnTheClientsTimer) {
    ASSERT_EQ(enter(321)["code"], 200);
    CEngine::enterDataModule(CDataDigInfo::NAME);
    // Puts a running dig on the server; the client learns of it only through the fetch below.
    ASSERT_EQ(ask("main.digHandler._testSetDig", {{"status", 1}, {"remaintime", 60000}, {"digid", 2}})["code"], 200);
    const auto& announced = heard(CDataEventConsts::KDataDigInfo);
    CEngine::getRemoteData(CDataDigInfo::NAME);
    // Waits for the reply, as the timer cannot start before the record is there.
    ASSERT_TRUE(waitFor([&] { return announced.size() == 1; }));
    EXPECT_TRUE(CDataDigInfo::isDigging(announced[0]));
    EXPECT_EQ(announced[0]["digid"], 2);
    // A little more than the 60000 the dig has left. No second fetch is made, so the closing event
    // comes from the client's own timer.
    advance(61000);
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[1]["remaintime"], 0);
}

}  // namespace
}  // namespace zentrove
