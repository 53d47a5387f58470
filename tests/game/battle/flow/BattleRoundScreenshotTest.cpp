// What the battle screen looks like on my turn of the first round, from the
// demo content, against a kept reference picture (ZENTROVE_UPDATE_REFERENCE=1
// renews it).
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine/CEngine.h"
#include "game/battle/entry/EntryFixture.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/module/battle/CModuleBattle.h"
#include "game/module/battle/CModuleBattleReady.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/gpu/cardeffect/SCrashCardMine.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"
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

// A node's box on the stage.
struct Box {
    std::string name;
    platform::display::Rectangle r;
};

bool overlap(const platform::display::Rectangle& a, const platform::display::Rectangle& b) {
    // Touching edges are no overlap; fractional placements may meet by a hair.
    constexpr double hair = 0.5;
    return a.x + a.width > b.x + hair && b.x + b.width > a.x + hair && a.y + a.height > b.y + hair &&
           b.y + b.height > a.y + hair;
}

bool inside(const platform::display::Rectangle& a, const platform::display::Rectangle& outer) {
    return a.x >= outer.x - 0.5 && a.y >= outer.y - 0.5 && a.x + a.width <= outer.x + outer.width + 0.5 &&
           a.y + a.height <= outer.y + outer.height + 0.5;
}

// The spread of a channel sum over the square of side 2 * half around a point: a flat fill spreads nothing.
int spread(const ScreenImage& image, int x, int y, int half) {
    int lo = 255 * 3, hi = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            const int b = brightness(image.rgb(x + dx, y + dy));
            lo = std::min(lo, b);
            hi = std::max(hi, b);
        }
    return hi - lo;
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
    BattleView* battleView() { return dynamic_cast<BattleView*>(ui().find("BattleView")); }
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
    // Each small face shows its card's portrait: the picture area is drawn, not one flat colour, and two
    // cards' portraits differ.
    for (const auto& c : cards) {
        SCOPED_TRACE("portrait at " + std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_GT(spread(pair->shot, static_cast<int>(c.x), static_cast<int>(c.y) - 40, 30), 120);
    }
    int differ = 0;
    for (int dy = -60; dy <= 0; ++dy)
        for (int dx = -50; dx <= 50; ++dx)
            if (pair->shot.rgb(static_cast<int>(cards[0].x) + dx, static_cast<int>(cards[0].y) + dy) !=
                pair->shot.rgb(static_cast<int>(cards[1].x) + dx, static_cast<int>(cards[1].y) + dy))
                ++differ;
    EXPECT_GT(differ, 101 * 61 / 2) << "two cards show the same picture";

    std::vector<std::pair<int, int>> drawn;
    for (const auto& c : cards) drawn.emplace_back(static_cast<int>(c.x), static_cast<int>(c.y));
    drawn.emplace_back(240, 40);   // the opponent's panel
    drawn.emplace_back(240, 620);  // my panel
    for (const auto& [x, y] : drawn) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_GT(areaBrightness(pair->shot, x, y), ground + 40);
    }
}

TEST_F(BattleRoundScreenshot, NoPartOfTheRoundScreenLiesOverAnother) {
    CEngine::enterModule(CModuleBattle::NAME, json{{"battleType", 2}});
    ASSERT_NO_FATAL_FAILURE(playToMyFirstTurn(duel));
    const platform::display::Rectangle stage{0, 0, 960, 640};
    auto box = [this](const std::string& path) -> std::optional<Box> {
        auto* node = ui().find(path);
        EXPECT_NE(node, nullptr) << path;
        if (!node || !UiDriver::isShown(*node)) return std::nullopt;
        return Box{path, node->getBounds(nullptr)};
    };
    // The screen's parts: the buttons, both panels, the shown cards and the chat button.
    std::vector<Box> parts;
    for (const char* p : {"QELRootNode/**/escapeButton", "QELRootNode/**/ruleButton", "QELRootNode/**/settingButton",
                          "QELRootNode/**/entrustButton", "QELRootNode/**/spr_player_myself/**/bg",
                          "QELRootNode/**/spr_player_oppo/**/bg", "QELRootNode/**/myCardGpu_0/**/bg",
                          "QELRootNode/**/myCardGpu_1/**/bg", "QELRootNode/**/oppoCardGpu_0/**/bg",
                          "QELRootNode/**/oppoCardGpu_1/**/bg", "myPlayerPanel/**/chatButton"})
        if (auto b = box(p)) parts.push_back(*b);
    for (const char* speed : {"speedButton1", "speedButton1_5", "speedButton2"}) {
        auto* node = ui().find(std::string("QELRootNode/**/") + speed);
        if (node && UiDriver::isShown(*node)) parts.push_back({speed, node->getBounds(nullptr)});
    }
    ASSERT_EQ(parts.size(), 12u);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(inside(parts[i].r, stage)) << parts[i].name << " leaves the screen";
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(overlap(parts[i].r, parts[j].r)) << parts[i].name << " lies over " << parts[j].name;
    }
    // Within each panel: the name, the two figures, the two bars and the turn mark stand apart, inside the panel.
    for (const char* panel : {"spr_player_myself", "spr_player_oppo"}) {
        SCOPED_TRACE(panel);
        const std::string at = std::string("QELRootNode/**/") + panel + "/**/";
        auto bg = box(at + "bg");
        ASSERT_TRUE(bg);
        std::vector<Box> inner;
        for (const char* p : {"nameLabel", "remainSoldierLabel", "lifeLabel", "soldierBarBg", "lifeBarBg",
                              "firstPlayerImage", "secondPlayerImage", "headpic_position"})
            if (auto b = box(at + p)) inner.push_back(*b);
        for (std::size_t i = 0; i < inner.size(); ++i) {
            EXPECT_TRUE(inside(inner[i].r, bg->r)) << inner[i].name << " leaves the panel";
            for (std::size_t j = i + 1; j < inner.size(); ++j)
                EXPECT_FALSE(overlap(inner[i].r, inner[j].r)) << inner[i].name << " lies over " << inner[j].name;
        }
    }
}

// My thunder card strikes the opponent's second card: the thunder ball is on its way.
TEST_F(BattleRoundScreenshot, AnElementHitInProgressMatchesItsReference) {
    CEngine::enterModule(CModuleBattle::NAME, json{{"battleType", 2}});
    ASSERT_NO_FATAL_FAILURE(playToMyFirstTurn(duel));
    auto* view = battleView();
    ASSERT_NE(view, nullptr);
    // As at a round's end, where the cards going out took the timer away.
    view->timerPanel()->setVisible(false);
    auto from = view->myCardViewList().at(0);
    auto to = view->oppoCardViewList().at(1);
    bool done = false;
    auto hit = SHitEffectBase::make(SHitEffectBase::elementOf(from->card()->get("elementalid")), view, from.get(),
                                    to.get(), [&] { done = true; });
    hit->showEffect();
    // The lead-in (11/30 s), then the ball is under way for 17/30 s.
    for (int i = 0; i < 200 && !ui().find("QELRootNode/**/mc_hitcard_lei"); ++i) advance(10);
    ASSERT_NE(ui().find("QELRootNode/**/mc_hitcard_lei"), nullptr) << "no thunder ball";
    advance(350);
    ASSERT_NO_FATAL_FAILURE(expectScreenLikeReference(ui(), "battle_element_hit.png"));
    for (int i = 0; i < 500 && !done; ++i) advance(10);
    EXPECT_TRUE(done);
}

// My second card flies at the opponent's panel, tilted and swelling, before its impact.
TEST_F(BattleRoundScreenshot, ACrashInProgressMatchesItsReference) {
    CEngine::enterModule(CModuleBattle::NAME, json{{"battleType", 2}});
    ASSERT_NO_FATAL_FAILURE(playToMyFirstTurn(duel));
    auto* view = battleView();
    ASSERT_NE(view, nullptr);
    // As at a round's end, where the cards going out took the timer away.
    view->timerPanel()->setVisible(false);
    auto card = view->myCardViewList().at(1);
    bool done = false;
    auto crash = std::make_shared<SCrashCardMine>(
        view, card.get(), [&] { done = true; }, true);
    crash->showEffect();
    ASSERT_NE(crash->image3d(), nullptr);
    EXPECT_FALSE(card->visible());
    // Half-way down the strike (0.3 s of tilt, then 0.5 s to the impact).
    advance(600);
    ASSERT_FALSE(done);
    ASSERT_NO_FATAL_FAILURE(expectScreenLikeReference(ui(), "battle_crash.png"));
    for (int i = 0; i < 200 && !done; ++i) advance(10);
    EXPECT_TRUE(done);
    EXPECT_TRUE(card->visible());
}

}  // namespace
