// What the battle screen looks like on my turn of the first round, from the
// demo content, against a kept reference picture (ZENTROVE_UPDATE_REFERENCE=1
// renews it).
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine/CEngine.h"
#include "game/battle/entry/EntryFixture.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/module/battle/CModuleBattle.h"
#include "game/module/battle/CModuleBattleReady.h"
#include "support/ReferenceImage.h"

using namespace zentrove;
using namespace zentrove::test;
using json = zentrove::Json;
namespace fs = std::filesystem;

namespace {

int brightness(std::uint32_t rgb) {
    return static_cast<int>(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF));
}

// The mean brightness of the 21 x 21 square around a point (the art's lettering has dark strokes).
int areaBrightness(const ScreenImage& image, int x, int y) {
    int sum = 0, n = 0;
    for (int dy = -10; dy <= 10; ++dy)
        for (int dx = -10; dx <= 10; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= image.width() || py >= image.height()) continue;
            sum += brightness(image.rgb(px, py));
            ++n;
        }
    return n ? sum / n : 0;
}

class BattleRoundScreenshot : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBattleArt());
        // The small faces show the cards' portraits, as the packed application folder has them.
        std::vector<std::string> portraits;
        for (const auto& e : fs::directory_iterator(fs::path(ZENTROVE_TEST_APP_DIR) / "asset/media"))
            if (e.path().filename().string().rfind("card_small_", 0) == 0)
                portraits.push_back(e.path().filename().string());
        ASSERT_FALSE(portraits.empty()) << "the build packs no card portraits";
        ASSERT_NO_FATAL_FAILURE(copyMedia(portraits));
        record("CModuleBattleAccount");
        CEngine::enterDataModule(CSystemSetting::NAME);
        auto& s = scripted();
        s.onRequest("battle.battleHandler.getDuel", [this](const json&) { return json{{"duel", duel}}; });
        s.onRequest("battle.battleHandler.readyDuel", json::object());
        s.onRequest("battle.battleHandler.readyRound", json::object());
        advance(10);
    }
    void TearDown() override {
        auto* b = CEngine::sharedEngine().moduleManager().getModule(CModuleBattle::NAME);
        if (b && b->isEnter()) CEngine::exitModule(CModuleBattle::NAME);
        EntryTest::TearDown();
    }
    json duel = [] {
        json d = entryDuel();
        d["firstPlayer"] = "player1";
        return d;
    }();
};

TEST_F(BattleRoundScreenshot, MyTurnInTheFirstRoundMatchesItsReference) {
    CEngine::enterModule(CModuleBattle::NAME, json{{"battleType", 2}});
    ASSERT_NO_FATAL_FAILURE(playToMyFirstTurn(duel));
    ASSERT_NE(ui().find("BattleView"), nullptr);
    // Where the two rows' first cards stand on screen.
    std::vector<platform::display::Point> cards;
    for (const char* n : {"QELRootNode/**/myCardGpu_1", "QELRootNode/**/oppoCardGpu_1"}) {
        auto* node = ui().find(n);
        ASSERT_NE(node, nullptr) << n;
        ASSERT_TRUE(UiDriver::isShown(*node)) << n;
        cards.push_back(UiDriver::screenCentre(*node));
    }

    TempDir dir;
    const auto shot = dir.path() / "battle_round.png";
    const auto reference = fs::path(ZENTROVE_TEST_SOURCE_DIR) / "reference" / "battle_round.png";
    ASSERT_TRUE(ui().screenshot(shot.string()));
    const auto pair = shotBesideReference(shot, reference);
    ASSERT_TRUE(pair);
    EXPECT_LT(pair->stray(), pair->strayLimit()) << pair->stray() << " pixels differ";

    // The battle's GPU layer shows through the screen: both rows' cards and both players' panels are drawn
    // over the empty ground at the left of the rows.
    const int ground = areaBrightness(pair->shot, 60, 280);
    EXPECT_LT(ground, 120);
    std::vector<std::pair<int, int>> drawn;
    for (const auto& c : cards) drawn.emplace_back(static_cast<int>(c.x), static_cast<int>(c.y));
    drawn.emplace_back(240, 40);   // the opponent's panel
    drawn.emplace_back(240, 620);  // my panel
    for (const auto& [x, y] : drawn) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_GT(areaBrightness(pair->shot, x, y), ground + 40);
    }
}

}  // namespace
