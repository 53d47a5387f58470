/*
 * Checks the lookups over the "story" table, whose row ids read chapter_level_difficulty, with
 * level 0 used for tower floors. Each test gets the module through story(), and the getters then
 * answer from the rows it read on entering. A replacement table therefore has to be put before
 * story() is called, or the module left and entered again. Tests that compare display texts also
 * need startLanguage() first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine/CEngine.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/story/CDataStory.h"
#include "game/support/StoryGameTest.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

class StoryTable : public test::StoryGameTest {
protected:
    // Throwing on a failed lookup ends the test with a clear message instead of dereferencing
    // null.
    CDataStory& story() {
        CEngine::enterDataModule("CDataStory");
        auto* s = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataStory>("CDataStory");
        if (!s) throw std::runtime_error("CDataStory not registered");
        return *s;
    }
    // All values are texts, numbers included. The defaults describe an ordinary level: boss "0" is
    // not a boss, and tests vary only the fields they check.
    static json row(const std::string& id, const std::string& conditions, const std::string& boss = "0") {
        return {{"id", id},           {"bgid", "7"},  {"box", "1"},
                {"headpic", "h.png"}, {"boss", boss}, {"conditions", conditions}};
    }
};

TEST_F(StoryTable, ShippedTableCountsFloorsAndLevelsPerChapter) {
    auto& s = story();
    EXPECT_EQ(s.getNumOfTowerLevel(1), 10);
    struct Case {
        int chapter, levels;
    };
    // Chapter 8's last level has one difficulty only and still counts.
    for (Case c : {Case{1, 10}, Case{4, 10}, Case{7, 10}, Case{8, 6}}) {
        EXPECT_EQ(s.getNumOfChaptLevel(c.chapter), c.levels) << "chapter " << c.chapter;
    }
    // A chapter without rows counts as 0 levels.
    EXPECT_EQ(s.getNumOfChaptLevel(9), 0);
    EXPECT_EQ(s.getData().size(), table("story").size());
}

TEST_F(StoryTable, BossLevelsAreReadAsNumbers) {
    auto& s = story();
    EXPECT_TRUE(s.isBossLevel("1_6_1"));
    EXPECT_FALSE(s.isBossLevel("1_5_1"));

    // "01" and "1.0" differ from "1" as texts but equal it as numbers, while "10" merely begins
    // with the same digit.
    putTable("story", json::array({row("1_1_1", "0", "01"), row("1_1_2", "0", "1.0"), row("1_1_3", "0", "10")}));
    // The module still holds the shipped rows; leaving it makes the next story() read the new
    // table.
    CEngine::exitDataModule("CDataStory");
    auto& fresh = story();
    EXPECT_TRUE(fresh.isBossLevel("1_1_1"));
    EXPECT_TRUE(fresh.isBossLevel("1_1_2"));
    EXPECT_FALSE(fresh.isBossLevel("1_1_3"));
}

TEST_F(StoryTable, AMissingRowGivesFailureValuesWithTheErrorLogged) {
    auto& s = story();
    EXPECT_EQ(s.getConfig("1_2_3")["id"], "1_2_3");
    // Emptying the log first keeps earlier lines out of the count.
    clearLog();
    EXPECT_TRUE(s.getConfig("9_9_9").is_null());
    const auto lines = logLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[ERROR] 找不到关卡配置:9_9_9"), 1);
    clearLog();
    EXPECT_FALSE(s.isBossLevel("9_1_1"));
    EXPECT_EQ(s.getBgid(9, 1, 1), "");
    EXPECT_EQ(s.getBarrierCond(9, 1, 1), "");
    int failed = 0;
    // Each match adds 1, so the sum is the number of identical error lines: one each from
    // isBossLevel, getBgid and getBarrierCond.
    for (const auto& l : logLines()) failed += l == "[ERROR] 找不到关卡配置:9_1_1";
    EXPECT_EQ(failed, 3) << "one line per failed read";
}

TEST_F(StoryTable, LaterRowOfAnIdReplacesTheEarlier) {
    json t = json::array({row("2_1_1", "0"), row("2_1_1", "3")});
    // Both rows start with bgid "7" from row(), so only the changed value tells which of them was
    // kept.
    t[1]["bgid"] = "42";
    putTable("story", t);
    EXPECT_EQ(story().getBgid(2, 1, 1), "42");
}

TEST_F(StoryTable, TowerCountAndLevelCountOverAFixtureTable) {
    putTable("story", json::array({row("3_0_1", "0"), row("3_0_2", "0"), row("3_1_1", "0"), row("3_1_2", "0"),
                                   row("3_1_3", "0"), row("3_12_1", "0"), row("3_12_2", "0"), row("3_123_1", "0"),
                                   row("3_1_12", "0"), row("33_1_1", "0")}));
    auto& s = story();
    EXPECT_EQ(s.getNumOfTowerLevel(3), 2);
    // 3_1_1..3, 3_12_1..2 and the floors match; a three-digit level, a two-digit
    // difficulty and chapter 33 do not: (7 - 2) / 3 rounded up.
    EXPECT_EQ(s.getNumOfChaptLevel(3), 2);
}

TEST_F(StoryTable, PassConditionTexts) {
    // The shipped texts are kept and one faction name is added, because the condition templates
    // compared below come from the same table. The table has to be in place before
    // startLanguage().
    json lang = table("lang_cn");
    lang.push_back({{"langid", "GROUP_NAME_7"}, {"lang_cn", "暗影"}});
    putTable("lang_cn", lang);
    startLanguage();
    // A condition is a type followed by its values, split by colons. The parts are read as
    // numbers: "4:07:04" is type 4 with faction 7 and count 4, and "10:06" is type 10 with value
    // 6.
    putTable("story", json::array({row("1_1_1", "4:07:04"), row("1_1_2", "10:06"), row("1_1_3", "3"), row("1_2_1", "0"),
                                   row("1_2_2", "5:2:10"), row("1_2_3", "x")}));
    auto& s = story();
    // Gives the part of a language text after its full-width colon, which is what getBarrierCond
    // is expected to return. The colon takes several bytes, so its size() is added to step past
    // the whole character.
    auto text = [](const std::string& key, const json& params = nullptr) {
        std::string t = CToolLanguage::o().getLanguageString(key, params);
        return t.substr(t.find("：") + std::string("：").size());
    };
    struct Case {
        int level, difficulty;
        std::string expected;
    };
    for (const Case& c : {Case{1, 1, text("PASS_BARRIER_COND_4", {{"value1", "暗影"}, {"value2", 4}})},
                          Case{1, 2, text("PASS_BARRIER_COND_10", {{"value1", 6}})},
                          Case{1, 3, text("PASS_BARRIER_COND_3")}, Case{2, 1, text("PASS_BARRIER_COND_0")},
                          Case{2, 2, text("PASS_BARRIER_COND_5", {{"value1", 2}, {"value2", 10}})}}) {
        EXPECT_EQ(s.getBarrierCond(1, c.level, c.difficulty), c.expected) << c.level << "_" << c.difficulty;
    }
    // Spelled out for the faction case, so a wrong placeholder fill shows.
    EXPECT_EQ(s.getBarrierCond(1, 1, 1), "上阵至少4张暗影卡牌获胜");
    EXPECT_EQ(s.getBarrierCond(1, 1, 2), "消灭敌方6张卡牌");
    EXPECT_EQ(s.getBarrierCond(1, 2, 1), "击败敌方英雄");
    EXPECT_EQ(s.getBarrierCond(1, 2, 3), "") << "an unreadable condition gives no text";
}

TEST_F(StoryTable, ChapterNamesAndValidity) {
    startLanguage();
    EXPECT_EQ(CDataStory::getChapterName(1), CToolLanguage::o().getLanguageString("CHAPTER_NAME_ONE"));
    EXPECT_EQ(CDataStory::getChapterName(3), CToolLanguage::o().getLanguageString("CHAPTER_NAME_TRI"));
    EXPECT_EQ(CDataStory::getChapterName(8), CToolLanguage::o().getLanguageString("CHAPTER_NAME_EIGHT"));
    // Two empty texts would also satisfy the comparisons above, so this shows that a real name was
    // found.
    EXPECT_FALSE(CDataStory::getChapterName(1)->empty());
    // Valid chapters run from 1 to 8; 0 and 9 are the values just outside, and they give no name
    // at all rather than an empty one.
    EXPECT_FALSE(CDataStory::getChapterName(0).has_value());
    EXPECT_FALSE(CDataStory::getChapterName(9).has_value());
    EXPECT_TRUE(CDataStory::isChapterValid(8));
    EXPECT_FALSE(CDataStory::isChapterValid(0));
}

TEST_F(StoryTable, AMissingTableGivesAnEmptyIndexNotACrash) {
    // An object where a list is expected is handled as a missing table: the lookups return their
    // failure values and the error is logged.
    putTable("story", json::object());
    auto& s = story();
    EXPECT_TRUE(s.getData().empty());
    EXPECT_EQ(s.getNumOfChaptLevel(1), 0);
    EXPECT_FALSE(s.isBossLevel("1_6_1"));
    EXPECT_TRUE(logHas("[ERROR] table story is missing or not a list"));
}

}  // namespace
