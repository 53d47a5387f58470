#include "game/support/CardUiTest.h"

#include <filesystem>

#include "engine/asset/CJsonArchive.h"
#include "engine/engine/CEngine.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/fs/WholeFile.h"

namespace zentrove::test {

void CardUiTest::SetUp() {
    GameUiTest::SetUp();
    if (HasFatalFailure()) return;
    // Starting the engine replaced the table store with the engine's own.
    auto engineStore = CEngine::assetManager();
    ASSERT_TRUE(engineStore);
    const auto archive = std::filesystem::path(ZENTROVE_TEST_APP_DIR) / "asset/media/alljson.zip";
    std::string error;
    const auto bytes = platform::WholeFile::read(archive, &error);
    ASSERT_TRUE(bytes.has_value()) << archive << ": " << error;
    ASSERT_GT(CJsonArchive::load(*bytes, *engineStore), 0u);
    store = engineStore;
    ASSERT_NO_FATAL_FAILURE(loadBundles(bundles()));
}

}  // namespace zentrove::test
