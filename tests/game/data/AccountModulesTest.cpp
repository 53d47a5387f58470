/*
 * Checks how the user account record, the login level and the VIP record are stored, merged and
 * announced, working through CEngine's data calls and the event bus. The user record cases first
 * run against a scripted server, where a reply or push is queued and advance(1) lets it arrive.
 * The login level cases restart the game between writing and reading, so that the value has to
 * come from the data store. The last group repeats fetch and push over TCP, where waitFor takes
 * the place of advance.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolDataStore.h"
#include "game/data/level/CDataLoginLevel.h"
#include "game/data/level/LevelDataManager.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/data/vip/CDataUserVipInfo.h"
#include "game/support/GameTest.h"

namespace zentrove {
namespace {

using json = zentrove::Json;

// The route of the account fetch, used both to script its replies and to recognise it among the
// routes sent.
const char* GET = "main.userAccountHandler.getMyAccountAndEx";

class UserInfoScripted : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The scripted server is set up before the module is entered, so the module meets it from
        // its first call on.
        scripted();
        CEngine::enterDataModule(CDataUserInfo::NAME);
    }
    CDataUserInfo& module() {
        return *CEngine::sharedEngine().dataManager().getDataModuleAs<CDataUserInfo>(CDataUserInfo::NAME);
    }
};

TEST_F(UserInfoScripted, AFetchedNegativeEnergyIsRaisedToZeroAPushedOneIsKept) {
    scripted().onRequest(GET, json{{"code", 200}, {"accountInfo", {{"uid", 5}, {"energy", -5}, {"coin", 10}}}});
    const auto& remote = heard(CDataEventConsts::KDataUserInfo_RemoteData);
    CEngine::getRemoteData(CDataUserInfo::NAME);
    advance(1);
    ASSERT_EQ(remote.size(), 1u);
    // The event's payload and the stored record both hold the raised value: -5 is fetched, 0 is
    // announced and 0 is kept.
    EXPECT_EQ(remote[0]["energy"], 0);
    EXPECT_EQ(CEngine::getData(CDataUserInfo::NAME)["energy"], 0);

    // A push takes another path: -3 is stored as it came, yet it is announced by the same remote
    // data event, so the count goes from 1 to 2.
    scripted().push("onRemoteUserAccountChanged", {{"accountInfo", {{"energy", -3}}}});
    advance(1);
    EXPECT_EQ(CEngine::getData(CDataUserInfo::NAME)["energy"], -3);
    ASSERT_EQ(remote.size(), 2u);
    EXPECT_EQ(remote[1]["energy"], -3);
}

TEST_F(UserInfoScripted, AFetchAnnouncesTheRecordThenTheRemoteData) {
    scripted().onRequest(GET, json{{"code", 200}, {"accountInfo", {{"uid", 5}, {"level", 3}}}});
    std::vector<std::string> order;
    // Both listeners append to one list, which keeps the order across two event names; separate
    // recordings for each event could not show it.
    auto a = platform::listener([&] { order.push_back("data"); });
    auto b = platform::listener([&] { order.push_back("remote"); });
    CEventBus::sharedBus().addEventListener(CDataEventConsts::KDataUserInfo, a);
    CEventBus::sharedBus().addEventListener(CDataEventConsts::KDataUserInfo_RemoteData, b);
    // The current record comes back at once; the fetched one later.
    EXPECT_EQ(CEngine::getRemoteData(CDataUserInfo::NAME), json::object());
    EXPECT_TRUE(order.empty());
    advance(1);
    EXPECT_EQ(order, (std::vector<std::string>{"data", "remote"}));
    EXPECT_EQ(CEngine::getData(CDataUserInfo::NAME)["level"], 3);
    // The listeners hold a reference to the local list, so they have to leave the bus before the
    // test returns.
    CEventBus::sharedBus().removeEventListener(CDataEventConsts::KDataUserInfo, a);
    CEventBus::sharedBus().removeEventListener(CDataEventConsts::KDataUserInfo_RemoteData, b);
}

TEST_F(UserInfoScripted, APushAddsKeysAndKeepsTheOthers) {
    CEngine::setData(CDataUserInfo::NAME, {{"uid", 5}, {"coin", 10}, {"level", 2}});
    // Recording starts after the record is seeded, so the one event expected below is the push's
    // own.
    const auto& data = heard(CDataEventConsts::KDataUserInfo);
    scripted().push("onRemoteUserAccountChanged", {{"accountInfo", {{"coin", 30}, {"titleid", 2}}}});
    advance(1);
    EXPECT_EQ(CEngine::getData(CDataUserInfo::NAME), json({{"uid", 5}, {"coin", 30}, {"level", 2}, {"titleid", 2}}));
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0]["coin"], 30);
}

TEST_F(UserInfoScripted, AMalformedPushChangesNothing) {
    CEngine::setData(CDataUserInfo::NAME, {{"coin", 1}});
    const auto& data = heard(CDataEventConsts::KDataUserInfo);
    // Four shapes are refused: a bare string, an accountInfo that is an array, an object without
    // accountInfo, and null. The loop gives each its own turn, so one cannot hide behind another.
    for (const json& body : {json("x"), json{{"accountInfo", json::array({1})}}, json::object(), json(nullptr)}) {
        scripted().push("onRemoteUserAccountChanged", body);
        advance(1);
    }
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(CEngine::getData(CDataUserInfo::NAME), json({{"coin", 1}}));
}

TEST_F(UserInfoScripted, AnErrorReplyLeavesTheRecordAndAnnouncesTheFailure) {
    CEngine::setData(CDataUserInfo::NAME, {{"uid", 5}, {"coin", 10}});
    // A code of 200 is not enough for a reply to be accepted: the second lacks accountInfo and the
    // third has a string there, and both count as failures just like the errcode.
    for (const json& reply : {json{{"errcode", 500}}, json{{"code", 200}}, json{{"code", 200}, {"accountInfo", "x"}}}) {
        SCOPED_TRACE(reply.dump());
        scripted().onRequest(GET, reply);
        // The recording carries over from round to round, so each reply is measured against the
        // count just before its own fetch. Taking the count first also starts the listening before
        // the failure can be announced.
        const size_t before = heard(CDataEventConsts::KDataUserInfo_GetRemoteError).size();
        CEngine::getRemoteData(CDataUserInfo::NAME);
        advance(1);
        EXPECT_EQ(heard(CDataEventConsts::KDataUserInfo_GetRemoteError).size(), before + 1);
        EXPECT_EQ(CEngine::getData(CDataUserInfo::NAME), json({{"uid", 5}, {"coin", 10}}));
    }
    EXPECT_TRUE(heard(CDataEventConsts::KDataUserInfo_RemoteData).empty());
}

TEST_F(UserInfoScripted, NullIsIgnoredAndAReconnectionFetchesAgain) {
    CEngine::setData(CDataUserInfo::NAME, {{"coin", 1}});
    CEngine::setData(CDataUserInfo::NAME, nullptr);
    EXPECT_EQ(CEngine::getData(CDataUserInfo::NAME), json({{"coin", 1}}));

    scripted().onRequest(GET, json{{"code", 200}, {"accountInfo", {{"coin", 2}}}});
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    advance(1);
    // Nothing here asks for the data directly, so the single fetch among the routes sent comes
    // from the reconnection event.
    EXPECT_EQ(scripted().routesSent(), std::vector<std::string>{GET});
    EXPECT_EQ(CEngine::getData(CDataUserInfo::NAME)["coin"], 2);
}

TEST_F(UserInfoScripted, AfterExitNoPushNorReconnectionReachesIt) {
    CEngine::setData(CDataUserInfo::NAME, {{"coin", 1}});
    CEngine::exitDataModule(CDataUserInfo::NAME);
    scripted().push("onRemoteUserAccountChanged", {{"accountInfo", {{"coin", 9}}}});
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
    advance(1);
    EXPECT_TRUE(scripted().routesSent().empty());
    EXPECT_TRUE(heard(CDataEventConsts::KDataUserInfo).empty());
    // Entered again it starts from an empty record.
    CEngine::enterDataModule(CDataUserInfo::NAME);
    EXPECT_EQ(CEngine::getData(CDataUserInfo::NAME), json::object());
}

TEST_F(UserInfoScripted, AReplyAfterTheModuleWentTouchesNothing) {
    CEngine::getRemoteData(CDataUserInfo::NAME);
    CEngine::exitDataModule(CDataUserInfo::NAME);
    // No reply was scripted for the route, so the request is still waiting when the module exits.
    // The assertion makes sure there was a request to answer, without which the case would prove
    // nothing.
    ASSERT_TRUE(scripted().reply(GET, {{"code", 200}, {"accountInfo", {{"coin", 3}}}}));
    advance(1);
    EXPECT_TRUE(heard(CDataEventConsts::KDataUserInfo_RemoteData).empty());
}

class LoginLevelAndVip : public test::GameTest {};

TEST_F(LoginLevelAndVip, TheLoginLevelIsStoredAnnouncedAndReadBackAfterARestart) {
    CEngine::enterDataModule(CDataLoginLevel::NAME);
    EXPECT_EQ(LevelDataManager::getLoginLevel(), 0);
    const auto& announced = heard(CDataEventConsts::KDataLoginLevel);
    LevelDataManager::setLoginLevel(7);
    EXPECT_EQ(LevelDataManager::getLoginLevel(), 7);
    // Level 0 leaves the record as it is but still stores and announces it.
    LevelDataManager::setLoginLevel(0);
    ASSERT_EQ(announced.size(), 2u);
    // The second announcement carries the level kept, 7, and not the 0 that was passed in.
    EXPECT_EQ(announced[1], json({{"userLevel", 7}}));
    restart();
    CEngine::enterDataModule(CDataLoginLevel::NAME);
    EXPECT_EQ(LevelDataManager::getLoginLevel(), 7);
}

TEST_F(LoginLevelAndVip, AnUnreadableLoginLevelFileGivesLevelZero) {
    CEngine::enterDataModule(CDataLoginLevel::NAME);
    LevelDataManager::setLoginLevel(4);
    restart();
    const auto file = CToolDataStore::fileOf(CDataLoginLevel::STORE_KEY);
    ASSERT_TRUE(file);
    // The temporary stream closes at the end of this statement, so the damaged bytes are in the
    // file before the module is entered and reads it. Truncating leaves nothing of the stored
    // level 4 behind.
    std::ofstream(*file, std::ios::binary | std::ios::trunc) << "not a stored value";
    // Every build alike: the damaged file is set aside and no level survives.
    EXPECT_NO_THROW(CEngine::enterDataModule(CDataLoginLevel::NAME));
    EXPECT_EQ(LevelDataManager::getLoginLevel(), 0);
    EXPECT_FALSE(std::filesystem::exists(*file));
    EXPECT_TRUE(std::filesystem::exists(file->string() + CToolDataStore::DAMAGED_SUFFIX));
}

TEST_F(LoginLevelAndVip, TheVipRecordIsReplacedAndAnnounced) {
    CEngine::enterDataModule(CDataUserVipInfo::NAME);
    EXPECT_EQ(CEngine::getData(CDataUserVipInfo::NAME), json::object());
    const auto& announced = heard(CDataEventConsts::KDataVipInfo);
    CEngine::setData(CDataUserVipInfo::NAME, {{"viplevel", 2}});
    CEngine::setData(CDataUserVipInfo::NAME, nullptr);
    EXPECT_EQ(CEngine::getData(CDataUserVipInfo::NAME), json({{"viplevel", 2}}));
    // Two calls but one event: the null neither changes the record nor announces it.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0]["viplevel"], 2);
}

// Against the simulated server over TCP.
class AccountOnServer : public test::GameTest {
protected:
    // GoogleTest runs this once before the first case of the suite, so the cases share one server
    // and what one changes there stays. That is why each case enters with its own player id.
    static void SetUpTestSuite() { startSharedServer(); }
};

TEST_F(AccountOnServer, FetchesTheAccountMergesAPushAndClampsOnlyTheFetch) {
    ASSERT_EQ(enter(301)["code"], 200);
    CEngine::enterDataModule(CDataUserInfo::NAME);
    const auto& remote = heard(CDataEventConsts::KDataUserInfo_RemoteData);
    CEngine::getRemoteData(CDataUserInfo::NAME);
    // The recording is cumulative: 1 after the first fetch, 2 after the push and 3 after the
    // second fetch. Each wait names the next total, so the record is not read before that step has
    // landed.
    ASSERT_TRUE(waitFor([&] { return remote.size() == 1; }));
    const json first = CEngine::getData(CDataUserInfo::NAME);
    EXPECT_EQ(first["uid"], 301);
    EXPECT_EQ(first["level"], 3);
    EXPECT_EQ(first["energy"], 40);

    // The server's state changes: the push carries the changed keys only.
    const json reply = ask("main.userAccountHandler._testSetAccount", {{"accountInfo", {{"energy", -5}, {"coin", 7}}}});
    ASSERT_EQ(reply["code"], 200);
    ASSERT_TRUE(waitFor([&] { return remote.size() == 2; }));
    json pushed = CEngine::getData(CDataUserInfo::NAME);
    EXPECT_EQ(pushed["energy"], -5);
    EXPECT_EQ(pushed["coin"], 7);
    EXPECT_EQ(pushed["level"], 3);

    CEngine::getRemoteData(CDataUserInfo::NAME);
    ASSERT_TRUE(waitFor([&] { return remote.size() == 3; }));
    // The server's value is still negative, so the same account reads -5 after the push and 0
    // after this fetch.
    EXPECT_EQ(CEngine::getData(CDataUserInfo::NAME)["energy"], 0);
    EXPECT_EQ(CEngine::getData(CDataUserInfo::NAME)["coin"], 7);
}

TEST_F(AccountOnServer, PlayersAreKeptApart) {
    ASSERT_EQ(enter(302)["code"], 200);
    CEngine::enterDataModule(CDataUserInfo::NAME);
    const auto& remote = heard(CDataEventConsts::KDataUserInfo_RemoteData);
    CEngine::getRemoteData(CDataUserInfo::NAME);
    ASSERT_TRUE(waitFor([&] { return remote.size() == 1; }));
    EXPECT_EQ(CEngine::getData(CDataUserInfo::NAME)["uid"], 302);
    // The other case leaves player 301 with energy -5, which a fetch would show as 0; the starting
    // value of 40 shows that this player has a separate account.
    EXPECT_EQ(CEngine::getData(CDataUserInfo::NAME)["energy"], 40);
}

}  // namespace
}  // namespace zentrove
