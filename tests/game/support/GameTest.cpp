/*
 * Builds a game engine from the build's own tables for each test and takes it down again, so that
 * no state passes from one test to the next. Tables live in `store`, which the JSON and language
 * readers use and putTable() changes. Server traffic goes through the one CRemoteCall instance,
 * connected either to a simulated server process or to a scripted one. Since the game keeps much
 * of its state in statics, these are reset both before an engine is made and after it is gone.
 */
#include "game/support/GameTest.h"

#include <filesystem>

#include "engine/asset/AssetGroupManager.h"
#include "engine/asset/CJsonArchive.h"
#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/module/CClassTable.h"
#include "engine/net/CRemoteCall.h"
#include "engine/protocol/Pomelo.h"
#include "engine/utils/CToolDataStore.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/achievement/AchDataManager.h"
#include "game/data/activeTask/ActiveTaskData.h"
#include "game/data/auth/ServerManager.h"
#include "game/data/publicConfig/CPublicConfig.h"
#include "game/data/shop/ShopMainMenuTip.h"
#include "game/data/vip/VipDataManager.h"
#include "game/engine/GameClasses.h"
#include "game/module/battle/CModuleBattleMovie.h"
#include "game/module/board/BreakFruitManager.h"
#include "game/module/cardLib/CModuleCardCountsCheck.h"
#include "game/module/drama/DramasHelper.h"
#include "game/module/lengjing/CModuleLengJing.h"
#include "game/module/mainScene/CModuleMainSceneGpu.h"
#include "game/module/shop/CModuleShop.h"
#include "game/module/story/CModuleWorldMap.h"
#include "game/module/story/StoryChallenge.h"
#include "game/module/task/CModuleTask.h"
#include "game/module/umeng/PlatformServices.h"
#include "game/ui/battle/BattleAccountView.h"
#include "game/ui/battle/BattleManager.h"
#include "game/ui/battle/BattleRuleTip.h"
#include "game/ui/battle/controller/SkillAnimationController.h"
#include "game/ui/battle/controller/SpriteController.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "game/ui/battleMovie/BattleMovieClock.h"
#include "game/ui/battleMovie/BattleMovieLoadController.h"
#include "game/ui/battleMovie/CSoldierAnimManager.h"
#include "game/ui/card/CardPlaceHolder.h"
#include "game/ui/card/CardView.h"
#include "game/ui/common/NoMoneyDialog.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/fs/WholeFile.h"

namespace zentrove::test {

void GameTest::SetUp() {
    TestRuntime::SetUp();
    makeEngine();
}

// Runs from makeEngine() and again from TearDown(). A static that game code changes and that is
// not listed here carries its value into the next test of the same process.
void GameTest::resetGameStatics() {
    // What a fresh process would start with.
    VipDataManager::reset();
    ServerManager::reset();
    ActiveTaskData::reset();
    AchDataManager::reset();
    AchDataManager::hasNewAch = false;
    BreakFruitManager::isValid = false;
    BreakFruitManager::hasCommented = false;
    ShopMainMenuTip::data = nullptr;
    CPublicConfig::reset();
    NoMoneyDialog::reset();
    CModuleShop::showLuck = false;
    CardView::guideBattleRunning = nullptr;
    CardPlaceHolder::reset();
    CModuleLengJing::resetStatics();
    PlatformServices::reset();
    CModuleTask::mhasNewTask = false;
    CModuleTask::isTaskShowed = false;
    StoryChallenge::reset();
    CModuleMainSceneGpu::resetStatics();
    CModuleWorldMap::isEntering = false;
    GuideManager::reset();
    ButtonService::reset();
    GuideService::reset();
    BattleParams::clear();
    BattleRandom::reset();
    BattleRuleTip::reset();
    SpriteController::reset();
    BattleManager::reset();
    SkillAnimationController::resetStatics();
    BattleMovieLoadController::reset();
    CModuleBattleMovie::resetStatics();
    BattleAccountView::_IS_MY_WIN = false;
    BattleAccountView::_isChallengeAgine = false;
    DramasHelper::reset();
    CSoldierAnimManager::reset();
    BattleMovieClock::clear();
    CModuleCardCountsCheck::cardCapacity = CModuleCardCountsCheck::DEFAULT_CAPACITY;
}

namespace {

// The tables of the build's archive into the store; a fatal failure when it cannot be read.
void loadShippedTables(platform::display::AssetManager& into) {
    const auto archive = std::filesystem::path(ZENTROVE_TEST_APP_DIR) / "asset/media/alljson.zip";
    std::string error;
    const auto bytes = platform::WholeFile::read(archive, &error);
    ASSERT_TRUE(bytes.has_value()) << archive << ": " << error;
    // An archive that can be read but yields no table fails as well; otherwise tests would go on
    // with empty data.
    ASSERT_GT(CJsonArchive::load(*bytes, into), 0u) << "no table in " << archive;
}

}  // namespace

// The order matters: statics first, then the game's classes, then the engine that creates modules
// from them, then the tables, and last the language tool, which reads its table from the store.
void GameTest::makeEngine() {
    resetGameStatics();
    game::addGameClasses();
    // The call is made for its effect: the first access creates the engine.
    CEngine::sharedEngine();
    // The table store the loading screen fills from the table archive.
    store = std::make_shared<platform::display::AssetManager>(1, false);
    AssetGroupManager::o().setDefaultGpuAsset(store);
    ASSERT_NO_FATAL_FAILURE(loadShippedTables(*store));
    CToolLanguage::reset();
    // The source has two functions: the first fetches a table by name, or null when there is none,
    // and the second removes it from the store once it has been read.
    CToolLanguage::o().setTableSource(
        CToolLanguage::TableSource{[](const std::string& name) {
                                       auto table = JsonManager::o().getJson(name);
                                       return table ? std::move(*table) : Json(nullptr);
                                   },
                                   [](const std::string& name) { JsonManager::o().removeJson(name); }});
    CToolLanguage::o().init();
    ASSERT_TRUE(CToolLanguage::o().isInited());
}

void GameTest::dropConnection() {
    CRemoteCall::o().disconnect(false);
    CRemoteCall::destroyInstance();
    Pomelo::destroyShared();
}

void GameTest::restart() {
    // Saved data is written out before the store object is dropped, so that the new one can find
    // it: a restart loses what was in memory, not what was saved.
    CToolDataStore::instance().flushData();
    dropConnection();
    // Only after the connection is gone, because CRemoteCall was built on this object. The next
    // scripted() call creates a new server without any of the routes set before.
    _scripted.reset();
    CEngine::destroySharedEngine();
    CToolDataStore::reset();
    makeEngine();
}

void GameTest::TearDown() {
    // The connection goes first, while the server it talks to still exists. The table store goes
    // last, after the runtime and the statics that may refer to it.
    dropConnection();
    _heard.clear();
    _listeners.clear();
    _scripted.reset();
    _own.reset();
    CToolLanguage::reset();
    TestRuntime::TearDown();
    resetGameStatics();
    CClassTable::o().clear();
    store.reset();
}

void GameTest::startSharedServer(int heartbeatSeconds) {
    _sharedWhy.clear();
    // A failed start is not reported here; the reason is kept, and server() then tries a server of
    // the test's own.
    _shared = DevServer::start(&_sharedWhy, heartbeatSeconds);
}

void GameTest::TearDownTestSuite() { _shared.reset(); }

// The suite's shared server comes first, otherwise one is started on first use and lasts until
// TearDown(). It throws when neither runs, since a reference cannot stand for "none".
DevServer& GameTest::server() {
    if (_shared) return *_shared;
    if (!_own) {
        std::string why;
        _own = DevServer::start(&why);
        if (!_own) {
            ADD_FAILURE() << "the simulated server did not start: " << (why.empty() ? _sharedWhy : why);
            throw std::runtime_error("no simulated server");
        }
    }
    return *_own;
}

bool GameTest::connect() {
    if (CRemoteCall::o().isConnected()) return true;
    DevServer& s = server();
    bool done = false;
    CRemoteCall::o().init(s.host, s.connectorPort, "", [&] { done = true; });
    // A refused connection ends the wait at once through the disconnected state instead of running
    // into the time limit.
    waitFor([&] { return done || CRemoteCall::o().state() == CRemoteCall::STATE_DISCONNECT; });
    return done && CRemoteCall::o().isConnected();
}

Json GameTest::enter(int uid) {
    if (!connect()) {
        ADD_FAILURE() << "not connected to the simulated server";
        return nullptr;
    }
    return ask("connector.entryHandler.enter", {{"uid", uid}});
}

Json GameTest::ask(const std::string& route, const Json& msg) {
    std::optional<Json> reply;
    CRemoteCall::o().request(route, msg, [&](const Json& r) { reply = r; });
    // The missing reply is recorded as a failure but does not stop the test; the caller then gets
    // null and must allow for it.
    if (!waitFor([&] { return reply.has_value(); })) ADD_FAILURE() << "no reply on " << route;
    return reply.value_or(nullptr);
}

// Listening starts with the first call for an event, so it has to come before the action under
// test. Later calls return the same list, which lives until TearDown().
const std::vector<Json>& GameTest::heard(const std::string& busEvent) {
    auto& slot = _heard[busEvent];
    if (!slot) {
        slot = std::make_shared<std::vector<Json>>();
        // The listener shares ownership of the list, so it can still write to it after the map
        // entry is cleared.
        auto list = slot;
        auto l = platform::listener([list](platform::Event& e) { list->push_back(e.data()); });
        CEventBus::sharedBus().addEventListener(busEvent, l);
        _listeners.push_back(l);
    }
    return *slot;
}

// Changes what is read from now on. A module that read the table at its start keeps the old rows
// until it is started again.
void GameTest::putTable(const std::string& name, Json table) {
    store->addObject(name, std::make_shared<Json>(std::move(table)));
}

void GameTest::addLanguageTexts(const std::map<std::string, std::string>& texts, const std::string& dropPrefix) {
    // The language table left the store when it was read: it is taken from the archive again.
    platform::display::AssetManager shipped(1, false);
    // Read into a store of its own, so that tables a test has replaced with putTable() stay as
    // they are.
    ASSERT_NO_FATAL_FAILURE(loadShippedTables(shipped));
    const auto table = shipped.getObject("lang_cn");
    ASSERT_TRUE(table && table->is_array()) << "the build has no language table";
    auto rows = std::make_shared<Json>(Json::array());
    for (const Json& row : *table) {
        const Json* key = row.is_object() && row.contains("langid") ? &row["langid"] : nullptr;
        // An empty prefix drops nothing, and rows without a text key are kept. The new texts are
        // added after this filter, so they may use the dropped prefix themselves.
        const bool dropped =
            !dropPrefix.empty() && key && key->is_string() && key->get<std::string>().rfind(dropPrefix, 0) == 0;
        if (!dropped) rows->push_back(row);
    }
    for (const auto& [key, text] : texts) rows->push_back({{"langid", key}, {"lang_cn", text}});
    CToolLanguage::reset();
    CToolLanguage::o().setTableSource(CToolLanguage::TableSource{
        [rows](const std::string& name) { return name == "lang_cn" ? *rows : Json(nullptr); },
        [](const std::string&) {}});
    CToolLanguage::o().init();
    ASSERT_TRUE(CToolLanguage::o().isInited());
}

ScriptedServer& GameTest::scripted() {
    if (!_scripted) {
        _scripted = std::make_unique<ScriptedServer>();
        // The scripted connection replaces the shared instance before init(). From then on
        // connect() finds itself connected, so enter() and ask() go to the script as well.
        CRemoteCall::setInstance(std::make_unique<CRemoteCall>(*_scripted));
        bool done = false;
        CRemoteCall::o().init("127.0.0.1", 1, "", [&] { done = true; });
        // The connection completes on the test's clock, which has to be moved by hand; ten steps
        // are the limit, so a connection that fails cannot hang the test.
        for (int i = 0; i < 10 && !done; ++i) advance(1);
        EXPECT_TRUE(done) << "the scripted server did not connect";
    }
    return *_scripted;
}

}  // namespace zentrove::test
