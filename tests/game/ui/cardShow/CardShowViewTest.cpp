// The card details panel with the build's art: wiring on first placement,
// the filling of texts, experience, skills and buttons, and the skip tap.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/card/CardDataManager.h"
#include "game/support/CardUiTest.h"
#include "game/ui/card/CardView.h"
#include "game/ui/cardShow/CardShowView.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/TextField.h"

using namespace zentrove;
using json = Json;

namespace {

// Builds the details panel from its bundle class, feeds it parameters and cards, and reads the
// result back from its named parts. Each test starts with placed(), because the big face is
// expected in its holder once the panel is on a layer. Flags come in through refreshParams and
// card values through refreshWithData; one panel is refilled several times, so every refill must
// also undo what the card before it showed.
class CardShowViewTest : public test::CardUiTest {
protected:
    std::vector<std::string> bundles() const override { return {"card.bundle", "cardshow.bundle"}; }
    // A missing class fails the test but does not stop it here; the panel is then built on a null
    // clip and still returned.
    std::shared_ptr<CardShowView> placed() {
        auto cls = CClass::getClassDirect("qelt.cardShow", "cardshow.bundle");
        EXPECT_TRUE(cls);
        auto v = std::make_shared<CardShowView>(cls ? cls->create() : nullptr);
        QCpuRootNode::o().normalLayer().addChild(v);
        return v;
    }
    static std::string text(const CardShowView& v, const std::string& name) {
        auto tf = v.textField(name);
        return tf ? tf->text() : "<none>";
    }
};

TEST_F(CardShowViewTest, WiringPutsTheBigFaceInItsHolderAndHidesSkipAndShare) {
    auto v = placed();
    ASSERT_TRUE(v->bigCard);
    EXPECT_EQ(v->bigCard->parent(), v->cardViewPos().get());
    EXPECT_FALSE(v->part("skipBtn")->visible());
    EXPECT_FALSE(v->part("sharePanel")->visible());
    v->refreshParams({{"inShop", true}, {"tweenEnable", true}, {"showUpgrade", true}});
    EXPECT_TRUE(v->part("skipBtn")->visible());
    EXPECT_TRUE(v->tweenEnable());
    // Null parameters clear the flags set just before; nothing may linger from the last opening.
    v->refreshParams(nullptr);
    EXPECT_FALSE(v->part("skipBtn")->visible());
    EXPECT_FALSE(v->tweenEnable() || v->showUpgrade() || v->showGuide());
}

TEST_F(CardShowViewTest, FillsTextsExperienceAndSkillsInOrder) {
    auto v = placed();
    Card c = card(2023);  // type 202, level 3, not awakened; 2024 is its awakened form
    ASSERT_GT(CardDataManager::getAwakendCardId(2023), 0);
    c.set("cardmaxlevel", 5);
    // More exp than the level needs: the text shows the raw 60/50, while the bar stops at its full
    // 310 and not at 310 * 60 / 50 = 372. The full mark stays hidden, since level 3 of 5 is not
    // the top.
    c.set("exp", 60);
    c.set("needexp", 50);
    v->refreshWithData(c);
    EXPECT_EQ(text(*v, "card_name"), lang("CARD_NAME_202"));
    EXPECT_EQ(text(*v, "card_intro"), lang("CARD_TYPE_DESP_202"));
    EXPECT_EQ(text(*v, "card_shili"), lang("GROUP_NAME_" + c.text("groupid")));
    EXPECT_EQ(text(*v, "card_attribute"), lang("CARD_ATTR_NAME_" + c.text("elementalid")));
    EXPECT_EQ(text(*v, "exp_value"), lang("CARD_DETAIL_EXP") + "60/50");
    EXPECT_DOUBLE_EQ(v->part("expBarMask")->width(), 310);
    EXPECT_FALSE(v->part("exp_full")->visible());
    EXPECT_EQ(text(*v, "hero_skill"), lang("HERO_SKILL_TEXT") + lang("CARD_NOT_AWAKEN"));
    EXPECT_EQ(text(*v, "hero_skill_description"), lang("CARD_NOT_AWAKEN_TIPS"));
    EXPECT_FALSE(v->part("awaken_left")->visible());
    EXPECT_EQ(v->bigCard->cardinfo()->cardid(), 2023);
    // Card upgrading is locked for a new player: no button whatever the flag says.
    EXPECT_FALSE(v->part("upgradeBtn")->visible());
    EXPECT_FALSE(v->part("awakenBtn")->visible());
    EXPECT_TRUE(v->part("upgradeTreeButton")->visible());

    Card half = card(2001);  // no awakened form: its own skill shows
    half.set("cardmaxlevel", 2);
    half.set("exp", 10);
    half.set("needexp", 40);
    // Group 0 stands for no group, so the panel must show the "none" text and not look up a group
    // name.
    half.set("groupid", 0);
    v->refreshWithData(half);
    const auto own =
        CardDataManager::getSkillInfo(half.get("skilleffecttype"), half.get("skillcond_1"), half.get("skillcond_2"),
                                      half.get("skilleffectvalue_1"), half.get("skilleffectvalue_2"));
    EXPECT_EQ(text(*v, "hero_skill"), lang("HERO_SKILL_TEXT") + own["short"].get<std::string>());
    EXPECT_EQ(text(*v, "card_shili"), lang("NONE_TEXT"));
    // A quarter of the exp needed gives a quarter of the bar: 77.5 of 310.
    EXPECT_DOUBLE_EQ(v->part("expBarMask")->width(), 310.0 * 10 / 40);
    auto title = v->textField("hero_skill");
    // The description hangs 2.1 below the measured height of the title's text, so its place
    // depends on the title and must be set after it.
    EXPECT_NEAR(v->part("hero_skill_description")->y(), title->y() + title->textHeight() + 2.1, 1e-9);

    Card top = card(2024);  // awakened
    v->refreshWithData(top);
    EXPECT_EQ(text(*v, "exp_value"), "MAX");
    EXPECT_TRUE(v->part("exp_full")->visible());
    EXPECT_FALSE(v->part("expBar")->visible());
    EXPECT_TRUE(v->part("awaken_left")->visible());
    auto name = v->textField("card_name");
    // The mark sits 28 left of where the centred name begins. With a field at 100, 200 wide,
    // holding text 80 wide, that is 100 + 100 - 40 - 28 = 132.
    EXPECT_NEAR(v->part("awaken_left")->x(), name->x() + name->width() / 2 - name->textWidth() / 2 - 28, 1e-9);
}

TEST_F(CardShowViewTest, SkipTapAnnouncesSkipShow) {
    auto v = placed();
    v->refreshParams({{"inShop", true}});
    v->refreshWithData(card(2001));
    // Held by reference and read again after each tap, so the list has to grow with the events; a
    // copy taken here would stay empty.
    const auto& skips = heard("skip_show");
    ASSERT_TRUE(ui().tap("skipBtn"));
    EXPECT_EQ(skips.size(), 1u);
    ui().tap("card_intro");  // a tap elsewhere closes, and announces nothing
    EXPECT_EQ(skips.size(), 1u);
}

}  // namespace
