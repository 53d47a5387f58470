/*
 * Brings a game-layer test up on a screen and feeds it art and player data. SetUp goes from the
 * base fixture to the screen, the driver and the started engine, and loads the tables last,
 * because the engine brings a store of its own. The loaders share one pattern: copy from the build
 * into the test's application folder, start the load, turn the loop a limited number of times
 * until a callback sets a flag, then check each result.
 */
#include "game/support/GameUiTest.h"

#include <filesystem>

#include "engine/asset/CJsonArchive.h"
#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/loader/CLoaderInfo.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideService.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/fs/WholeFile.h"

namespace zentrove::test {

namespace fs = std::filesystem;

// The size comes from the virtual windowSize, so a subclass changes it there and needs no override
// of this method.
void GameUiTest::adjustOptions(platform::RuntimeOptions& o) const {
    auto [w, h] = windowSize();
    o.windowWidth = w;
    o.windowHeight = h;
}

void GameUiTest::SetUp() {
    GameTest::SetUp();
    // A fatal assertion returns only from the function it stands in, so a failed base SetUp has to
    // be noticed here before a screen is built on it.
    if (HasFatalFailure()) return;
    _screen = std::make_unique<platform::display::Screen>(rt());
    _ui = std::make_unique<UiDriver>(rt());
    ASSERT_TRUE(_ui->bootEngine(1000, startChain())) << "the engine did not start on the test screen";
    ASSERT_NE(QCpuRootNode::existing(), nullptr);
    ASSERT_NE(QCpuRootNode::o().stage(), nullptr) << "the classic root is not on the stage";
    // Starting the engine made its own table store the one readers see; the
    // build's tables go into it, so putTable reaches the readers again.
    auto engineStore = CEngine::assetManager();
    ASSERT_TRUE(engineStore) << "the started engine has no table store";
    const auto archive = fs::path(ZENTROVE_TEST_APP_DIR) / "asset/media/alljson.zip";
    std::string error;
    const auto bytes = platform::WholeFile::read(archive, &error);
    ASSERT_TRUE(bytes.has_value()) << archive << ": " << error;
    ASSERT_GT(CJsonArchive::load(*bytes, *engineStore), 0u) << "no table in " << archive;
    // Assigned last: if an assertion above fails, store still names the one the base fixture left.
    store = engineStore;
}

void GameUiTest::TearDown() {
    // The gtest framework calls TearDown even after a fatal failure in SetUp, so _ui and _screen
    // may still be null here; reset on an empty pointer does nothing.
    _ui.reset();
    // The engine's listeners go before the screen they listen to.
    CEngine::destroySharedEngine();
    _screen.reset();
    GameTest::TearDown();
}

void GameUiTest::loadBundles(const std::vector<std::string>& files) {
    const fs::path built = fs::path(ZENTROVE_TEST_APP_DIR) / "asset/bundle";
    const fs::path here = appDir() / "asset/bundle";
    fs::create_directories(here);
    for (const auto& f : files) {
        ASSERT_TRUE(fs::exists(built / f)) << "the build has no bundle " << f;
        // A file already there is kept, so a test may name the same bundle in several calls;
        // copy_file reports an error when its target exists.
        if (!fs::exists(here / f)) fs::copy_file(built / f, here / f);
    }
    // Shared with the callback by value: if the wait below gives up, the function returns, and a
    // late callback still writes to a live flag.
    auto done = std::make_shared<bool>(false);
    CClass::loadBundle(files, nullptr, [done] { *done = true; });
    for (int i = 0; i < 500 && !*done; ++i) advance(10);
    ASSERT_TRUE(*done) << "the bundles did not finish loading";
    // The callback only says that loading ended. This check, by the same path the loader uses,
    // names the bundle that is absent.
    for (const auto& f : files) ASSERT_TRUE(CLoaderInfo::hasLoaderInfo(CClass::bundlePath(f))) << f << " did not load";
}

void GameUiTest::copyGpuBundles(const std::vector<std::string>& names) {
    for (const auto& b : names) {
        const fs::path packed = fs::path(ZENTROVE_TEST_APP_DIR) / "asset/media/gpubundle/png" / b;
        ASSERT_TRUE(fs::exists(packed / "layout.zjson")) << "the build packs no bundle " << b;
        const fs::path here = (appDir() / GpuBundleManager::o().bundleFolder(b)).parent_path();
        // Only the parent is made. Creating the bundle's own folder here would make the exists
        // test true and skip the copy.
        fs::create_directories(here.parent_path());
        if (!fs::exists(here)) fs::copy(packed, here, fs::copy_options::recursive);
    }
}

void GameUiTest::copyMedia(const std::vector<std::string>& files) {
    for (const auto& f : files) {
        const fs::path packed = fs::path(ZENTROVE_TEST_APP_DIR) / "asset/media" / f;
        ASSERT_TRUE(fs::exists(packed)) << "the build packs no media file " << f;
        const fs::path here = appDir() / "asset/media" / f;
        // A name may hold subfolders, so the parent of each target is made rather than asset/media
        // alone.
        fs::create_directories(here.parent_path());
        if (!fs::exists(here)) fs::copy_file(packed, here);
    }
}

void GameUiTest::loadGpuBundles(const std::vector<std::string>& names) {
    // Without this wrapper a failed copy would end copyGpuBundles alone, and the load would still
    // be started.
    ASSERT_NO_FATAL_FAILURE(copyGpuBundles(names));
    auto loaded = std::make_shared<bool>(false);
    // The callback takes and ignores whatever it is given, so success is judged per bundle by
    // getBundle after the wait.
    GpuBundleManager::o().loadMultiGpuBundle(names, [loaded](auto&&...) { *loaded = true; });
    for (int i = 0; i < 300 && !*loaded; ++i) advance(10);
    ASSERT_TRUE(*loaded) << "the GPU bundles did not finish loading";
    for (const auto& b : names) ASSERT_TRUE(GpuBundleManager::o().getBundle(b)) << b << " did not load";
}

void GameUiTest::loadGuideProgress(Json& guides, const std::map<std::string, int>& steps, int level, int energy) {
    // Earlier content is dropped. Steps {"a": 3, "b": 0} leave one row, guideName "a" with step 3.
    guides = Json::array();
    for (const auto& [n, st] : steps)
        if (st > 0) guides.push_back({{"guideName", n}, {"step", st}});
    CEngine::setData("CDataUserInfo",
                     {{"uid", 101}, {"level", level}, {"coin", 10}, {"diamond", 1}, {"energy", energy}});
    bool done = false;
    GuideService::inst().getUserGuideInfo([&] { done = true; });
    for (int i = 0; i < 20 && !done; ++i) advance(10);
    ASSERT_TRUE(done) << "the guide progress did not load";
    CEngine::exitModule("CModuleNetworkLoading");
    // This comes after the account data and the guide progress are in place, since the unlock
    // flags are worked out from both; the reset discards flags from an earlier call.
    ButtonService::reset();
    ButtonService::inst().init();
    ButtonService::inst().unlockButton();
}

}  // namespace zentrove::test
