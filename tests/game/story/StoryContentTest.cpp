#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "engine/engine/CEngine.h"
#include "game/data/story/CDataStory.h"
#include "game/data/story/StoryHeroAnimConfig.h"
#include "game/support/StoryGameTest.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

using StoryContent = test::StoryGameTest;

// The demo tables agree with each other: every story level has a background,
// a readable pass condition (factions of the faction table included) and a hero walk.
TEST_F(StoryContent, EveryLevelHasItsTextsAndItsHeroWalk) {
    startLanguage();
    CEngine::enterDataModule("CDataStory");
    auto* story = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataStory>("CDataStory");
    ASSERT_TRUE(story);
    // Chapter 0 holds the training course's battles "0_N_0", read only for their backgrounds; a tower floor
    // (level 0) may have two digits; a level's difficulty has one.
    const std::regex id("^([0-8])_([0-9]{1,2})_([0-9]{1,2})$");
    int levels = 0;
    std::map<int, std::set<int>> floors;
    for (const auto& row : table("story")) {
        std::smatch m;
        const std::string text = row["id"].get<std::string>();
        ASSERT_TRUE(std::regex_match(text, m, id)) << text;
        const int c = std::stoi(m[1]), l = std::stoi(m[2]), d = std::stoi(m[3]);
        if (c == 0) {
            EXPECT_TRUE(l >= 1 && l <= 6 && d == 0) << text << ": training levels 1 to 6, difficulty 0";
            continue;
        }
        if (l == 0) {
            EXPECT_TRUE(floors[c].insert(d).second) << text << " twice";
            continue;
        }
        EXPECT_LE(d, 3) << text;
        ++levels;
        EXPECT_FALSE(story->getBgid(c, l, d).empty()) << text;
        const std::string cond = story->getBarrierCond(c, l, d);
        EXPECT_FALSE(cond.empty()) << text;
        EXPECT_EQ(cond.find("{value"), std::string::npos) << text << ": " << cond;
        EXPECT_EQ(cond.find("过关条件"), std::string::npos) << text;
        EXPECT_FALSE(StoryHeroAnimConfig::inst().getHeroAnimConfig(c, l).is_null()) << text;
    }
    EXPECT_GT(levels, 0);
    // Each tower's floors run from 1 without a gap, as many as the tower screen counts.
    for (const auto& [c, list] : floors) {
        EXPECT_EQ(*list.begin(), 1) << "chapter " << c;
        EXPECT_EQ(*list.rbegin(), static_cast<int>(list.size())) << "chapter " << c;
        EXPECT_EQ(story->getNumOfTowerLevel(c), static_cast<int>(list.size())) << "chapter " << c;
    }
    for (int l = 1; l <= 6; ++l) EXPECT_FALSE(story->getBgid(0, l, 0).empty()) << "training level " << l;
    for (int c = 1; c <= 8; ++c) EXPECT_FALSE(CDataStory::getChapterName(c)->empty()) << c;
    for (const auto& line : logLines()) EXPECT_EQ(line.find("no language text"), std::string::npos) << line;
}

}  // namespace
