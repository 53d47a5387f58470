#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/utils/CToolLanguage.h"
#include "game/data/card/CardDataManager.h"
#include "game/data/heroCard/HeroCardDataManager.h"
#include "game/support/GameTest.h"
#include "platform/display/gpu/AssetManager.h"

namespace zentrove::test {

// The game layer with the demo tables, each card reader starting from them afresh.
class CardTables : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        CardDataManager::reset();
        HeroCardDataManager::reset();
    }
    void TearDown() override {
        CardDataManager::reset();
        HeroCardDataManager::reset();
        GameTest::TearDown();
    }
    // Replaces a table of the store (card readers must be reset to see it).
    void putTable(const std::string& name, Json table) {
        store->removeObject(name);
        store->addObject(name, std::make_shared<Json>(std::move(table)));
    }
    int warnings() const {
        int n = 0;
        for (const auto& l : logLines())
            if (l.starts_with("[WARN]")) ++n;
        return n;
    }
};

}  // namespace zentrove::test
