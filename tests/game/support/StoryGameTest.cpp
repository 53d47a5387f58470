/*
 * Sets up the game's classes and tables around an engine made without a screen, with the user and
 * account data modules replaced by simple holders. Calls go through a CRemoteCall built on the
 * scripted server, which a test connects with connect(). Much of the state is static, so TearDown
 * resets it piece by piece. Tables are read from and written to _store, and startLanguage builds
 * the language tool from that same store.
 */
#include "game/support/StoryGameTest.h"

#include "engine/asset/AssetGroupManager.h"
#include "engine/asset/CJsonArchive.h"
#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/module/CClassTable.h"
#include "engine/module/CDataModuleBase.h"
#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolDataStore.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/eventLog/CEventLogManager.h"
#include "game/data/story/StoryHeroAnimConfig.h"
#include "game/engine/GameClasses.h"
#include "game/module/board/BreakFruitManager.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideService.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/fs/WholeFile.h"

namespace zentrove::test {

namespace {
// Holds what it is given; stands in for a data module of another area.
class Holder : public CDataModuleBase {
public:
    explicit Holder(std::string name) : CDataModuleBase(std::move(name)) {}
    Json getData(const Params& = nullptr) override { return _data; }
    // Replaces the whole value and merges nothing, so a caller changing one field must read the
    // data first.
    void setData(const Json& data, const Params& = nullptr) override { _data = data; }

private:
    // Starts as an empty object rather than null, so reading before the first setData still gives
    // an object.
    Json _data = Json::object();
};
// Fixes the name in the constructor, so the class can be made without arguments; it matches the
// name used for the class table and enterDataModule.
struct UserInfoHolder : Holder {
    UserInfoHolder() : Holder("CDataUserInfo") {}
};
struct AuthHolder : Holder {
    AuthHolder() : Holder("CDataAuth") {}
};
}  // namespace

void StoryGameTest::SetUp() {
    TestRuntime::SetUp();
    _store = std::make_shared<platform::display::AssetManager>(1, false);
    AssetGroupManager::o().setDefaultGpuAsset(_store);
    auto bytes =
        platform::WholeFile::read(std::filesystem::path(ZENTROVE_TEST_APP_DIR) / "asset" / "media" / "alljson.zip");
    ASSERT_TRUE(bytes.has_value()) << "the build's table archive";
    ASSERT_GT(CJsonArchive::load(*bytes, *_store), 0u);

    game::addGameClasses();
    CClassTable::o().add(moduleClass<UserInfoHolder>("CDataUserInfo"));
    CClassTable::o().add(moduleClass<AuthHolder>("CDataAuth"));
    // Runs before the engine is made, so a test's own classes are in the table by the time the
    // engine and its modules come up.
    addTestClasses();
    CEngine::sharedEngine();
    CEngine::enterDataModule("CDataUserInfo");
    CEngine::enterDataModule("CDataAuth");
    // Only creates the call layer; nothing is connected until connect() is called.
    CRemoteCall::setInstance(std::make_unique<CRemoteCall>(server));
}

// These services, hooks and flags live outside the fixture and would carry over into the next
// test. The engine goes while the call layer, the class table and the table store still exist.
void StoryGameTest::TearDown() {
    GuideService::reset();
    ButtonService::reset();
    GuideService::setMessageBox(nullptr);
    ButtonService::setRewardBoxMsg(nullptr);
    CEventLogManager::setAnalytics(nullptr);
    BreakFruitManager::isValid = false;
    StoryHeroAnimConfig::reset();
    CEngine::destroySharedEngine();
    CRemoteCall::destroyInstance();
    CToolLanguage::reset();
    JsonManager::reset();
    CClassTable::o().clear();
    _store.reset();
    TestRuntime::TearDown();
}

void StoryGameTest::putTable(const std::string& name, Json t) {
    _store->addObject(name, std::make_shared<Json>(std::move(t)));
}

// Gives a copy, or a null Json when the store has no such table. Changing the copy does not reach
// the store; use putTable for that.
Json StoryGameTest::table(const std::string& name) const {
    auto t = _store->getObject(name);
    return t ? *t : Json();
}

void StoryGameTest::startLanguage() {
    // Looks tables up in _store at the time of the call, so a putTable made before startLanguage
    // counts. The lambda holds this, which is why TearDown resets the language tool before the
    // fixture goes. The second callback does nothing, leaving the tables in the store.
    CToolLanguage::o().setTableSource(
        CToolLanguage::TableSource{[this](const std::string& name) { return table(name); }, [](const std::string&) {}});
    CToolLanguage::o().init();
    ASSERT_TRUE(CToolLanguage::o().isInited());
}

void StoryGameTest::connect() {
    CRemoteCall::o().init("scripted", 1);
    // Turns the loop once before the connected state is checked.
    advance(1);
    ASSERT_TRUE(CRemoteCall::o().isConnected());
}

void StoryGameTest::restartEngine() {
    // Written out first, because the reset below drops the store object that holds the pending
    // data. The table store, the class table and the call layer are left as they are.
    CToolDataStore::instance().flushData();
    CEngine::destroySharedEngine();
    CToolDataStore::reset();
    CEngine::sharedEngine();
    CEngine::enterDataModule("CDataUserInfo");
    CEngine::enterDataModule("CDataAuth");
}

// Reads the data, changes one field and writes it all back, so the other user fields survive.
void StoryGameTest::setLevel(int level) {
    Json user = CEngine::getData("CDataUserInfo");
    user["level"] = level;
    CEngine::setData("CDataUserInfo", user);
}

void StoryGameTest::setUid(const std::string& uid) {
    Json auth = CEngine::getData("CDataAuth");
    // Kept as text, unlike the numeric level in setLevel.
    auth["uid"] = uid;
    CEngine::setData("CDataAuth", auth);
}

}  // namespace zentrove::test
