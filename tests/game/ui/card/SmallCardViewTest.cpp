// The small card face on the classic tree, with the build's card art: what it
// draws for a card, the star row, the experience bar's rules and a null card.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/ui/card/CardFaceFixture.h"
#include "game/ui/card/SmallCardView.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"

namespace zentrove::test {
namespace {

class SmallCardViewTest : public CardFaceFixture {
protected:
    // The view is put on the root's normal layer and returned, so the layer and the test both hold
    // it. Calls add up; nothing here takes an earlier face off.
    std::shared_ptr<SmallCardView> placed() {
        auto v = std::make_shared<SmallCardView>();
        QCpuRootNode::o().normalLayer().addChild(v);
        return v;
    }
    // The star row as "L@x" and "G@x" entries, with every star's y checked.
    static std::vector<std::string> stars(const SmallCardView& v) {
        std::vector<std::string> out;
        for (const auto& s : v.stars()) {
            EXPECT_DOUBLE_EQ(s->y(), 1);
            EXPECT_EQ(s->parent(), v.cardContentMC().get()) << "straight on the content clip";
            char buf[32];
            // Two decimals turn the summed x positions into texts that compare exactly. A star
            // with any name but smallcard.star counts as grey.
            std::snprintf(buf, sizeof buf, "%s@%.2f", s->name() == "smallcard.star" ? "L" : "G", s->x());
            out.push_back(buf);
        }
        return out;
    }
};

TEST_F(SmallCardViewTest, DrawsTheCardsArtIconsBorderAndNumbers) {
    // The files have to be in place before the card is drawn, because the loads checked at the end
    // need them.
    ASSERT_NO_FATAL_FAILURE(copyMedia({"card_small_205_2.jpg", "group_s4.png"}));
    auto v = placed();
    const Card c = card(2052);  // rarity 4
    v->refreshWithData(c);
    EXPECT_EQ(v->cardImage()->source(), "media/" + c.text("thumbnail"));
    EXPECT_EQ(v->raceImage()->source(), "media/group_s" + c.text("groupid") + ".png");
    EXPECT_EQ(v->attrImage()->source(), "media/elemental_s" + c.text("elementalid") + ".png");
    EXPECT_EQ(v->rarityImage()->source(), "media/smallCardBorder_4.png");
    // The fight value field shows the card's leadership; power has its own field.
    EXPECT_EQ(v->fightValueText()->text(), std::to_string(c.leadership()));
    EXPECT_EQ(v->powerValueText()->text(), std::to_string(c.power()));
    EXPECT_EQ(v->name(), "SmallCardView");
    EXPECT_FALSE(v->mouseChildren());
    ASSERT_TRUE(v->cardinfo());
    EXPECT_EQ(v->cardinfo()->cardid(), 2052);
    // Loading finishes later than refreshWithData, so isLoaded means something only after this.
    // Card and race art are checked for loading, the other two images by path alone.
    settle();
    EXPECT_TRUE(v->cardImage()->isLoaded());
    EXPECT_TRUE(v->raceImage()->isLoaded());
}

TEST_F(SmallCardViewTest, BorderByRarity) {
    const std::vector<std::pair<int, std::string>> cases = {{1, "smallCardBorder_1.png"},
                                                            {2, "smallCardBorder_1.png"},
                                                            {3, "smallCardBorder_3.png"},
                                                            {4, "smallCardBorder_4.png"},
                                                            {5, "smallCardBorder_5.png"}};
    // One face serves all five cases, so each border must also replace the one before it.
    auto v = placed();
    for (const auto& [rarity, border] : cases) {
        SCOPED_TRACE(rarity);
        Card k = card(2001);
        // Only the rarity changes on the same base card, which ties the border to it. Rarities 1
        // and 2 share a border.
        k.set("rarity", rarity);
        v->refreshWithData(k);
        EXPECT_EQ(v->rarityImage()->source(), "media/" + border);
    }
}

TEST_F(SmallCardViewTest, StarRowStepsFartherAfterALitStarThanAfterAGreyOne) {
    struct Case {
        int level, maxLevel;
        std::vector<std::string> row;
    };
    // The first star stands at 58.95. A lit star moves the next one on by 22.1, a grey one by
    // 20.1, so 2 of 3 gives 58.95, 81.05, 103.15, and 0 of 3 gives 58.95, 79.05, 99.15. With a
    // maximum of 0 there is no star, even at level 1.
    const std::vector<Case> cases = {
        {2, 3, {"L@58.95", "L@81.05", "G@103.15"}},
        {0, 3, {"G@58.95", "G@79.05", "G@99.15"}},
        {5, 5, {"L@58.95", "L@81.05", "L@103.15", "L@125.25", "L@147.35"}},
        {1, 0, {}},
    };
    auto v = placed();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " of " + std::to_string(c.maxLevel));
        v->setCardStarLevel(c.level, c.maxLevel);
        EXPECT_EQ(stars(*v), c.row);
    }
    // A new row takes the stars of the one before off the face.
    const auto* content = dynamic_cast<const platform::display::DisplayObjectContainer*>(v->cardContentMC().get());
    ASSERT_TRUE(content);
    // Counted while the row is empty, since the last case above draws no star.
    const int before = content->numChildren();
    // Drawn twice on purpose: if the first row were left behind, the count would grow by six
    // instead of three.
    v->setCardStarLevel(2, 3);
    v->setCardStarLevel(2, 3);
    EXPECT_EQ(content->numChildren(), before + 3);
}

TEST_F(SmallCardViewTest, ExperienceBarRules) {
    struct Case {
        const char* what;
        Json keys;
        double uncovered;  // the share of the bar left uncovered
        bool full;         // the full bar shown instead of the normal one
    };
    // Gathered over needed gives the share, capped at 1, so 130 of 100 counts as 1. A needexp of
    // -1 or a missing one also uncovers everything, but still on the normal bar. The full bar is
    // for awakened cards and hero cards with a skill, whatever their experience.
    const std::vector<Case> cases = {
        {"a quarter gathered", {{"needexp", 100}, {"exp", 25}}, 0.25, false},
        {"none gathered", {{"needexp", 100}, {"exp", 0}}, 0, false},
        {"exp missing counts as none", {{"needexp", 80}}, 0, false},
        {"more than needed", {{"needexp", 100}, {"exp", 130}}, 1, false},
        {"at the highest level", {{"needexp", -1}, {"exp", 40}}, 1, false},
        {"needexp missing", {{"exp", 40}}, 1, false},
        {"needexp as text", {{"needexp", "200"}, {"exp", "50"}}, 0.25, false},
        {"awakened", {{"awaken", 1}, {"needexp", 100}, {"exp", 10}}, 1, true},
        {"hero card with a skill", {{"cardid", 1011}, {"skilleffecttype", 3}, {"needexp", 100}, {"exp", 50}}, 1, true},
        {"hero card without a skill",
         {{"cardid", 1011}, {"skilleffecttype", 0}, {"needexp", 100}, {"exp", 50}},
         0.5,
         false},
    };
    auto v = placed();
    ASSERT_TRUE(v->expMask() && v->normalExpBar() && v->fullExpBar());
    const double maskWidth = v->expMask()->width();
    ASSERT_GT(maskWidth, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Card k = card(2001);
        // Both keys go first, so that a case which leaves one out really tests a card without it.
        k.remove("exp");
        k.remove("needexp");
        for (const auto& [key, value] : c.keys.items()) k.set(key, value);
        v->refreshWithData(k);
        // The mask is at 0 when the whole bar shows and moves left by its width plus 2 for the
        // covered share. With a width of 198 and a quarter gathered, x would be -200 * 0.75 =
        // -150.
        EXPECT_NEAR(v->expMask()->x(), -(maskWidth + 2) * (1 - c.uncovered), 1e-9);
        EXPECT_EQ(v->fullExpBar()->visible(), c.full);
        EXPECT_EQ(v->normalExpBar()->visible(), !c.full);
    }
    // The mask does mask the bars.
    EXPECT_EQ(v->normalExpBar()->mask(), v->expMask());
}

TEST_F(SmallCardViewTest, ANullCardLeavesTheFaceExactlyAsItWas) {
    auto v = placed();
    Card k = card(2052);
    // Gives the face a star row and a partly covered bar, so that a reset to an empty state would
    // be noticed.
    k.set("cardmaxlevel", 3);
    k.set("needexp", 100);
    k.set("exp", 25);
    v->refreshWithData(k);
    const auto art = v->cardImage()->source();
    const auto maskX = v->expMask()->x();
    const auto starsBefore = stars(*v);
    const auto lead = v->fightValueText()->text();
    // An absent card is ignored as a whole: nothing is cleared, and cardinfo still names the card
    // drawn before.
    v->refreshWithData(std::nullopt);
    EXPECT_EQ(v->cardImage()->source(), art);
    EXPECT_DOUBLE_EQ(v->expMask()->x(), maskX);
    EXPECT_EQ(stars(*v), starsBefore);
    EXPECT_EQ(v->fightValueText()->text(), lead);
    ASSERT_TRUE(v->cardinfo());
    EXPECT_EQ(v->cardinfo()->cardid(), 2052);
}

TEST_F(SmallCardViewTest, TheSmallPlaceHolderStandsForArtThatCannotBeHad) {
    auto v = placed();
    Card k = card(2001);
    // Names art that is not there, so the load has to fail and the placeholder steps in.
    k.set("thumbnail", "card_small_missing.jpg");
    v->refreshWithData(k);
    settle();
    // Fatal, because the first child is fetched next.
    ASSERT_GT(v->cardImage()->numChildren(), 0);
    auto shown = std::dynamic_pointer_cast<platform::display::Bitmap>(v->cardImage()->getChildAt(0));
    ASSERT_TRUE(shown);
    // Compares with the shared small holder's own bitmap data, so a different picture in its place
    // would fail.
    EXPECT_EQ(shown->bitmapData(), CardPlaceHolder::getSmallHolder()->bitmapData());
    // Showing the placeholder must not count as having loaded the art.
    EXPECT_FALSE(v->cardImage()->isLoaded());
}

}  // namespace
}  // namespace zentrove::test
