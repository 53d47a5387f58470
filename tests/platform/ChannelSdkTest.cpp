// The desktop stand-in for the channel SDK: one answer per request, on a later loop turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ChannelSdk.h"
#include "platform/Clock.h"
#include "platform/Diagnostics.h"
#include "platform/Settings.h"
#include "platform/Timers.h"

using namespace zentrove::platform;

namespace {

// Joins the SDK to a settings store, a virtual clock and timers that belong to the test. Every
// user callback becomes a line of text in answers, so a test can compare both the content and the
// number of answers. Nothing is delivered until turn() runs the timers.
class ChannelSdkStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        // A switch of the class and not of the object, so it is set anew before each test.
        ChannelSdk::keepRoleData(true);
        setNoticeSink([this](const std::string& t) { notices.push_back(t); });
        sdk.setUserCallbacks({[this](const ChannelUser& u) {
                                  answers.push_back("success " + u.userID + " " + u.username + " " + u.token + " " +
                                                    u.channelID + " " + u.channelUserID + " " + u.productCode);
                              },
                              [this](const std::string& r) { answers.push_back("failed " + r); },
                              [this] { answers.push_back("logout"); }});
    }
    // The sink is set through a free function and captures this, so it must be taken back before
    // the fixture is destroyed.
    void TearDown() override { setNoticeSink(nullptr); }
    // One pass of the loop's timers.
    void turn() {
        // Moves the clock on by 1 ms before firing, so that requests made since the last pass have
        // come due.
        clock.setMicros(clock.nowMicros() + 1000);
        timers.fireDue();
    }
    void turns(int n) {
        for (int i = 0; i < n; ++i) turn();
    }
    // Six different values, so that two swapped fields would show in the joined answer.
    void account() {
        s.set("channel.account.userID", "u1");
        s.set("channel.account.username", "name");
        s.set("channel.account.token", "tk");
        s.set("channel.account.channelID", "7");
        s.set("channel.account.channelUserID", "cu");
        s.set("channel.account.productCode", "pc");
    }
    // The order of declaration matters: timers is built on clock, and sdk on both s and timers, so
    // these must exist first.
    Settings s;
    VirtualClock clock;
    Timers timers{clock};
    ChannelSdk sdk{s, &timers};
    std::vector<std::string> answers;
    std::vector<std::string> notices;
};

}  // namespace

TEST_F(ChannelSdkStandIn, EachLoginIsAnsweredOnceOnALaterTurnByTheSettings) {
    struct Case {
        bool fails;
        std::string reason;  // "" keeps the default reason
        std::string expected;
    };
    const std::vector<Case> cases = {
        {false, "", "success u1 name tk 7 cu pc"},
        {true, "", "failed login refused by the channel"},
        {true, "no network", "failed no network"},
    };
    account();
    for (const auto& c : cases) {
        answers.clear();
        s.set("channel.loginFails", c.fails);
        // Settings last from one case to the next, so the case with the default reason has to run
        // before the one that sets a reason.
        if (!c.reason.empty()) s.set("channel.loginFailReason", c.reason);
        sdk.login();
        EXPECT_TRUE(answers.empty()) << "never answered inside the call";
        // More turns than one answer needs, so that a second answer to the same login would be
        // seen too.
        turns(5);
        EXPECT_EQ(answers, std::vector<std::string>{c.expected});
    }
    // Two logins, two answers.
    answers.clear();
    // The last case left the login failing, so it is switched back before the two logins.
    s.set("channel.loginFails", false);
    sdk.login();
    sdk.login();
    turns(5);
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(ChannelSdkStandIn, InitLogsOnceAndReleaseDropsAnswersOnTheirWay) {
    sdk.init();
    sdk.init();
    size_t standsIn = 0;
    // Each comparison adds 0 or 1, which counts the notices that carry the text. Two calls of init
    // must leave one.
    for (const auto& n : notices) standsIn += n.find("stand-in") != std::string::npos;
    EXPECT_EQ(standsIn, 1u);

    sdk.login();
    sdk.logout();
    // Released while the answers to the login and the logout are still waiting for a turn; neither
    // may arrive.
    sdk.release();
    turns(5);
    EXPECT_TRUE(answers.empty()) << "nothing reaches the client after release";
    EXPECT_TRUE(sdk.released());
    sdk.login();
    turns(5);
    EXPECT_TRUE(answers.empty()) << "a released SDK takes no login";
}

TEST_F(ChannelSdkStandIn, PaymentFailsPlainlyExitAsksTheClientAndRoleDataIsKept) {
    std::vector<std::string> pay;
    sdk.pay(600, "晶钻", 60, R"({"eid":3,"uid":"9"})", "http://127.0.0.1:41005/iap/buyIAPLengJing",
            [&](bool ok, const std::string& info) { pay.push_back((ok ? "ok " : "fail ") + info); });
    // Like a login, a payment is never answered from inside the call that asks for it.
    EXPECT_TRUE(pay.empty());
    turns(5);
    EXPECT_EQ(pay, std::vector<std::string>{std::string("fail ") + ChannelSdk::NO_PAYMENT});
    bool logged = false;
    // One single notice has to hold both the amount and the reason; two notices with one each
    // would not do.
    for (const auto& n : notices)
        logged |= n.find("600") != std::string::npos && n.find(ChannelSdk::NO_PAYMENT) != std::string::npos;
    EXPECT_TRUE(logged) << "the refused payment is logged";

    std::vector<bool> exits;
    sdk.exit([&](bool own) { exits.push_back(own); });
    turns(5);
    // With the setting absent the callback gets false, and with it on it gets true. It is changed
    // between two calls on the same SDK, so it is not fixed at construction.
    s.set("channel.ownExitDialog", true);
    sdk.exit([&](bool own) { exits.push_back(own); });
    turns(5);
    EXPECT_EQ(exits, (std::vector<bool>{false, true}));

    sdk.setExtRoleData(R"({"_id":"enterServer"})");
    sdk.setExtRoleData(R"({"_id":"levelUp"})");
    EXPECT_EQ(sdk.extRoleData(), (std::vector<std::string>{R"({"_id":"enterServer"})", R"({"_id":"levelUp"})"}));
    // The client itself keeps no such record (tests turn it on): it would only grow.
    ChannelSdk::keepRoleData(false);
    sdk.setExtRoleData(R"({"_id":"levelUp"})");
    ChannelSdk::keepRoleData(true);
    // Still the two records from before: the third call came while keeping was off.
    EXPECT_EQ(sdk.extRoleData().size(), 2u);

    sdk.logout();
    turns(5);
    // The only line in answers, so neither the payment nor the exit has leaked into the user
    // callbacks.
    EXPECT_EQ(answers, std::vector<std::string>{"logout"});
}

namespace {

TEST_F(ChannelSdkStandIn, AHeldPaymentNeverAnswersAndKeptPaymentsKeepTheirArguments) {
    ChannelSdk::keepPayments(true);
    // Holding stands for a payment screen that nobody closes: the request is accepted and its
    // callback is never called.
    s.set(ChannelSdk::PAY_SETTING, ChannelSdk::PAY_HOLD);
    std::vector<bool> pay;
    sdk.pay(1250, "晶钻", 0, R"({"eid":12,"uid":"0"})", "http://h:1/iap/buyIAPLengJing",
            [&](bool ok, const std::string&) { pay.push_back(ok); });
    turns(20);
    EXPECT_TRUE(pay.empty()) << "the payment screen was left open";
    s.set(ChannelSdk::PAY_SETTING, ChannelSdk::PAY_REFUSE);
    sdk.pay(600, "晶钻", 60, "{}", "http://h:1/iap/buyIAPLengJing",
            [&](bool ok, const std::string&) { pay.push_back(ok); });
    turns(5);
    // Exactly one answer, that of the second payment. Switching to refusal does not release the
    // one held earlier.
    EXPECT_EQ(pay, std::vector<bool>{false});
    // The held payment is recorded like the refused one, since records are made for requests and
    // not for answers.
    ASSERT_EQ(sdk.payments().size(), 2u);
    EXPECT_EQ(sdk.payments()[0].total, 1250);
    EXPECT_EQ(sdk.payments()[0].count, 0);
    EXPECT_EQ(sdk.payments()[0].callBackInfo, R"({"eid":12,"uid":"0"})");
    EXPECT_EQ(sdk.payments()[1].callBackUrl, "http://h:1/iap/buyIAPLengJing");
    // The switch belongs to the class, so it is put back for the tests that run afterwards.
    ChannelSdk::keepPayments(false);
}

}  // namespace
