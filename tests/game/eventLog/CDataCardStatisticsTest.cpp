/*
 * Tests the card use counts, which each account keeps in one stored map beside the time of its
 * last upload. The fixture answers the upload route itself, records each request and moves the
 * virtual clock to bring an upload on. A successful reply takes the sent counts out of the map and
 * renews the time; a failed one leaves both for a later login. The uid must be set before login(),
 * since it selects the map, and cards are counted only after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/engine/CEngine.h"
#include "engine/utils/CToolDataStore.h"
#include "game/data/eventLog/CDataCardStatistics.h"
#include "game/data/eventLog/CardStatsitcManager.h"
#include "game/support/StoryGameTest.h"
#include "platform/Runtime.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

constexpr double DAY = 86400000;
constexpr const char* ROUTE = "main.cardHandler.updateCardStatsticInfo";

class CardStats : public test::StoryGameTest {
protected:
    // A slow frame rate, so that days pass quickly on the virtual clock.
    void adjustOptions(platform::RuntimeOptions& o) const override { o.frameRate = 1; }
    void SetUp() override {
        StoryGameTest::SetUp();
        connect();
        // The request is recorded before the reply exists and duringUpload runs in between, so a
        // test can count more cards while the upload is still open.
        server.onRequest(ROUTE, [this](const json& msg) {
            uploads.push_back(msg);
            sentAt = now();
            if (duringUpload) duringUpload();
            return failing ? json{{"errcode", 500}} : json{{"code", 200}};
        });
        setUid("77");
    }
    void login() { CEngine::enterDataModule("CDataCardStatistics"); }
    void logout() { CEngine::exitDataModule("CDataCardStatistics"); }
    // Leaves the gaming state, restarts the application and logs in again.
    void nextStart() {
        logout();
        restartEngine();
        setUid("77");
        login();
        advance(1);
    }
    static json stored(const std::string& uid = "77") {
        auto v = CToolDataStore::instance().loadData(std::string("user_card_statistics_") + uid);
        return v ? *v : json();
    }
    // The module's data in memory, which can differ from stored(): without an account only this
    // one shows the counts.
    static json held() { return CEngine::getData("CDataCardStatistics"); }
    int64_t now() { return rt().clock().wallMillis(); }

    // The stored map holds only the time of the last upload, which lies between its request and now.
    void expectOnlyUploadTime() {
        // Needs an upload before it, since only the route handler sets sentAt. A size of 1 shows
        // that the sent counts are gone.
        const json m = stored();
        ASSERT_EQ(m.size(), 1u) << m.dump();
        const int64_t t = m["lastUploadTime"];
        EXPECT_GE(t, sentAt);
        EXPECT_LE(t, now());
    }

    std::vector<json> uploads;
    int64_t sentAt = 0;
    bool failing = false;
    std::function<void()> duringUpload;
};

TEST_F(CardStats, FirstLoginStoresTheStartTimeAndSendsNothing) {
    const int64_t t0 = now();
    login();
    advance(1000);
    EXPECT_TRUE(uploads.empty());
    EXPECT_EQ(stored(), json({{"lastUploadTime", t0}}));
}

TEST_F(CardStats, ADayAfterTheFirstLoginTheCountsGoUpAndTheTimerStartsAgain) {
    login();
    CardStatsitcManager::IncreseCardUsedTimes(json::array({"11", "12", "11"}));
    // A number is counted under the same key as its string: this 12 and the "12" above make 2,
    // just as the two "11" do.
    CardStatsitcManager::IncreseCardUsedTimes(json::array({12}));
    EXPECT_EQ(stored()["11"], 2);
    advance(DAY - 2000);
    EXPECT_TRUE(uploads.empty());
    // This ends one second past the day, because at 1 frame a second the timer may be noticed only
    // on the following frame.
    advance(3000);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0], json({{"cardorderids", {"11", "12"}}, {"usedtimes", {2, 2}}}));
    expectOnlyUploadTime();
    advance(DAY);
    ASSERT_EQ(uploads.size(), 2u);
    // The second upload goes out although nothing was counted since the first: the timer sends two
    // empty lists.
    EXPECT_EQ(uploads[1], json({{"cardorderids", json::array()}, {"usedtimes", json::array()}}));
}

TEST_F(CardStats, ALoginADayLaterSendsTheCountsInMatchingOrder) {
    login();
    logout();
    // An age of exactly one day is already enough to send at login.
    const json counts = {{"1234", 3}, {"5678", 1}, {"lastUploadTime", now() - static_cast<int64_t>(DAY)}};
    CToolDataStore::instance().saveData(std::make_shared<json>(counts), "user_card_statistics_77", true);
    login();
    advance(1);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0], json({{"cardorderids", {"1234", "5678"}}, {"usedtimes", {3, 1}}}));
    expectOnlyUploadTime();
}

TEST_F(CardStats, LessThanADayLaterNothingIsSent) {
    login();
    CardStatsitcManager::IncreseCardUsedTimes(json::array({"5"}));
    advance(DAY / 2);
    nextStart();
    advance(DAY / 4);
    EXPECT_TRUE(uploads.empty());
    EXPECT_EQ(held()["5"], 1);
}

TEST_F(CardStats, AFailedUploadKeepsTheCountsForTheNextStart) {
    login();
    // A failed upload must leave this time as it was; a renewed one would keep the next login from
    // sending.
    const int64_t firstTime = stored()["lastUploadTime"];
    CardStatsitcManager::IncreseCardUsedTimes(json::array({"11", "12"}));
    failing = true;
    advance(DAY + 1000);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(stored(), json({{"11", 1}, {"12", 1}, {"lastUploadTime", firstTime}}));

    // More duels, then the next start: the same counts, grown, go again.
    CardStatsitcManager::IncreseCardUsedTimes(json::array({"12", "13"}));
    failing = false;
    nextStart();
    ASSERT_EQ(uploads.size(), 2u);
    // Card 12 was counted once before the failure and once after it, so it goes up as 2: the retry
    // sends the map as it is now, not the failed request again.
    EXPECT_EQ(uploads[1], json({{"cardorderids", {"11", "12", "13"}}, {"usedtimes", {1, 2, 1}}}));
    expectOnlyUploadTime();
}

TEST_F(CardStats, UsesCountedWhileTheUploadWaitsAreKept) {
    login();
    CardStatsitcManager::IncreseCardUsedTimes(json::array({"11", "11"}));
    // A duel starts while the reply is on its way.
    duringUpload = [] { CardStatsitcManager::IncreseCardUsedTimes(json::array({"11", "20"})); };
    advance(DAY + 1000);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0]["usedtimes"], json({2}));
    // Card 11 stood at 2 when sent and at 3 when the reply came; only the 2 sent are taken off,
    // leaving 1. Clearing the whole map on success would lose that use and the one of card 20. The
    // third entry is the upload time.
    const json m = stored();
    EXPECT_EQ(m["11"], 1);
    EXPECT_EQ(m["20"], 1);
    EXPECT_EQ(m.size(), 3u);
}

TEST_F(CardStats, LeavingTheGameCancelsThePendingUpload) {
    login();
    CardStatsitcManager::IncreseCardUsedTimes(json::array({"11"}));
    logout();
    advance(DAY + 1000);
    EXPECT_TRUE(uploads.empty());
    EXPECT_EQ(stored()["11"], 1);
}

TEST_F(CardStats, EachAccountHasItsOwnMap) {
    login();
    CardStatsitcManager::IncreseCardUsedTimes(json::array({"11"}));
    logout();
    setUid("88");
    login();
    CardStatsitcManager::IncreseCardUsedTimes(json::array({"11", "11"}));
    EXPECT_EQ(stored("77")["11"], 1);
    EXPECT_EQ(stored("88")["11"], 2);
}

TEST_F(CardStats, WithoutAnAccountNothingIsStoredOrSent) {
    setUid("");
    login();
    CardStatsitcManager::IncreseCardUsedTimes(json::array({"11"}));
    EXPECT_EQ(held()["11"], 1);
    advance(DAY + 1000);
    EXPECT_TRUE(uploads.empty());
    EXPECT_TRUE(stored("").is_null());
}

TEST_F(CardStats, ABadStoredMapOrBadIdsNeverCrash) {
    CToolDataStore::instance().saveData(std::make_shared<json>("junk"), "user_card_statistics_77", true);
    login();
    advance(1);
    EXPECT_TRUE(uploads.empty()) << "a map that is no object starts anew";
    CardStatsitcManager::IncreseCardUsedTimes(json("not a list"));
    // "lastUploadTime" must be refused as a card id, since counting it would change the time held
    // under that key. Only "9" is added, which makes 2 entries together with the time.
    CardStatsitcManager::IncreseCardUsedTimes(json::array({nullptr, "", "lastUploadTime", "9"}));
    const json m = held();
    EXPECT_EQ(m.size(), 2u);
    EXPECT_EQ(m["9"], 1);
}

TEST_F(CardStats, AHugeStoredCountIsHeldAtItsEndNotWrappedNegative) {
    const int top = std::numeric_limits<int>::max();
    const json counts = {{"11", 1e30}, {"12", top}, {"lastUploadTime", now() - static_cast<int64_t>(DAY) / 2}};
    CToolDataStore::instance().saveData(std::make_shared<json>(counts), "user_card_statistics_77", true);
    login();
    CardStatsitcManager::IncreseCardUsedTimes(json::array({"11", "12"}));
    // The stored 1e30 does not fit an int and is brought down to the maximum; one more use of
    // either card then leaves it there.
    EXPECT_EQ(held()["11"], top);
    EXPECT_EQ(held()["12"], top);
    advance(DAY);
    // The stored time is now a day and a half old, yet nothing was sent: after a login within the
    // day the counts wait for the next login, unlike after a first login, where a timer sends
    // them.
    EXPECT_TRUE(uploads.empty());
    nextStart();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0]["usedtimes"], json({top, top}));
}

}  // namespace
