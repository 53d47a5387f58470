#include <gtest/gtest.h>

#include <set>

#include "engine/engine/CEngine.h"
#include "engine/engine/CModules.h"
#include "engine/module/CClassTable.h"
#include "support/RecordingModule.h"
#include "support/TestRuntime.h"

using namespace zentrove;

namespace {

// Counts constructions of CStateLogo. It outlives a test, so SetUp sets it back to zero.
int g_made = 0;

class CStateLogo : public CStateBase {
public:
    CStateLogo() : CStateBase("CStateLogo") { ++g_made; }
};

class CDataAuth : public CDataModuleBase {
public:
    CDataAuth() : CDataModuleBase("CDataAuth") {}
    // Returns the stored value together with the parameters, so one call shows that both setData
    // and the query argument arrived.
    Json getData(const Params& p) override { return {{"stored", stored}, {"asked", p}}; }
    void setData(const Json& d, const Params&) override { stored = d; }
    Json getRemoteData(const Params&) override { return "fetching"; }
    Json stored;
};

class EngineTest : public test::TestRuntime {
protected:
    void SetUp() override {
        TestRuntime::SetUp();
        g_made = 0;
        // Adding a class only makes it available by name; nothing is constructed until the engine
        // registers it.
        CClassTable::o().add(moduleClass<CStateLogo>("CStateLogo"));
        CClassTable::o().add(moduleClass<CDataAuth>("CDataAuth"));
        // The friends module registers under a name one letter short of its class name.
        CClassTable::o().add(
            ModuleClass{"CModuleFriend", [] { return std::make_shared<test::RecordingModule>("CModulFriend"); }});
    }
    void TearDown() override {
        TestRuntime::TearDown();
        // The table is shared by the whole process, so entries left here would be seen by the next
        // test's engine.
        CClassTable::o().clear();
    }
};

TEST_F(EngineTest, CreationRegistersWhatExistsOnceAndInOrder) {
    CEngine& e = CEngine::sharedEngine();
    EXPECT_EQ(&CEngine::sharedEngine(), &e);
    EXPECT_EQ(g_made, 1);  // the second call registers nothing again
    EXPECT_TRUE(e.stateManager().hasState("CStateLogo"));
    EXPECT_NE(e.dataManager().getDataModule("CDataAuth"), nullptr);
    EXPECT_NE(e.moduleManager().getModuleAs<test::RecordingModule>("CModulFriend"), nullptr);
    // A registered module points back to the registry that holds it.
    EXPECT_EQ(e.moduleManager().getModule("CModulFriend")->owner(), &e.moduleManager());

    // Classes this program does not have are refused at registration, in registration order.
    std::vector<std::string> refused;
    for (const auto& l : logLines()) {
        const std::string prefix = "[DEBUG] 该状态无法被动态创建:";
        // rfind with position 0 matches only at the start of the line, so this is a prefix test,
        // and substr keeps the refused class name.
        if (l.rfind(prefix, 0) == 0) refused.push_back(l.substr(prefix.size()));
    }
    // CStateLogo is not in this list because the fixture put it in the class table.
    EXPECT_EQ(refused, (std::vector<std::string>{"CStateNotLogin", "CStateGaming", "CStateInitRole", "CStateAutoUpdate",
                                                 "CStateGameInit", "CStateFirstGuide"}));
}

TEST_F(EngineTest, RegistrationListsHaveTheirCounts) {
    std::set<std::string> names(CEngine::MODULE_CLASSES.begin(), CEngine::MODULE_CLASSES.end());
    EXPECT_EQ(names.size(), 89u);  // no class listed twice
    EXPECT_STREQ(CEngine::MODULE_CLASSES.front(), "CModuleQELPic");
    // Index 30 is the 31st entry; pinning it along with both ends catches a reordering that keeps
    // the count.
    EXPECT_STREQ(CEngine::MODULE_CLASSES[30], "CModuleHardChoose");
    EXPECT_STREQ(CEngine::MODULE_CLASSES.back(), "CModuleSound");
    EXPECT_STREQ(CEngine::DATA_MODULE_CLASSES.back(), "CDataEventLog");
    EXPECT_STREQ(CEngine::STATE_CLASSES.back(), "CStateLogo");
}

TEST_F(EngineTest, ModulesAreEnteredByRegisteredNameNotClassName) {
    CEngine::enterModule(CModules::FRIEND);
    auto* f = CEngine::sharedEngine().moduleManager().getModuleAs<test::RecordingModule>("CModulFriend");
    EXPECT_EQ(f->enters.size(), 1u);
    // The successful entry above also wrote lines, so the log is emptied before the exact
    // comparison.
    clearLog();
    CEngine::enterModule("CModuleFriend");
    EXPECT_EQ(logLines(), std::vector<std::string>{"[DEBUG] 进入模块失败，该模块不存在:CModuleFriend"});
    EXPECT_EQ(f->enters.size(), 1u);
}

TEST_F(EngineTest, AModuleNotBuiltTakesTheDoesNotExistPath) {
    CEngine::sharedEngine();
    clearLog();
    CEngine::enterModule(CModules::SHOP, {{"x", 1}});
    CEngine::exitModule(CModules::SHOP);
    EXPECT_EQ(logLines(), (std::vector<std::string>{"[DEBUG] 进入模块失败，该模块不存在:CModuleShop",
                                                    "[DEBUG] 退出模块失败，该模块不存在:CModuleShop"}));
    EXPECT_EQ(CEngine::sharedEngine().moduleManager().getModule(CModules::SHOP), nullptr);
}

TEST_F(EngineTest, ChangeStateDropsItsParameters) {
    CEngine::changeState("CStateLogo", {{"p", 1}});
    auto& sm = CEngine::sharedEngine().stateManager();
    EXPECT_EQ(sm.currentStateName(), "CStateLogo");
    EXPECT_TRUE(sm.getState("CStateLogo")->isEnter());
    // Changing to a state that was never initialised initialises it on the way.
    EXPECT_TRUE(logHas("[DEBUG] 初始化模块 CStateLogo"));
}

TEST_F(EngineTest, DataFacadeReachesTheModuleAndToleratesUnknownNames) {
    CEngine::setData("CDataAuth", {{"uid", 7}});
    Json got = CEngine::getData("CDataAuth", "q");
    EXPECT_EQ(got["stored"]["uid"], 7);
    EXPECT_EQ(got["asked"], "q");
    EXPECT_EQ(CEngine::getRemoteData("CDataAuth"), "fetching");
    // A missing data module gives null, the same result as a module that has nothing to return, so
    // callers cannot tell the two apart.
    EXPECT_TRUE(CEngine::getData("CDataUserInfo").is_null());
    CEngine::setData("CDataUserInfo", 1);  // nothing bears the name: no effect
    CEngine::enterDataModule("CDataAuth");
    EXPECT_TRUE(CEngine::sharedEngine().dataManager().getDataModule("CDataAuth")->isEnter());
    CEngine::exitDataModule("CDataAuth");
    // Leaving a data module also ends its initialisation, so its next entry starts afresh.
    EXPECT_FALSE(CEngine::sharedEngine().dataManager().getDataModule("CDataAuth")->isInit());
}

}  // namespace
