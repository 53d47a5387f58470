// The small card face drawn from the build's "smallcard" art: which icons,
// border, stars and exp bar a card gets, and that a second refresh with the
// same names rebuilds nothing.
#include <gtest/gtest.h>

#include "engine/ui/gpu/QELImageLoader.h"
#include "game/battle/gpu/BattleGpuFixture.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/card/SSmallCardView.h"
#include "platform/display/gpu/Image.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;
using platform::display::DisplayObject;

// Builds a card from a full set of default fields, with the entries of keys laid over them. A test
// then names just the fields it is about: card({{"leadership", 7}}) still has cardid 2001, rarity
// 1 and power 120. Each call makes a new Card, so two calls with equal keys give equal data but
// different pointers.
std::shared_ptr<Card> card(const json& keys) {
    json base = {{"cardid", 2001},
                 {"cardtype", 201},
                 {"groupid", 1},
                 {"elementalid", 2},
                 {"rarity", 1},
                 {"leadership", 2},
                 {"power", 120},
                 {"level", 1},
                 {"cardmaxlevel", 5},
                 {"needexp", 100},
                 {"exp", 0},
                 {"awaken", 0},
                 {"thumbnail", "card_small_201_1.jpg"}};
    // Assigning by key replaces a default and also adds a field the base lacks, such as
    // skilleffecttype in the exp bar cases.
    for (const auto& [k, v] : keys.items()) base[k] = v;
    return std::make_shared<Card>(Card::fromJson(base));
}

// Names the single picture inside an icon holder. With no child, or with an old icon left beside
// the new one, it returns text such as "<2 children>", which matches no expected name, so the
// failure shows the count and getChildAt(0) is not called on an empty holder.
std::string shownIn(const platform::gpu::GpuSprite& holder) {
    if (holder.numChildren() != 1) {
        std::string count = "<";
        count.append(std::to_string(holder.numChildren())).append(" children>");
        return count;
    }
    return holder.getChildAt(0)->name();
}

class SmallCardTest : public BattleGpuFixture {
protected:
    // Each call adds another face to the scene's normal layer, so one test can hold several at
    // once.
    std::shared_ptr<SSmallCardView> face() {
        auto f = std::make_shared<SSmallCardView>();
        scene->gpuScene->normalLayer().addChild(f);
        return f;
    }
};

// The distance to the next star depends on the star just placed: 22.1 after a lit one, 20.1 after
// a blank one. For level 3 of 5, the third lit star at 103.15 puts the first blank at 125.25, and
// that blank puts the next at 145.35.
TEST_F(SmallCardTest, StarsAreLaidOutLeftToRightWithLitAndBlankSteps) {
    auto f = face();
    struct Case {
        int level, max;
        std::vector<std::pair<std::string, double>> stars;
    };
    const Case cases[] = {
        {3,
         5,
         {{"img_cardstar", 58.95},
          {"img_cardstar", 81.05},
          {"img_cardstar", 103.15},
          {"img_cardblankstar", 125.25},
          {"img_cardblankstar", 145.35}}},
        {0, 3, {{"img_cardblankstar", 58.95}, {"img_cardblankstar", 79.05}, {"img_cardblankstar", 99.15}}},
        {4, 4, {{"img_cardstar", 58.95}, {"img_cardstar", 81.05}, {"img_cardstar", 103.15}, {"img_cardstar", 125.25}}},
        {2, 0, {}},
    };
    // One face goes through all the cases, so the row also has to drop its former stars: five,
    // then three, four and none. In the last case a level of 2 with a maximum of 0 gives no star.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " of " + std::to_string(c.max));
        f->setCardStarLevel(c.level, c.max);
        const auto& row = *f->starContainer();
        // The count must stop the test on a mismatch, because the loop below reads children by
        // index.
        ASSERT_EQ(row.numChildren(), static_cast<int>(c.stars.size()));
        for (size_t i = 0; i < c.stars.size(); ++i) {
            auto star = row.getChildAt(static_cast<int>(i));
            EXPECT_EQ(star->name(), c.stars[i].first) << i;
            EXPECT_NEAR(star->x(), c.stars[i].second, 1e-9) << i;
            EXPECT_EQ(star->y(), 1) << i;
            EXPECT_TRUE(dynamic_cast<platform::gpu::Image*>(star.get())) << "the bundle's picture, " << i;
        }
    }
}

TEST_F(SmallCardTest, BordersByRarityAndIconsByGroupAndElement) {
    auto f = face();
    struct Case {
        int rarity, group, element;
        std::string border, groupIcon, elementIcon;
    };
    // Rarity 1 and 2 share border 1, while 3, 4 and 5 have their own. The group 0 row must stay
    // last, because the check after the loop looks at the icon it leaves behind.
    const Case cases[] = {
        {1, 1, 1, "img_smallCardBorder_1", "img_group_s1", "img_elemental_s1"},
        {2, 2, 7, "img_smallCardBorder_1", "img_group_s2", "img_elemental_s7"},
        {3, 3, 3, "img_smallCardBorder_3", "img_group_s3", "img_elemental_s3"},
        {5, 4, 5, "img_smallCardBorder_5", "img_group_s4", "img_elemental_s5"},
        // A group without a picture in the bundle falls back to the media file.
        {4, 0, 6, "img_smallCardBorder_4", "group_s0.png", "img_elemental_s6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.border + " " + c.groupIcon);
        f->refreshWithData(card({{"rarity", c.rarity}, {"groupid", c.group}, {"elementalid", c.element}}));
        EXPECT_EQ(shownIn(*f->rarityImage()), c.border);
        EXPECT_EQ(shownIn(*f->raceImage()), c.groupIcon);
        EXPECT_EQ(shownIn(*f->attrImage()), c.elementIcon);
        EXPECT_FALSE(f->tutorialLook());
    }
    // The name alone doesn't show how the picture was made, so the cast checks that group 0 got a
    // loader with a file path.
    auto* fallback = dynamic_cast<QELImageLoader*>(f->raceImage()->getChildAt(0).get());
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->path(), "group_s0.png");
}

TEST_F(SmallCardTest, TheExpBarFollowsTheFirstRuleThatApplies) {
    auto f = face();
    auto* normal = dynamic_cast<platform::gpu::Image*>(f->normalExpBar().get());
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(f->fullExpBar(), nullptr);
    // Shares are measured against the texture, since the width of the bar itself changes with each
    // refresh.
    const double textureWidth = normal->texture()->width();
    struct Case {
        const char* what;
        json keys;
        bool full, normal;
        double share;  // of the normal bar's texture width, when it shows
    };
    // The rows fix the order of the rules. Awakened, or a hero with an effect, shows the full bar
    // even at 0 exp. Next, needexp of 0 or less fills the normal bar, even with exp 0. Then exp 0
    // hides both bars. Otherwise the share is exp / needexp, held at 1: 40 of 100 gives 0.4, 250
    // of 100 gives 1.
    const Case cases[] = {
        {"highest level", {{"needexp", -1}, {"exp", 0}}, false, true, 1},
        {"no exp needed", {{"needexp", 0}, {"exp", 30}}, false, true, 1},
        {"no exp yet", {{"needexp", 100}, {"exp", 0}}, false, false, 0},
        {"40 of 100", {{"needexp", 100}, {"exp", 40}}, false, true, 0.4},
        {"more than needed", {{"needexp", 100}, {"exp", 250}}, false, true, 1},
        {"awakened", {{"awaken", 1}, {"needexp", 100}, {"exp", 0}}, true, false, 0},
        {"hero with an effect",
         {{"cardid", 1011}, {"skilleffecttype", "3"}, {"needexp", 100}, {"exp", 10}},
         true,
         false,
         0},
        {"hero without an effect",
         {{"cardid", 1011}, {"skilleffecttype", ""}, {"needexp", 100}, {"exp", 10}},
         false,
         true,
         0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f->refreshWithData(card(c.keys));
        EXPECT_EQ(f->fullExpBar()->visible(), c.full);
        EXPECT_EQ(f->normalExpBar()->visible(), c.normal);
        // A hidden bar's width is not checked, so the share of 0 in those rows is only a filler.
        if (c.normal) {
            EXPECT_NEAR(normal->width(), textureWidth * c.share, 1e-6);
        }
    }
}

TEST_F(SmallCardTest, TheSameCardAgainRebuildsNoIconOrStarButRedrawsTheFigures) {
    auto f = face();
    f->refreshWithData(card({{"level", 2}, {"power", 120}}));
    const unsigned icons = f->iconBuilds(), stars = f->starBuilds(), flattened = f->flattenCount();
    auto groupIcon = f->raceImage()->getChildAt(0);
    // Three icons are built for a new face: border, group and element. The star count goes up once
    // for the whole row, not once per star.
    EXPECT_EQ(icons, 3u);
    EXPECT_EQ(stars, 1u);
    EXPECT_TRUE(f->isFlattened());

    f->refreshWithData(card({{"level", 2}, {"power", 150}}));
    EXPECT_EQ(f->iconBuilds(), icons);
    EXPECT_EQ(f->starBuilds(), stars);
    EXPECT_EQ(f->raceImage()->getChildAt(0), groupIcon) << "the very same icon stays";
    EXPECT_EQ(f->powerText()->text(), "150");
    // The new power figure needs the face flattened again, even though no icon or star was
    // rebuilt.
    EXPECT_EQ(f->flattenCount(), flattened + 1);

    // Only what changed is redrawn: the element and the stars, not the group.
    f->refreshWithData(card({{"level", 3}, {"elementalid", 4}}));
    EXPECT_EQ(f->iconBuilds(), icons + 1);
    EXPECT_EQ(f->starBuilds(), stars + 1);
    EXPECT_EQ(shownIn(*f->attrImage()), "img_elemental_s4");
    EXPECT_EQ(f->raceImage()->getChildAt(0), groupIcon);
}

// The guide look is settled when the face is made, under battleType 7, and not when a card is
// shown. All three faces are refreshed after the parameters are cleared, yet just the middle one
// shows guide icons, whatever the card's group and element.
TEST_F(SmallCardTest, AFaceMadeInATrainingBattleKeepsTheGuideIcons) {
    auto plain = face();
    BattleParams::setParams(json{{"battleType", 7}});
    auto guide = face();
    BattleParams::setParams(json{{"battleType", 8}});
    auto later = face();
    EXPECT_TRUE(guide->tutorialLook());
    EXPECT_FALSE(plain->tutorialLook());
    EXPECT_FALSE(later->tutorialLook());
    // The parameters are shared static state, so they are cleared here to keep them out of later
    // tests too.
    BattleParams::clear();
    for (int group : {1, 3}) {
        SCOPED_TRACE(group);
        const auto c = card({{"groupid", group}, {"elementalid", group + 1}});
        for (auto& f : {plain, guide, later}) f->refreshWithData(c);
        EXPECT_EQ(shownIn(*guide->raceImage()), "img_group_sguide");
        EXPECT_EQ(shownIn(*guide->attrImage()), "img_elemental_sguide");
        EXPECT_EQ(shownIn(*plain->raceImage()), "img_group_s" + std::to_string(group));
        EXPECT_EQ(shownIn(*later->attrImage()), "img_elemental_s" + std::to_string(group + 1));
    }
}

TEST_F(SmallCardTest, NoCardLeavesTheFaceAsItIs) {
    auto f = face();
    // Leadership 7 differs from the default 2, so the text checked below can only come from this
    // card.
    auto first = card({{"leadership", 7}});
    f->refreshWithData(first);
    const unsigned flattened = f->flattenCount();
    f->refreshWithData(nullptr);
    EXPECT_EQ(f->cardinfo(), first);
    EXPECT_EQ(f->leadershipText()->text(), "7");
    EXPECT_EQ(f->flattenCount(), flattened);
    EXPECT_EQ(f->cardImage()->path(), "card_small_201_1.jpg");
}

TEST_F(SmallCardTest, TheClickLayerCoversTheFaceAndLiesOnTop) {
    auto f = face();
    ASSERT_NE(f->clickLayer(), nullptr);
    // The last child is drawn on top and is the first to be hit by a touch.
    EXPECT_EQ(f->getChildAt(f->numChildren() - 1), f->clickLayer());
    // This local hides the fixture's face() for the rest of the test. The click layer is expected
    // to be 5 percent larger than the content in both directions.
    const auto face = f->content()->localBounds();
    EXPECT_NEAR(f->clickLayer()->width(), face.width * 1.05, 1e-6);
    EXPECT_NEAR(f->clickLayer()->height(), face.height * 1.05, 1e-6);
    int taps = 0;
    auto onTap = platform::listener([&] { ++taps; });
    f->clickLayer()->addEventListener(platform::ui::Button::TRIGGERED, onTap);
    ui().frame();
    EXPECT_TRUE(ui().tap("SSmallCardView/clickLayer"));
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace zentrove::test
