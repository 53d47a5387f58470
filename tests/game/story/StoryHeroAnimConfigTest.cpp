/*
 * Checks the table that gives each story level the frame range of the hero's walk on the chapter
 * map. The first test reads known rows and the warnings for missing ones, the second follows the
 * ranges through each chapter, and the third guards the single instance. All of them go through
 * that shared instance.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/data/TableValue.h"
#include "game/data/story/StoryHeroAnimConfig.h"
#include "game/support/StoryGameTest.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

using HeroWalk = test::StoryGameTest;

TEST_F(HeroWalk, RangesOfTheShippedTable) {
    auto& c = StoryHeroAnimConfig::inst();
    const json first = c.getHeroAnimConfig(1, 1);
    EXPECT_EQ(first["herostartfps"], "1");
    EXPECT_EQ(first["herostopfps"], "1");
    const json second = c.getHeroAnimConfig(1, 2);
    EXPECT_EQ(second["currentstagelevelid"], "STAGE_LEVEL_1_2");
    EXPECT_EQ(second["herostartfps"], "2");
    EXPECT_EQ(second["herostopfps"], "32");
    EXPECT_EQ(c.getHeroAnimConfig(1, 3)["herostartfps"], "33");
    // Emptied first, so the log holds nothing but the lines of the two lookups that follow.
    clearLog();
    EXPECT_TRUE(c.getHeroAnimConfig(1, 99).is_null());
    EXPECT_TRUE(c.getHeroAnimConfig(9, 1).is_null());
    EXPECT_EQ(logLines(), (std::vector<std::string>{"[WARN] no hero walk for STAGE_LEVEL_1_99",
                                                    "[WARN] no hero walk for STAGE_LEVEL_9_1"}))
        << "one line for each missing row";
}

TEST_F(HeroWalk, EveryChapterWalksOnWithoutGapsOrOverlaps) {
    auto& c = StoryHeroAnimConfig::inst();
    for (int chapter = 1; chapter <= 8; ++chapter) {
        // Level 1 stands on frame 1, so level 2 has to start at frame 2.
        double lastStop = 1;
        for (int level = 2; !c.getHeroAnimConfig(chapter, level).is_null(); ++level) {
            const json r = c.getHeroAnimConfig(chapter, level);
            // The ranges join up: 1_2 covers 2 to 32, so 1_3 starts at 33. The loop ends at the
            // first level without a row.
            EXPECT_EQ(*TableValue::number(r["herostartfps"]), lastStop + 1) << chapter << "_" << level;
            lastStop = *TableValue::number(r["herostopfps"]);
            EXPECT_GE(lastStop, *TableValue::number(r["herostartfps"]));
        }
    }
}

TEST_F(HeroWalk, ASecondInstanceIsRefused) {
    // The instance has to exist before a second one can be refused.
    StoryHeroAnimConfig::inst();
    try {
        StoryHeroAnimConfig second;
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Siglenton Error!");
    }
    // The refused construction must leave the first instance and its table usable.
    EXPECT_EQ(StoryHeroAnimConfig::inst().getHeroAnimConfig(1, 2)["herostopfps"], "32");
}

}  // namespace
