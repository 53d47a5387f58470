/*
 * Tests the step between a login and play: the state that asks the server for seven answers,
 * counts them and then goes on to the first guide or to the game. The scripted server holds the
 * answers back, so enter() starts the state, give() hands over one answer in whatever order the
 * test wants, and the checks read the count, the current state and the waiting overlay. The
 * failure tests add a stored login and follow the message that leads back to the login state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/auth/AuthManager.h"
#include "game/data/board/CDataBoard.h"
#include "game/data/shop/ShopMainMenuTip.h"
#include "game/module/cardLib/CModuleCardCountsCheck.h"
#include "game/module/gameInit/CModuleGameInit.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/module/task/CModuleTask.h"
#include "game/support/ChainStates.h"
#include "game/support/GameUiTest.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideService.h"
#include "platform/display/TextField.h"

namespace zentrove {
namespace {

namespace fs = std::filesystem;
using json = zentrove::Json;

using platform::display::TextField;
using test::currentState;
using test::overlay;

// The seven counted answers, in the order they are asked.
const std::vector<std::string> ROUTES = {"main.userAccountHandler.getMyAccountAndEx", "main.guideHandler.getGuideInfo",
                                         "main.storyHandler.getDailyAward",           "main.dailyHandler.getTasks",
                                         "main.activeTaskHandler.initTasks",          "main.shopHandler.getMainMenuTip",
                                         "main.guideHandler.hasBoardNewEvent"};

// With true the first guide stands at step 1, which counts as passed; with false the list is
// empty, which counts as not passed.
json guides(bool passedGuide0) {
    return {{"guides", passedGuide0 ? json::array({{{"guideName", "guide0"}, {"step", 1}}}) : json::array()}};
}

// Game initialisation after a login: entered by its state on a scripted
// server that holds every answer until the test gives it.
class GameInit : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
        fs::create_directories(appDir() / "asset/bundle");
        // copy_file throws when the target is already there, so a bundle that is present is
        // skipped.
        for (const char* b : CModuleGameInit::BUNDLES)
            if (!fs::exists(appDir() / "asset/bundle" / b))
                fs::copy_file(fs::path(ZENTROVE_TEST_APP_DIR) / "asset/bundle" / b, appDir() / "asset/bundle" / b);
        test::addChainStates();
        // The hub's card check on arrival in play: within the capacity, so only the initialisation's answers wait.
        scripted().onRequest(CModuleCardCountsCheck::ROUTE_ALL_CARDS,
                             json{{"allcards", json::array()}, {"cardcap", CModuleCardCountsCheck::DEFAULT_CAPACITY}});
        advance(10);
    }
    void TearDown() override {
        // Both services live outside the fixture and would carry their state into the next test.
        GuideService::reset();
        ButtonService::reset();
        GameUiTest::TearDown();
    }

    // Waits until the last route has been seen, up to 1000 ms, because give() needs a request that
    // is waiting.
    void enter() {
        CEngine::changeState("CStateGameInit");
        for (int i = 0; i < 100 && !asked(ROUTES.back()); ++i) advance(10);
        ASSERT_TRUE(asked(ROUTES.back())) << "the initialisation never asked its answers";
    }
    bool asked(const std::string& route) {
        const auto r = scripted().routesSent();
        return std::find(r.begin(), r.end(), route) != r.end();
    }
    // The answer for the route: a success unless told otherwise.
    json answerFor(const std::string& route, bool passedGuide0 = true) {
        // These three answers need a body: the account its fields, the guides the step that
        // chooses the next state, the tasks a list. The others count with an empty object.
        if (route == ROUTES[0]) return {{"accountInfo", {{"uid", 7}, {"nickname", "云飞"}, {"level", 3}}}};
        if (route == ROUTES[1]) return guides(passedGuide0);
        if (route == ROUTES[3]) return {{"newTasks", json::array()}};
        return json::object();
    }
    // Fails when no request waits on the route, which also catches an answer given twice. The 10
    // ms let the module take the answer before the caller looks at the result.
    void give(const std::string& route, const json& body) {
        ASSERT_TRUE(scripted().reply(route, body)) << "nothing waits on " << route;
        advance(10);
    }
    CModuleGameInit* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleGameInit>(CModuleGameInit::NAME);
    }
    // The player's data stays entered while play goes on: a second change to
    // the gaming state would have left it (the gaming state's exit exits it).
    bool playerDataEntered() {
        const auto* d = CEngine::sharedEngine().dataManager().getDataModule("CDataUserInfo");
        return d && d->isEnter();
    }
    std::vector<std::string> messages() { return ui().shownMessages(); }
};

TEST_F(GameInit, EntersThePlayersModulesAndAsksTheSevenAnswersInOrder) {
    enter();
    // Entries of ENTERED that are no data modules are passed over here; two other modules are
    // checked by name below.
    for (const auto& e : CModuleGameInit::ENTERED) {
        if (!e.dataModule) continue;
        const auto* d = CEngine::sharedEngine().dataManager().getDataModule(e.name);
        ASSERT_NE(d, nullptr) << e.name;
        EXPECT_TRUE(d->isEnter()) << e.name;
    }
    for (const char* m : {"CModuleVipListener", "CModuleAchListener"}) {
        auto* mod = dynamic_cast<CModuleBase*>(CEngine::sharedEngine().moduleManager().getModule(m));
        ASSERT_NE(mod, nullptr) << m;
        EXPECT_TRUE(mod->isEnter()) << m;
    }
    // Keeps the order and any repeats and drops the routes that are not counted, so the comparison
    // fails on a wrong order as well as on a route asked twice.
    std::vector<std::string> counted;
    for (const auto& r : scripted().routesSent())
        if (std::find(ROUTES.begin(), ROUTES.end(), r) != ROUTES.end()) counted.push_back(r);
    EXPECT_EQ(counted, ROUTES);
    EXPECT_EQ(module()->count(), 0);
    EXPECT_TRUE(overlay()->entered()) << "the player waits behind the overlay";
}

TEST_F(GameInit, TheSeventhAnswerWhicheverItIsCompletesOnce) {
    // The numbers are indexes into ROUTES. Besides forward and backward, there are orders that end
    // with the account (0) and with the guides (1), the two answers that decide more than the
    // count.
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3, 4, 5, 6},
                                                  {6, 5, 4, 3, 2, 1, 0},
                                                  {1, 2, 3, 4, 5, 6, 0},
                                                  {0, 2, 3, 4, 5, 6, 1},
                                                  {3, 0, 6, 1, 5, 2, 4}};
    for (const auto& order : orders) {
        SCOPED_TRACE(::testing::PrintToString(order));
        // From the second round on, the state is entered anew out of the game, so the count has to
        // start at 0 again.
        enter();
        for (size_t i = 0; i < order.size(); ++i) {
            const std::string& route = ROUTES[static_cast<size_t>(order[i])];
            give(route, answerFor(route));
            if (i + 1 < order.size()) {
                EXPECT_EQ(module()->count(), static_cast<int>(i + 1));
                // With up to six answers the state must hold; the seventh alone moves it.
                EXPECT_EQ(currentState(), "CStateGameInit");
            }
        }
        EXPECT_EQ(currentState(), "CStateGaming");
        EXPECT_TRUE(playerDataEntered()) << "completed once";
        EXPECT_FALSE(module()->isEnter());
        EXPECT_FALSE(overlay()->entered()) << "the wait is over";
    }
}

TEST_F(GameInit, AnAccountPushBeforeTheReplyCountsAsTheAccountAnswerOnce) {
    enter();
    // The push carries the account too and may stand in for the reply. The two must not both
    // count: the state would then finish with another answer still outstanding.
    scripted().push("onRemoteUserAccountChanged", {{"accountInfo", {{"level", 4}}}});
    advance(10);
    EXPECT_EQ(module()->count(), 1);
    give(ROUTES[0], answerFor(ROUTES[0]));
    EXPECT_EQ(module()->count(), 1) << "the reply after the push is not counted again";
    // Leaves the last route open. Six have counted, the push among them, and the state still
    // waits.
    for (size_t i = 1; i < 6; ++i) give(ROUTES[i], answerFor(ROUTES[i]));
    EXPECT_EQ(module()->count(), 6);
    EXPECT_EQ(currentState(), "CStateGameInit");
    give(ROUTES[6], answerFor(ROUTES[6]));
    EXPECT_EQ(currentState(), "CStateGaming");
}

TEST_F(GameInit, FailedAnswersThreeToSevenStillCountAndKeepTheShopAndBoardData) {
    // Put in place before the answers come, so that a failed one can be seen to leave them as they
    // are.
    const json tip{{"payback", true}, {"discount", false}};
    const json board{{"hasNewMission", true}};
    struct Case {
        json reply;
        bool kept;
    };
    // The same body goes to five routes. Two of the bodies carry an errcode, one of them without a
    // message, and the old data stays. The third is a success and replaces the data as a whole,
    // fields meant for the other route included, which is why both are compared with the full
    // reply.
    for (const Case& c : {Case{{{"errcode", 500}, {"errmsg", "服务器繁忙"}}, true}, Case{{{"errcode", 203}}, true},
                          Case{{{"payback", false}, {"discount", true}, {"hasNewMission", false}}, false}}) {
        SCOPED_TRACE(c.reply.dump());
        ShopMainMenuTip::data = tip;
        CEngine::setData(CDataBoard::NAME, board);
        enter();
        give(ROUTES[0], answerFor(ROUTES[0]));
        give(ROUTES[1], answerFor(ROUTES[1]));
        for (size_t i = 2; i < ROUTES.size(); ++i) give(ROUTES[i], c.reply);
        EXPECT_EQ(currentState(), "CStateGaming");
        EXPECT_EQ(ShopMainMenuTip::data, c.kept ? tip : c.reply);
        EXPECT_EQ(CEngine::getData(CDataBoard::NAME), c.kept ? board : c.reply);
    }
}

TEST_F(GameInit, TheFirstGuidesProgressDecidesBetweenTheOpeningAndPlay) {
    struct Case {
        json guides;
        const char* next;
    };
    // Step 0 counts like no entry at all: the opening is still to be played. With step 1 or 3 the
    // player goes straight to the game.
    for (const Case& c : {Case{guides(true), "CStateGaming"}, Case{guides(false), "CStateFirstGuide"},
                          Case{{{"guides", json::array({{{"guideName", "guide0"}, {"step", 0}}})}}, "CStateFirstGuide"},
                          Case{{{"guides", json::array({{{"guideName", "guide0"}, {"step", 3}}})}}, "CStateGaming"}}) {
        SCOPED_TRACE(c.guides.dump());
        enter();
        for (size_t i = 0; i < ROUTES.size(); ++i) give(ROUTES[i], i == 1 ? c.guides : answerFor(ROUTES[i]));
        EXPECT_EQ(currentState(), c.next);
        EXPECT_FALSE(overlay()->entered());
    }
}

TEST_F(GameInit, ReinitialisingRefreshesTheAwardAndTasksShowsTheNewOnesAndChangesNoState) {
    enter();
    for (const auto& r : ROUTES) give(r, answerFor(r));
    ASSERT_EQ(currentState(), "CStateGaming");
    ASSERT_TRUE(playerDataEntered());

    // Asks three of the seven routes again while play goes on. The count is below zero during
    // this, so these answers cannot bring it to seven and change the state a second time.
    module()->reInitGameData();
    advance(10);
    give(ROUTES[2], json::object());
    give(ROUTES[3], {{"newTasks", json::array({{{"taskid", 3}, {"name", "击败三个敌人"}},
                                               {{"taskid", 3}, {"name", "击败三个敌人"}},
                                               {{"taskid", 5}, {"name", "收集五张卡牌"}}})}});
    give(ROUTES[4], json::object());
    auto* list = dynamic_cast<TextField*>(ui().find("NewTaskBox/**/msg"));
    ASSERT_NE(list, nullptr) << "the new tasks are shown";
    // Task 3 came twice and is listed once, while the current tasks checked below keep the three
    // entries as sent.
    EXPECT_EQ(list->text(), CToolLanguage::o().getLanguageString("TASK_NEW_TITLE") + "\n击败三个敌人\n收集五张卡牌");
    ASSERT_TRUE(ui().tap("NewTaskBox/**/msg"));
    advance(10);
    EXPECT_EQ(ui().find("NewTaskBox"), nullptr);
    auto* task = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleTask>(CModuleTask::NAME);
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(task->newTasks().empty()) << "shown once, then forgotten";
    EXPECT_EQ(task->currentTasks().size(), 3u);
    EXPECT_LT(module()->count(), 0);
    EXPECT_EQ(currentState(), "CStateGaming");
    EXPECT_TRUE(playerDataEntered()) << "the gaming state was never left";
}

}  // namespace
}  // namespace zentrove

namespace zentrove {
namespace {

// Starts with a stored login, so that the loss of the token on the way back can be seen.
class GameInitFailure : public GameInit {
protected:
    void SetUp() override {
        GameInit::SetUp();
        if (HasFatalFailure()) return;
        CEngine::enterDataModule("CDataAuth");
        AuthManager::setUidAndToken("7", "tok");
    }
    // The way back to login closed the connection; the next login opens it again.
    void reconnect() {
        test::reconnect([this](int ms) { advance(ms); });
    }
    // Expects the message to hold the state until it is tapped; the tap then leads to the login
    // state, leaves the module and drops the token. Call it once the failure has been given, while
    // its message is on the screen.
    void expectBackAtLoginAfterTheTap(const std::string& text) {
        ASSERT_EQ(messages().size(), 1u) << "one message, not one per failure";
        EXPECT_EQ(messages()[0], text);
        EXPECT_EQ(currentState(), "CStateGameInit") << "nothing moves until the player has read it";
        ASSERT_TRUE(ui().tap("MessageBox/**/msg"));
        advance(10);
        EXPECT_EQ(currentState(), "CStateNotLogin");
        EXPECT_FALSE(module()->isEnter());
        EXPECT_EQ(AuthManager::getToken(), nullptr);
        EXPECT_TRUE(messages().empty());
    }
};

TEST_F(GameInitFailure, AFailedAccountAnswerShowsWhyAndReturnsToLoginWhenClosed) {
    // Both forms end in the game's own text; the errmsg from the server is not shown for the
    // account.
    for (const json& failure : {json{{"errcode", 500}, {"errmsg", "服务器繁忙"}}, json{{"errcode", 202}}}) {
        SCOPED_TRACE(failure.dump());
        // The round before ended at login with the connection closed and the token gone, so both
        // are set up again before entering.
        ASSERT_NO_FATAL_FAILURE(reconnect());
        AuthManager::setUidAndToken("7", "tok");
        enter();
        // The six others come first, so the account is the one answer still out. Its failure is
        // not counted, and the game cannot begin.
        for (size_t i = 1; i < ROUTES.size(); ++i) give(ROUTES[i], answerFor(ROUTES[i]));
        EXPECT_EQ(module()->count(), 6);
        give(ROUTES[0], failure);
        ASSERT_NO_FATAL_FAILURE(
            expectBackAtLoginAfterTheTap(CToolLanguage::o().getLanguageString(CModuleGameInit::KEY_ACCOUNT_FAILED)));
        EXPECT_NE(currentState(), "CStateGaming");
    }
}

TEST_F(GameInitFailure, AFailedGuideAnswerShowsOnlyTheGuideServicesMessageAndReturnsToLoginWhenClosed) {
    enter();
    // Unlike the account failure, this one shows the errmsg the server sent.
    give(ROUTES[1], {{"errcode", 500}, {"errmsg", "引导数据异常"}});
    for (size_t i = 2; i < ROUTES.size(); ++i) give(ROUTES[i], answerFor(ROUTES[i]));
    give(ROUTES[0], answerFor(ROUTES[0]));
    // A failed guide answer is not counted, whereas a failure on one of the five later routes is.
    // Without a known guide step the next state could not be chosen.
    EXPECT_EQ(module()->count(), 6);
    ASSERT_NO_FATAL_FAILURE(expectBackAtLoginAfterTheTap("引导数据异常"));
}

TEST_F(GameInitFailure, AGuideFailureThenAnAccountFailureShowOneMessageThatTakesThePlayerBack) {
    enter();
    // The guide failure puts its message up first. The account failure then adds no second one,
    // and a single tap takes the player back.
    give(ROUTES[1], {{"errcode", 500}, {"errmsg", "引导数据异常"}});
    give(ROUTES[0], {{"errcode", 500}, {"errmsg", "服务器繁忙"}});
    ASSERT_NO_FATAL_FAILURE(expectBackAtLoginAfterTheTap("引导数据异常"));
}

TEST_F(GameInitFailure, AnAccountFailureAfterThePushHasCountedIsNoFailure) {
    enter();
    scripted().push("onRemoteUserAccountChanged", {{"accountInfo", {{"level", 4}}}});
    advance(10);
    // The push has already delivered the account, so the late failure brings no message, and the
    // six answers that follow complete the count of seven.
    give(ROUTES[0], {{"errcode", 500}});
    EXPECT_TRUE(messages().empty());
    for (size_t i = 1; i < ROUTES.size(); ++i) give(ROUTES[i], answerFor(ROUTES[i]));
    EXPECT_EQ(currentState(), "CStateGaming");
}

}  // namespace
}  // namespace zentrove
