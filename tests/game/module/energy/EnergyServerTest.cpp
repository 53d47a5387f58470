// The energy purchase and the review request on the simulated server, over real TCP.
#include <gtest/gtest.h>

#include <atomic>

#include "engine/engine/CEngine.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/support/GameTest.h"

namespace zentrove {
namespace {

using json = zentrove::Json;

// Test bodies start from a logged-in player whose account record has already reached the client.
// Each test uses its own uid, so a purchase or a changed amount in one test leaves the starting
// account of the next alone.
class EnergyServer : public test::GameTest {
protected:
    static void SetUpTestSuite() { startSharedServer(); }
    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure()) return;
        // Static because gtest builds a new fixture object for each test: a plain member would
        // start at 8810 again every time.
        static std::atomic<int> next{8810};
        uid = next++;
        ASSERT_EQ(enter(uid)["code"], 200);
        CEngine::enterDataModule(CDataUserInfo::NAME);
        CEngine::getRemoteData(CDataUserInfo::NAME);
        // The record arrives some time after getRemoteData, and the tests read account() straight
        // away, so setup has to wait for it.
        ASSERT_TRUE(waitFor([] { return CEngine::getData(CDataUserInfo::NAME).contains("energy"); }));
    }
    static json account() { return CEngine::getData(CDataUserInfo::NAME); }
    void setAccount(const json& keys) {
        ASSERT_EQ(ask("main.userAccountHandler._testSetAccount", {{"accountInfo", keys}})["code"], 200);
    }
    int uid = 0;
};

// The reply carries the new amounts at once (40 + 20 = 60 energy, 200 - 50 = 150 diamonds). The
// client's own record changes later through the push, hence the wait before reading it.
TEST_F(EnergyServer, APurchaseTakesFiftyDiamondsGivesTwentyEnergyAndThePushFollows) {
    ASSERT_EQ(account()["energy"], 40);
    ASSERT_EQ(account()["diamond"], 200);
    ASSERT_EQ(account()["firstBuyEnergy"], 0);
    const auto reply = ask("main.energyHandler.rechargeEnergy3", json::object());
    EXPECT_FALSE(reply.contains("errcode")) << reply.dump();
    EXPECT_EQ(reply["energy"], 60);
    EXPECT_EQ(reply["diamond"], 150);
    ASSERT_TRUE(waitFor([] { return account()["energy"] == 60; }));
    EXPECT_EQ(account()["diamond"], 150);
    EXPECT_GT(account()["firstBuyEnergy"].get<int>(), 0);
}

TEST_F(EnergyServer, TooFewDiamondsOrAFullMeterAreRefusedWithAMessage) {
    struct Case {
        json keys;
        int errcode;
    };
    // 49 diamonds is one short of the price of 50. In the second case money is plentiful, so the
    // refusal can come from the energy alone.
    for (const auto& c :
         {Case{{{"diamond", 49}, {"energy", 10}}, 2002}, Case{{{"diamond", 500}, {"energy", 200}}, 3001}}) {
        setAccount(c.keys);
        const auto reply = ask("main.energyHandler.rechargeEnergy3", json::object());
        EXPECT_EQ(reply["errcode"], c.errcode) << reply.dump();
        EXPECT_TRUE(reply["errmsg"].is_string());
        // Asked from the server rather than read from the client's record, to show that the
        // refusal took nothing.
        const auto after = ask("main.userAccountHandler.getMyAccountAndEx", json::object())["accountInfo"];
        EXPECT_EQ(after["diamond"], c.keys["diamond"]);
        EXPECT_EQ(after["energy"], c.keys["energy"]);
    }
}

TEST_F(EnergyServer, TheReviewRequestIsAnsweredAndCounted) {
    // A fresh uid starts at 0, so the 1 read afterwards comes from this single request.
    EXPECT_EQ(ask("main.shareHandler._testCommentCount", json::object())["commented"], 0);
    const auto reply = ask("main.shareHandler.queryCommentReward", json::object());
    EXPECT_FALSE(reply.contains("errcode")) << reply.dump();
    EXPECT_EQ(ask("main.shareHandler._testCommentCount", json::object())["commented"], 1);
}

}  // namespace
}  // namespace zentrove
