/*
 * Checks what the game has in place once its engine is up: data modules registered by name, the
 * language table loaded, waiting saves written by a restart, and remote calls answered. The cases
 * on GameClasses get by with a scripted server where a call is made, while GameServer enters as a
 * player over TCP on a server shared by its suite.
 */
#include <gtest/gtest.h>

#include "engine/engine/CEngine.h"
#include "engine/module/CClassTable.h"
#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolDataStore.h"
#include "engine/utils/CToolLanguage.h"
#include "game/support/GameTest.h"
#include "platform/display/gpu/AssetManager.h"

namespace zentrove {
namespace {

class GameClasses : public test::GameTest {};

TEST_F(GameClasses, EveryDataModuleWithAClassRegistersUnderItsName) {
    for (const char* name : CEngine::DATA_MODULE_CLASSES) {
        // The list may name modules that have no class in the table. For those the test demands
        // that nothing is registered, so a class and its registration must come and go together.
        const bool built = CClassTable::o().find(name) != nullptr;
        EXPECT_EQ(CEngine::sharedEngine().dataManager().hasDataModule(name), built) << name;
        if (built) {
            EXPECT_NE(CEngine::sharedEngine().dataManager().getDataModule(name), nullptr) << name;
        }
    }
}

TEST_F(GameClasses, TheAccountAreasDataModulesAreBuilt) {
    for (const char* name :
         {"CDataAuth", "CDataUserInfo", "CDataModuleDuel", "CSystemSetting", "CDataLadderMyScore", "CDataDeviceInfo",
          "CDataBoard", "CDataPublicConfig", "CDataDigInfo", "CDataUserVipInfo", "CDataLoginLevel"}) {
        const auto* module = CEngine::sharedEngine().dataManager().getDataModule(name);
        // Fatal, because the next line dereferences the pointer.
        ASSERT_NE(module, nullptr) << name;
        EXPECT_EQ(module->name(), name);
    }
}

TEST_F(GameClasses, TheBuildsTablesAndLanguageAreLoaded) {
    ASSERT_NE(store->getObject("lang_cn"), nullptr);
    EXPECT_TRUE(CToolLanguage::o().isInited());
    EXPECT_EQ(CToolLanguage::o().getLanguageString("PRODUCT_NAME_ZENTROVE"), "臻卓战记");
}

TEST_F(GameClasses, ARestartWritesWhatWaitedAndReadsItBack) {
    CToolDataStore::instance().saveData(std::make_shared<Json>(Json{{"a", 1}}), "KGameTestProbe");
    // Shows that the value is still unwritten at this point, so the load further down really
    // depends on the write made during restart().
    ASSERT_TRUE(CToolDataStore::instance().hasPending("KGameTestProbe"));
    restart();
    EXPECT_FALSE(CToolDataStore::instance().hasPending("KGameTestProbe"));
    auto back = CToolDataStore::instance().loadData("KGameTestProbe");
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)["a"], 1);
    EXPECT_TRUE(CToolLanguage::o().isInited());
}

TEST_F(GameClasses, TheScriptedServerAnswersThroughTheCallLayer) {
    auto& server = scripted();
    server.onRequest("main.x.y", Json{{"code", 200}, {"v", 3}});
    EXPECT_TRUE(CRemoteCall::o().isConnected());
    Json reply;
    CRemoteCall::o().request("main.x.y", {{"a", 1}}, [&](const Json& r) { reply = r; });
    // The callback fills the local reply, so the clock is moved on before the value is read.
    advance(1);
    EXPECT_EQ(reply["v"], 3);
    ASSERT_EQ(server.sent().size(), 1u);
    EXPECT_EQ(server.sent()[0].msg["a"], 1);
}

class GameServer : public test::GameTest {
protected:
    // Runs once before the first test of the suite, not before each one.
    static void SetUpTestSuite() { startSharedServer(); }
};

TEST_F(GameServer, EntersAsTheGivenPlayerOverTcp) {
    const auto reply = enter(41);
    EXPECT_EQ(reply["code"], 200);
    EXPECT_EQ(reply["uid"], 41);
    EXPECT_TRUE(CRemoteCall::o().isConnected());
}

}  // namespace
}  // namespace zentrove
