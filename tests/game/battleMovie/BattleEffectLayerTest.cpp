/*
 * Checks the overlay of the battle movie: two card panels filled from round data, blood bars,
 * strength figures and the closing damage and banner. Every test mounts a BattleEffectLayer on a
 * headless stage over a small bundle written by the fixture, so all sizes are known. Still
 * contents are read straight after mounting, while the animated ones are stepped through by the
 * fixture's clock and compared at fixed times. Named effects go through showEffectUpdate, and the
 * end of the movie shows as an entry in exitTimes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/gpu/QELImageLoader.h"
#include "game/battleMovie/MovieFixture.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "support/GpuBundleFiles.h"

namespace zentrove::test {
namespace {

using platform::gpu::BundleSprite;
using platform::gpu::GpuTextField;
using platform::gpu::Image;

// Width of the rarity bar pictures, shared by the bundle below and by the pivot check of the
// mirrored bar, so the two cannot drift apart.
constexpr double RARITY_W = 90;

// The overlay over a panel sprite of known geometry: a bundle "battle_normal" of the test's own.
class OverlayTest : public MovieFixture {
protected:
    // Writes the bundle into the application's asset folder, so it has to run before anything
    // loads "battle_normal". The child names are the ones under which the panel parts are looked
    // up later.
    void prepareBundles() override {
        GpuBundleFiles b;
        b.pictures = {{"img_cardbar_5", static_cast<int>(RARITY_W), 10, 0xFFFF8000},
                      {"img_cardbar_4", static_cast<int>(RARITY_W), 10, 0xFF8000FF},
                      {"img_cardbar_1", static_cast<int>(RARITY_W), 10, 0xFF808080},
                      {"img_moviestar", 26, 26, 0xFFFFFF00},
                      {"img_movieemptystar", 22, 22, 0xFF404040},
                      {"img_bar", 120, 8, 0xFF00FF00}};
        Json symbols = Json::object();
        for (const char* img :
             {"img_cardbar_5", "img_cardbar_4", "img_cardbar_1", "img_moviestar", "img_movieemptystar", "img_bar"})
            symbols[img] = {{"kind", "image"}, {"texture", img}};
        // The holders start out empty, so whatever a test finds in them was put there by the
        // layer.
        symbols["spr_empty"] = {{"kind", "sprite"}, {"children", Json::array()}};
        symbols["txt_field"] = {{"kind", "text"}, {"width", 120}, {"height", 30}, {"text", ""}, {"size", 20}};
        Json panel = Json::array();
        for (const char* holder : {"headPos", "elementalPos", "rarityPos", "starPos"})
            panel.push_back({{"symbol", "spr_empty"}, {"name", holder}});
        for (const char* text : {"nameText", "leadershipText", "powerText", "strengthText"})
            panel.push_back({{"symbol", "txt_field"}, {"name", text}});
        // Both bars use the same picture, 120 wide, so an experience share of 0.5 must come out 60
        // wide.
        panel.push_back({{"symbol", "img_bar"}, {"name", "expBar"}});
        panel.push_back({{"symbol", "img_bar"}, {"name", "awakenBar"}});
        symbols["spr_cardPanel"] = {{"kind", "sprite"}, {"children", panel}};
        // Both sides are instances of one panel symbol, so any difference between them, such as
        // the mirrored rarity bar, comes from the layer and not from the bundle.
        symbols["spr_moviePanel"] = {
            {"kind", "sprite"},
            {"children",
             {{{"symbol", "spr_cardPanel"}, {"name", "myCardPanel"}, {"x", 20}, {"y", 60}},
              {{"symbol", "spr_cardPanel"}, {"name", "oppoCardPanel"}, {"x", 700}, {"y", 60}}}}};
        b.symbols = symbols;
        b.writeTo(appDir() / "asset/media/gpubundle/png/battle_normal");
    }

    // Every call replaces the stage and the layer, so a test can mount once per case and start
    // afresh. Null data is allowed and brings up the layer's sample cards.
    BattleEffectLayer& mount(Json p) {
        headless = std::make_shared<platform::gpu::GpuStage>(960, 640);
        layer = std::make_shared<BattleEffectLayer>(BattleEffectLayer::Effect_Init, std::move(p));
        headless->addChild(layer);
        return *layer;
    }
    BundleSprite& panel(bool mine) {
        auto* p = layer->cardPanel(mine);
        EXPECT_NE(p, nullptr);
        return *p;
    }
    std::string text(bool mine, const std::string& name) {
        auto t = std::dynamic_pointer_cast<GpuTextField>(panel(mine).getChildByName(name));
        return t ? t->text() : "<none>";
    }
    std::shared_ptr<platform::gpu::GpuSprite> holder(bool mine, const std::string& name) {
        return std::dynamic_pointer_cast<platform::gpu::GpuSprite>(panel(mine).getChildByName(name));
    }
    // Builds the round data the layer takes: a card and a soldier count for each side. Those
    // counts become the first blood figures, "x3" and "x4" by default.
    static Json round(Json mine, Json oppo, int myBlood = 3, int oppoBlood = 4) {
        return {{"round",
                 {{"myChoose", {{"soldierNum", myBlood}, {"card", std::move(mine)}}},
                  {"oppoChoose", {{"soldierNum", oppoBlood}, {"card", std::move(oppo)}}}}},
                {"win", true}};
    }
    // A card with nothing special about it: no actual values, no experience, not awakened, one
    // star at most. Tests add just the keys they are about.
    static Json baseCard() {
        return {{"cardid", 2001}, {"cardname", "Archer"}, {"leadership", 3},   {"power", 120},    {"strength", 40},
                {"rarity", 1},    {"level", 1},           {"cardmaxlevel", 1}, {"elementalid", 3}};
    }
    std::shared_ptr<BattleEffectLayer> layer;
};

TEST_F(OverlayTest, PanelFiguresAreTheActualValuesOrTheCardsOwn) {
    Json plain = baseCard();
    Json actual = baseCard();
    // The actual values differ from the card's own 3, 120 and 40, so the text shows which of the
    // two was taken.
    actual["leadership_actual"] = 5;
    actual["power_actual"] = 150;
    actual["strength_actual"] = 70;
    struct Case {
        const char* name;
        Json mine, oppo;
        std::string myLead, myPower, myStrength, oppoLead, oppoPower, oppoStrength;
    };
    // The two cases are mirror images, so figures written to the wrong side would show up.
    const std::vector<Case> cases = {
        {"mine actual", actual, plain, "5", "150", "70", "3", "120", "40"},
        {"theirs actual", plain, actual, "3", "120", "40", "5", "150", "70"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mount(round(c.mine, c.oppo));
        EXPECT_EQ(text(true, "nameText"), "Archer");
        EXPECT_EQ(text(true, "leadershipText"), c.myLead);
        EXPECT_EQ(text(true, "powerText"), c.myPower);
        EXPECT_EQ(text(true, "strengthText"), c.myStrength);
        EXPECT_EQ(text(false, "leadershipText"), c.oppoLead);
        EXPECT_EQ(text(false, "powerText"), c.oppoPower);
        EXPECT_EQ(text(false, "strengthText"), c.oppoStrength);
        // The strength is held as a number besides being written as text, and both must come from
        // the same value.
        EXPECT_EQ(layer->leftStrenthNum(), std::stoi(c.myStrength));
        EXPECT_EQ(layer->rightStrenthNum(), std::stoi(c.oppoStrength));
        auto strength = std::dynamic_pointer_cast<GpuTextField>(panel(true).getChildByName("strengthText"));
        ASSERT_TRUE(strength);
        EXPECT_EQ(strength->fontName(), "gateEndFont");
        EXPECT_DOUBLE_EQ(strength->fontSize(), 65);
        // With its figures filled in and at rest, the info panel is drawn from its cache.
        EXPECT_TRUE(layer->infoPanel()->isFlattened());
    }
}

// Level 3 of 5 gives three full stars and two empty ones. The next star stands 29 further on after
// a full one and 26 after an empty one, hence 87 and then 113. The empty picture is 4 lower in
// height than the full one and is set down by 3.
TEST_F(OverlayTest, StarsStandFullThenEmptyAndLower) {
    Json c = baseCard();
    c["cardmaxlevel"] = 5;
    c["level"] = 3;
    mount(round(c, c));
    auto stars = holder(true, "starPos");
    ASSERT_TRUE(stars);
    ASSERT_EQ(stars->numChildren(), 5);
    const std::vector<double> xs = {0, 29, 58, 87, 113};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto star = stars->getChildAt(i);
        EXPECT_EQ(star->name(), i < 3 ? "img_moviestar" : "img_movieemptystar");
        EXPECT_DOUBLE_EQ(star->x(), xs[static_cast<size_t>(i)]);
        EXPECT_DOUBLE_EQ(star->y(), i < 3 ? 0 : 3);
    }
}

TEST_F(OverlayTest, RarityBarsByRarityAndOnlyTheOpponentsMirrored) {
    const std::vector<std::pair<int, std::string>> cases = {
        {5, "img_cardbar_5"}, {4, "img_cardbar_4"}, {3, "img_cardbar_1"}, {2, "img_cardbar_1"}, {1, "img_cardbar_1"}};
    for (const auto& [rarity, bar] : cases) {
        SCOPED_TRACE(rarity);
        Json c = baseCard();
        // The rarity goes in as a string here, while the base card has a number, so both forms
        // must be understood.
        c["rarity"] = std::to_string(rarity);
        mount(round(c, c));
        for (bool mine : {true, false}) {
            auto h = holder(mine, "rarityPos");
            ASSERT_TRUE(h);
            ASSERT_EQ(h->numChildren(), 1);
            EXPECT_EQ(h->getChildAt(0)->name(), bar);
            EXPECT_DOUBLE_EQ(h->scaleX(), mine ? 1 : -1);
            // A scale of -1 alone would flip the bar to the other side of its holder's position.
            // With the pivot at 90 the left edge lands at 90 and the right edge at 0, so the
            // mirrored bar covers the same stretch as the plain one.
            EXPECT_DOUBLE_EQ(h->pivotX(), mine ? 0 : RARITY_W);
        }
    }
}

// The experience bar is cut to exp / needexp, so 30 of 60 gives 0.5 and a missing exp gives 0. A
// needexp of -1, or none at all, leaves it full. Card 1011 with a skill effect type counts as
// awakened without carrying the awaken flag.
TEST_F(OverlayTest, AwakenedAndHeroCardsShowTheAwakeningBarOthersTheCutExperienceBar) {
    struct Case {
        const char* name;
        Json extra;
        bool awaken;
        double expShare;
    };
    const std::vector<Case> cases = {
        {"awakened", {{"awaken", "1"}}, true, 1},
        {"hero card with a skill", {{"cardid", 1011}, {"skilleffecttype", "3"}}, true, 1},
        {"half way", {{"exp", 30}, {"needexp", 60}}, false, 0.5},
        {"no exp yet", {{"needexp", 60}}, false, 0},
        {"top level", {{"exp", 30}, {"needexp", -1}}, false, 1},
        {"no need", {{"exp", 30}}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json card = baseCard();
        for (const auto& [k, v] : c.extra.items()) card[k] = v;
        mount(round(card, baseCard()));
        auto exp = std::dynamic_pointer_cast<Image>(panel(true).getChildByName("expBar"));
        auto awaken = std::dynamic_pointer_cast<Image>(panel(true).getChildByName("awakenBar"));
        ASSERT_TRUE(exp && awaken);
        EXPECT_EQ(awaken->visible(), c.awaken);
        EXPECT_EQ(exp->visible(), !c.awaken);
        // The width matters only while the experience bar is shown; for awakened cards it is
        // hidden behind the other bar's turn.
        if (!c.awaken) {
            EXPECT_NEAR(exp->width(), 120 * c.expShare, 1e-6);
        }
    }
}

TEST_F(OverlayTest, ElementPicturesOfATrainingCourseBattleAreTheGuideOnes) {
    for (bool guide : {false, true}) {
        SCOPED_TRACE(guide);
        // The battle type is set or cleared before mounting, because the element pictures are
        // chosen when the layer is built.
        if (guide) BattleParams::setParams(Json{{"battleType", CBattleConsts::Battle_Type::GuideLevel}});
        else BattleParams::clear();
        Json c = baseCard();
        mount(round(c, c));
        EXPECT_EQ(layer->isInGuideLevel(), guide);
        for (bool mine : {true, false}) {
            auto h = holder(mine, "elementalPos");
            ASSERT_TRUE(h);
            ASSERT_EQ(h->numChildren(), 1);
            auto loader = std::dynamic_pointer_cast<QELImageLoader>(h->getChildAt(0));
            ASSERT_TRUE(loader);
            // The ordinary picture carries the card's element id, here 3. The guide picture has no
            // id in its name, so it is the same for every element.
            EXPECT_EQ(loader->path(), guide ? "elemental_sx_guide.png" : "elemental_sx3.png");
        }
    }
}

// The bar shows the count over the whole, held between 0 and 1: 3 / 6 gives half, 8 / 4 a full bar
// and -1 / 4 an empty one. The text is not held and writes the count as it comes, so these read
// "x3", "x8" and "x-1".
TEST_F(OverlayTest, BloodCutsTheBarsAndWritesTheCounts) {
    mount(round(baseCard(), baseCard(), 3, 4));
    ASSERT_EQ(layer->bloodText(true)->text(), "x3");
    ASSERT_EQ(layer->bloodText(false)->text(), "x4");
    struct Case {
        int left, wholeLeft, right, wholeRight;
        double leftShare, rightShare;
    };
    for (const auto& c : std::vector<Case>{{3, 6, 2, 4, 0.5, 0.5}, {8, 4, 0, 5, 1, 0}, {-1, 4, 5, 5, 0, 1}}) {
        SCOPED_TRACE(c.left);
        BattleEffectLayer::EffectParams p;
        p.values = {{"leftBlood", c.left},
                    {"wholeLeftBlood", c.wholeLeft},
                    {"rightBlood", c.right},
                    {"wholeRightBlood", c.wholeRight}};
        EXPECT_EQ(layer->showEffectUpdate(BattleEffectLayer::Effect_BloodLose, p), "BloodLose");
        EXPECT_NEAR(layer->bloodBar(true)->width(), Sizes::BAR_W * c.leftShare, 1e-6);
        EXPECT_NEAR(layer->bloodBar(false)->width(), Sizes::BAR_W * c.rightShare, 1e-6);
        EXPECT_EQ(layer->bloodText(true)->text(), std::string("x").append(std::to_string(c.left)));
        EXPECT_EQ(layer->bloodText(false)->text(), std::string("x").append(std::to_string(c.right)));
    }
}

TEST_F(OverlayTest, InitAndUnknownNamesChangeNothing) {
    mount(round(baseCard(), baseCard(), 3, 4));
    BattleEffectLayer::EffectParams p;
    // The values would empty both bars and bring up the damage if another effect took them, so
    // unchanged bars and no banner show that these names ignore them.
    p.values = {{"leftBlood", 0}, {"wholeLeftBlood", 4}, {"rightBlood", 0}, {"wholeRightBlood", 5}, {"Stamina", 3}};
    const int children = layer->numChildren();
    for (const char* name : {"Init", "Explode", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(layer->showEffectUpdate(name, p), name);
        // Even a name without an effect is remembered and returned as it was given, the empty one
        // included.
        EXPECT_EQ(layer->currentEffectName(), name);
        EXPECT_EQ(layer->bloodText(true)->text(), "x3");
        EXPECT_NEAR(layer->bloodBar(true)->width(), Sizes::BAR_W, 1e-6);
        EXPECT_EQ(layer->numChildren(), children);
        EXPECT_EQ(layer->banner(), nullptr);
    }
    // Time passes as well, to show that none of these names has started something that would end
    // the movie later.
    steps(3);
    EXPECT_TRUE(exitTimes.empty());
}

TEST_F(OverlayTest, TheCastleBreaksThroughItsTower) {
    mount(round(baseCard(), baseCard()));
    auto tower = std::make_shared<BattleTower>(1, 0, "1001");
    headless->addChild(tower);
    BattleEffectLayer::EffectParams p;
    // The tower to break comes in with the parameters and stands on the stage beside the layer,
    // not inside it.
    p.tower = tower;
    EXPECT_EQ(layer->showEffectUpdate(BattleEffectLayer::Effect_BreakCastle, p), "BreakCastle");
    EXPECT_TRUE(tower->isBroken());
}

// The damage that goes in and the side that won, with the pictures and the icon position expected
// from them.
struct EndCase {
    int stamina;
    bool leftWon;
    std::string figure, banner;
    double iconX;
};

// The damage picks its picture within 1 to 12: 7 gives B_minus_07, 0 and -4 both give B_minus_01,
// and 15 gives B_minus_12. The icon stands over the loser, at 824.1 when the left side won and at
// 17 when it lost.
TEST_F(OverlayTest, TheDamageStandsOverTheLoserHeldToOneToTwelveThenTheBannerEndsTheMovie) {
    const std::vector<EndCase> cases = {
        {7, true, "B_minus_07", "B_gameResultWin", 824.1},  {0, false, "B_minus_01", "B_gameResultLose", 17},
        {-4, true, "B_minus_01", "B_gameResultWin", 824.1}, {15, false, "B_minus_12", "B_gameResultLose", 17},
        {12, true, "B_minus_12", "B_gameResultWin", 824.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamina);
        // Both the recorded exits and the clock start anew, since the exit time below is measured
        // from the start of the case.
        exitTimes.clear();
        resetClock();
        mount(round(baseCard(), baseCard()));
        BattleEffectLayer::EffectParams p;
        p.values = {{"Stamina", c.stamina}, {"LeftOrRightWin", c.leftWon}};
        EXPECT_EQ(layer->showEffectUpdate(BattleEffectLayer::Effect_WinOrLose, p), "WinOrLose");
        auto* icon = layer->staminaIcon();
        auto* figure = layer->staminaFigure();
        ASSERT_TRUE(icon && figure);
        EXPECT_EQ(layer->winOrLose(), c.leftWon ? 1 : 0);
        EXPECT_EQ(figure->name(), c.figure);
        EXPECT_DOUBLE_EQ(icon->x(), c.iconX);
        // The figure follows the icon with a gap of 5, so its place depends on the icon's width on
        // either side.
        EXPECT_DOUBLE_EQ(figure->x(), c.iconX + Sizes::ICON_W + 5);
        EXPECT_DOUBLE_EQ(icon->y(), 181.7);
        EXPECT_DOUBLE_EQ(icon->alpha(), 0);
        EXPECT_EQ(layer->banner(), nullptr);
        // In the first half second the icon and the figure sink by 60, from 181.7 to 241.7, and
        // fade in from nothing. The banner must not exist before that and must be there after it.
        steps(0.5);
        EXPECT_NEAR(icon->y(), 241.7, 1e-6);
        EXPECT_NEAR(figure->y(), 241.7, 1e-6);
        EXPECT_NEAR(icon->alpha(), 1, 1e-6);
        auto* banner = layer->banner();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->name(), c.banner);
        EXPECT_DOUBLE_EQ(banner->x(), 482);
        EXPECT_DOUBLE_EQ(banner->y(), 264);
        EXPECT_DOUBLE_EQ(banner->pivotX(), Sizes::BANNER_W / 2);
        steps(0.3);
        // At 0.8 s the banner is larger than its full size, and by 1.0 s it has settled back to 1.
        EXPECT_NEAR(banner->scaleX(), 1.075, 1e-6);
        steps(0.2);
        EXPECT_NEAR(banner->scaleX(), 1, 1e-6);
        // It stands until 2.05 s; the damage has faded by 1 s.
        steps(1);
        EXPECT_NEAR(banner->scaleX(), 1, 1e-6);
        EXPECT_NEAR(icon->alpha(), 0, 1e-6);
        EXPECT_NEAR(figure->alpha(), 0, 1e-6);
        EXPECT_TRUE(exitTimes.empty());
        // This step leads to 2.4 s, just past the expected end at 2.35 s. The exit is timed on a
        // clock that moves in steps, so it may be off by up to 0.05 s.
        steps(0.4);
        EXPECT_NEAR(banner->scaleX(), 0, 1e-6);
        ASSERT_EQ(exitTimes.size(), 1u);
        EXPECT_NEAR(exitTimes.front(), 2.35, 1.5 / 30);
        // Two more seconds show that the exit is reported once and not again.
        steps(2);
        EXPECT_EQ(exitTimes.size(), 1u);
    }
}

TEST_F(OverlayTest, TheStrengthDoublesIn0_4SecondsThenCallsBackOnce) {
    // Sample cards: my strength 86, the opponent's 36; counts 0 and 4.
    mount(nullptr);
    // Without round data the counts and strengths come from the layer's sample cards.
    EXPECT_EQ(layer->bloodText(true)->text(), "x0");
    EXPECT_EQ(layer->bloodText(false)->text(), "x4");
    EXPECT_EQ(layer->leftStrenthNum(), 86);
    EXPECT_EQ(layer->rightStrenthNum(), 36);
    int calls = 0;
    layer->showStrengthAnimation(true, nullptr, [&] { ++calls; });
    // The cache has to be dropped while the figure changes, or the panel would go on showing the
    // old number. It is cached again once the count is done.
    EXPECT_FALSE(layer->infoPanel()->isFlattened());
    steps(0.2);
    // Half of the 0.4 s brings half of the gain: 86 + 43 = 129. The tolerance leaves room for
    // whole numbers and for the size of a clock step.
    EXPECT_NEAR(layer->leftStrenthNum(), 129, 1.5);
    EXPECT_EQ(layer->strengthText(true)->text(), std::to_string(layer->leftStrenthNum()));
    EXPECT_EQ(calls, 0);
    steps(0.2);
    EXPECT_EQ(layer->leftStrenthNum(), 172);
    EXPECT_EQ(layer->strengthText(true)->text(), "172");
    EXPECT_EQ(layer->rightStrenthNum(), 36);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(layer->infoPanel()->isFlattened());
    // Running on past the end must not call back a second time.
    steps(1);
    EXPECT_EQ(calls, 1);
    // The opponent's side alike.
    layer->showStrengthAnimation(false, nullptr, [&] { ++calls; });
    steps(0.4);
    EXPECT_EQ(layer->rightStrenthNum(), 72);
    EXPECT_EQ(layer->strengthText(false)->text(), "72");
    // The counter is shared with the first run, so 2 means one call for each side.
    EXPECT_EQ(calls, 2);
}

// The setters write the panel's text at once, with no animation and no step of the clock in
// between.
TEST_F(OverlayTest, SettingAStrengthWritesItsPanel) {
    mount(round(baseCard(), baseCard()));
    layer->setLeftStrenthNum(99);
    layer->setRightStrenthNum(7);
    EXPECT_EQ(text(true, "strengthText"), "99");
    EXPECT_EQ(text(false, "strengthText"), "7");
}

}  // namespace
}  // namespace zentrove::test
