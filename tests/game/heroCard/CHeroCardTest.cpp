#include <gtest/gtest.h>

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
    CEngine::setData("CHeroCard", hero, 1);
    EXPECT_TRUE(heard.empty());
    auto stored = CEngine::getData("CHeroCard");
    EXPECT_EQ(stored["power"], 4);
    EXPECT_EQ(stored["skillTree"], json({1, 0, 2}));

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
