// The seven game states: what each enters and exits, in order, seen through
// recording modules registered under the names the states use.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/module/CDataModuleBase.h"
#include "game/module/board/BreakFruitManager.h"
#include "game/module/localNotification/CModuleLocalNotification.h"
#include "game/module/task/CModuleTask.h"
#include "game/state/CStateInitRole.h"
#include "game/support/GameTest.h"
#include "platform/ane/DesktopExtensions.h"
#include "platform/display/gpu/AssetManager.h"
#include "support/PhoneDevice.h"
#include "support/RecordingModule.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using Journal = std::vector<std::string>;

// Shared by every recorder and kept across tests in the process, so a test clears it just before
// the step it measures.
Journal g_journal;

// Notes each hook of a recorder as "init NAME", "enter NAME", "exit NAME" or "destroy NAME".
void journal(const CModuleBase& m, std::string_view hook, const Params&) {
    // Any hook other than the three named here is written as "destroy", so a new hook in the
    // recorder needs its own case.
    const std::string word = hook == "onInit"    ? "init"
                             : hook == "onEnter" ? "enter"
                             : hook == "onExit"  ? "exit"
                                                 : "destroy";
    g_journal.push_back(word + " " + m.name());
}

// Replaced in the module manager. CModuleTask and CModuleLocalNotification are left out on purpose
// of the last States test, which drives the real ones.
const std::vector<std::string> kModules = {"CModuleLogo",
                                           "CModuleLoadingAndUpdate",
                                           "CModuleLogin",
                                           "CModuleRoleInit",
                                           "CModuleGameInit",
                                           "CModuleWakeup",
                                           "CModuleFirstGuide",
                                           "CModuleEnergy",
                                           "CModuleLevelListener",
                                           "CModuleMainSceneGpu",
                                           "CModuleSysMsgListener",
                                           "CModuleTowerReset",
                                           "CModuleChatListener",
                                           "CModuleSound",
                                           "CModuleBattleRecovery",
                                           "CModuleGetui",
                                           "CModuleSpecialEventNotify"};
// These live in the data manager, a separate registry from the one for kModules, and so are
// replaced separately in SetUp.
const std::vector<std::string> kDataModules = {
    "CDataAuth",    "CSystemSetting", "CDataCardStatistics", "CDataDeck",  "CDataUserInfo",
    "CDataDigInfo", "CDataCards",     "CDataStoryProgress",  "CDataStory", "CDataUserVipInfo"};

// Compared as a whole, so order counts. Nine modules give an init and an enter each, and the
// notifier at the end is initialised without being entered: 19 lines.
const Journal kGamingEnter = {"init CModuleEnergy",
                              "enter CModuleEnergy",
                              "init CModuleLevelListener",
                              "enter CModuleLevelListener",
                              "init CModuleMainSceneGpu",
                              "enter CModuleMainSceneGpu",
                              "init CModuleSysMsgListener",
                              "enter CModuleSysMsgListener",
                              "init CModuleTowerReset",
                              "enter CModuleTowerReset",
                              "init CModuleChatListener",
                              "enter CModuleChatListener",
                              "init CModuleSound",
                              "enter CModuleSound",
                              "init CModuleBattleRecovery",
                              "enter CModuleBattleRecovery",
                              "init CModuleGetui",
                              "enter CModuleGetui",
                              "init CModuleSpecialEventNotify"};
// Exiting a data module destroys it, so a later login loads it afresh.
const Journal kGamingExit = [] {
    // The notifier was never entered, so it is destroyed with no exit. The nine exits that follow
    // are not the reverse of the entering order; a change of order in the state has to be repeated
    // here.
    Journal j = {"destroy CModuleSpecialEventNotify",
                 "exit CModuleBattleRecovery",
                 "exit CModuleSound",
                 "exit CModuleTowerReset",
                 "exit CModuleSysMsgListener",
                 "exit CModuleMainSceneGpu",
                 "exit CModuleLevelListener",
                 "exit CModuleEnergy",
                 "exit CModuleChatListener",
                 "exit CModuleGetui"};
    // Eight data modules add two lines each, making 26 in all. CDataAuth and CSystemSetting are
    // not among them, so they stay initialised through a logout.
    for (const char* d : {"CDataCardStatistics", "CDataDeck", "CDataUserInfo", "CDataDigInfo", "CDataCards",
                          "CDataStoryProgress", "CDataStory", "CDataUserVipInfo"}) {
        j.push_back(std::string("exit ") + d);
        j.push_back(std::string("destroy ") + d);
    }
    return j;
}();
const Journal kNotLoginEnter = {"init CDataAuth",       "enter CDataAuth",   "init CSystemSetting",
                                "enter CSystemSetting", "init CModuleLogin", "enter CModuleLogin"};

// Puts a recorder behind each listed name, so that entering a state leaves a readable list of
// hooks instead of opening real screens.
class States : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure()) return;
        g_journal.clear();
        // Both flags start as true, so a test can tell a flag that was written as false from one
        // that was left alone.
        BreakFruitManager::isValid = BreakFruitManager::hasCommented = true;
        auto& mm = CEngine::sharedEngine().moduleManager();
        for (const auto& n : kModules) {
            auto r = test::replaceWithRecorder(mm, n);
            ASSERT_TRUE(r) << n;
            // The hook is set per recorder; one without it would add nothing to the journal and
            // its lines would be missing from the comparison.
            r->trace = journal;
        }
        auto& dm = CEngine::sharedEngine().dataManager();
        for (const auto& n : kDataModules) {
            // The template argument makes the recorder a data module, the kind the data manager
            // holds.
            auto r = test::replaceWithRecorder<CDataModuleBase>(dm, n);
            ASSERT_TRUE(r) << n;
            r->trace = journal;
        }
    }
    void TearDown() override {
        // The flags are static and outlive the fixture, so they are put back to false for whatever
        // test runs next.
        BreakFruitManager::isValid = BreakFruitManager::hasCommented = false;
        GameTest::TearDown();
    }
    // Empty when no state is current, which is what the rows below expect after an exit.
    static const std::string& current() { return CEngine::sharedEngine().stateManager().currentStateName(); }
};

TEST_F(States, EachStateEntersAndExitsItsPhaseInOrder) {
    struct Row {
        const char* state;
        Journal onEnter, onExit;
    };
    // No module is entered by two rows, which is why each onEnter can expect an init: a second
    // entry of an initialised module logs the enter alone. An empty onExit means the state leaves
    // its modules running. CStateInitRole has its own tests below, because it enters its module
    // after a server reply.
    const std::vector<Row> rows = {
        {"CStateLogo", {"init CModuleLogo", "enter CModuleLogo"}, {"exit CModuleLogo"}},
        {"CStateAutoUpdate", {"init CModuleLoadingAndUpdate", "enter CModuleLoadingAndUpdate"}, {}},
        {"CStateNotLogin", kNotLoginEnter, {}},
        {"CStateGameInit", {"init CModuleGameInit", "enter CModuleGameInit"}, {"exit CModuleGameInit"}},
        // The shipped table shows the wake-up opening first; it enters the first tutorial itself.
        {"CStateFirstGuide", {"init CModuleWakeup", "enter CModuleWakeup"}, {"exit CModuleFirstGuide"}},
        {"CStateGaming", kGamingEnter, kGamingExit},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.state);
        g_journal.clear();
        CEngine::enterState(r.state);
        EXPECT_EQ(g_journal, r.onEnter);
        EXPECT_EQ(current(), r.state);
        // Cleared between the two halves, so the exit list holds nothing from the enter.
        g_journal.clear();
        CEngine::exitState(r.state);
        EXPECT_EQ(g_journal, r.onExit);
        EXPECT_EQ(current(), "");
    }
}

TEST_F(States, TheFirstGuideStateReadsTheWakeUpSwitch) {
    struct Row {
        const char* what;
        json table;  // null: no table at all
        const char* entered;
    };
    // Besides true and false, the rows cover a table without the key and no table at all; both of
    // these go to the first tutorial, as false does.
    for (const Row& r :
         {Row{"true", {{"water_di_da", true}}, "CModuleWakeup"},
          Row{"false", {{"water_di_da", false}}, "CModuleFirstGuide"},
          Row{"missing", {{"battleSpeed", 1}}, "CModuleFirstGuide"}, Row{"no table", nullptr, "CModuleFirstGuide"}}) {
        SCOPED_TRACE(r.what);
        // The store carries over from row to row, so the table of the row before has to be removed
        // to get the "no table" case.
        if (r.table.is_null()) {
            store->removeObject("xdataDic");
        } else {
            putTable("xdataDic", r.table);
        }
        g_journal.clear();
        CEngine::enterState("CStateFirstGuide");
        ASSERT_FALSE(g_journal.empty());
        // Looks at the last line instead of the whole journal because the init appears just once:
        // the "false" row initialises CModuleFirstGuide, and the later rows log its enter alone.
        EXPECT_EQ(g_journal.back(), std::string("enter ") + r.entered);
        // rfind with position 0 is a prefix test. Exactly one enter rules out a state that opens
        // both the wake-up and the tutorial.
        EXPECT_EQ(std::count_if(g_journal.begin(), g_journal.end(),
                                [](const std::string& l) { return l.rfind("enter ", 0) == 0; }),
                  1);
        g_journal.clear();
        // The exit always has the first tutorial to exit (the wake-up opening enters it when it ends).
        CEngine::exitState("CStateFirstGuide");
        EXPECT_EQ(g_journal, Journal{"exit CModuleFirstGuide"});
    }
}

TEST_F(States, TheShippedTableShowsTheWakeUpOpeningFirst) {
    // The demo game shows a new player the whole opening.
    CEngine::enterState("CStateFirstGuide");
    // No table is put here, so the switch comes from the one the base fixture provides.
    EXPECT_EQ(g_journal, (Journal{"init CModuleWakeup", "enter CModuleWakeup"}));
}

TEST_F(States, LoggingOutFromPlayDropsThePhaseAndShowsTheLoginAgain) {
    // Logged in once: the login phase's modules were entered and the later phases exited the login module.
    CEngine::changeState("CStateNotLogin");
    // CStateNotLogin has an empty exit list in the table above, so nothing but this call takes the
    // login module down.
    CEngine::exitModule("CModuleLogin");
    CEngine::changeState("CStateGaming");
    g_journal.clear();
    CEngine::changeState("CStateNotLogin");
    // The old state's 26 exit lines have to come before any enter of the new one, so the expected
    // list is built in that order.
    Journal want = kGamingExit;
    // Initialised already: only their enters run again.
    want.insert(want.end(), {"enter CDataAuth", "enter CSystemSetting", "enter CModuleLogin"});
    EXPECT_EQ(g_journal, want);
    EXPECT_EQ(current(), "CStateNotLogin");
    // The data modules of play are gone with the exit; the next login initialises the notifier afresh.
    g_journal.clear();
    CEngine::changeState("CStateGaming");
    // A second init can appear because the exit destroyed the notifier; a module that was merely
    // exited would not be initialised again.
    EXPECT_EQ(std::count(g_journal.begin(), g_journal.end(), "init CModuleSpecialEventNotify"), 1);
}

// The login state also empties the three task lists and starts the reminder
// listening of the local notifications (entered by the engine at start).
TEST_F(States, TheLoginStateEmptiesTheTaskListsAndStartsTheReminderListening) {
    // Held in a local until the test ends, and installed before the notification module is
    // entered, so the module finds the phone device from its first call.
    auto device = test::PhoneDevice::install("Android Linux");
    CEngine::enterModule(CModuleLocalNotification::NAME);
    auto& mm = CEngine::sharedEngine().moduleManager();
    auto* task = mm.getModuleAs<CModuleTask>(CModuleTask::NAME);
    ASSERT_NE(task, nullptr);
    // Brings up the scripted server before the request is made; with no server the call layer
    // would answer at once with an error and no task would load.
    scripted();
    bool answered = false;
    task->getDailyTask([&](const json&) { answered = true; });
    // The request stays open until this reply. Its single new task lands in both the current and
    // the new list, so each must hold one entry before the state change can be seen to empty them.
    ASSERT_TRUE(scripted().reply(CModuleTask::ROUTE_GET_TASKS, json{{"newTasks", json::array({{{"id", 7}}})}}));
    advance(10);
    ASSERT_TRUE(answered);
    ASSERT_EQ(task->currentTasks().size(), 1u);
    ASSERT_EQ(task->newTasks().size(), 1u);
    // Not listening yet: going to the background schedules nothing.
    CEventBus::sharedBus().dispatchEventWith("KDeactivate");
    EXPECT_TRUE(platform::ane::DesktopExtensions::scheduled().empty());

    CEngine::changeState("CStateNotLogin");
    EXPECT_TRUE(task->currentTasks().empty());
    EXPECT_TRUE(task->newTasks().empty());
    EXPECT_TRUE(task->finishedTasks().empty());
    CEventBus::sharedBus().dispatchEventWith("KDeactivate");
    EXPECT_FALSE(platform::ane::DesktopExtensions::scheduled().empty()) << "the background now schedules reminders";
}

// --- the role-state request ---

TEST(RoleStateVersion, TheVersionTextIsReadAsADecimalNumberFromItsFront) {
    // A null on the right means no number could be read. Leading blanks and a minus sign are
    // accepted, and reading stops at the second dot or the first other character: "0.9.12" is cut
    // to "0.9", "1..2" to "1.", and "v1.2" fails at its first letter.
    const std::vector<std::pair<std::string, json>> cases = {
        {"2.0.1", 2},   {"1.3.5", 1.3}, {"1.3", 1.3},  {"10", 10},        {"0.9.12", 0.9}, {"3.", 3},     {".5", 0.5},
        {" 4.2a", 4.2}, {"1..2", 1},    {"", nullptr}, {"v1.2", nullptr}, {".", nullptr},  {"-1.5", -1.5}};
    for (const auto& [text, want] : cases) {
        const json got = CStateInitRole::versionNumber(text);
        // Null is handled first because get<double>() throws on a JSON null.
        if (want.is_null()) {
            EXPECT_TRUE(got.is_null()) << text << " gave " << got;
        } else {
            ASSERT_TRUE(got.is_number()) << text;
            EXPECT_DOUBLE_EQ(got.get<double>(), want.get<double>()) << text;
        }
    }
    // The loop compares as doubles, where 2 and 2.0 are equal, so the integer type needs a check
    // of its own. It decides whether the request carries 2 or 2.0.
    EXPECT_TRUE(CStateInitRole::versionNumber("2.0.1").is_number_integer()) << "a whole number travels as one";
}

// Adds an app version to the fixture, since the role state sends it with its request.
class RoleState : public States {
protected:
    // Extends the settings of the base instead of replacing them. "2.0.1" is what makes the
    // expected message below carry the version 2.
    platform::Settings initialSettings() const override {
        auto s = States::initialSettings();
        s.set("app.version", "2.0.1");
        return s;
    }
};

TEST_F(RoleState, TheReplySetsTheFlagsAndTheRoleModuleFollowsInEveryCase) {
    struct Row {
        const char* what;
        json reply;
        bool valid, commented;
    };
    // Missing flags count as false, and the numbers 1 and 0 are read as true and false. A reply
    // with an errcode gives false for both, even when it carries flags that say true.
    const std::vector<Row> rows = {
        {"both", {{"valid", true}, {"hasCommented", true}}, true, true},
        {"valid only", {{"valid", true}}, true, false},
        {"no valid", {{"hasCommented", true}}, false, true},
        {"nothing", json::object(), false, false},
        {"numbers", {{"valid", 1}, {"hasCommented", 0}}, true, false},
        {"time-out", {{"errcode", 203}}, false, false},
        {"server error with flags", {{"errcode", 500}, {"valid", true}, {"hasCommented", true}}, false, false},
    };
    scripted();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // isValid starts as the opposite of what the row expects, so a reply that writes nothing
        // fails the row. For "nothing", both flags start as true and must come out false.
        BreakFruitManager::isValid = BreakFruitManager::hasCommented = !r.valid;
        g_journal.clear();
        // The list of sent messages grows over all rows, so each row checks that exactly one was
        // added.
        const size_t before = scripted().sent().size();
        CEngine::changeState("CStateInitRole");
        ASSERT_EQ(scripted().sent().size(), before + 1);
        const auto& sent = scripted().sent().back();
        EXPECT_EQ(sent.route, "main.breakFruitHandler.isEatable");
        EXPECT_EQ(sent.msg, (json{{"version", 2}}));
        // The state is current for the time of the request; its module waits for the answer.
        EXPECT_EQ(current(), "CStateInitRole");
        // Checked before the reply goes out: entering the module early would let it run on flags
        // that are not yet set.
        EXPECT_TRUE(std::find(g_journal.begin(), g_journal.end(), "enter CModuleRoleInit") == g_journal.end());
        ASSERT_TRUE(scripted().reply("main.breakFruitHandler.isEatable", r.reply));
        advance(10);
        EXPECT_EQ(BreakFruitManager::isValid, r.valid);
        EXPECT_EQ(BreakFruitManager::hasCommented, r.commented);
        // Counted instead of comparing the whole journal, because the first row also logs the
        // module's init and later rows do not.
        EXPECT_EQ(std::count(g_journal.begin(), g_journal.end(), "enter CModuleRoleInit"), 1);
        g_journal.clear();
        // Leaves the role state so that the next row enters it anew. The exit has to be the first
        // line, ahead of the enter of CModuleGameInit.
        CEngine::changeState("CStateGameInit");
        EXPECT_EQ(g_journal.front(), "exit CModuleRoleInit");
    }
}

TEST_F(RoleState, NotConnectedStillEntersTheRoleModule) {
    // No server at all: the call layer answers 201 at once.
    CEngine::changeState("CStateInitRole");
    // The error answer is handled when the loop turns, so the checks wait for one step.
    advance(10);
    // SetUp left both flags true, so false here shows that the failed call wrote them.
    EXPECT_FALSE(BreakFruitManager::isValid);
    EXPECT_FALSE(BreakFruitManager::hasCommented);
    EXPECT_EQ(std::count(g_journal.begin(), g_journal.end(), "enter CModuleRoleInit"), 1);
}

TEST_F(RoleState, AnAnswerAfterTheStateWasLeftChangesNothing) {
    scripted();
    CEngine::changeState("CStateInitRole");
    // The request is still open at this point; leaving the state must be enough to cut its answer
    // off.
    CEngine::changeState("CStateNotLogin");
    g_journal.clear();
    // Sends false against flags that SetUp made true, so an answer that was still applied would
    // show in isValid, and a late enter of the role module would show in the journal.
    ASSERT_TRUE(scripted().reply("main.breakFruitHandler.isEatable", json{{"valid", false}}));
    advance(10);
    EXPECT_TRUE(g_journal.empty());
    EXPECT_TRUE(BreakFruitManager::isValid) << "flags of a left state are not touched";
}

}  // namespace
}  // namespace zentrove
