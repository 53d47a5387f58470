#pragma once
// Card details and its evolution line with the build's art: a classic scene
// running, the growth and share screens recorded, the guide progress answered
// by the scripted server, and the two panel sounds told apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/AssetGroupManager.h"
#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/data/card/CardDataManager.h"
#include "game/module/cardShow/CModuleCardShow.h"
#include "game/support/CardUiTest.h"
#include "game/ui/cardShow/CardShowView.h"
#include "game/ui/guide/GuideService.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/sound/Sound.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

class CardShowFixture : public CardUiTest {
protected:
    using json = Json;

    std::vector<std::string> bundles() const override { return {"card.bundle", "cardshow.bundle", "guidepig.bundle"}; }

    void SetUp() override {
        CardUiTest::SetUp();
        if (HasFatalFailure()) return;
        auto& modules = CEngine::sharedEngine().moduleManager();
        for (const char* name : {"CModuleCardUpgraderGpu", "CModuleHeroCardEdit", "CModuleShareWeibo"}) {
            // Screens of their own; here only what card details hands them counts.
            recorders[name] = replaceWithRecorder(modules, name);
            ASSERT_TRUE(recorders[name]);
        }
        auto store = AssetGroupManager::o().defaultGpuAsset();
        ASSERT_TRUE(store);
        for (const char* n : {"s_click", "s_close"}) {
            sounds[n] = platform::sound::Sound::silence(60000);
            store->addSound(n, sounds[n]);
        }
        scripted().onRequest(GuideService::ROUTE_GET, [this](const json&) { return json{{"guides", guides}}; });
        CardDataManager::reset();
        originalTable = *JsonManager::o().getJson("cardbase");
    }
    void TearDown() override {
        CardUiTest::TearDown();
        // The card readers cache what this test's tables said.
        CardDataManager::reset();
    }

    // Type 202 grown to five level forms (2021 to 2025) and an awakened form 2026 with a skill of its own;
    // the demo table has no type of five levels.
    void useFiveLevelType() {
        Json grown = Json::array();
        Json base;
        for (const auto& row : originalTable) {
            if (row.value("cardtype", std::string()) != "202") grown.push_back(row);
            else if (row.value("cardid", std::string()) == "2021") base = row;
        }
        ASSERT_TRUE(base.is_object());
        const char* pictures[] = {"202_1", "202_2", "202_3", "205_3", "203_2", "202_4"};
        for (int k = 1; k <= 6; ++k) {
            Json row = base;
            row["cardid"] = "202" + std::to_string(k);
            row["level"] = std::to_string(std::min(k, 5));
            row["awaken"] = k == 6 ? "1" : "0";
            row["thumbnail"] = std::string("card_small_") + pictures[k - 1] + ".jpg";
            row["originpic"] = std::string("card_big_") + pictures[k - 1] + ".jpg";
            if (k == 6) {
                row["skilleffecttype"] = "5";
                row["skillcond_1"] = "0";
                row["skilleffectvalue_1"] = "60";
            }
            grown.push_back(row);
        }
        putTable("cardbase", grown);
        CardDataManager::reset();
    }

    // The guide progress loaded as game initialisation loads it; upgrading unlocked unless said otherwise.
    void progress(std::map<std::string, int> steps) {
        ASSERT_NO_FATAL_FAILURE(loadGuideProgress(guides, steps, 10, 30));
    }
    void unlockUpgrading(bool unlocked = true) {
        ASSERT_NO_FATAL_FAILURE(
            progress(unlocked ? std::map<std::string, int>{{"gudie_card_up_unlock", 1}, {"gcard_upgrade", 2}}
                              : std::map<std::string, int>{}));
    }

    std::shared_ptr<QCpuLayerScene> pushClassicScene(const std::string& name = "under") {
        auto scene = std::make_shared<QCpuLayerScene>(name);
        QELDirector::o().pushScene(scene);
        settle();
        return scene;
    }

    static CModuleCardShow* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleCardShow>(CModuleCardShow::NAME);
    }
    static CardShowView* view() { return module() ? module()->view().get() : nullptr; }

    void settle(double ms = 200) {
        for (double t = 0; t < ms; t += 20) advance(20);
    }
    // The card of the table at that level, of that many levels.
    static Card leveled(int id, int level, int maxLevel) {
        Card c = card(id);
        c.set("level", level);
        c.set("cardmaxlevel", maxLevel);
        return c;
    }
    // The panel sound played last: "s_click", "s_close" or "".
    std::string lastSound() const {
        for (const auto& [name, s] : sounds)
            if (CSoundManager::getInstance().curSound().sound == s) return name;
        return "";
    }
    void forgetSound() { CSoundManager::getInstance().setCurSound({}); }

    json guides = json::array();
    // The build's card table, as it was before a test changed it.
    json originalTable;
    std::map<std::string, std::shared_ptr<RecordingModule>> recorders;
    std::map<std::string, std::shared_ptr<platform::sound::Sound>> sounds;
};

}  // namespace zentrove::test
