/*
 * Checks the lookups that turn the hero tables into figures: the order of the skill tree, upgrade
 * and star costs, skill rows and the reset price. The tests call static methods of the manager
 * over the tables their fixture provides. Where a case needs other rows they swap a table with
 * putTable, and the next lookup has to answer from the new one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/card/CardTables.h"
#include "game/data/heroCard/HeroCardDataManager.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using HeroTables = test::CardTables;

TEST_F(HeroTables, SkillTreeIndexesRunInNumericOrder) {
    // The table lists its skills out of order; the tree is ordered by id.
    const std::pair<int, int> places[] = {{0, 11}, {4, 15}, {5, 21}, {10, 31}, {15, 41}, {16, 0}, {-1, 0}};
    // Places 0 to 15 hold 11 to 15, 21 to 25, 31 to 35 and then 41, so place 5 is 21. A place
    // outside the tree gives 0.
    for (const auto& [index, id] : places)
        EXPECT_EQ(HeroCardDataManager::getSkillIdByIndexInSkillTree(index), id) << index;
    const std::pair<int, int> indexes[] = {{11, 0}, {21, 5}, {35, 14}, {41, 15}, {99, -1}, {0, -1}};
    // An unknown id gives -1 and not 0, since 0 is the place of skill 11.
    for (const auto& [id, index] : indexes)
        EXPECT_EQ(HeroCardDataManager::getIndexBySkillIdInSkillTree(id), index) << id;
    EXPECT_EQ(HeroCardDataManager::skillTree().size(), 16u);
}

TEST_F(HeroTables, TreeOrderIsNumericAlsoWhereTextOrderDiffers) {
    // Sorted as text, "100" and "11" would come before "9".
    putTable("heroCardSkillActive", json::array({{{"id", "100"}}, {{"id", "11"}}, {{"id", "9"}}}));
    EXPECT_EQ(HeroCardDataManager::skillTree(), (std::vector<int>{9, 11, 100}));
}

TEST_F(HeroTables, AttributeAndStarCosts) {
    const std::pair<int, double> leadership[] = {{1, 0}, {2, 10000}, {5, 400000}, {9, 30000000}};
    for (const auto& [level, cost] : leadership)
        EXPECT_EQ(HeroCardDataManager::getLeadershipUpgradeExpInfoByLevel(level), cost) << level;
    const std::pair<int, double> power[] = {{2, 30000}, {8, 80000000}, {9, 160000000}};
    for (const auto& [level, cost] : power)
        EXPECT_EQ(HeroCardDataManager::getPowerUpgradeExpInfoByLevel(level), cost) << level;
    const std::pair<int, int> stars[] = {{5, 2000000}, {4, 5000000}, {3, 0}, {1, 0}};
    for (const auto& [star, cost] : stars)
        EXPECT_EQ(HeroCardDataManager::getStarCutNeedExpByCurStarNum(star), cost) << star;

    clearLog();
    // Level 10 has no cost. The answer is not a number, with one warning, so it cannot be taken
    // for the free level 1.
    EXPECT_TRUE(std::isnan(HeroCardDataManager::getLeadershipUpgradeExpInfoByLevel(10)));
    EXPECT_EQ(warnings(), 1);
}

TEST_F(HeroTables, SkillRowsAndNames) {
    const auto* row = HeroCardDataManager::getSkillUpgradeInfoByID(23);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ((*row)["needskillid1"], "22");
    EXPECT_EQ((*row)["skilltype"], "13");
    // The same pointer comes back, so the row is not copied for each call.
    EXPECT_EQ(row, HeroCardDataManager::getSkillUpgradeInfoByID(23)) << "shared";
    EXPECT_EQ(HeroCardDataManager::getSkillUpgradeInfoByID(16), nullptr);
    EXPECT_EQ(HeroCardDataManager::_getSkillNameById(41), "远见1");
}

TEST_F(HeroTables, ResetPriceComesFromItsSettingsRow) {
    // The price is taken from the row with id 9, whether the id is a number or text.
    putTable("xdata", json::array({{{"id", "8"}, {"heroDiamondCost", 5}}, {{"id", 9}, {"heroDiamondCost", 600}}}));
    EXPECT_EQ(HeroCardDataManager::resetHeoCardCost(), 600);
    // Without that row the price is 200; the 5 of row 8 must not be used.
    putTable("xdata", json::array({{{"id", 8}, {"heroDiamondCost", 5}}}));
    EXPECT_EQ(HeroCardDataManager::resetHeoCardCost(), 200);
    putTable("xdata", json::array({{{"id", "9"}, {"heroDiamondCost", "450"}}}));
    EXPECT_EQ(HeroCardDataManager::resetHeoCardCost(), 450);
}

}  // namespace
}  // namespace zentrove
