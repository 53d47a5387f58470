// The big card face on the GPU tree, from the build's "smallcard" art: the
// star row and the first grey star, border and glow by rarity, the race
// image from the bundle or from media, rewards drawn as cards, the blank card
// and the hit layer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/gpu/QELImageLoader.h"
#include "game/ui/card/CardFaceFixture.h"
#include "game/ui/card/CardViewGpu.h"
#include "platform/display/BitmapFilter.h"
#include "platform/display/TimelineClip.h"
#include "platform/display/gpu/Image.h"

namespace zentrove::test {
namespace {

namespace display = platform::display;

// These tests place a face on the GPU layer of the fixture's scene, feed it a card, a reward
// string or no card, and read the result back through the face's holders and text fields. Several
// refresh one face repeatedly, so they also prove that a new draw replaces what the last one left.
class CardViewGpuTest : public CardFaceFixture {
protected:
    std::shared_ptr<CardViewGpu> placed(double x = 0, double y = 0) {
        auto v = std::make_shared<CardViewGpu>();
        v->setX(x);
        v->setY(y);
        scene->gpuScene->normalLayer().addChild(v);
        return v;
    }
    // What a holder shows: its one child's name, or a count when it has none or several.
    static std::string shownIn(const platform::gpu::GpuSprite& holder) {
        // Returning the count as text, such as "<0 children>", lets a failed comparison say what
        // the holder held, and keeps getChildAt(0) away from an empty holder.
        if (holder.numChildren() != 1)
            return std::string("<").append(std::to_string(holder.numChildren())).append(" children>");
        return holder.getChildAt(0)->name();
    }
    // Both fallback values lie above the 24-bit colours the tests expect, so they cannot match one
    // by accident: 0xFFFFFFFF means there was not exactly one filter, 0xFFFFFFFE that the one
    // filter is no glow.
    static uint32_t glowOf(const display::DisplayObject& o) {
        if (o.filters().size() != 1) return 0xFFFFFFFFu;
        const auto* g = std::get_if<display::GlowFilter>(&o.filters().front());
        return g ? g->color : 0xFFFFFFFEu;
    }
};

TEST_F(CardViewGpuTest, StarRowLaysLitStarsHighAndGreyStarsLowerCentredOnTheFace) {
    struct Case {
        int level, maxLevel;
        std::vector<std::string> row;  // "L@x,y" or "G@x,y"
    };
    // A lit star takes 31 across and a grey one 26, and grey stars sit 4 lower. For 3 of 5 the lit
    // stars stand at 0, 31 and 62, the first grey one at 3 * 31 = 93 and the next at 93 + 26 =
    // 119. A maximum of 0 leaves the row empty.
    const std::vector<Case> cases = {
        {1, 3, {"L@0,0", "G@31,4", "G@57,4"}},
        {3, 5, {"L@0,0", "L@31,0", "L@62,0", "G@93,4", "G@119,4"}},
        {2, 2, {"L@0,0", "L@31,0"}},
        {0, 0, {}},
    };
    auto v = placed();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " of " + std::to_string(c.maxLevel));
        Card k = card(2001);
        k.set("level", c.level);
        k.set("cardmaxlevel", c.maxLevel);
        v->refreshWithData(k);
        std::vector<std::string> row;
        for (const auto& s : v->starRow()->children()) {
            EXPECT_TRUE(dynamic_cast<platform::gpu::Image*>(s.get())) << "a picture of the bundle";
            // A star with neither name shows as "?@", which matches no expected entry.
            row.push_back((s->name() == "img_lightStarBig"  ? "L@"
                           : s->name() == "img_greyStarBig" ? "G@"
                                                            : "?@") +
                          std::to_string(static_cast<int>(s->x())) + "," + std::to_string(static_cast<int>(s->y())));
        }
        EXPECT_EQ(row, c.row);
        // The row is centred in a width of 415, so a row 145 wide would start at (415 - 145) / 2 =
        // 135.
        EXPECT_DOUBLE_EQ(v->starRow()->x(), (415 - v->starRow()->width()) / 2);
        EXPECT_DOUBLE_EQ(v->starRow()->y(), 60);
    }
}

TEST_F(CardViewGpuTest, TheFirstGreyStarIsGivenInStageCoordinatesAndNoneAtTheTop) {
    // The face stands off the origin, with x and y different, so that a forgotten or swapped
    // offset shows in the result.
    auto v = placed(100, 50);
    Card k = card(2001);
    k.set("level", 3);
    k.set("cardmaxlevel", 5);
    v->refreshWithData(k);
    const auto p = v->GetFirstGreyStarPostion();
    ASSERT_TRUE(p);
    // Three lit stars fill indexes 0 to 2, so index 3 is the first grey one.
    const auto& fourth = v->starRow()->children().at(3);
    EXPECT_EQ(fourth->name(), "img_greyStarBig");
    // The face's origin, the row's place in the face and the star's place in the row, all unscaled.
    const auto rowInFace = v->content()->globalToLocal(v->starRow()->localToGlobal({0, 0}));
    // The expected point adds up the face at 100, the row's place within the face, and 3 * 31 = 93
    // for the fourth star. In y the last part is the 4 by which grey stars sit lower.
    EXPECT_DOUBLE_EQ(p->x, 100 + rowInFace.x + 3 * 31);
    EXPECT_DOUBLE_EQ(p->y, 50 + rowInFace.y + 4);

    // At 5 of 5 no grey star is left, and 7 of 5 goes past the maximum. Both give no point, so a
    // caller has to test the result before using it.
    k.set("level", 5);
    v->refreshWithData(k);
    EXPECT_FALSE(v->GetFirstGreyStarPostion());
    k.set("level", 7);
    v->refreshWithData(k);
    EXPECT_FALSE(v->GetFirstGreyStarPostion());
}

TEST_F(CardViewGpuTest, BorderAndGlowFollowTheRarity) {
    struct Case {
        int rarity;
        const char* border;
        uint32_t glow;
    };
    // The border falls back to 1 below rarity 3, while the glow changes only at 4 and at 5. Rarity
    // 3 thus has its own border but still the glow of 1 and 2.
    const std::vector<Case> cases = {{1, "img_bigCardBorder_1", 0x046499},
                                     {2, "img_bigCardBorder_1", 0x046499},
                                     {3, "img_bigCardBorder_3", 0x046499},
                                     {4, "img_bigCardBorder_4", 0x771295},
                                     {5, "img_bigCardBorder_5", 0xEA2200}};
    auto v = placed();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rarity);
        Card k = card(2001);
        k.set("rarity", c.rarity);
        v->refreshWithData(k);
        EXPECT_EQ(shownIn(*v->borderHolder()), c.border);
        EXPECT_EQ(shownIn(*v->rarityHolder()), std::string("img_rarity_").append(std::to_string(c.rarity)));
        EXPECT_EQ(v->nameGlowColor(), c.glow);
        // The colour the face reports and the filter on its name text are checked apart, since one
        // could change without the other.
        EXPECT_EQ(glowOf(*v->cardImageNameText()), c.glow);
    }
}

TEST_F(CardViewGpuTest, DrawsTheCardsNameNumbersArtAndIcons) {
    auto v = placed();
    const Card c = card(2052);
    v->refreshWithData(c);
    EXPECT_EQ(v->cardImageNameText()->text(), lang("CARD_NAME_205"));
    EXPECT_EQ(v->fightValueText()->text(), std::to_string(c.leadership()));
    EXPECT_EQ(v->powerValueText()->text(), std::to_string(c.power()));
    // Without this, a card whose power came out as 0 would pass the comparison above with "0" on
    // both sides.
    EXPECT_NE(c.power(), 0);
    EXPECT_EQ(v->cardImage()->path(), c.text("originpic"));
    EXPECT_DOUBLE_EQ(v->cardImage()->scaleX(), 1.03);
    EXPECT_EQ(shownIn(*v->attrHolder()), "img_elemental_" + c.text("elementalid"));
    EXPECT_TRUE(v->raceHolder()->visible());
    EXPECT_FALSE(v->awardGroup()->visible());
    ASSERT_TRUE(v->cardinfo());
    EXPECT_EQ(v->cardinfo()->cardid(), 2052);
}

TEST_F(CardViewGpuTest, RaceComesFromTheBundleElseFromMediaAndIsKeptWhenUnchanged) {
    auto v = placed();
    Card k = card(2001);
    k.set("groupid", 1);
    v->refreshWithData(k);
    ASSERT_EQ(v->raceHolder()->numChildren(), 1);
    auto fromBundle = v->raceHolder()->getChildAt(0);
    EXPECT_TRUE(dynamic_cast<platform::gpu::Image*>(fromBundle.get()));
    EXPECT_EQ(fromBundle->name(), "img_group_1");

    // Another card of the same race keeps the very image.
    Card other = card(2061);
    // The race is forced to match, because keeping the image depends on the race and not on the
    // card.
    other.set("groupid", 1);
    v->refreshWithData(other);
    ASSERT_EQ(v->raceHolder()->numChildren(), 1);
    // Comparing the pointers proves that the child was kept; an equal name would also hold for a
    // freshly made image.
    EXPECT_EQ(v->raceHolder()->getChildAt(0), fromBundle);

    // The bundle has no image for race 0: the media picture is loaded instead, and kept likewise.
    k.set("groupid", 0);
    v->refreshWithData(k);
    ASSERT_EQ(v->raceHolder()->numChildren(), 1);
    // The type tells the two sources apart: a bundle picture is an Image, a media picture a
    // QELImageLoader.
    auto fromMedia = std::dynamic_pointer_cast<QELImageLoader>(v->raceHolder()->getChildAt(0));
    ASSERT_TRUE(fromMedia);
    EXPECT_EQ(fromMedia->path(), "group_0.png");
    v->refreshWithData(k);
    EXPECT_EQ(v->raceHolder()->getChildAt(0), fromMedia);
}

TEST_F(CardViewGpuTest, RewardStringsDrawAsCards) {
    struct Case {
        const char* award;
        std::string name;
        int frame;           // counted from 0
        std::string amount;  // "" when clip and amount are hidden
        std::string art;
    };
    // The part before the colon picks name, frame and art, the number after it the amount. A
    // single fragment hides clip and amount, while three show "× 3 ". The kind "medal" gets an
    // empty name, and its 9 is drawn as 0.
    const std::vector<Case> cases = {
        {"coin:100", "一包金币", 0, "× 100 ", "card_big_jinbi.jpg"},
        {"fragment:1", "卡牌碎片", 3, "", "card_big_fragment.jpg"},
        {"fragment:3", "卡牌碎片", 3, "× 3 ", "card_big_fragment.jpg"},
        {"diamond:25", "一包晶钻", 1, "× 25 ", "card_big_jingzuan.jpg"},
        {"vxticket:7", "一包纹章", 2, "× 7 ", "card_big_jingzuan.jpg"},
        {"medal:9", "", 2, "× 0 ", "card_big_jingzuan.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.award);
        auto v = placed();
        v->refreshWithData(card(2001));  // a card first: the reward hides what the card showed
        v->refreshWithAwardData(c.award);
        ASSERT_TRUE(v->awardGroup() && v->awardClip() && v->awardValueText());
        EXPECT_TRUE(v->awardGroup()->visible());
        auto* clip = dynamic_cast<display::TimelineClip*>(v->awardClip().get());
        ASSERT_TRUE(clip);
        // The clip counts its frames from 1, the table from 0.
        EXPECT_EQ(clip->currentFrame() - 1, c.frame);
        EXPECT_EQ(v->awardClip()->visible(), !c.amount.empty());
        EXPECT_EQ(v->awardValueText()->visible(), !c.amount.empty());
        if (!c.amount.empty()) {
            EXPECT_EQ(v->awardValueText()->text(), c.amount);
            // Clip and amount are centred as one block, so the group moves left as the amount gets
            // wider.
            EXPECT_NEAR(v->awardGroup()->x(),
                        (v->content()->width() - v->awardClip()->width() - v->awardValueText()->width()) / 2, 1e-6);
            // Sized to its text: a longer amount is wider.
            EXPECT_LT(v->awardValueText()->width(), 120);
        }
        EXPECT_EQ(v->cardImageNameText()->text(), c.name);
        EXPECT_TRUE(v->cardImageNameText()->visible());
        EXPECT_EQ(v->cardImage()->path(), c.art);
        EXPECT_EQ(shownIn(*v->borderHolder()), "img_bigCardBorder_x");
        EXPECT_FALSE(v->raceHolder()->visible());
        EXPECT_FALSE(v->attrHolder()->visible());
        EXPECT_FALSE(v->rarityHolder()->visible());
        EXPECT_FALSE(v->fightValueText()->visible());
        EXPECT_FALSE(v->powerValueText()->visible());
        EXPECT_EQ(v->starRow()->numChildren(), 0);
        scene->gpuScene->normalLayer().removeChild(v);
        v->dispose();
    }
}

TEST_F(CardViewGpuTest, NullCardIsTheBlankAwakenArtWithoutIconsNumbersOrStars) {
    auto v = placed();
    // A maximum of 3 gives the first draw a star row, so the empty row checked below is the blank
    // card's doing.
    Card k = card(2001);
    k.set("cardmaxlevel", 3);
    v->refreshWithData(k);
    v->refreshWithData(std::nullopt);
    EXPECT_EQ(v->cardImage()->path(), "card_big_awaken.jpg");
    EXPECT_EQ(v->cardImageNameText()->text(), "????");
    EXPECT_EQ(static_cast<uint32_t>(v->cardImageNameText()->color()), 0x000000u);
    EXPECT_EQ(v->fightValueText()->text(), "");
    EXPECT_EQ(v->powerValueText()->text(), "");
    EXPECT_FALSE(v->raceHolder()->visible());
    EXPECT_FALSE(v->rarityHolder()->visible());
    EXPECT_FALSE(v->attrHolder()->visible());
    EXPECT_EQ(shownIn(*v->borderHolder()), "img_bigCardBorder_1");
    EXPECT_TRUE(v->borderHolder()->filters().empty());
    EXPECT_EQ(v->starRow()->numChildren(), 0);
    // The card drawn before stays the face's card.
    ASSERT_TRUE(v->cardinfo());
    EXPECT_EQ(v->cardinfo()->cardid(), 2001);
}

TEST_F(CardViewGpuTest, TheHitLayerCoversTheWholeFaceFromItsOriginAboveEverything) {
    auto v = placed();
    v->refreshWithData(card(2001));
    const auto& hit = v->clickLayer();
    ASSERT_TRUE(hit);
    // The last child is drawn on top, so the hit layer has to stay last; a child added after it
    // would lie over it.
    EXPECT_EQ(v->getChildAt(v->numChildren() - 1), hit);
    EXPECT_DOUBLE_EQ(hit->x(), 0);
    EXPECT_DOUBLE_EQ(hit->y(), 0);
    const auto face = v->content()->localBounds();
    EXPECT_GT(face.width, 250);
    // The layer is 5 percent larger than the face in each direction: a face 300 wide would get a
    // layer of 315, give or take 1.
    EXPECT_NEAR(hit->width(), face.width * 1.05, 1);
    EXPECT_NEAR(hit->height(), face.height * 1.05, 1);
    EXPECT_EQ(v->name(), "CardViewGpu");
}

}  // namespace
}  // namespace zentrove::test
