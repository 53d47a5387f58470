#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/asset/AssetGroupManager.h"
#include "engine/asset/CJsonArchive.h"
#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/card/CardDataManager.h"
#include "game/data/heroCard/HeroCardDataManager.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/fs/WholeFile.h"
#include "support/TestRuntime.h"

namespace zentrove::test {

// Puts the demo tables this build packed into a new table store, as the
// client loads them at start, and builds the language table from them;
// none (with a test failure) when they cannot be read.
inline std::shared_ptr<platform::display::AssetManager> loadDemoTables() {
    auto store = std::make_shared<platform::display::AssetManager>(1, false);
    AssetGroupManager::o().setDefaultGpuAsset(store);
    const auto bytes =
        platform::WholeFile::read(std::filesystem::path(ZENTROVE_TEST_APP_DIR) / "asset/media/alljson.zip");
    EXPECT_TRUE(bytes.has_value());
    if (!bytes || CJsonArchive::load(*bytes, *store) == 0) return nullptr;
    CToolLanguage::o().setTableSource(CToolLanguage::TableSource{
        [](const std::string& name) {
            auto table = JsonManager::o().getJson(name);
            return table ? std::move(*table) : nlohmann::json(nullptr);
        },
        [](const std::string&) {}});
    CToolLanguage::o().init();
    EXPECT_TRUE(CToolLanguage::o().isInited());
    CardDataManager::reset();
    HeroCardDataManager::reset();
    return store;
}

inline void dropDemoTables() {
    CardDataManager::reset();
    HeroCardDataManager::reset();
    CToolLanguage::reset();
    JsonManager::reset();
    AssetGroupManager::reset();
}

// The demo tables in the table store, with the language table.
class CardTables : public TestRuntime {
protected:
    void SetUp() override {
        TestRuntime::SetUp();
        store = loadDemoTables();
        ASSERT_TRUE(store);
    }
    void TearDown() override {
        dropDemoTables();
        store.reset();
        TestRuntime::TearDown();
    }
    // Replaces a table of the store (readers must be reset to see it).
    void putTable(const std::string& name, nlohmann::json table) {
        store->removeObject(name);
        store->addObject(name, std::make_shared<nlohmann::json>(std::move(table)));
    }
    std::string lang(const std::string& key, const nlohmann::json& params = nullptr) {
        return CToolLanguage::o().getLanguageString(key, params);
    }
    int warnings() const {
        int n = 0;
        for (const auto& l : logLines())
            if (l.starts_with("[WARN]")) ++n;
        return n;
    }

    std::shared_ptr<platform::display::AssetManager> store;
};

}  // namespace zentrove::test
