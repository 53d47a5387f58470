// Card faces as a player sees them, drawn from the build's art on the
// headless screen against kept reference pictures (ZENTROVE_UPDATE_REFERENCE=1
// renews them): big faces on the classic tree, a big face on the GPU tree and
// a row of small faces.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/gpu/QELImageLoader.h"
#include "game/ui/card/CardFaceFixture.h"
#include "game/ui/card/CardView.h"
#include "game/ui/card/CardViewGpu.h"
#include "game/ui/card/SmallCardView.h"
#include "support/ReferenceImage.h"

namespace zentrove::test {
namespace {

// A test here copies the pictures its faces need, places the faces, gives them their data, lets
// the loop run with settle(), and only then compares the screen. The order matters: the art
// arrives while the loop turns, so a comparison made earlier could catch place-holders instead of
// the pictures.
class CardFaceScreenshot : public CardFaceFixture {
protected:
    // The pictures a big face of the card shows.
    void copyBigFaceMedia(const Card& c) {
        // Rarities 1 and 2 share border 1, so rarity 2 asks for bigCardBorder_1.png while rarity 4
        // asks for bigCardBorder_4.png. The rarity icon has no such sharing and uses the number as
        // it is.
        const int rarity = c.intValue("rarity");
        // A fatal failure returns from this helper alone, which is why the caller wraps the call
        // in ASSERT_NO_FATAL_FAILURE again to stop the test itself.
        ASSERT_NO_FATAL_FAILURE(
            copyMedia({c.text("originpic"), "group_" + c.text("groupid") + ".png",
                       "elemental_" + c.text("elementalid") + ".png", "rarity_" + c.text("rarity") + ".png",
                       "bigCardBorder_" + std::to_string(rarity >= 3 ? rarity : 1) + ".png"}));
    }
    // The card comes in by value, so the caller's card stays as it was. Setting both numbers fixes
    // the star row: level 2 of 4 gives two lit and two grey stars.
    static Card leveled(Card c, int level, int maxLevel) {
        c.set("level", level);
        c.set("cardmaxlevel", maxLevel);
        return c;
    }
};

TEST_F(CardFaceScreenshot, BigClassicFacesOfACardAndOfARewardMatchTheReference) {
    const Card c = leveled(card(2061), 2, 4);  // rarity 5
    ASSERT_NO_FATAL_FAILURE(copyBigFaceMedia(c));
    ASSERT_NO_FATAL_FAILURE(copyMedia({"card_big_jinbi.jpg", "bigCardBorder_x.png", "rarity_1.png"}));
    auto face = std::make_shared<CardView>();
    face->setX(150);
    face->setY(100);
    QCpuRootNode::o().normalLayer().addChild(face);
    face->refreshWithData(c);
    auto reward = std::make_shared<CardView>();
    reward->setX(520);
    reward->setY(100);
    QCpuRootNode::o().normalLayer().addChild(reward);
    reward->refreshWithAwardData("coin:1200");
    settle();
    // Checked before the comparison, so that art which did not arrive is reported as such and not
    // as a difference in pixels.
    ASSERT_TRUE(face->cardImage()->isLoaded());
    ASSERT_TRUE(reward->cardImage()->isLoaded());
    expectScreenLikeReference(ui(), "card_big_classic.png");
}

TEST_F(CardFaceScreenshot, ABigGpuFaceMatchesTheReference) {
    const Card c = leveled(card(2052), 1, 3);  // rarity 4
    // Only the art is copied to media: the GPU face takes its border and icons from the
    // "smallcard" bundle that the fixture loaded in SetUp.
    ASSERT_NO_FATAL_FAILURE(copyMedia({c.text("originpic"), "card_big_fragment.jpg"}));
    auto face = std::make_shared<CardViewGpu>();
    face->setX(150);
    face->setY(100);
    scene->gpuScene->normalLayer().addChild(face);
    face->refreshWithData(c);
    auto reward = std::make_shared<CardViewGpu>();
    reward->setX(520);
    reward->setY(100);
    scene->gpuScene->normalLayer().addChild(reward);
    reward->refreshWithAwardData("fragment:30");
    settle();
    ASSERT_TRUE(face->cardImage()->image());
    expectScreenLikeReference(ui(), "card_big_gpu.png");
}

TEST_F(CardFaceScreenshot, ARowOfSmallFacesMatchesTheReference) {
    struct Shown {
        int cardid, level, maxLevel, exp, needexp, awaken;
    };
    // The cards differ in level, experience and the awaken value, so one picture covers partly lit
    // star rows as well as a full one, 5 of 5.
    const std::vector<Shown> row = {{2001, 1, 3, 30, 100, 0},
                                    {2012, 2, 3, 70, 100, 0},
                                    {2052, 2, 4, 0, -1, 0},
                                    {2061, 3, 5, 10, 100, 1},
                                    {2021, 5, 5, 0, -1, 0}};
    std::vector<std::string> media;
    for (const auto& s : row) {
        const Card c = card(s.cardid);
        media.push_back(c.text("thumbnail"));
        media.push_back("group_s" + c.text("groupid") + ".png");
        media.push_back("elemental_s" + c.text("elementalid") + ".png");
        const int rarity = c.intValue("rarity");
        media.push_back("smallCardBorder_" + std::to_string(rarity >= 3 ? rarity : 1) + ".png");
    }
    ASSERT_NO_FATAL_FAILURE(copyMedia(media));
    std::vector<std::shared_ptr<SmallCardView>> faces;
    for (size_t i = 0; i < row.size(); ++i) {
        Card c = leveled(card(row[i].cardid), row[i].level, row[i].maxLevel);
        c.set("exp", row[i].exp);
        c.set("needexp", row[i].needexp);
        c.set("awaken", row[i].awaken);
        auto face = std::make_shared<SmallCardView>();
        // Faces stand 189 apart starting at x 12, so the five begin at 12, 201, 390, 579 and 768.
        face->setX(12 + static_cast<double>(i) * 189);
        face->setY(220);
        QCpuRootNode::o().normalLayer().addChild(face);
        face->refreshWithData(c);
        faces.push_back(face);
    }
    settle();
    for (const auto& f : faces) ASSERT_TRUE(f->cardImage()->isLoaded());
    expectScreenLikeReference(ui(), "card_small_row.png");
}

}  // namespace
}  // namespace zentrove::test
