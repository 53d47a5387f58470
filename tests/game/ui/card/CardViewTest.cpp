// The big card face on the booted classic root, with the build's card art:
// what it draws for a card, the blank card, the star row, rewards drawn as
// cards and the skill lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/utils/CToolLanguage.h"
#include "game/support/CardUiTest.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "game/ui/card/CardPlaceHolder.h"
#include "game/ui/card/CardView.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

using namespace zentrove;
using json = Json;
namespace display = platform::display;

namespace {

// These tests run a face on the classic root and read it in two ways: texts and visibility by path
// through ui(), pictures, stars and filters through the face's own accessors. They build on
// CardUiTest and not on CardFaceFixture, so the fixture's place-holder loading does not run, which
// the last test counts on.
class CardViewTest : public test::CardUiTest {
protected:
    std::shared_ptr<CardView> placed() {
        auto v = std::make_shared<CardView>();
        QCpuRootNode::o().normalLayer().addChild(v);
        return v;
    }
    std::string text(const std::string& part) { return ui().text("CardView/**/" + part).value_or("<none>"); }
    // The star row as "L@x" and "G@x" entries.
    static std::vector<std::string> stars(const CardView& v) {
        std::vector<std::string> out;
        for (const auto& s : v.starRow()->children())
            out.push_back((s->name() == "star" ? "L@" : "G@") + std::to_string(static_cast<int>(s->x())));
        return out;
    }
};

TEST_F(CardViewTest, DrawsTheCardsNameNumbersPicturesAndStars) {
    auto v = placed();
    Card c = card(2052);  // rarity 4, level 2
    // With the maximum at 3, level 2 leaves exactly one grey star to check.
    c.set("cardmaxlevel", 3);
    v->refreshWithData(c);
    EXPECT_EQ(text("card_image_name"), lang("CARD_NAME_205"));
    EXPECT_EQ(text("fight_value"), std::to_string(c.leadership()));
    EXPECT_EQ(text("power_value"), std::to_string(c.power()));
    EXPECT_NE(text("power_value"), "0");
    EXPECT_TRUE(ui().visible("CardView/**/fightIcon"));
    EXPECT_EQ(v->cardImage()->source(), "media/" + c.text("originpic"));
    EXPECT_EQ(v->raceImage()->source(), "media/group_" + c.text("groupid") + ".png");
    EXPECT_EQ(v->attrImage()->source(), "media/elemental_" + c.text("elementalid") + ".png");
    EXPECT_DOUBLE_EQ(v->attrImage()->scaleX(), 0.65);
    EXPECT_DOUBLE_EQ(v->cardImage()->scaleX(), 1.03);
    EXPECT_EQ(v->rarityImage()->source(), "media/rarity_4.png");
    EXPECT_EQ(v->borderImage()->source(), "media/bigCardBorder_4.png");
    EXPECT_EQ(v->nameGlowColor(), 0x771295u);
    // Two lit stars of 31 each put the grey one at 62.
    EXPECT_EQ(stars(*v), (std::vector<std::string>{"L@0", "L@31", "G@62"}));
    EXPECT_DOUBLE_EQ(v->starRow()->y(), 60);
    // The row is centred on the content and then moved 15 to the right: content 400 wide with a
    // row 100 wide would give 15 + 150 = 165.
    EXPECT_DOUBLE_EQ(v->starRow()->x(), 15 + (v->cardContentMC()->width() - v->starRow()->width()) / 2);
    ASSERT_TRUE(v->cardinfo());
    EXPECT_EQ(v->cardinfo()->cardid(), 2052);
    // This is the group that shows a reward's icon and amount, so it must stay hidden for a card.
    EXPECT_FALSE(ui().visible("CardView/**/momeyMC"));
}

TEST_F(CardViewTest, BorderAndGlowFollowTheRarity) {
    struct Case {
        int rarity;
        const char* border;
        uint32_t glow;
    };
    // Rarity 2 has no border of its own and uses border 1. The glow follows other steps: 3 still
    // has the colour of 1 and 2, and only 4 and 5 differ.
    const std::vector<Case> cases = {{1, "bigCardBorder_1.png", 0x046499},
                                     {2, "bigCardBorder_1.png", 0x046499},
                                     {3, "bigCardBorder_3.png", 0x046499},
                                     {4, "bigCardBorder_4.png", 0x771295},
                                     {5, "bigCardBorder_5.png", 0xEA2200}};
    auto v = placed();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rarity);
        Card k = card(2001);
        k.set("rarity", c.rarity);
        v->refreshWithData(k);
        EXPECT_EQ(v->borderImage()->source(), std::string("media/") + c.border);
        EXPECT_EQ(v->nameGlowColor(), c.glow);
        // A filter on the border marks the blank card, so an ordinary card must have none.
        EXPECT_TRUE(v->borderImage()->filters().empty());
        // The name carries that glow as its only filter, drawn.
        const auto& filters = v->cardImageNameText()->filters();
        // The same face is refreshed for each rarity, so a count of exactly one shows that a new
        // glow replaces the old one instead of joining it.
        ASSERT_EQ(filters.size(), 1u);
        const auto* glow = std::get_if<display::GlowFilter>(&filters.front());
        ASSERT_TRUE(glow);
        EXPECT_EQ(glow->color, c.glow);
    }
}

TEST_F(CardViewTest, NullCardIsTheGreyBlankAndKeepsTheArt) {
    auto v = placed();
    v->refreshWithData(card(2021));
    // The art is noted first because the blank card leaves it alone. The GPU face behaves
    // differently and switches to card_big_awaken.jpg.
    const std::string art = v->cardImage()->source();
    v->refreshWithData(std::nullopt);
    EXPECT_EQ(text("card_image_name"), "????");
    EXPECT_EQ(v->cardImageNameText()->color(), 0x000000u);
    EXPECT_EQ(text("fight_value"), "");
    EXPECT_EQ(text("power_value"), "");
    EXPECT_FALSE(ui().visible("CardView/**/fightIcon"));
    EXPECT_FALSE(ui().visible("CardView/**/powerIcon"));
    EXPECT_FALSE(v->attrImage()->visible());
    EXPECT_EQ(v->borderImage()->source(), "media/bigCardBorder_1.png");
    EXPECT_FALSE(v->borderImage()->filters().empty());
    EXPECT_TRUE(stars(*v).empty());
    EXPECT_EQ(v->cardImage()->source(), art);
    // cardinfo() still gives the card drawn before, so it cannot be used to tell whether the face
    // is blank.
    EXPECT_EQ(v->cardinfo()->cardid(), 2021);
    // A card drawn afterwards takes the grey off the border.
    v->refreshWithData(card(2021));
    EXPECT_TRUE(v->borderImage()->filters().empty());
}

TEST_F(CardViewTest, StarRowLaysLitThenGreyStars) {
    struct Case {
        int level, maxLevel;
        std::vector<std::string> row;
    };
    // Lit stars advance by 31 and grey ones by 26. For 2 of 4 the grey stars begin at 2 * 31 = 62
    // and go on at 62 + 26 = 88; with none lit they begin at 0. A maximum of 0 gives no stars even
    // at level 3.
    const std::vector<Case> cases = {
        {2, 4, {"L@0", "L@31", "G@62", "G@88"}},
        {0, 3, {"G@0", "G@26", "G@52"}},
        {5, 5, {"L@0", "L@31", "L@62", "L@93", "L@124"}},
        {3, 0, {}},
    };
    auto v = placed();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.maxLevel));
        // The row is set directly, without a card, and on the same face each time, so stars kept
        // from the case before would break the comparison.
        v->setCardStarLevel(c.level, c.maxLevel);
        EXPECT_EQ(stars(*v), c.row);
    }
    v->removeAllStars();
    EXPECT_TRUE(stars(*v).empty());
}

TEST_F(CardViewTest, RewardStringsDrawAsCards) {
    struct Case {
        const char* award;
        std::string name;
        int frame;
        std::string amount;  // "" when icon and amount are hidden
        std::string art;
    };
    // Frames count from 1 here. Reading the amount stops at the first character that is no digit,
    // so "12abc" gives 12. The kind "medal" and the empty string get no name, frame 1 and the
    // amount 0, which is still shown.
    const std::vector<Case> cases = {
        {"coin:100", "一包金币", 1, "× 100", "card_big_jinbi.jpg"},
        {"fragment:1", "卡牌碎片", 4, "", "card_big_fragment.jpg"},
        {"fragment:3", "卡牌碎片", 4, "× 3", "card_big_fragment.jpg"},
        {"diamond:25", "一包晶钻", 2, "× 25", "card_big_jingzuan.jpg"},
        {"vxticket:7", "一包纹章", 3, "× 7", "card_big_jingzuan.jpg"},
        {"coin:12abc", "一包金币", 1, "× 12", "card_big_jinbi.jpg"},
        {"medal:9", "", 1, "× 0", "card_big_jingzuan.jpg"},
        {"", "", 1, "× 0", "card_big_jingzuan.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.award);
        auto v = placed();
        v->refreshWithAwardData(c.award);
        auto group = std::dynamic_pointer_cast<display::DisplayObjectContainer>(
            std::dynamic_pointer_cast<display::DisplayObjectContainer>(v->cardContentMC())->getChildByName("momeyMC"));
        ASSERT_TRUE(group);
        EXPECT_TRUE(group->visible());
        // The factor is about 1.313, so the positions checked below are in the group's own,
        // smaller units.
        EXPECT_DOUBLE_EQ(group->scaleX(), 382.0 / 291.0);
        auto icon = std::dynamic_pointer_cast<display::MovieClip>(group->getChildByName("moneyMC"));
        auto amount = std::dynamic_pointer_cast<display::TextField>(group->getChildByName("moneyTxt"));
        ASSERT_TRUE(icon && amount);
        EXPECT_EQ(icon->currentFrame(), c.frame);
        // For a single fragment the group itself stays visible and only the icon and the amount
        // inside it are hidden.
        EXPECT_EQ(amount->visible(), !c.amount.empty());
        EXPECT_EQ(icon->visible(), !c.amount.empty());
        if (!c.amount.empty()) {
            EXPECT_EQ(amount->text(), c.amount);
            // Icon and amount are centred as one block in a width of 289, with the amount directly
            // after the icon. An icon 40 wide and an amount 60 wide would stand at (289 - 100) / 2
            // = 94.5 and 134.5.
            EXPECT_NEAR(icon->x(), (289 - icon->width() - amount->width()) / 2, 1e-6);
            EXPECT_NEAR(amount->x(), icon->x() + icon->width(), 1e-6);
        }
        EXPECT_EQ(text("card_image_name"), c.name);
        EXPECT_EQ(v->cardImage()->source(), "media/" + c.art);
        EXPECT_EQ(v->borderImage()->source(), "media/bigCardBorder_x.png");
        EXPECT_EQ(v->rarityImage()->source(), "media/rarity_1.png");
        EXPECT_FALSE(v->raceImage()->visible());
        EXPECT_EQ(text("fight_value"), "");
        EXPECT_TRUE(stars(*v).empty());
        // A reward is not backed by a card, so code that reads cardinfo() has to allow for its
        // absence.
        EXPECT_FALSE(v->cardinfo());
        // The face goes before the next case adds its own, because text() finds a face by the name
        // CardView and not by pointer.
        v->removeFromParent(true);
    }
}

TEST_F(CardViewTest, SkillLinesJoinConditionsAndTheEffect) {
    auto v = placed();
    Card c = card(2001);
    // Effect type 0 stands for no skill, so the face gives the text for none.
    c.set("skilleffecttype", 0);
    v->refreshWithData(c);
    EXPECT_EQ(v->getSkillText(), lang("NONE_TEXT"));

    c.set("skilleffecttype", 2);
    // One condition is text and the other a number, and both must lead to their language key. The
    // third is removed and must add nothing to the line.
    c.set("skillcond_1", "1");
    c.set("skillcond_2", 2);
    c.remove("skillcond_3");
    c.set("skilleffectvalue_1", "30");
    c.remove("skilleffectvalue_2");
    v->refreshWithData(c);
    const std::string expected =
        lang("SKILL_COND_1") + lang("SKILL_COND_2") + lang("SKILL_EFFECT_SHORT_2", {{"value1", "30"}});
    EXPECT_EQ(v->getSkillText(), expected);
    // Proves that the condition texts are not empty; otherwise the comparison above would hold
    // even if the conditions were dropped.
    EXPECT_NE(expected, lang("SKILL_EFFECT_SHORT_2", {{"value1", "30"}}));
    // The group skill has its own type field, where an empty value also means none. Clearing it
    // must leave the card's own skill line unchanged.
    c.set("gskilleffecttype", "");
    v->refreshWithData(c);
    EXPECT_EQ(v->getGroupSkillText(), lang("NONE_TEXT"));
    EXPECT_EQ(v->getSkillText(), expected);
}

TEST_F(CardViewTest, FaceMadeInAGuideBattleKeepsTheGuideLook) {
    bool guide = true;
    // The hook reads the local flag, so the test can end the battle between making the face and
    // drawing it.
    CardView::guideBattleRunning = [&] { return guide; };
    auto v = placed();
    guide = false;  // the battle ended; the face keeps its look
    // Two different cards show that the guide pictures do not depend on race or element. The
    // element icon is also drawn at full size here, not at the usual 0.65.
    for (int id : {2001, 2061}) {
        v->refreshWithData(card(id));
        EXPECT_EQ(v->raceImage()->source(), "media/group_guide.png");
        EXPECT_EQ(v->attrImage()->source(), "media/elemental_guide.png");
        EXPECT_DOUBLE_EQ(v->attrImage()->scaleX(), 1);
    }
    auto plain = placed();
    plain->refreshWithData(card(2001));
    EXPECT_EQ(plain->raceImage()->source(), "media/group_1.png");
}

TEST_F(CardViewTest, AFaceMadeWhileTheBattleParametersSayGuideLevelHasTheGuideLook) {
    // With no hook set, the face falls back on BattleParams to learn whether a guide battle is
    // running.
    CardView::guideBattleRunning = nullptr;  // as in the game: the running battle says
    BattleParams::setBattleType(CBattleConsts::Battle_Type::GuideLevel);
    auto guide = placed();
    // Cleared between the two faces and before either is drawn, so the difference can only come
    // from the moment each was made.
    BattleParams::clear();
    auto plain = placed();
    guide->refreshWithData(card(2001));
    plain->refreshWithData(card(2001));
    EXPECT_EQ(guide->raceImage()->source(), "media/group_guide.png");
    EXPECT_EQ(plain->raceImage()->source(), "media/group_1.png");
}

TEST_F(CardViewTest, ACardTheTableLacksHasNoIconsNoStarsTheFirstBorderAndZeros) {
    auto v = placed();
    Card unknown;
    // The lookup fails, yet the card object can still be drawn, which is the state this test
    // needs.
    EXPECT_FALSE(unknown.initWithCardid(987654));
    v->refreshWithData(unknown);
    // No file name: the views show nothing.
    EXPECT_EQ(v->raceImage()->source(), "media/");
    EXPECT_EQ(v->attrImage()->source(), "media/");
    EXPECT_EQ(v->rarityImage()->source(), "media/");
    EXPECT_EQ(v->borderImage()->source(), "media/bigCardBorder_1.png");
    // An unknown card shows zeros, whereas the blank card shows empty texts.
    EXPECT_EQ(text("fight_value"), "0");
    EXPECT_EQ(text("power_value"), "0");
    EXPECT_TRUE(stars(*v).empty());
}

TEST_F(CardViewTest, PlaceHoldersAreLoadedOnceAndShownWhileTheArtLoads) {
    const auto media = appDir() / "asset" / "media";
    std::filesystem::create_directories(media);
    // The two pictures differ in size and colour, so the checks below can tell which file a holder
    // came from.
    display::BitmapData(8, 12, true, 0xFF102030).savePng((media / CardPlaceHolder::BIG).string());
    display::BitmapData(4, 6, true, 0xFF405060).savePng((media / CardPlaceHolder::SMALL).string());
    // Before loadHolder() has run there is no holder, so an early caller gets null.
    EXPECT_FALSE(CardPlaceHolder::getBigHolder());
    bool done = false;
    CardPlaceHolder::loadHolder([&] { done = true; });
    for (int i = 0; i < 200 && !done; ++i) advance(10);
    ASSERT_TRUE(done);
    auto a = CardPlaceHolder::getBigHolder();
    auto b = CardPlaceHolder::getBigHolder();
    ASSERT_TRUE(a && b);
    // Each call makes a new Bitmap, as a display object can have only one parent, while the pixels
    // behind them are shared and exist once.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->bitmapData(), b->bitmapData());
    EXPECT_EQ(a->bitmapData()->getPixel32(1, 1), 0xFF102030u);
    EXPECT_EQ(CardPlaceHolder::getSmallHolder()->bitmapData()->width(), 4);
    // The GPU holders follow the same rule: a separate object for each call.
    auto g1 = CardPlaceHolder::getSmallGpuHolder();
    auto g2 = CardPlaceHolder::getSmallGpuHolder();
    ASSERT_TRUE(g1 && g2);
    EXPECT_NE(g1, g2);

    auto v = placed();
    v->refreshWithData(card(2001));  // its art is not in the build: the place-holder stays
    advance(200);
    ASSERT_GT(v->cardImage()->numChildren(), 0);
    auto shown = std::dynamic_pointer_cast<display::Bitmap>(v->cardImage()->getChildAt(0));
    ASSERT_TRUE(shown);
    // Sharing the pixel data with the holder proves that this is the place-holder and not a
    // picture loaded for the card.
    EXPECT_EQ(shown->bitmapData(), a->bitmapData());
}

}  // namespace
