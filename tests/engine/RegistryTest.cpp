/*
 * Checks the life cycle rules of the module, state and data registries. Recording modules write
 * each hook call, with the flags and parameters seen at that moment, into the calls list of the
 * running test. The tests compare that list and the log with exact expected sequences, so order
 * matters as much as content. A registry must be initialised before it accepts or finds anything,
 * which the fixture does for its three.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/module/CClassTable.h"
#include "engine/module/CDataManager.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/CStateManager.h"
#include "support/RecordingModule.h"
#include "support/TestRuntime.h"

using namespace zentrove;

namespace {

// Records every hook with the flags it saw.
std::vector<std::string>* g_calls = nullptr;

// Makes a recording module of the wanted base class. Entering M for the first time with {"a":1}
// gives "M.onInit init {"a":1}", then "M.onEnter init {"a":1}": name, hook, flags set at that
// moment, and the parameters unless they are null.
template <class Base>
std::shared_ptr<test::Recording<Base>> recorder(const std::string& name) {
    auto r = std::make_shared<test::Recording<Base>>(name);
    r->trace = [](const CModuleBase& m, std::string_view hook, const Params& p) {
        // Hooks that run while no test is recording are ignored.
        if (!g_calls) return;
        std::string line = m.name() + "." + std::string(hook);
        if (m.isInit()) line += " init";
        if (m.isEnter()) line += " entered";
        if (!p.is_null()) line.append(" ").append(p.dump());
        g_calls->push_back(line);
    };
    return r;
}

class RegistryTest : public test::TestRuntime {
protected:
    void SetUp() override {
        TestRuntime::SetUp();
        // The trace function reaches the list through this global pointer, so it must be set
        // before any hook is expected.
        g_calls = &calls;
        modules.init();
        states.init();
        data.init();
        // Starts each test with an empty log, so exact comparisons see only what the test itself
        // caused.
        clearLog();
    }
    void TearDown() override {
        // The list is a member of the fixture, so the pointer is dropped before later clean-up can
        // run a hook that would write to it.
        g_calls = nullptr;
        CClassTable::o().clear();
        TestRuntime::TearDown();
    }
    static std::shared_ptr<test::RecordingModule> module(const std::string& n) { return recorder<CModuleBase>(n); }
    // Returns the concrete recording type; tests convert it to the common base pointer when they
    // register it as an object.
    static std::shared_ptr<test::RecordingState> state(const std::string& n) { return recorder<CStateBase>(n); }

    std::vector<std::string> calls;
    CModuleManager modules;
    CStateManager states;
    CDataManager data;
};

TEST_F(RegistryTest, EnteringTwiceInitialisesOnceAndEntersTwice) {
    ASSERT_TRUE(modules.Register(std::shared_ptr<CModuleBase>(module("M"))));
    EXPECT_TRUE(modules.enterModule("M", {{"a", 1}}));
    EXPECT_TRUE(modules.enterModule("M"));
    // Inside onInit the module is already initialised; inside the first onEnter it is not yet entered.
    EXPECT_EQ(calls, (std::vector<std::string>{"M.onInit init {\"a\":1}", "M.onEnter init {\"a\":1}",
                                               "M.onEnter init entered"}));
    EXPECT_TRUE(logHas("[DEBUG] 初始化模块 M"));
    EXPECT_TRUE(logHas("[DEBUG] 进入模块 M"));
}

TEST_F(RegistryTest, AnEnterThatCameAndWentStaysCounted) {
    auto m = module("M");
    modules.Register(std::shared_ptr<CModuleBase>(m));
    EXPECT_EQ(m->enterCount(), 0);
    modules.enterModule("M");
    modules.exitModule("M");
    EXPECT_FALSE(m->isEnter());
    // The count goes up with each enter and exit does not lower it, so it tells "was entered
    // before" apart from "is entered now".
    EXPECT_EQ(m->enterCount(), 1);
    modules.enterModule("M");
    EXPECT_EQ(m->enterCount(), 2);
}

TEST_F(RegistryTest, ExitWithoutEnterStillRunsTheHook) {
    auto m = module("M");
    modules.Register(std::shared_ptr<CModuleBase>(m));
    EXPECT_TRUE(modules.exitModule("M"));
    // The line shows no flags: the hook ran on a module that was neither initialised nor entered.
    // An onExit must cope with that.
    EXPECT_EQ(calls, std::vector<std::string>{"M.onExit"});
    EXPECT_FALSE(m->isEnter());
    EXPECT_TRUE(logHas("[DEBUG] 退出模块 M"));
}

TEST_F(RegistryTest, DestroyThenEnterInitialisesAgain) {
    auto m = module("M");
    modules.Register(std::shared_ptr<CModuleBase>(m));
    modules.enterModule("M");
    modules.destroyModule("M");
    EXPECT_FALSE(m->isInit());
    EXPECT_TRUE(m->isEnter());  // destroy leaves the entered flag alone
    modules.enterModule("M");
    // The init flag is already cleared when onDestroy runs, which is why that line shows only
    // "entered". The entered flag survives the destroy, so the later onInit and onEnter both see
    // it set.
    EXPECT_EQ(calls, (std::vector<std::string>{"M.onInit init", "M.onEnter init", "M.onDestroy entered",
                                               "M.onInit init entered", "M.onEnter init entered"}));
    EXPECT_TRUE(logHas("[DEBUG] 销毁模块 M"));
}

TEST_F(RegistryTest, InitModuleDoesNotEnter) {
    auto m = module("M");
    modules.Register(std::shared_ptr<CModuleBase>(m));
    EXPECT_TRUE(modules.initModule("M"));
    // Initialising again succeeds without running the hook a second time.
    EXPECT_TRUE(modules.initModule("M"));
    EXPECT_EQ(calls, std::vector<std::string>{"M.onInit init"});
    EXPECT_FALSE(m->isEnter());
}

TEST_F(RegistryTest, UnknownNamesWriteTheirLineAndDoNothing) {
    struct Case {
        // Each operation captures the fixture's registries by reference and returns the registry's
        // own success value.
        std::function<bool()> op;
        std::string line;
    };
    // Removal works by name only: passing an object or a class is refused with a line saying that
    // the name should be a string. The data registry words its messages like the module registry,
    // so the text alone does not tell which of the two wrote it.
    std::vector<Case> cases = {
        {[&] { return modules.initModule("Nope"); }, "[DEBUG] 初始化模块失败，该模块不存在:Nope"},
        {[&] { return modules.enterModule("Nope"); }, "[DEBUG] 进入模块失败，该模块不存在:Nope"},
        {[&] { return modules.exitModule("Nope"); }, "[DEBUG] 退出模块失败，该模块不存在:Nope"},
        {[&] { return modules.destroyModule("Nope"); }, "[DEBUG] 销毁模块失败，该模块不存在:Nope"},
        {[&] { return modules.unregister(std::string("Nope")); }, "[DEBUG] 取消注册失败，该模块不存在:Nope"},
        {[&] { return modules.unregister(std::shared_ptr<CModuleBase>(module("X"))); }, "[DEBUG] 模块名称应该为字符串"},
        {[&] { return states.enterState("Nope"); }, "[DEBUG] 进入状态失败，该状态不存在:Nope"},
        {[&] { return states.changeState("Nope"); }, "[DEBUG] 切换状态失败，该状态不存在:Nope"},
        {[&] { return states.unregister(std::string("Nope")); }, "[DEBUG] 取消注册失败，该状态不存在:Nope"},
        {[&] {
             return states.unregister(ModuleClass{"C", nullptr});
         },
         "[DEBUG] 状态名称应该为字符串"},
        {[&] { return data.enterDataModule("Nope"); }, "[DEBUG] 进入模块失败，该模块不存在:Nope"},
        {[&] { return data.unregister(std::string("Nope")); }, "[DEBUG] 取消注册失败，该模块不存在:Nope"},
    };
    for (const auto& c : cases) {
        // Emptying the log for each case lets the comparison prove that exactly one line was
        // written.
        clearLog();
        EXPECT_FALSE(c.op()) << c.line;
        EXPECT_EQ(logLines(), std::vector<std::string>{c.line});
    }
    // These two refuse without a line.
    clearLog();
    EXPECT_FALSE(states.exitState("Nope"));
    EXPECT_FALSE(data.exitDataModule("Nope"));
    EXPECT_TRUE(logLines().empty());
    // None of the refused operations reached a hook.
    EXPECT_TRUE(calls.empty());
}

TEST_F(RegistryTest, ATakenNameKeepsTheFirstObject) {
    auto first = module("M");
    ASSERT_TRUE(modules.Register(std::shared_ptr<CModuleBase>(first)));
    clearLog();
    // The second object shares the name M but is a different one; it is refused and does not
    // replace the first, whose owner stays set.
    EXPECT_FALSE(modules.Register(std::shared_ptr<CModuleBase>(module("M"))));
    EXPECT_EQ(logLines(), std::vector<std::string>{"[DEBUG] 该模块已注册:M"});
    EXPECT_EQ(modules.getModule("M"), first.get());
    EXPECT_EQ(first->owner(), &modules);
}

TEST_F(RegistryTest, RegistersByClassNameTextClassOrObject) {
    // Only the textual form needs the class table. A ModuleClass brings its own factory, and an
    // object is ready as it is.
    CClassTable::o().add(ModuleClass{"CStateA", [] { return recorder<CStateBase>("CStateA"); }});
    EXPECT_TRUE(states.Register(std::string("CStateA")));
    EXPECT_TRUE(states.Register(ModuleClass{"CStateB", [] { return recorder<CStateBase>("CStateB"); }}));
    EXPECT_TRUE(states.Register(std::shared_ptr<CModuleBase>(state("CStateC"))));
    for (const char* n : {"CStateA", "CStateB", "CStateC"}) {
        EXPECT_TRUE(states.hasState(n)) << n;
        EXPECT_EQ(states.getState(n)->owner(), nullptr);  // only the module registry sets an owner
    }
}

TEST_F(RegistryTest, ItemsThatGiveNoObjectOfTheKindAreRefused) {
    clearLog();
    // Four ways to fail: a name not in the table, a factory that returns null, a plain module
    // offered as a state, and a state offered as a data module.
    EXPECT_FALSE(modules.Register(std::string("NoSuchClass")));
    EXPECT_FALSE(modules.Register(ModuleClass{"Empty", [] { return std::shared_ptr<CModuleBase>(); }}));
    EXPECT_FALSE(states.Register(std::shared_ptr<CModuleBase>(module("NotAState"))));
    EXPECT_FALSE(data.Register(std::shared_ptr<CModuleBase>(state("NotData"))));
    // The log shows how the item was given: bare text for a name, "[class ...]" for a class and
    // "[object ...]" for an object.
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{
                  "[DEBUG] 该模块无法被动态创建:NoSuchClass", "[DEBUG] 该模块无法被动态创建:[class Empty]",
                  "[DEBUG] 该状态无法被动态创建:[object NotAState]", "[DEBUG] 该模块无法被动态创建:[object NotData]"}));
    EXPECT_EQ(modules.getModule("NoSuchClass"), nullptr);
}

TEST_F(RegistryTest, RegistriesRefuseUntilInitialised) {
    // These local registries never get init(), unlike the ones in the fixture.
    CModuleManager m;
    CStateManager s;
    CDataManager d;
    clearLog();
    EXPECT_FALSE(m.Register(std::shared_ptr<CModuleBase>(module("M"))));
    EXPECT_FALSE(s.Register(std::shared_ptr<CModuleBase>(state("S"))));
    EXPECT_FALSE(d.Register(std::shared_ptr<CModuleBase>(recorder<CDataModuleBase>("D"))));
    EXPECT_EQ(m.getModule("M"), nullptr);
    EXPECT_FALSE(s.hasState("S"));
    EXPECT_FALSE(d.hasDataModule("D"));
    // Lookups are refused with a line as well, so six calls leave six lines: three for
    // registering, then three for searching. The module registry calls itself CModuleManagerBase
    // in the first group and CModuleManager in the second.
    EXPECT_EQ(logLines(),
              (std::vector<std::string>{"[DEBUG] CModuleManagerBase没有初始化", "[DEBUG] CStateManager没有初始化",
                                        "[DEBUG] CDataManager没有初始化", "[DEBUG] CModuleManager没有初始化",
                                        "[DEBUG] CStateManager没有初始化", "[DEBUG] CDataManager没有初始化"}));
    EXPECT_EQ(m.name(), "CModuleManagerBase");
}

TEST_F(RegistryTest, UnregisterThenRegisterAgain) {
    auto m = module("M");
    modules.Register(std::shared_ptr<CModuleBase>(m));
    EXPECT_TRUE(modules.unregister(std::string("M")));
    // The test still holds its own pointer to m, so the object can be examined after the registry
    // has let it go.
    EXPECT_EQ(m->owner(), nullptr);
    EXPECT_EQ(modules.getModule("M"), nullptr);
    // Removal frees the name, so a different object can take it.
    EXPECT_TRUE(modules.Register(std::shared_ptr<CModuleBase>(module("M"))));
}

TEST_F(RegistryTest, StateTableOfEnterExitAndChange) {
    for (const char* n : {"A", "B", "C"}) states.Register(std::shared_ptr<CModuleBase>(state(n)));
    states.enterState("A");
    states.enterState("B");  // A is not exited
    EXPECT_EQ(states.currentStateName(), "B");
    EXPECT_TRUE(states.getState("A")->isEnter());
    EXPECT_TRUE(states.getState("B")->isEnter());
    states.exitState("A");  // clears the current name whichever state it exits
    EXPECT_EQ(states.currentStateName(), "");
    EXPECT_EQ(states.currentState(), nullptr);
    calls.clear();
    EXPECT_TRUE(states.changeState("C", {{"ignored", true}}));
    // No state was current after the exit above, so the change has nothing to leave and only C's
    // hooks run.
    EXPECT_EQ(calls, (std::vector<std::string>{"C.onInit init", "C.onEnter init"}));  // no parameters passed on
    EXPECT_EQ(states.currentStateName(), "C");
    calls.clear();
    states.changeState("A");
    // onExit still sees the entered flag, which is cleared after the hook. A was initialised
    // earlier, so it is entered without another onInit, and its flag was cleared when it was
    // exited.
    EXPECT_EQ(calls, (std::vector<std::string>{"C.onExit init entered", "A.onEnter init"}));
    // A failed change leaves everything as it was.
    calls.clear();
    // A failed change must not leave the current state first: with Z unknown, A stays current and
    // entered, and no hook runs.
    EXPECT_FALSE(states.changeState("Z"));
    EXPECT_EQ(states.currentStateName(), "A");
    EXPECT_TRUE(states.getState("A")->isEnter());
    EXPECT_TRUE(calls.empty());
}

// A state whose enter changes to another state, as the start chain does.
TEST_F(RegistryTest, AStateEnteredFromAnEnterStaysCurrent) {
    // Logo enters the next state from its own enter.
    auto logo = std::make_shared<test::RecordingState>("Logo");
    // This runs inside Logo's own enter, before the outer enterState has returned. AutoUpdate
    // stays current only because the registry does not write Logo's name after the hook; doing so
    // would overwrite the newer state.
    logo->whenEntered = [this](const Params&) { states.enterState("AutoUpdate"); };
    states.Register(std::shared_ptr<CModuleBase>(logo));
    states.Register(std::shared_ptr<CModuleBase>(std::make_shared<test::RecordingState>("AutoUpdate")));
    states.Register(std::shared_ptr<CModuleBase>(std::make_shared<test::RecordingState>("NotLogin")));
    states.enterState("Logo");
    EXPECT_EQ(states.currentStateName(), "AutoUpdate");
    // Leaving Logo clears the current name although AutoUpdate is the current state, so the next
    // change no longer knows about AutoUpdate.
    states.exitState("Logo");
    EXPECT_EQ(states.currentStateName(), "");
    states.changeState("NotLogin");  // exits nothing: AutoUpdate stays entered
    EXPECT_TRUE(states.getState("AutoUpdate")->isEnter());
    EXPECT_EQ(states.currentStateName(), "NotLogin");
}

TEST_F(RegistryTest, DataModulesInitialiseAgainAfterExit) {
    auto d = recorder<CDataModuleBase>("D");
    data.Register(std::shared_ptr<CModuleBase>(d));
    data.enterDataModule("D");
    EXPECT_TRUE(data.exitDataModule("D"));
    // Exit keeps the data module registered; only its flags are reset.
    EXPECT_EQ(data.getDataModule("D"), d.get());
    EXPECT_FALSE(d->isInit());
    EXPECT_FALSE(d->isEnter());
    data.enterDataModule("D");
    // Exit runs onExit and then onDestroy, with both flags cleared in between. The next enter
    // therefore initialises again, whereas a plain module would keep its initialisation after an
    // exit.
    EXPECT_EQ(calls, (std::vector<std::string>{"D.onInit init", "D.onEnter init", "D.onExit init entered",
                                               "D.onDestroy", "D.onInit init", "D.onEnter init"}));
}

TEST_F(RegistryTest, DataModuleBaseGivesNothing) {
    // The base class can be used directly. It discards what setData is given and answers with
    // null, so a data module that overrides nothing stores nothing.
    CDataModuleBase d("D");
    EXPECT_TRUE(d.getData().is_null());
    EXPECT_TRUE(d.getRemoteData({{"x", 1}}).is_null());
    d.setData({{"a", 1}});
    EXPECT_TRUE(d.getData().is_null());
}

}  // namespace
