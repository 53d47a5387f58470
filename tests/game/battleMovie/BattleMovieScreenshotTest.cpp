// The battle movie as a player sees it, drawn from the build's art on the
// headless screen and the virtual clock, against kept reference pictures
// (ZENTROVE_UPDATE_REFERENCE=1 renews them): the armies on their march, and
// a blast over the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/asset/AssetGroupManager.h"
#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/data/card/CardDataManager.h"
#include "game/module/battle/CModuleBattleMovie.h"
#include "game/support/GameUiTest.h"
#include "game/ui/battle/gpu/GateEndFont.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "game/ui/battleMovie/BattleMovieLoadController.h"
#include "game/ui/battleMovie/BattleMovieRootView.h"
#include "platform/display/gpu/bundle/BitmapFont.h"
#include "support/ReferenceImage.h"

namespace zentrove::test {
namespace {

namespace fs = std::filesystem;
using json = Json;

// A card as the round carries it: the card table's record (with its name and highest level) and the
// round's figures.
json card(const char* cardid, int strength, int power) {
    const Json* row = CardDataManager::getCardEnhancedInfoByCardID(std::stoi(cardid));
    EXPECT_NE(row, nullptr) << cardid;
    json out = row ? *row : json::object();
    out["strength"] = strength;
    out["power"] = power;
    return out;
}

class BattleMovieScreenshot : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadGpuBundles({"battle_normal"}));
        // The run's art, as the start-up loading leaves it, and this duel's, as the battle's ready step loads it.
        const std::vector<std::string> run = {"B_others.xml", "B_s_dead.xml", "B_minusAtlas.xml"};
        const std::vector<std::string> duel = {"B_s_renbubing_1.xml", "B_h_renjiangnan_1.xml",
                                               "B_s_shourenqibing_2.xml", "B_h_zuanshijiang_2.xml", "B_bg_1.gtx"};
        std::vector<std::string> files;
        for (const auto& list : {run, duel})
            for (const auto& f : list) {
                if (f.ends_with(".gtx")) {
                    files.push_back("gtxWindows/" + f);
                } else {
                    files.push_back(f);
                    files.push_back(f.substr(0, f.size() - 4) + ".png");
                }
            }
        // The two cards' heads and elements, which the panels load as pictures.
        for (const char* f : {"card_head_201_1.png", "card_head_206_1.png", "elemental_sx1.png", "elemental_sx6.png"})
            files.push_back(f);
        ASSERT_NO_FATAL_FAILURE(copyMedia(files));
        // The strength figures' digits, as the battle's ready step registers them.
        font = GateEndFont::registerFromBundle();
        ASSERT_NE(font, nullptr);
        AssetGroupManager::o().enqueueInGroup(CModuleBattleMovie::RUN_GROUP, run);
        bool runLoaded = false;
        AssetGroupManager::o().loadQueue([&](double r) { runLoaded = runLoaded || r >= 1; });
        ASSERT_TRUE(pumpUntil([&] { return runLoaded; }, 5, 20));
        auto& loader = BattleMovieLoadController::o();
        loader.setAssets(duel);
        std::vector<bool> loaded;
        loader.loadAssets([&](bool ok) { loaded.push_back(ok); });
        ASSERT_TRUE(pumpUntil([&] { return !loaded.empty(); }, 5, 20));
        ASSERT_EQ(loaded, std::vector<bool>{true}) << "the build has every file of the list";

        BattleParams::setParams(json{{"battleType", 2}, {"animBgName", "B_bg_1"}});
        BattleRandom::setSource([this] {
            seed = seed * 1103515245u + 12345u;
            return static_cast<double>((seed >> 8) % 10000) / 10000.0;
        });
        battle = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(battle);
        advance(40);
    }
    void TearDown() override {
        auto* m = CEngine::sharedEngine().moduleManager().getModule(CModuleBattleMovie::NAME);
        if (m && m->isEnter()) CEngine::exitModule(CModuleBattleMovie::NAME);
        callback.reset();
        battle.reset();
        if (font) platform::gpu::BitmapFont::unregisterFont(font.get());
        font.reset();
        GameUiTest::TearDown();
    }

    BattleMovieRootView* play(const json& roundParams) {
        callback = ParamRef::callback([](const Json&) {});
        CEngine::enterModule(CModuleBattleMovie::NAME,
                             {{"params", roundParams}, {"callback", ParamRef::ref(callback)}});
        return BattleMovieRootView::o();
    }
    // Frames of 1/30 s until the movie is in that phase; false when it never came.
    bool runToPhase(BattleMovieRootView* view, const std::string& phase, double maxMs = 20000) {
        for (double t = 0; t < maxMs; t += 1000.0 / 30) {
            if (view->phase() == phase) return true;
            advance(1000.0 / 30);
        }
        return view->phase() == phase;
    }
    void expectReference(const std::string& name) {
        TempDir dir;
        const auto shot = dir.path() / name;
        const auto reference = fs::path(ZENTROVE_TEST_SOURCE_DIR) / "reference" / name;
        ASSERT_TRUE(ui().screenshot(shot.string()));
        const auto pair = shotBesideReference(shot, reference);
        ASSERT_TRUE(pair);
        EXPECT_LT(pair->stray(), pair->strayLimit()) << pair->stray() << " pixels differ";
    }

    std::shared_ptr<QCpuGpuScene> battle;
    std::shared_ptr<ParamRef::Callback> callback;
    std::shared_ptr<platform::gpu::BitmapFont> font;
    uint32_t seed = 7;
};

TEST_F(BattleMovieScreenshot, TheArmiesOnTheirMarchMatchTheReference) {
    // Foot soldiers against riders, no shooter: the march follows the stand.
    auto* view = play({{"round",
                        {{"myChoose", {{"soldierNum", 5}, {"card", card("2001", 46, 6)}}},
                         {"oppoChoose", {{"soldierNum", 4}, {"card", card("2061", 31, 4)}}}}},
                       {"win", true}});
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(runToPhase(view, BattleMovieRootView::State_March));
    advance(800);
    ASSERT_EQ(view->phase(), BattleMovieRootView::State_March) << "still marching when the picture is taken";
    expectReference("battle_movie_march.png");
}

TEST_F(BattleMovieScreenshot, ABlastOverTheFieldMatchesTheReference) {
    // The winner committed no soldiers: its card's blast plays after the stand.
    auto* view = play({{"round",
                        {{"myChoose", {{"soldierNum", 0}, {"card", card("2001", 52, 8)}}},
                         {"oppoChoose", {{"soldierNum", 5}, {"card", card("2061", 30, 4)}}}}},
                       {"win", true}});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->blastType(), 1);
    ASSERT_TRUE(runToPhase(view, BattleMovieRootView::State_Blast));
    advance(2500);
    ASSERT_EQ(view->phase(), BattleMovieRootView::State_Blast) << "the blast still on when the picture is taken";
    expectReference("battle_movie_blast.png");
}

}  // namespace
}  // namespace zentrove::test
