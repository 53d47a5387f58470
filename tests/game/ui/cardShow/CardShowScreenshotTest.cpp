// Card details and the evolution line as a player sees them, drawn from the
// build's art on the headless screen against kept reference pictures
// (ZENTROVE_UPDATE_REFERENCE=1 renews them).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/cardShow/CardShowTestSupport.h"
#include "game/ui/card/CardView.h"
#include "game/ui/card/SmallCardView.h"
#include "game/ui/cardShow/CardShowSkillView.h"
#include "support/ReferenceImage.h"

namespace zentrove::test {
namespace {

// Draws the card details panel and a line of six card faces, and compares the whole screen with a
// stored picture. Each test first copies the pictures its cards name, then puts the view on
// screen, settles it and asserts that the faces have loaded before comparing. Without that order a
// picture still loading would show up as a difference in the drawing.
class CardShowScreenshot : public CardShowFixture {
protected:
    // Rarities below 3 share border 1 and the others have their own: rarity 2 gives the prefix
    // plus 1.png, rarity 4 the prefix plus 4.png.
    static std::string border(const std::string& prefix, const Card& c) {
        const int rarity = c.intValue("rarity");
        return prefix + std::to_string(rarity >= 3 ? rarity : 1) + ".png";
    }
};

TEST_F(CardShowScreenshot, TheDetailsPanelMatchesTheReference) {
    pushClassicScene();
    ASSERT_NO_FATAL_FAILURE(unlockUpgrading());
    Card c = leveled(2023, 3, 5);
    c.set("exp", 60);
    c.set("needexp", 120);
    ASSERT_NO_FATAL_FAILURE(copyMedia({c.text("originpic"), "group_" + c.text("groupid") + ".png",
                                       "elemental_" + c.text("elementalid") + ".png",
                                       "rarity_" + c.text("rarity") + ".png", border("bigCardBorder_", c)}));
    CEngine::enterModule(CModuleCardShow::NAME, {{"card", c.toJson()}, {"showUpgrade", true}});
    ASSERT_TRUE(view());
    settle(400);
    ASSERT_TRUE(view()->bigCard->cardImage()->isLoaded());
    // An empty answer means the button can be seen. Asking first reports a hidden button by name
    // and not just as differing pixels.
    EXPECT_EQ(ui().whyNotVisible("CardShowView/**/upgradeBtn"), "");
    expectScreenLikeReference(ui(), "card_show.png");
}

TEST_F(CardShowScreenshot, TheEvolutionLineOfSixFormsMatchesTheReference) {
    ASSERT_NO_FATAL_FAILURE(useFiveLevelType());
    std::vector<std::string> media = {CardShowSkillView::HIDDEN_SMALL};
    // The line is opened from 2023 but draws all six forms, 2021 to 2026, so the pictures of each
    // one are needed.
    for (int id = 2021; id <= 2026; ++id) {
        const Card c = card(id);
        for (const auto& m : {c.text("thumbnail"), "group_s" + c.text("groupid") + ".png",
                              "elemental_s" + c.text("elementalid") + ".png", border("smallCardBorder_", c)})
            media.push_back(m);
    }
    ASSERT_NO_FATAL_FAILURE(copyMedia(media));
    auto line = std::make_shared<CardShowSkillView>(2023);
    QCpuRootNode::o().aboveLayer().addChild(line);
    settle(400);
    for (int k = 1; k <= CardShowSkillView::SLOTS; ++k) {
        ASSERT_TRUE(line->face(k)) << k;
        ASSERT_TRUE(line->face(k)->cardImage()->isLoaded()) << k;
        // Every face lies whole on the screen and on no other.
        EXPECT_EQ(UiDriver::notSeen(*line->face(k)), "") << k;
    }
    expectScreenLikeReference(ui(), "card_evolution.png");
}

}  // namespace
}  // namespace zentrove::test
