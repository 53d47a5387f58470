/*
 * Drives guide steps, card use counts and story progress through the real client network classes
 * and checks what the server holds afterwards. One server runs for the whole suite, while each
 * test opens its own connection through Pomelo and CRemoteCall and enters as a new player. Tests
 * act through the game's services, then query the server directly, so local state cannot pass for
 * delivered data. Replies arrive only while the loop is pumped, so waiting goes through pump.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/engine/CEngine.h"
#include "engine/net/CRemoteCall.h"
#include "engine/protocol/Pomelo.h"
#include "engine/protocol/Protobuf.h"
#include "engine/protocol/Routedic.h"
#include "engine/utils/CToolDataStore.h"
#include "game/data/eventLog/CDataCardStatistics.h"
#include "game/data/eventLog/CardStatsitcManager.h"
#include "game/support/StoryGameTest.h"
#include "game/ui/guide/GuideService.h"
#include "support/DevServer.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

// 24 * 60 * 60 * 1000 milliseconds.
constexpr int64_t DAY = 86400000;

// The guide and statistics routes against the simulated server over loopback TCP.
class OnDevServer : public test::StoryGameTest {
protected:
    // A failed start leaves the pointer null and the reason in why, which SetUp then reports for
    // each test. The raw pointer is owned by the suite and deleted in TearDownTestSuite.
    static void SetUpTestSuite() { server = test::DevServer::start(&why).release(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        StoryGameTest::SetUp();
        ASSERT_TRUE(server) << why;
        Routedic::init(nullptr);
        Protobuf::init(nullptr);
        pomelo = std::make_unique<Pomelo>(false);
        CRemoteCall::setInstance(std::make_unique<CRemoteCall>(*pomelo));
        CRemoteCall::o().init(server->host, server->connectorPort);
        ASSERT_TRUE(pump([] { return CRemoteCall::o().isConnected(); })) << "not connected";
        // Each test plays a player of its own, as the server keeps players for its whole run.
        uid = std::to_string(5000 + ++players);
        ask("connector.entryHandler.enter", {{"uid", std::stoi(uid)}});
        setUid(uid);
    }
    void TearDown() override {
        CRemoteCall::o().disconnect();
        // CRemoteCall was built on a reference to *pomelo, so it has to go before pomelo is reset.
        CRemoteCall::destroyInstance();
        if (pomelo) pomelo->disconnect(false);
        pomelo.reset();
        Routedic::init(nullptr);
        Protobuf::init(nullptr);
        StoryGameTest::TearDown();
    }
    bool pump(const std::function<bool()>& done) { return pumpUntil(done, 2); }
    // Turns a request with a callback into a blocking call. A missing reply is reported with
    // EXPECT, since ASSERT cannot be used in a function that returns a value, and the caller then
    // gets a null json.
    json ask(const std::string& route, const json& msg) {
        std::optional<json> reply;
        CRemoteCall::o().request(route, msg, [&](const json& r) { reply = r; });
        EXPECT_TRUE(pump([&] { return reply.has_value(); })) << "no reply on " << route;
        return reply.value_or(json());
    }
    // The player's day moves on while the application is closed.
    void nextDayLogin() {
        CEngine::exitDataModule("CDataCardStatistics");
        CToolDataStore::instance().flushData();
        vclock().setWallMillis(vclock().wallMillis() + DAY);
        CEngine::enterDataModule("CDataCardStatistics");
    }
    // Without an argument it just reads the statistics and leaves the failure setting as it was.
    // With true or false it also sets whether uploads fail.
    json serverStats(std::optional<bool> fail = std::nullopt) {
        json msg = json::object();
        if (fail) msg["fail"] = *fail;
        return ask("main.cardHandler._testCardStatistics", msg);
    }
    json storedMap() const {
        auto v = CToolDataStore::instance().loadData("user_card_statistics_" + uid);
        return v ? *v : json();
    }

    static inline test::DevServer* server = nullptr;
    static inline std::string why;
    static inline int players = 0;
    std::unique_ptr<Pomelo> pomelo;
    std::string uid;
};

TEST_F(OnDevServer, StepsPassedReachTheServerAndComeBackAtTheNextLogin) {
    bool loaded = false;
    GuideService::inst().getUserGuideInfo([&] { loaded = true; });
    ASSERT_TRUE(pump([&] { return loaded; }));
    EXPECT_FALSE(GuideService::inst().isGuide("gudie_shop", 1));
    GuideService::inst().nextGuide("gudie_shop");
    GuideService::inst().nextGuide("gudie_shop");
    GuideService::inst().nextGuide("guide0");
    EXPECT_TRUE(GuideService::inst().isGuide("gudie_shop", 2));

    const json info = ask("main.guideHandler.getGuideInfo", json::object());
    EXPECT_EQ(info["guides"],
              json::array({{{"guideName", "gudie_shop"}, {"step", 2}}, {{"guideName", "guide0"}, {"step", 1}}}));
    // A new login starts from the server's list.
    GuideService::reset();
    loaded = false;
    GuideService::inst().getUserGuideInfo([&] { loaded = true; });
    ASSERT_TRUE(pump([&] { return loaded; }));
    // The reset dropped the local steps, so a 2 here can only have come from the server.
    EXPECT_TRUE(GuideService::inst().isGuide("gudie_shop", 2));
    EXPECT_FALSE(GuideService::inst().isGuide("gudie_shop", 3));
    EXPECT_TRUE(GuideService::inst().isGuide("guide0", 1));
}

TEST_F(OnDevServer, CountsSurviveAFailedUploadAndArriveTheDayAfter) {
    CEngine::enterDataModule("CDataCardStatistics");
    CardStatsitcManager::IncreseCardUsedTimes(json::array({"11", "12"}));
    CardStatsitcManager::IncreseCardUsedTimes(json::array({"11"}));

    // Must be set before the next login, because entering the data module already starts the
    // upload.
    serverStats(true);
    nextDayLogin();
    // The stored counts look the same before and after a failed attempt, so the end of the upload
    // is the thing to wait for.
    ASSERT_TRUE(pump([&] {
        return !CEngine::sharedEngine()
                    .dataManager()
                    .getDataModuleAs<CDataCardStatistics>("CDataCardStatistics")
                    ->uploading();
    }));
    EXPECT_EQ(storedMap()["11"], 2) << "counts kept after the failure";
    const json afterFailure = serverStats(false);
    EXPECT_EQ(afterFailure["attempts"], 1);
    EXPECT_TRUE(afterFailure["uploads"].empty());

    CardStatsitcManager::IncreseCardUsedTimes(json::array({"12", "13"}));
    nextDayLogin();
    // After a successful upload the counts are removed and lastUploadTime is the one entry left.
    ASSERT_TRUE(pump([&] { return storedMap().size() == 1; }));
    const json stats = serverStats();
    EXPECT_EQ(stats["attempts"], 2);
    ASSERT_EQ(stats["uploads"].size(), 1u);
    // The two arrays run in parallel. Card 11 was used twice before the failure, 12 once before
    // and once after, 13 once after, which gives 2, 2, 1.
    EXPECT_EQ(stats["uploads"][0], json({{"cardorderids", {"11", "12", "13"}}, {"usedtimes", {2, 2, 1}}}));
    EXPECT_EQ(stats["totals"], json({{"11", 2}, {"12", 2}, {"13", 1}}));
    EXPECT_TRUE(storedMap().contains("lastUploadTime"));
}

TEST_F(OnDevServer, StoryProgressOfANewPlayerGroupsIntoChapterOne) {
    const json reply = ask("main.storyHandler.getProgress", json::object());
    ASSERT_FALSE(reply.contains("errcode"));
    CEngine::enterDataModule("CDataStoryProgress");
    // The flat list from the server goes in and getData gives it back grouped, so groups[0][0] is
    // the first stage of the first chapter.
    CEngine::setData("CDataStoryProgress", reply["progress"]);
    const json groups = CEngine::getData("CDataStoryProgress");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0][0]["mapStageId"], 1);
    EXPECT_EQ(groups[0][0]["stageLevelId"], 1);
}

}  // namespace
