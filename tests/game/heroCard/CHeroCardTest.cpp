/*
 * Exercises the hero card's stored data through the engine's data calls, and the static arithmetic
 * behind the exp pool. The first test stores a card, checks which setData calls announce it and
 * ends by destroying the module. The second works on figures alone and puts the two cost counters
 * back to 0, as they are static and outlive the test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/event/CEventConsts.h"
#include "game/card/CardModules.h"
#include "game/data/heroCard/CHeroCard.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using HeroCardData = test::CardModules;

TEST_F(HeroCardData, AnnouncesOnlyWhenAskedWithTrue) {
    EXPECT_TRUE(CEngine::getData("CHeroCard").is_null());
    EXPECT_TRUE(CEngine::getRemoteData("CHeroCard").is_null());
    hear(CDataEventConsts::KDataHeroCard);
    const json hero{{"cardid", 1011}, {"cardtype", 101},       {"level", 2}, {"leadership", 3}, {"power", "4"},
                    {"needexp", -1},  {"skillTree", {1, 0, 2}}};
    CEngine::setData("CHeroCard", hero);
    CEngine::setData("CHeroCard", hero, false);
    // The number 1 is not the boolean true, so this call announces nothing either.
    CEngine::setData("CHeroCard", hero, 1);
    EXPECT_TRUE(heard.empty());
    auto stored = CEngine::getData("CHeroCard");
    // Power went in as the text "4" and is read back as a number.
    EXPECT_EQ(stored["power"], 4);
    EXPECT_EQ(stored["skillTree"], json({1, 0, 2}));

    // The text is refused as a card, yet the true flag still announces once, with the card already
    // held.
    CEngine::setData("CHeroCard", "not a card", true);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], stored) << "the stored card, unchanged";

    auto* module = CEngine::sharedEngine().dataManager().getDataModuleAs<CHeroCard>("CHeroCard");
    ASSERT_NE(module, nullptr);
    ASSERT_NE(module->card(), nullptr);
    EXPECT_EQ(module->card()->leadership(), 3);
    module->destroy();
    EXPECT_TRUE(CEngine::getData("CHeroCard").is_null());
}

}  // namespace
}  // namespace zentrove

namespace zentrove {
namespace {

TEST(HeroPool, SignedAndClampedFigures) {
    CHeroCard::attriCostExp = 120000;
    CHeroCard::skillCostExp = 30000;
    // 200000 - 120000 - 30000 leaves 50000.
    EXPECT_EQ(CHeroCard::pool(200000), 50000);
    EXPECT_EQ(CHeroCard::pool(100000), -50000) << "spent beyond the exp goes below zero, not round";
    EXPECT_EQ(CHeroCard::pool(3000000000.0), 2999850000LL) << "beyond 32 bits";
    // An exp that is not a number counts as 0, which leaves 0 - 150000.
    EXPECT_EQ(CHeroCard::pool(std::nan("")), -150000);
    CHeroCard::attriCostExp = 0;
    CHeroCard::skillCostExp = 0;

    const struct {
        int64_t pool;
        // The width is the pool's share of exp times the full 382, so 50 of 100 gives 191. A
        // negative pool or an exp of 0 gives 0, and 200 of 100 stops at 382.
        double exp, width;
    } bars[] = {{50, 100, 191}, {0, 100, 0}, {-5, 100, 0}, {10, 0, 0}, {200, 100, 382}};
    for (const auto& b : bars) EXPECT_DOUBLE_EQ(CHeroCard::poolBarWidth(b.pool, b.exp, 382), b.width) << b.pool;
    EXPECT_DOUBLE_EQ(CHeroCard::poolBarWidth(50, 100, 382), 191);

    // The fraction is dropped, so 10 + 5.7 gives 15, and a negative amount adds nothing.
    EXPECT_EQ(CHeroCard::raised(10, 5.7), 15u);
    EXPECT_EQ(CHeroCard::raised(10, -5), 10u);
    EXPECT_EQ(CHeroCard::raised(4294967000u, 1000), 4294967295u) << "held at the range, not wrapped";
}

}  // namespace
}  // namespace zentrove
