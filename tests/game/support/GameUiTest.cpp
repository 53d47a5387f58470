#include "game/support/GameUiTest.h"

#include <filesystem>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/loader/CLoaderInfo.h"
#include "engine/ui/cpu/QCpuRootNode.h"

namespace zentrove::test {

namespace fs = std::filesystem;

void GameUiTest::adjustOptions(platform::RuntimeOptions& o) const {
    auto [w, h] = windowSize();
    o.windowWidth = w;
    o.windowHeight = h;
}

void GameUiTest::SetUp() {
    GameTest::SetUp();
    if (HasFatalFailure()) return;
    _screen = std::make_unique<platform::display::Screen>(rt());
    _ui = std::make_unique<UiDriver>(rt());
    ASSERT_TRUE(_ui->bootEngine()) << "the engine did not start on the test screen";
    ASSERT_NE(QCpuRootNode::existing(), nullptr);
    ASSERT_NE(QCpuRootNode::o().stage(), nullptr) << "the classic root is not on the stage";
}

void GameUiTest::TearDown() {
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
        if (!fs::exists(here / f)) fs::copy_file(built / f, here / f);
    }
    auto done = std::make_shared<bool>(false);
    CClass::loadBundle(files, nullptr, [done] { *done = true; });
    for (int i = 0; i < 500 && !*done; ++i) advance(10);
    ASSERT_TRUE(*done) << "the bundles did not finish loading";
    for (const auto& f : files)
        ASSERT_TRUE(CLoaderInfo::hasLoaderInfo(CClass::bundlePath(f))) << f << " did not load";
}

}  // namespace zentrove::test
